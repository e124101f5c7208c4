#include "editor/model/panels/NX_ABAPanel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/panels/KeypadNames.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/PanelButtonValidator.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ABAPanel, CHardControlPanel, 1)

namespace {

constexpr ButtonFunctionTriple kEmptyABAKey{0, 0, 0};

// Default index names of the key positions of the 16-key and 48-key pads.
const char* const kDefaultNames16[16] = {"A", "B", "C", "1", "2", "3", "4", "5",
                                         "D", "E", "F", "6", "7", "8", "9", "0"};
const char* DefaultName48(int n) {
  static const char* const kNames[] = {"A", "B", "C", "D", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (n >= 32 && n <= 44) return kNames[n - 32];
  if (n == 46) return "0";
  return nullptr;
}

void StoreABAKey(CArchive& ar, const ButtonFunctionTriple& t) {
  ar << static_cast<WORD>(t.code) << static_cast<short>(t.arg1) << static_cast<short>(t.arg2);
}

ButtonFunctionTriple ReadKey(CArchive& ar) {
  WORD wCode = 0;
  short nArg1 = 0, nArg2 = 0;
  ar >> wCode >> nArg1 >> nArg2;
  return {wCode, nArg1, nArg2};
}

int DeviceTypeOfModel(int nModel) {
  switch (nModel) {
    case 34: return 0x1F;
    case 35: return 0x20;
    case 36: return 0x21;
    case 37: return 0x22;
    case 38: return 0x23;
    case 39: return 0x24;
    case 42: return 0x2C;
    case 43: return 0x2D;
    case 44: return 0x2E;
    default: return -1;
  }
}

}  // namespace

CNX_ABAPanel::CNX_ABAPanel() {
  for (auto& k : m_keys) k = kEmptyABAKey;
  for (auto& k : m_fixed) k = kEmptyABAKey;
  for (auto& w : m_windowKeys) w[0] = w[1] = kEmptyABAKey;
  InitPanel();
}

CNX_ABAPanel::CNX_ABAPanel(const CNX_ABAPanel& other) : CNX_ABAPanel() { CopyFrom(other); }

CNX_ABAPanel::~CNX_ABAPanel() = default;

void CNX_ABAPanel::InitPanel() {
  m_destinations.Free();
  m_sources.Free();
  m_salvos.Free();
  m_commandStrings.Free();
  m_destinations.Create(kSetBits);
  m_sources.Create(kSetBits);
  m_salvos.Create(255);
  m_commandStrings.Create(200);
  SetPanelModelNumber(35);
  SetDeviceType(0x20);
  m_nKeyCount = 16;
  m_nWindowCount = 4;
  m_windowIds = CNX_IDManager(1000, 1000);
  m_pageIds = CNX_IDManager(1000, 1000);
  m_pages.RemoveAll();
  SetVersionWordA(257);
  SetFirmwareVersion(0);
  m_nAlphabetical = GetEditorContext().GetPreferenceInt("PanelAlphaScrollView", 1);
}

BOOL CNX_ABAPanel::AcceptsModel(int nModel) const {
  return (nModel >= 34 && nModel <= 36) || (nModel >= 42 && nModel <= 44);
}

CNX_ABAPanel::Style CNX_ABAPanel::GetStyle() const {
  switch (GetPanelModel()) {
    case 34:
    case 38:
    case 43: return kSingleBusStyle;
    case 36:
    case 39:
    case 44: return kMultiBusStyle;
    default: return kXYStyle;
  }
}

// ---- copy and compare

void CNX_ABAPanel::CopyFrom(const CNX_ABAPanel& o) {
  if (this == &o) return;
  if (IsSameClassAs(o)) CopyPanelData(o);
  std::memcpy(m_szComment, o.m_szComment, sizeof m_szComment);
  SetNamesCRC(o.GetNamesCRC());
  m_wPanelCRC = o.m_wPanelCRC;
  SetVersionWordA(o.GetVersionWordA());
  SetFirmwareVersion(o.GetFirmwareVersion());
  m_nHardwareCode = o.m_nHardwareCode;
  m_destinations = o.m_destinations;
  m_sources = o.m_sources;
  // The counts first: the model's key and window counts bound what is copied
  // and compared.
  m_nKeyCount = o.m_nKeyCount;
  m_nWindowCount = o.m_nWindowCount;
  for (int i = 0; i < kMaxCategoryKeys; ++i) {
    m_legacy[i] = o.m_legacy[i];
    m_keys[i] = o.m_keys[i];
  }
  for (int i = 0; i < kFixedKeys; ++i) m_fixed[i] = o.m_fixed[i];
  for (int w = 0; w < kMaxWindows; ++w) {
    m_windowLevels[w] = o.m_windowLevels[w];
    m_windowKeys[w][0] = o.m_windowKeys[w][0];
    m_windowKeys[w][1] = o.m_windowKeys[w][1];
    m_windowDestinations[w] = o.m_windowDestinations[w];
  }
  m_pages = o.m_pages;
  m_windowIds = o.m_windowIds;
  m_pageIds = o.m_pageIds;
  m_nAlphabetical = o.m_nAlphabetical;
}

BOOL CNX_ABAPanel::IsSameConfiguration(const CNX_ABAPanel& o) const {
  if (!IsSamePanel(o) || std::strncmp(m_szComment, o.m_szComment, kCommentSize) != 0 ||
      GetNamesCRC() != o.GetNamesCRC() || m_wPanelCRC != o.m_wPanelCRC || m_nHardwareCode != o.m_nHardwareCode ||
      m_destinations != o.m_destinations || m_sources != o.m_sources || m_nKeyCount != o.m_nKeyCount ||
      m_nWindowCount != o.m_nWindowCount) {
    return FALSE;
  }
  for (int i = 0; i < m_nKeyCount && i < kMaxCategoryKeys; ++i) {
    if (m_legacy[i] != o.m_legacy[i] || m_keys[i] != o.m_keys[i]) return FALSE;
  }
  for (int i = 0; i < kFixedKeys; ++i) {
    if (m_fixed[i] != o.m_fixed[i]) return FALSE;
  }
  for (int w = 0; w < m_nWindowCount && w < kMaxWindows; ++w) {
    if (m_windowLevels[w] != o.m_windowLevels[w] || m_windowKeys[w][0] != o.m_windowKeys[w][0] ||
        m_windowKeys[w][1] != o.m_windowKeys[w][1] || m_windowDestinations[w] != o.m_windowDestinations[w]) {
      return FALSE;
    }
  }
  return m_pages == o.m_pages && m_windowIds == o.m_windowIds && GetVersionWordA() == o.GetVersionWordA() &&
         GetFirmwareVersion() == o.GetFirmwareVersion() && m_nAlphabetical == o.m_nAlphabetical;
}

BOOL CNX_ABAPanel::IsEqual(const CNX_ABAPanel& o) const { return IsSameConfiguration(o) && m_pageIds == o.m_pageIds; }

CNX_DownloadableDevice& CNX_ABAPanel::operator=(const CNX_DownloadableDevice& other) {
  const auto* pABA = dynamic_cast<const CNX_ABAPanel*>(&other);
  if (pABA != nullptr && IsSameClassAs(other)) CopyFrom(*pABA);
  return *this;
}

CNX_ABAPanel& CNX_ABAPanel::operator=(const CNX_ABAPanel& other) {
  CNX_ABAPanel::operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CNX_ABAPanel::operator==(const CNX_DownloadableDevice& other) const {
  const auto* pABA = dynamic_cast<const CNX_ABAPanel*>(&other);
  return pABA != nullptr && IsSameClassAs(other) && IsEqual(*pABA);
}

CControlPanel& CNX_ABAPanel::CopySourceDefinitions(const CControlPanel& other) {
  const auto* pABA = dynamic_cast<const CNX_ABAPanel*>(&other);
  if (IsABAPanel() && pABA != nullptr) m_sources = pABA->m_sources;
  return *this;
}

CControlPanel& CNX_ABAPanel::CopyDestinationDefinitions(const CControlPanel& other) {
  const auto* pABA = dynamic_cast<const CNX_ABAPanel*>(&other);
  if (IsABAPanel() && pABA != nullptr) m_destinations = pABA->m_destinations;
  return *this;
}

CControlPanel& CNX_ABAPanel::CopyButtonDefinitions(const CControlPanel& other) {
  if (const auto* pABA = dynamic_cast<const CNX_ABAPanel*>(&other)) {
    const int n = std::min({m_nKeyCount, pABA->m_nKeyCount, kMaxCategoryKeys});
    for (int i = 0; i < n; ++i) m_keys[i] = pABA->m_keys[i];
  }
  return *this;
}

// ---- keys

void CNX_ABAPanel::SetKeyDefinition(int n, const ButtonFunctionTriple& t) {
  if (n >= 0 && n < kMaxCategoryKeys) m_keys[n] = t;
}
ButtonFunctionTriple CNX_ABAPanel::GetKeyDefinition(int n) const {
  return (n >= 0 && n < kMaxCategoryKeys) ? m_keys[n] : kEmptyABAKey;
}
void CNX_ABAPanel::SetFixedKeyDefinition(int n, const ButtonFunctionTriple& t) {
  if (n >= 0 && n < kFixedKeys) m_fixed[n] = t;
}
ButtonFunctionTriple CNX_ABAPanel::GetFixedKeyDefinition(int n) const {
  return (n >= 0 && n < kFixedKeys) ? m_fixed[n] : kEmptyABAKey;
}
void CNX_ABAPanel::SetPairedKeyDefinition(int w, int h, const ButtonFunctionTriple& t) {
  if (w >= 0 && w < kMaxWindows && (h == 0 || h == 1)) m_windowKeys[w][h] = t;
}
ButtonFunctionTriple CNX_ABAPanel::GetPairedKeyDefinition(int w, int h) const {
  return (w >= 0 && w < kMaxWindows && (h == 0 || h == 1)) ? m_windowKeys[w][h] : kEmptyABAKey;
}
void CNX_ABAPanel::SetFixedKeyLevels(int w, const CNXBitFlag& levels) {
  if (w >= 0 && w < kMaxWindows) m_windowLevels[w] = levels;
}
const CNXBitFlag& CNX_ABAPanel::GetFixedKeyLevels(int w) const {
  static const CNXBitFlag kNone;
  return (w >= 0 && w < kMaxWindows) ? m_windowLevels[w] : kNone;
}

int CNX_ABAPanel::GetWindowFirstLevel(int w) const {
  if (w < 0 || w >= kMaxWindows) return 0xFFFF;
  const DWORD dwEnables = GetEditorContext().GetLevelEnables();
  for (int l = 0; l < GetLevelCount() && l < 16; ++l) {
    if (m_windowLevels[w].TestBit(l) && ((dwEnables >> l) & 1)) return l;
  }
  return 0xFFFF;
}

int CNX_ABAPanel::GetWindowDestination(int w) const {
  return (w >= 0 && w < m_nWindowCount && w < kMaxWindows) ? m_windowDestinations[w] : 0;
}

void CNX_ABAPanel::SetWindowDestination(int w, int nDestination) {
  if (w >= 0 && w < m_nWindowCount && w < kMaxWindows) m_windowDestinations[w] = nDestination;
}

// ---- category keys

const char* CNX_ABAPanel::GetDefaultIndexName(int n) const {
  const int nModel = GetPanelModel();
  if (nModel >= 37 && nModel <= 39) return DefaultName48(n);
  if (n >= 0 && n < 16) return kDefaultNames16[n];
  return nullptr;
}

int CNX_ABAPanel::GetDefaultIndex(int n) const {
  const char* pszName = GetDefaultIndexName(n);
  return pszName ? GetEditorContext().AddIndexName(pszName) : -1;
}

int CNX_ABAPanel::GetKeyCategory(int n) const {
  const ButtonFunctionTriple t = GetKeyDefinition(n);
  if (t.code != CNX_ButtonDefinition::kCategoryIndex) return -1;
  CString name;
  return (GetEditorContext().GetCategoryName(t.arg1, name) && !name.IsEmpty()) ? t.arg1 : -1;
}

void CNX_ABAPanel::SetKeyCategory(int n, int nCategory) {
  if (n < 0 || n >= kMaxCategoryKeys) return;
  ButtonFunctionTriple& t = m_keys[n];
  if (t.code != CNX_ButtonDefinition::kCategoryIndex) t.arg2 = GetDefaultIndex(n);
  t.code = CNX_ButtonDefinition::kCategoryIndex;
  t.arg1 = nCategory;
}

int CNX_ABAPanel::GetKeyIndex(int n) const {
  const ButtonFunctionTriple t = GetKeyDefinition(n);
  return t.code == CNX_ButtonDefinition::kCategoryIndex ? t.arg2 : -1;
}

void CNX_ABAPanel::SetKeyIndex(int n, int nIndex) {
  if (n < 0 || n >= kMaxCategoryKeys) return;
  ButtonFunctionTriple& t = m_keys[n];
  if (t.code != CNX_ButtonDefinition::kCategoryIndex) t.arg1 = -1;
  t.code = CNX_ButtonDefinition::kCategoryIndex;
  t.arg2 = nIndex;
}

int CNX_ABAPanel::SetKeyIndexByName(int n, const char* pszName) {
  const int nIndex = GetEditorContext().AddIndexName(pszName);
  SetKeyIndex(n, nIndex);
  return nIndex;
}

void CNX_ABAPanel::ClearKey(int n) {
  if (n < 0 || n >= kMaxCategoryKeys) return;
  m_keys[n] = {0, -1, -1};
  if (const char* pszName = GetDefaultIndexName(n)) SetKeyIndexByName(n, pszName);
}

CString CNX_ABAPanel::GetKeyIndexName(int n) const {
  CString name;
  const int nIndex = GetKeyIndex(n);
  if (nIndex < 0 || !GetEditorContext().GetIndexName(nIndex, name)) name.Empty();
  return name;
}

CString CNX_ABAPanel::GetKeyCategoryName(int n) const {
  CString name;
  const int nCategory = GetKeyCategory(n);
  if (nCategory < 0 || !GetEditorContext().GetCategoryName(nCategory, name)) name.Empty();
  return name;
}

int CNX_ABAPanel::FindCategoryOfName(const char* pszName) {
  if (pszName == nullptr) return -1;
  while (*pszName == ' ' || *pszName == '\t' || *pszName == '\r' || *pszName == '\n') ++pszName;
  const CNX_EditorContext& ctx = GetEditorContext();
  const std::string name(pszName);
  for (int c = 0; c < ctx.GetCategoryCount(); ++c) {
    CString category;
    if (!ctx.GetCategoryName(c, category) || category.IsEmpty()) continue;
    if (name.compare(0, static_cast<std::size_t>(category.GetLength()), static_cast<const char*>(category)) == 0) {
      return c;
    }
  }
  return -1;
}

BOOL CNX_ABAPanel::IsNameOnKey(const char* pszName) const {
  std::vector<CString> texts, indexes;
  for (int i = 0; i < m_nKeyCount && i < kMaxCategoryKeys; ++i) {
    for (const CString& text : KeyTextsOf(m_keys[i])) texts.push_back(text);
    const CString index = GetKeyIndexName(i);
    if (!index.IsEmpty()) indexes.push_back(index);
  }
  return IsNameTypedOnKeys(pszName, texts, indexes) ? TRUE : FALSE;
}

BOOL CNX_ABAPanel::AreUsedNamesOnKeys() const {
  const CNX_EditorContext& ctx = GetEditorContext();
  for (int s = 0; s < ctx.GetSourceCount() && s < kSetBits; ++s) {
    CString name;
    if (!m_sources.TestBit(s)) continue;
    ctx.GetSourceName(s, name);
    if (!IsNameOnKey(name)) return FALSE;
  }
  switch (GetPanelModel()) {
    case 34:
    case 36:
    case 38:
    case 39:
    case 43:
    case 44: return TRUE;
    default: break;
  }
  for (int d = 0; d < ctx.GetDestinationCount() && d < kSetBits; ++d) {
    CString name;
    if (!m_destinations.TestBit(d)) continue;
    ctx.GetDestinationName(d, name);
    if (!IsNameOnKey(name)) return FALSE;
  }
  return TRUE;
}

// ---- defaults and models

void CNX_ABAPanel::ModelDefaults() {
  for (auto& k : m_fixed) k = kEmptyABAKey;
  for (auto& w : m_windowKeys) w[0] = w[1] = kEmptyABAKey;
  for (int& d : m_windowDestinations) d = -1;
  auto fixed = [&](int a, int b, int c, int d) {
    m_fixed[0] = {a, 0, 0};
    m_fixed[1] = {b, 0, 0};
    m_fixed[2] = {c, 0, 0};
    m_fixed[3] = {d, 0, 0};
  };
  auto masks = [&](std::initializer_list<DWORD> values) {
    int w = 0;
    for (DWORD v : values) m_windowLevels[w++] = CNXBitFlag(v);
  };
  switch (GetPanelModel()) {
    case 34:
    case 38:
    case 43:
      fixed(8, 9, 7, 12);
      for (auto& w : m_windowKeys) w[0] = {22, 0, 0}, w[1] = {23, 0, 0};
      masks({0x1, 0x2, 0x4, 0xF8, 0xFFFF});
      m_destinations.ClearAll();
      m_destinations.SetBit(0);
      break;
    case 35:
    case 42:
    case 37:
      fixed(8, 21, 7, 12);
      for (auto& w : m_windowKeys) w[0] = {22, 0, 0}, w[1] = {23, 0, 0};
      m_windowKeys[0][1] = {9, 0, 0};
      if (GetPanelModel() == 37) {
        masks({0x0, 0x1, 0x2, 0x4, 0xF8});
        m_keys[47] = {21, 0, 0};
      } else {
        masks({0x0, 0x1, 0x2, 0xFC});
      }
      break;
    case 36:
    case 39:
    case 44:
      fixed(8, 21, 7, 12);
      for (auto& w : m_windowKeys) w[0] = {22, 0, 0}, w[1] = {9, 0, 0};
      masks({0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
      for (int w = 0; w < 4; ++w) m_windowDestinations[w] = w;
      break;
    default: break;
  }
}

void CNX_ABAPanel::SetDefaults() {
  const CNX_EditorContext& ctx = GetEditorContext();
  SetKeyCounts(32, 32);
  SetPanelComment("New Panel");
  SetPanelId(0);
  GetValidLevelFlags()->SetValue((1u << std::min(GetLevelCount(), 16)) - 1u);
  for (int i = 0; i < kKeyCount; ++i) {
    SetButtonFunction(kDestinationBank, i, i < 32 ? ButtonFunctionTriple{2, i, 0} : kEmptyABAKey);
    SetButtonFunction(kSourceBank, i, {1, 0, i % 32});
  }
  SetNamesCRC(0);
  m_wPanelCRC = 0;
  m_nHardwareCode = 0;
  m_destinations.ClearAll();
  m_sources.ClearAll();
  for (int d = 0; d < ctx.GetDestinationCount() && d < kSetBits; ++d) m_destinations.SetBit(d);
  for (int s = 0; s < ctx.GetSourceCount() && s < kSetBits; ++s) m_sources.SetBit(s);
  for (int n = 0; n < kMaxCategoryKeys; ++n) ClearKey(n);
  int nKey = 0;
  for (int c = 0; c < ctx.GetCategoryCount() && nKey < m_nKeyCount; ++c) {
    CString name;
    if (ctx.GetCategoryName(c, name) && !name.IsEmpty()) SetKeyCategory(nKey++, c);
  }
  ModelDefaults();
  ResetPages();
  SetNewDeviceFlag(1);
}

void CNX_ABAPanel::ResetToDefaults() {
  const int nId = GetPanelId();
  SetDefaults();
  SetPanelId(nId);
}

int CNX_ABAPanel::ChangePanelModel(int nModel) {
  const int nPrevious = GetPanelModel();
  if (!AcceptsModel(nModel)) return nPrevious;
  const int nVersion = GetVersionWordA();
  const int nFirmware = GetFirmwareVersion();
  SetPanelModelNumber(nModel);
  SetDeviceType(DeviceTypeOfModel(nModel));
  SetDefaults();
  SetVersionWordA(nVersion);
  SetFirmwareVersion(nFirmware);
  return nPrevious;
}

void CNX_ABAPanel::SetPanelModel(int nModel) { ChangePanelModel(nModel); }

void CNX_ABAPanel::SetPanelComment(const char* pszComment) {
  if (pszComment == nullptr || std::strlen(pszComment) >= kCommentSize) return;
  std::memset(m_szComment, 0, sizeof m_szComment);
  std::strcpy(m_szComment, pszComment);
}

WORD CNX_ABAPanel::SetPanelCRC(WORD wCrc) {
  const WORD wPrevious = m_wPanelCRC;
  m_wPanelCRC = wCrc;
  return wPrevious;
}

// ---- pages

int CNX_ABAPanel::GetSourceWindowLevel(int p, int w) const {
  switch (GetPanelModel()) {
    case 35:
    case 42: return 3 * p + w - 1;
    case 37: return 4 * p + w - 1;
    case 38: return 5 * p + w;
    case 36:
    case 39:
    case 44: return w;
    default: return 4 * p + w;
  }
}

CNX_WindowDefinition* CNX_ABAPanel::MakeWindowDefinition(int p, int w) {
  if (w < 0 || w >= m_nWindowCount) return nullptr;
  const int nLevels = std::min(GetLevelCount(), 16);
  CNX_WindowDefinition* pWindow = nullptr;
  const Style style = GetStyle();
  if (style == kXYStyle && w == 0) {
    pWindow = new CNX_XYDestinationWindowDefinition;
  } else if (style == kMultiBusStyle) {
    auto* pBus = new CNX_SingleBusWindowDefinition;
    pBus->SetDestination(w + p * m_nWindowCount);
    pBus->SetStatusLevel(0);
    pBus->SetControlledLevels(CNXBitFlag((1u << nLevels) - 1u));
    pWindow = pBus;
  } else {
    auto* pSource = new CNX_SourceWindowDefinition;
    const int l = GetSourceWindowLevel(p, w);
    if (l >= 0 && l < nLevels) {
      CNXBitFlag levels;
      if ((GetEditorContext().GetLevelEnables() >> l) & 1) {
        pSource->SetStatusLevel(l);
        levels.SetBit(l);
      } else {
        pSource->SetStatusLevel(0xFFFF);
      }
      pSource->SetControlledLevels(levels);
    }
    pWindow = pSource;
  }
  pWindow->SetValue(m_windowIds.AllocateID(-1));
  return pWindow;
}

CNX_PageDefinition* CNX_ABAPanel::CreatePage(int nPage) {
  auto pPage = std::make_unique<CNX_PageDefinition>();
  pPage->SetPageNumber(nPage);
  pPage->SetWindowCount(m_nWindowCount);
  for (int w = 0; w < m_nWindowCount && w < kMaxWindows; ++w) pPage->SetWindow(w, MakeWindowDefinition(nPage, w));
  return pPage.release();
}

void CNX_ABAPanel::SetPageCount(int nCount) {
  while (m_pages.GetCount() < nCount) {
    const int nPage = m_pages.GetCount();
    m_pageIds.ReserveID(nPage);
    m_pages.AddPage(CreatePage(nPage));
  }
  while (m_pages.GetCount() > nCount && m_pages.GetCount() > 0) {
    int nHighest = -1;
    for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
      nHighest = std::max(nHighest, m_pages.GetNext(pos)->GetPageNumber());
    }
    m_pages.RemovePage(nHighest);
    m_pageIds.ReleaseID(nHighest);
  }
}

void CNX_ABAPanel::ResetPages() {
  m_windowIds.ReleaseAll();
  m_pageIds.ReleaseAll();
  m_pages.RemoveAll();
  m_pages.AddPage(CreatePage(0));
}

void CNX_ABAPanel::RebuildIdManagers() {
  m_windowIds.ReleaseAll();
  m_pageIds.ReleaseAll();
  for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
    const CNX_PageDefinition* pPage = m_pages.GetNext(pos);
    m_pageIds.ReserveID(pPage->GetPageNumber());
    for (int w = 0; w < kMaxWindows; ++w) {
      if (const CNX_WindowDefinition* pWindow = pPage->GetWindow(w)) m_windowIds.ReserveID(pWindow->GetValue());
    }
  }
}

void CNX_ABAPanel::TrimWindowLevels() {
  const int nLevels = std::min(GetLevelCount(), 16);
  const Style style = GetStyle();
  for (POSITION pos = m_pages.GetHeadPosition(); pos;) {
    const CNX_PageDefinition* pPage = m_pages.GetNext(pos);
    for (int w = (style == kXYStyle ? 1 : 0); w < kMaxWindows; ++w) {
      auto* pSource = dynamic_cast<CNX_SourceWindowDefinition*>(pPage->GetWindow(w));
      if (pSource == nullptr) continue;
      if (pSource->GetEffectiveLevel() >= nLevels) pSource->SetStatusLevel(0xFFFF);
      CNXBitFlag levels;
      pSource->GetControlledLevels(levels);
      pSource->SetControlledLevels(CNXBitFlag(levels.Value() & 0xFF));
    }
  }
}

void CNX_ABAPanel::ReduceToEightLevels() {
  for (int nLevel = 8; nLevel < 16; ++nLevel) SetValidLevel(nLevel, FALSE);
  for (CNXBitFlag& levels : m_windowLevels) levels.SetValue(levels.Value() & 0xFF);
  TrimWindowLevels();
}

// ---- trimming

void CNX_ABAPanel::TrimToDatabase() {
  const CNX_EditorContext& ctx = GetEditorContext();
  if (!ctx.AreLogicalCountsKnown()) return;
  const int nSources = ctx.GetSourceCount();
  const int nDestinations = ctx.GetDestinationCount();
  auto trim = [&](ButtonFunctionTriple& t) {
    CNX_ButtonDefinition key(t.code, t.arg1, t.arg2);
    if (TrimKeyToDatabase(key, nSources, nDestinations)) t = {key.GetFunctionCode(), key.GetArg1(), key.GetArg2()};
  };
  for (auto& k : m_fixed) trim(k);
  for (int w = 0; w < m_nWindowCount && w < kMaxWindows; ++w) {
    trim(m_windowKeys[w][0]);
    trim(m_windowKeys[w][1]);
  }
  for (int i = 0; i < m_nKeyCount && i < kMaxCategoryKeys; ++i) trim(m_keys[i]);
  for (int s = std::max(nSources, 0); s < kSetBits; ++s) m_sources.ClearBit(s);
  for (int d = std::max(nDestinations, 0); d < kSetBits; ++d) m_destinations.ClearBit(d);
}

// ---- stored forms

void CNX_ABAPanel::LoadKeys(CArchive& ar, ButtonFunctionTriple* pKeys, int nCount) {
  for (int i = 0; i < nCount; ++i) pKeys[i] = ReadKey(ar);
}

void CNX_ABAPanel::SerializeConfiguration(CArchive& ar) {
  if (ar.IsStoring()) {
    m_destinations.Serialize(ar);
    m_sources.Serialize(ar);
    ar << static_cast<WORD>(m_nKeyCount);
    for (int i = 0; i < m_nKeyCount; ++i) StoreABAKey(ar, m_keys[i]);
    ar << WORD(kFixedKeys);
    for (const auto& k : m_fixed) StoreABAKey(ar, k);
    ar << static_cast<WORD>(m_nWindowCount);
    for (int w = 0; w < m_nWindowCount; ++w) m_windowLevels[w].Serialize(ar);
    ar << static_cast<WORD>(m_nWindowCount);
    for (int w = 0; w < m_nWindowCount; ++w) {
      ar << WORD(2);
      StoreABAKey(ar, m_windowKeys[w][0]);
      StoreABAKey(ar, m_windowKeys[w][1]);
    }
    for (int w = 0; w < m_nWindowCount; ++w) ar << static_cast<WORD>(m_windowDestinations[w]);
    return;
  }
  m_destinations.Serialize(ar);
  m_sources.Serialize(ar);
  m_nKeyCount = ReadCount16(ar, kMaxCategoryKeys, "CNX_ABAPanel", "category key count", 6);
  LoadKeys(ar, m_keys, m_nKeyCount);
  WORD wSkipped = 0;
  ar >> wSkipped;
  LoadKeys(ar, m_fixed, kFixedKeys);
  const int nMasks = ReadCount16(ar, kMaxWindows, "CNX_ABAPanel", "window level count", 2);
  for (int w = 0; w < nMasks; ++w) m_windowLevels[w].Serialize(ar);
  const int nWindows = ReadCount16(ar, kMaxWindows, "CNX_ABAPanel", "window key count", 2);
  for (int w = 0; w < nWindows; ++w) {
    const int nKeys = ReadCount16(ar, 2, "CNX_ABAPanel", "keys per window", 6);
    LoadKeys(ar, m_windowKeys[w], nKeys);
  }
  for (int w = 0; w < m_nWindowCount && w < kMaxWindows; ++w) {
    WORD wDestination = 0;
    ar >> wDestination;
    m_windowDestinations[w] = wDestination == 0xFFFF ? -1 : wDestination;
  }
}

void CNX_ABAPanel::LoadPages(CArchive& ar) {
  m_pages.Serialize(ar);
  RebuildIdManagers();
}

void CNX_ABAPanel::LoadOldForm(CArchive& ar) {
  m_destinations.Serialize(ar);
  m_sources.Serialize(ar);
  WORD w = 0;
  for (int i = 0; i < m_nKeyCount && i < kMaxCategoryKeys; ++i) {
    ar >> w;
    m_legacy[i] = w;
  }
  ar >> w;  // skipped
  LoadKeys(ar, m_fixed, kFixedKeys);
  const int nMasks = ReadCount16(ar, kMaxWindows, "CNX_ABAPanel", "window level count", 2);
  for (int i = 0; i < nMasks; ++i) m_windowLevels[i].Serialize(ar);
  const int nWindows = ReadCount16(ar, kMaxWindows, "CNX_ABAPanel", "window key count", 2);
  for (int i = 0; i < nWindows; ++i) {
    const int nKeys = ReadCount16(ar, 2, "CNX_ABAPanel", "keys per window", 6);
    LoadKeys(ar, m_windowKeys[i], nKeys);
  }
  for (int i = 0; i < nWindows; ++i) {
    ar >> w;
    m_windowDestinations[i] = w == 0xFFFF ? -1 : w;
  }
}

void CNX_ABAPanel::SerializePanel(CArchive& ar) {
  CHardControlPanel::SerializePanel(ar);
  if (ar.IsStoring()) {
    ar << kPanelVersion;
    SerializeConfiguration(ar);
    m_pages.Serialize(ar);
    ar << static_cast<WORD>(GetVersionWordA()) << static_cast<WORD>(GetFirmwareVersion());
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kPanelVersion, "CNX_ABAPanel", "panel version")) return;
  if (wVersion == 1) {
    LoadOldForm(ar);
    return;
  }
  SerializeConfiguration(ar);
  if (wVersion == 3) {
    LoadPages(ar);
    WORD w = 0;
    ar >> w;
    SetVersionWordA(w);
    ar >> w;
    SetFirmwareVersion(w);
    TrimToDatabase();
  }
}

void CNX_ABAPanel::SerializeDeviceID(CArchive& ar) { SerializePanel(ar); }

void CNX_ABAPanel::SerializeDevice(CArchive& ar) {
  CHardControlPanel::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kDeviceVersion;
    SerializeConfiguration(ar);
    m_pages.Serialize(ar);
    ar << static_cast<WORD>(m_nAlphabetical);
    ar.Write(m_szComment, kCommentSize);
    ar << GetNamesCRC() << m_wPanelCRC << static_cast<WORD>(m_nHardwareCode);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, 1, kDeviceVersion, "CNX_ABAPanel", "version")) return;
  m_nAlphabetical = GetEditorContext().GetPreferenceInt("PanelAlphaScrollView", 1);
  SerializeConfiguration(ar);
  LoadPages(ar);
  WORD w = 0;
  if (wVersion == 1) {
    ar >> w;
    SetVersionWordA(w);
    ar >> w;
    SetFirmwareVersion(w);
  }
  TrimToDatabase();
  if (wVersion >= 3) {
    ar >> w;
    m_nAlphabetical = w;
  }
  if (wVersion >= 4) {
    char szComment[kCommentSize + 1] = {};
    ar.EnsureRead(szComment, kCommentSize);
    if (std::memchr(szComment, 0, kCommentSize) != nullptr) SetPanelComment(szComment);
    WORD wNamesCRC = 0;
    ar >> wNamesCRC >> m_wPanelCRC >> w;
    SetNamesCRC(wNamesCRC);
    m_nHardwareCode = w;
  }
}

// ---- key check

BOOL CNX_ABAPanel::CheckConfiguration(CNX_ErrorList& errors) {
  CPanelButtonValidator validator;
  validator.SetErrorList(&errors);
  return validator.ValidateAbaPanel(this);
}

BOOL CNX_ABAPanel::CheckAllPages(CNX_ErrorList& errors) { return CheckConfiguration(errors); }

BOOL CNX_ABAPanel::UsesPages() const {
  return GetFirmwareVersion() >= 268 && CPanelButtonValidator::CountPageButtons(this) > 0;
}
