#include "editor/model/panels/XYControlPanel.h"

#include <cstring>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CXYControlPanel, CHardControlPanel, 1)

namespace {

struct XYModelRow {
  int model, sources, destinations, hardwareCode, deviceType;
};

constexpr XYModelRow kXYModels[] = {
    {1, 32, 32, 0, 0x00},   {2, 32, 2, 0, 0x01},    {3, 64, 1, 0, 0x02},    {4, 32, 8, 1, 0x03},
    {5, 32, 1, 2, 0x04},    {6, 16, 16, 3, 0x05},   {7, 16, 2, 3, 0x06},    {8, 16, 8, 4, 0x07},
    {9, 16, 4, 5, 0x08},    {10, 16, 1, 9, 0x09},   {11, 8, 8, 6, 0x0A},    {12, 8, 1, 10, 0x0B},
    {13, 8, 2, 6, 0x0C},    {14, 5, 5, 7, 0x0D},    {15, 5, 2, 7, 0x0E},    {16, 4, 4, 8, 0x0F},
    {17, 4, 1, 11, 0x10},   {18, 4, 2, 8, 0x11},    {48, 16, 4, 5, 0x44},   {49, 32, 4, 0, 0x43},
    {50, 32, 8, 32, 0x46},  {51, 32, 8, 32, 0x47},  {52, 32, 4, 0, 0x4C},   {53, 32, 32, 33, 0x4D},
    {54, 64, 1, 33, 0x4E},  {55, 32, 1, 35, 0x4F},  {56, 16, 16, 36, 0x50}, {57, 16, 1, 37, 0x51},
};

// The key of the matrix-wide ('x') parameter of a command code in the
// document's valid parametric definitions; 0 when none matches or none
// were read.
int FindTransitionParameterKey(int nCommand) {
  const CValidParametricInformation* pDefinitions = GetEditorContext().GetValidParametrics();
  if (!pDefinitions || !pDefinitions->IsLoaded()) return 0;
  for (POSITION pos = pDefinitions->GetParameterStartPosition(); pos;) {
    DWORD dwKey = 0;
    CValidParametricInformation::CParameter parameter;
    pDefinitions->GetNextParameter(pos, dwKey, parameter);
    if (parameter.GetCommandCode() == nCommand && parameter.GetValidArgument() == 'x') return static_cast<int>(dwKey);
  }
  return 0;
}

const XYModelRow* FindRow(int nModel) {
  for (const XYModelRow& row : kXYModels) {
    if (row.model == nModel) return &row;
  }
  return nullptr;
}

struct Transition {
  const char* name;
  int command, value;
};

constexpr Transition kTransitions[] = {{"Cut", 64, 1},      {"Cross Fade", 64, 2}, {"V Fade", 64, 3}, {"Cut Fade", 64, 4},
                                       {"Fade Cut", 64, 5}, {"Slow", 65, 60},     {"Fast", 65, 20}};

}  // namespace

CXYControlPanel::CXYControlPanel() {
  SetKeyCounts(32, 32);
  SetPanelName("");
  SetPanelModelNumber(1);
  std::strcpy(m_szComment, "New Panel");
  SetVersionWordA(256);
  SetFirmwareVersion(0);
  for (int i = 0; i < kKeyCount; ++i) {
    SetButtonFunction(kDestinationBank, i, i < 32 ? ButtonFunctionTriple{2, i, 0} : ButtonFunctionTriple{0, 0, 0});
    SetButtonFunction(kSourceBank, i, {1, 0, i % 32});
  }
}

CXYControlPanel::CXYControlPanel(const CXYControlPanel& other) : CHardControlPanel(other) { CopyXYMembers(other); }

CXYControlPanel::~CXYControlPanel() = default;

// ---- own members

const char* CXYControlPanel::SetComment(const char* pszComment) {
  if (pszComment == nullptr) return nullptr;
  const std::size_t nLength = std::strlen(pszComment);
  if (nLength >= kCommentSize) return pszComment;
  std::memset(m_szComment, 0, sizeof m_szComment);
  std::memcpy(m_szComment, pszComment, nLength);
  return pszComment + nLength + 1;
}

WORD CXYControlPanel::SetStoredCrc(WORD wCrc) {
  const WORD wPrevious = m_wStoredCrc;
  m_wStoredCrc = wCrc;
  return wPrevious;
}

int CXYControlPanel::SetHardwareCode(int nCode) {
  const int nPrevious = m_nHardwareCode;
  m_nHardwareCode = nCode;
  return nPrevious;
}

// ---- copy and compare

void CXYControlPanel::CopyXYMembers(const CXYControlPanel& other) {
  std::memcpy(m_szComment, other.m_szComment, sizeof m_szComment);
  SetNamesCRC(other.GetNamesCRC());
  m_wStoredCrc = other.m_wStoredCrc;
  m_nHardwareCode = other.m_nHardwareCode;
  m_nReservedWord = other.m_nReservedWord;
  SetVersionWordA(other.GetVersionWordA());
  SetFirmwareVersion(other.GetFirmwareVersion());
  m_nWildMapping = other.m_nWildMapping;
}

BOOL CXYControlPanel::IsSameXYMembers(const CXYControlPanel& o) const {
  return std::strncmp(m_szComment, o.m_szComment, kCommentSize) == 0 && GetNamesCRC() == o.GetNamesCRC() &&
         m_wStoredCrc == o.m_wStoredCrc && m_nHardwareCode == o.m_nHardwareCode &&
         m_nReservedWord == o.m_nReservedWord && m_nWildMapping == o.m_nWildMapping &&
         GetVersionWordA() == o.GetVersionWordA() && GetFirmwareVersion() == o.GetFirmwareVersion();
}

CNX_DownloadableDevice& CXYControlPanel::operator=(const CNX_DownloadableDevice& other) {
  const auto* pXY = dynamic_cast<const CXYControlPanel*>(&other);
  if (pXY == nullptr || pXY == this || !IsSameClassAs(other)) return *this;
  CopyPanelData(*pXY);
  CopyXYMembers(*pXY);
  return *this;
}

CXYControlPanel& CXYControlPanel::operator=(const CXYControlPanel& other) {
  CXYControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CXYControlPanel::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pXY = dynamic_cast<const CXYControlPanel*>(&other);
  return pXY != nullptr && IsSameClassAs(other) && IsSameXYMembers(*pXY) && IsSamePanel(*pXY);
}

CControlPanel& CXYControlPanel::CopyPanel(const CControlPanel& other) {
  CControlPanel::CopyPanel(other);
  if (const auto* pXY = dynamic_cast<const CXYControlPanel*>(&other)) {
    if (pXY != this) CopyXYMembers(*pXY);
  }
  return *this;
}

// ---- model and defaults

BOOL CXYControlPanel::ApplyModelRow(int nModel) {
  const XYModelRow* pRow = FindRow(nModel);
  if (pRow == nullptr) return FALSE;
  SetPanelModelNumber(pRow->model);
  SetKeyCounts(pRow->sources, pRow->destinations);
  m_nHardwareCode = pRow->hardwareCode;
  SetDeviceType(pRow->deviceType);
  return TRUE;
}

int CXYControlPanel::ChangePanelModel(int nModel) {
  const int nPrevious = GetPanelModel();
  ApplyModelRow(nModel);
  TrimToDatabase();
  return nPrevious;
}

void CXYControlPanel::SetPanelModel(int nModel) { ChangePanelModel(nModel); }

void CXYControlPanel::StandardDefaults() {
  for (int i = 0; i < 32; ++i) SetButtonFunction(kDestinationBank, i, {2, i, 0});
  for (int i = 0; i < 32; ++i) SetButtonFunction(kAncillaryBank, i, {0, 0, 0});
  SetButtonFunction(kAncillaryBank, 0, {8, 0, 0});
  SetButtonFunction(kAncillaryBank, 1, {9, 0, 0});
  for (int i = 0; i < kKeyCount; ++i) SetSourceKeyTarget(i, i);
}

int CXYControlPanel::NewSourceAlarm(int nFrame, int nKey, int nStyle) {
  CNX_Alarm alarm;
  alarm.SetName("Src Alarm");
  alarm.AddEntry({1, 0, 24 + nKey, nFrame, 65, nStyle, 0, -1, -1});
  return GetAlarmsManager()->AddAlarmCopy(alarm, FALSE);
}

int CXYControlPanel::NewDestinationAlarm(int nFrame, int nEntryCode, int nStyle) {
  CNX_Alarm alarm;
  alarm.SetName("Dest Alarm");
  alarm.AddEntry({1, 0, nEntryCode, nFrame, 65, nStyle, 0, -1, -1});
  return GetAlarmsManager()->AddAlarmCopy(alarm, FALSE);
}

int CXYControlPanel::NewTransition(const char* pszName, int nFrame) {
  const Transition* pTransition = nullptr;
  for (const Transition& t : kTransitions) {
    if (std::strcmp(t.name, pszName) == 0) pTransition = &t;
  }
  CNX_Parametric set;
  set.SetName(pszName);
  for (int nCondition : {0, 6}) {
    ParametricRuleRecord record;
    record.validArgument = 'x';
    record.command = pTransition->command;
    record.value = pTransition->value;
    record.condition = nCondition;
    record.logicalOperator = nCondition == 0 ? 1 : -1;
    record.frameId = nFrame;
    record.index = -1;
    record.matrix = 0;
    record.input = record.level = record.output = -1;
    record.reserved = -1;
    CNX_ParametricInfo rule(record);
    rule.SetParameterId(FindTransitionParameterKey(pTransition->command));
    set.AddRuleCopy(rule, FALSE);
  }
  return GetParametricManager()->AddParametricCopy(set, FALSE);
}

void CXYControlPanel::SetDefaults() {
  const int nModel = GetPanelModel();
  const int nFrame = GetAssociatedFrame();
  if (CPanelModelInfo().IsDualBusPanelModel(nModel)) {
    for (int i = 0; i < 32; ++i) SetButtonFunction(kDestinationBank, i, {2, i, 0});
    for (int i = 0; i < 32; ++i) SetButtonFunction(kAncillaryBank, i, {0, 0, 0});
    SetButtonFunction(kAncillaryBank, 0, {8, 0, 0});
    for (int i = 0; i < kKeyCount; ++i) SetButtonFunction(kSourceBank, i, {1, 0, i % 32});
  } else if (nModel == 50) {
    for (int i = 0; i < 16; ++i) {
      const int nArg2 = GetButtonFunction(kSourceBank, i).arg2;
      SetButtonFunction(kSourceBank, i, {31, NewSourceAlarm(nFrame, i, 9), nArg2});
    }
    for (int i = 16; i <= 24; ++i) SetButtonFunction(kSourceBank, i, {0, 0, 0});
    for (int i = 25; i <= 31; ++i) {
      SetButtonFunction(kSourceBank, i, {33, NewTransition(kTransitions[i - 25].name, nFrame), 0xFFFF});
    }
    for (int i = 0; i < 8; ++i) SetButtonFunction(kDestinationBank, i, {2, i, 0});
  } else if (nModel == 51) {
    for (int i = 0; i < 16; ++i) SetButtonFunction(kSourceBank, i, {3, 0, i});
    for (int i = 16; i < 32; ++i) SetButtonFunction(kSourceBank, i, {3, 4, i - 16});
    const struct {
      int key;
      const char* name;
    } keys[] = {{0, "Cut"}, {1, "Cross Fade"}, {2, "Cut Fade"}, {3, "Fast"}, {5, "V Fade"}, {6, "Fade Cut"}, {7, "Slow"}};
    for (const auto& k : keys) SetButtonFunction(kDestinationBank, k.key, {33, NewTransition(k.name, nFrame), 0xFFFF});
    CNX_Alarm timing;
    timing.SetName("Timing Alarm");
    timing.AddEntry({1, 0, 56, nFrame, 65, 9, 0, -1, -1});
    SetButtonFunction(kDestinationBank, 4, {30, GetAlarmsManager()->AddAlarmCopy(timing, FALSE), 0xFFFF});
  } else {
    StandardDefaults();
    if (nModel == 52) {
      for (int i = 0; i < 32; ++i) SetButtonFunction(kSourceBank, i, {1, 0, i});
      GetAlarmsManager()->RemoveAllAlarms();
      GetParametricManager()->RemoveAllParametrics();
    }
  }
  const DWORD dwEnables = GetEditorContext().GetLevelEnables();
  for (int nLevel = 0; nLevel < GetLevelCount() && nLevel < 16; ++nLevel) {
    SetValidLevel(nLevel, (dwEnables >> nLevel) & 1);
  }
}

void CXYControlPanel::LayOutOnFrame(int nFrame) {
  if (nFrame >= 0) SetAssociatedFrame(nFrame);
  GetAlarmsManager()->RemoveAllAlarms();
  GetParametricManager()->RemoveAllParametrics();
  SetDefaults();
}

void CXYControlPanel::SetUpAlarmKeysFrom(int nFrame, int nSources, int nFirst, int nDestinations) {
  const int nStyle = nSources == 16 ? 3 : (nSources == 32 ? 5 : -1);
  for (int i = 0; i < nSources && i < kKeyCount; ++i) {
    const int nArg2 = GetButtonFunction(kSourceBank, i).arg2;
    SetButtonFunction(kSourceBank, i, {31, NewSourceAlarm(nFrame, i, nStyle), nArg2});
  }
  for (int i = nFirst; i < nDestinations && i < kKeyCount; ++i) {
    SetButtonFunction(kDestinationBank, i, {30, NewDestinationAlarm(nFrame, 56 + (i - nFirst), nStyle), 0xFFFF});
  }
}

void CXYControlPanel::SetUpAlarmKeys(int nFrame, int nSources, int nDestinations) {
  const int nStyle = nSources == 16 ? 3 : (nSources == 32 ? 5 : -1);
  for (int i = 0; i < nSources && i < kKeyCount; ++i) {
    const int nArg2 = GetButtonFunction(kSourceBank, i).arg2;
    SetButtonFunction(kSourceBank, i, {31, NewSourceAlarm(nFrame, i, nStyle), nArg2});
  }
  for (int i = 2; i < nDestinations && i < kKeyCount; ++i) {
    SetButtonFunction(kDestinationBank, i, {30, NewDestinationAlarm(nFrame, 54 + i, nStyle), 0xFFFF});
  }
}

// ---- trimming

void CXYControlPanel::TrimToDatabase() {
  const CNX_EditorContext& ctx = GetEditorContext();
  if (!ctx.AreLogicalCountsKnown()) return;
  const int nSources = ctx.GetSourceCount();
  const int nDestinations = ctx.GetDestinationCount();
  const CPanelModelInfo info;
  const int nModel = GetPanelModel();
  const int nDestinationKeys = GetDestinationKeyCount() == 4 ? 4 : info.GetDestinationKeyCount(nModel);
  const int nSourceKeys = info.GetSourceKeyCount(nModel);
  auto trim = [&](int nBank, int nIndex) {
    const ButtonFunctionTriple t = GetButtonFunction(nBank, nIndex);
    CNX_ButtonDefinition key(t.code, t.arg1, t.arg2);
    if (TrimKeyToDatabase(key, nSources, nDestinations)) {
      SetButtonFunction(nBank, nIndex, {key.GetFunctionCode(), key.GetArg1(), key.GetArg2()});
    }
  };
  trim(kAncillaryBank, 0);
  trim(kAncillaryBank, 1);
  for (int i = 0; i < nDestinationKeys && i < kKeyCount; ++i) trim(kDestinationBank, i);
  for (int i = 0; i < nSourceKeys && i < kKeyCount; ++i) trim(kSourceBank, i);
}

// ---- stored forms

void CXYControlPanel::StoreBody(CArchive& ar, BOOL bBody1) {
  ar.Write(m_szComment, kCommentSize);
  ar << m_wStoredCrc << static_cast<WORD>(m_nHardwareCode) << static_cast<WORD>(m_nReservedWord);
  if (bBody1) ar << static_cast<WORD>(GetVersionWordA()) << static_cast<WORD>(GetFirmwareVersion());
}

void CXYControlPanel::LoadBody(CArchive& ar, BOOL bBody1) {
  char szComment[kCommentSize + 1] = {};
  ar.EnsureRead(szComment, kCommentSize);
  if (std::memchr(szComment, 0, kCommentSize) != nullptr) SetComment(szComment);
  WORD w = 0;
  ar >> m_wStoredCrc;
  ar >> w;
  m_nHardwareCode = w;
  ar >> w;
  m_nReservedWord = w;
  if (bBody1) {
    ar >> w;
    SetVersionWordA(w);
    ar >> w;
    SetFirmwareVersion(w);
  }
}

void CXYControlPanel::SerializeXYPart(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kXYVersion << static_cast<WORD>(m_nWildMapping);
    StoreBody(ar, FALSE);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kXYVersion, "CXYControlPanel", "version")) return;
  WORD wReserved = 0;
  ar >> wReserved;
  m_nWildMapping = 0;
  LoadBody(ar, wVersion == 1);
  TrimToDatabase();
}

void CXYControlPanel::SerializeDevice(CArchive& ar) {
  CHardControlPanel::SerializeDevice(ar);
  SerializeXYPart(ar);
}

void CXYControlPanel::SerializePanel(CArchive& ar) {
  CControlPanel::SerializePanel(ar);
  SerializeXYPart(ar);
}

void CXYControlPanel::SerializeDeviceID(CArchive& ar) { SerializePanel(ar); }

void CXYControlPanel::Serialize(CArchive& ar) {
  CControlPanel::Serialize(ar);
  if (ar.IsStoring()) {
    StoreBody(ar, TRUE);
  } else {
    LoadBody(ar, TRUE);
  }
}
