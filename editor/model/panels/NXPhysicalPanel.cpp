/*
 * Holds one panel's keys and data, and from that state sends the configuration, computes its CRC
 * and counts the download steps. SetKey stores a valid key and marks the sources, destinations,
 * salvos, command strings, alarms and rule sets it uses; those bit sets then decide which entries
 * are sent, summed and counted. Keys, level count, managers, name and model must therefore be set
 * before sending or computing. Download runs program mode, configuration and CRC check in that
 * order. The key cap functions are static and work from model, bank and position alone.
 */
#include "editor/model/panels/NXPhysicalPanel.h"

#include <cstring>

#include "comms/Crc16.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/LoneCarriageReturn.h"

IMPLEMENT_DYNCREATE(CNXPhysicalPanel, CObject)

namespace {

constexpr int kNotOnLevel = CPanelInterface::kNotOnLevel;

// Calls fn with the number of each set bit in rising order. The callback cannot end the walk, so
// the senders keep a result variable and do nothing more once it is set.
template <class Fn>
void ForEachSetBit(const CNXTag& tag, Fn fn) {
  // Bit 0 is tested on its own because the search goes on behind the number it is given; a
  // negative answer ends the loop.
  for (int n = tag.TestBit(0) ? 0 : tag.FindNextSet(0); n >= 0; n = tag.FindNextSet(n)) fn(n);
}

bool IsSourceType(int nCode) {
  return nCode == CNXPhysicalPanel::kSource || nCode == CNXPhysicalPanel::kJoyStickSource ||
         nCode == CNXPhysicalPanel::kStatusOnlySource;
}

bool IsCrosspointType(int nCode) {
  return nCode == CNXPhysicalPanel::kCrosspoint || nCode == CNXPhysicalPanel::kJoyStickCrosspoint ||
         nCode == CNXPhysicalPanel::kStatusOnlyCrosspoint;
}

// The alarm entry's second value: the alarm type for extended detection,
// the general alarms otherwise.
int AlarmValue(const AlarmEntryRecord& e) { return e.detectionStyle != 0 ? e.alarmType : e.generalAlarms; }

// The rule's fields in the order the panel takes them (i7 falls back to
// i9, i10 to i8 when -1).
struct RuleFields {
  char kind;
  int frame, matrixOrLevel, outputOrInput, command, index, value, condition, logicalOperator;
};
// The initializers are positional and must keep the order of the struct. A rule with matrix -1,
// level 3 and output 12 gives matrixOrLevel 3 and outputOrInput 12. SendParametricRules and
// AddPanelDataToCrc both read rules through this function, so the line sent and the CRC use the
// same fallbacks.
RuleFields Fields(const ParametricRuleRecord& r) {
  return RuleFields{r.validArgument,
                    r.frameId,
                    r.matrix == -1 ? r.level : r.matrix,
                    r.output == -1 ? r.input : r.output,
                    r.command,
                    r.index,
                    r.value,
                    r.condition,
                    r.logicalOperator};
}

}  // namespace

CNXPhysicalPanel::CNXPhysicalPanel() { Init(); }

// The context is set before Init, which reads the database sizes from it.
CNXPhysicalPanel::CNXPhysicalPanel(const CNX_EditorContext& context) : m_pContext(&context) { Init(); }

CNXPhysicalPanel::~CNXPhysicalPanel() = default;

// Sizes the bit sets from the database, makes the two managers and ends with Reset, which needs
// both managers to exist. Without a context the counts stay 0, so the salvo loop does not run and
// the null pointer is not used.
void CNXPhysicalPanel::Init() {
  if (m_pContext) {
    m_nSourceCount = m_pContext->GetSourceCount();
    m_nDestinationCount = m_pContext->GetDestinationCount();
    const CNX_CommandList* pCommands = m_pContext->GetCommandList();
    m_nCommandStringCount = pCommands ? pCommands->GetCount() : 0;
    m_nSalvoCount = m_pContext->GetLocalSalvoCount();
  }
  // Salvos are marked by ID and not by list position, so the set must reach the highest ID: for
  // the IDs 3 and 7 it gets 8 bits.
  int nSalvoIds = 0;
  for (int i = 0; i < m_nSalvoCount; ++i) {
    int nId = -1;
    CString name;
    if (m_pContext->GetLocalSalvo(i, nId, name) && nId >= nSalvoIds) nSalvoIds = nId + 1;
  }
  m_usedSources.Create(m_nSourceCount > 0 ? m_nSourceCount : 0);
  m_usedDestinations.Create(m_nDestinationCount > 0 ? m_nDestinationCount : 0);
  m_usedCommandStrings.Create(m_nCommandStringCount);
  m_usedSalvos.Create(nSalvoIds);
  m_usedAlarms.Create(kManagerIds);
  m_usedParametrics.Create(kManagerIds);
  m_pAlarms = std::make_unique<CNX_AlarmsManager>();
  m_pParametrics = std::make_unique<CNX_ParametricManager>();
  Reset();
}

// Puts the object back to an empty panel. The context, the database sizes and the level count are
// kept, so a caller that needs another level count has to set it itself.
void CNXPhysicalPanel::Reset() {
  m_usedAlarms.ClearAll();
  m_usedParametrics.ClearAll();
  m_pAlarms->RemoveAllAlarms();
  m_pParametrics->RemoveAllParametrics();
  m_usedSources.ClearAll();
  m_usedDestinations.ClearAll();
  m_usedCommandStrings.ClearAll();
  m_usedSalvos.ClearAll();
  for (auto& bank : m_keys)
    for (ButtonFunctionTriple& key : bank) key = ButtonFunctionTriple();
  m_bLongKeyRecords = FALSE;
  m_nModelArgument = 0;
  m_name.Empty();
  m_comment.Empty();
  m_nModel = 1;
  m_validLevels.Clear();
}

// ---- set-up

void CNXPhysicalPanel::SetPanelName(LPCTSTR lpszName) {
  if (lpszName && std::strlen(lpszName) <= 15) m_name = lpszName;
}

void CNXPhysicalPanel::SetComment(LPCTSTR lpszComment) {
  if (lpszComment && std::strlen(lpszComment) <= 20) m_comment = lpszComment;
}

void CNXPhysicalPanel::SetAlarms(const CNX_AlarmsManager& alarms) { *m_pAlarms = alarms; }

void CNXPhysicalPanel::SetParametrics(const CNX_ParametricManager& parametrics) { *m_pParametrics = parametrics; }

// The key is checked before it is stored because MarkKeyUsage uses its arguments directly as bit
// numbers.
void CNXPhysicalPanel::SetKey(int nBank, int nPosition, const ButtonFunctionTriple& key) {
  if (nBank < 0 || nBank >= kBanks || nPosition < 0 || nPosition >= kKeysPerBank || !IsKeyValid(key)) return;
  m_keys[nBank][nPosition] = key;
  MarkKeyUsage(key);
}

ButtonFunctionTriple CNXPhysicalPanel::GetKey(int nBank, int nPosition) const {
  if (nBank < 0 || nBank >= kBanks) return ButtonFunctionTriple();
  if (nPosition < 0 || nPosition >= kKeysPerBank) nPosition = 0;
  return m_keys[nBank][nPosition];
}

void CNXPhysicalPanel::ClearKey(int nBank, int nPosition) {
  if (nBank >= 0 && nBank < kBanks && nPosition >= 0 && nPosition < kKeysPerBank)
    m_keys[nBank][nPosition] = ButtonFunctionTriple();
}

// ---- checks

int CNXPhysicalPanel::FindSalvoPosition(int nSalvoId) const {
  // Turns a salvo ID into the list position the context's entry calls expect: with the IDs 7 and 3
  // in the list, ID 3 gives position 1. A null context ends the loop at once and gives -1.
  for (int i = 0; m_pContext && i < m_nSalvoCount; ++i) {
    int nId = -1;
    CString name;
    if (m_pContext->GetLocalSalvo(i, nId, name) && nId == nSalvoId) return i;
  }
  return -1;
}

// Sources are looked up in arg2 and destinations in arg1, each from 0 up to the count taken in
// Init. A local salvo must be in the context's list. Global salvos are refused, so SetKey does not
// store them, while functions not named here, the empty key among them, are accepted.
BOOL CNXPhysicalPanel::IsKeyValid(const ButtonFunctionTriple& key) const {
  const auto source = [this](int n) { return n >= 0 && n < m_nSourceCount; };
  const auto destination = [this](int n) { return n >= 0 && n < m_nDestinationCount; };
  if (IsSourceType(key.code) || key.code == kSourceAlarm) return source(key.arg2);
  if (key.code == kDestination || key.code == kDestinationAlarm) return destination(key.arg1);
  if (IsCrosspointType(key.code)) return destination(key.arg1) && source(key.arg2);
  if (key.code == kLocalSalvo) return FindSalvoPosition(key.arg1) >= 0;
  if (key.code == kCommandString) return key.arg1 >= 0 && key.arg1 < m_nCommandStringCount;
  if (key.code == kGlobalSalvo) return FALSE;
  return TRUE;
}

// Which argument holds what depends on the function. A crosspoint has its destination in arg1 and
// its source in arg2; a source alarm has the alarm in arg1 and the source in arg2; a destination
// alarm has the destination in arg1 and the alarm in arg2. Status-only and joystick keys mark the
// same sets as their plain kinds.
void CNXPhysicalPanel::MarkKeyUsage(const ButtonFunctionTriple& key) {
  if (IsSourceType(key.code)) {
    m_usedSources.SetBit(key.arg2);
  } else if (IsCrosspointType(key.code)) {
    m_usedSources.SetBit(key.arg2);
    m_usedDestinations.SetBit(key.arg1);
  } else if (key.code == kDestination) {
    m_usedDestinations.SetBit(key.arg1);
  } else if (key.code == kLocalSalvo) {
    m_usedSalvos.SetBit(key.arg1);
  } else if (key.code == kCommandString) {
    m_usedCommandStrings.SetBit(key.arg1);
  } else if (key.code == kAlarm) {
    m_usedAlarms.SetBit(key.arg1);
  } else if (key.code == kSourceAlarm) {
    m_usedSources.SetBit(key.arg2);
    m_usedAlarms.SetBit(key.arg1);
  } else if (key.code == kDestinationAlarm) {
    m_usedDestinations.SetBit(key.arg1);
    m_usedAlarms.SetBit(key.arg2);
  } else if (key.code == kParametric) {
    m_usedParametrics.SetBit(key.arg1);
  }
}

// Three places depend on this answer and must agree: SendConfiguration leaves out bank 1,
// CountBank gives 0 for it, and AddBankToCrc puts empty keys in its place.
BOOL CNXPhysicalPanel::IsSingleDestinationLayout() const {
  switch (m_nModel) {
    case 5: case 10: case 12: case 17: case 55: case 57:
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- values from the database

int CNXPhysicalPanel::LevelValue(bool bSource, int nNumber, int nLevel) const {
  // A missing context, an unknown number, a level that is not valid or not enabled and a negative
  // physical number all end in the same marker, so callers get a value for every level.
  if (!m_pContext) return kNotOnLevel;
  CNXBitFlag levels;
  const BOOL bHeld = bSource ? m_pContext->GetSourceValidLevels(nNumber, levels)
                             : m_pContext->GetDestinationValidLevels(nNumber, levels);
  // The enables are a bit mask by level: with 0x05 the levels 0 and 2 are on, and level 1 gives
  // kNotOnLevel even where the source is valid on it.
  if (!bHeld || !levels.TestBit(nLevel) || !(m_pContext->GetLevelEnables() & (1u << nLevel))) return kNotOnLevel;
  const int nPhysical = bSource ? m_pContext->GetPhysicalSource(nLevel, nNumber)
                                : m_pContext->GetPhysicalDestination(nLevel, nNumber);
  return nPhysical < 0 ? kNotOnLevel : nPhysical;
}

// ---- sending

int CNXPhysicalPanel::BeginProgramming(CPanelInterface& channel) { return channel.SendProgramMode() ? -2 : 0; }

// Sends the keys from nFirst to the end of the bank, with nOffset added to the key number in the
// line: position 5 with offset 32 goes out as key 37. Empty keys are left out, a negative nFirst
// starts at 0, and a bank out of range sends nothing and counts as success.
int CNXPhysicalPanel::SendKeyRange(int nBank, CPanelInterface& channel, int nOffset, int nFirst) {
  if (nBank < 0 || nBank >= kBanks) return 0;
  for (int n = nFirst < 0 ? 0 : nFirst; n < kKeysPerBank; ++n) {
    const ButtonFunctionTriple& key = m_keys[nBank][n];
    if (key.code == kNone) continue;
    if (channel.SendKeyDefinition(nBank, nOffset + n, key.code, key.arg1, key.arg2) != 0) return -2;
  }
  return 0;
}

int CNXPhysicalPanel::SendAuxiliaryKeys(CPanelInterface& channel) {
  for (int n = 0; n < 2; ++n) {
    const ButtonFunctionTriple& key = m_keys[0][n];
    if (key.code == kNone) continue;
    if (channel.SendKeyDefinition(0, n, key.code, key.arg1, key.arg2) != 0) return -2;
  }
  return 0;
}

// Sends one line per used number, holding its value on each level.
int CNXPhysicalPanel::SendLevels(CPanelInterface& channel, bool bSource) {
  const CNXTag& used = bSource ? m_usedSources : m_usedDestinations;
  int nResult = 0;
  ForEachSetBit(used, [&](int n) {
    if (nResult) return;
    // Sixteen places are enough because SetLevelCount allows only 8 or 16 levels.
    int values[16];
    for (int nLevel = 0; nLevel < m_nLevelCount; ++nLevel) values[nLevel] = LevelValue(bSource, n, nLevel);
    if ((bSource ? channel.SendSourceLevels(n, values) : channel.SendDestinationLevels(n, values)) != 0) nResult = -2;
  });
  return nResult;
}

// Command strings go out as hex text, while AddPanelDataToCrc sums their bytes. A marked number
// without a command in the list is passed over.
int CNXPhysicalPanel::SendCommandStrings(CPanelInterface& channel) {
  const CNX_CommandList* pCommands = m_pContext ? m_pContext->GetCommandList() : nullptr;
  int nResult = 0;
  ForEachSetBit(m_usedCommandStrings, [&](int n) {
    CNX_CommandString* pCommand = pCommands ? pCommands->GetCommand(n) : nullptr;
    if (nResult || !pCommand) return;
    if (channel.SendCommandString(n, pCommand->GetHexText()) != 0) nResult = -2;
  });
  return nResult;
}

int CNXPhysicalPanel::SendSalvos(CPanelInterface& channel) {
  // Keeps only the levels the panel has: a level count of 8 gives (1 << 8) - 1 = 0xFF, and 16
  // gives 0xFFFF.
  const DWORD dwLevelMask = m_nLevelCount >= 16 ? 0xFFFFu : ((1u << m_nLevelCount) - 1);
  int nResult = 0;
  ForEachSetBit(m_usedSalvos, [&](int nId) {
    if (nResult) return;
    const int nPos = FindSalvoPosition(nId);
    if (nPos < 0) return;
    const int nCount = m_pContext->GetLocalSalvoEntryCount(nPos);
    // A salvo without entries still gets one line, with count 0 and zeros for the rest.
    if (nCount <= 0) {
      if (channel.SendSalvoEvent(nId, 0, 0, 0, 0, 0) != 0) nResult = -2;
      return;
    }
    for (int i = 0; i < nCount && !nResult; ++i) {
      DWORD dwLevels = 0;
      int nDestination = 0, nSource = 0;
      m_pContext->GetLocalSalvoEntry(nPos, i, dwLevels, nDestination, nSource);
      if (channel.SendSalvoEvent(nId, i, nCount, static_cast<int>(dwLevels & dwLevelMask), nDestination, nSource) != 0)
        nResult = -2;
    }
  });
  return nResult;
}

// Sends one line per alarm entry with its index and the entry count. IDs marked by a key but not
// held by the manager are passed over, here and in the CRC.
int CNXPhysicalPanel::SendAlarms(CPanelInterface& channel) {
  int nResult = 0;
  ForEachSetBit(m_usedAlarms, [&](int nId) {
    const CNX_Alarm* pAlarm = m_pAlarms->FindAlarm(nId);
    if (nResult || !pAlarm) return;
    const int nCount = pAlarm->GetEntryCount();
    for (int i = 0; i < nCount && !nResult; ++i) {
      const AlarmEntryRecord* e = pAlarm->GetEntry(i);
      if (!e) continue;
      // A frame or slot of -1 goes out as 0xFFFF; a plain cast to DWORD would make it 0xFFFFFFFF.
      const auto word = [](int v) { return v == -1 ? 0xFFFFu : static_cast<DWORD>(v); };
      if (channel.SendAlarmEntry(nId, i, nCount, static_cast<DWORD>(e->detectionStyle),
                                 static_cast<DWORD>(AlarmValue(*e)), word(e->frameId), word(e->levelOrSlot)) != 0)
        nResult = -2;
    }
  });
  return nResult;
}

// Follows the pattern of SendAlarms for rule sets. The casts cut each field to its width in the
// line, so -1 becomes 0xFFFF in a word and 0xFF in a byte.
int CNXPhysicalPanel::SendParametricRules(CPanelInterface& channel) {
  int nResult = 0;
  ForEachSetBit(m_usedParametrics, [&](int nId) {
    const CNX_Parametric* pSet = m_pParametrics->FindParametric(nId);
    if (nResult || !pSet) return;
    const int nCount = pSet->GetRuleCount();
    for (int i = 0; i < nCount && !nResult; ++i) {
      const CNX_ParametricInfo* pRule = pSet->GetRule(i);
      if (!pRule) continue;
      const RuleFields f = Fields(pRule->GetRecord());
      if (channel.SendParametricEntry(nId, i, nCount, f.kind, static_cast<WORD>(f.frame),
                                      static_cast<WORD>(f.matrixOrLevel), static_cast<WORD>(f.outputOrInput),
                                      static_cast<BYTE>(f.command), static_cast<WORD>(f.index),
                                      static_cast<WORD>(f.value), static_cast<BYTE>(f.condition),
                                      static_cast<BYTE>(f.logicalOperator)) != 0)
        nResult = -2;
    }
  });
  return nResult;
}

int CNXPhysicalPanel::SendPanelData(CPanelInterface& channel) {
  // The || chain stops at the first part that fails, so nothing after it is sent.
  if (SendLevels(channel, true) || SendLevels(channel, false) || SendCommandStrings(channel) || SendSalvos(channel) ||
      SendAlarms(channel) || SendParametricRules(channel))
    return -2;
  if (channel.SendValidLevels(m_validLevels.Value()) != 0) return -2;
  if (channel.SendPanelName(m_name) != 0 || channel.SendPanelComment(m_comment) != 0) return -2;
  if (channel.SendModelAndNamesCRC(m_nModel, m_nModelArgument) != 0) return -2;
  return 0;
}

// Keys go first, then the data they refer to. Bank 0 sends just its two auxiliary positions, and
// both key banks use offset 0, so this covers a single page.
int CNXPhysicalPanel::SendConfiguration(CPanelInterface& channel) {
  if (SendAuxiliaryKeys(channel)) return -2;
  if (!IsSingleDestinationLayout() && SendKeyRange(1, channel, 0, 0)) return -2;
  if (SendKeyRange(2, channel, 0, 0)) return -2;
  return SendPanelData(channel);
}

// For callers that add up the CRC themselves instead of using ComputeCrc. Only the low 16 bits
// count: 0x12345 is checked as 0x2345.
int CNXPhysicalPanel::VerifyCrc(CPanelInterface& channel, DWORD dwCrc) {
  PanelAnswer reply;
  if (channel.SendConfigurationCheckLong(reply, static_cast<int>(dwCrc & 0xFFFF), TRUE) != 0) return -2;
  // The carriage return goes out between the check and the comparison, which works on the reply
  // already received; Download keeps the same order.
  SendLoneCarriageReturn(channel);
  return channel.CompareConfigurationCRC(reply, static_cast<int>(dwCrc & 0xFFFF));
}

int CNXPhysicalPanel::Download(CPanelInterface& channel) {
  if (BeginProgramming(channel)) return -2;
  if (SendConfiguration(channel)) {
    // Names the step that failed for the channel; the other failures here only return -2.
    channel.SetFailedStep("the configuration lines");
    return -2;
  }
  // Computed from the same keys and sets that were just sent, so nothing may change them between
  // the two steps.
  const DWORD dwCrc = ComputeCrc() & 0xFFFF;
  PanelAnswer reply;
  if (channel.SendConfigurationCheck(reply, static_cast<int>(dwCrc), TRUE) != 0) return -2;
  SendLoneCarriageReturn(channel);
  return channel.CompareConfigurationCRC(reply, static_cast<int>(dwCrc));
}

// ---- CRC

void CNXPhysicalPanel::AddKeyToCrc(CCrc16& crc, const ButtonFunctionTriple& key) const {
  crc.UpdateByte(static_cast<std::uint32_t>(key.code));
  // Long records add both arguments for every function, arg1 before arg2.
  if (m_bLongKeyRecords) {
    crc.UpdateShort(static_cast<std::uint32_t>(key.arg1));
    crc.UpdateShort(static_cast<std::uint32_t>(key.arg2));
    return;
  }
  // Short records add only the arguments the function uses, and a crosspoint puts its source
  // first, the reverse of the long form. Destination 2 with source 5 adds code 3, then 5, then 2;
  // the long form adds 3, 2, 5. Functions without a case add their code byte alone.
  switch (key.code) {
    case kSource:
      crc.UpdateShort(static_cast<std::uint32_t>(key.arg2));
      break;
    case kCrosspoint:
      crc.UpdateShort(static_cast<std::uint32_t>(key.arg2));
      crc.UpdateShort(static_cast<std::uint32_t>(key.arg1));
      break;
    case kDestination:
    case kLocalSalvo:
    case kCommandString:
      crc.UpdateShort(static_cast<std::uint32_t>(key.arg1));
      break;
    default:
      break;
  }
}

// All 32 positions are summed, empty ones too, although SendKeyRange does not send those. For a
// single destination layout bank 1 is summed as 32 empty keys whatever it holds, because its keys
// are not sent.
void CNXPhysicalPanel::AddBankToCrc(CCrc16& crc, int nBank) const {
  const bool bEmpty = nBank == 1 && IsSingleDestinationLayout();
  for (int n = 0; n < kKeysPerBank; ++n) AddKeyToCrc(crc, bEmpty ? ButtonFunctionTriple() : m_keys[nBank][n]);
}

// The first of three parts that share one running CRC: auxiliary keys, page, panel data. Each part
// returns the value so far, so a caller can keep one CCrc16 and add several pages between the
// first part and the last.
DWORD CNXPhysicalPanel::AddAuxiliaryKeysToCrc(CCrc16& crc) const {
  AddKeyToCrc(crc, m_keys[0][0]);
  AddKeyToCrc(crc, m_keys[0][1]);
  return crc.GetValue();
}

// The order decides the result: bank 1, bank 2, then the level values of the used sources and
// after them those of the used destinations, by rising number and level. Levels without a physical
// number add the kNotOnLevel marker.
DWORD CNXPhysicalPanel::AddPageToCrc(CCrc16& crc) const {
  AddBankToCrc(crc, 1);
  AddBankToCrc(crc, 2);
  for (bool bSource : {true, false})
    ForEachSetBit(bSource ? m_usedSources : m_usedDestinations, [&](int n) {
      for (int nLevel = 0; nLevel < m_nLevelCount; ++nLevel)
        crc.UpdateShort(static_cast<std::uint32_t>(LevelValue(bSource, n, nLevel)));
    });
  return crc.GetValue();
}

// The order here is not that of SendPanelData: valid levels, command strings, name, comment,
// salvos, model, alarms, rules. The two must not be brought in line with each other, since any
// change of order changes the CRC. The model argument is sent but not summed.
DWORD CNXPhysicalPanel::AddPanelDataToCrc(CCrc16& crc) const {
  // A panel with 16 levels adds its valid levels as a word, one with 8 as a single byte.
  if (m_nLevelCount == 16)
    crc.UpdateShort(m_validLevels.Value() & 0xFFFF);
  else
    crc.UpdateByte(m_validLevels.Value() & 0xFF);
  const CNX_CommandList* pCommands = m_pContext ? m_pContext->GetCommandList() : nullptr;
  ForEachSetBit(m_usedCommandStrings, [&](int n) {
    unsigned char bytes[64];
    const int nBytes = pCommands ? pCommands->GetCommandBytes(n, bytes) : -1;
    if (nBytes > 0) crc.UpdateBuffer(bytes, static_cast<size_t>(nBytes));
  });
  // Only the characters are added, with no length or end mark: the name AB and the comment C add
  // the three bytes of ABC.
  crc.UpdateBuffer(static_cast<LPCTSTR>(m_name), static_cast<size_t>(m_name.GetLength()));
  crc.UpdateBuffer(static_cast<LPCTSTR>(m_comment), static_cast<size_t>(m_comment.GetLength()));
  ForEachSetBit(m_usedSalvos, [&](int nId) {
    const int nPos = FindSalvoPosition(nId);
    if (nPos < 0) return;
    const int nCount = m_pContext->GetLocalSalvoEntryCount(nPos);
    for (int i = 0; i < nCount; ++i) {
      DWORD dwLevels = 0;
      int nDestination = 0, nSource = 0;
      m_pContext->GetLocalSalvoEntry(nPos, i, dwLevels, nDestination, nSource);
      crc.UpdateByte(dwLevels & 0xFF);
      crc.UpdateShort(static_cast<std::uint32_t>(nDestination));
      crc.UpdateShort(static_cast<std::uint32_t>(nSource));
    }
  });
  crc.UpdateShort(static_cast<std::uint32_t>(m_nModel));
  ForEachSetBit(m_usedAlarms, [&](int nId) {
    const CNX_Alarm* pAlarm = m_pAlarms->FindAlarm(nId);
    // An ID the manager does not know adds nothing, just as SendAlarms sends nothing for it.
    for (int i = 0; pAlarm && i < pAlarm->GetEntryCount(); ++i) {
      const AlarmEntryRecord* e = pAlarm->GetEntry(i);
      if (!e) continue;
      crc.UpdateByte(static_cast<std::uint32_t>(e->detectionStyle));
      crc.UpdateDword(static_cast<std::uint32_t>(AlarmValue(*e)));
      crc.UpdateShort(static_cast<std::uint32_t>(e->frameId));
      crc.UpdateShort(static_cast<std::uint32_t>(e->levelOrSlot));
    }
  });
  ForEachSetBit(m_usedParametrics, [&](int nId) {
    const CNX_Parametric* pSet = m_pParametrics->FindParametric(nId);
    for (int i = 0; pSet && i < pSet->GetRuleCount(); ++i) {
      const CNX_ParametricInfo* pRule = pSet->GetRule(i);
      if (!pRule) continue;
      const RuleFields f = Fields(pRule->GetRecord());
      // The cast to unsigned char comes first because a signed char above 0x7F would otherwise be
      // widened with its sign bits.
      crc.UpdateByte(static_cast<std::uint32_t>(static_cast<unsigned char>(f.kind)));
      crc.UpdateShort(static_cast<std::uint32_t>(f.frame));
      crc.UpdateShort(static_cast<std::uint32_t>(f.matrixOrLevel));
      crc.UpdateShort(static_cast<std::uint32_t>(f.outputOrInput));
      crc.UpdateByte(static_cast<std::uint32_t>(f.command));
      crc.UpdateShort(static_cast<std::uint32_t>(f.index));
      crc.UpdateShort(static_cast<std::uint32_t>(f.value));
      crc.UpdateByte(static_cast<std::uint32_t>(f.condition));
      crc.UpdateByte(static_cast<std::uint32_t>(f.logicalOperator));
    }
  });
  return crc.GetValue();
}

// Starts a new CRC and adds the three parts for a single page; the order of the calls is part of
// the result.
DWORD CNXPhysicalPanel::ComputeCrc() const {
  CCrc16 crc;
  AddAuxiliaryKeysToCrc(crc);
  AddPageToCrc(crc);
  return AddPanelDataToCrc(crc);
}

// ---- step counts

int CNXPhysicalPanel::CountBank(int nBank) const {
  // Bank 1 of a single destination layout counts 0 even when it holds keys, to match what
  // SendConfiguration sends.
  if (nBank == 1 && IsSingleDestinationLayout()) return 0;
  int n = 0;
  for (const ButtonFunctionTriple& key : m_keys[nBank])
    if (key.code != kNone) ++n;
  return n;
}

// Adds up the entries of the marked salvos; one the context does not list adds nothing.
// AlarmEntryTotal and RuleTotal work the same way on their managers.
int CNXPhysicalPanel::SalvoEntryTotal() const {
  int nTotal = 0;
  ForEachSetBit(m_usedSalvos, [&](int nId) {
    const int nPos = FindSalvoPosition(nId);
    if (nPos >= 0) nTotal += m_pContext->GetLocalSalvoEntryCount(nPos);
  });
  return nTotal;
}

int CNXPhysicalPanel::AlarmEntryTotal() const {
  int nTotal = 0;
  ForEachSetBit(m_usedAlarms, [&](int nId) {
    if (const CNX_Alarm* pAlarm = m_pAlarms->FindAlarm(nId)) nTotal += pAlarm->GetEntryCount();
  });
  return nTotal;
}

int CNXPhysicalPanel::RuleTotal() const {
  int nTotal = 0;
  ForEachSetBit(m_usedParametrics, [&](int nId) {
    if (const CNX_Parametric* pSet = m_pParametrics->FindParametric(nId)) nTotal += pSet->GetRuleCount();
  });
  return nTotal;
}

// The part of the step count that does not depend on the keys of banks 1 and 2. With two auxiliary
// keys, three sources, two destinations and nothing else used it gives 2 + 2 + 3 + 2 + 5 = 14.
int CNXPhysicalPanel::GetCommonStepCount() const {
  const auto count = [](const CNXTag& tag) { return tag.CountSet() > 0 ? tag.CountSet() : 0; };
  return 2 + CountBank(0) + count(m_usedSources) + count(m_usedDestinations) + SalvoEntryTotal() + AlarmEntryTotal() +
         RuleTotal() + count(m_usedCommandStrings) + 5;
}

// Kept apart from the common steps so that a caller can add the keys of further pages without
// counting the shared data again.
int CNXPhysicalPanel::GetPageKeyStepCount() const { return CountBank(1) + CountBank(2); }

int CNXPhysicalPanel::GetDownloadStepCount() const { return GetCommonStepCount() + GetPageKeyStepCount(); }

// ---- key caps

namespace {

constexpr int kCapSize = 390;
// The pitch runs from one cap's edge to the same edge of the next, which leaves a gap of 480 - 390
// = 90 units.
constexpr int kCapPitch = 480;

// The three layout families of the XY models; 0 for a model without caps.
int CapFamily(int nModel) {
  // Models outside these ranges, such as 19 to 47, get 0, and the cap functions then answer with
  // no caps or an empty rectangle.
  if ((nModel >= 1 && nModel <= 3) || nModel == 53 || nModel == 54) return 1;
  if (nModel == 4 || (nModel >= 49 && nModel <= 52)) return 2;
  if ((nModel >= 5 && nModel <= 18) || nModel == 48 || (nModel >= 55 && nModel <= 57)) return 3;
  return 0;
}

struct Origin {
  int x, y;
};

}  // namespace

// Gives the size of the bank's grid, not the number of caps present: model 12 has 32 places in
// bank 2, but IsKeyCapPosition accepts only 8 of them.
int CNXPhysicalPanel::GetKeyCapCount(int nModel, int nBank) {
  const int nFamily = CapFamily(nModel);
  if (nFamily == 0) return 0;
  switch (nBank) {
    case 0: return 2;
    case 1: return nFamily == 1 ? 32 : nFamily == 2 ? 8 : 0;
    case 2: return 32;
    default: return 0;
  }
}

// Together with the count this gives the rows: bank 2 has 32 / 8 = 4 rows in family 1 and 32 / 16
// = 2 rows in the others.
int CNXPhysicalPanel::GetKeyCapColumns(int nModel, int nBank) {
  const int nFamily = CapFamily(nModel);
  if (nFamily == 0) return 0;
  switch (nBank) {
    case 0: return 1;
    case 1: return nFamily == 1 ? 8 : nFamily == 2 ? 4 : 0;
    case 2: return nFamily == 1 ? 8 : 16;
    default: return 0;
  }
}

BOOL CNXPhysicalPanel::IsKeyCapPosition(int nModel, int nBank, int nPosition) {
  // Also turns away models without caps and banks out of range, whose count is 0.
  if (nPosition < 0 || nPosition >= GetKeyCapCount(nModel, nBank)) return FALSE;
  if (nBank == 0) return TRUE;
  if (nBank == 1) return (nModel >= 1 && nModel <= 4) || (nModel >= 49 && nModel <= 54);
  // In bank 2 the smaller models leave out places of the full grid. Model 8 has 0 to 7 and 16 to
  // 31, so 24 caps; model 14 has 0 to 4 and 21 to 31, so 16. Numbers are not closed up, so a cap
  // keeps the place its position has in the full grid.
  const int p = nPosition;
  switch (nModel) {
    case 8: return p < 8 || p > 15;
    case 9: case 48: return p < 4 || p > 15;
    case 10: case 57: return p > 15;
    case 11: case 13: return p < 8 || (p >= 16 && p <= 23);
    case 12: return p >= 16 && p <= 23;
    case 14: case 15: return p < 5 || (p >= 21 && p <= 31);
    case 16: case 18: return p < 4 || (p >= 16 && p <= 19);
    case 17: return p >= 16 && p <= 19;
    default: return TRUE;  // 1-7, 49-56
  }
}

// Places a cap by column and row from the bank's origin. For model 1, bank 1, position 10 is
// column 2, row 1: left 740 + 2 * 480 = 1700, top 6500 - 480 = 6020, right 2090, bottom 5630.
// Whether the model has a cap there is for IsKeyCapPosition to say.
CNXPhysicalPanel::KeyCapRect CNXPhysicalPanel::GetKeyCapRect(int nModel, int nBank, int nPosition) {
  const int nFamily = CapFamily(nModel);
  const int nColumns = GetKeyCapColumns(nModel, nBank);
  if (nFamily == 0 || nColumns == 0 || nPosition < 0) return KeyCapRect();
  Origin origin{740, 6500};
  if (nBank == 0) {
    // Family 1 has its auxiliary keys start one pitch lower, level with the second row of bank 1.
    origin = Origin{100, nFamily == 1 ? 6020 : 6500};
  } else if (nBank == 2 && nFamily != 3) {
    // Right of bank 1's last key of its first row, at its top.
    const KeyCapRect last = GetKeyCapRect(nModel, 1, nFamily == 1 ? 7 : 3);
    // For family 1, position 7 of bank 1 starts at 740 + 7 * 480 = 4100, so bank 2 starts at 4740;
    // for family 2, position 3 starts at 2180 and bank 2 at 2820. The inner call asks for bank 1
    // and so does not recurse again.
    origin = Origin{last.left + 640, last.top};
  }
  KeyCapRect r;
  r.left = origin.x + (nPosition % nColumns) * kCapPitch;
  // Rows go down the page, so the row is subtracted from the top, and the bottom is the smaller
  // value.
  r.top = origin.y - (nPosition / nColumns) * kCapPitch;
  r.right = r.left + kCapSize;
  r.bottom = r.top - kCapSize;
  return r;
}
