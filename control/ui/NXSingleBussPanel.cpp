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
#include "control/TakeOutcome.h"
#include "control/ui/CellBar.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "control/ui/StatusControl.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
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

IMPLEMENT_DYNAMIC(CNXSingleBussPanel, CNXSoftPanel)

namespace {

constexpr const char* kPanelTooLarge =
    "The control panel will not fit on the screen. Try using a higher resolution display or fewer buttons. See the "
    "documentation for instructions on how to set the number of buttons. ";
constexpr const char* kGroupsMissing =
    "Unable to load logical sources and destinations from PAN file. Please update\nthe panel's PAN file to match "
    "with the running database before continuing.";
constexpr UINT kHelpTopic = 142;
constexpr UINT kIndicatorId = 0xFFFF;
constexpr DWORD kPanelLevelMask = 0xFF;

}  // namespace

CNXSingleBussPanel::CNXSingleBussPanel(const char* panelFilePath) : CNXSoftPanel(panelFilePath) {
  CResourceTable::Get().AddString(IDS_PANEL_TOO_LARGE, kPanelTooLarge);
  const PanelSignalPresence& sp = m_pPrefs->m_SignalPresence;
  m_signalPresenceOn = sp.enableSourceSignalPresenceIndicators ? 1 : 0;
  m_sections = static_cast<int>(sp.presentColors.size());
  m_databaseLevelColors = sp.useDatabaseLevelColors ? 1 : 0;
  m_presentColors = sp.presentColors;
  m_absentColors = sp.notPresentColors;

  MapControl(CBN_SELCHANGE, IDC_DESTINATION_SELECTOR, &CNXSingleBussPanel::OnDestinationChanged);
  MapControl(CBN_DROPDOWN, IDC_DESTINATION_SELECTOR, &CNXSingleBussPanel::OnSelectorDropDown);
  MapMessage(CNXLockProtectControl::kMsgLock, &CNXSingleBussPanel::OnLockButton);
  MapMessage(CNXLockProtectControl::kMsgProtect, &CNXSingleBussPanel::OnProtectButton);
  MapMessage(WM_SCROLL_SELECTOR, &CNXSingleBussPanel::OnScrollSelector);
  // F1 and the menu's help open this panel's own topic.
  MapCommand(ID_PANEL_HELP_COMMAND, std::function<void()>([this] { ShowHelpContents(); }));
}

CNXSingleBussPanel::~CNXSingleBussPanel() = default;

// ---- children

CCustomButton* CNXSingleBussPanel::GetSourceButton(int i) const {
  return i >= 0 && i < kMaxSourceButtons ? m_sourceButtons[i].get() : nullptr;
}
CCustomButton* CNXSingleBussPanel::GetLevelButton(int level) const {
  return level >= 0 && level < kLevels ? m_levelButtons[level].get() : nullptr;
}
CCellBar* CNXSingleBussPanel::GetLevelBar(int level) const {
  return level >= 0 && level < kLevels ? m_levelBars[level].get() : nullptr;
}
CStatusControl* CNXSingleBussPanel::GetStatusDisplay(int level) const {
  return level >= 0 && level < kLevels ? m_statusDisplays[level].get() : nullptr;
}
CSignalPresenceIndicatorExEx* CNXSingleBussPanel::GetIndicator(int i) const {
  return i >= 0 && i < kMaxSourceButtons ? m_indicators[i].get() : nullptr;
}

int CNXSingleBussPanel::GetVisibleSourceCount() const {
  return m_pControlMap ? m_pControlMap->GetVisibleSourceCount(kMaxSourceButtons) : 0;
}

int CNXSingleBussPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  return CreateChildren();
}

int CNXSingleBussPanel::CreateChildren() {
  const CRect place(0, 0, 10, 10);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const int routerLevels = std::min(GetRouterImage().GetLevelCount(), kTableLevels);
  for (int i = 0; i < kMaxSourceButtons; ++i) {
    m_sourceButtons[i] = std::make_unique<CCustomButton>();
    if (!m_sourceButtons[i]->Create(nullptr, "", WS_CHILD, place, this, IDC_SOURCE_FIRST + i)) return -1;
    m_sourceButtons[i]->EnableDrag(0);
    m_sourceButtons[i]->SetWrapAtBlank(TRUE);
    if (m_signalPresenceOn) {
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
  }
  m_scroll = std::make_unique<CScrollBar>();
  if (!m_scroll->Create(WS_CHILD | SBS_HORZ, place, this, IDC_SOURCE_SCROLL)) return -1;
  for (int level = 0; level < kLevels; ++level) {
    m_levelBars[level] = std::make_unique<CCellBar>();
    if (!m_levelBars[level]->Create(0, place, this, IDC_LEVEL_BAR_FIRST + level)) return -1;
    m_levelBars[level]->SetColor(m_levelColors[level]);
    m_levelButtons[level] = std::make_unique<CCustomButton>();
    if (!m_levelButtons[level]->Create(nullptr, "", WS_CHILD, place, this, IDC_LEVEL_BUTTON_FIRST + level)) return -1;
    m_levelButtons[level]->EnableDrag(0);
    m_levelButtons[level]->SetFaceColor(face);
    m_levelButtons[level]->SetCheckedFaceColor(m_levelColors[level]);
    m_statusDisplays[level] = std::make_unique<CStatusControl>();
    if (!m_statusDisplays[level]->Create(nullptr, "", WS_CHILD, place, this, IDC_LEVEL_STATUS)) return -1;
  }
  m_follow = std::make_unique<CCustomButton>();
  if (!m_follow->Create(nullptr, "Follow", WS_CHILD, place, this, IDC_FOLLOW)) return -1;
  m_follow->EnableDrag(0);
  m_follow->SetFaceColors(face);
  m_destinationGroup = std::make_unique<CButton>();
  if (!m_destinationGroup->Create("Destination", WS_CHILD | BS_GROUPBOX, place, this, IDC_DESTINATION_GROUP)) return -1;
  m_sourcesGroup = std::make_unique<CButton>();
  if (!m_sourcesGroup->Create("Sources", WS_CHILD | BS_GROUPBOX, place, this, IDC_SOURCES_GROUP)) return -1;
  m_selector = std::make_unique<CIconCombo>();
  if (!m_selector->Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(0, 0, 10, 100), this,
                          IDC_DESTINATION_SELECTOR))
    return -1;
  m_attributes = std::make_unique<CNXDestAttributes>();
  m_lockProtect = std::make_unique<CNXLockProtectControl>();
  if (!m_lockProtect->Create(place, this, IDC_LOCK_PROTECT)) return -1;
  const CNXLockProtectPreferences lockPrefs(GetPanelFilePath());
  m_lockProtect->SetPreferences(lockPrefs);
  m_lockProtect->SetCaptions("Lock", "Protect");
  m_levelFonts = std::make_unique<CNXFontManager>();
  m_sourceFonts = std::make_unique<CNXFontManager>();
  m_selectedSource = -1;
  m_levelChoiceMode = 0;
  m_created = 1;
  return 0;
}

void CNXSingleBussPanel::DestroyChildren() {
  m_created = 0;
  auto destroy = [](auto& p) {
    if (p && p->GetSafeHwnd()) p->DestroyWindow();
    p.reset();
  };
  for (auto& b : m_sourceButtons) destroy(b);
  for (auto& i : m_indicators) destroy(i);
  for (auto& b : m_levelBars) destroy(b);
  for (auto& b : m_levelButtons) destroy(b);
  for (auto& s : m_statusDisplays) destroy(s);
  destroy(m_follow);
  destroy(m_scroll);
  destroy(m_sourcesGroup);
  destroy(m_destinationGroup);
  m_attributes.reset();
  destroy(m_selector);
  destroy(m_lockProtect);
  m_levelFonts.reset();
  m_sourceFonts.reset();
}

// ---- levels

bool CNXSingleBussPanel::IsRowLevel(int level) const {
  return level >= 0 && level < kLevels && m_routerLevels.TestBit(level) && m_selectedLevels.TestBit(level);
}

bool CNXSingleBussPanel::IsShownLevel(int level) const {
  return IsRowLevel(level) && m_destinationLevels.TestBit(level);
}

// ---- database

void CNXSingleBussPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  if (m_signalPresenceOn) SendRouterCommand("E?s,,,", " ", 4);
  const int destinations = m_pControlMap ? m_pControlMap->GetDestinationGroupSize() : 0;
  m_selectedDestination = std::clamp(m_pPrefs->m_Preferences.initialDestination - 1, 0, std::max(0, destinations - 1));
  m_routerLevels = GetRouterImage().GetLevelEnableMask();
  PollForStatus();
}

void CNXSingleBussPanel::SetTitle() {
  char system[256] = "";
  GetSystemName(system, GetSafeHwnd());
  CString title = system;
  const CString name = m_pPrefs->m_Preferences.panelName.Left(50);
  if (!name.IsEmpty()) title += ": " + name;
  SetWindowText(title);
}

void CNXSingleBussPanel::OnPartChanged12() {
  if (m_closing) return;
  SetTitle();
}

void CNXSingleBussPanel::OnDatabaseReload() {
  if (m_closing) return;
  CNXSoftPanel::OnDatabaseReload();
  SetTitle();
  CRouterImage& image = GetRouterImage();
  m_routerLevels = image.GetLevelEnableMask();
  if (!m_created || !m_pControlMap) return;
  if (m_pControlMap->GetSourceGroupSize() == 0 || m_pControlMap->GetDestinationGroupSize() == 0) {
    ShowWindow(SW_SHOW);
    PanelMessageBox(kGroupsMissing, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  m_selectedDestination = std::clamp(m_selectedDestination, 0, m_pControlMap->GetDestinationGroupSize() - 1);
  const CLogicalDestination* dest = image.GetLogicalDestination(m_pControlMap->GetDestinationAt(m_selectedDestination));
  m_destinationLevels = dest ? dest->GetValidLevelFlags() : CNXBitFlag();

  m_selector->ResetContent();
  m_selector->ResetIcons();
  for (int pos = 0; pos < m_pControlMap->GetDestinationGroupSize(); ++pos) {
    const int d = m_pControlMap->GetDestinationAt(pos);
    const CLogicalDestination* object = image.GetLogicalDestination(d);
    char name[21] = "";
    std::snprintf(name, sizeof name, "%s", object ? object->GetName() : "");
    m_selector->AddIcon(DestinationIconHandle(d), name);
  }
  m_selector->SetCurSel(m_selectedDestination);

  for (int level = 0; level < kLevels; ++level) {
    if (!IsRowLevel(level)) continue;
    m_levelButtons[level]->SetText(image.GetLevelName(level));
    const COLORREF color = image.GetLevelColor(level);
    m_levelColors[level] = color;
    m_levelButtons[level]->SetCheckedFaceColor(color);
    m_levelBars[level]->SetColor(color);
    if (m_signalPresenceOn && m_databaseLevelColors)
      for (auto& indicator : m_indicators)
        if (indicator) indicator->SetSectionColors(level, color, 0);
  }

  const int visible = GetVisibleSourceCount();
  m_scroll->SetScrollRange(0, std::max(0, m_pControlMap->GetSourceGroupSize() - visible), FALSE);
  m_scroll->SetScrollPos(0);
  m_firstVisibleSource = 0;

  RelabelSources(true);
  FollowReset();
  ShowLockState(m_selectedDestination, *m_attributes, m_lockProtect.get());

  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  // The keys get their places first: a font fitted to the placeholder
  // rectangles of a first reload would be unreadably small.
  LayoutControls();
  if (m_tooLarge) return;
  if (IsWindowVisible()) {
    m_levelFonts->RemoveAll();
    m_levelFonts->ReadFontRecord(m_softPanelFont);
    for (auto& button : m_levelButtons)
      if (button->IsWindowVisible()) m_levelFonts->AddButton(button.get());
    m_levelFonts->AddButton(m_follow.get());
    m_levelFonts->CreateFonts();
    if (CFont* font = m_levelFonts->GetFont()) {
      m_selector->SetFont(font);
      for (auto& status : m_statusDisplays) status->SetFont(font);
    }
  }
  LayoutControls();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CNXSingleBussPanel::Rebuild() {
  if (m_closing || !m_pControlMap) return;
  m_pControlMap->SetCounts(GetLogicalSources(GetSafeHwnd()), GetLogicalDestinations(GetSafeHwnd()));
  m_pControlMap->Reload();
  m_selectedLevels = m_pControlMap->GetLevels();
  ShowWindow(SW_HIDE);
  m_selectedDestination = 0;
  // The image load inside the reload holds "InitializeRouterImage" itself.
  OnDatabaseReload();
  LayoutControls();
}

// ---- what the buttons show

void CNXSingleBussPanel::RelabelSources(bool redraw) {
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

void CNXSingleBussPanel::FollowReset() {
  if (!m_created) return;
  m_levelChoiceMode = 0;
  m_sourceChosen = 0;
  m_takeLevels = m_selectedLevels;
  m_shownLevels = 0;
  ShowCrosspoints();
  for (int level = 0; level < kLevels; ++level) {
    CCustomButton* button = m_levelButtons[level].get();
    const bool shown = IsShownLevel(level);
    button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    button->SetCheck(shown);
    button->EnableButton(shown);
    if (shown) ++m_shownLevels;
  }
  EnableSourceButtons();
  UpdateLevelBarCells();
  RedrawRouterLevelBars();
  m_follow->SetFaceColors(m_buttonFace);
  m_follow->Invalidate();
}

void CNXSingleBussPanel::EnableSourceButtons() {
  if (!m_created) return;
  const DWORD common =
      m_routerLevels.Value() & m_selectedLevels.Value() & m_takeLevels.Value() & m_destinationLevels.Value();
  const int visible = GetVisibleSourceCount();
  for (int i = 0; i < visible; ++i) {
    const BOOL enable = (common & m_buttonLevels[i].Value() & kPanelLevelMask) != 0;
    if (m_sourceButtons[i]->IsButtonEnabled() != enable) m_sourceButtons[i]->EnableButton(enable);
  }
}

void CNXSingleBussPanel::UpdateLevelBarCells() {
  if (!m_created || !m_pControlMap) return;
  const int visible = GetVisibleSourceCount();
  const DWORD common = m_routerLevels.Value() & m_selectedLevels.Value() & m_destinationLevels.Value();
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

void CNXSingleBussPanel::RedrawRouterLevelBars() {
  for (int level = 0; level < kLevels; ++level)
    if (m_routerLevels.TestBit(level)) m_levelBars[level]->Repaint();
}

void CNXSingleBussPanel::ShowCrosspoints() {
  for (int level = 0; level < kLevels; ++level)
    if (IsShownLevel(level)) ShowCrosspoint(level);
}

void CNXSingleBussPanel::LightSources(int level, int source) {
  // Every logical source that shares the routed input lights its cell.
  CNXBitFlag lit;
  if (CNX_LogSourceStatusList* list = GetSourceStatusList(level, source)) {
    const int visible = GetVisibleSourceCount();
    list->Rewind();
    for (int value = list->GetNext(); value != CNX_LogSourceStatusList::kEndOfList; value = list->GetNext()) {
      for (int i = 0; i < visible; ++i)
        if (m_pControlMap->GetSourceAt(m_firstVisibleSource + i) == value) lit.SetBit(i);
    }
  }
  m_levelBars[level]->SetLitCells(lit);
  m_levelBars[level]->Repaint();
}

void CNXSingleBussPanel::ShowCrosspoint(int level) {
  if (!m_pControlMap) return;
  const int destination = m_pControlMap->GetDestinationAt(m_selectedDestination);
  const int source = GetLiveCrosspoint(level, destination);
  CNX_LogSourceStatusList* list = source >= 0 ? GetSourceStatusList(level, source) : nullptr;
  if (!list || list->GetCount() == 0) {
    // Nothing known for this destination: the previous destination's
    // source must not stay on show.
    m_levelBars[level]->SetLitCells(CNXBitFlag());
    m_levelBars[level]->Repaint();
    char label[32] = "";
    if (source >= 0) SourceLabel(level, source, label);
    m_statusDisplays[level]->SetText(label);
    return;
  }
  LightSources(level, source);
  list->Rewind();
  const int first = list->GetNext();
  if (first < 0) {
    m_levelBars[level]->SetLitCells(CNXBitFlag());
    m_levelBars[level]->Repaint();
    return;
  }
  char label[32] = "";
  SourceLabel(level, first, label);
  m_statusDisplays[level]->SetText(label);
}

// ---- notifications

void CNXSingleBussPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  if (m_closing) return;
  CRouterImage& image = GetRouterImage();
  if (level < 0 || level > 15 || level >= image.GetLevelCount()) return;
  if (destination < 0 || destination > 16382 || destination >= image.GetDestinationCount()) return;
  if (source >= 16383 || source >= image.GetSourceCount()) return;
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_created || !m_pControlMap) return;
  // A preset report is not what the router routes.
  if (flags == 8) return;
  if (destination != m_pControlMap->GetDestinationAt(m_selectedDestination) || !IsShownLevel(level)) return;
  char label[32] = "";
  SourceLabel(level, source, label);
  m_statusDisplays[level]->SetText(label);
  if (source < 0) {
    m_levelBars[level]->SetLitCells(CNXBitFlag());
    m_levelBars[level]->Repaint();
    return;
  }
  CNX_LogSourceStatusList* list = GetSourceStatusList(level, source);
  if (list && list->GetCount() > 0) LightSources(level, source);
}

void CNXSingleBussPanel::HoldChanged(bool lock, int level, int destination, int owner, int on) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (level < 0 || level >= kLevels || !m_selectedLevels.TestBit(level)) return;
  int position = -1;
  for (int pos = 0; pos < m_pControlMap->GetDestinationGroupSize() && position < 0; ++pos)
    if (m_pControlMap->GetDestinationAt(pos) == destination) position = pos;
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

BOOL CNXSingleBussPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The salvo children share low ids with the source buttons: only a
  // click of the panel's own key is taken as a press.
  if (code == BN_CLICKED && lParam != 0 && m_created && !m_closing) {
    const HWND from = static_cast<HWND>(lParam);
    if (id >= IDC_SOURCE_FIRST && id <= IDC_SOURCE_LAST && m_sourceButtons[id - IDC_SOURCE_FIRST] &&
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
  }
  return CNXSoftPanel::OnCommand(wParam, lParam);
}

void CNXSingleBussPanel::OnSourcePress(int button) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (button < 0 || button >= GetVisibleSourceCount()) return;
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
  TakeSource(&m_takeLevels, m_pControlMap->GetSourceAt(m_selectedSource),
             m_pControlMap->GetDestinationAt(m_selectedDestination), 1);
}

void CNXSingleBussPanel::OnLevelPress(int level) {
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
    const DWORD all = m_selectedLevels.Value() & m_routerLevels.Value() & m_destinationLevels.Value();
    if (m_takeLevels.Value() == all) {
      FollowReset();
      m_follow->SetFaceColors(m_buttonFace);
      m_follow->Invalidate();
      return;
    }
  }
  EnableSourceButtons();
}

void CNXSingleBussPanel::OnFollowPress() {
  if (m_closing || !m_created) return;
  FollowReset();
  m_follow->SetFaceColors(m_buttonFace);
  m_follow->Invalidate();
}

void CNXSingleBussPanel::OnDestinationChanged() {
  if (m_closing || !m_created || !m_pControlMap) return;
  const int index = m_selector->GetCurSel();
  if (index < 0 || index >= m_pControlMap->GetDestinationGroupSize()) return;
  m_selectedDestination = index;
  const CLogicalDestination* dest = GetRouterImage().GetLogicalDestination(m_pControlMap->GetDestinationAt(index));
  m_destinationLevels = dest ? dest->GetValidLevelFlags() : CNXBitFlag();
  ShowLockState(m_selectedDestination, *m_attributes, m_lockProtect.get());
  FollowReset();
}

void CNXSingleBussPanel::OnSelectorDropDown() {
  if (m_closing || !m_created) return;
  PostMessage(WM_SCROLL_SELECTOR, static_cast<WPARAM>(std::max(0, m_selector->GetCurSel() - 1)), 0);
}

LRESULT CNXSingleBussPanel::OnScrollSelector(WPARAM wParam, LPARAM) {
  if (m_closing || !m_created) return 0;
  m_selector->SetTopIndex(static_cast<int>(wParam));
  return 0;
}

LRESULT CNXSingleBussPanel::OnLockButton(WPARAM, LPARAM) {
  if (m_closing || !m_created || !m_pControlMap) return 0;
  const int pos = m_selectedDestination;
  const bool locked =
      m_attributes->IsLocked(pos) || (m_attributes->IsProtected(pos) && m_attributes->GetOwner(pos) != GetOwnerId());
  LockDestinationChecked(m_pControlMap->GetDestinationAt(pos), locked ? 0 : 1);
  return 0;
}

LRESULT CNXSingleBussPanel::OnProtectButton(WPARAM, LPARAM) {
  if (m_closing || !m_created || !m_pControlMap) return 0;
  const int pos = m_selectedDestination;
  const bool mine =
      !m_attributes->IsLocked(pos) && m_attributes->IsProtected(pos) && m_attributes->GetOwner(pos) == GetOwnerId();
  ProtectDestinationChecked(m_pControlMap->GetDestinationAt(pos), mine ? 0 : 1);
  return 0;
}

void CNXSingleBussPanel::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (m_closing || !m_created || !m_pControlMap) return;
  if (!pScrollBar || pScrollBar != m_scroll.get()) return;
  int low = 0, high = 0;
  m_scroll->GetScrollRange(&low, &high);
  const int visible = GetVisibleSourceCount();
  const int old = m_scroll->GetScrollPos();
  int pos = old;
  switch (nSBCode) {
    case SB_LINELEFT:
      pos -= 1;
      break;
    case SB_LINERIGHT:
      pos += 1;
      break;
    case SB_PAGELEFT:
      pos -= visible;
      break;
    case SB_PAGERIGHT:
      pos += visible;
      break;
    case SB_THUMBPOSITION:
      pos = static_cast<int>(nPos);
      break;
    case SB_LEFT:
      pos = low;
      break;
    case SB_RIGHT:
      pos = high;
      break;
    default:
      break;  // thumb tracking keeps the position
  }
  pos = std::clamp(pos, low, high);
  if (pos == old) return;
  m_firstVisibleSource = pos;
  if (m_shownLevels >= 2) {
    CWnd* focus = CWnd::GetFocus();
    for (int i = 0; i < visible && focus; ++i)
      if (focus == m_sourceButtons[i].get()) {
        m_follow->SetFocus();
        break;
      }
  }
  RelabelSources(false);
  RefitSourceFont();
  for (int i = 0; i < visible; ++i) m_sourceButtons[i]->Invalidate();
  UpdateLevelBarCells();
  EnableSourceButtons();
  RedrawRouterLevelBars();
  m_scroll->SetScrollPos(pos);
}

// ---- multiple take

void CNXSingleBussPanel::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CNXSoftPanel::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  if (!bSysMenu || !pPopupMenu) return;
  if (pPopupMenu->GetMenuState(ID_TAKE_MULTIPLE, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    pPopupMenu->AppendMenu(MF_SEPARATOR);
    pPopupMenu->AppendMenu(MF_STRING, ID_TAKE_MULTIPLE, "Take Multiple Destinations");
  }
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

void CNXSingleBussPanel::ShowHelpContents() {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, kHelpTopic);
}

int CNXSingleBussPanel::PanelMessageBox(const char* text, const char* caption, UINT type) {
  return ShowMessageBox(this, text, caption, type);
}

void CNXSingleBussPanel::RefitSourceFont() {
  if (!m_created || !m_sourceFonts) return;
  m_sourceFonts->RemoveAll();
  m_sourceFonts->ReadFontRecord(m_softPanelFont);
  const int visible = GetVisibleSourceCount();
  for (int i = 0; i < visible; ++i) m_sourceFonts->AddButton(m_sourceButtons[i].get());
  if (visible > 0) m_sourceFonts->CreateFonts();
}

void CNXSingleBussPanel::OnSize(UINT nType, int cx, int cy) {
  CNXSoftPanel::OnSize(nType, cx, cy);
  if (m_closing || !m_created) return;
  if (!m_firstSizeDone) {
    m_firstSizeDone = 1;
    const RECT& r = m_pPrefs->m_Window;
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    LayoutControls();
  }
  RefitSourceFont();
}

BOOL CNXSingleBussPanel::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CNXSingleBussPanel::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

void CNXSingleBussPanel::OnSysColorChange() { CNXSoftPanel::OnSysColorChange(); }

BOOL CNXSingleBussPanel::FitWindowToScreen(int windowWidth, int givenHeight, bool clientHeight) {
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  const int frameHeight = std::max(0, window.Height() - client.Height());
  const int height = clientHeight ? givenHeight + frameHeight : givenHeight;
  if (windowWidth > GetSystemMetrics(SM_CXSCREEN) || height > GetSystemMetrics(SM_CYSCREEN)) {
    // Said once: the close is on its way.
    m_tooLarge = 1;
    ShowWindow(SW_HIDE);
    PanelMessageBox(AfxLoadString(IDS_PANEL_TOO_LARGE), nullptr, MB_OK | MB_ICONERROR);
    PostMessage(WM_CLOSE);
    return FALSE;
  }
  MoveWindow(window.left, window.top, windowWidth, height);
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CNXSingleBussPanel::LayoutControls() {
  if (m_closing || !m_created || m_tooLarge) return;
  const PanelSizes& s = m_pPrefs->m_Sizes;
  const int M = s.margin, DW = s.destinationWidth, LW = s.levelButtonWidth, LH = s.levelButtonHeight;
  const int LV = s.levelVerticalOffset, SW = s.sourceButtonWidth, SH = s.sourceButtonHeight, BH = s.statusBarHeight;
  const int T = s.topMargin;
  const BOOL showStatus = m_pPrefs->m_Preferences.showStatus;
  const int n = GetVisibleSourceCount();

  // 1. Level rows.
  const int y0 = T + M + 15;
  int rows = 0;
  int rowTop[kLevels] = {};
  for (int level = 0; level < kLevels; ++level) {
    if (!IsRowLevel(level)) {
      m_levelButtons[level]->ShowWindow(SW_HIDE);
      m_statusDisplays[level]->ShowWindow(SW_HIDE);
      m_levelBars[level]->ShowWindow(SW_HIDE);
      continue;
    }
    rowTop[level] = y0 + rows * LV;
    ++rows;
    m_levelButtons[level]->MoveWindow(DW + 3 * M, rowTop[level], LW, LH);
    m_statusDisplays[level]->MoveWindow(DW + 4 * M + LW, rowTop[level], LW, LH);
    m_statusDisplays[level]->ShowWindow(showStatus ? SW_SHOW : SW_HIDE);
  }
  const int yL = rows > 0 ? y0 + (rows - 1) * LV + LH : y0 - LV + LH;

  // 2. Source row.
  const int ys = yL + 5;
  const int xs = DW + 5 * M + 2 * LW;
  std::vector<int> indicatorLevels, allRouterLevels;
  for (int level = 0; level < kTableLevels; ++level) {
    if (!m_routerLevels.TestBit(level)) continue;
    allRouterLevels.push_back(level);
    if (m_selectedLevels.TestBit(level)) indicatorLevels.push_back(level);
  }
  for (int i = 0; i < kMaxSourceButtons; ++i) {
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

  // 3. Follow and "Salvo..." buttons.
  m_follow->MoveWindow(DW + 3 * M, ys, LW, LH);
  if (m_shownLevels >= 2) m_follow->ShowWindow(SW_SHOW);
  if (CCustomButton* salvo = GetSalvoButton(); salvo && salvo->GetSafeHwnd()) {
    salvo->MoveWindow(DW + 3 * M, ys + SH - LH, LW, LH);
    if (m_pPrefs->m_Preferences.allowFiringSalvos || m_pPrefs->m_Preferences.allowEditingSalvos)
      salvo->ShowWindow(SW_SHOW);
  }

  // 4. Level bars.
  const int barsRight = n > 0 ? xs + n * SW : xs + SW;
  for (int level = 0; level < kLevels; ++level) {
    if (!IsRowLevel(level)) continue;
    m_levelBars[level]->SetCellCount(n);
    int top = rowTop[level];
    int height = BH;
    if (LH < BH)
      height = LH;
    else
      top += (LH - BH + 1) / 2;
    m_levelBars[level]->MoveWindow(xs, top, barsRight - xs, height);
    m_levelBars[level]->ShowWindow(SW_SHOW);
  }

  // 5. Scroll bar.
  const int scrollTop = ys + SH + (m_signalPresenceOn ? SH : 0) + 2;
  const int scrollHeight = GetSystemMetrics(SM_CXHTHUMB);
  const bool scrolls = m_pControlMap && m_pControlMap->GetSourceGroupSize() > n;
  m_scroll->MoveWindow(xs, scrollTop, barsRight - xs, scrollHeight);
  m_scroll->ShowWindow(scrolls ? SW_SHOW : SW_HIDE);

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
  const int h = m_selector->GetItemHeight(-1);
  int selectorTop;
  CRect lockRect;
  if (showStatus) {
    selectorTop = groupsBottom - M - h - 5;
    const int lockTop = T + 2 * M;
    const int lockBottom = selectorTop - M;
    const int lockHeight = std::min(std::max(0, lockBottom - lockTop), W / 2);
    lockRect.SetRect(innerLeft, lockBottom - lockHeight, innerLeft + W, lockBottom);
  } else {
    selectorTop = T + 4 * M;
    // Below the selector, inside the group.
    const int lockTop = selectorTop + h + 5 + M;
    const int lockHeight = std::min(std::max(0, groupsBottom - M - lockTop), W / 2);
    lockRect.SetRect(innerLeft, lockTop, innerLeft + W, lockTop + lockHeight);
  }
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
    right = sourcesRight + M + width;
  }

  // 9. Window size.
  FitWindowToScreen(right + 2 * M, groupsBottom + M);
}

// ---- closing

void CNXSingleBussPanel::OnClose() {
  // From here on no handler may touch a child: the closing flag goes up
  // first (a modem panel keeps it down to hear the hang-up). The soft
  // panel's close then stores the window and the selected destination.
  if (GetConnectionType() != 1) SetClosing();
  ShowWindow(SW_HIDE);
  DestroyChildren();
  CNXSoftPanel::OnClose();
}
