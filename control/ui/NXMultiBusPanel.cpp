#include "control/ui/NXMultiBusPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/NXDestAttributes.h"
#include "control/NXLockProtectPreferences.h"
#include "control/Preferences.h"
#include "control/TakeOutcome.h"
#include "control/ui/CICtl.h"
#include "control/ui/CIPresetCtl.h"
#include "control/ui/CellBar.h"
#include "control/ui/DestinationControl.h"
#include "control/ui/MoveSourceDlg.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNXMultiBusPanel, CNXSoftPanel)

namespace {

constexpr const char* kPanelTooLarge =
    "The control panel will not fit on the screen. Try using a higher resolution display or fewer buttons. See the "
    "documentation for instructions on how to set the number of buttons. ";
constexpr const char* kGroupsMissing =
    "Unable to load logical sources and destinations from PAN file. Please update\nthe panel's PAN file to match "
    "with the running database before continuing.";
constexpr const char* kNoRoomForActiveSalvos =
    "Specified settings in .PAN do not allow\nroom for Active Salvos Control\n";
constexpr UINT kHelpTopic = 143;
constexpr UINT kIndicatorId = 0xFFFF;
constexpr DWORD kPanelLevelMask = 0xFF;
constexpr int kDestinationControlHeight = 20;

CString TrimmedName(const char* name) {
  char out[21] = "";
  std::snprintf(out, sizeof out, "%s", name ? name : "");
  return out;
}

}  // namespace

CNXMultiBusPanel::CNXMultiBusPanel(const char* panelFilePath) : CNXSoftPanel(panelFilePath) {
  CResourceTable::Get().AddString(IDS_PANEL_TOO_LARGE, kPanelTooLarge);
  const PanelSignalPresence& sp = m_pPrefs->m_SignalPresence;
  m_signalPresenceOn = sp.enableSourceSignalPresenceIndicators ? 1 : 0;
  m_sections = static_cast<int>(sp.presentColors.size());
  m_databaseLevelColors = sp.useDatabaseLevelColors ? 1 : 0;
  m_presentColors = sp.presentColors;
  m_absentColors = sp.notPresentColors;
  MapMessage(CNXLockProtectControl::kMsgDestLock, &CNXMultiBusPanel::OnDestinationLockButton);
  MapMessage(CNXLockProtectControl::kMsgDestProtect, &CNXMultiBusPanel::OnDestinationProtectButton);
  // F1 and the help command open this panel's own topic.
  MapCommand(ID_PANEL_HELP_COMMAND, std::function<void()>([this] { ShowHelpContents(); }));
}

CNXMultiBusPanel::~CNXMultiBusPanel() = default;

// ---- lists of the panel file

std::vector<int> CNXMultiBusPanel::ParseNumberList(const char* text) {
  std::vector<int> out;
  if (!text) return out;
  const std::string all(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    std::string item = all.substr(start, end - start);
    start = end + 1;
    auto trim = [](std::string s) {
      const size_t a = s.find_first_not_of(" \t");
      if (a == std::string::npos) return std::string();
      return s.substr(a, s.find_last_not_of(" \t") - a + 1);
    };
    item = trim(item);
    if (item.empty()) continue;
    auto number = [](const std::string& s, long* value) {
      if (s.empty() || s.size() > 9) return false;
      for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      *value = std::strtol(s.c_str(), nullptr, 10);
      return true;
    };
    const size_t dash = item.find('-');
    long a = 0, b = 0;
    if (dash == std::string::npos) {
      if (number(item, &a)) out.push_back(static_cast<int>(a));
      continue;
    }
    if (!number(trim(item.substr(0, dash)), &a) || !number(trim(item.substr(dash + 1)), &b)) continue;
    // A range of a damaged file must not run away with the memory.
    if (std::labs(b - a) > 16383) continue;
    const long step = a <= b ? 1 : -1;
    for (long v = a;; v += step) {
      out.push_back(static_cast<int>(v));
      if (v == b) break;
    }
    if (end == all.size()) break;
  }
  return out;
}

// ---- children

CCustomButton* CNXMultiBusPanel::GetSourceButton(int i) const {
  return i >= 0 && i < kMaxButtons ? m_sourceButtons[i].get() : nullptr;
}
CDestinationControl* CNXMultiBusPanel::GetDestinationControl(int k) const {
  return k >= 0 && k < kMaxButtons ? m_destinationControls[k].get() : nullptr;
}
CCellBar* CNXMultiBusPanel::GetLevelBar(int level) const {
  return level >= 0 && level < kLevels ? m_levelBars[level].get() : nullptr;
}
CCustomButton* CNXMultiBusPanel::GetLevelButton(int level) const {
  return level >= 0 && level < kLevels ? m_levelButtons[level].get() : nullptr;
}
CSignalPresenceIndicatorExEx* CNXMultiBusPanel::GetIndicator(int i) const {
  return i >= 0 && i < kMaxButtons ? m_indicators[i].get() : nullptr;
}

int CNXMultiBusPanel::GetVisibleSourceCount() const {
  return m_pControlMap ? m_pControlMap->GetVisibleSourceCount(kMaxButtons) : 0;
}

int CNXMultiBusPanel::GetVisibleDestinationCount() const {
  return m_pControlMap ? m_pControlMap->GetVisibleDestinationCount(kMaxButtons) : 0;
}

int CNXMultiBusPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  return CreateChildren();
}

int CNXMultiBusPanel::CreateChildren() {
  m_selectedDestination = 0;
  m_selectedSource = -1;
  m_highlightedDestination = 0;
  m_levelChoiceMode = 0;
  const CRect place(0, 0, 10, 10);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int routerLevels = std::min(GetRouterImage().GetLevelCount(), kTableLevels);
  for (int i = 0; i < kMaxButtons; ++i) {
    m_sourceButtons[i] = std::make_unique<CCustomButton>();
    if (!m_sourceButtons[i]->Create(nullptr, "", WS_CHILD, place, this, IDC_SOURCE_FIRST + i)) return -1;
    m_sourceButtons[i]->EnableDrag(0);
    m_sourceButtons[i]->SetWrapAtBlank(TRUE);
    if (!m_signalPresenceOn) continue;
    m_indicators[i] = std::make_unique<CSignalPresenceIndicatorExEx>();
    if (!m_indicators[i]->Create("", WS_CHILD, place, this, kIndicatorId)) return -1;
    const CRouterImage& image = GetRouterImage();
    for (int level = 0; level < routerLevels; ++level) {
      if (m_databaseLevelColors)
        m_indicators[i]->AddSection(image.GetLevelColor(level), 0, CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
      else if (level < m_sections)
        m_indicators[i]->AddSection(m_presentColors[level],
                                    level < static_cast<int>(m_absentColors.size()) ? m_absentColors[level] : face,
                                    CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
      else
        m_indicators[i]->AddSection(face, face, CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
    }
  }
  m_sourceScroll = std::make_unique<CScrollBar>();
  if (!m_sourceScroll->Create(WS_CHILD | SBS_HORZ, place, this, IDC_SOURCE_SCROLL)) return -1;
  m_attributes = std::make_unique<CNXDestAttributes>();
  const CNXLockProtectPreferences lockPrefs(GetPanelFilePath());
  for (int k = 0; k < kMaxButtons; ++k) {
    m_destinationControls[k] = std::make_unique<CDestinationControl>();
    if (!m_destinationControls[k]->Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, kDestinationControlHeight), this,
                                          IDC_DESTINATION_FIRST + k))
      return -1;
    m_destinationControls[k]->EnableDrag(0);
    CNXLockProtectControl* lp = m_destinationControls[k]->GetLockProtectControl();
    lp->SetPreferences(lockPrefs);
    lp->SetCaptions("L", "P");
  }
  m_destinationScroll = std::make_unique<CScrollBar>();
  if (!m_destinationScroll->Create(WS_CHILD | SBS_HORZ, place, this, IDC_DESTINATION_SCROLL)) return -1;
  for (int level = 0; level < kLevels; ++level) {
    // Until the database gives its own, the panel file colours the levels.
    const COLORREF colour = m_pPrefs->m_LevelColors.levels[level];
    m_levelColors[level] = colour;
    m_levelBars[level] = std::make_unique<CCellBar>();
    if (!m_levelBars[level]->Create(0, place, this, IDC_LEVEL_BAR_FIRST + level)) return -1;
    m_levelBars[level]->SetColor(colour);
    m_levelButtons[level] = std::make_unique<CCustomButton>();
    if (!m_levelButtons[level]->Create(nullptr, "", WS_CHILD, place, this, IDC_LEVEL_BUTTON_FIRST + level)) return -1;
    m_levelButtons[level]->EnableDrag(0);
    m_levelButtons[level]->SetFaceColor(face);
    m_levelButtons[level]->SetCheckedFaceColor(colour);
  }
  m_follow = std::make_unique<CCustomButton>();
  if (!m_follow->Create(nullptr, "Follow", WS_CHILD, place, this, IDC_FOLLOW)) return -1;
  m_follow->EnableDrag(0);
  m_follow->SetFaceColors(face);
  m_destinationsGroup = std::make_unique<CButton>();
  if (!m_destinationsGroup->Create("Destinations", WS_CHILD | BS_GROUPBOX, place, this, IDC_DESTINATIONS_GROUP))
    return -1;
  m_sourcesGroup = std::make_unique<CButton>();
  if (!m_sourcesGroup->Create("Sources", WS_CHILD | BS_GROUPBOX, place, this, IDC_SOURCES_GROUP)) return -1;
  m_categoryGroup = std::make_unique<CButton>();
  if (!m_categoryGroup->Create("Category / Index", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, place, this,
                               IDC_CATEGORY_INDEX_GROUP))
    return -1;
  m_categoryIndex = std::make_unique<CCICtl>();
  m_categoryIndex->SetRowCount(kLevels);
  if (!m_categoryIndex->Create(nullptr, "ci", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, IDC_CATEGORY_INDEX))
    return -1;
  m_presetGroup = std::make_unique<CButton>();
  if (!m_presetGroup->Create("Preset", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, place, this, IDC_PRESET_GROUP)) return -1;
  m_levelPreset = std::make_unique<CCIPresetCtl>();
  m_levelPreset->SetRowCount(kLevels);
  if (!m_levelPreset->CreateEx(WS_EX_STATICEDGE, nullptr, "ci", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this,
                               IDC_CI_PRESET))
    return -1;
  m_levelFonts = std::make_unique<CNXFontManager>();
  m_sourceFonts = std::make_unique<CNXFontManager>();
  // Handlers touch the children only from here on.
  m_created = 1;
  return 0;
}

void CNXMultiBusPanel::DestroyChildren() {
  m_created = 0;
  auto destroy = [](auto& p) {
    if (p && p->GetSafeHwnd()) p->DestroyWindow();
    p.reset();
  };
  for (auto& b : m_sourceButtons) destroy(b);
  for (auto& i : m_indicators) destroy(i);
  for (auto& d : m_destinationControls) destroy(d);
  for (auto& b : m_levelBars) destroy(b);
  for (auto& b : m_levelButtons) destroy(b);
  destroy(m_follow);
  destroy(m_sourceScroll);
  destroy(m_destinationScroll);
  destroy(m_sourcesGroup);
  destroy(m_destinationsGroup);
  destroy(m_categoryIndex);
  destroy(m_categoryGroup);
  destroy(m_levelPreset);
  destroy(m_presetGroup);
  m_attributes.reset();
  m_levelFonts.reset();
  m_sourceFonts.reset();
}

// ---- levels and positions

bool CNXMultiBusPanel::IsRowLevel(int level) const {
  return level >= 0 && level < kLevels && m_routerPanelLevels.TestBit(level);
}

bool CNXMultiBusPanel::IsShownLevel(int level) const { return IsRowLevel(level) && m_destinationLevels.TestBit(level); }

int CNXMultiBusPanel::DestinationAt(int position) const {
  return m_pControlMap ? m_pControlMap->GetDestinationAt(position) : -1;
}

int CNXMultiBusPanel::PositionOfDestination(int destination, int from) const {
  if (!m_pControlMap) return -1;
  for (int pos = std::max(0, from); pos < m_pControlMap->GetDestinationGroupSize(); ++pos)
    if (m_pControlMap->GetDestinationAt(pos) == destination) return pos;
  return -1;
}

CNXBitFlag CNXMultiBusPanel::DestinationLevels(int destination) const {
  const CLogicalDestination* d = const_cast<CNXMultiBusPanel*>(this)->GetRouterImage().GetLogicalDestination(destination);
  return d ? d->GetValidLevelFlags() : CNXBitFlag();
}

// ---- database

void CNXMultiBusPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  if (m_signalPresenceOn) SendRouterCommand("E?s,,,", " ", 4);
  m_routerLevels = GetRouterImage().GetLevelEnableMask();
}

void CNXMultiBusPanel::SetTitle() {
  char system[256] = "";
  GetSystemName(system, GetSafeHwnd());
  CString title = system;
  const CString name = m_pPrefs->m_Preferences.panelName.Left(50);
  if (!name.IsEmpty()) title += ": " + name;
  SetWindowText(title);
}

void CNXMultiBusPanel::OnPartChanged12() {
  if (m_closing) return;
  SetTitle();
}

void CNXMultiBusPanel::OnDatabaseReload() {
  if (m_closing) return;
  CNXSoftPanel::OnDatabaseReload();
  SetTitle();
  CRouterImage& image = GetRouterImage();
  m_routerLevels = image.GetLevelEnableMask();
  m_routerPanelLevels = CNXBitFlag(m_routerLevels.Value() & m_selectedLevels.Value() & kPanelLevelMask);
  if (!m_created || !m_pControlMap) return;

  const int groupSize = m_pControlMap->GetDestinationGroupSize();
  const int nd = GetVisibleDestinationCount();
  m_selectedDestination = groupSize > 0 ? 0 : -1;
  m_highlightedDestination = m_selectedDestination;
  m_firstVisibleDestination = std::max(0, std::min(m_selectedDestination, groupSize - nd));
  if (m_pControlMap->GetSourceGroupSize() == 0 || groupSize == 0) {
    ShowWindow(SW_SHOW);
    PanelMessageBox(kGroupsMissing, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }

  m_destinationLevels = DestinationLevels(DestinationAt(m_selectedDestination));
  RefreshDestinationControls(false);
  for (int k = 0; k < nd; ++k)
    m_destinationControls[k]->SetSelected(k == m_highlightedDestination - m_firstVisibleDestination);
  m_destinationScroll->SetScrollRange(0, std::max(0, groupSize - nd), FALSE);
  m_destinationScroll->SetScrollPos(m_firstVisibleDestination);

  // The level rows of both category controls.
  m_categoryIndex->Clear();
  m_levelPreset->Clear();
  const CString levelsKey = m_pPrefs->m_CategoryIndex.levels;
  m_categoryLevels.Clear();
  if (levelsKey == "*") {
    m_categoryLevels = CNXBitFlag(m_routerLevels.Value() & kPanelLevelMask);
  } else if (levelsKey == "." || levelsKey.IsEmpty()) {
    m_categoryLevels = m_routerPanelLevels;
  } else {
    for (int level : ParseNumberList(levelsKey))
      if (level >= 0 && level < kLevels && level < image.GetLevelCount()) m_categoryLevels.SetBit(level);
  }
  m_categoryLevelList.clear();
  std::vector<int> presetLevels;
  for (int level = 0; level < kLevels; ++level) {
    if (m_categoryLevels.TestBit(level)) m_categoryLevelList.push_back(level);
    if (IsRowLevel(level)) presetLevels.push_back(level);
  }
  m_categoryIndex->SetRowCount(static_cast<int>(m_categoryLevelList.size()));
  m_categoryIndex->SetMultiLevel(m_categoryLevelList.size() >= 2);
  for (size_t row = 0; row < m_categoryLevelList.size(); ++row)
    m_categoryIndex->SetRowLevel(static_cast<int>(row), m_categoryLevelList[row]);
  m_levelPreset->SetRowCount(static_cast<int>(presetLevels.size()));
  m_levelPreset->SetMultiLevel(presetLevels.size() >= 2);
  for (size_t row = 0; row < presetLevels.size(); ++row)
    m_levelPreset->SetRowLevel(static_cast<int>(row), presetLevels[row]);

  for (int level = 0; level < kLevels; ++level) {
    const COLORREF colour = image.GetLevelColor(level);
    if (IsRowLevel(level)) {
      m_levelButtons[level]->SetText(image.GetLevelName(level));
      m_levelColors[level] = colour;
      m_levelButtons[level]->SetCheckedFaceColor(colour);
      m_levelBars[level]->SetColor(colour);
      m_levelPreset->SetLevelColour(level, colour);
      m_levelPreset->SetLevelName(level, image.GetLevelName(level));
      if (m_signalPresenceOn && m_databaseLevelColors)
        for (auto& indicator : m_indicators)
          if (indicator) indicator->SetSectionColors(level, colour, 0);
    }
    if (m_categoryLevels.TestBit(level)) {
      m_categoryIndex->SetLevelColour(level, colour);
      m_categoryIndex->SetLevelName(level, image.GetLevelName(level));
    }
  }

  const int visible = GetVisibleSourceCount();
  m_sourceScroll->SetScrollRange(0, std::max(0, m_pControlMap->GetSourceGroupSize() - visible), FALSE);
  m_sourceScroll->SetScrollPos(0);
  m_firstVisibleSource = 0;
  RelabelSources(true);
  FollowReset();

  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  // The keys are measured where they stand: the layout places them first.
  if (!LayoutControls()) return;
  if (IsWindowVisible()) {
    m_levelFonts->RemoveAll();
    m_levelFonts->ReadFontRecord(m_softPanelFont);
    for (auto& button : m_levelButtons)
      if (button->IsWindowVisible()) m_levelFonts->AddButton(button.get());
    m_levelFonts->AddButton(m_follow.get());
    m_levelFonts->CreateFonts();
    // The destination lines are short: a font that outgrows them keeps
    // the controls' own.
    CFont* font = std::abs(m_levelFonts->GetFontHeight()) <= CDestinationControl::kLevelLineHeight - 2
                      ? m_levelFonts->GetFont()
                      : nullptr;
    for (int k = 0; k < nd; ++k) m_destinationControls[k]->SetDisplayFont(font);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  PollForStatus();
  LoadCategoryLists();
}

void CNXMultiBusPanel::LoadCategoryLists() {
  CRouterImage& image = GetRouterImage();
  const HWND me = GetSafeHwnd();
  auto numbers = [&](const CString& key, int count, bool sources) {
    std::vector<int> out;
    if (key == "*") {
      for (int i = 0; i < count; ++i) out.push_back(i);
    } else if (key == "." || key.IsEmpty()) {
      const int size = sources ? m_pControlMap->GetSourceGroupSize() : m_pControlMap->GetDestinationGroupSize();
      for (int pos = 0; pos < size; ++pos)
        out.push_back(sources ? m_pControlMap->GetSourceAt(pos) : m_pControlMap->GetDestinationAt(pos));
    } else {
      // Numbers counted from 1; a number outside the database names nothing.
      for (int n : ParseNumberList(key))
        if (n >= 1 && n <= count) out.push_back(n - 1);
    }
    return out;
  };
  m_categoryDestinations =
      numbers(m_pPrefs->m_CategoryIndex.destinations, GetLogicalDestinations(me), false);
  if (!m_categoryDestinations.empty()) {
    for (int d : m_categoryDestinations) {
      char name[64] = "";
      GetDestinationName(d, name, me);
      m_categoryIndex->AddDestination(TrimmedName(name), d);
    }
    m_categoryIndex->SelectDestinationAt(0);
    ShowCategoryDestination();
    CNX_CategoryNameManager& categories = image.GetCategoryNames();
    categories.Rewind();
    CNX_CategoryRecord record = {};
    while (categories.GetNext(&record)) m_categoryIndex->AddDestinationCategory(record.name);
  }
  m_categorySources = numbers(m_pPrefs->m_CategoryIndex.sources, GetLogicalSources(me), true);
  for (int s : m_categorySources) {
    char name[64] = "";
    GetSourceName(s, name, me);
    m_categoryIndex->AddSource(TrimmedName(name), s);
  }
  for (int pos = 0; pos < m_pControlMap->GetSourceGroupSize(); ++pos) {
    const int s = m_pControlMap->GetSourceAt(pos);
    const CLogicalSource* object = image.GetLogicalSource(s);
    m_levelPreset->AddSource(TrimmedName(object ? object->GetName() : ""), s);
  }
  CNX_CategoryNameManager& categories = image.GetCategoryNames();
  categories.Rewind();
  CNX_CategoryRecord record = {};
  while (categories.GetNext(&record)) {
    m_categoryIndex->AddSourceCategory(record.name);
    m_levelPreset->AddSourceCategory(record.name);
  }
}

void CNXMultiBusPanel::Rebuild() {
  if (m_closing || !m_pControlMap) return;
  m_pControlMap->SetCounts(GetLogicalSources(GetSafeHwnd()), GetLogicalDestinations(GetSafeHwnd()));
  m_pControlMap->Reload();
  m_selectedLevels = m_pControlMap->GetLevels();
  ShowWindow(SW_HIDE);
  m_selectedDestination = 0;
  OnDatabaseReload();
  LayoutControls();
}

// ---- what the controls show

void CNXMultiBusPanel::RelabelSources(bool redraw) {
  if (!m_created || !m_pControlMap) return;
  CRouterImage& image = GetRouterImage();
  const int visible = GetVisibleSourceCount();
  for (int i = 0; i < visible; ++i) {
    CCustomButton* button = m_sourceButtons[i].get();
    const int position = m_firstVisibleSource + i;
    const int source = m_pControlMap->GetSourceAt(position);
    const CLogicalSource* object = image.GetLogicalSource(source);
    button->SetText(object ? object->GetName() : "");
    button->SetIcon(SourceIconHandle(source));
    const bool selected = position == m_selectedSource;
    button->SetFaceColors(selected ? m_highlight : m_buttonFace);
    button->SetTextColor(selected ? m_highlightText : m_buttonText);
    m_buttonLevels[i] = object ? object->GetValidLevelFlags() : CNXBitFlag();
    if (m_signalPresenceOn && m_indicators[i] && image.GetLevelCount() > 0) {
      for (int level = 0; level < m_indicators[i]->GetSectionCount(); ++level) {
        int known = 0;
        const int value = GetSourceParameter(source, level, &known);
        m_indicators[i]->SetSectionState(level, known ? value : CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
      }
    }
    if (redraw) button->Invalidate();
  }
}

void CNXMultiBusPanel::ShowDestinationLock(int position) {
  const int k = position - m_firstVisibleDestination;
  if (k < 0 || k >= GetVisibleDestinationCount()) return;
  ShowLockState(position, *m_attributes, m_destinationControls[k]->GetLockProtectControl());
}

void CNXMultiBusPanel::RefreshDestinationControls(bool withTexts) {
  if (!m_created || !m_pControlMap) return;
  CRouterImage& image = GetRouterImage();
  m_attributes->ClearAll();
  const int nd = GetVisibleDestinationCount();
  for (int k = 0; k < nd; ++k) {
    CDestinationControl* control = m_destinationControls[k].get();
    control->SetShownLevels(m_routerPanelLevels);
    const int d = DestinationAt(m_firstVisibleDestination + k);
    const CNXBitFlag valid = DestinationLevels(d);
    control->SetValidLevels(valid);
    if (withTexts) {
      for (int level = 0; level < kLevels; ++level) {
        if (!valid.TestBit(level)) continue;
        char label[32] = "";
        SourceLabel(level, GetLiveCrosspoint(level, d), label);
        control->SetSourceText(level, label);
      }
    }
    const CLogicalDestination* object = image.GetLogicalDestination(d);
    control->SetDestinationName(object ? object->GetName() : "");
    control->SetDestinationIcon(DestinationIconHandle(d));
  }
  const HWND me = GetSafeHwnd();
  for (int pos = 0; pos < m_pControlMap->GetDestinationGroupSize(); ++pos) {
    const int d = DestinationAt(pos);
    if (IsLogDestLocked2(me, d))
      m_attributes->SetLock(pos, 1, GetLockProtOwner2(me, d));
    else if (IsLogDestProtected2(me, d))
      m_attributes->SetProtect(pos, 1, GetLockProtOwner2(me, d));
    // The buttons show the engine's state also before the first scroll.
    ShowDestinationLock(pos);
  }
}

void CNXMultiBusPanel::FollowReset() {
  if (!m_created) return;
  m_levelChoiceMode = 0;
  m_sourceChosen = 0;
  m_takeLevels = m_selectedLevels;
  m_shownLevels = 0;
  for (int level = 0; level < kLevels; ++level) {
    CCustomButton* button = m_levelButtons[level].get();
    const bool shown = IsShownLevel(level);
    button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    button->SetCheck(shown);
    button->EnableButton(shown);
    if (shown) ++m_shownLevels;
  }
  m_levelPreset->SetMultiLevel(m_shownLevels > 1);
  for (int level = 0; level < kLevels; ++level)
    if (IsRowLevel(level)) m_levelPreset->EnableLevel(level, IsShownLevel(level));
  EnableSourceButtons();
  UpdateLevelBarCells();
  for (int level = 0; level < kLevels; ++level)
    if (m_routerLevels.TestBit(level)) m_levelBars[level]->Repaint();
  m_follow->SetFaceColors(m_buttonFace);
  m_follow->Invalidate();
}

void CNXMultiBusPanel::EnableSourceButtons() {
  if (!m_created) return;
  const DWORD common = m_routerPanelLevels.Value() & m_takeLevels.Value() & m_destinationLevels.Value();
  const int visible = GetVisibleSourceCount();
  for (int i = 0; i < visible; ++i) {
    const BOOL enable = (common & m_buttonLevels[i].Value() & kPanelLevelMask) != 0;
    if (m_sourceButtons[i]->IsButtonEnabled() != enable) m_sourceButtons[i]->EnableButton(enable);
  }
}

void CNXMultiBusPanel::UpdateLevelBarCells() {
  if (!m_created || !m_pControlMap) return;
  const int visible = GetVisibleSourceCount();
  const DWORD common = m_routerPanelLevels.Value() & m_destinationLevels.Value();
  CNXBitFlag usable[kLevels];
  for (int i = 0; i < visible; ++i) {
    CNXBitFlag status;
    GetSourceLevels(m_pControlMap->GetSourceAt(m_firstVisibleSource + i), &status);
    const DWORD set = status.Value() & common & m_buttonLevels[i].Value();
    for (int level = 0; level < kLevels; ++level)
      if (set & (1u << level)) usable[level].SetBit(i);
  }
  for (int level = 0; level < kLevels; ++level) m_levelBars[level]->SetUsableCells(usable[level]);
  ShowCrosspoints();
  m_follow->ShowWindow(m_shownLevels >= 2 ? SW_SHOW : SW_HIDE);
}

void CNXMultiBusPanel::LightSources(int level, int source) {
  // Every logical source that shares the routed input lights its cell.
  CNXBitFlag lit;
  if (CNX_LogSourceStatusList* list = source >= 0 ? GetSourceStatusList(level, source) : nullptr) {
    const int visible = GetVisibleSourceCount();
    list->Rewind();
    for (int value = list->GetNext(); value != CNX_LogSourceStatusList::kEndOfList; value = list->GetNext())
      for (int i = 0; i < visible; ++i)
        if (m_pControlMap->GetSourceAt(m_firstVisibleSource + i) == value) lit.SetBit(i);
  }
  m_levelBars[level]->SetLitCells(lit);
  m_levelBars[level]->Repaint();
}

void CNXMultiBusPanel::ShowCrosspoints() {
  if (!m_pControlMap) return;
  const int destination = DestinationAt(m_selectedDestination);
  for (int level = 0; level < kLevels; ++level) {
    if (!IsShownLevel(level)) continue;
    // Without a list for the routed source the bar is cleared: the previous
    // destination's source must not stay on show.
    LightSources(level, GetLiveCrosspoint(level, destination));
  }
}

// ---- notifications

void CNXMultiBusPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  if (m_closing) return;
  CRouterImage& image = GetRouterImage();
  if (level < 0 || level > 15 || level >= image.GetLevelCount()) return;
  if (destination < 0 || destination > 16382 || destination >= image.GetDestinationCount()) return;
  if (source >= 16383 || source >= image.GetSourceCount()) return;
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_created || !m_pControlMap) return;
  // A preset report (the category takes collect one) is not what the
  // router routes.
  if (flags == 8) return;
  char label[32] = "";
  SourceLabel(level, source, label);
  if (IsRowLevel(level)) {
    const int nd = GetVisibleDestinationCount();
    for (int k = 0; k < nd; ++k) {
      if (DestinationAt(m_firstVisibleDestination + k) != destination) continue;
      if (m_destinationControls[k]->GetValidLevels().TestBit(level))
        m_destinationControls[k]->SetSourceText(level, label);
    }
  }
  if (destination == DestinationAt(m_selectedDestination) && IsShownLevel(level)) {
    if (source < 0) {
      m_levelBars[level]->SetLitCells(CNXBitFlag());
      m_levelBars[level]->Repaint();
    } else if (CNX_LogSourceStatusList* list = GetSourceStatusList(level, source); list && list->GetCount() > 0) {
      LightSources(level, source);
    }
  }
  if (destination == m_categoryIndex->GetDestination() && m_categoryLevels.TestBit(level))
    m_categoryIndex->SetLevelStatus(level, label, source);
}

void CNXMultiBusPanel::HoldChanged(bool lock, int level, int destination, int owner, int on) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (level < 0 || level >= kLevels || !m_selectedLevels.TestBit(level)) return;
  if (destination == m_categoryIndex->GetDestination()) {
    if (lock) {
      m_categoryIndex->ShowLock(on);
      if (on) m_categoryIndex->ShowProtect(FALSE);
    } else {
      m_categoryIndex->ShowProtect(on);
      if (on) m_categoryIndex->ShowLock(FALSE);
    }
  }
  for (int pos = PositionOfDestination(destination); pos >= 0; pos = PositionOfDestination(destination, pos + 1)) {
    if (lock)
      m_attributes->SetLock(pos, on, owner);
    else
      m_attributes->SetProtect(pos, on, owner);
    ShowDestinationLock(pos);
  }
}

void CNXMultiBusPanel::OnLockChanged(int level, int destination, int owner, int on) {
  HoldChanged(true, level, destination, owner, on);
}

void CNXMultiBusPanel::OnProtectChanged(int level, int destination, int owner, int on) {
  HoldChanged(false, level, destination, owner, on);
}

void CNXMultiBusPanel::OnSourceParameter(int level, int source, int value) {
  if (m_closing) return;
  if (level < 0 || level >= kLevels || source < 0 || source >= GetLogicalSources(GetSafeHwnd())) return;
  CNXSoftPanel::OnSourceParameter(level, source, value);
  if (!m_signalPresenceOn || !m_created || !m_pControlMap) return;
  const int visible = GetVisibleSourceCount();
  for (int i = 0; i < visible; ++i)
    if (m_pControlMap->GetSourceAt(m_firstVisibleSource + i) == source && m_indicators[i])
      m_indicators[i]->SetSectionState(level, value);
}

// ---- the operator's actions

BOOL CNXMultiBusPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (m_created && !m_closing && lParam != 0) {
    const HWND from = static_cast<HWND>(lParam);
    // The salvo children share low ids with the source keys: only the
    // panel's own children count.
    if (code == BN_CLICKED) {
      if (id >= IDC_SOURCE_FIRST && id < IDC_SOURCE_FIRST + kMaxButtons &&
          m_sourceButtons[id - IDC_SOURCE_FIRST]->GetSafeHwnd() == from) {
        OnSourcePress(static_cast<int>(id - IDC_SOURCE_FIRST));
        return TRUE;
      }
      if (id >= IDC_LEVEL_BUTTON_FIRST && id < IDC_LEVEL_BUTTON_FIRST + kLevels &&
          m_levelButtons[id - IDC_LEVEL_BUTTON_FIRST]->GetSafeHwnd() == from) {
        OnLevelPress(static_cast<int>(id - IDC_LEVEL_BUTTON_FIRST));
        return TRUE;
      }
      if (id == IDC_FOLLOW && m_follow->GetSafeHwnd() == from) {
        OnFollowPress();
        return TRUE;
      }
      if (id >= IDC_DESTINATION_FIRST && id < IDC_DESTINATION_FIRST + kMaxButtons &&
          m_destinationControls[id - IDC_DESTINATION_FIRST]->GetSafeHwnd() == from) {
        OnDestinationPress(static_cast<int>(id - IDC_DESTINATION_FIRST));
        return TRUE;
      }
    }
    if (id == IDC_CATEGORY_INDEX && m_categoryIndex->GetSafeHwnd() == from) {
      OnCategoryIndexNotify(code);
      return TRUE;
    }
    if (id == IDC_CI_PRESET && m_levelPreset->GetSafeHwnd() == from) {
      if (code == CCIPresetCtl::kNotifyTake) OnPresetTakeNotify();
      return TRUE;
    }
  }
  return CNXSoftPanel::OnCommand(wParam, lParam);
}

void CNXMultiBusPanel::OnSourcePress(int button) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (button < 0 || button >= GetVisibleSourceCount() || m_selectedDestination < 0) return;
  const int position = m_firstVisibleSource + button;
  if (position != m_selectedSource) {
    m_sourceChosen = 1;
    const int previous = m_selectedSource - m_firstVisibleSource;
    if (previous >= 0 && previous < GetVisibleSourceCount()) {
      m_sourceButtons[previous]->SetFaceColors(m_buttonFace);
      m_sourceButtons[previous]->SetTextColor(m_buttonText);
      m_sourceButtons[previous]->Invalidate();
    }
    m_sourceButtons[button]->SetFaceColors(m_highlight);
    m_sourceButtons[button]->SetTextColor(m_highlightText);
    m_sourceButtons[button]->Invalidate();
    m_selectedSource = position;
  }
  TakeSource(&m_takeLevels, m_pControlMap->GetSourceAt(m_selectedSource), DestinationAt(m_selectedDestination), 1);
}

void CNXMultiBusPanel::OnLevelPress(int level) {
  if (m_closing || !m_created || level < 0 || level >= kLevels) return;
  if (m_levelChoiceMode == 0 || m_sourceChosen) {
    m_sourceChosen = 0;
    m_levelChoiceMode = 1;
    m_takeLevels.Clear();
    m_takeLevels.SetBit(level);
    for (int k = 0; k < kLevels; ++k) m_levelButtons[k]->SetCheck(k == level);
    m_follow->SetFaceColors(m_pPrefs->m_LevelColors.afv);
    m_follow->Invalidate();
  } else {
    m_takeLevels.SetBit(level, m_levelButtons[level]->GetCheck() ? 1 : 0);
    const DWORD all = m_routerPanelLevels.Value() & m_destinationLevels.Value();
    if (m_takeLevels.Value() == all) {
      FollowReset();
      return;
    }
  }
  EnableSourceButtons();
}

void CNXMultiBusPanel::OnFollowPress() {
  if (m_closing || !m_created) return;
  FollowReset();
}

void CNXMultiBusPanel::OnDestinationPress(int control) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (control < 0 || control >= GetVisibleDestinationCount()) return;
  const int position = m_firstVisibleDestination + control;
  if (position == m_highlightedDestination) return;
  const int previous = m_highlightedDestination - m_firstVisibleDestination;
  if (previous >= 0 && previous < GetVisibleDestinationCount()) m_destinationControls[previous]->SetSelected(FALSE);
  m_destinationControls[control]->SetSelected(TRUE);
  m_highlightedDestination = m_selectedDestination = position;
  m_destinationLevels = DestinationLevels(DestinationAt(position));
  FollowReset();
}

LRESULT CNXMultiBusPanel::OnDestinationLockButton(WPARAM wParam, LPARAM) {
  if (m_closing || !m_created || !m_pControlMap) return 0;
  const int k = static_cast<int>(wParam) - static_cast<int>(IDC_DESTINATION_FIRST);
  if (k < 0 || k >= GetVisibleDestinationCount()) return 0;
  const int pos = m_firstVisibleDestination + k;
  const bool locked =
      m_attributes->IsLocked(pos) || (m_attributes->IsProtected(pos) && m_attributes->GetOwner(pos) != GetOwnerId());
  LockDestinationChecked(DestinationAt(pos), locked ? 0 : 1);
  return 0;
}

LRESULT CNXMultiBusPanel::OnDestinationProtectButton(WPARAM wParam, LPARAM) {
  if (m_closing || !m_created || !m_pControlMap) return 0;
  const int k = static_cast<int>(wParam) - static_cast<int>(IDC_DESTINATION_FIRST);
  if (k < 0 || k >= GetVisibleDestinationCount()) return 0;
  const int pos = m_firstVisibleDestination + k;
  const bool mine =
      !m_attributes->IsLocked(pos) && m_attributes->IsProtected(pos) && m_attributes->GetOwner(pos) == GetOwnerId();
  ProtectDestinationChecked(DestinationAt(pos), mine ? 0 : 1);
  return 0;
}

void CNXMultiBusPanel::ShowCategoryDestination() {
  const int d = m_categoryIndex->GetDestination();
  if (d < 0) return;
  const CNXBitFlag valid = DestinationLevels(d);
  int enabled = 0;
  for (int level : m_categoryLevelList) {
    const int source = GetLiveCrosspoint(level, d);
    char label[32] = "";
    SourceLabel(level, source, label);
    m_categoryIndex->SetLevelStatus(level, label, source);
    const bool on = valid.TestBit(level) != 0;
    m_categoryIndex->EnableLevel(level, on);
    enabled += on ? 1 : 0;
  }
  m_categoryIndex->SetMultiLevel(enabled > 1);
  const HWND me = GetSafeHwnd();
  m_categoryIndex->ShowLock(IsLogDestLocked2(me, d) != 0);
  m_categoryIndex->ShowProtect(IsLogDestProtected2(me, d) != 0);
}

void CNXMultiBusPanel::OnCategoryIndexNotify(UINT code) {
  if (m_closing || !m_created) return;
  const int d = m_categoryIndex->GetDestination();
  const HWND me = GetSafeHwnd();
  switch (code) {
    case CCICtl::kNotifyDestination:
      ShowCategoryDestination();
      break;
    case CCICtl::kNotifyLock:
      if (d >= 0) LockDestinationChecked(d, IsLogDestLocked2(me, d) ? 0 : 1);
      break;
    case CCICtl::kNotifyProtect:
      if (d >= 0) ProtectDestinationChecked(d, IsLogDestProtected2(me, d) ? 0 : 1);
      break;
    case CCIPresetCtl::kNotifyTake: {
      if (m_categoryLevelList.empty() || d < 0) break;
      std::vector<std::pair<int, int>> takes;
      for (int level : m_categoryLevelList)
        if (m_categoryIndex->IsSourceChosen(level)) takes.emplace_back(level, m_categoryIndex->GetChosenSource(level));
      TakeLevelsAsPreset(d, takes);
      break;
    }
    default:
      break;
  }
}

void CNXMultiBusPanel::OnPresetTakeNotify() {
  if (m_closing || !m_created || m_selectedDestination < 0) return;
  std::vector<std::pair<int, int>> takes;
  for (int level = 0; level < kLevels; ++level)
    if (IsRowLevel(level) && m_levelPreset->IsSourceChosen(level))
      takes.emplace_back(level, m_levelPreset->GetChosenSource(level));
  TakeLevelsAsPreset(DestinationAt(m_selectedDestination), takes);
}

void CNXMultiBusPanel::TakeLevelsAsPreset(int destination, const std::vector<std::pair<int, int>>& levelSources) {
  const HWND me = GetSafeHwnd();
  int counts[2] = {0, 0};
  SelectPresetMode(me, -1, 1, counts);
  // Each level goes into the window's preset, with the lock and protect
  // questions of a single take.
  int collected = 0;
  for (const auto& [level, source] : levelSources) {
    CNXBitFlag one;
    one.SetBit(level);
    collected += TakeSource(&one, source, destination, 1) ? 1 : 0;
  }
  const int rc = TakePreset(me, 0, counts);
  ReleasePresetMode(me);
  // A preset the router refused, or a level it left because another owner
  // holds the destination, must not pass for a take that went through: the
  // preset's own boxes tell the operator.
  if (collected > 0) ReportSalvoResult(rc, counts);
}

// ---- scrolling

void CNXMultiBusPanel::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_closing || !m_created || !m_pControlMap || !pScrollBar) return;
  const bool sources = pScrollBar == m_sourceScroll.get();
  if (!sources && pScrollBar != m_destinationScroll.get()) return;
  int low = 0, high = 0;
  pScrollBar->GetScrollRange(&low, &high);
  const int page = sources ? GetVisibleSourceCount() : GetVisibleDestinationCount();
  const int old = pScrollBar->GetScrollPos();
  int pos = old;
  switch (nSBCode) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= page; break;
    case SB_PAGERIGHT: pos += page; break;
    case SB_THUMBPOSITION: pos = static_cast<int>(nPos); break;
    case SB_LEFT: pos = low; break;
    case SB_RIGHT: pos = high; break;
    default: break;  // thumb tracking keeps the position
  }
  pos = std::clamp(pos, low, high);
  if (pos == old) return;
  if (!sources) {
    m_firstVisibleDestination = pos;
    RefreshDestinationControls(true);
    for (int k = 0; k < page; ++k)
      m_destinationControls[k]->SetSelected(k == m_selectedDestination - m_firstVisibleDestination);
    m_destinationScroll->SetScrollPos(pos);
    return;
  }
  m_firstVisibleSource = pos;
  if (m_shownLevels >= 2) {
    CWnd* focus = CWnd::GetFocus();
    for (int i = 0; i < page && focus; ++i)
      if (focus == m_sourceButtons[i].get()) {
        m_follow->SetFocus();
        break;
      }
  }
  RelabelSources(false);
  RefitSourceFont();
  for (int i = 0; i < page; ++i) m_sourceButtons[i]->Invalidate();
  UpdateLevelBarCells();
  EnableSourceButtons();
  for (int level = 0; level < kLevels; ++level)
    if (m_routerLevels.TestBit(level)) m_levelBars[level]->Repaint();
  m_sourceScroll->SetScrollPos(pos);
}

// ---- system menu

void CNXMultiBusPanel::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CNXSoftPanel::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  if (!bSysMenu || !pPopupMenu) return;
  const BOOL disconnect =
      GetPrivateProfileInt("AdditionalMenuEntries", "EnableSourceDisconnect", 0, GetPanelFilePath()) != 0;
  if (disconnect && pPopupMenu->GetMenuState(ID_MOVE_DESTINATIONS, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    pPopupMenu->AppendMenu(MF_STRING, ID_DISCONNECT_SOURCE, "Disconnect Selected Source");
    pPopupMenu->AppendMenu(MF_STRING, ID_MOVE_DESTINATIONS, "Move Destinations from Selected Source");
  }
  if (pPopupMenu->GetMenuState(ID_TAKE_MULTIPLE, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    pPopupMenu->AppendMenu(MF_STRING, ID_TAKE_MULTIPLE, "Take Multiple Destinations");
  }
}

void CNXMultiBusPanel::MoveSourceCommand(int newSource) {
  if (!m_pControlMap || m_selectedSource < 0) return;
  const int oldSource = m_pControlMap->GetSourceAt(m_selectedSource);
  if (oldSource < 0) return;
  MoveSource(oldSource, newSource, &m_takeLevels, &m_routerLevels);
}

void CNXMultiBusPanel::OnSysCommand(UINT nID, LPARAM lParam) {
  if (m_closing) return;
  if (nID == ID_DISCONNECT_SOURCE) {
    MoveSourceCommand(-1);
    return;
  }
  if (nID == ID_MOVE_DESTINATIONS) {
    CRouterImage& image = GetRouterImage();
    std::vector<CString> names;
    for (int s = 0; s < image.GetSourceCount(); ++s) names.emplace_back(image.GetLogicalSource(s)->GetName());
    CMoveSourceDlg dlg(names, this);
    if (dlg.DoModal() == IDOK && dlg.m_chosen >= 0) MoveSourceCommand(dlg.m_chosen);
    return;
  }
  if (nID == ID_TAKE_MULTIPLE) {
    TakeMultipleDestinations();
    return;
  }
  CNXSoftPanel::OnSysCommand(nID, lParam);
}

void CNXMultiBusPanel::TakeMultipleDestinations() {
  if (m_closing || !m_pControlMap) return;
  CRouterImage& image = GetRouterImage();
  CMultipleTakeDialog dlg(this);
  const int source = m_pControlMap->GetSourceAt(m_selectedSource >= 0 ? m_selectedSource : 0);
  const CLogicalSource* chosen = image.GetLogicalSource(source);
  dlg.m_sourceNumber = source;
  dlg.m_sourceName = chosen ? chosen->GetName() : "";
  for (int d = 0; d < image.GetDestinationCount(); ++d) {
    dlg.m_destinationNames.push_back(image.GetLogicalDestination(d)->GetName());
    dlg.m_destinationNumbers.push_back(d);
  }
  dlg.m_sourceNames.push_back("<Disconnect>");
  dlg.m_sourceNumbers.push_back(-1);
  for (int s = 0; s < image.GetSourceCount(); ++s) {
    dlg.m_sourceNames.push_back(image.GetLogicalSource(s)->GetName());
    dlg.m_sourceNumbers.push_back(s);
  }
  if (dlg.DoModal() != IDOK) return;
  // No lock or protect questions here, but a take the engine refuses (a
  // destination another owner holds) must not pass for done.
  CNXBitFlag levels(m_takeLevels.Value() & kPanelLevelMask);
  int failure = TAKE_DONE;
  BeginWait();
  for (int destination : dlg.m_chosenNumbers) {
    int outcome = TAKE_DONE;
    if (!TryTake(&levels, dlg.m_sourceNumber, destination, kTakeUnchecked, &outcome, 0) && failure == TAKE_DONE)
      failure = outcome;
    Sleep(75);
  }
  EndWait();
  if (failure != TAKE_DONE) ReportTakeOutcome(failure);
}

// ---- help, window and painting

void CNXMultiBusPanel::ShowHelpContents() {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, kHelpTopic);
}

int CNXMultiBusPanel::PanelMessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(this, text, caption, type);
}

void CNXMultiBusPanel::RefitSourceFont() {
  if (!m_created || !m_sourceFonts) return;
  m_sourceFonts->RemoveAll();
  m_sourceFonts->ReadFontRecord(m_softPanelFont);
  const int visible = GetVisibleSourceCount();
  for (int i = 0; i < visible; ++i) m_sourceFonts->AddButton(m_sourceButtons[i].get());
  if (visible > 0) m_sourceFonts->CreateFonts();
}

void CNXMultiBusPanel::OnSize(UINT nType, int cx, int cy) {
  CNXSoftPanel::OnSize(nType, cx, cy);
  if (m_closing || !m_created) return;
  if (!m_firstSizeDone) {
    m_firstSizeDone = 1;
    const RECT& r = m_pPrefs->m_Window;
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    if (!LayoutControls()) return;
  }
  RefitSourceFont();
}

BOOL CNXMultiBusPanel::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CNXMultiBusPanel::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

bool CNXMultiBusPanel::LayoutControls() {
  if (m_closing || !m_created) return false;
  const PanelSizes& s = m_pPrefs->m_Sizes;
  const PanelCategoryIndex& ci = m_pPrefs->m_CategoryIndex;
  const int M = s.margin, LW = s.levelButtonWidth, LH = s.levelButtonHeight, LV = s.levelVerticalOffset;
  const int SW = s.sourceButtonWidth, SH = s.sourceButtonHeight, BH = s.statusBarHeight, T = s.topMargin;
  const int CW = s.destControlWidth, CX = s.destControlOffsetX;
  const int PW = ci.presetWindowWidth, CIW = ci.catIndexWindowWidth;
  const int n = GetVisibleSourceCount();
  const int nd = GetVisibleDestinationCount();
  const int thumb = GetSystemMetrics(SM_CXHTHUMB);

  // 1. Destination controls; each takes the height its content needs.
  int Bc = T + 2 * M + kDestinationControlHeight;
  for (int k = 0; k < kMaxButtons; ++k) {
    CDestinationControl* control = m_destinationControls[k].get();
    if (k >= nd) {
      control->ShowWindow(SW_HIDE);
      continue;
    }
    control->MoveWindow(2 * M + k * CX, T + 2 * M, CW, kDestinationControlHeight);
    control->ShowWindow(SW_SHOW);
    if (k == 0) {
      CRect r;
      control->GetWindowRect(&r);
      ScreenToClient(&r);
      Bc = r.bottom;
    }
  }
  const int Rd = nd > 0 ? 2 * M + CW + (nd - 1) * CX : 2 * M + CW;

  // 2. Destination scroll bar.
  const bool destinationsScroll = m_pControlMap && m_pControlMap->GetDestinationGroupSize() > nd;
  m_destinationScroll->MoveWindow(2 * M, Bc + 2, Rd - 2 * M, thumb);
  m_destinationScroll->ShowWindow(destinationsScroll ? SW_SHOW : SW_HIDE);
  const int dB = destinationsScroll ? Bc + 2 + thumb + M : Bc + M + GetSystemMetrics(SM_CYCAPTION);

  // 3. "Destinations" group.
  m_destinationsGroup->MoveWindow(M, T, Rd, dB - T);
  m_destinationsGroup->ShowWindow(SW_SHOW);
  const int destinationsRight = M + Rd;

  // 4. Level rows.
  const int y0 = dB + 2 * M + 15;
  const int xl = PW + 2 * M;
  const int xs = PW + 3 * M + LW;
  int rows = 0;
  int rowTop[kLevels] = {};
  for (int level = 0; level < kLevels; ++level) {
    if (!IsRowLevel(level)) {
      m_levelButtons[level]->ShowWindow(SW_HIDE);
      m_levelBars[level]->ShowWindow(SW_HIDE);
      continue;
    }
    rowTop[level] = y0 + rows * LV;
    ++rows;
    m_levelButtons[level]->MoveWindow(xl, rowTop[level], LW, LH);
  }
  const int yL = rows > 0 ? y0 + (rows - 1) * LV + LH : y0 - LV + LH;

  // 5. Source row, Follow, "Salvo..." and the bars.
  const int ys = yL + 5;
  std::vector<int> indicatorLevels, allRouterLevels;
  for (int level = 0; level < kTableLevels; ++level) {
    if (!m_routerLevels.TestBit(level)) continue;
    allRouterLevels.push_back(level);
    if (m_selectedLevels.TestBit(level)) indicatorLevels.push_back(level);
  }
  for (int i = 0; i < kMaxButtons; ++i) {
    if (i < n) {
      m_sourceButtons[i]->MoveWindow(xs + i * SW, ys, SW, SH);
      m_sourceButtons[i]->ShowWindow(SW_SHOW);
    } else {
      m_sourceButtons[i]->ShowWindow(SW_HIDE);
    }
    if (m_indicators[i]) {
      m_indicators[i]->MoveWindow(xs + i * SW, ys + SH, SW, SH);
      m_indicators[i]->SetVisibleSections(i < n ? indicatorLevels : allRouterLevels);
      m_indicators[i]->ShowWindow(m_signalPresenceOn && i < n ? SW_SHOW : SW_HIDE);
    }
  }
  m_follow->MoveWindow(xl, ys, LW, LH);
  if (m_shownLevels >= 2) m_follow->ShowWindow(SW_SHOW);
  if (CCustomButton* salvo = GetSalvoButton(); salvo && salvo->GetSafeHwnd()) {
    salvo->MoveWindow(xl, ys + SH - LH, LW, LH);
    if (m_pPrefs->m_Preferences.allowFiringSalvos || m_pPrefs->m_Preferences.allowEditingSalvos)
      salvo->ShowWindow(SW_SHOW);
  }
  const int rowRight = n > 0 ? xs + n * SW : xs + SW;
  for (int level = 0; level < kLevels; ++level) {
    if (!IsRowLevel(level)) continue;
    m_levelBars[level]->SetCellCount(n);
    int top = rowTop[level];
    int height = BH;
    if (BH > LH)
      height = LH;
    else
      top += (LH - BH + 1) / 2;
    m_levelBars[level]->MoveWindow(xs, top, rowRight - xs, height);
    m_levelBars[level]->ShowWindow(SW_SHOW);
  }

  // 6. Source scroll bar.
  const int scrollTop = ys + SH + (m_signalPresenceOn ? SH : 0) + 2;
  const bool sourcesScroll = m_pControlMap && m_pControlMap->GetSourceGroupSize() > n;
  m_sourceScroll->MoveWindow(xs, scrollTop, rowRight - xs, thumb);
  m_sourceScroll->ShowWindow(sourcesScroll ? SW_SHOW : SW_HIDE);
  const int Bs = sourcesScroll ? scrollTop + thumb + M : ys + SH + M;

  // 7. "Sources" group with the "Preset" group inside.
  const int sourcesRight = rowRight + M;
  m_sourcesGroup->MoveWindow(M, dB + M, sourcesRight - M, Bs - (dB + M));
  m_sourcesGroup->ShowWindow(SW_SHOW);
  const CRect preset(2 * M, dB + M + static_cast<int>(1.5 * M), M + PW, scrollTop + thumb);
  m_presetGroup->MoveWindow(&preset);
  m_levelPreset->MoveWindow(preset.left + 5, preset.top + 15, preset.Width() - 10, preset.Height() - 20);

  // 8. "Category / Index" group.
  const int Y = std::max(destinationsRight, sourcesRight);
  const int ciBottom = ci.alignWithDestControl == 1 ? dB : Bs;
  m_categoryGroup->MoveWindow(Y + M, T, CIW, ciBottom - T);
  m_categoryIndex->MoveWindow(Y + M + 10, T + 20, CIW - 20, ciBottom - 10 - (T + 20));

  // The salvo preset group has no place on this panel.
  if (CNXPresetControl* group = GetPresetControl(); group && group->GetSafeHwnd() && !IsPresetPending())
    group->ShowWindow(SW_HIDE);

  // 9. Active salvos beside the "Destinations" group.
  if (CNXActiveSalvos* box = GetActiveSalvos(); box && box->GetSafeHwnd() && !m_pPrefs->m_Preferences.showActiveSalvos)
    box->ShowWindow(SW_HIDE);
  if (m_pPrefs->m_Preferences.showActiveSalvos) {
    const int left = destinationsRight + M;
    const int width = Y - left;
    const int top = destinationsRight < sourcesRight ? T : dB + M;
    const int height = dB - top;
    CNXActiveSalvos* box = GetActiveSalvos();
    if (width < 10 || height < 20) {
      if (box && box->GetSafeHwnd()) box->ShowWindow(SW_HIDE);
      PanelMessageBox(kNoRoomForActiveSalvos, "Can't Fit", MB_OK | MB_ICONEXCLAMATION);
    } else if (box && box->GetSafeHwnd()) {
      box->MoveWindow(left, top, width, height);
      box->ShowWindow(SW_SHOW);
    }
  }

  // 10. The window keeps its corner and takes the groups' size.
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  const int width = Y + CIW + 3 * M;
  const int height = Bs + M + std::max(0, window.Height() - client.Height());
  if (width > GetSystemMetrics(SM_CXFULLSCREEN) || height > GetSystemMetrics(SM_CYFULLSCREEN)) {
    ShowWindow(SW_HIDE);
    PanelMessageBox(AfxLoadString(IDS_PANEL_TOO_LARGE), nullptr, MB_OK | MB_ICONERROR);
    PostMessage(WM_CLOSE);
    return false;
  }
  MoveWindow(window.left, window.top, width, height);
  ShowWindow(SW_SHOW);
  return true;
}

// ---- closing

void CNXMultiBusPanel::OnClose() {
  // From here on no handler may touch a child (a modem panel keeps the
  // flag down to hear the hang-up). The soft panel's close then stores the
  // window and the selected destination.
  if (GetConnectionType() != 1) SetClosing();
  ShowWindow(SW_HIDE);
  DestroyChildren();
  CNXSoftPanel::OnClose();
}
