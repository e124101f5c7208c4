/*
 * Holds the shared steps for downloading a panel's keys: noting which sources, destinations,
 * salvos and command strings the keys use, feeding that data into the configuration CRC, and
 * sending it over the panel channel. Key functions are marked in KeyBankUsedSets, whose sets
 * FeedSet can then walk in ascending order. Names, levels and salvos are looked up in the global
 * editor context at each call, so the CRC and the sent data agree only while that context stays
 * unchanged between them.
 */
#include "editor/model/panels/PanelKeyDownload.h"

#include <cstring>
#include <vector>

#include "comms/Crc16.h"
#include "common/NXBitFlag.h"
#include "editor/link/NX_DevicePollSink.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/NX_EditorContext.h"

KeyBankUsedSets::KeyBankUsedSets() {
  sources.Create(kSourceLimit);
  destinations.Create(kDestinationLimit);
  commandStrings.Create(kCommandStringLimit);
  salvos.Create(kSalvoLimit);
}

// Empties the sets but keeps their size, so the object can be marked again for another pass.
void KeyBankUsedSets::Clear() {
  sources.ClearAll();
  destinations.ClearAll();
  commandStrings.ClearAll();
  salvos.ClearAll();
  destinationKeys = 0;
  crosspointKeys = 0;
}

// Sets record distinct numbers, the counters record keys: two keys for destination 5 leave one bit
// set and destinationKeys at 2. The argument order matters, as sources come from nArg2 and
// destinations from nArg1.
void KeyBankUsedSets::Mark(int nCode, int nArg1, int nArg2, bool bDualDestinations) {
  switch (nCode) {
    case 1: case 17: case 19:
      sources.SetBit(nArg2);
      break;
    case 2:
      destinations.SetBit(nArg1);
      ++destinationKeys;
      break;
    case 3: case 18: case 20:
      sources.SetBit(nArg2);
      destinations.SetBit(nArg1);
      ++crosspointKeys;
      break;
    case 4:
      salvos.SetBit(nArg1);
      break;
    case 6:
      commandStrings.SetBit(nArg1);
      break;
    // For these codes both arguments are destinations, but only when the caller says so; otherwise
    // they mark nothing.
    case 27: case 28: case 29:
      if (bDualDestinations) {
        destinations.SetBit(nArg2);
        destinations.SetBit(nArg1);
      }
      break;
    default:
      break;
  }
}

void KeyBankUsedSets::Mark(const CNX_ButtonDefinition& key, bool bDualDestinations) {
  Mark(key.GetFunctionCode(), key.GetArg1(), key.GetArg2(), bDualDestinations);
}

// FindNextSet looks beyond the number it is given, so bit 0 needs its own test when a walk starts
// with a negative n. A negative result ends the walk.
int CPanelKeyDownload::NextSet(const CNXTag& set, int n) {
  if (n < 0) return set.TestBit(0) ? 0 : set.FindNextSet(0);
  return set.FindNextSet(n);
}

// Gives the physical number only if the source or destination is held, is valid on the level, and
// the level is enabled in the database. Any other case, including a negative physical number,
// becomes kNotOnLevel, so callers always get a value for each level.
int CPanelKeyDownload::LevelValue(bool bSource, int nNumber, int nLevel) {
  const CNX_EditorContext& ctx = GetEditorContext();
  CNXBitFlag levels;
  const BOOL bHeld = bSource ? ctx.GetSourceValidLevels(nNumber, levels) : ctx.GetDestinationValidLevels(nNumber, levels);
  if (!bHeld || !levels.TestBit(nLevel) || (ctx.GetLevelEnables() & (1u << nLevel)) == 0)
    return CPanelInterface::kNotOnLevel;
  const int nPhysical = bSource ? ctx.GetPhysicalSource(nLevel, nNumber) : ctx.GetPhysicalDestination(nLevel, nNumber);
  return nPhysical < 0 ? CPanelInterface::kNotOnLevel : nPhysical;
}

void CPanelKeyDownload::FeedByte(CCrc16& crc, int nValue) { crc.UpdateByte(static_cast<std::uint32_t>(nValue) & 0xFF); }

// Only the low 16 bits count, so -1 is fed as 0xFFFF.
void CPanelKeyDownload::FeedWord(CCrc16& crc, int nValue) {
  crc.UpdateShort(static_cast<std::uint32_t>(nValue) & 0xFFFF);
}

void CPanelKeyDownload::FeedText(CCrc16& crc, const char* pszText) {
  if (pszText != nullptr) crc.UpdateBuffer(pszText, std::strlen(pszText));
}

// Each key adds one code byte and two argument words; the order is part of the CRC, so changing it
// changes the result for the same keys.
void CPanelKeyDownload::FeedKey(CCrc16& crc, int nCode, int nArg1, int nArg2) {
  FeedByte(crc, nCode);
  FeedWord(crc, nArg1);
  FeedWord(crc, nArg2);
}

void CPanelKeyDownload::FeedKey(CCrc16& crc, const CNX_ButtonDefinition& key) {
  FeedKey(crc, key.GetFunctionCode(), key.GetArg1(), key.GetArg2());
}

void CPanelKeyDownload::FeedMap(CCrc16& crc, bool bSource, int nNumber) {
  // The CRC covers levels 0-7 only, while SendMap fills 16 values.
  for (int l = 0; l < 8; ++l) FeedWord(crc, LevelValue(bSource, nNumber, l));
}

// This wrapper and the next fix the bSource argument, giving the (crc, number) form that FeedSet
// takes as its callback.
void CPanelKeyDownload::FeedSourceMap(CCrc16& crc, int nNumber) { FeedMap(crc, true, nNumber); }

void CPanelKeyDownload::FeedDestinationMap(CCrc16& crc, int nNumber) { FeedMap(crc, false, nNumber); }

void CPanelKeyDownload::FeedCommandString(CCrc16& crc, int nNumber) {
  const CNX_CommandList* pCommands = GetEditorContext().GetCommandList();
  // A number without a command adds nothing to the CRC.
  if (pCommands == nullptr || nNumber < 0 || nNumber >= pCommands->GetCount()) return;
  unsigned char bytes[CNX_CommandString::kMaxBytes + 2] = {};
  const int nBytes = pCommands->GetCommandBytes(nNumber, bytes);
  if (nBytes > 0) crc.UpdateBuffer(bytes, static_cast<std::size_t>(nBytes));
}

// Salvos are known to keys by ID but read from the context by position, so the list is searched
// for the ID. The other salvo methods here start with this lookup and treat -1 as no such salvo.
int CPanelKeyDownload::FindSalvoPosition(int nSalvoID) {
  const CNX_EditorContext& ctx = GetEditorContext();
  for (int i = 0; i < ctx.GetLocalSalvoCount(); ++i) {
    int nID = -1;
    CString name;
    if (ctx.GetLocalSalvo(i, nID, name) && nID == nSalvoID) return i;
  }
  return -1;
}

int CPanelKeyDownload::GetSalvoEntryCount(int nSalvoID) {
  const int nPos = FindSalvoPosition(nSalvoID);
  return nPos < 0 ? 0 : GetEditorContext().GetLocalSalvoEntryCount(nPos);
}

void CPanelKeyDownload::FeedSalvo(CCrc16& crc, int nSalvoID) {
  const int nPos = FindSalvoPosition(nSalvoID);
  if (nPos < 0) return;
  const CNX_EditorContext& ctx = GetEditorContext();
  for (int i = 0; i < ctx.GetLocalSalvoEntryCount(nPos); ++i) {
    DWORD dwLevels = 0;
    int nDestination = 0, nSource = 0;
    ctx.GetLocalSalvoEntry(nPos, i, dwLevels, nDestination, nSource);
    // Only the low eight levels of the entry enter the CRC.
    FeedByte(crc, static_cast<int>(dwLevels));
    FeedWord(crc, nDestination);
    FeedWord(crc, nSource);
  }
}

void CPanelKeyDownload::FeedSet(CCrc16& crc, const CNXTag& set, int nLimit, void (*feed)(CCrc16&, int)) {
  // The walk is ascending, so the first number at or above nLimit ends it: a set of 0, 3 and 9
  // with limit 8 feeds 0 and 3.
  for (int n = NextSet(set, -1); n >= 0 && n < nLimit; n = NextSet(set, n)) feed(crc, n);
}

int CPanelKeyDownload::SendMap(CPanelInterface& channel, bool bSource, int nNumber) {
  int values[16] = {};
  for (int l = 0; l < 16; ++l) values[l] = LevelValue(bSource, nNumber, l);
  return bSource ? channel.SendSourceLevels(nNumber, values) : channel.SendDestinationLevels(nNumber, values);
}

int CPanelKeyDownload::SendCommandString(CPanelInterface& channel, int nNumber) {
  const CNX_CommandList* pCommands = GetEditorContext().GetCommandList();
  CNX_CommandString* pCommand = pCommands != nullptr ? pCommands->GetCommand(nNumber) : nullptr;
  // A missing command returns 0, the same as a completed send, so a key naming it does not stop
  // the download.
  if (pCommand == nullptr) return 0;
  return channel.SendCommandString(nNumber, pCommand->GetHexText());
}

int CPanelKeyDownload::SendSalvo(CPanelInterface& channel, int nSalvoID, DWORD dwLevelMask) {
  const int nPos = FindSalvoPosition(nSalvoID);
  if (nPos < 0) return 0;
  const CNX_EditorContext& ctx = GetEditorContext();
  const int nCount = ctx.GetLocalSalvoEntryCount(nPos);
  // An empty salvo still sends one event, with count 0, so the panel is told about that ID.
  if (nCount <= 0) return channel.SendSalvoEvent(nSalvoID, 0, 0, 0, 0, 0);
  for (int i = 0; i < nCount; ++i) {
    DWORD dwLevels = 0;
    int nDestination = 0, nSource = 0;
    ctx.GetLocalSalvoEntry(nPos, i, dwLevels, nDestination, nSource);
    const int nResult =
        channel.SendSalvoEvent(nSalvoID, i, nCount, static_cast<int>(dwLevels & dwLevelMask), nDestination, nSource);
    // The first nonzero result stops the salvo and goes back to the caller, leaving later entries
    // unsent.
    if (nResult != 0) return nResult;
  }
  return 0;
}

void CPanelKeyDownload::PrepareChannel(CPanelInterface& channel, const CControlPanel& panel) {
  channel.SetLevelCount(panel.GetLevelCount());
  channel.SetPanelId(panel.GetPanelId());
  channel.SetPanelModel(panel.GetPanelModel());
  CString prefix;
  // The address is written in upper-case hexadecimal without padding: 26 gives "MR1A,".
  prefix.Format("MR%X,", channel.GetDeviceAddress());
  channel.SetCommandPrefix(prefix);
}

int CPanelKeyDownload::ConfirmConfiguration(CPanelInterface& channel, int nCrc) {
  PanelAnswer answer;
  // -2 means the check could not be sent; otherwise the result is that of comparing the panel's
  // answer with nCrc.
  if (channel.SendConfigurationCheck(answer, nCrc, TRUE) != 0) return -2;
  return channel.CompareConfigurationCRC(answer, nCrc);
}
