/*
 * Holds the keys, comment and model of a 12x2 panel and copies, compares and stores them. The keys
 * lie in two arrays of equal room, and GetBankKeyCount says how many of each are real; access by
 * bank and key goes through that limit. The valid levels are derived from the auxiliary keys by
 * UpdateValidLevels, which has to run after those keys are set.
 */
#include "editor/model/panels/NX_HD12x2Panel.h"

#include <cstring>

#include "common/NXBitFlag.h"
#include "editor/model/panels/PanelKeyBank.h"
#include "editor/model/panels/HDPanelButtonValidator.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_HD12x2Panel, CHardControlPanel, 1)

CNX_HD12x2Panel::CNX_HD12x2Panel() {
  SetDeviceType(0x35);
  SetPanelModelNumber(45);
  std::strcpy(m_szComment, "New HD12x2");
  SetVersionWordA(256);
  SetFirmwareVersion(0);
  ResetKeys();
  // Comes after ResetKeys, since the levels are worked out from the breakaway keys set there.
  UpdateValidLevels();
}

// Starts from a complete default panel, then copies. The valid levels are worked out again from
// the copied keys and the current level enables, which CopyFrom alone does not do.
CNX_HD12x2Panel::CNX_HD12x2Panel(const CNX_HD12x2Panel& other) : CNX_HD12x2Panel() {
  CopyFrom(other);
  UpdateValidLevels();
}

CNX_HD12x2Panel::~CNX_HD12x2Panel() = default;

void CNX_HD12x2Panel::ResetKeys() {
  DWORD dwFirst = 0, dwRest = 0;
  DefaultBreakawayMasks(GetEditorContext().GetLevelEnables(), 7, dwFirst, dwRest);
  m_keys[0][0] = CNX_ButtonDefinition(8, 0, 0);
  m_keys[0][1] = CNX_ButtonDefinition(CNX_ButtonDefinition::kDualLocks, 0, 1);
  m_keys[0][2] = CNX_ButtonDefinition(CNX_ButtonDefinition::kBreakaway);
  m_keys[0][2].SetBreakawayLevels(CNXBitFlag(dwFirst));
  m_keys[0][3] = CNX_ButtonDefinition(CNX_ButtonDefinition::kBreakaway);
  m_keys[0][3].SetBreakawayLevels(CNXBitFlag(dwRest));
  // The first argument is the row and the second the position in it: key 5 gets 0 and 5, key 17
  // gets 1 and 5.
  for (int k = 0; k < 24; ++k) m_keys[1][k] = CNX_ButtonDefinition(3, k < 12 ? 0 : 1, k < 12 ? k : k - 12);
}

int CNX_HD12x2Panel::GetBankKeyCount(int nBank) {
  switch (nBank) {
    case 0: return 4;
    case 1: return 24;
    // A count of 0 makes GetButtonDefinition refuse every key of an unknown bank, so m_keys is not
    // indexed outside its two banks.
    default: return 0;
  }
}

CNX_ButtonDefinition* CNX_HD12x2Panel::GetButtonDefinition(int nBank, int nKey) {
  if (nKey < 0 || nKey >= GetBankKeyCount(nBank)) return nullptr;
  return &m_keys[nBank][nKey];
}

const CNX_ButtonDefinition* CNX_HD12x2Panel::GetButtonDefinition(int nBank, int nKey) const {
  if (nKey < 0 || nKey >= GetBankKeyCount(nBank)) return nullptr;
  return &m_keys[nBank][nKey];
}

BOOL CNX_HD12x2Panel::CheckConfiguration(CNX_ErrorList& errors) {
  CHDPanelButtonValidator check;
  check.SetErrorList(&errors);
  return check.ValidateHDPanel(this);
}

void CNX_HD12x2Panel::SetButtonDefinition(int nBank, int nKey, const CNX_ButtonDefinition& key) {
  // A key outside the bank is ignored without notice. The valid levels are not updated here, so
  // after a change to a breakaway key they stay as they were until UpdateValidLevels is called.
  if (CNX_ButtonDefinition* pKey = GetButtonDefinition(nBank, nKey)) *pKey = key;
}

const char* CNX_HD12x2Panel::SetPanelComment(const char* pszComment) {
  return SetTextField(m_szComment, kCommentSize, pszComment);
}

BOOL CNX_HD12x2Panel::HasBreakawayKey() const {
  for (int k = 0; k < 4; ++k) {
    if (m_keys[0][k].GetFunctionCode() == CNX_ButtonDefinition::kBreakaway) return TRUE;
  }
  return FALSE;
}

void CNX_HD12x2Panel::UpdateValidLevels() {
  GetValidLevelFlags()->SetValue(BreakawayValidLevels(m_keys[0], 4, GetEditorContext().GetLevelEnables(), 7));
}

void CNX_HD12x2Panel::CopyFrom(const CNX_HD12x2Panel& o) {
  if (this == &o) return;
  // The cast picks the base class's assignment from a general device.
  CHardControlPanel::operator=(static_cast<const CNX_DownloadableDevice&>(o));
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) m_keys[b][k] = o.m_keys[b][k];
  }
  std::memcpy(m_szComment, o.m_szComment, sizeof m_szComment);
  SetVersionWordA(o.GetVersionWordA());
  SetFirmwareVersion(o.GetFirmwareVersion());
}

BOOL CNX_HD12x2Panel::IsEqual(const CNX_HD12x2Panel& o) const {
  if (!IsSamePanel(o)) return FALSE;
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < GetBankKeyCount(b); ++k) {
      if (m_keys[b][k] != o.m_keys[b][k]) return FALSE;
    }
  }
  // The comparison stops at the end of the text, so bytes left over behind a shorter comment make
  // no difference.
  return std::strncmp(m_szComment, o.m_szComment, kCommentSize) == 0 &&
         GetFirmwareVersion() == o.GetFirmwareVersion() && GetVersionWordA() == o.GetVersionWordA();
}

CNX_DownloadableDevice& CNX_HD12x2Panel::operator=(const CNX_DownloadableDevice& other) {
  // A device of another kind leaves this panel unchanged, without an error.
  if (const auto* pHD = dynamic_cast<const CNX_HD12x2Panel*>(&other)) CopyFrom(*pHD);
  return *this;
}

CNX_HD12x2Panel& CNX_HD12x2Panel::operator=(const CNX_HD12x2Panel& other) {
  CopyFrom(other);
  return *this;
}

BOOL CNX_HD12x2Panel::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pHD = dynamic_cast<const CNX_HD12x2Panel*>(&other);
  return pHD != nullptr && IsEqual(*pHD);
}

void CNX_HD12x2Panel::SerializeDevice(CArchive& ar) {
  // The base class's part comes first both ways; the order of the steps below is the record's
  // layout and must match between storing and loading.
  CHardControlPanel::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kDeviceVersion;
    StoreKeyBank(ar, m_keys[0], 4);
    StoreKeyBank(ar, m_keys[1], 24);
    ar.Write(m_szComment, kCommentSize);
    ar << static_cast<WORD>(GetPanelModel());
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kDeviceVersion, "CNX_HD12x2Panel", "version")) return;
  // A refused bank ends the load at once, so the later fields keep the values they had.
  if (!LoadKeyBank(ar, m_keys[0], 4, "CNX_HD12x2Panel", "auxiliary key count")) return;
  if (!LoadKeyBank(ar, m_keys[1], 24, "CNX_HD12x2Panel", "crosspoint key count")) return;
  ar.EnsureRead(m_szComment, kCommentSize);
  // The stored 20 bytes need not contain a zero, so the last one is forced, leaving at most 19
  // characters of text.
  m_szComment[kCommentSize - 1] = 0;
  // A version 1 record ends before the model. Reading a word there would take bytes of whatever
  // follows.
  if (wVersion == 2) {
    WORD wModel = 0;
    ar >> wModel;
    SetPanelModel(wModel);
  }
}
