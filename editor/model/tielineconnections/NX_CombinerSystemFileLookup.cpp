/*
 * Copies the values of a combiner system into the plain record that the tie-line files are written
 * from. FindCombinerSystem looks the system up in the device list and fills the caller's record;
 * Fill does the copying alone, for callers that already have the system.
 */
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"

#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/devicelist/NX_DeviceList.h"

BOOL CNX_CombinerSystemFileLookup::FindCombinerSystem(int nSystemID, CNX_TieLineFileSystem& system) const {
  if (m_pDevices == nullptr) return FALSE;
  // The cast gives null both when no device is found and when the device has another class. The
  // caller's record is then left untouched.
  const auto* pSystem = dynamic_cast<const CNX_AltrivonCombinerSystem*>(
      m_pDevices->FindDeviceByTypeAndNumber(CNX_AltrivonCombinerSystem::kTypeCode, nSystemID));
  if (pSystem == nullptr) return FALSE;
  Fill(*pSystem, system);
  return TRUE;
}

void CNX_CombinerSystemFileLookup::Fill(const CNX_AltrivonCombinerSystem& source, CNX_TieLineFileSystem& system) {
  system.nSystemID = source.GetSystemID();
  system.nNumSources = source.GetCombNumSources();
  system.nNumDests = source.GetCombNumDests();
  system.nLevel = source.GetCombLevel();
  system.nFirstSource = source.GetCombFirstSource();
  system.nMinCost = source.GetMinCost();
  system.nFirstDest = source.GetCombFirstDest();
  system.nStartingSourceOffset = source.GetCombStartingSourceOffset();
  system.nStartingDestOffset = source.GetCombStartingDestOffset();
  system.nFrameType = source.GetCombFrameType();
  system.nHasGoldComb = source.GetCombHasGoldComb();
  system.nHasDualOutput = source.GetCombHasDualOutput();
  // Cleared first, so that a record used again does not keep the frames of the previous system.
  // The loop stops at kMaxFrames even if the system reports more.
  system.primaryFrames.clear();
  for (int i = 0; i < source.GetCombNumPrimFrames() && i < CNX_AltrivonCombinerSystem::kMaxFrames; ++i) {
    system.primaryFrames.push_back(source.GetPrimFrameID(i));
  }
  system.combinerFrames.clear();
  for (int i = 0; i < source.GetCombNumCombFrames() && i < CNX_AltrivonCombinerSystem::kMaxFrames; ++i) {
    system.combinerFrames.push_back(source.GetCombFrameID(i));
  }
  system.strName = source.GetStoredName();
}
