/*
 * Runs a router control window where the operator picks a destination from a scrolled page of
 * lines and routes sources to it, on all its levels or on chosen ones. OnDatabaseReload fills the
 * child controls from the control map and router image, then LayoutControls sizes the window
 * around them. Key presses come in through OnCommand or the hooks given to m_rows, and engine
 * reports through the On...Changed handlers. Nearly all of this hangs on m_selectedDestination, a
 * position in the destination group and not a destination number. Handlers test m_created and
 * m_closing before they touch a child.
 */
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
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NonClientArea.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNXMultiBusPanel, CNXSoftPanel)

namespace {

constexpr const char* kMultiBusGroupsMissing =
    "Unable to load logical sources and destinations from PAN file. Please update\nthe panel's PAN file to match "
    "with the running database before continuing.";
constexpr const char* kNoRoomForActiveSalvos =
    "Specified settings in .PAN do not allow\nroom for Active Salvos Control\n";
constexpr UINT kMultiBusHelpTopic = 143;
// Keeps levels 0 to 7: a router mask of 0x1FF comes out as 0xFF.
constexpr DWORD kMultiBusLevelMask = 0xFF;
constexpr int kDestinationControlHeight = 20;
// Below this width (or 20 pixels of height) the active salvos get no box.
constexpr int kMinActiveSalvosWidth = 10;

// Cuts a name to 20 characters plus the terminator; blanks inside or around it stay. A null name
// gives an empty string, so callers may pass on what a lookup returned.
CString TrimmedName(const char* name) {
  char out[21] = "";
  std::snprintf(out, sizeof out, "%s", name ? name : "");
  return out;
}

}  // namespace

// The hooks are matched by position, and the source press and level press callbacks take the same
// arguments, so swapping them would go unnoticed by the compiler. The second hook hands the rows
// the levels that are both on this panel and valid for the selected destination, which is why
// m_rows.destinationLevels must be updated whenever the selection changes.
CNXMultiBusPanel::CNXMultiBusPanel(const char* panelFilePath) : CNXSoftPanel(panelFilePath) {
  m_rows.SetHooks({[this](int level) { return IsRowLevel(level); },
                   [this] { return m_routerPanelLevels.Value() & m_rows.destinationLevels.Value(); },
                   [this] { ShowCrosspoints(); }, [this] { FollowReset(); },
                   [this](int button) { OnSourcePress(button); }, [this](int level) { OnLevelPress(level); },
                   [this] { OnFollowPress(); }});
  MapMessage(CNXLockProtectControl::kMsgDestLock, &CNXMultiBusPanel::OnDestinationLockButton);
  MapMessage(CNXLockProtectControl::kMsgDestProtect, &CNXMultiBusPanel::OnDestinationProtectButton);
  // F1 and the help command open this panel's own topic.
  MapCommand(ID_PANEL_HELP_COMMAND, std::function<void()>([this] { ShowHelpContents(); }));
  // A nonzero result tells the framework that the help request was handled; with zero it would go
  // on looking for another window to answer it.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               ShowHelpContents();
               return TRUE;
             }));
}

CNXMultiBusPanel::~CNXMultiBusPanel() = default;

// ---- lists of the panel file

std::vector<int> CNXMultiBusPanel::ParseNumberList(const char* text) {
  // Turns a list such as "3, 5-7" into 3, 5, 6, 7, in the order written and with duplicates kept.
  // An item that is no number or range is skipped and the rest still counts; null or blank text
  // gives an empty list. The numbers are returned as written: whether they count from 0 or 1 is
  // for the caller to decide.
  std::vector<int> out;
  if (!text) return out;
  const std::string all(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    std::string item = all.substr(start, end - start);
    // Moved on before the item is looked at, so that each continue below still makes progress. For
    // the last item end is the text's size, start becomes size + 1 and the loop ends.
    start = end + 1;
    auto trim = [](std::string s) {
      const size_t a = s.find_first_not_of(" \t");
      if (a == std::string::npos) return std::string();
      return s.substr(a, s.find_last_not_of(" \t") - a + 1);
    };
    item = trim(item);
    if (item.empty()) continue;
    // Takes digits only, so a second dash as in "1-2-3" or an open range as in "5-" makes the item
    // invalid. The limit of nine digits keeps the value within a 32-bit long.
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
    // Ranges may run downwards: "7-5" gives 7, 6, 5. The end is tested after the number is stored,
    // so both ends are included and "4-4" gives a single 4.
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
  return i >= 0 && i < kMaxButtons ? m_rows.sourceRow.Button(i) : nullptr;
}
// The index is a place on the visible page, not a position in the group. The result is null when
// the index is out of range and also while the children do not exist; the panel keeps ownership,
// so a caller must not hold the pointer past DestroyChildren.
CDestinationControl* CNXMultiBusPanel::GetDestinationControl(int k) const {
  return k >= 0 && k < kMaxButtons ? m_destinationControls[k].get() : nullptr;
}
CCellBar* CNXMultiBusPanel::GetLevelBar(int level) const {
  return level >= 0 && level < kLevels ? m_rows.levelBars[level].get() : nullptr;
}
CCustomButton* CNXMultiBusPanel::GetLevelButton(int level) const {
  return level >= 0 && level < kLevels ? m_rows.levelButtons[level].get() : nullptr;
}
CSignalPresenceIndicatorExEx* CNXMultiBusPanel::GetIndicator(int i) const {
  return i >= 0 && i < kMaxButtons ? m_rows.indicators[i].get() : nullptr;
}

// Zero without a control map, so the loops over the page then do nothing. Callers index
// m_destinationControls with this count without a check of their own, so it must not exceed
// kMaxButtons.
int CNXMultiBusPanel::GetVisibleDestinationCount() const {
  return m_pControlMap ? m_pControlMap->GetVisibleDestinationCount(kMaxButtons) : 0;
}

int CNXMultiBusPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  return CreateChildren();
}

// Makes every child once, at a placeholder size; LayoutControls gives them their real places after
// the database has been read. The first failure returns -1, which makes the window's own creation
// fail, and m_created is not set on that path.
int CNXMultiBusPanel::CreateChildren() {
  m_selectedDestination = 0;
  m_rows.sourceRow.ClearSelection();
  m_highlightedDestination = 0;
  m_rows.levelChoiceMode = 0;
  const CRect place(0, 0, 10, 10);
  if (m_rows.CreateSources(IDC_SOURCE_FIRST, IDC_SOURCE_SCROLL) == -1) return -1;
  m_attributes = std::make_unique<CNXDestAttributes>();
  const CNXLockProtectPreferences lockPrefs(GetPanelFilePath());
  // All kMaxButtons lines are created whatever the group's size, because a reload can change how
  // many are needed; LayoutControls shows the first ones and hides the rest. Their ids must stay
  // consecutive, since OnCommand and PositionOfControl find the line by subtracting
  // IDC_DESTINATION_FIRST.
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
  // Until the database gives its own, the panel file colours the levels.
  for (int level = 0; level < kLevels; ++level) m_levelColors[level] = m_pPrefs->m_LevelColors.levels[level];
  if (m_rows.CreateLevels(IDC_LEVEL_BAR_FIRST, IDC_LEVEL_BUTTON_FIRST) == -1) return -1;
  if (m_rows.CreateFollow(IDC_FOLLOW) == -1) return -1;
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
  // Handlers touch the children only from here on.
  m_created = 1;
  return 0;
}

// Clears m_created first, because destroying a window can send messages back to this panel, and
// handlers must already see that the children are going. It also works after a creation that
// stopped half way: empty pointers and controls without a window are passed over.
void CNXMultiBusPanel::DestroyChildren() {
  m_created = 0;
  auto destroy = [](auto& p) {
    if (p && p->GetSafeHwnd()) p->DestroyWindow();
    p.reset();
  };
  m_rows.Destroy();
  for (auto& d : m_destinationControls) destroy(d);
  destroy(m_destinationScroll);
  destroy(m_sourcesGroup);
  destroy(m_destinationsGroup);
  destroy(m_categoryIndex);
  destroy(m_categoryGroup);
  destroy(m_levelPreset);
  destroy(m_presetGroup);
  m_attributes.reset();
}

// ---- levels and positions

bool CNXMultiBusPanel::IsRowLevel(int level) const {
  return level >= 0 && level < kLevels && m_routerPanelLevels.TestBit(level);
}

bool CNXMultiBusPanel::IsShownLevel(int level) const { return m_rows.IsShownLevel(level); }

// Translates a position in the destination group into the router's destination number. Line k of
// the page stands for position m_firstVisibleDestination + k, and engine calls need the number, so
// most paths pass through here.
int CNXMultiBusPanel::DestinationAt(int position) const {
  return m_pControlMap ? m_pControlMap->GetDestinationAt(position) : -1;
}

// Searches upwards from the given position; a negative start counts as 0, and -1 means not found.
// A group may list a destination more than once: for the group 4, 7, 4, destination 4 is found at
// 0 from the start and at 2 when the search starts from 1.
int CNXMultiBusPanel::PositionOfDestination(int destination, int from) const {
  if (!m_pControlMap) return -1;
  for (int pos = std::max(0, from); pos < m_pControlMap->GetDestinationGroupSize(); ++pos)
    if (m_pControlMap->GetDestinationAt(pos) == destination) return pos;
  return -1;
}

CNXBitFlag CNXMultiBusPanel::DestinationLevels(int destination) const {
  // The cast is there only because GetRouterImage is not const. A destination the image does not
  // know yields empty flags, so no level counts as valid for it.
  const CLogicalDestination* d = const_cast<CNXMultiBusPanel*>(this)->GetRouterImage().GetLogicalDestination(destination);
  return d ? d->GetValidLevelFlags() : CNXBitFlag();
}

// ---- database

void CNXMultiBusPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  m_rows.OpenDatabase();
}

void CNXMultiBusPanel::OnPartChanged12() {
  if (m_closing) return;
  m_rows.SetTitle();
}

void CNXMultiBusPanel::OnDatabaseReload() {
  if (m_closing) return;
  // Remembered as a destination number before the base class reloads, because the same position
  // may stand for another destination afterwards.
  const int chosen = m_created && m_selectedDestination >= 0 ? DestinationAt(m_selectedDestination) : -1;
  CNXSoftPanel::OnDatabaseReload();
  m_rows.SetTitle();
  CRouterImage& image = GetRouterImage();
  m_rows.routerLevels = image.GetLevelEnableMask();
  // A level gets a row only if the router has it enabled, the panel selects it and it lies within
  // the mask. With router levels 0x1F and selected levels 0x2D the panel is left with 0x0D, that
  // is levels 0, 2 and 3.
  m_routerPanelLevels = CNXBitFlag(m_rows.routerLevels.Value() & m_selectedLevels.Value() & kMultiBusLevelMask);
  if (!m_created || !m_pControlMap) return;

  const int groupSize = m_pControlMap->GetDestinationGroupSize();
  const int nd = GetVisibleDestinationCount();
  // The engine reloads on every new connection (a restarted engine host
  // says "changed" of the same database): the bus the operator chose stays
  // chosen while the group still holds it, and only a group without it
  // starts again at its first destination.
  int kept = -1;
  if (chosen >= 0)
    kept = DestinationAt(m_selectedDestination) == chosen ? m_selectedDestination : PositionOfDestination(chosen, 0);
  // With 20 destinations and 8 lines the last page starts at 12. If the page starts at 5 and
  // position 10 is kept, 10 lies within 5 to 12 and the page stays. If position 18 is kept it is
  // not on that page, and the new start is the smaller of 18 and 12, so 12.
  const int shownFirst = m_firstVisibleDestination;
  // An empty group leaves -1 here; the press and take handlers test for that before they ask for a
  // destination.
  m_selectedDestination = kept >= 0 ? kept : groupSize > 0 ? 0 : -1;
  m_highlightedDestination = m_selectedDestination;
  // The page shown stays while it still shows the chosen bus.
  if (kept >= 0 && shownFirst <= kept && kept < shownFirst + nd && shownFirst <= std::max(0, groupSize - nd))
    m_firstVisibleDestination = shownFirst;
  else
    m_firstVisibleDestination = std::max(0, std::min(m_selectedDestination, groupSize - nd));
  // With either group empty there is nothing to fill the rows and lists with, so the reload ends
  // here, before the level rows, the layout and the category lists.
  if (m_pControlMap->GetSourceGroupSize() == 0 || groupSize == 0) {
    ShowWindow(SW_SHOW);
    PanelMessageBox(kMultiBusGroupsMissing, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }

  // Must precede FollowReset further down, which works out the shown levels from these flags.
  m_rows.destinationLevels = DestinationLevels(DestinationAt(m_selectedDestination));
  RefreshDestinationControls(false);
  for (int k = 0; k < nd; ++k)
    m_destinationControls[k]->SetSelected(k == m_highlightedDestination - m_firstVisibleDestination);
  // The scroll position is the first visible position itself, so the range ends at the last full
  // page: 20 destinations on 8 lines give 0 to 12, and a group that fits gives 0 to 0.
  m_destinationScroll->SetScrollRange(0, std::max(0, groupSize - nd), FALSE);
  m_destinationScroll->SetScrollPos(m_firstVisibleDestination);

  // The level rows of both category controls.
  m_categoryIndex->Clear();
  m_levelPreset->Clear();
  // "*" takes all levels the router has enabled, "." or nothing takes the panel's own, and
  // anything else is read as a list. Levels in that list count from 0, unlike the sources and
  // destinations in LoadCategoryLists: "0,2-3" sets bits 0, 2 and 3. Numbers beyond the database's
  // levels are dropped.
  const CString levelsKey = m_pPrefs->m_CategoryIndex.levels;
  m_categoryLevels.Clear();
  if (levelsKey == "*") {
    m_categoryLevels = CNXBitFlag(m_rows.routerLevels.Value() & kMultiBusLevelMask);
  } else if (levelsKey == "." || levelsKey.IsEmpty()) {
    m_categoryLevels = m_routerPanelLevels;
  } else {
    for (int level : ParseNumberList(levelsKey))
      if (level >= 0 && level < kLevels && level < image.GetLevelCount()) m_categoryLevels.SetBit(level);
  }
  // Rows are packed while levels may have gaps: levels 0, 2 and 5 fill rows 0, 1 and 2.
  // SetRowLevel ties the two together; the later calls for colour, name, status and enabling all
  // pass the level, never the row.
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
      m_rows.ShowLevel(level);
      m_levelPreset->SetLevelColour(level, colour);
      m_levelPreset->SetLevelName(level, image.GetLevelName(level));
    }
    if (m_categoryLevels.TestBit(level)) {
      m_categoryIndex->SetLevelColour(level, colour);
      m_categoryIndex->SetLevelName(level, image.GetLevelName(level));
    }
  }

  m_rows.ResetSourceScroll();
  FollowReset();

  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  // The keys are measured where they stand: the layout places them first.
  if (!LayoutControls()) return;
  // Fonts are fitted only on a visible window, after the layout has given the keys their real
  // size.
  if (IsWindowVisible()) {
    m_rows.FitLevelFont();
    // The destination lines are short: a font that outgrows them keeps
    // the controls' own.
    CFont* font = std::abs(m_rows.levelFonts->GetFontHeight()) <= CDestinationControl::kLevelLineHeight - 2
                      ? m_rows.levelFonts->GetFont()
                      : nullptr;
    for (int k = 0; k < nd; ++k) m_destinationControls[k]->SetDisplayFont(font);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  PollForStatus();
  // Comes last and only adds entries. It relies on both controls having been cleared earlier in
  // this reload; called on its own it would list everything twice.
  LoadCategoryLists();
}

void CNXMultiBusPanel::LoadCategoryLists() {
  CRouterImage& image = GetRouterImage();
  const HWND me = GetSafeHwnd();
  // Returns numbers counted from 0. "*" gives the whole database, "." or an empty key the panel's
  // group in its own order. A list counts from 1: with 16 destinations "1,3-4,99" gives 0, 2, 3,
  // and the 99 is dropped.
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
    // ShowCategoryDestination asks the control which destination is chosen, so the selection has
    // to be made first.
    m_categoryIndex->SelectDestinationAt(0);
    ShowCategoryDestination();
    CNX_CategoryNameManager& categories = image.GetCategoryNames();
    // GetNext moves a cursor held by the image's own name manager, not by this function. Each walk
    // therefore starts with Rewind; without the second one the source categories would start where
    // the destination walk stopped and come out empty.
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
  // The preset control offers the panel's source group, whatever the category keys of the panel
  // file say, because it takes to the bus selected on this panel. A source missing from the image
  // still gets an entry, with an empty name.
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

// Reads the control map again and starts over at the first destination. The reload finds position
// 0 selected, keeps it and so turns back to the first page. The layout at the end also covers a
// reload that returned early because a group was empty.
void CNXMultiBusPanel::Rebuild() {
  if (m_closing || !m_pControlMap) return;
  m_rows.ReloadControlMap();
  m_selectedDestination = 0;
  OnDatabaseReload();
  // A reload that found the panel too large has said so and posted the
  // close: a second layout would say it again.
  if (!m_tooLarge) LayoutControls();
}

// ---- what the controls show

void CNXMultiBusPanel::ShowDestinationLock(int position) {
  const int k = position - m_firstVisibleDestination;
  if (k < 0 || k >= GetVisibleDestinationCount()) return;
  ShowLockState(position, *m_attributes, m_destinationControls[k]->GetLockProtectControl());
}

// Brings the visible lines up to date for the current page and reads the lock state of the whole
// group anew. The texts are asked for when scrolling, since a line then stands for another
// destination and would otherwise go on showing the sources of the previous one.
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
  // Covers the whole group and not just the page, so that m_attributes is right for positions that
  // are scrolled into view later. A lock is asked for first and hides a protect: a destination
  // that reports both is entered as locked.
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

// Puts the panel back to following the selected destination on all its usable levels. It runs
// after a new selection, a reload and a press of Follow. The rows are reset first, because the
// preset control's state is read from m_rows.shownLevels and IsShownLevel afterwards; a preset row
// is enabled only while its level is shown.
void CNXMultiBusPanel::FollowReset() {
  if (!m_created) return;
  m_rows.ResetLevels(m_selectedLevels);
  m_levelPreset->SetMultiLevel(m_rows.shownLevels > 1);
  for (int level = 0; level < kLevels; ++level)
    if (IsRowLevel(level)) m_levelPreset->EnableLevel(level, IsShownLevel(level));
  m_rows.FinishFollowReset();
}

void CNXMultiBusPanel::ShowCrosspoints() {
  if (!m_pControlMap) return;
  const int destination = DestinationAt(m_selectedDestination);
  for (int level = 0; level < kLevels; ++level) {
    if (!IsShownLevel(level)) continue;
    // Without a list for the routed source the bar is cleared: the previous
    // destination's source must not stay on show.
    m_rows.LightSources(level, GetLiveCrosspoint(level, destination));
  }
}

// ---- notifications

void CNXMultiBusPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  // The numbers are checked before even the base class sees them. The base class gets the change
  // whether or not the children exist; only the drawing below needs them, hence the second test.
  if (m_closing || !m_rows.IsCrosspointInRange(level, destination, source)) return;
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_created || !m_pControlMap) return;
  // A preset report (the category takes collect one) is not what the
  // router routes.
  if (flags == 8) return;
  char label[32] = "";
  SourceLabel(level, source, label);
  if (IsRowLevel(level)) {
    const int nd = GetVisibleDestinationCount();
    // The search does not stop at the first hit: a destination listed twice on the page has two
    // lines, and both must show the new source.
    for (int k = 0; k < nd; ++k) {
      if (DestinationAt(m_firstVisibleDestination + k) != destination) continue;
      if (m_destinationControls[k]->GetValidLevels().TestBit(level))
        m_destinationControls[k]->SetSourceText(level, label);
    }
  }
  // Compares with the selected destination, not with what is on the page, so the source keys and
  // level bars stay right while the selected line is scrolled out of view.
  if (destination == DestinationAt(m_selectedDestination) && IsShownLevel(level)) m_rows.ShowRoutedSource(level, source);
  if (destination == m_categoryIndex->GetDestination() && m_categoryLevels.TestBit(level))
    m_categoryIndex->SetLevelStatus(level, label, source);
}

// Common path of lock and protect reports. The level only decides whether the report concerns this
// panel; the state itself is kept per destination. In the category control the two exclude each
// other, so switching one on takes the other off, while switching one off leaves the other as it
// was.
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
  // Continues one past each hit until nothing is found, so every entry of a destination listed
  // more than once is marked. Positions off the page are recorded too, and ShowDestinationLock
  // skips their drawing.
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
  if (m_closing || !m_rows.IsSourceParameterInRange(level, source)) return;
  CNXSoftPanel::OnSourceParameter(level, source, value);
  m_rows.ShowSourceParameter(level, source, value);
}

// ---- the operator's actions

BOOL CNXMultiBusPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A zero lParam means a menu or accelerator command, which belongs to the base class. The test
  // of m_created comes first because the lines below use the child pointers without checking them.
  if (m_created && !m_closing && lParam != 0) {
    const HWND from = static_cast<HWND>(lParam);
    // The salvo children share low ids with the source keys: only the
    // panel's own children count.
    if (code == BN_CLICKED) {
      if (m_rows.Click(id, from)) return TRUE;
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
  if (m_closing || !m_created || !m_pControlMap || m_selectedDestination < 0) return;
  m_rows.PressSource(button, DestinationAt(m_selectedDestination));
}

void CNXMultiBusPanel::OnLevelPress(int level) {
  if (m_closing || !m_created) return;
  m_rows.PressLevel(level);
}

void CNXMultiBusPanel::OnFollowPress() {
  if (m_closing || !m_created) return;
  FollowReset();
}

void CNXMultiBusPanel::OnDestinationPress(int control) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (control < 0 || control >= GetVisibleDestinationCount()) return;
  const int position = m_firstVisibleDestination + control;
  // Pressing the line already selected does nothing, so the levels the operator has picked for the
  // next take are not reset by it.
  if (position == m_highlightedDestination) return;
  // The old selection may be off the page: with the page starting at 8 and position 3 selected
  // this gives -5, and there is no line to unmark.
  const int previous = m_highlightedDestination - m_firstVisibleDestination;
  if (previous >= 0 && previous < GetVisibleDestinationCount()) m_destinationControls[previous]->SetSelected(FALSE);
  m_destinationControls[control]->SetSelected(TRUE);
  m_highlightedDestination = m_selectedDestination = position;
  // The new destination's levels must be in place before FollowReset, which would otherwise show
  // the rows for the levels of the previous one.
  m_rows.destinationLevels = DestinationLevels(DestinationAt(position));
  FollowReset();
}

// Turns a line's control id into a group position: id IDC_DESTINATION_FIRST + 3 with the page
// starting at 8 gives 11. The result is -1 for ids outside the visible lines and while the panel
// is being built or closed, so the button handlers need no other test.
int CNXMultiBusPanel::PositionOfControl(WPARAM controlId) const {
  if (m_closing || !m_created || !m_pControlMap) return -1;
  const int k = static_cast<int>(controlId) - static_cast<int>(IDC_DESTINATION_FIRST);
  if (k < 0 || k >= GetVisibleDestinationCount()) return -1;
  return m_firstVisibleDestination + k;
}

LRESULT CNXMultiBusPanel::OnDestinationLockButton(WPARAM wParam, LPARAM) {
  // Acts on the destination whose line holds the button, which need not be the selected one, and
  // leaves the selection alone. OnDestinationProtectButton works in the same way.
  if (const int pos = PositionOfControl(wParam); pos >= 0) m_rows.ToggleLock(*m_attributes, pos, DestinationAt(pos));
  return 0;
}

LRESULT CNXMultiBusPanel::OnDestinationProtectButton(WPARAM wParam, LPARAM) {
  if (const int pos = PositionOfControl(wParam); pos >= 0) m_rows.ToggleProtect(*m_attributes, pos, DestinationAt(pos));
  return 0;
}

// Shows routing, level enables and lock state for the destination chosen in the category control,
// which is independent of the panel's selected bus. Multi-level operation is offered only if at
// least two of the listed levels are valid for it. With nothing chosen the control keeps what it
// shows.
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
      // The new state is the opposite of what the engine reports now, not of what the button
      // shows. Nothing is drawn here; the display is changed by HoldChanged when the report
      // arrives.
      if (d >= 0) LockDestinationChecked(d, IsLogDestLocked2(me, d) ? 0 : 1);
      break;
    case CCICtl::kNotifyProtect:
      if (d >= 0) ProtectDestinationChecked(d, IsLogDestProtected2(me, d) ? 0 : 1);
      break;
    // The category control announces a take with the preset control's code. Levels without a
    // chosen source are left out of the list.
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

// Takes to the panel's selected bus, where the take of the category control goes to the
// destination chosen in that control. Only levels with a row and a chosen source take part.
void CNXMultiBusPanel::OnPresetTakeNotify() {
  if (m_closing || !m_created || m_selectedDestination < 0) return;
  std::vector<std::pair<int, int>> takes;
  for (int level = 0; level < kLevels; ++level)
    if (IsRowLevel(level) && m_levelPreset->IsSourceChosen(level))
      takes.emplace_back(level, m_levelPreset->GetChosenSource(level));
  TakeLevelsAsPreset(DestinationAt(m_selectedDestination), takes);
}

// Sends one source per level to a single destination as one preset, so that the levels switch
// together. The pairs hold the level first and the source second. An empty list raises no message
// box unless preset mode itself could not be entered.
void CNXMultiBusPanel::TakeLevelsAsPreset(int destination, const std::vector<std::pair<int, int>>& levelSources) {
  const HWND me = GetSafeHwnd();
  int counts[2] = {0, 0};
  int collected = 0;
  bool selected = false;
  // May run twice, so it resets the counters itself; the second run gathers every level anew,
  // because the preset of the first has been released or never existed.
  auto take = [&]() -> int {
    counts[0] = counts[1] = 0;
    collected = 0;
    // Without a preset (the engine is gone) each level would go to the
    // router on its own.
    selected = SelectPresetMode(me, -1, 1, counts) != 0;
    // No preset was entered, so there is none to release. The code returned tells a lost link, for
    // which the operator may be asked, from a connected router that gave no answer, which is
    // reported at the end.
    if (!selected)
      return ::GetConnectionState() == engine::kNotConnected ? engine::kNotConnected : engine::kNoRouterResponse;
    // Each level goes into the window's preset, with the lock and protect
    // questions of a single take.
    for (const auto& [level, source] : levelSources) {
      CNXBitFlag one;
      one.SetBit(level);
      // Counts only what TakeSource accepted: if it returns 0 for one of three levels, collected
      // is 2 and the preset goes out with the other two.
      collected += TakeSource(&one, source, destination, 1) ? 1 : 0;
    }
    const int rc = TakePreset(me, 0, counts);
    // Released whatever TakePreset returned; otherwise the window would stay in preset mode and
    // the operator's next single take would be collected and not sent.
    ReleasePresetMode(me);
    return rc;
  };
  int rc = take();
  // The router away: the operator is asked as for a single take, and the
  // preset goes out once the Yes has brought the link back; when it has
  // not, the question's own box says the take was not sent.
  if (rc == engine::kNotConnected && (collected > 0 || !selected)) {
    if (!ReportTakeOutcome(TAKE_NOT_CONNECTED)) return;
    rc = take();
    if (rc == engine::kNotConnected) {
      ShowMessageBox(this, kTakeNotSentText, nullptr, MB_OK | MB_ICONSTOP);
      return;
    }
  }
  // A preset the router refused, or a level it left because another owner
  // holds the destination, must not pass for a take that went through: the
  // preset's own boxes tell the operator.
  if (collected > 0 || !selected) ReportSalvoResult(rc, counts);
}

// ---- scrolling

void CNXMultiBusPanel::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A scroll message without a control comes from the window's own bar, which this panel does not
  // use.
  if (m_closing || !m_created || !m_pControlMap || !pScrollBar) return;
  if (pScrollBar == m_rows.sourceRow.ScrollBar()) {
    m_rows.ScrollSources(nSBCode, nPos);
    return;
  }
  if (pScrollBar != m_destinationScroll.get()) return;
  const int page = GetVisibleDestinationCount();
  const int pos = CBusPanelRows::ScrollTarget(*pScrollBar, nSBCode, nPos, page);
  // Reaching an end, or a message that moves nothing, stops here and saves asking the engine for
  // every line again.
  if (pos == pScrollBar->GetScrollPos()) return;
  // Set before the refresh, which reads it to find the destination of each line. The selection is
  // not changed by scrolling: the loop below marks its line if it is on the new page and otherwise
  // marks none.
  m_firstVisibleDestination = pos;
  RefreshDestinationControls(true);
  for (int k = 0; k < page; ++k)
    m_destinationControls[k]->SetSelected(k == m_selectedDestination - m_firstVisibleDestination);
  m_destinationScroll->SetScrollPos(pos);
}

// ---- system menu

void CNXMultiBusPanel::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CNXSoftPanel::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  if (!bSysMenu || !pPopupMenu) return;
  // The panel file is read each time the menu opens, and both entries are off by default. The
  // system menu lives as long as the window, so GetMenuState is asked first: -1 means the entry is
  // missing. One of the two is enough to test, as they are added together.
  const BOOL disconnect =
      GetPrivateProfileInt("AdditionalMenuEntries", "EnableSourceDisconnect", 0, GetPanelFilePath()) != 0;
  if (disconnect && pPopupMenu->GetMenuState(ID_MOVE_DESTINATIONS, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    pPopupMenu->AppendMenu(MF_STRING, ID_DISCONNECT_SOURCE, "Disconnect Selected Source");
    pPopupMenu->AppendMenu(MF_STRING, ID_MOVE_DESTINATIONS, "Move Destinations from Selected Source");
  }
  CBusPanelRows::AppendTakeMultiple(pPopupMenu, ID_TAKE_MULTIPLE);
}

// Moves whatever is fed by the selected source key over to newSource; -1 stands for no source and
// serves the disconnect command. Without a selected key, or with a key that has no source, nothing
// happens.
void CNXMultiBusPanel::MoveSourceCommand(int newSource) {
  if (!m_pControlMap || m_rows.sourceRow.GetSelected() < 0) return;
  const int oldSource = m_pControlMap->GetSourceAt(m_rows.sourceRow.GetSelected());
  if (oldSource < 0) return;
  MoveSource(oldSource, newSource, &m_rows.takeLevels, &m_rows.routerLevels);
}

void CNXMultiBusPanel::OnSysCommand(UINT nID, LPARAM lParam) {
  if (m_closing) return;
  if (nID == ID_DISCONNECT_SOURCE) {
    MoveSourceCommand(-1);
    return;
  }
  if (nID == ID_MOVE_DESTINATIONS) {
    CRouterImage& image = GetRouterImage();
    // Filled in source order from 0, so the index chosen in the dialog is the source number and
    // goes to MoveSourceCommand unchanged.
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
  m_rows.TakeMultipleDestinations();
}

// ---- help, window and painting

void CNXMultiBusPanel::ShowHelpContents() { m_rows.ShowHelp(kMultiBusHelpTopic); }

int CNXMultiBusPanel::PanelMessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(this, text, caption, type);
}

void CNXMultiBusPanel::OnSize(UINT nType, int cx, int cy) {
  CNXSoftPanel::OnSize(nType, cx, cy);
  if (m_closing || !m_created) return;
  // LayoutControls ends by resizing the window, which can bring this handler in again before the
  // call returns. When the layout fails the window is hidden and about to close, so the font is
  // left alone.
  if (m_rows.PlaceFromPanelFile() && !LayoutControls()) return;
  m_rows.RefitSourceFont();
}

BOOL CNXMultiBusPanel::OnEraseBkgnd(CDC* pDC) {
  CBusPanelRows::FillFace(*this, *pDC);
  // Tells Windows that the background is done, so that it does not erase it a second time.
  return TRUE;
}

void CNXMultiBusPanel::OnPaint() {
  // Needed even for a plain fill: constructing it validates the update region, without which
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  CBusPanelRows::FillFace(*this, dc);
}

// Places the children from top to bottom and left to right, each step building on the edges found
// before it, and sizes the window last. It returns false if the children are not there or the
// result does not fit the screen; callers must then stop working on the panel.
bool CNXMultiBusPanel::LayoutControls() {
  if (m_closing || !m_created) return false;
  const PanelSizes& s = m_pPrefs->m_Sizes;
  const PanelCategoryIndex& ci = m_pPrefs->m_CategoryIndex;
  const int M = s.margin, LW = s.levelButtonWidth;
  const int SW = s.sourceButtonWidth, SH = s.sourceButtonHeight, T = s.topMargin;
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
    // Only the first line is measured after the move; the scroll bar and the group frame below
    // rely on the others being no taller. Without any line the estimate made above stands.
    if (k == 0) {
      CRect r;
      control->GetWindowRect(&r);
      ScreenToClient(&r);
      Bc = r.bottom;
    }
  }
  // Right edge of the last line, or of one imagined line if there is none. With margin 5, width
  // 100, offset 110 and three lines it is 10 + 100 + 220 = 330. The group frame starts at 5 and is
  // 330 wide, so it ends at 335, one margin beyond the lines.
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
  const int xl = PW + 2 * M;
  // Three columns side by side: with a margin of 5, a preset window of 120 and level buttons of
  // 40, the preset group ends at 125, the level buttons run from 130 to 170 and the source keys
  // start at 175.
  const int xs = PW + 3 * M + LW;
  int rowTop[kLevels] = {};
  // Also fills rowTop, which places the level bars further down, so the buttons have to come
  // before the bars.
  const int yL = m_rows.PlaceLevelButtons(dB + 2 * M + 15, xl, rowTop);

  // 5. Source row, Follow, "Salvo..." and the bars.
  const int ys = yL + 5;
  m_rows.PlaceSourceRow(xs, ys, true);
  m_rows.PlaceFollowAndSalvo(xl, ys, false);
  // An empty source row still keeps the width of one key, so the bars and the group never shrink
  // to nothing. With 8 keys of 60 starting at 175 the row ends at 655.
  const int rowRight = n > 0 ? xs + n * SW : xs + SW;
  m_rows.PlaceLevelBars(xs, rowRight, rowTop, true);

  // 6. Source scroll bar.
  const int scrollTop = ys + SH + (m_rows.signalPresenceOn ? SH : 0) + 2;
  m_rows.PlaceSourceScroll(xs, scrollTop, rowRight - xs);
  // The "Preset" group (step 7) reaches where the scroll bar ends, shown or
  // not: the "Sources" group ends a margin below that, so that it holds it.
  const int Bs = scrollTop + thumb + M;

  // 7. "Sources" group with the "Preset" group inside.
  const int sourcesRight = rowRight + M;
  m_sourcesGroup->MoveWindow(M, dB + M, sourcesRight - M, Bs - (dB + M));
  m_sourcesGroup->ShowWindow(SW_SHOW);
  const CRect preset(2 * M, dB + M + static_cast<int>(1.5 * M), M + PW, scrollTop + thumb);
  m_presetGroup->MoveWindow(&preset);
  m_levelPreset->MoveWindow(preset.left + 5, preset.top + 15, preset.Width() - 10, preset.Height() - 20);

  // 8. "Category / Index" group, right of the wider group; the active
  // salvos below may push it further.
  int Y = std::max(destinationsRight, sourcesRight);
  const bool showSalvos = m_pPrefs->m_Preferences.showActiveSalvos != 0;
  // The salvo box uses the strip between the right edges of the two groups. With edges at 335 and
  // 660 and a margin of 5 it starts at 340 and has 320; if its names need 400, Y grows to 740 and
  // pushes the category group right. If the destinations group is the wider one, the room is minus
  // one margin, Y stays, and step 9 reports that the box does not fit.
  const int salvosLeft = destinationsRight + M;
  if (CNXActiveSalvos* box = GetActiveSalvos(); showSalvos && box && Y - salvosLeft >= kMinActiveSalvosWidth)
    Y = std::max(Y, salvosLeft + box->GetWidthForNames());
  // The category group ends level with the destinations group if the panel file says 1, and
  // otherwise reaches down to the bottom of the sources group.
  const int ciBottom = ci.alignWithDestControl == 1 ? dB : Bs;
  m_categoryGroup->MoveWindow(Y + M, T, CIW, ciBottom - T);
  m_categoryIndex->MoveWindow(Y + M + 10, T + 20, CIW - 20, ciBottom - 10 - (T + 20));

  // The salvo preset group has no place on this panel.
  if (CNXPresetControl* group = GetPresetControl(); group && group->GetSafeHwnd() && !IsPresetPending())
    group->ShowWindow(SW_HIDE);

  // 9. Active salvos beside the "Destinations" group.
  if (CNXActiveSalvos* box = GetActiveSalvos(); box && box->GetSafeHwnd() && !showSalvos) box->ShowWindow(SW_HIDE);
  if (showSalvos) {
    // Where the groups leave no room the box stays out (and says so); where
    // they leave too little for its names, step 8 widened the room.
    const int left = salvosLeft;
    const int width = Y - left;
    const int top = destinationsRight < sourcesRight ? T : dB + M;
    const int height = dB - top;
    CNXActiveSalvos* box = GetActiveSalvos();
    if (width < kMinActiveSalvosWidth || height < 20) {
      if (box && box->GetSafeHwnd()) box->ShowWindow(SW_HIDE);
      PanelMessageBox(kNoRoomForActiveSalvos, "Can't Fit", MB_OK | MB_ICONEXCLAMATION);
    } else if (box && box->GetSafeHwnd()) {
      box->MoveWindow(left, top, width, height);
      box->ShowWindow(SW_SHOW);
    }
  }

  // 10. The window keeps its corner and takes the groups' size.
  CRect window;
  GetWindowRect(&window);
  const int width = Y + CIW + 3 * M;
  // A client rectangle of zero height, so after the conversion its height is that of the caption
  // and borders alone, which is then added to the height the groups need.
  CRect frame(0, 0, width, 0);
  ::CalcWindowRect(GetSafeHwnd(), &frame);
  const int height = Bs + M + frame.Height();
  if (width > GetSystemMetrics(SM_CXFULLSCREEN) || height > GetSystemMetrics(SM_CYFULLSCREEN)) {
    ShowWindow(SW_HIDE);
    // Said once: the close is on its way.
    if (!m_tooLarge) {
      // Set before the message box, because the box runs its own message loop and a layout started
      // from there must not report again. The close is posted, not sent, so the callers up the
      // stack can return while the children still exist.
      m_tooLarge = 1;
      PanelMessageBox(AfxLoadString(IDS_PANEL_TOO_LARGE), nullptr, MB_OK | MB_ICONERROR);
      PostMessage(WM_CLOSE);
    }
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
  // Hidden first, so that the operator does not see the children vanish one by one.
  // DestroyChildren clears m_created, which keeps the handlers off the children even where the
  // closing flag stays down, and it leaves m_selectedDestination as it is for the base class to
  // store.
  ShowWindow(SW_HIDE);
  DestroyChildren();
  CNXSoftPanel::OnClose();
}
