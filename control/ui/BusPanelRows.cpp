/*
 * Creates, places and updates the key rows of a soft panel: source keys with signal presence
 * indicators, a button and a bar per level, and the follow key. The router image, control map,
 * preferences and colours are read through m_panel. Click only finds which key was hit and calls a
 * hook; the work of a press is in PressSource and PressLevel. The Create methods must run before
 * layout and updates, which use the level buttons and bars without a null test. After a scroll the
 * labels, fonts, bar cells and enables are all redone, since they depend on which source a key
 * stands for.
 */
#include "control/ui/BusPanelRows.h"

#include <algorithm>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/NXDestAttributes.h"
#include "control/Preferences.h"
#include "control/TakeOutcome.h"
#include "control/ui/CellBar.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/PanelHelpers.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kPanelTooLarge =
    "The control panel will not fit on the screen. Try using a higher resolution display or fewer buttons. See the "
    "documentation for instructions on how to set the number of buttons. ";
constexpr UINT kIndicatorId = 0xFFFF;
constexpr DWORD kRowsLevelMask = 0xFF;

// Destroys the window before releasing its object. An empty pointer is accepted, so rows that were
// only partly created can be torn down the same way.
template <typename P>
void DestroyChild(P& p) {
  if (p && p->GetSafeHwnd()) p->DestroyWindow();
  p.reset();
}

}  // namespace

CBusPanelRows::CBusPanelRows(CNXSoftPanel& panel, const int& created, int maxSources)
    : sourceRow(maxSources, &panel.m_pControlMap), indicators(maxSources), m_panel(panel), m_created(created),
      m_maxSources(maxSources) {
  CResourceTable::Get().AddString(kIdsPanelTooLarge, kPanelTooLarge);
  const PanelSignalPresence& sp = m_panel.m_pPrefs->m_SignalPresence;
  // The signal presence preferences are copied here, so a later change to them does not reach the
  // rows by itself.
  signalPresenceOn = sp.enableSourceSignalPresenceIndicators ? 1 : 0;
  sections = static_cast<int>(sp.presentColors.size());
  databaseLevelColors = sp.useDatabaseLevelColors ? 1 : 0;
  presentColors = sp.presentColors;
  absentColors = sp.notPresentColors;
  sourceRow.SetColours(m_panel.m_highlight, m_panel.m_highlightText, m_panel.m_buttonFace, m_panel.m_buttonText);
  // The bus panels name their keys from their own router image.
  sourceRow.SetSourceInfo(
      [this](int source) -> CString {
        // The image is asked for on each call instead of being captured, so a label comes from the
        // image the panel has at that moment. A number without a source object gives an empty name
        // here and no levels in the next function.
        const CLogicalSource* object = m_panel.GetRouterImage().GetLogicalSource(source);
        return object ? object->GetName() : "";
      },
      [this](int source) {
        const CLogicalSource* object = m_panel.GetRouterImage().GetLogicalSource(source);
        return object ? object->GetValidLevelFlags() : CNXBitFlag();
      });
}

CBusPanelRows::~CBusPanelRows() = default;

// ---- children

int CBusPanelRows::CreateSources(UINT firstId, UINT scrollId) {
  m_sourceFirstId = firstId;
  const CRect place(0, 0, 10, 10);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int routerLevelCount = std::min(m_panel.GetRouterImage().GetLevelCount(), CNXSoftPanel::kTableLevels);
  if (!sourceRow.Create(&m_panel, firstId, scrollId, place)) return -1;
  for (int i = 0; i < m_maxSources; ++i) {
    // With signal presence off the pointers stay null, which is why the other methods test
    // indicators[i] before using it.
    if (!signalPresenceOn) continue;
    indicators[i] = std::make_unique<CSignalPresenceIndicatorExEx>();
    if (!indicators[i]->Create("", WS_CHILD, place, &m_panel, kIndicatorId)) return -1;
    const CRouterImage& image = m_panel.GetRouterImage();
    for (int level = 0; level < routerLevelCount; ++level) {
      // Database colours win over the preference lists. Otherwise, with three present colours and
      // two absent ones, level 2 gets its present colour with the button face for absent, and
      // level 3 gets the button face for both. Sections are added in level order, so a section's
      // index is its level.
      if (databaseLevelColors)
        indicators[i]->AddSection(image.GetLevelColor(level), 0, CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
      else if (level < sections)
        indicators[i]->AddSection(presentColors[level],
                                  level < static_cast<int>(absentColors.size()) ? absentColors[level] : face,
                                  CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
      else
        indicators[i]->AddSection(face, face, CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
    }
  }
  return 0;
}

// Level n gets the ids barFirstId + n and buttonFirstId + n. perLevel runs once the bar and button
// of that level exist, and a false from it stops the creation with -1, like a failed window.
int CBusPanelRows::CreateLevels(UINT barFirstId, UINT buttonFirstId, const std::function<bool(int)>& perLevel) {
  m_levelFirstId = buttonFirstId;
  const CRect place(0, 0, 10, 10);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int level = 0; level < kLevels; ++level) {
    const COLORREF colour = m_panel.m_levelColors[level];
    levelBars[level] = std::make_unique<CCellBar>();
    if (!levelBars[level]->Create(0, place, &m_panel, barFirstId + level)) return -1;
    levelBars[level]->SetColor(colour);
    levelButtons[level] = std::make_unique<CCustomButton>();
    if (!levelButtons[level]->Create(nullptr, "", WS_CHILD, place, &m_panel, buttonFirstId + level)) return -1;
    levelButtons[level]->EnableDrag(0);
    levelButtons[level]->SetFaceColor(face);
    levelButtons[level]->SetCheckedFaceColor(colour);
    if (perLevel && !perLevel(level)) return -1;
  }
  return 0;
}

// Also makes the two font managers. FitLevelFont uses levelFonts and the follow key without a
// test, so it must not run before this has succeeded.
int CBusPanelRows::CreateFollow(UINT id) {
  m_followId = id;
  follow = std::make_unique<CCustomButton>();
  if (!follow->Create(nullptr, "Follow", WS_CHILD, CRect(0, 0, 10, 10), &m_panel, id)) return -1;
  follow->EnableDrag(0);
  follow->SetFaceColors(GetSysColor(COLOR_BTNFACE));
  levelFonts = std::make_unique<CNXFontManager>();
  sourceFonts = std::make_unique<CNXFontManager>();
  return 0;
}

// The font managers go after the keys that were registered with them. Afterwards the bar and
// button pointers are null, so ShowLevel, ResetLevels and the layout methods must not be called
// until the rows are created again.
void CBusPanelRows::Destroy() {
  sourceRow.Destroy();
  for (auto& i : indicators) DestroyChild(i);
  for (auto& b : levelBars) DestroyChild(b);
  for (auto& b : levelButtons) DestroyChild(b);
  DestroyChild(follow);
  levelFonts.reset();
  sourceFonts.reset();
}

// The key's index is the id less the first id of its row: with a first id of 1000, id 1003 is key
// 3. False means the click was not from one of these rows and is left to the caller.
bool CBusPanelRows::Click(UINT id, HWND from) {
  // The salvo children share low ids with the source keys: only a click
  // of the rows' own key is taken as a press.
  if (id >= m_sourceFirstId && id < m_sourceFirstId + m_maxSources && sourceRow.Button(id - m_sourceFirstId) &&
      sourceRow.Button(id - m_sourceFirstId)->GetSafeHwnd() == from) {
    m_hooks.pressSource(static_cast<int>(id - m_sourceFirstId));
    return true;
  }
  if (id >= m_levelFirstId && id < m_levelFirstId + kLevels && levelButtons[id - m_levelFirstId]->GetSafeHwnd() == from) {
    m_hooks.pressLevel(static_cast<int>(id - m_levelFirstId));
    return true;
  }
  if (id == m_followId && follow->GetSafeHwnd() == from) {
    m_hooks.pressFollow();
    return true;
  }
  return false;
}

// ---- levels

bool CBusPanelRows::IsShownLevel(int level) const {
  return m_hooks.isRowLevel(level) && destinationLevels.TestBit(level);
}

// Bit n stands for level n: rows for levels 0 and 2 give 0x5.
DWORD CBusPanelRows::RowMask() const {
  DWORD mask = 0;
  for (int level = 0; level < kLevels; ++level)
    if (m_hooks.isRowLevel(level)) mask |= 1u << level;
  return mask;
}

void CBusPanelRows::OpenDatabase() {
  if (signalPresenceOn) SendRouterCommand("E?s,,,", " ", 4);
  // A copy: RedrawRouterLevelBars and PlaceSourceRow go by it until the database is opened again.
  routerLevels = m_panel.GetRouterImage().GetLevelEnableMask();
}

void CBusPanelRows::ShowLevel(int level) {
  CRouterImage& image = m_panel.GetRouterImage();
  const COLORREF colour = image.GetLevelColor(level);
  levelButtons[level]->SetText(image.GetLevelName(level));
  // The panel's table is updated along with the key and bar, because CreateLevels takes its
  // colours from there.
  m_panel.m_levelColors[level] = colour;
  levelButtons[level]->SetCheckedFaceColor(colour);
  levelBars[level]->SetColor(colour);
  // With colours from the preferences the indicators keep what CreateSources gave them, whatever
  // the database says.
  if (signalPresenceOn && databaseLevelColors)
    for (auto& indicator : indicators)
      if (indicator) indicator->SetSectionColors(level, colour, 0);
}

// Goes back to taking all selected levels together. Mode 0 makes the next level key start a new
// choice in PressLevel, and shownLevels is counted afresh because it decides whether the follow
// key is shown.
void CBusPanelRows::ResetLevels(const CNXBitFlag& selectedLevels) {
  levelChoiceMode = 0;
  sourceChosen = 0;
  takeLevels = selectedLevels;
  shownLevels = 0;
  for (int level = 0; level < kLevels; ++level) {
    CCustomButton* button = levelButtons[level].get();
    const bool shown = IsShownLevel(level);
    button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    button->SetCheck(shown);
    button->EnableButton(shown);
    if (shown) ++shownLevels;
  }
}

// Run this after ResetLevels: the source enables are worked out from the takeLevels it sets, and
// the follow key's visibility from shownLevels.
void CBusPanelRows::FinishFollowReset() {
  EnableSourceButtons();
  UpdateLevelBarCells();
  RedrawRouterLevelBars();
  follow->SetFaceColors(m_panel.m_buttonFace);
  follow->Invalidate();
}

void CBusPanelRows::EnableSourceButtons() {
  if (!m_created) return;
  // A level must pass every mask: rows 0x0F, take levels 0x05 and destination levels 0x03 leave
  // only 0x01.
  sourceRow.UpdateEnables(CNXBitFlag(RowMask() & takeLevels.Value() & destinationLevels.Value() & kRowsLevelMask));
}

// Turns the levels of each source key into the usable cells of each level bar. If key 3 can be
// used on levels 0 and 2, its set is 0x5 and bit 3 goes into usable[0] and usable[2].
void CBusPanelRows::UpdateLevelBarCells() {
  if (!m_created || !m_panel.m_pControlMap) return;
  const int visible = VisibleSources();
  const DWORD common = RowMask() & destinationLevels.Value();
  CNXBitFlag usable[kLevels];
  for (int i = 0; i < visible; ++i) {
    CNXBitFlag status;
    m_panel.GetSourceLevels(sourceRow.SourceOf(i), &status);
    // takeLevels is left out on purpose of the mask: the cells show what the destination could
    // take, whichever level keys are pressed.
    const DWORD set = status.Value() & common & sourceRow.GetLevels(i).Value();
    for (int level = 0; level < kLevels; ++level)
      if (set & (1u << level)) usable[level].SetBit(i);
  }
  // Levels without a usable source are set too, with an empty flag, which clears the cells of the
  // previous source page or destination.
  for (int level = 0; level < kLevels; ++level) levelBars[level]->SetUsableCells(usable[level]);
  m_hooks.showCrosspoints();
  // With fewer than two levels shown there is no choice to leave, so the follow key is hidden.
  follow->ShowWindow(shownLevels >= 2 ? SW_SHOW : SW_HIDE);
}

void CBusPanelRows::RedrawRouterLevelBars() {
  for (int level = 0; level < kLevels; ++level)
    if (routerLevels.TestBit(level)) levelBars[level]->Repaint();
}

void CBusPanelRows::FitLevelFont() {
  // The list is rebuilt each time, so a level key hidden since the last fit no longer affects the
  // font size.
  levelFonts->RemoveAll();
  levelFonts->ReadFontRecord(m_panel.m_softPanelFont);
  for (auto& button : levelButtons)
    if (button->IsWindowVisible()) levelFonts->AddButton(button.get());
  levelFonts->AddButton(follow.get());
  levelFonts->CreateFonts();
}

// ---- sources

int CBusPanelRows::VisibleSources() const { return sourceRow.GetCount(); }

// Keys may stand for other sources than before, so each indicator's sections are read again for
// the source now under it. Pass false for redraw when the caller invalidates the keys itself.
void CBusPanelRows::RelabelSources(bool redraw) {
  if (!m_created || !m_panel.m_pControlMap) return;
  sourceRow.Refresh(m_panel);
  const int visible = VisibleSources();
  for (int i = 0; i < visible; ++i) {
    if (signalPresenceOn && indicators[i] && m_panel.GetRouterImage().GetLevelCount() > 0) {
      for (int level = 0; level < indicators[i]->GetSectionCount(); ++level) {
        int known = 0;
        const int value = m_panel.GetSourceParameter(sourceRow.SourceOf(i), level, &known);
        // A level with no known value is set to unknown, or it would go on showing the state of
        // the source that was there before.
        indicators[i]->SetSectionState(level, known ? value : CSignalPresenceIndicatorExEx::STATE_UNKNOWN);
      }
    }
    if (redraw) sourceRow.Button(i)->Invalidate();
  }
}

void CBusPanelRows::RefitSourceFont() {
  if (!m_created || !sourceFonts) return;
  sourceRow.FitFont(*sourceFonts, m_panel.m_softPanelFont);
}

void CBusPanelRows::ResetSourceScroll() {
  sourceRow.Reset(m_panel.m_pControlMap.get());
  RelabelSources(true);
}

bool CBusPanelRows::ScrollSources(UINT code, UINT thumb) {
  if (!sourceRow.Scroll(code, thumb)) return false;
  const int visible = VisibleSources();
  // The follow key is only shown with two or more levels, and only then can it take the focus.
  if (shownLevels >= 2) {
    // A source key about to show another source gives the focus away.
    CWnd* focus = CWnd::GetFocus();
    for (int i = 0; i < visible && focus; ++i)
      if (focus == sourceRow.Button(i)) {
        follow->SetFocus();
        break;
      }
  }
  // No redraw yet: the font may still change in RefitSourceFont, so the keys are invalidated once,
  // after both steps.
  RelabelSources(false);
  RefitSourceFont();
  for (int i = 0; i < visible; ++i) sourceRow.Button(i)->Invalidate();
  UpdateLevelBarCells();
  EnableSourceButtons();
  RedrawRouterLevelBars();
  // The bar is set from the offset the row really reached, not from the thumb value that came in.
  sourceRow.ScrollBar()->SetScrollPos(sourceRow.GetOffset());
  return true;
}

void CBusPanelRows::LightSources(int level, int source) {
  // Every logical source that shares the routed input lights its cell.
  m_panel.HighlightSources(levelBars[level].get(), source >= 0 ? m_panel.GetSourceStatusList(level, source) : nullptr,
                           sourceRow.GetOffset());
}

void CBusPanelRows::ClearLit(int level) { m_panel.ClearHighlight(levelBars[level].get()); }

// A negative source means nothing is routed and clears the bar. A source whose status list is
// missing or empty leaves the lit cells as they are.
void CBusPanelRows::ShowRoutedSource(int level, int source) {
  if (source < 0) {
    ClearLit(level);
    return;
  }
  CNX_LogSourceStatusList* list = m_panel.GetSourceStatusList(level, source);
  if (list && list->GetCount() > 0) LightSources(level, source);
}

bool CBusPanelRows::IsCrosspointInRange(int level, int destination, int source) const {
  const CRouterImage& image = m_panel.GetRouterImage();
  if (level < 0 || level > 15 || level >= image.GetLevelCount()) return false;
  if (destination < 0 || destination > 16382 || destination >= image.GetDestinationCount()) return false;
  // The source has no lower bound, so -1, the number used for a disconnect, passes;
  // ShowRoutedSource takes it as no source. Level and destination must not be negative.
  return source < 16383 && source < image.GetSourceCount();
}

// Stricter than the crosspoint test: a parameter belongs to a real source, so negative numbers are
// refused.
bool CBusPanelRows::IsSourceParameterInRange(int level, int source) const {
  return level >= 0 && level < kLevels && source >= 0 && source < GetLogicalSources(m_panel.GetSafeHwnd());
}

void CBusPanelRows::ShowSourceParameter(int level, int source, int value) {
  if (!signalPresenceOn || !m_created || !m_panel.m_pControlMap) return;
  const int visible = VisibleSources();
  // The search goes on after a match, as more than one key may show the source. A source scrolled
  // out of view is skipped; RelabelSources fetches its value when it comes back.
  for (int i = 0; i < visible; ++i)
    if (sourceRow.SourceOf(i) == source && indicators[i])
      indicators[i]->SetSectionState(level, value);
}

// ---- the operator's actions

void CBusPanelRows::PressSource(int button, int destination) {
  if (button < 0 || button >= VisibleSources()) return;
  // Marks the level choice as used, so the next level key starts a new one. The take below is made
  // whether or not Select returned true.
  if (sourceRow.Select(button)) sourceChosen = 1;
  m_panel.TakeSource(&takeLevels, m_panel.m_pControlMap->GetSourceAt(sourceRow.GetSelected()), destination, 1);
}

// With levels 0 to 2 and the follow state on, pressing 1 gives take levels 0x2. Pressing 0 then
// makes 0x3, and pressing 2 makes 0x7; if that equals allTakeLevels, the panel goes back to
// follow.
void CBusPanelRows::PressLevel(int level) {
  if (level < 0 || level >= kLevels) return;
  if (levelChoiceMode == 0 || sourceChosen) {
    // The first level key pressed after a take starts a new choice.
    sourceChosen = 0;
    levelChoiceMode = 1;
    takeLevels.Clear();
    takeLevels.SetBit(level);
    // All keys are set, not just the pressed one, because ResetLevels left every shown level
    // checked.
    for (int k = 0; k < kLevels; ++k) levelButtons[k]->SetCheck(k == level);
    follow->SetFaceColors(m_panel.m_pPrefs->m_LevelColors.afv);
    follow->Invalidate();
  } else {
    // Reads the key's own check state, so the key must have changed it before this runs.
    takeLevels.SetBit(level, levelButtons[level]->GetCheck() ? 1 : 0);
    if (takeLevels.Value() == m_hooks.allTakeLevels()) {
      m_hooks.followReset();
      return;
    }
  }
  EnableSourceButtons();
}

void CBusPanelRows::TakeMultipleDestinations() {
  CRouterImage& image = m_panel.GetRouterImage();
  CMultipleTakeDialog dlg(&m_panel);
  const int selected = sourceRow.GetSelected();
  // With no key selected the dialog starts from the first entry of the control map.
  const int source = m_panel.m_pControlMap->GetSourceAt(selected >= 0 ? selected : 0);
  const CLogicalSource* chosen = image.GetLogicalSource(source);
  dlg.m_sourceNumber = source;
  dlg.m_sourceName = chosen ? chosen->GetName() : "";
  for (int d = 0; d < image.GetDestinationCount(); ++d) {
    dlg.m_destinationNames.push_back(image.GetLogicalDestination(d)->GetName());
    dlg.m_destinationNumbers.push_back(d);
  }
  // Names and numbers are added in pairs so that the same index finds both. The disconnect entry
  // comes first, which puts source s at index s + 1.
  dlg.m_sourceNames.push_back("<Disconnect>");
  dlg.m_sourceNumbers.push_back(-1);
  for (int s = 0; s < image.GetSourceCount(); ++s) {
    dlg.m_sourceNames.push_back(image.GetLogicalSource(s)->GetName());
    dlg.m_sourceNumbers.push_back(s);
  }
  if (dlg.DoModal() != IDOK) return;
  // No lock or protect questions here, but a take the engine refuses (a
  // destination another owner holds) must not pass for done.
  CNXBitFlag levels(takeLevels.Value() & kRowsLevelMask);
  // Only the first failure is kept and the loop goes on after it, so the remaining destinations
  // are still tried and the operator gets one box at the end.
  int failure = TAKE_DONE;
  m_panel.BeginWait();
  for (int destination : dlg.m_chosenNumbers) {
    int outcome = TAKE_DONE;
    if (!m_panel.TryTake(&levels, dlg.m_sourceNumber, destination, CNXSoftPanel::kTakeUnchecked, &outcome, 0) &&
        failure == TAKE_DONE)
      failure = outcome;
    // The pause follows every take, refused ones too: 20 destinations take at least 1.5 seconds,
    // during which this thread is blocked.
    Sleep(75);
  }
  m_panel.EndWait();
  if (failure != TAKE_DONE) m_panel.ReportTakeOutcome(failure);
}

// ---- layout

int CBusPanelRows::PlaceLevelButtons(int y0, int x, int rowTop[kLevels],
                                     const std::function<void(int, int)>& perRow) {
  const PanelSizes& s = m_panel.m_pPrefs->m_Sizes;
  const int LV = s.levelVerticalOffset, LW = s.levelButtonWidth, LH = s.levelButtonHeight;
  int rows = 0;
  for (int level = 0; level < kLevels; ++level) {
    // rowTop of such a level is left unset. PlaceLevelBars skips it by the same test, so the two
    // must be called with the same row levels.
    if (!m_hooks.isRowLevel(level)) {
      levelButtons[level]->ShowWindow(SW_HIDE);
      if (perRow) perRow(level, -1);
      levelBars[level]->ShowWindow(SW_HIDE);
      continue;
    }
    rowTop[level] = y0 + rows * LV;
    ++rows;
    levelButtons[level]->MoveWindow(x, rowTop[level], LW, LH);
    if (perRow) perRow(level, rowTop[level]);
  }
  // Returns the bottom of the last row. With y0 10, LV 30, LH 24 and two rows, the tops are 10 and
  // 40 and the result is 64. Without rows it is 4, one row step higher than the bottom of a single
  // row.
  return rows > 0 ? y0 + (rows - 1) * LV + LH : y0 - LV + LH;
}

void CBusPanelRows::PlaceSourceRow(int x, int y, bool withIndicators) {
  const PanelSizes& s = m_panel.m_pPrefs->m_Sizes;
  const int SW = s.sourceButtonWidth, SH = s.sourceButtonHeight;
  const int n = VisibleSources();
  std::vector<int> indicatorLevels, allRouterLevels;
  for (int level = 0; level < CNXSoftPanel::kTableLevels; ++level) {
    if (!routerLevels.TestBit(level)) continue;
    allRouterLevels.push_back(level);
    // Indicators of visible keys show only the router levels that are also selected; those beyond
    // the row get all router levels and are hidden.
    if (m_panel.m_selectedLevels.TestBit(level)) indicatorLevels.push_back(level);
  }
  sourceRow.PlaceKeys(x, y, SW, SH);
  // Runs to m_maxSources, not n, so that indicators left over from a longer row are hidden.
  for (int i = 0; i < m_maxSources; ++i) {
    if (!indicators[i]) continue;
    if (!withIndicators) {
      indicators[i]->ShowWindow(SW_HIDE);
      continue;
    }
    indicators[i]->MoveWindow(x + i * SW, y + SH, SW, SH);
    indicators[i]->SetVisibleSections(i < n ? indicatorLevels : allRouterLevels);
    indicators[i]->ShowWindow(signalPresenceOn && i < n ? SW_SHOW : SW_HIDE);
  }
}

// The follow key lines up with the top of the source keys and the salvo key with their bottom:
// with y 100, SH 60 and LH 24 the salvo key runs from 136 to 160. With hideUnused false, a key
// that isn't needed keeps its present visibility.
void CBusPanelRows::PlaceFollowAndSalvo(int x, int y, bool hideUnused) {
  const PanelSizes& s = m_panel.m_pPrefs->m_Sizes;
  const int LW = s.levelButtonWidth, LH = s.levelButtonHeight, SH = s.sourceButtonHeight;
  follow->MoveWindow(x, y, LW, LH);
  if (shownLevels >= 2)
    follow->ShowWindow(SW_SHOW);
  else if (hideUnused)
    follow->ShowWindow(SW_HIDE);
  if (CCustomButton* salvo = m_panel.GetSalvoButton(); salvo && salvo->GetSafeHwnd()) {
    salvo->MoveWindow(x, y + SH - LH, LW, LH);
    const PanelPreferences& p = m_panel.m_pPrefs->m_Preferences;
    if (p.allowFiringSalvos || p.allowEditingSalvos)
      salvo->ShowWindow(SW_SHOW);
    else if (hideUnused)
      salvo->ShowWindow(SW_HIDE);
  }
}

void CBusPanelRows::PlaceLevelBars(int x, int right, const int rowTop[kLevels], bool roundUp) {
  const PanelSizes& s = m_panel.m_pPrefs->m_Sizes;
  const int LH = s.levelButtonHeight, BH = s.statusBarHeight;
  const int n = VisibleSources();
  for (int level = 0; level < kLevels; ++level) {
    if (!m_hooks.isRowLevel(level)) continue;
    levelBars[level]->SetCellCount(n);
    int top = rowTop[level];
    int height = BH;
    // A bar taller than the key is cut to the key's height. Otherwise it is centred: LH 25 and BH
    // 10 leave 15, which moves it down by 7, or by 8 with roundUp.
    if (LH < BH)
      height = LH;
    else
      top += (LH - BH + (roundUp ? 1 : 0)) / 2;
    levelBars[level]->MoveWindow(x, top, right - x, height);
    levelBars[level]->ShowWindow(SW_SHOW);
  }
}

bool CBusPanelRows::PlaceSourceScroll(int x, int top, int width) {
  // A hidden bar still takes its place, as it always has on these panels.
  sourceRow.PlaceBar(x, top, x + width, top, true);
  return sourceRow.IsBarNeeded();
}

// ---- what both panels do the same way

void CBusPanelRows::SetTitle() {
  char system[256] = "";
  GetSystemName(system, m_panel.GetSafeHwnd());
  CString title = system;
  // At most 50 characters of the panel name are used; an empty name leaves the system name alone,
  // without the colon.
  const CString name = m_panel.m_pPrefs->m_Preferences.panelName.Left(50);
  if (!name.IsEmpty()) title += ": " + name;
  m_panel.SetWindowText(title);
}

void CBusPanelRows::ReloadControlMap() {
  const HWND me = m_panel.GetSafeHwnd();
  // The counts must be set before Reload, and the levels are read only after it. The panel is left
  // hidden, so the caller has to show it again.
  m_panel.m_pControlMap->SetCounts(GetLogicalSources(me), GetLogicalDestinations(me));
  m_panel.m_pControlMap->Reload();
  m_panel.m_selectedLevels = m_panel.m_pControlMap->GetLevels();
  m_panel.ShowWindow(SW_HIDE);
}

bool CBusPanelRows::PlaceFromPanelFile() {
  if (firstSizeDone) return false;
  // Set before MoveWindow, which can send a size message straight away; a nested call then returns
  // false instead of moving the window again.
  firstSizeDone = 1;
  // Whole on the screen, as the window was made.
  const CRect r = CNXSoftPanel::InsideScreen(m_panel.m_pPrefs->m_Window);
  m_panel.MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
  return true;
}

void CBusPanelRows::ToggleLock(const CNXDestAttributes& attributes, int position, int destination) {
  // A destination another owner protects counts as held: the key unlocks.
  const bool locked = attributes.IsLocked(position) ||
                      (attributes.IsProtected(position) && attributes.GetOwner(position) != m_panel.GetOwnerId());
  // A destination this panel protects itself does not count as held, so the key asks to lock it.
  m_panel.LockDestinationChecked(destination, locked ? 0 : 1);
}

void CBusPanelRows::ToggleProtect(const CNXDestAttributes& attributes, int position, int destination) {
  // Only this owner's own protect, without a lock, is taken off. In all other cases the request is
  // to protect.
  const bool mine = !attributes.IsLocked(position) && attributes.IsProtected(position) &&
                    attributes.GetOwner(position) == m_panel.GetOwnerId();
  m_panel.ProtectDestinationChecked(destination, mine ? 0 : 1);
}

void CBusPanelRows::ShowHelp(UINT topic) {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : m_panel.GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, topic);
}

void CBusPanelRows::AppendTakeMultiple(CMenu* menu, UINT id) {
  // GetMenuState gives -1 for an id the menu doesn't have, so calling this again adds neither a
  // second item nor a second separator.
  if (menu->GetMenuState(id, MF_BYCOMMAND) != static_cast<UINT>(-1)) return;
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, id, "Take Multiple Destinations");
}

void CBusPanelRows::FillFace(CWnd& window, CDC& dc) {
  CRect rc;
  window.GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

int CBusPanelRows::ScrollTarget(CScrollBar& bar, UINT code, UINT thumb, int page) {
  int low = 0, high = 0;
  bar.GetScrollRange(&low, &high);
  return ScrollPosition(code, thumb, bar.GetScrollPos(), page, low, high);
}
