/*
 * Runs a panel that switches one monitored destination among blocks of sources. A source number is
 * m_channel * m_points + point: the channel list picks the block, the row of keys picks the point,
 * and both end in TakeSource. Rebuild fills the controls and calls Follow, which sets the takes
 * back to the selected levels; the level buttons narrow them to a breakaway until Follow runs
 * again. Router changes arrive in OnCrosspointChanged, which splits the source back into channel
 * and point. m_levelEnables, m_selectedLevels and m_destLevels together decide which levels are
 * shown, so they must be current before Follow or Layout.
 */
#include "control/ui/NXMonitoringPanel.h"

#include <algorithm>
#include <cstring>

#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/CellBar.h"
#include "control/ui/StatusControl.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "wizard/PanelFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNXMonitoringPanel, CNXSourceRowPanel)

namespace {

// Where every child waits until the first layout places it.
const CRect kMonitoringPlaceholder(5, 5, 25, 25);
// Longest name the engine hands out, with room to spare.
constexpr int kMonitoringNameBuffer = 64;

}  // namespace

CNXMonitoringPanel::CNXMonitoringPanel(const char* panelFilePath)
    : CNXSourceRowPanel(panelFilePath), m_pLevelFonts(std::make_unique<CNXFontManager>()) {
  // One handler serves a whole range and gets its index by subtracting the first id, so the ids of
  // the keys and of the level buttons must stay consecutive.
  MapCommandRange(IDC_FIRST_POINT, IDC_FIRST_POINT + CSourceButtonRow::kButtons - 1,
                  &CNXMonitoringPanel::OnPointButton);
  MapCommandRange(IDC_FIRST_LEVEL, IDC_FIRST_LEVEL + kLevelRows - 1, &CNXMonitoringPanel::OnLevelButton);
  MapCommand(IDC_FOLLOW, &CNXMonitoringPanel::OnFollow);
  MapControl(CBN_SELCHANGE, IDC_CHANNEL_LIST, &CNXMonitoringPanel::OnChannelSelected);
}

CNXMonitoringPanel::~CNXMonitoringPanel() = default;

// Creates the children once the panel window exists; a failed CreatePanel returns -1 before any
// child is made. None of them has WS_VISIBLE, so they stay hidden until Layout places and shows
// them.
int CNXMonitoringPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  const CString file = GetPanelFilePath();
  if (!file.IsEmpty())
    m_points = static_cast<int>(GetPrivateProfileInt("MonitoringPanel", "MaxMonitoringPoints", 5, file));
  // A block needs at least one source, or every channel is the first; and
  // holds no more than there can be logical sources, so that no channel's
  // first source overflows.
  m_points = std::clamp(m_points, 1, kMaxMonitoringPoints);

  m_row.Create(this);
  for (int k = 0; k < kLevelRows; ++k) {
    m_cellBars[k] = std::make_unique<CCellBar>();
    m_cellBars[k]->Create(WS_CHILD, kMonitoringPlaceholder, this, IDC_FIRST_CELL_BAR + k);
    // Only a starting colour: Rebuild replaces it with m_levelColors for the levels that are
    // enabled and selected.
    m_cellBars[k]->SetColor(m_pPrefs->m_LevelColors.levels[k]);
    m_levelButtons[k] = std::make_unique<CCustomButton>();
    m_levelButtons[k]->Create(nullptr, "", WS_CHILD, kMonitoringPlaceholder, this, IDC_FIRST_LEVEL + k);
    m_levelButtons[k]->EnableDrag(0);
    m_levelButtons[k]->SetCheckedFaceColor(m_pPrefs->m_LevelColors.levels[k]);
    m_statusLines[k] = std::make_unique<CStatusControl>();
    m_statusLines[k]->Create(nullptr, kNoSource, WS_CHILD, kMonitoringPlaceholder, this, IDC_STATUS);
  }
  m_pFollow = std::make_unique<CCustomButton>();
  m_pFollow->Create(nullptr, "Follow", WS_CHILD, kMonitoringPlaceholder, this, IDC_FOLLOW);
  m_pFollow->EnableDrag(0);
  m_pChannelsGroup = std::make_unique<CButton>();
  m_pChannelsGroup->Create("Channels", WS_CHILD | BS_GROUPBOX, kMonitoringPlaceholder, this, IDC_CHANNELS_GROUP);
  m_pSourcesGroup = std::make_unique<CButton>();
  m_pSourcesGroup->Create("Sources", WS_CHILD | BS_GROUPBOX, kMonitoringPlaceholder, this, IDC_SOURCES_GROUP);
  m_pChannels = std::make_unique<CIconCombo>();
  m_pChannels->Create(WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                      kMonitoringPlaceholder, this, IDC_CHANNEL_LIST);
  return 0;
}

// m_monitored is a position in the destination group, not a destination number; the control map
// translates it. Without a map the result is -1, which callers must expect.
int CNXMonitoringPanel::GetMonitoredDestination() const {
  return m_pControlMap ? m_pControlMap->GetDestinationAt(m_monitored) : -1;
}

// A level gets a row only when it is enabled, selected for the panel and valid for the monitored
// destination. Layout, Follow and the crosspoint handler share this test, so rows, buttons and
// updates agree.
bool CNXMonitoringPanel::IsShownLevel(int k) const {
  return m_levelEnables.TestBit(k) && m_selectedLevels.TestBit(k) && m_destLevels.TestBit(k);
}

// The shown levels narrowed to those a take would use now, so in a breakaway the keys are enabled
// by the chosen levels alone. The mask keeps the eight bits that have level rows.
CNXBitFlag CNXMonitoringPanel::UsableLevels() const {
  return CNXBitFlag(m_levelEnables.Value() & m_selectedLevels.Value() & m_takeLevels.Value() & m_destLevels.Value() &
                    0xFF);
}

// ---- notifications

void CNXMonitoringPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  const int last = m_pControlMap ? m_pControlMap->GetDestinationGroupSize() - 1 : 0;
  // Keeps the position inside the group. An empty group makes last -1, and the outer max then
  // brings the result back to 0.
  m_monitored = std::max(0, std::min(m_pPrefs->m_InitialDestination, last));
  m_levelEnables = EnabledLevels();
  PollRouter(GetSafeHwnd());
}

// Refills the panel from the control map and does nothing before the map and the list exist. Order
// matters: the level sets come first because Follow tests them, and the row is refreshed before
// Follow because the cell bars read the levels of its sources.
void CNXMonitoringPanel::Rebuild() {
  if (!m_pControlMap || !m_pChannels) return;
  SetPanelTitle();
  m_levelEnables = EnabledLevels();
  m_destLevels = DestinationValidLevels(GetMonitoredDestination());

  m_pChannels->ResetIcons();
  // Each list entry gets the index of its position in the destination group; OnDestinationChanged
  // relies on this to replace an entry in place.
  for (int p = 0; p < m_pControlMap->GetDestinationGroupSize(); ++p) {
    const int d = m_pControlMap->GetDestinationAt(p);
    char name[kMonitoringNameBuffer] = "";
    GetDestinationName(d, name);
    // The panel hands out new icons, which the list owns from here on.
    m_pChannels->AddIcon(DestinationIconHandle(d), name);
  }
  m_pChannels->SetCurSel(m_monitored);

  for (int k = 0; k < kLevelRows; ++k) {
    if (!m_levelEnables.TestBit(k) || !m_selectedLevels.TestBit(k)) continue;
    char name[kMonitoringNameBuffer] = "";
    GetLevelName(k, name);
    m_levelButtons[k]->SetText(name);
    m_cellBars[k]->SetColor(m_levelColors[k]);
    m_levelButtons[k]->SetCheckedFaceColor(m_levelColors[k]);
  }

  m_row.Reset(m_pControlMap.get());
  m_row.Refresh(*this);
  Follow();
  if (!m_tooLarge && !IsWindowVisible()) ShowWindow(SW_SHOW);
  Layout();
  FitLevelFonts();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Ends any breakaway: takes go to the selected levels again, shown levels are checked and enabled,
// and their status lines are read afresh from the router. Because it resets m_breakaway and
// m_pointPressed, any caller also discards a level choice in progress.
void CNXMonitoringPanel::Follow() {
  m_breakaway = 0;
  m_pointPressed = 0;
  m_takeLevels = CNXBitFlag(m_selectedLevels.Value() & 0xFF);
  m_shownLevels = 0;
  const int destination = GetMonitoredDestination();
  for (int k = 0; k < kLevelRows; ++k) {
    CCustomButton* button = m_levelButtons[k].get();
    if (IsShownLevel(k)) {
      button->SetCheck(TRUE);
      button->EnableButton(TRUE);
      const int source = QueryDestination(GetSafeHwnd(), k, destination);
      m_statusLines[k]->SetText(source >= 0 ? RouterSourceName(source) : CString(kNoSource));
      ++m_shownLevels;
    } else {
      button->SetCheck(FALSE);
      button->EnableButton(FALSE);
      m_statusLines[k]->SetText(kNoSource);
    }
  }
  // Both calls need the state set above: the keys depend on m_takeLevels, and UpdateCellBars shows
  // the Follow button according to m_shownLevels.
  UpdateButtonEnables();
  UpdateCellBars();
  m_pFollow->SetFaceColors(GetSysColor(COLOR_BTNFACE));
  m_pFollow->Invalidate();
  // A destination valid on other levels needs other rows.
  DWORD rows = 0;
  for (int k = 0; k < kLevelRows; ++k)
    if (IsShownLevel(k)) rows |= 1u << k;
  // One bit per shown level, so levels 0 and 2 give 1 | 4 = 5. Layout runs only when this differs
  // from the mask it last stored, and not before the panel has been sized.
  if (m_sized && rows != m_laidOutRows) Layout();
}

void CNXMonitoringPanel::UpdateButtonEnables() { m_row.UpdateEnables(UsableLevels()); }

// Recomputes each bar from the sources now on the keys, so it has to run again after a scroll or a
// change of source levels.
void CNXMonitoringPanel::UpdateCellBars() {
  const int destination = GetMonitoredDestination();
  // Leaves out m_destLevels on purpose of the loop below: a level the destination lacks still gets
  // its bar cleared, with no usable cells and mark -1.
  const CNXBitFlag panelLevels(m_levelEnables.Value() & m_selectedLevels.Value() & 0xFF);
  for (int k = 0; k < kLevelRows; ++k) {
    if (!panelLevels.TestBit(k)) continue;
    CCellBar* bar = m_cellBars[k].get();
    CNXBitFlag usable;
    for (int i = 0; i < m_row.GetCount(); ++i)
      if (m_row.GetLevels(i).TestBit(k) && m_destLevels.TestBit(k)) usable.SetBit(i);
    bar->SetUsableCells(usable);
    int mark = -1;
    if (m_destLevels.TestBit(k)) mark = m_row.FindSource(QueryDestination(GetSafeHwnd(), k, destination));
    bar->MarkCell(mark);
    // The routed point is lit as well, so that it reads from a distance.
    bar->SetLitCells(mark >= 0 ? CNXBitFlag(1u << mark) : CNXBitFlag());
    bar->Repaint();
  }
  if (m_pFollow) m_pFollow->ShowWindow(m_shownLevels >= 2 ? SW_SHOW : SW_HIDE);
}

// Brings the panel in line with a crosspoint reported by the router, whoever made the take.
// Changes to other destinations, to levels not shown, or arriving while the panel closes stop
// after the base class has seen them.
void CNXMonitoringPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_pControlMap || !m_pChannels) return;
  if (destination != GetMonitoredDestination() || level < 0 || level >= kLevelRows) return;
  // What the frame drops as outside the database is no channel either.
  if (source >= GetRouterImage().GetSourceCount() || !IsShownLevel(level)) return;
  // Truncating division: a disconnect (-1) falls to channel 0, point -1.
  const int channel = source / m_points;
  // With m_points 5, source 13 gives channel 2 and point 3, the reverse of the 2 * 5 + 3 used for
  // a take.
  const int point = source % m_points;
  if (channel != m_channel) SelectChannel(channel);
  m_point = point;
  CCellBar* bar = m_cellBars[level].get();
  bar->MarkCell(point);
  bar->SetLitCells(point >= 0 && point < CCellBar::kMaxCells ? CNXBitFlag(1u << point) : CNXBitFlag());
  bar->Repaint();
  if (source >= 0) m_statusLines[level]->SetText(RouterSourceName(source));
}

// Moves the list without taking anything: a combo box sends CBN_SELCHANGE for a user's choice, not
// for SetCurSel, so OnChannelSelected is not entered again.
void CNXMonitoringPanel::SelectChannel(int channel) {
  m_channel = channel;
  m_pChannels->SetCurSel(channel);
}

void CNXMonitoringPanel::OnLevelNameChanged(int level) {
  if (level < 0 || level >= kLevelRows || !m_levelButtons[level]) return;
  char name[kMonitoringNameBuffer] = "";
  GetLevelName(level, name);
  m_levelButtons[level]->SetText(name);
  m_levelButtons[level]->Invalidate();
}

void CNXMonitoringPanel::OnSourceNameChanged(int source) { m_row.RefreshSource(*this, source); }

void CNXMonitoringPanel::OnSourceIconChanged(int source) { m_row.RefreshSource(*this, source); }

// The levels of a source decide both which keys can be pressed and which cells are usable, so both
// follow once the row has the new data.
void CNXMonitoringPanel::OnSourceLevelsChanged(int source) {
  m_row.RefreshSource(*this, source);
  UpdateButtonEnables();
  UpdateCellBars();
}

void CNXMonitoringPanel::OnDestinationChanged(int destination) {
  if (!m_pControlMap || !m_pChannels) return;
  for (int p = 0; p < m_pControlMap->GetDestinationGroupSize(); ++p) {
    if (m_pControlMap->GetDestinationAt(p) != destination) continue;
    char name[kMonitoringNameBuffer] = "";
    GetDestinationName(destination, name);
    // Deleting and inserting at the same index keeps the other entries at their group positions.
    // The loop goes on after a match, so a destination listed twice is renewed in both places.
    m_pChannels->DeleteIcon(p);
    m_pChannels->InsertIcon(p, DestinationIconHandle(destination), name);
  }
  m_pChannels->SetCurSel(m_monitored);
}

void CNXMonitoringPanel::OnDestinationLevelsChanged(int destination) {
  // The first test matters without a control map, when the monitored destination is -1 and would
  // match a destination of -1.
  if (destination < 0 || destination != GetMonitoredDestination()) return;
  m_destLevels = DestinationValidLevels(destination);
  Follow();
}

// ---- commands

void CNXMonitoringPanel::OnPointButton(UINT id) {
  const int i = static_cast<int>(id - IDC_FIRST_POINT);
  if (i < 0 || i >= m_row.GetCount() || !m_pControlMap) return;
  // Remembers that a point was chosen, so the next level button starts a new breakaway instead of
  // adding to the old one.
  if (m_row.Select(i)) m_pointPressed = 1;
  const int p = m_row.GetSelected();
  m_point = p;
  TakeSource(&m_takeLevels, m_channel * m_points + p, GetMonitoredDestination(), kTakeChecked);
}

// The first press after Follow or after a point key selects that level alone; later presses add or
// remove levels. With levels 0, 1 and 2 shown, pressing 1, 0 and 2 gives {1}, {0, 1}, then the
// full set, which turns back into Follow.
void CNXMonitoringPanel::OnLevelButton(UINT id) {
  const int k = static_cast<int>(id - IDC_FIRST_LEVEL);
  if (k < 0 || k >= kLevelRows) return;
  if (!m_breakaway || m_pointPressed) {
    m_pointPressed = 0;
    m_breakaway = 1;
    m_takeLevels.Clear();
    m_takeLevels.SetBit(k);
    for (int j = 0; j < kLevelRows; ++j) m_levelButtons[j]->SetCheck(j == k);
    m_pFollow->SetFaceColors(m_pPrefs->m_LevelColors.afv);
    m_pFollow->Invalidate();
  } else {
    m_takeLevels.SetBit(k, m_levelButtons[k]->GetCheck() ? 1 : 0);
    CNXBitFlag shown;
    for (int j = 0; j < kLevelRows; ++j)
      if (IsShownLevel(j)) shown.SetBit(j);
    // Choosing every shown level by hand is no longer a breakaway. Follow updates the keys itself,
    // hence the early return.
    if (m_takeLevels == shown) {
      Follow();
      return;
    }
  }
  UpdateButtonEnables();
}

void CNXMonitoringPanel::OnFollow() { Follow(); }

void CNXMonitoringPanel::OnChannelSelected() {
  if (!m_pChannels || !m_pControlMap) return;
  const int selection = m_pChannels->GetCurSel();
  if (selection < 0) return;
  const int previous = m_channel;
  // Set before the take, so a crosspoint reported for the new channel already matches m_channel
  // and leaves the list alone. The point stays as it was: from source 13 with 5 points, channel 4
  // asks for 4 * 5 + 3 = 23.
  m_channel = selection;
  // The channel list takes without asking about locks, but the engine still
  // refuses a destination another owner holds, and a router away is asked
  // about as for any take: a take that did not go out puts the list back on
  // the channel the monitor still hears.
  if (!TakeSource(&m_takeLevels, m_channel * m_points + m_point, GetMonitoredDestination(), kTakeUnchecked))
    SelectChannel(previous);
}

// ---- layout and painting

void CNXMonitoringPanel::Layout() {
  if (!CanLayout()) return;
  const PanelSizes& z = m_pPrefs->m_Sizes;
  const int M = z.margin, DW = z.destinationWidth, LBW = z.levelButtonWidth, LBH = z.levelButtonHeight;
  const int LVO = z.levelVerticalOffset, SBW = z.sourceButtonWidth, SBH = z.sourceButtonHeight;
  const int STH = z.statusBarHeight, TM = z.topMargin;
  const bool showStatus = m_pPrefs->m_Preferences.showStatus != 0;

  HideSalvoChildren(*this);
  const int y0 = TM + M + 15;
  const int x0 = 4 * M + DW + LBW;
  const int n = m_row.GetCount();
  // An empty row still reserves the width of one key, so the bars and the sources frame do not
  // collapse.
  const int right = x0 + std::max(n, 1) * SBW;
  m_laidOutRows = 0;
  int row = 0;
  for (int k = 0; k < kLevelRows; ++k) {
    if (!IsShownLevel(k)) {
      m_levelButtons[k]->ShowWindow(SW_HIDE);
      m_statusLines[k]->ShowWindow(SW_HIDE);
      m_cellBars[k]->ShowWindow(SW_HIDE);
      continue;
    }
    m_laidOutRows |= 1u << k;
    // Uses the count of rows placed, not the level number, so hidden levels leave no gap: with
    // levels 0 and 2 shown, level 2 sits in the second row.
    const int top = y0 + row * LVO;
    m_levelButtons[k]->MoveWindow(3 * M + DW, top, LBW, LBH, FALSE);
    m_levelButtons[k]->ShowWindow(SW_SHOW);
    m_statusLines[k]->MoveWindow(2 * M, top, DW - 2 * M, LBH, FALSE);
    m_statusLines[k]->ShowWindow(showStatus ? SW_SHOW : SW_HIDE);
    // A bar taller than the button is cut to the button's height; otherwise it is centred,
    // rounding up. A button of 25 and a bar of 10 give 15 * 0.5 + 0.5 = 8 pixels of offset.
    if (LBH < STH)
      m_cellBars[k]->MoveWindow(x0, top, right - x0, LBH, FALSE);
    else
      m_cellBars[k]->MoveWindow(x0, top + static_cast<int>((LBH - STH) * 0.5 + 0.5), right - x0, STH, FALSE);
    m_cellBars[k]->SetCellCount(n);
    m_cellBars[k]->ShowWindow(SW_SHOW);
    ++row;
  }
  // With no level shown the keys move up by one row pitch, into the space a first row would have
  // used.
  const int lastBottom = row > 0 ? y0 + (row - 1) * LVO + LBH : y0 - LVO + LBH;
  const int keysTop = lastBottom + 5;
  const int keysBottom = keysTop + SBH;
  m_row.PlaceKeys(x0, keysTop, SBW, SBH);

  // Half a key's height, rounded up (41 gives 21), and placed so that its bottom edge lines up
  // with the keys.
  const int followHeight = static_cast<int>(SBH * 0.5 + 0.5);
  m_pFollow->MoveWindow(3 * M + DW, keysBottom - followHeight, LBW, followHeight, FALSE);
  m_pFollow->ShowWindow(row > 1 ? SW_SHOW : SW_HIDE);

  const int contentBottom = m_row.PlaceBar(x0, keysBottom + 2, right, keysBottom);
  const CRect sources(2 * M + DW, TM, right + M, M + contentBottom);
  m_pSourcesGroup->MoveWindow(&sources, FALSE);
  m_pSourcesGroup->ShowWindow(SW_SHOW);
  m_pChannelsGroup->MoveWindow(M, TM, DW, sources.bottom - TM, FALSE);
  m_pChannelsGroup->ShowWindow(SW_SHOW);

  // The lower limit covers a failed height query, which a combo box reports as -1.
  const int itemHeight = std::max(1, m_pChannels->GetItemHeight(0));
  // With status lines shown, the column above belongs to them and the list goes to the bottom of
  // the frame; without them it moves to the top.
  const int listTop = showStatus ? sources.bottom - M - itemHeight - 5 : TM + 4 * M;
  // For a drop-down list the height set here includes the opened part, so this leaves room for
  // about four entries.
  m_pChannels->MoveWindow(2 * M, listTop, DW - 2 * M, 4 * itemHeight + 10, FALSE);
  m_pChannels->ShowWindow(SW_SHOW);

  // The window: as wide as the groups and a margin, the client a margin
  // below them.
  FitWindow(M + sources.right, M + sources.bottom);
}

// Builds one font from the shown level buttons and the Follow button, then gives it to the list
// and status lines too. SetFont does not copy a font, so m_pLevelFonts must keep it alive while
// those controls use it.
void CNXMonitoringPanel::FitLevelFonts() {
  m_pLevelFonts->RemoveAll();
  m_pLevelFonts->ReadFontRecord(m_softPanelFont);
  for (int k = 0; k < kLevelRows; ++k)
    if (IsShownLevel(k)) m_pLevelFonts->AddButton(m_levelButtons[k].get());
  m_pLevelFonts->AddButton(m_pFollow.get());
  m_pLevelFonts->CreateFonts();
  CFont* font = m_pLevelFonts->GetFont();
  if (!font) return;
  m_pChannels->SetFont(font);
  for (auto& line : m_statusLines) line->SetFont(font);
}

void CNXMonitoringPanel::OnRowScrolling() {
  // The focus leaves a key whose source changes under it.
  CWnd* focus = GetFocus();
  bool onKey = false;
  for (int i = 0; i < m_row.GetCount(); ++i) onKey = onKey || focus == m_row.Button(i);
  // Follow can take the focus only while it is visible, which needs at least two shown levels;
  // with fewer the focus stays where it is.
  if (onKey && m_shownLevels > 1) m_pFollow->SetFocus();
}

// The keys now stand for other sources, so the marks, usable cells and enabled states all have to
// be worked out again.
void CNXMonitoringPanel::OnRowScrolled() {
  UpdateCellBars();
  UpdateButtonEnables();
}

void CNXMonitoringPanel::OnClose() {
  ShowWindow(SW_HIDE);
  // The soft panel's close remembers the window rectangle and writes it
  // when the panel file asks for it.
  m_row.Destroy();
  for (int k = 0; k < kLevelRows; ++k) {
    for (CWnd* w : {static_cast<CWnd*>(m_cellBars[k].get()), static_cast<CWnd*>(m_levelButtons[k].get()),
                    static_cast<CWnd*>(m_statusLines[k].get())})
      if (w && w->GetSafeHwnd()) w->DestroyWindow();
  }
  for (CWnd* w : {static_cast<CWnd*>(m_pFollow.get()), static_cast<CWnd*>(m_pSourcesGroup.get()),
                  static_cast<CWnd*>(m_pChannelsGroup.get()), static_cast<CWnd*>(m_pChannels.get())})
    if (w && w->GetSafeHwnd()) w->DestroyWindow();
  // Rebuild and the crosspoint, destination and channel handlers test this pointer, so from here
  // on they return early instead of using destroyed controls while the base class closes.
  m_pChannels.reset();
  CNXSoftPanel::OnClose();
}
