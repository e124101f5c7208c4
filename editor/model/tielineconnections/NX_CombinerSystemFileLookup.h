// CNX_CombinerSystemFileLookup: the combiner systems of a device list as the
// tie-line configuration file of a frame reads them: the system of type
// 0x37 with the ID, its values copied for the file's system lines.
#pragma once

#include "editor/model/tielines/NX_TieLineSystemLookup.h"

class CNX_AltrivonCombinerSystem;
class CNX_DeviceList;

class CNX_CombinerSystemFileLookup : public CNX_TieLineSystemLookup {
 public:
  explicit CNX_CombinerSystemFileLookup(const CNX_DeviceList* pDevices) : m_pDevices(pDevices) {}
  BOOL FindCombinerSystem(int nSystemID, CNX_TieLineFileSystem& system) const override;
  // The values of the system that the file carries (the name as held).
  static void Fill(const CNX_AltrivonCombinerSystem& source, CNX_TieLineFileSystem& system);

 private:
  const CNX_DeviceList* m_pDevices;
};
