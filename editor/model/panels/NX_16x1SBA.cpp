#include "editor/model/panels/NX_16x1SBA.h"

#include <cstring>

#include "common/NXBitFlag.h"
#include "editor/model/panels/PanelKeyBank.h"
#include "editor/model/panels/SBAPanelButtonValidator.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_16x1SBA, CHardControlPanel, 1)

CNX_16x1SBA::CNX_16x1SBA() {
  InitPanel();
  UpdateValidLevels();
}

CNX_16x1SBA::CNX_16x1SBA(const CNX_16x1SBA& other) : CHardControlPanel() {
  InitPanel();
  CopyFrom(other);
  UpdateValidLevels();
}

CNX_16x1SBA::~CNX_16x1SBA() = default;

void CNX_16x1SBA::InitPanel() {
  SetDeviceType(0x25);
  SetPanelModel(41);
  std::memset(m_szComment, 0, sizeof m_szComment);
  std::strcpy(m_szComment, "New 16x1SBA");
  SetVersionWordA(256);
  SetFirmwareVersion(0);
  DWORD dwFirst = 0, dwRest = 0;
  DefaultBreakawayMasks(GetEditorContext().GetLevelEnables(), 15, dwFirst, dwRest);
  m_keys[0][0] = CNX_ButtonDefinition(8, 0, 0);
  m_keys[0][1] = CNX_ButtonDefinition(9, 0, 0);
  m_keys[0][2] = CNX_ButtonDefinition(CNX_ButtonDefinition::kBreakaway);
  m_keys[0][2].SetBreakawayLevels(CNXBitFlag(dwFirst));
  m_keys[0][3] = CNX_ButtonDefinition(CNX_ButtonDefinition::kBreakaway);
  m_keys[0][3].SetBreakawayLevels(CNXBitFlag(dwRest));
  for (int k = 0; k < 16; ++k) m_keys[1][k] = CNX_ButtonDefinition(1, 0, k);
  m_keys[2][0] = CNX_ButtonDefinition(2, 0, 0);
}

int CNX_16x1SBA::GetBankKeyCount(int nBank) {
  switch (nBank) {
    case 0: return 4;
    case 1: return 16;
    case 2: return 1;
    default: return 0;
  }
}

CNX_ButtonDefinition* CNX_16x1SBA::GetButtonDefinition(int nBank, int nKey) {
  if (nKey < 0 || nKey >= GetBankKeyCount(nBank)) return nullptr;
  return &m_keys[nBank][nKey];
}

const CNX_ButtonDefinition* CNX_16x1SBA::GetButtonDefinition(int nBank, int nKey) const {
  if (nKey < 0 || nKey >= GetBankKeyCount(nBank)) return nullptr;
  return &m_keys[nBank][nKey];
}

BOOL CNX_16x1SBA::CheckConfiguration(CNX_ErrorList& errors) {
  CSBAPanelButtonValidator check;
  check.SetErrorList(&errors);
  return check.ValidateSBAPanel(this);
}

void CNX_16x1SBA::SetButtonDefinition(int nBank, int nKey, const CNX_ButtonDefinition& key) {
  if (CNX_ButtonDefinition* pKey = GetButtonDefinition(nBank, nKey)) *pKey = key;
}

const char* CNX_16x1SBA::SetPanelComment(const char* pszComment) {
  return SetTextField(m_szComment, kCommentSize, pszComment);
}

BOOL CNX_16x1SBA::HasBreakawayKey() const {
  return m_keys[0][2].GetFunctionCode() == CNX_ButtonDefinition::kBreakaway ||
         m_keys[0][3].GetFunctionCode() == CNX_ButtonDefinition::kBreakaway;
}

void CNX_16x1SBA::UpdateValidLevels() {
  const DWORD dwEnables = GetEditorContext().GetLevelEnables();
  const DWORD dwValid = HasBreakawayKey() ? BreakawayValidLevels(m_keys[0], 4, dwEnables, 15) : (dwEnables & 0xFFFF);
  GetValidLevelFlags()->SetValue(dwValid);
}

void CNX_16x1SBA::CopyFrom(const CNX_16x1SBA& o) {
  if (this == &o) return;
  CHardControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(o));
  for (int b = 0; b < 3; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) m_keys[b][k] = o.m_keys[b][k];
  }
  std::memcpy(m_szComment, o.m_szComment, sizeof m_szComment);
  SetVersionWordA(o.GetVersionWordA());
  SetFirmwareVersion(o.GetFirmwareVersion());
}

BOOL CNX_16x1SBA::IsEqual(const CNX_16x1SBA& o) const {
  if (!IsSamePanel(o)) return FALSE;
  for (int b = 0; b < 3; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) {
      if (m_keys[b][k] != o.m_keys[b][k]) return FALSE;
    }
  }
  return std::strncmp(m_szComment, o.m_szComment, kCommentSize) == 0 &&
         GetFirmwareVersion() == o.GetFirmwareVersion() && GetVersionWordA() == o.GetVersionWordA();
}

CNX_DownloadableDevice& CNX_16x1SBA::operator=(const CNX_DownloadableDevice& other) {
  if (const auto* pSBA = dynamic_cast<const CNX_16x1SBA*>(&other)) CopyFrom(*pSBA);
  return *this;
}

CNX_16x1SBA& CNX_16x1SBA::operator=(const CNX_16x1SBA& other) {
  CopyFrom(other);
  return *this;
}

BOOL CNX_16x1SBA::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pSBA = dynamic_cast<const CNX_16x1SBA*>(&other);
  return pSBA != nullptr && IsEqual(*pSBA);
}

BOOL CNX_16x1SBA::SerializeBanks(CArchive& ar) {
  if (ar.IsStoring()) {
    for (int b = 0; b < 3; ++b) StoreKeyBank(ar, m_keys[b], GetBankKeyCount(b));
    ar.Write(m_szComment, kCommentSize);
    return TRUE;
  }
  static const char* const kFields[3] = {"auxiliary key count", "source key count", "destination key count"};
  for (int b = 0; b < 3; ++b) {
    if (!LoadKeyBank(ar, m_keys[b], GetBankKeyCount(b), "CNX_16x1SBA", kFields[b])) return FALSE;
  }
  ar.EnsureRead(m_szComment, kCommentSize);
  m_szComment[kCommentSize - 1] = 0;
  return TRUE;
}

void CNX_16x1SBA::SerializeDevice(CArchive& ar) {
  CHardControlPanel::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kDeviceVersion;
    SerializeBanks(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kDeviceVersion, "CNX_16x1SBA", "version")) return;
  if (!SerializeBanks(ar)) return;
  if (wVersion == 1) {
    WORD w = 0;
    ar >> w;
    SetVersionWordA(w);
    ar >> w;
    SetFirmwareVersion(w);
  }
}

void CNX_16x1SBA::SerializePanel(CArchive& ar) {
  CHardControlPanel::SerializePanel(ar);
  if (ar.IsStoring()) {
    ar << kPanelVersion;
    SerializeBanks(ar);
    ar << static_cast<WORD>(GetVersionWordA()) << static_cast<WORD>(GetFirmwareVersion());
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kPanelVersion, kPanelVersion, "CNX_16x1SBA", "panel version")) return;
  if (!SerializeBanks(ar)) return;
  WORD w = 0;
  ar >> w;
  SetVersionWordA(w);
  ar >> w;
  SetFirmwareVersion(w);
}

void CNX_16x1SBA::SerializeDeviceID(CArchive& ar) { SerializePanel(ar); }
