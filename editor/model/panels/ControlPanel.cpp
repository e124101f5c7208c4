/*
 * Keeps a control panel's key banks, LCD pages, legends, alarms and parametrics in step while keys
 * are edited, copied, compared and archived. A key is a code with two arguments; for alarm and
 * parametric codes one argument is an id in the panel's own list, so a key copied from another
 * panel needs its list entry copied too. The banks are the working copy of one LCD page:
 * SelectLCDPage fills them and StoreLCDPage writes them back. Both archive forms share one fixed
 * panel block, and the device form adds fields by version.
 */
#include "editor/model/panels/ControlPanel.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

// This schema number is separate from the version words that SerializeDeviceID and SerializeDevice
// write and test themselves; those decide which fields are read.
IMPLEMENT_SERIAL(CControlPanel, CNX_DownloadableDevice, 1)

namespace {

constexpr ButtonFunctionTriple kEmptyKey{0, 0, 0};

// Each field goes out as 16 bits and LoadKey widens it unsigned, so only values from 0 to 65535
// come back as they were.
void StoreKey(CArchive& ar, const ButtonFunctionTriple& t) {
  ar << static_cast<WORD>(t.code) << static_cast<WORD>(t.arg1) << static_cast<WORD>(t.arg2);
}

void LoadKey(CArchive& ar, ButtonFunctionTriple& t) {
  WORD w[3] = {};
  ar >> w[0] >> w[1] >> w[2];
  t = {w[0], w[1], w[2]};
}

// On a dual-bus model source key k has a partner at k + 32, which the copy and compare loops
// handle together with it.
BOOL IsDualBus(int nModel) { return CPanelModelInfo().IsDualBusPanelModel(nModel); }

}  // namespace

CControlPanel::CControlPanel() {
  std::strcpy(m_szName, "New Panel");
  // Key i starts on source i or destination i: key 5 is {1, 0, 5} in the source bank and {2, 5, 0}
  // in the destination bank. Destination keys from 32 up start empty, in line with the 32 that the
  // destination key accessors and the stored block cover.
  for (int i = 0; i < kKeyCount; ++i) {
    m_ancillary[i] = kEmptyKey;
    m_destinations[i] = i < 32 ? ButtonFunctionTriple{2, i, 0} : kEmptyKey;
    m_sources[i] = {1, 0, i};
  }
  m_ancillary[0] = {8, 0, 0};
  m_ancillary[1] = {9, 0, 0};
  // A panel's configuration is the gateway part of a panel, not a gateway.
  m_networkConfig.RemoveAllPorts();
  m_networkConfig.SetPindralDevice(0);
  CPindralSystemInfo& info = m_networkConfig.GetSystemInfo();
  info.SetConfigIpAddress(0);
  info.SetConfigGateway(0);
  info.SetConfigSubnetMask(0);
}

// The default constructor runs first because the copy looks at the current keys, to release what
// they name, before it replaces them; the banks must hold defined values by then.
CControlPanel::CControlPanel(const CControlPanel& other) : CControlPanel() { CopyPanelData(other); }

CControlPanel::~CControlPanel() = default;

// ---- identity

BOOL CControlPanel::IsSameClassAs(const CObject& other) const {
  // Compares the runtime class names, so a derived panel with a runtime class of its own counts as
  // different even though a dynamic_cast to CControlPanel would accept it.
  return std::strcmp(GetRuntimeClass()->m_lpszClassName, other.GetRuntimeClass()->m_lpszClassName) == 0;
}

// Ids run from 0 to 511. Any other value leaves the id alone, and the return is the id held before
// the call either way, so it doesn't tell whether the new one was taken.
int CControlPanel::SetPanelId(int nId) {
  const int nPrevious = m_nPanelId;
  if (nId >= 0 && nId < 512) m_nPanelId = nId;
  return nPrevious;
}

// On success the result points just past the name's terminator, so a caller can walk a run of
// packed strings: "AB" gives pszName + 3. A name longer than kNameSize - 1 is refused and pszName
// itself comes back, which is how a caller tells the two apart.
const char* CControlPanel::SetPanelName(const char* pszName) {
  if (pszName == nullptr) return nullptr;
  const std::size_t nLength = std::strlen(pszName);
  if (nLength > kNameSize - 1) return pszName;
  // Clearing the whole buffer supplies the terminator and keeps remains of a longer earlier name
  // out of the fixed-size field that StorePanelBlock writes.
  std::memset(m_szName, 0, sizeof m_szName);
  std::memcpy(m_szName, pszName, nLength);
  return pszName + nLength + 1;
}

const char* CControlPanel::GetPanelModelNameOf(int nModel) { return CPanelModelInfo::GetModelName(nModel); }

const char* CControlPanel::GetKeyFunctionName(int nCode) { return CNX_ButtonDefinition::KeyCapName(nCode); }

DeviceInfo& CControlPanel::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  info.strType = m_szName;
  info.strSummary = GetPanelModelName();
  info.strNumber.Format("%3d", m_nPanelId);
  info.nKind = 23;
  return info;
}

// ---- levels

int CControlPanel::SetValidLevel(int nLevel, int bOn) {
  // Levels are bits 0 to 15. A result of 0 means either that the level was off or that it doesn't
  // exist.
  if (nLevel < 0 || nLevel > 15) return 0;
  const int nPrevious = m_validLevels.TestBit(nLevel);
  m_validLevels.SetBit(nLevel, bOn ? 1 : 0);
  return nPrevious;
}

BOOL CControlPanel::IsValidLevel(int nLevel) const {
  return nLevel >= 0 && nLevel <= 15 && m_validLevels.TestBit(nLevel);
}

void CControlPanel::SetLevelCount(int nCount) {
  m_nLevelCount = nCount;
  // Going to 8 levels drops bits 8 to 15 for good: a mask of 0x0F0F becomes 0x000F, and a later,
  // larger count doesn't bring them back. Other counts leave the mask untouched.
  if (nCount == 8) m_validLevels.SetValue(m_validLevels.Value() & 0xFF);
}

// ---- keys

ButtonFunctionTriple* CControlPanel::BankOf(int nBank) {
  // Two bank numbers lead to the same source array, so a write through one is seen through the
  // other. An unknown number gives null, which callers have to test before indexing.
  switch (nBank) {
    case kAncillaryBank: return m_ancillary;
    case kDestinationBank: return m_destinations;
    case kSourceBank:
    case kSourceBankAlias: return m_sources;
    default: return nullptr;
  }
}

const ButtonFunctionTriple* CControlPanel::BankOf(int nBank) const {
  // Casting const away is sound here because the other overload only picks an array, and the
  // result becomes const again on return.
  return const_cast<CControlPanel*>(this)->BankOf(nBank);
}

ButtonFunctionTriple CControlPanel::GetButtonFunction(int nBank, int nIndex) const {
  const ButtonFunctionTriple* pBank = BankOf(nBank);
  if (pBank == nullptr || nIndex < 0 || nIndex >= kKeyCount) return kEmptyKey;
  return pBank[nIndex];
}

// Overwrites the key without releasing the alarm or parametric the old one named; CopyKey is the
// path that does so. Page loading relies on this plain write.
void CControlPanel::SetButtonFunction(int nBank, int nIndex, const ButtonFunctionTriple& triple) {
  ButtonFunctionTriple* pBank = BankOf(nBank);
  if (pBank == nullptr || nIndex < 0 || nIndex >= kKeyCount) return;
  pBank[nIndex] = triple;
}

int CControlPanel::SetFunctionKeyA(int nCode) {
  const int nPrevious = m_ancillary[0].code;
  // Only the code changes; both arguments stay as they were. The same holds for key B and for the
  // source and destination key code setters below.
  m_ancillary[0].code = nCode;
  return nPrevious;
}

int CControlPanel::SetFunctionKeyB(int nCode) {
  const int nPrevious = m_ancillary[1].code;
  m_ancillary[1].code = nCode;
  return nPrevious;
}

int CControlPanel::GetSourceKeyCode(int nKey) const {
  return (nKey >= 0 && nKey < kKeyCount) ? m_sources[nKey].code : 0;
}

int CControlPanel::SetSourceKeyCode(int nKey, int nCode) {
  if (nKey < 0 || nKey >= kKeyCount) return 0;
  const int nPrevious = m_sources[nKey].code;
  m_sources[nKey].code = nCode;
  return nPrevious;
}

int CControlPanel::GetDestinationKeyCode(int nKey) const {
  // The limit is 32 and not kKeyCount, because only the first 32 destination keys are in the
  // stored block. The 0 for a bad key number equals the code of an empty key.
  return (nKey >= 0 && nKey < 32) ? m_destinations[nKey].code : 0;
}

int CControlPanel::SetDestinationKeyCode(int nKey, int nCode) {
  if (nKey < 0 || nKey >= 32) return 0;
  const int nPrevious = m_destinations[nKey].code;
  m_destinations[nKey].code = nCode;
  return nPrevious;
}

namespace {

// Which argument holds the target depends on the code: {1, 0, 7} yields 7 when there are at least
// 8 sources, and -1 when there are 7. Codes 4, 5 and 6 return their argument without a range
// check, and a code not listed has no target and gives -1.
int KeyTarget(const ButtonFunctionTriple& t) {
  const CNX_EditorContext& ctx = GetEditorContext();
  switch (t.code) {
    case 0:
    case 1:
    case 31: return t.arg2 >= 0 && t.arg2 < ctx.GetSourceCount() ? t.arg2 : -1;
    case 2:
    case 32: return t.arg1 >= 0 && t.arg1 < ctx.GetDestinationCount() ? t.arg1 : -1;
    case 4:
    case 5:
    case 6: return t.arg1;
    default: return -1;
  }
}

int SetKeyTarget(ButtonFunctionTriple& t, int nValue) {
  // -1 is accepted as a value to store; anything below it or above 16382 is refused with the key
  // unchanged.
  if (nValue < -1 || nValue > 16382) return -1;
  const int nPrevious = t.arg2;
  // The argument the code doesn't use is zeroed, so keys with the same target compare equal:
  // setting 9 on {2, 3, 0} gives {2, 9, 0}. Codes not listed keep both arguments.
  switch (t.code) {
    case 0:
    case 1:
      t.arg2 = nValue;
      t.arg1 = 0;
      break;
    case 2:
    case 4:
    case 5:
    case 6:
      t.arg1 = nValue;
      t.arg2 = 0;
      break;
    default: break;
  }
  return nPrevious;
}

}  // namespace

int CControlPanel::GetSourceKeyTarget(int nKey) const {
  return (nKey >= 0 && nKey < kKeyCount) ? KeyTarget(m_sources[nKey]) : -1;
}

int CControlPanel::SetSourceKeyTarget(int nKey, int nValue) {
  return (nKey >= 0 && nKey < kKeyCount) ? SetKeyTarget(m_sources[nKey], nValue) : -1;
}

int CControlPanel::GetDestinationKeyTarget(int nKey) const {
  return (nKey >= 0 && nKey < 32) ? KeyTarget(m_destinations[nKey]) : -1;
}

int CControlPanel::SetDestinationKeyTarget(int nKey, int nValue) {
  return (nKey >= 0 && nKey < 32) ? SetKeyTarget(m_destinations[nKey], nValue) : -1;
}

// ---- key references

void CControlPanel::ReleaseKeyReference(const ButtonFunctionTriple& t) {
  // The alarm id sits in the first argument of a source alarm, whose second is the source, but in
  // the second argument of a destination alarm, whose first is the destination. CopyKeyReference
  // has to use the same places.
  switch (t.code) {
    case CNX_ButtonDefinition::kAlarm:
    case CNX_ButtonDefinition::kSourceAlarm: m_alarms.RemoveAlarm(t.arg1); break;
    case CNX_ButtonDefinition::kDestinationAlarm: m_alarms.RemoveAlarm(t.arg2); break;
    case CNX_ButtonDefinition::kParametric: m_parametrics.RemoveParametric(t.arg1); break;
    default: break;
  }
}

// Expects a triple that still carries the other panel's id, copies the entry behind it into this
// panel's list and puts the new id into the triple. When the other panel has no such entry the id
// is left as it is.
void CControlPanel::CopyKeyReference(const CControlPanel& other, ButtonFunctionTriple& t) {
  switch (t.code) {
    case CNX_ButtonDefinition::kAlarm:
    case CNX_ButtonDefinition::kSourceAlarm:
      if (const CNX_Alarm* pAlarm = other.m_alarms.FindAlarm(t.arg1)) t.arg1 = m_alarms.AddAlarmCopy(*pAlarm, FALSE);
      break;
    case CNX_ButtonDefinition::kDestinationAlarm:
      if (const CNX_Alarm* pAlarm = other.m_alarms.FindAlarm(t.arg2)) t.arg2 = m_alarms.AddAlarmCopy(*pAlarm, FALSE);
      break;
    case CNX_ButtonDefinition::kParametric:
      if (const CNX_Parametric* pSet = other.m_parametrics.FindParametric(t.arg1)) {
        t.arg1 = m_parametrics.AddParametricCopy(*pSet, FALSE);
      }
      break;
    default: break;
  }
}

void CControlPanel::CopyKey(const CControlPanel& other, int nBank, int nIndex, int nOtherIndex) {
  ButtonFunctionTriple* pBank = BankOf(nBank);
  if (pBank == nullptr || nIndex < 0 || nIndex >= kKeyCount) return;
  // The release must come first, since the old triple is the only place here that names the old
  // entry. The ids are translated last, once the new triple is in the bank. An index outside the
  // other panel's bank yields an empty key.
  ReleaseKeyReference(pBank[nIndex]);
  pBank[nIndex] = other.GetButtonFunction(nBank, nOtherIndex);
  CopyKeyReference(other, pBank[nIndex]);
}

void CControlPanel::ClearDuplicates(const CControlPanel& other, int nBank, int nFrom, int nEnd, int nOtherKey,
                                    BOOL bSource) {
  ButtonFunctionTriple* pBank = BankOf(nBank);
  // The comparison uses the other panel's triple and not the one just stored, whose alarm or
  // parametric id may have been translated.
  const ButtonFunctionTriple copied = other.GetButtonFunction(nBank, nOtherKey);
  for (int j = nFrom; j < std::min(nEnd, static_cast<int>(kKeyCount)); ++j) {
    // Only the code and the argument that matters for the bank are compared. After source key 0
    // becomes {1, 0, 5}, a later key {1, 0, 5} is emptied, while {1, 0, 6} stays.
    const bool bSame = pBank[j].code == copied.code && (bSource ? pBank[j].arg2 == copied.arg2 : pBank[j].arg1 == copied.arg1);
    if (!bSame) continue;
    ReleaseKeyReference(pBank[j]);
    pBank[j] = kEmptyKey;
  }
}

CControlPanel& CControlPanel::CopySourceDefinitions(const CControlPanel& other) {
  // Only keys that both panels have are copied. With 4 keys here and 2 there, keys 0 and 1 are
  // replaced, and keys 2 and 3 keep their functions unless they repeat a copied one.
  const int n = std::min(m_nSourceKeyCount, other.m_nSourceKeyCount);
  const BOOL bDualPair = IsDualBus(m_nPanelModel) && IsDualBus(other.m_nPanelModel);
  for (int k = 0; k < n && k < kKeyCount; ++k) {
    CopyKey(other, kSourceBank, k, k);
    // Clearing starts after key k, so keys already copied are never emptied. Repeats within the
    // other panel survive as well: a later key emptied here is filled again when the loop reaches
    // it.
    ClearDuplicates(other, kSourceBank, k + 1, m_nSourceKeyCount, k, TRUE);
    // The second bus is copied and cleared within its own range, so the same source may appear
    // once on each bus. It is skipped unless both models are dual-bus.
    if (bDualPair && k + 32 < kKeyCount) {
      CopyKey(other, kSourceBank, k + 32, k + 32);
      ClearDuplicates(other, kSourceBank, k + 33, 32 + m_nSourceKeyCount, k + 32, TRUE);
    }
  }
  return *this;
}

CControlPanel& CControlPanel::CopyDestinationDefinitions(const CControlPanel& other) {
  const int n = std::min(m_nDestinationKeyCount, other.m_nDestinationKeyCount);
  for (int k = 0; k < n && k < kKeyCount; ++k) {
    CopyKey(other, kDestinationBank, k, k);
    ClearDuplicates(other, kDestinationBank, k + 1, m_nDestinationKeyCount, k, FALSE);
  }
  return *this;
}

// ---- copy and compare

void CControlPanel::CopyLevelsAndKeys(const CControlPanel& other, BOOL bIdentity) {
  // Counts and model come before the keys because CopySourceDefinitions and
  // CopyDestinationDefinitions take the smaller of the two counts and test both models. With 16
  // keys here and 32 there, copying the keys first would move only 16.
  m_nSourceKeyCount = other.m_nSourceKeyCount;
  m_nDestinationKeyCount = other.m_nDestinationKeyCount;
  m_nPanelModel = other.m_nPanelModel;
  m_validLevels = other.m_validLevels;
  if (bIdentity) {
    m_nPanelId = other.m_nPanelId;
    std::memcpy(m_szName, other.m_szName, sizeof m_szName);
  }
  CopySourceDefinitions(other);
  CopyDestinationDefinitions(other);
  for (int i = 0; i < kKeyCount; ++i) CopyKey(other, kAncillaryBank, i, i);
  m_nAssociatedFrame = other.m_nAssociatedFrame;
  m_legends = other.m_legends;
  m_pages = other.m_pages;
  if (bIdentity) m_monitored = other.m_monitored;
  // The copied pages still name ids of the other panel's lists, so their keys have to be
  // translated too.
  if (other.m_pages.GetPageCount() > 0) CopyCopiedKeysOfPages(other);
}

void CControlPanel::CopyCopiedKeysOfPages(const CControlPanel& other) {
  // The key copies made just before have already added entries to these lists. They are emptied so
  // that the page keys can fill them from the start, without a second set for the page shown in
  // the banks.
  m_alarms.RemoveAllAlarms();
  m_parametrics.RemoveAllParametrics();
  for (int p = 0; p < m_pages.GetPageCount(); ++p) {
    PanelLCDPageObject* pPage = m_pages.GetPage(p);
    for (auto* pKeys : {&pPage->sourceKeys, &pPage->destinationKeys}) {
      for (PanelLCDPageButton& button : *pKeys) {
        ButtonFunctionTriple t = button.GetAssignment();
        // Other codes need no translation here. The assignment is a local copy, so the new id
        // takes effect only through SetAssignment.
        if (t.code < 30 || t.code > 33) continue;
        CopyKeyReference(other, t);
        button.SetAssignment(t.code, t.arg1, t.arg2);
      }
    }
  }
  // The banks still hold ids given out before the lists were emptied; loading the first page
  // replaces its keys with ones that name the new entries.
  SelectLCDPage(0);
}

void CControlPanel::CopyPanelData(const CControlPanel& other) {
  // Without this test a self copy would release each key's alarm and then fail to find it when
  // copying.
  if (this == &other) return;
  CopyDevice(other);
  CopyLevelsAndKeys(other, TRUE);
  // A copy of the panel itself, not of its keys into another panel: the
  // alarm and rule lists whole with their ids (a list entry no key shows is
  // the panel's too), and every key as it stands, naming those ids.
  m_alarms = other.m_alarms;
  m_parametrics = other.m_parametrics;
  // These plain copies must follow CopyLevelsAndKeys, which gives keys new ids and empties
  // repeats. They also cover keys beyond the key counts, which it doesn't copy in the source and
  // destination banks.
  std::copy(std::begin(other.m_ancillary), std::end(other.m_ancillary), std::begin(m_ancillary));
  std::copy(std::begin(other.m_sources), std::end(other.m_sources), std::begin(m_sources));
  std::copy(std::begin(other.m_destinations), std::end(other.m_destinations), std::begin(m_destinations));
  m_pages = other.m_pages;
  m_networkConfig = other.m_networkConfig;
  m_nTransferMode = other.m_nTransferMode;
  m_nLevelCount = other.m_nLevelCount;
}

CControlPanel& CControlPanel::CopyPanel(const CControlPanel& other) {
  if (this == &other) return *this;
  // CopyDevice works on the whole device part, so this panel's device id and service row are saved
  // before it and put back after it. Passing FALSE below likewise keeps the panel's number, name
  // and monitored connections; the network configuration, transfer mode and level count aren't
  // taken over either.
  const int nDeviceId = GetDeviceID();
  const int nServiceRow = GetServiceRowId();
  CopyDevice(other);
  SetDeviceID(nDeviceId);
  SetServiceRowId(nServiceRow);
  CopyLevelsAndKeys(other, FALSE);
  return *this;
}

CNX_DownloadableDevice& CControlPanel::operator=(const CNX_DownloadableDevice& other) {
  // A device that isn't a panel can supply only the device part, and the panel fields here then
  // keep their values.
  if (const auto* pPanel = dynamic_cast<const CControlPanel*>(&other)) {
    CopyPanelData(*pPanel);
  } else if (this != &other) {
    CopyDevice(other);
  }
  return *this;
}

CControlPanel& CControlPanel::operator=(const CControlPanel& other) {
  CopyPanelData(other);
  return *this;
}

BOOL CControlPanel::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pPanel = dynamic_cast<const CControlPanel*>(&other);
  return pPanel != nullptr && IsSamePanel(*pPanel);
}

BOOL CControlPanel::IsSamePanel(const CControlPanel& o) const {
  if (m_nSourceKeyCount != o.m_nSourceKeyCount || m_nDestinationKeyCount != o.m_nDestinationKeyCount ||
      m_nPanelModel != o.m_nPanelModel || m_validLevels != o.m_validLevels || m_nPanelId != o.m_nPanelId ||
      std::strncmp(m_szName, o.m_szName, kNameSize) != 0) {
    return FALSE;
  }
  for (int i = 0; i < kKeyCount; ++i) {
    if (m_ancillary[i] != o.m_ancillary[i]) return FALSE;
  }
  // Source and destination keys beyond the key counts don't affect equality. With 16 source keys a
  // dual-bus panel compares keys 0 to 15 and their partners 32 to 47, as far as the bank reaches;
  // the counts are already known to be equal here.
  const BOOL bDual = IsDualBus(m_nPanelModel);
  const int nSources = std::min({m_nSourceKeyCount, o.m_nSourceKeyCount, static_cast<int>(kKeyCount)});
  for (int i = 0; i < nSources; ++i) {
    if (m_sources[i] != o.m_sources[i]) return FALSE;
    if (bDual && i + 32 < kKeyCount && m_sources[i + 32] != o.m_sources[i + 32]) return FALSE;
  }
  const int nDestinations = std::min({m_nDestinationKeyCount, o.m_nDestinationKeyCount, static_cast<int>(kKeyCount)});
  for (int i = 0; i < nDestinations; ++i) {
    if (m_destinations[i] != o.m_destinations[i]) return FALSE;
  }
  return m_alarms == o.m_alarms && m_parametrics == o.m_parametrics && m_legends == o.m_legends &&
         m_pages == o.m_pages && m_monitored == o.m_monitored && m_networkConfig == o.m_networkConfig &&
         m_nTransferMode == o.m_nTransferMode && m_nLevelCount == o.m_nLevelCount &&
         m_nAssociatedFrame == o.m_nAssociatedFrame && IsEqualDevice(o);
}

// ---- trimming

BOOL CControlPanel::TrimKeyToDatabase(CNX_ButtonDefinition& key, int nSources, int nDestinations) {
  // TRUE means the key was changed. Targets count from 0, so with 10 sources a key on source 9
  // stays and one on source 10 loses its function. Where a key needs both a source and a
  // destination, one bad target is enough to clear it.
  const int nCode = key.GetFunctionCode();
  switch (nCode) {
    case 1:
    case 17:
    case 19:
      if (key.GetArg2() < nSources) return FALSE;
      key.SetFunctionCode(0);
      return TRUE;
    case 2:
      if (key.GetArg1() < nDestinations) return FALSE;
      key.SetFunctionCode(0);
      return TRUE;
    case 3:
    case 18:
    case 20:
      if (key.GetArg2() < nSources && key.GetArg1() < nDestinations) return FALSE;
      key.SetFunctionCode(0);
      return TRUE;
    case CNX_ButtonDefinition::kSourceAlarm:
      {
        // Only the source is gone, not the alarm, so the key falls back to a plain alarm. The id
        // is read before the code changes, so the result doesn't depend on what SetFunctionCode
        // does to the arguments. The destination case works alike, with the arguments swapped.
        if (key.GetArg2() < nSources) return FALSE;
        const int nAlarm = key.GetArg1();
        key.SetFunctionCode(CNX_ButtonDefinition::kAlarm);
        key.SetAlarm(nAlarm);
        return TRUE;
      }
    case CNX_ButtonDefinition::kDestinationAlarm: {
      if (key.GetArg1() < nDestinations) return FALSE;
      const int nAlarm = key.GetArg2();
      key.SetFunctionCode(CNX_ButtonDefinition::kAlarm);
      key.SetAlarm(nAlarm);
      return TRUE;
    }
    default: return FALSE;
  }
}

// ---- LCD pages

void CControlPanel::LoadPageKeys(int nPage) {
  PanelLCDPageObject* pPage = m_pages.GetPage(nPage);
  if (pPage == nullptr) return;
  // Both the key count and the page's own size limit the loop, so a page with fewer keys leaves
  // the remaining bank keys as they were. No alarm is released, because the pages share the
  // panel's lists and a page not shown may still name the entry.
  for (int j = 0; j < m_nDestinationKeyCount && j < static_cast<int>(pPage->destinationKeys.size()); ++j) {
    SetButtonFunction(kDestinationBank, j, pPage->destinationKeys[static_cast<std::size_t>(j)].GetAssignment());
  }
  for (int j = 0; j < m_nSourceKeyCount && j < static_cast<int>(pPage->sourceKeys.size()); ++j) {
    SetButtonFunction(kSourceBank, j, pPage->sourceKeys[static_cast<std::size_t>(j)].GetAssignment());
  }
}

// Replaces the working keys and legends, so edits not yet written back with StoreLCDPage are lost.
// A page number without a page changes nothing.
void CControlPanel::SelectLCDPage(int nPage) {
  PanelLCDPageObject* pPage = m_pages.GetPage(nPage);
  if (pPage == nullptr) return;
  LoadPageKeys(nPage);
  for (int i = 0; i < m_legends.GetCount() && i < static_cast<int>(pPage->legends.size()); ++i) {
    if (PanelLCDDisplayObject* pLegend = m_legends.GetLegend(i)) *pLegend = pPage->legends[static_cast<std::size_t>(i)];
  }
}

void CControlPanel::StoreLCDPage(int nPage) {
  PanelLCDPageObject* pPage = m_pages.GetPage(nPage);
  if (pPage == nullptr) return;
  // The page is built anew and then assigned whole, so its key lists take their sizes from the
  // present counts, whatever they were before: 4 destination and 12 source keys give lists of 4
  // and 12.
  PanelLCDPageObject page;
  for (int j = 0; j < m_nDestinationKeyCount && j < kKeyCount; ++j) {
    PanelLCDPageButton button;
    const ButtonFunctionTriple& t = m_destinations[j];
    button.SetAssignment(t.code, t.arg1, t.arg2);
    page.destinationKeys.push_back(button);
  }
  for (int j = 0; j < m_nSourceKeyCount && j < kKeyCount; ++j) {
    PanelLCDPageButton button;
    const ButtonFunctionTriple& t = m_sources[j];
    button.SetAssignment(t.code, t.arg1, t.arg2);
    page.sourceKeys.push_back(button);
  }
  for (int i = 0; i < m_legends.GetCount(); ++i) {
    if (const PanelLCDDisplayObject* pLegend = m_legends.GetLegend(i)) page.legends.push_back(*pLegend);
  }
  *pPage = page;
}

// ---- stored forms

void CControlPanel::StorePanelBlock(CArchive& ar) const {
  // The order and widths here must match LoadPanelBlock exactly, since the block carries no
  // version or length of its own. It always holds 32 destination keys, all source keys and the
  // first two ancillary keys, whatever the key counts say.
  ar.Write(m_szName, kNameSize);
  // Serialize isn't const, so a const panel writes from a copy.
  CNXBitFlag levels = m_validLevels;
  levels.Serialize(ar);
  ar << static_cast<WORD>(m_nSourceKeyCount) << static_cast<WORD>(m_nDestinationKeyCount);
  for (int i = 0; i < 32; ++i) StoreKey(ar, m_destinations[i]);
  for (int i = 0; i < kKeyCount; ++i) StoreKey(ar, m_sources[i]);
  ar << static_cast<WORD>(m_nPanelId);
  StoreKey(ar, m_ancillary[0]);
  StoreKey(ar, m_ancillary[1]);
}

void CControlPanel::LoadPanelBlock(CArchive& ar) {
  char szName[kNameSize + 1] = {};
  ar.EnsureRead(szName, kNameSize);
  // A name field without a terminator is ignored and the present name kept; the bytes are consumed
  // either way, so the fields after it still line up.
  if (std::memchr(szName, 0, kNameSize) != nullptr) SetPanelName(szName);
  m_validLevels.Serialize(ar);
  WORD w = 0;
  ar >> w;
  m_nSourceKeyCount = w;
  ar >> w;
  m_nDestinationKeyCount = w;
  for (int i = 0; i < 32; ++i) LoadKey(ar, m_destinations[i]);
  for (int i = 0; i < kKeyCount; ++i) LoadKey(ar, m_sources[i]);
  ar >> w;
  m_nPanelId = w;
  LoadKey(ar, m_ancillary[0]);
  LoadKey(ar, m_ancillary[1]);
}

void CControlPanel::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    StorePanelBlock(ar);
  } else {
    LoadPanelBlock(ar);
  }
}

// The qualified call bypasses virtual dispatch, so even a derived panel reads or writes just the
// panel block here.
void CControlPanel::SerializePanel(CArchive& ar) { CControlPanel::Serialize(ar); }

void CControlPanel::SerializeDeviceID(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kIDVersion;
    StorePanelBlock(ar);
    CNX_DownloadableDevice::SerializeDeviceID(ar);
    return;
  }
  WORD wVersion = 0;
  // A refused version ends the read before any panel field has been changed.
  if (!ReadSchema16(ar, wVersion, 1, kIDVersion, "CControlPanel", "device ID version")) return;
  LoadPanelBlock(ar);
  // Version 1 ends after the panel block, so the device part is read only from version 2 on.
  if (wVersion >= 2) CNX_DownloadableDevice::SerializeDeviceID(ar);
}

void CControlPanel::SerializeDevice(CArchive& ar) {
  // The device part comes before the version word in both directions, unlike in SerializeDeviceID,
  // where it comes last.
  CNX_DownloadableDevice::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kDeviceVersion;
    StorePanelBlock(ar);
    m_alarms.Serialize(ar);
    ar << static_cast<LONG>(m_nAssociatedFrame);
    m_parametrics.Serialize(ar);
    m_legends.Serialize(ar);
    m_pages.Serialize(ar);
    m_monitored.Serialize(ar);
    ar.WriteObject(&m_networkConfig);
    ar << static_cast<LONG>(m_nTransferMode) << static_cast<LONG>(m_nLevelCount);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kDeviceVersion, "CControlPanel", "device version")) return;
  LoadPanelBlock(ar);
  // Each test adds what its version introduced, in the order of the storing branch. A version 8
  // archive, for example, gives alarms, frame, parametrics, legends and pages, then four dropped
  // values and the monitored connections; the network configuration stays as it was, the transfer
  // mode becomes 0 and the level count 8.
  if (wVersion >= 2) m_alarms.Serialize(ar);
  if (wVersion >= 3) {
    LONG nFrame = 0;
    ar >> nFrame;
    m_nAssociatedFrame = nFrame;
  }
  if (wVersion >= 4) m_parametrics.Serialize(ar);
  if (wVersion >= 5) m_legends.Serialize(ar);
  // The LCD pages and the monitored connections read are added to those
  // the panel holds (a panel the device list creates to load holds none).
  if (wVersion >= 6) m_pages.Serialize(ar);
  if (wVersion >= 7 && wVersion <= 9) {
    LONG nDropped = 0;
    // The values are read only to move the archive on to the next field.
    for (int i = 0; i < 4; ++i) ar >> nDropped;
  }
  if (wVersion >= 8) m_monitored.Serialize(ar);
  if (wVersion >= 9) {
    // The pointer owns the object read and frees it at the end of the block; the panel keeps its
    // configuration by value and takes a copy.
    std::unique_ptr<CPindralConfig> pConfig(static_cast<CPindralConfig*>(
        ReadOwnedObject(ar, RUNTIME_CLASS(CPindralConfig), "CControlPanel", "network configuration")));
    m_networkConfig = *pConfig;
  }
  LONG nValue = 0;
  // Set before the version test so that an older archive doesn't leave the value the panel had
  // before loading. The level count below is handled the same way.
  m_nTransferMode = 0;
  if (wVersion >= 11) {
    ar >> nValue;
    m_nTransferMode = nValue;
  }
  m_nLevelCount = 8;
  if (wVersion >= 12) {
    ar >> nValue;
    m_nLevelCount = nValue;
  }
}
