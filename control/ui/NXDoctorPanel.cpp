#include "control/ui/NXDoctorPanel.h"

#include <algorithm>

#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/PanelHelpers.h"
#include "control/ui/StatusControl.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NonClientArea.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNXDoctorPanel, CNXGroupPanel)

namespace {

constexpr const char* kNoGroups =
    "Unable to load logical sources and destinations from PAN file. Please update\nthe panel's PAN file to match "
    "with the running database before continuing.";
// Space the group boxes' captions take above their contents.
constexpr int kDoctorGroupCaption = 18;
constexpr int kSelectorHeight = 22;
constexpr int kScrollHeight = 16;

}  // namespace

CNXDoctorPanel::CNXDoctorPanel(const char* panelFilePath) : CNXGroupPanel(panelFilePath) {
  MapCommandRange(IDC_SOURCE_BUTTON, IDC_SOURCE_BUTTON + kMaxButtons - 1, &CNXDoctorPanel::OnSourceButton);
  MapControl(CBN_SELCHANGE, IDC_DESTINATION, &CNXDoctorPanel::OnDestinationChange);
}

CNXDoctorPanel::~CNXDoctorPanel() = default;

CCustomButton* CNXDoctorPanel::GetSourceButton(int k) const {
  return m_row.Button(k);
}

CStatusControl* CNXDoctorPanel::GetLevelStatus(int level) const {
  return level >= 0 && level < 8 && ShownLevels().TestBit(level) ? m_status[level].get() : nullptr;
}

int CNXDoctorPanel::SelectedLogicalDestination() const {
  return GetControlMap() ? GetControlMap()->GetDestinationAt(m_selectedDestination) : -1;
}

int CNXDoctorPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  const CRect none(0, 0, 10, 10);
  // The group boxes first, so that the controls inside lie above them.
  m_destinationGroup = std::make_unique<CButton>();
  m_destinationGroup->Create("Destination", WS_CHILD | BS_GROUPBOX, none, this, IDC_DESTINATION_GROUP);
  m_sourcesGroup = std::make_unique<CButton>();
  m_sourcesGroup->Create("Sources", WS_CHILD | BS_GROUPBOX, none, this, IDC_SOURCES_GROUP);
  m_row.Create(this, IDC_SOURCE_BUTTON, IDC_SOURCE_SCROLL, none);
  for (auto& status : m_status) {
    status = std::make_unique<CStatusControl>();
    status->Create(nullptr, "", WS_CHILD, none, this, IDC_LEVEL_STATUS);
  }
  m_selector = std::make_unique<CComboBox>();
  m_selector->Create(WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 10, 200), this, IDC_DESTINATION);
  m_created = 1;
  return 0;
}

void CNXDoctorPanel::OnGroupsRead(bool opening) {
  const int destinations = GetControlMap() ? GetControlMap()->GetDestinationGroupSize() : 0;
  m_selectedDestination = opening ? std::max(0, std::min(GetPreferences().m_InitialDestination, destinations - 1)) : 0;
}

bool CNXDoctorPanel::ReloadPanel() {
  CRouterImage& image = GetRouterImage();
  const CControlMap* map = GetControlMap();
  if (!map || map->GetSourceGroupSize() == 0 || map->GetDestinationGroupSize() == 0) {
    ShowWindow(SW_SHOW);
    ShowMessageBox(this, kNoGroups, "", MB_OK | MB_ICONINFORMATION);
    return false;
  }
  m_selectedDestination = std::min(m_selectedDestination, map->GetDestinationGroupSize() - 1);
  m_selectedSource = std::min(m_selectedSource, map->GetSourceGroupSize() - 1);
  m_selector->ResetContent();
  for (int i = 0; i < map->GetDestinationGroupSize(); ++i) {
    const CLogicalDestination* d = image.GetLogicalDestination(map->GetDestinationAt(i));
    m_selector->AddString(d ? CString(d->GetName()).Left(20) : CString());
  }
  m_selector->SetCurSel(m_selectedDestination);
  for (int k = 0; k < 8; ++k) m_levelColors[k] = image.GetLevelColor(k);
  m_row.Reset(map);
  RelabelSources();
  RefreshStatus();
  return true;
}

void CNXDoctorPanel::RelabelSources() {
  const CControlMap* map = GetControlMap();
  if (!map) return;
  const CRouterImage& image = GetRouterImage();
  const int first = m_row.GetOffset();
  for (int i = 0; i < m_row.GetCount(); ++i) {
    CCustomButton* b = m_row.Button(i);
    const CLogicalSource* s = image.GetLogicalSource(map->GetSourceAt(first + i));
    b->SetText(s ? s->GetName() : "");
    const bool selected = first + i == m_selectedSource;
    // Lit by its colours, whatever a press did to its check, and read
    // checked exactly while it is drawn lit.
    b->SetCheck(selected ? TRUE : FALSE);
    b->SetFaceColors(selected ? m_highlight : m_buttonFace);
    b->SetTextColor(selected ? m_highlightText : m_buttonText);
    b->SetLit(selected);
    b->Invalidate();
  }
}

// One line per shown level: the level's name and the source routed to the
// selected destination there.
void CNXDoctorPanel::RefreshStatus() {
  const int destination = SelectedLogicalDestination();
  const CRouterImage& image = GetRouterImage();
  const CNXBitFlag shown = ShownLevels();
  for (int k = 0; k < 8; ++k) {
    if (!shown.TestBit(k)) continue;
    char label[64] = "";
    const int source = destination >= 0 ? GetLiveCrosspoint(k, destination) : -1;
    SourceLabel(k, source, label);
    CString text;
    text.Format("%s: %s", image.GetLevelName(k), label);
    if (text != m_status[k]->GetText()) m_status[k]->SetText(text);
  }
}

void CNXDoctorPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_created || !m_opened) return;
  if (destination != SelectedLogicalDestination()) return;
  RefreshStatus();
  LightRoutedSource();
}

// The routed source of the selected destination (its first shown level
// that has one), as a position in the source group; -1 when none is routed
// or the source has no key.
int CNXDoctorPanel::RoutedSourcePosition() const {
  const CControlMap* map = GetControlMap();
  const int destination = SelectedLogicalDestination();
  if (!map || destination < 0) return -1;
  const CNXBitFlag shown = ShownLevels();
  for (int k = 0; k < 8; ++k) {
    if (!shown.TestBit(k)) continue;
    const int source = GetLiveCrosspoint(k, destination);
    if (source < 0) continue;
    for (int i = 0; i < map->GetSourceGroupSize(); ++i)
      if (map->GetSourceAt(i) == source) return i;
    return -1;
  }
  return -1;
}

// A new source on the selected destination (a take here or anywhere) is
// the key lit; with nothing routed the key picked last stays lit.
void CNXDoctorPanel::LightRoutedSource() {
  const int routed = RoutedSourcePosition();
  if (routed < 0 || routed == m_selectedSource) return;
  m_selectedSource = routed;
  RelabelSources();
}

int CNXDoctorPanel::PressSource(int k) {
  const CControlMap* map = GetControlMap();
  if (!map || m_closing || k < 0 || k >= m_row.GetCount()) return 0;
  const int before = m_selectedSource;
  m_selectedSource = m_row.GetOffset() + k;
  RelabelSources();
  const int source = map->GetSourceAt(m_selectedSource);
  const int destination = SelectedLogicalDestination();
  int taken = 0;
  // The take goes to the panel's levels on which the destination exists.
  CNXBitFlag levels = ShownLevels();
  if (const CLogicalDestination* d = GetRouterImage().GetLogicalDestination(destination))
    levels.SetValue(levels.Value() & d->GetValidLevelFlags().Value());
  if (source >= 0 && destination >= 0 && levels.Value() != 0) taken = TakeSource(&levels, source, destination, 1);
  if (!taken && !m_closing) {
    // Refused, cancelled or not sent: the key lit is the destination's
    // source again, not the one pressed.
    const int routed = RoutedSourcePosition();
    m_selectedSource = routed >= 0 ? routed : before;
    RelabelSources();
  }
  return taken;
}

void CNXDoctorPanel::OnSourceButton(UINT id) { PressSource(static_cast<int>(id - IDC_SOURCE_BUTTON)); }

void CNXDoctorPanel::SelectDestination(int position) {
  const CControlMap* map = GetControlMap();
  if (!map || position < 0 || position >= map->GetDestinationGroupSize()) return;
  m_selectedDestination = position;
  if (m_selector->GetCurSel() != position) m_selector->SetCurSel(position);
  OnDestinationChosen();
  RefreshStatus();
}

void CNXDoctorPanel::OnDestinationChange() { SelectDestination(m_selector->GetCurSel()); }

void CNXDoctorPanel::ClearSelectedSource() {
  m_selectedSource = -1;
  RelabelSources();
}

void CNXDoctorPanel::ShowScrolled() {
  m_row.ScrollBar()->SetScrollPos(m_row.GetOffset());
  RelabelSources();
}

void CNXDoctorPanel::ScrollSourcesTo(int first) {
  if (GetControlMap() && m_row.ScrollTo(first)) ShowScrolled();
}

void CNXDoctorPanel::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (!bar || bar != m_row.ScrollBar()) return CNXSoftPanel::OnHScroll(code, pos, bar);
  if (!GetControlMap()) return;
  // The doctor's keys follow the thumb while it is dragged, not only where
  // it is let go.
  if (m_row.Scroll(code == SB_THUMBTRACK ? SB_THUMBPOSITION : code, pos)) ShowScrolled();
}

// The destination group at the left (selector and status lines), the
// sources group beside it (rows of up to eight buttons, the scroll bar
// and the "Salvo..." button), then the active-salvos box; the window fits
// round them.
void CNXDoctorPanel::LayoutControls() {
  if (!m_created) return;
  const CPreferences& prefs = GetPreferences();
  const PanelSizes& s = prefs.m_Sizes;
  const PanelPreferences& p = prefs.m_Preferences;
  const int m = std::max(0, s.margin), top = std::max(0, s.topMargin);
  const int sw = std::max(20, s.sourceButtonWidth), sh = std::max(16, s.sourceButtonHeight);
  const int statusHeight = std::max(20, std::min(s.statusBarHeight, 40));
  const int selectorWidth = std::max(170, s.destinationWidth);

  // Destination group.
  int y = top + kDoctorGroupCaption;
  m_selector->MoveWindow(2 * m, y, selectorWidth, 200);
  m_selector->ShowWindow(SW_SHOW);
  y += kSelectorHeight + 6;
  for (int k = 0; k < 8; ++k) {
    const bool shown = ShownLevels().TestBit(k) && p.showStatus;
    if (shown) {
      m_status[k]->MoveWindow(2 * m, y, selectorWidth, statusHeight);
      y += statusHeight + 4;
    }
    m_status[k]->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
  const int destinationBottom = y + m;

  // Sources group: rows of up to eight keys, fewer where the screen (or
  // the maximised window) is narrower, the rows then more.
  const int sx = selectorWidth + 4 * m;
  const int visible = m_row.GetCount();
  const int activeWidth = p.showActiveSalvos && GetActiveSalvos() ? m + std::max(40, p.activeSalvosGroupWidth) : 0;
  CRect frameOnly(0, 0, 0, 0);
  ::CalcWindowRect(GetSafeHwnd(), &frameOnly);
  CRect client;
  GetClientRect(&client);
  const int room = IsZoomed() ? client.Width() : GetSystemMetrics(SM_CXSCREEN) - frameOnly.Width();
  const int perRow = std::clamp((room - (sx + 3 * m + activeWidth + m)) / sw, 1, static_cast<int>(kButtonsPerRow));
  const int cols = std::max(1, std::min(visible, perRow));
  const int rows = (visible + perRow - 1) / perRow;
  m_row.PlaceKeys(sx + m, top + kDoctorGroupCaption, sw, sh, perRow);
  int sy = top + kDoctorGroupCaption + rows * sh + 4;
  const int rowWidth = cols * sw;
  const int barBottom = m_row.PlaceBar(sx + m, sy, sx + m + rowWidth, sy, false, kScrollHeight);
  if (barBottom != sy) sy = barBottom + 4;
  if (CCustomButton* salvo = GetSalvoButton()) {
    const bool shown = p.allowFiringSalvos || p.allowEditingSalvos;
    if (shown) {
      salvo->MoveWindow(sx + m, sy, std::max(60, s.levelButtonWidth), 28);
      sy += 28 + 4;
    }
    salvo->ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }
  const int bottom = std::max(destinationBottom, sy + m);
  m_destinationGroup->MoveWindow(m, top, selectorWidth + 2 * m, bottom - top);
  m_destinationGroup->ShowWindow(SW_SHOW);
  m_sourcesGroup->MoveWindow(sx, top, rowWidth + 2 * m, bottom - top);
  m_sourcesGroup->ShowWindow(SW_SHOW);
  int right = sx + rowWidth + 2 * m;
  if (CNXActiveSalvos* active = GetActiveSalvos()) {
    if (p.showActiveSalvos) {
      active->MoveWindow(right + m, top, std::max(40, p.activeSalvosGroupWidth), bottom - top);
      right += m + std::max(40, p.activeSalvosGroupWidth);
    }
    active->ShowWindow(p.showActiveSalvos ? SW_SHOW : SW_HIDE);
  }

  // This style shows neither the salvo group nor the preset group.
  if (CWnd* salvos = GetSalvoControl()) salvos->ShowWindow(SW_HIDE);
  if (CWnd* preset = GetPresetControl()) preset->ShowWindow(SW_HIDE);

  // The window keeps its corner and fits round the groups, moved as far as
  // it must to be whole on the screen; maximised it stays as it is.
  if (IsZoomed()) return;
  CRect window;
  GetWindowRect(&window);
  CRect frame(0, 0, right + m, bottom + m);
  ::CalcWindowRect(GetSafeHwnd(), &frame);
  const CRect fit = InsideScreen(CRect(window.TopLeft(), frame.Size()));
  if (fit != window) SetWindowPos(nullptr, fit.left, fit.top, fit.Width(), fit.Height(), SWP_NOZORDER);
}

void CNXDoctorPanel::OnClose() {
  if (GetConnectionType() != 1) SetClosing();
  m_created = 0;
  m_row.Destroy();
  for (auto& st : m_status) st.reset();
  m_selector.reset();
  m_sourcesGroup.reset();
  m_destinationGroup.reset();
  CNXSoftPanel::OnClose();
}
