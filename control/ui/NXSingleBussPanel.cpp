/*
 * Lets an operator route sources to one chosen destination on several levels and shows what the
 * router reports back. The panel owns the destination selector, lock control, status displays and
 * group boxes; m_rows handles the source, level and follow keys and calls back through the hooks
 * set in the constructor. OnCreate builds the children, OnDatabaseReload fills them from the
 * router image, and LayoutControls places them and sizes the window. m_selectedDestination is a
 * position in the control map's destination group, which GetDestinationAt turns into the router's
 * number. Handlers test m_closing and m_created before they touch a child.
 */
#include "control/ui/NXSingleBussPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/NXDestAttributes.h"
#include "control/NXLockProtectPreferences.h"
#include "control/Preferences.h"
#include "control/ui/CellBar.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "control/ui/StatusControl.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/RouterEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NonClientArea.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNXSingleBussPanel, CNXSoftPanel)

namespace {

constexpr const char* kSingleBusGroupsMissing =
    "Unable to load logical sources and destinations from PAN file. Please update\nthe panel's PAN file to match "
    "with the running database before continuing.";
constexpr UINT kSingleBusHelpTopic = 142;

}  // namespace

CNXSingleBussPanel::CNXSingleBussPanel(const char* panelFilePath) : CNXSoftPanel(panelFilePath) {
  // The hooks capture this, which is sound because m_rows is a member and cannot outlive the
  // panel.
  m_rows.SetHooks({[this](int level) { return IsRowLevel(level); },
                   [this] {
                     // A level counts only when all three masks have it: selected 0111, router
                     // 0011 and destination 0110 leave 0010, level 1 alone.
                     return m_selectedLevels.Value() & m_rows.routerLevels.Value() & m_rows.destinationLevels.Value();
                   },
                   [this] { ShowCrosspoints(); }, [this] { FollowReset(); },
                   [this](int button) { OnSourcePress(button); }, [this](int level) { OnLevelPress(level); },
                   [this] { OnFollowPress(); }});
  MapControl(CBN_SELCHANGE, IDC_DESTINATION_SELECTOR, &CNXSingleBussPanel::OnDestinationChanged);
  MapControl(CBN_DROPDOWN, IDC_DESTINATION_SELECTOR, &CNXSingleBussPanel::OnSelectorDropDown);
  MapMessage(CNXLockProtectControl::kMsgLock, &CNXSingleBussPanel::OnLockButton);
  MapMessage(CNXLockProtectControl::kMsgProtect, &CNXSingleBussPanel::OnProtectButton);
  MapMessage(WM_SCROLL_SELECTOR, &CNXSingleBussPanel::OnScrollSelector);
  // F1 and the menu's help open this panel's own topic.
  MapCommand(ID_PANEL_HELP_COMMAND, std::function<void()>([this] { ShowHelpContents(); }));
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               ShowHelpContents();
               return TRUE;
             }));
}

CNXSingleBussPanel::~CNXSingleBussPanel() = default;

// ---- children

CCustomButton* CNXSingleBussPanel::GetSourceButton(int i) const {
  // An index out of range gives null instead of a read past the array; the accessors below keep
  // the same rule, so callers must test the result.
  return i >= 0 && i < kMaxSourceButtons ? m_rows.sourceRow.Button(i) : nullptr;
}
CCustomButton* CNXSingleBussPanel::GetLevelButton(int level) const {
  return level >= 0 && level < kLevels ? m_rows.levelButtons[level].get() : nullptr;
}
CCellBar* CNXSingleBussPanel::GetLevelBar(int level) const {
  return level >= 0 && level < kLevels ? m_rows.levelBars[level].get() : nullptr;
}
CStatusControl* CNXSingleBussPanel::GetStatusDisplay(int level) const {
  return level >= 0 && level < kLevels ? m_statusDisplays[level].get() : nullptr;
}
CSignalPresenceIndicatorExEx* CNXSingleBussPanel::GetIndicator(int i) const {
  return i >= 0 && i < kMaxSourceButtons ? m_rows.indicators[i].get() : nullptr;
}

int CNXSingleBussPanel::OnCreate(LPCREATESTRUCT lpcs) {
  // A result of -1 makes Windows abandon the creation of the window.
  if (CreatePanel(lpcs) == -1) return -1;
  return CreateChildren();
}

int CNXSingleBussPanel::CreateChildren() {
  // Only a placeholder; LayoutControls gives the children their real rectangles.
  const CRect place(0, 0, 10, 10);
  if (m_rows.CreateSources(IDC_SOURCE_FIRST, IDC_SOURCE_SCROLL) == -1) return -1;
  // Each level row has its status display beside the level key.
  const auto statusDisplay = [this, &place](int level) {
    // All status displays share one control id, so a display is found by its level in this array
    // and not by its id.
    m_statusDisplays[level] = std::make_unique<CStatusControl>();
    return m_statusDisplays[level]->Create(nullptr, "", WS_CHILD, place, this, IDC_LEVEL_STATUS) != 0;
  };
  if (m_rows.CreateLevels(IDC_LEVEL_BAR_FIRST, IDC_LEVEL_BUTTON_FIRST, statusDisplay) == -1) return -1;
  if (m_rows.CreateFollow(IDC_FOLLOW) == -1) return -1;
  m_destinationGroup = std::make_unique<CButton>();
  if (!m_destinationGroup->Create("Destination", WS_CHILD | BS_GROUPBOX, place, this, IDC_DESTINATION_GROUP)) return -1;
  m_sourcesGroup = std::make_unique<CButton>();
  if (!m_sourcesGroup->Create("Sources", WS_CHILD | BS_GROUPBOX, place, this, IDC_SOURCES_GROUP)) return -1;
  m_selector = std::make_unique<CIconCombo>();
  if (!m_selector->Create(WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(0, 0, 10, 100),
                          this, IDC_DESTINATION_SELECTOR))
    return -1;
  m_attributes = std::make_unique<CNXDestAttributes>();
  m_lockProtect = std::make_unique<CNXLockProtectControl>();
  if (!m_lockProtect->Create(place, this, IDC_LOCK_PROTECT)) return -1;
  const CNXLockProtectPreferences lockPrefs(GetPanelFilePath());
  m_lockProtect->SetPreferences(lockPrefs);
  m_lockProtect->SetCaptions("Lock", "Protect");
  m_rows.sourceRow.ClearSelection();
  m_rows.levelChoiceMode = 0;
  // Raised only once every child exists. A failure above returns -1 with the flag still down, so
  // the handlers that test it never meet a half-built panel.
  m_created = 1;
  return 0;
}

void CNXSingleBussPanel::DestroyChildren() {
  // Lowered before the first child goes, because destroying windows can send messages back to this
  // panel while some pointers are already empty.
  m_created = 0;
  auto destroy = [](auto& p) {
    // The window may be gone already or may never have been created; the object is released either
    // way.
    if (p && p->GetSafeHwnd()) p->DestroyWindow();
    p.reset();
  };
  m_rows.Destroy();
  for (auto& s : m_statusDisplays) destroy(s);
  destroy(m_sourcesGroup);
  destroy(m_destinationGroup);
  m_attributes.reset();
  destroy(m_selector);
  destroy(m_lockProtect);
}

// ---- levels

bool CNXSingleBussPanel::IsRowLevel(int level) const {
  // The range test comes first, so the masks are never asked about a level outside 0 to kLevels -
  // 1. The destination's own levels play no part here, unlike in the second hook of the
  // constructor.
  return level >= 0 && level < kLevels && m_rows.routerLevels.TestBit(level) && m_selectedLevels.TestBit(level);
}

bool CNXSingleBussPanel::IsShownLevel(int level) const { return m_rows.IsShownLevel(level); }

// ---- database

void CNXSingleBussPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  m_rows.OpenDatabase();
  const int destinations = m_pControlMap ? m_pControlMap->GetDestinationGroupSize() : 0;
  // The preference counts from 1 and the position from 0: with 10 destinations, 3 becomes 2, 0 is
  // raised to 0 from -1, and 50 is cut to 9. The inner max keeps the upper bound at 0 for an empty
  // group, since clamp needs a lower bound that does not exceed the upper one.
  m_selectedDestination = std::clamp(m_pPrefs->m_Preferences.initialDestination - 1, 0, std::max(0, destinations - 1));
  PollForStatus();
}

void CNXSingleBussPanel::OnPartChanged12() {
  if (m_closing) return;
  m_rows.SetTitle();
}

void CNXSingleBussPanel::OnDatabaseReload() {
  if (m_closing) return;
  CNXSoftPanel::OnDatabaseReload();
  m_rows.SetTitle();
  CRouterImage& image = GetRouterImage();
  m_rows.routerLevels = image.GetLevelEnableMask();
  if (!m_created || !m_pControlMap) return;
  // Also protects the clamp below, whose upper bound would be -1 with an empty destination group.
  if (m_pControlMap->GetSourceGroupSize() == 0 || m_pControlMap->GetDestinationGroupSize() == 0) {
    ShowWindow(SW_SHOW);
    PanelMessageBox(kSingleBusGroupsMissing, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A reload can shrink the group: position 7 with only 5 destinations left becomes 4.
  m_selectedDestination = std::clamp(m_selectedDestination, 0, m_pControlMap->GetDestinationGroupSize() - 1);
  const CLogicalDestination* dest = image.GetLogicalDestination(m_pControlMap->GetDestinationAt(m_selectedDestination));
  m_rows.destinationLevels = dest ? dest->GetValidLevelFlags() : CNXBitFlag();

  m_selector->ResetContent();
  m_selector->ResetIcons();
  // Entries go in by group order, so a selector index is also a position in the destination group;
  // SetCurSel below and OnDestinationChanged rely on that. A destination without an object still
  // gets an entry with an empty name, or all later ones would shift.
  for (int pos = 0; pos < m_pControlMap->GetDestinationGroupSize(); ++pos) {
    const int d = m_pControlMap->GetDestinationAt(pos);
    const CLogicalDestination* object = image.GetLogicalDestination(d);
    // Room for 20 characters and the terminator; snprintf cuts longer names.
    char name[21] = "";
    std::snprintf(name, sizeof name, "%s", object ? object->GetName() : "");
    m_selector->AddIcon(DestinationIconHandle(d), name);
  }
  m_selector->SetCurSel(m_selectedDestination);

  for (int level = 0; level < kLevels; ++level)
    if (IsRowLevel(level)) m_rows.ShowLevel(level);

  m_rows.ResetSourceScroll();
  // Comes after the selected position, the level masks and the rows are set, because the refresh
  // reads them.
  FollowReset();
  ShowLockState(m_selectedDestination, *m_attributes, m_lockProtect.get());

  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  // The keys get their places first: a font fitted to the placeholder
  // rectangles of a first reload would be unreadably small.
  LayoutControls();
  // The layout may have found the window too large for the screen and posted a close, so fonts and
  // repainting no longer matter.
  if (m_tooLarge) return;
  if (IsWindowVisible()) {
    m_rows.FitLevelFont();
    if (CFont* font = m_rows.levelFonts->GetFont()) {
      m_selector->SetFont(font);
      for (auto& status : m_statusDisplays) status->SetFont(font);
    }
  }
  // Laid out a second time because the new font can change the selector's item height, from which
  // the selector and lock rectangles are worked out.
  LayoutControls();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CNXSingleBussPanel::Rebuild() {
  if (m_closing || !m_pControlMap) return;
  m_rows.ReloadControlMap();
  // The old position belonged to the old map and may now stand for another destination, so the
  // selection starts again at the first.
  m_selectedDestination = 0;
  // The image load inside the reload holds "InitializeRouterImage" itself.
  OnDatabaseReload();
  LayoutControls();
}

// ---- what the buttons show

void CNXSingleBussPanel::FollowReset() {
  if (!m_created) return;
  ShowCrosspoints();
  LightRoutedSourceKey();
  // The level keys go back to m_selectedLevels, the same mask that IsRowLevel tests.
  m_rows.ResetLevels(m_selectedLevels);
  m_rows.FinishFollowReset();
}

void CNXSingleBussPanel::ShowCrosspoints() {
  for (int level = 0; level < kLevels; ++level)
    if (IsShownLevel(level)) ShowCrosspoint(level);
}

// Lights the source key for the lowest shown level that has a known source. If level 0 reports -1,
// level 1 source 7 and level 2 source 9, then 7 is looked up in the source group and its position
// selected. With no known source, or one that is not in the group, the position passed on is -1.
void CNXSingleBussPanel::LightRoutedSourceKey() {
  if (!m_pControlMap) return;
  const int destination = m_pControlMap->GetDestinationAt(m_selectedDestination);
  int source = -1;
  for (int level = 0; level < kLevels && source < 0; ++level)
    if (IsShownLevel(level)) source = GetLiveCrosspoint(level, destination);
  int position = -1;
  // Stops at the first match, so a source listed twice in the group is lit at its lower position.
  for (int pos = 0; source >= 0 && pos < m_pControlMap->GetSourceGroupSize() && position < 0; ++pos)
    if (m_pControlMap->GetSourceAt(pos) == source) position = pos;
  m_rows.sourceRow.SelectPosition(position);
}

// Refreshes one level's bar and status text from the live crosspoint of the selected destination.
// A negative source means that none is known and gives an empty label. A known source without a
// status list still gets its label, though the bar is cleared.
void CNXSingleBussPanel::ShowCrosspoint(int level) {
  if (!m_pControlMap) return;
  const int destination = m_pControlMap->GetDestinationAt(m_selectedDestination);
  const int source = GetLiveCrosspoint(level, destination);
  CNX_LogSourceStatusList* list = source >= 0 ? GetSourceStatusList(level, source) : nullptr;
  if (!list || list->GetCount() == 0) {
    // Nothing known for this destination: the previous destination's
    // source must not stay on show.
    m_rows.ClearLit(level);
    char label[32] = "";
    if (source >= 0) SourceLabel(level, source, label);
    m_statusDisplays[level]->SetText(label);
    return;
  }
  m_rows.LightSources(level, source);
  // The list keeps its own read position, so without the rewind GetNext could return a later entry
  // and the label would name the wrong source.
  list->Rewind();
  const int first = list->GetNext();
  if (first < 0) {
    m_rows.ClearLit(level);
    return;
  }
  char label[32] = "";
  SourceLabel(level, first, label);
  m_statusDisplays[level]->SetText(label);
}

// ---- notifications

void CNXSingleBussPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  // A report out of range is dropped before the base class sees it. One in range reaches the base
  // class even if the children do not exist yet; only the display work further down needs them.
  if (m_closing || !m_rows.IsCrosspointInRange(level, destination, source)) return;
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_created || !m_pControlMap) return;
  // A preset report is not what the router routes.
  if (flags == 8) return;
  // Reports for other destinations or for levels not on show change nothing here; their state is
  // read afresh when the destination is selected.
  if (destination != m_pControlMap->GetDestinationAt(m_selectedDestination) || !IsShownLevel(level)) return;
  char label[32] = "";
  SourceLabel(level, source, label);
  m_statusDisplays[level]->SetText(label);
  m_rows.ShowRoutedSource(level, source);
  // Worked out again over all shown levels, since the key follows the lowest level with a source
  // and that need not be the level just reported.
  LightRoutedSourceKey();
}

// Common path for lock and protect reports. The router names a destination by number, while
// m_attributes is indexed by position: if destination 40 stands at position 2, entry 2 is updated.
// Every destination in the group is recorded, but only the selected one is redrawn; the others
// show their state once they are selected.
void CNXSingleBussPanel::HoldChanged(bool lock, int level, int destination, int owner, int on) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (level < 0 || level >= kLevels || !m_selectedLevels.TestBit(level)) return;
  int position = -1;
  for (int pos = 0; pos < m_pControlMap->GetDestinationGroupSize() && position < 0; ++pos)
    if (m_pControlMap->GetDestinationAt(pos) == destination) position = pos;
  // The destination is not in this panel's group, so there is no entry to update.
  if (position < 0) return;
  if (lock)
    m_attributes->SetLock(position, on, owner);
  else
    m_attributes->SetProtect(position, on, owner);
  if (position == m_selectedDestination) ShowLockState(position, *m_attributes, m_lockProtect.get());
}

void CNXSingleBussPanel::OnLockChanged(int level, int destination, int owner, int on) {
  HoldChanged(true, level, destination, owner, on);
}

void CNXSingleBussPanel::OnProtectChanged(int level, int destination, int owner, int on) {
  HoldChanged(false, level, destination, owner, on);
}

void CNXSingleBussPanel::OnSourceParameter(int level, int source, int value) {
  if (m_closing || !m_rows.IsSourceParameterInRange(level, source)) return;
  CNXSoftPanel::OnSourceParameter(level, source, value);
  m_rows.ShowSourceParameter(level, source, value);
}

// ---- the operator's actions

BOOL CNXSingleBussPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0, the same high word that menu commands carry. A nonzero lParam, the control's
  // window handle, is what tells a real key click from a menu command.
  if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && m_created && !m_closing &&
      m_rows.Click(LOWORD(wParam), static_cast<HWND>(lParam)))
    return TRUE;
  return CNXSoftPanel::OnCommand(wParam, lParam);
}

void CNXSingleBussPanel::OnSourcePress(int button) {
  if (m_closing || !m_created || !m_pControlMap) return;
  // The key is passed on by index, but the destination as the router's number, not as the position
  // held here.
  m_rows.PressSource(button, m_pControlMap->GetDestinationAt(m_selectedDestination));
}

void CNXSingleBussPanel::OnLevelPress(int level) {
  if (m_closing || !m_created) return;
  m_rows.PressLevel(level);
}

void CNXSingleBussPanel::OnFollowPress() {
  if (m_closing || !m_created) return;
  FollowReset();
}

void CNXSingleBussPanel::OnDestinationChanged() {
  if (m_closing || !m_created || !m_pControlMap) return;
  // Without a selection this is -1, which the range test below turns away.
  const int index = m_selector->GetCurSel();
  if (index < 0 || index >= m_pControlMap->GetDestinationGroupSize()) return;
  m_selectedDestination = index;
  const CLogicalDestination* dest = GetRouterImage().GetLogicalDestination(m_pControlMap->GetDestinationAt(index));
  // Changed before FollowReset, so that the refresh works with the new destination's levels and
  // not those of the previous one.
  m_rows.destinationLevels = dest ? dest->GetValidLevelFlags() : CNXBitFlag();
  ShowLockState(m_selectedDestination, *m_attributes, m_lockProtect.get());
  FollowReset();
}

void CNXSingleBussPanel::OnSelectorDropDown() {
  if (m_closing || !m_created) return;
  // Posted because Windows sends CBN_DROPDOWN before the list is visible; the scroll has to wait
  // until it is open. The entry above the selection goes on top: selection 5 scrolls to 4, while 0
  // or no selection scrolls to 0.
  PostMessage(WM_SCROLL_SELECTOR, static_cast<WPARAM>(std::max(0, m_selector->GetCurSel() - 1)), 0);
}

LRESULT CNXSingleBussPanel::OnScrollSelector(WPARAM wParam, LPARAM) {
  // Tested again because the message was posted and the panel may have begun to close since.
  if (m_closing || !m_created) return 0;
  m_selector->SetTopIndex(static_cast<int>(wParam));
  return 0;
}

LRESULT CNXSingleBussPanel::OnLockButton(WPARAM, LPARAM) {
  if (m_closing || !m_created || !m_pControlMap) return 0;
  // Both forms of the destination are needed: the position for m_attributes and the router's
  // number for the destination itself.
  m_rows.ToggleLock(*m_attributes, m_selectedDestination, m_pControlMap->GetDestinationAt(m_selectedDestination));
  return 0;
}

LRESULT CNXSingleBussPanel::OnProtectButton(WPARAM, LPARAM) {
  if (m_closing || !m_created || !m_pControlMap) return 0;
  m_rows.ToggleProtect(*m_attributes, m_selectedDestination, m_pControlMap->GetDestinationAt(m_selectedDestination));
  return 0;
}

void CNXSingleBussPanel::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_closing || !m_created || !m_pControlMap) return;
  // A null pointer means the window's own scroll bar, which is ignored like any bar other than
  // that of the source row.
  if (!pScrollBar || pScrollBar != m_rows.sourceRow.ScrollBar()) return;
  m_rows.ScrollSources(nSBCode, nPos);
}

// ---- multiple take

void CNXSingleBussPanel::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CNXSoftPanel::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  // Only the system menu gets the entry, so its choice arrives in OnSysCommand and not in
  // OnCommand.
  if (bSysMenu && pPopupMenu) CBusPanelRows::AppendTakeMultiple(pPopupMenu, ID_TAKE_MULTIPLE);
}

void CNXSingleBussPanel::OnSysCommand(UINT nID, LPARAM lParam) {
  if (m_closing) return;
  if (nID == ID_TAKE_MULTIPLE) {
    TakeMultipleDestinations();
    return;
  }
  CNXSoftPanel::OnSysCommand(nID, lParam);
}

void CNXSingleBussPanel::TakeMultipleDestinations() {
  if (m_closing || !m_pControlMap) return;
  m_rows.TakeMultipleDestinations();
}

// ---- help, window and painting

void CNXSingleBussPanel::ShowHelpContents() { m_rows.ShowHelp(kSingleBusHelpTopic); }

int CNXSingleBussPanel::PanelMessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(this, text, caption, type);
}

void CNXSingleBussPanel::OnSize(UINT nType, int cx, int cy) {
  CNXSoftPanel::OnSize(nType, cx, cy);
  // Windows sends a size message during creation, before the children exist.
  if (m_closing || !m_created) return;
  // LayoutControls ends by moving this very window, which can bring another size message here, so
  // the layout runs only when PlaceFromPanelFile asks for it.
  if (m_rows.PlaceFromPanelFile()) LayoutControls();
  m_rows.RefitSourceFont();
}

BOOL CNXSingleBussPanel::OnEraseBkgnd(CDC* pDC) {
  CBusPanelRows::FillFace(*this, *pDC);
  // TRUE tells Windows that the background is done, so it does not erase it again.
  return TRUE;
}

void CNXSingleBussPanel::OnPaint() {
  // Must be constructed even for a plain fill: it validates the update region, without which
  // Windows would keep sending paint messages.
  CPaintDC dc(this);
  CBusPanelRows::FillFace(*this, dc);
}

void CNXSingleBussPanel::OnSysColorChange() { CNXSoftPanel::OnSysColorChange(); }

// Moves the window to the given size at its present corner, or reports it as too large and closes
// the panel. The width is always that of the whole window; clientHeight says whether the height
// still lacks the frame.
BOOL CNXSingleBussPanel::FitWindowToScreen(int windowWidth, int givenHeight, bool clientHeight) {
  CRect window;
  GetWindowRect(&window);
  CRect frame(0, 0, windowWidth, 0);
  ::CalcWindowRect(GetSafeHwnd(), &frame);
  // The rectangle started with no height, so what it has now is frame and caption alone: with 40
  // here, a client height of 300 makes a window of 340.
  const int frameHeight = frame.Height();
  const int height = clientHeight ? givenHeight + frameHeight : givenHeight;
  if (windowWidth > GetSystemMetrics(SM_CXSCREEN) || height > GetSystemMetrics(SM_CYSCREEN)) {
    // Said once: the close is on its way.
    m_tooLarge = 1;
    ShowWindow(SW_HIDE);
    // The box runs its own message loop, so other handlers can run while it is open. m_tooLarge is
    // up by then and makes LayoutControls return at once, so no second box appears.
    PanelMessageBox(AfxLoadString(IDS_PANEL_TOO_LARGE), nullptr, MB_OK | MB_ICONERROR);
    // Posted so that the callers can return first; a close at this point would destroy children
    // that they may still use.
    PostMessage(WM_CLOSE);
    return FALSE;
  }
  MoveWindow(window.left, window.top, windowWidth, height);
  ShowWindow(SW_SHOW);
  return TRUE;
}

int CNXSingleBussPanel::PlaceLevelRows(int y0, int xButton, int xStatus, int rowTop[kLevels]) {
  const PanelSizes& s = m_pPrefs->m_Sizes;
  const BOOL showStatus = m_pPrefs->m_Preferences.showStatus;
  // The callback gets a negative top for a level without a row, whose status display is then
  // hidden. The result is the height at which the rows end, and the source row starts from it.
  return m_rows.PlaceLevelButtons(y0, xButton, rowTop, [&](int level, int top) {
    if (top < 0) {
      m_statusDisplays[level]->ShowWindow(SW_HIDE);
      return;
    }
    m_statusDisplays[level]->MoveWindow(xStatus, top, s.levelButtonWidth, s.levelButtonHeight);
    m_statusDisplays[level]->ShowWindow(showStatus ? SW_SHOW : SW_HIDE);
  });
}

// Places everything from left to right and from top to bottom; each step builds on the edges found
// by earlier ones, so their order matters. With margin 5, destination width 120 and level key
// width 60, the level keys start at 135, the status displays at 200 and the sources at 265.
void CNXSingleBussPanel::LayoutControls() {
  if (m_closing || !m_created || m_tooLarge) return;
  const PanelSizes& s = m_pPrefs->m_Sizes;
  const int M = s.margin, DW = s.destinationWidth, LW = s.levelButtonWidth;
  const int SW = s.sourceButtonWidth, SH = s.sourceButtonHeight, T = s.topMargin;
  const BOOL showStatus = m_pPrefs->m_Preferences.showStatus;
  const int n = GetVisibleSourceCount();

  // 1. Level rows.
  int rowTop[kLevels] = {};
  const int yL = PlaceLevelRows(T + M + 15, DW + 3 * M, DW + 4 * M + LW, rowTop);

  // 2. Source row.
  const int ys = yL + 5;
  const int xs = DW + 5 * M + 2 * LW;
  m_rows.PlaceSourceRow(xs, ys, true);

  // 3. Follow and "Salvo..." buttons.
  m_rows.PlaceFollowAndSalvo(DW + 3 * M, ys, false);

  // 4. Level bars.
  const int barsRight = n > 0 ? xs + n * SW : xs + SW;
  // With no visible source the bars still get the width of one source key, which keeps the sources
  // group from collapsing.
  m_rows.PlaceLevelBars(xs, barsRight, rowTop, true);
  // The bars have their cells now: light what a status reported before.
  ShowCrosspoints();

  // 5. Scroll bar.
  const int scrollTop = ys + SH + (m_rows.signalPresenceOn ? SH : 0) + 2;
  const int scrollHeight = GetSystemMetrics(SM_CXHTHUMB);
  const bool scrolls = m_rows.PlaceSourceScroll(xs, scrollTop, barsRight - xs);

  // 6. Group boxes.
  const int groupsBottom = scrolls ? scrollTop + scrollHeight + M : ys + SH + M;
  const int sourcesRight = barsRight + M;
  m_sourcesGroup->MoveWindow(DW + 2 * M, T, sourcesRight - (DW + 2 * M), groupsBottom - T);
  m_sourcesGroup->ShowWindow(SW_SHOW);
  m_destinationGroup->MoveWindow(M, T, DW, groupsBottom - T);
  m_destinationGroup->ShowWindow(SW_SHOW);

  // 7. Inside the destination group.
  const int innerLeft = 2 * M;
  const int W = DW - 2 * M;
  // Index -1 asks for the height of the closed selection field, not of a list entry.
  const int h = m_selector->GetItemHeight(-1);
  int selectorTop;
  CRect lockRect;
  // With status on, the selector sits at the bottom and the lock control right above it; otherwise
  // the selector is on top and the lock control below. Top margin 10, margin 5, bottom 200, item
  // height 20 and W 110 put the selector at 170 and the lock control from 110 to 165.
  if (showStatus) {
    selectorTop = groupsBottom - M - h - 5;
    const int lockTop = T + 2 * M;
    const int lockBottom = selectorTop - M;
    // At most half as high as it is wide, and 0 rather than negative when the group is too low.
    const int lockHeight = std::min(std::max(0, lockBottom - lockTop), W / 2);
    lockRect.SetRect(innerLeft, lockBottom - lockHeight, innerLeft + W, lockBottom);
  } else {
    selectorTop = T + 4 * M;
    // Below the selector, inside the group.
    const int lockTop = selectorTop + h + 5 + M;
    // With the same numbers the selector is at 30 and the lock control runs from 60 to 115.
    const int lockHeight = std::min(std::max(0, groupsBottom - M - lockTop), W / 2);
    lockRect.SetRect(innerLeft, lockTop, innerLeft + W, lockTop + lockHeight);
  }
  // For a drop-down combo the height includes the opened list, so this is far more than the closed
  // field needs: 90 for an item height of 20.
  m_selector->MoveWindow(innerLeft, selectorTop, W, 4 * h + 10);
  m_selector->ShowWindow(SW_SHOW);
  m_lockProtect->MoveWindow(&lockRect);
  m_lockProtect->ShowWindow(SW_SHOW);

  // This style has no preset group of its own.
  if (CNXPresetControl* preset = GetPresetControl(); preset && preset->GetSafeHwnd()) preset->ShowWindow(SW_HIDE);

  // 8. Active salvos.
  int right = sourcesRight;
  if (CNXActiveSalvos* box = GetActiveSalvos(); box && box->GetSafeHwnd() && m_pPrefs->m_Preferences.showActiveSalvos) {
    const int width = m_pPrefs->m_Preferences.activeSalvosGroupWidth;
    box->MoveWindow(sourcesRight + M, T, width, groupsBottom - T);
    box->ShowWindow(SW_SHOW);
    // Moves only when the box is shown, so the salvo group and the window edge close up to the
    // sources otherwise.
    right = sourcesRight + M + width;
  }

  // 8a. A panel started as salvo editor shows its salvo group beside the
  // sources: the salvo list, the salvo's name, Done, Cancel and the other
  // edit keys. The keys meanwhile take into the salvo.
  int bottom = groupsBottom;
  if (CNXSalvoControl* salvos = GetSalvoControl(); salvos && salvos->GetSafeHwnd() && IsSalvoEditorMode()) {
    const int width = std::max(kEditorSalvoGroupWidth, m_pPrefs->m_Preferences.activeSalvosGroupWidth);
    // May reach below the other groups; bottom is raised further down so that the window still
    // encloses it.
    const int height = std::max(groupsBottom - T, kEditorSalvoGroupHeight);
    const CRect place(right + M, T, right + M + width, T + height);
    // Normal and edit mode share one rectangle here, so a change of mode has no other place to
    // move the group to.
    salvos->SetNormalRect(place);
    salvos->SetEditRect(place);
    salvos->LockLayout(FALSE);
    salvos->MoveWindow(&place, FALSE);
    salvos->LockLayout(TRUE);
    salvos->SetMode(salvos->GetMode());
    salvos->ShowWindow(SW_SHOW);
    right = place.right;
    bottom = std::max(bottom, place.bottom);
  }

  // 9. Window size.
  FitWindowToScreen(right + 2 * M, bottom + M);
}

// ---- closing

void CNXSingleBussPanel::OnClose() {
  // From here on no handler may touch a child: the closing flag goes up
  // first (a modem panel keeps it down to hear the hang-up). The soft
  // panel's close then stores the window and the selected destination.
  if (GetConnectionType() != 1) SetClosing();
  ShowWindow(SW_HIDE);
  // Also lowers m_created, which keeps the handlers away from the children on a modem panel, where
  // m_closing is still down.
  DestroyChildren();
  CNXSoftPanel::OnClose();
}
