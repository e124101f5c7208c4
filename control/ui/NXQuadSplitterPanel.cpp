/*
 * Runs a panel with four input boxes, a monitor box and a row of source keys. OnCreate makes the
 * children hidden, OnDatabaseOpened reads the quad map and puts the combined picture on the
 * monitor, and Rebuild fills and lays out the panel. From then on m_mode and m_slot decide what a
 * source key does: route to an input, route to the monitor, or just remember a source. Takes
 * address the destinations of the quad map, while key enables come from the levels of the control
 * map's destination for the slot. Router changes come back through OnCrosspointChanged and update
 * the input boxes.
 */
#include "control/ui/NXQuadSplitterPanel.h"

#include <algorithm>
#include <string>

#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/QuadDestinationControl.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "wizard/PanelFile.h"

IMPLEMENT_DYNAMIC(CNXQuadSplitterPanel, CNXSourceRowPanel)

namespace {

// Children are created hidden at this size; Layout gives them their real places before it shows
// them.
const CRect kQuadPlaceholder(5, 5, 25, 25);
constexpr const char* kSizes = "QuadSplitterSizes";
constexpr const char* kNames = "QuadSplitterNames";
constexpr UINT kHelpIcon = 142;
// The index is the same as in m_groups. The first two texts also serve as the names of the
// destination boxes.
const char* const kGroupTexts[4] = {"Quad Display", "Single Display", "Spare Destinations", "Sources"};

}  // namespace

CNXQuadSplitterPanel::CNXQuadSplitterPanel(const char* panelFilePath)
    : CNXSourceRowPanel(panelFilePath) {
  // Each range covers consecutive ids, and the handler gets the id back and subtracts the first
  // one to find its index.
  MapCommandRange(IDC_FIRST_SOURCE, IDC_FIRST_SOURCE + CSourceButtonRow::kButtons - 1,
                  &CNXQuadSplitterPanel::OnSourceButton);
  MapCommandRange(IDC_FIRST_BOX, IDC_FIRST_BOX + kBoxes - 1, &CNXQuadSplitterPanel::OnBox);
  MapCommand(IDC_DISPLAY_QUAD, &CNXQuadSplitterPanel::OnDisplayQuad);
  MapCommand(IDC_DISPLAY_SINGLE, &CNXQuadSplitterPanel::OnDisplaySingle);
  MapCommand(IDC_HELP_BUTTON, &CNXQuadSplitterPanel::OnHelpButton);
}

// Defined here, where the child classes are complete, because the header only forward declares
// them and the unique_ptr members need the full types to delete.
CNXQuadSplitterPanel::~CNXQuadSplitterPanel() = default;

// A missing key gives 10 and a negative value becomes 0. The file is read on every call, so a new
// Layout picks up changed placements.
int CNXQuadSplitterPanel::Size(const char* key) const {
  const CString file = GetPanelFilePath();
  // Placements no wizard page sets: held to a screen, so that no sum of
  // them overflows.
  const int value = file.IsEmpty() ? 10 : static_cast<int>(GetPrivateProfileInt(kSizes, key, 10, file));
  return std::clamp(value, 0, kMaxPanelScreenExtent);
}

int CNXQuadSplitterPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  const CString file = GetPanelFilePath();
  // Captions come from the names section of the panel file; without a file, or without the key,
  // the fallback is used.
  auto name = [&](const char* key, const char* fallback) {
    return file.IsEmpty() ? CString(fallback) : GetPrivateProfileString(kNames, key, fallback, file);
  };
  m_row.Create(this);
  for (int k = 0; k < kBoxes; ++k) {
    m_boxes[k] = std::make_unique<CQuadDestinationControl>();
    m_boxes[k]->Create(nullptr, "", WS_CHILD, kQuadPlaceholder, this, IDC_FIRST_BOX + k);
    m_boxes[k]->EnableDrag(0);
    // Read by the caption of the display the box sits in, inputs numbered.
    const std::string box = k == kMonitorSlot ? kGroupTexts[1] : kGroupTexts[0] + (" " + std::to_string(k + 1));
    m_boxes[k]->SetBoxName(box.c_str());
  }
  m_pHelp = std::make_unique<CCustomButton>();
  m_pHelp->Create(nullptr, "Help", WS_CHILD, kQuadPlaceholder, this, IDC_HELP_BUTTON);
  const CWinApp* app = AfxGetApp();
  HICON help = app ? app->LoadIcon(kHelpIcon) : nullptr;
  // The system's question mark stands in when there is no application object or it has no such
  // icon.
  m_pHelp->SetIcon(help ? help : LoadIcon(nullptr, IDI_QUESTION));
  m_pSingle = std::make_unique<CCustomButton>();
  m_pSingle->Create(nullptr, name("DisplaySingle", "Single"), WS_CHILD, kQuadPlaceholder, this, IDC_DISPLAY_SINGLE);
  m_pSingle->EnableDrag(0);
  m_pQuad = std::make_unique<CCustomButton>();
  m_pQuad->Create(nullptr, name("DisplayQuad", "Quad"), WS_CHILD, kQuadPlaceholder, this, IDC_DISPLAY_QUAD);
  m_pQuad->EnableDrag(0);
  for (int i = 0; i < 3; ++i) {
    CString key;
    // Keys count from one while ids count from zero: Spare1 belongs to IDC_FIRST_SPARE, Spare3 to
    // the id two above it. A label without a key stays empty.
    key.Format("Spare%d", i + 1);
    m_spares[i] = std::make_unique<CStatic>();
    m_spares[i]->Create(name(key, ""), WS_CHILD | SS_CENTER, kQuadPlaceholder, this, IDC_FIRST_SPARE + i);
  }
  for (int i = 0; i < 4; ++i) {
    m_groups[i] = std::make_unique<CButton>();
    m_groups[i]->Create(kGroupTexts[i], WS_CHILD | BS_GROUPBOX, kQuadPlaceholder, this,
                        i == 3 ? IDC_SOURCES_GROUP : IDC_GROUP);
  }
  return 0;
}

// ---- notifications

void CNXQuadSplitterPanel::OnDatabaseOpened() {
  CNXSoftPanel::OnDatabaseOpened();
  m_levelEnables = EnabledLevels();
  // The map must be read before the take at the end, which gets both its source and its
  // destination from it.
  m_map.Read(GetPanelFilePath());
  ShowSingleSource();
  PollRouter(GetSafeHwnd());
  // The monitor starts on the combined picture. Before the first level
  // refresh there are no take levels, and a take on no level is no take.
  if (m_takeLevels.Value() != 0) Take(m_map.GetQuadOutputSource(), m_map.GetPictureMonitorDestination());
}

void CNXQuadSplitterPanel::Rebuild() {
  // Both a control map and the built children are needed; the code below uses them without further
  // checks.
  if (!m_pControlMap || !m_pQuad) return;
  SetPanelTitle();
  m_levelEnables = EnabledLevels();
  for (int k = 0; k < kBoxes; ++k) m_boxes[k]->SetCheck(k == 0);
  m_slot = 0;
  // Slot 0 has just been selected, so its destination's levels must be in place before
  // RefreshLevels combines them into the key enables.
  m_destLevels = DestinationValidLevels(m_pControlMap->GetDestinationAt(0));

  m_row.Reset(m_pControlMap.get());
  m_row.Refresh(*this);
  RefreshLevels();
  ShowInputStatus();
  if (!m_tooLarge && !IsWindowVisible()) ShowWindow(SW_SHOW);
  Layout();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Recomputes the levels for takes and for keys from the cached masks, limited to the low eight.
// With enables 0x0F, selected levels 0x06 and destination levels 0x05, takes use 0x06 while the
// keys are enabled for 0x04. Call it after changing any of these masks.
void CNXQuadSplitterPanel::RefreshLevels() {
  m_takeLevels = CNXBitFlag(m_selectedLevels.Value() & 0xFF);
  m_row.UpdateEnables(CNXBitFlag(m_levelEnables.Value() & m_selectedLevels.Value() & m_takeLevels.Value() &
                                 m_destLevels.Value() & 0xFF));
  ColourDisplayButtons();
}

void CNXQuadSplitterPanel::ColourDisplayButtons() {
  // Only the monitor's picture counts here, not the selected box: both quad modes light Quad, both
  // single modes light Single.
  const bool quad = m_mode == kQuadInput || m_mode == kQuadMonitor;
  auto colour = [&](CCustomButton* b, bool selected) {
    b->SetFaceColors(selected ? m_highlight : m_buttonFace);
    b->SetTextColor(selected ? m_highlightText : m_buttonText);
    b->SetLit(selected);
    b->Invalidate();
  };
  colour(m_pQuad.get(), quad);
  colour(m_pSingle.get(), !quad);
}

void CNXQuadSplitterPanel::ShowSingleSource() {
  // The boxes do not exist before OnCreate has made them.
  if (!m_boxes[kMonitorSlot]) return;
  m_boxes[kMonitorSlot]->SetSourceName(RouterSourceName(m_singleSource));
  m_boxes[kMonitorSlot]->SetSourceIcon(m_singleSource >= 0 ? SourceIconHandle(m_singleSource) : nullptr);
}

// Picks the lowest level that is both enabled and selected: enables 0x0C and selection 0x0A leave
// 0x08, which is level 3. Returns -1 when no level is left, and the input boxes are then not
// updated.
int CNXQuadSplitterPanel::StatusLevel() const {
  const DWORD levels = m_levelEnables.Value() & m_selectedLevels.Value() & 0xFF;
  for (int k = 0; k < 8; ++k)
    if (levels & (1u << k)) return k;
  return -1;
}

// The input boxes show what the router feeds each splitter input, so the
// operator sees the four pictures by name. The monitor box keeps showing
// the source chosen for single display.
void CNXQuadSplitterPanel::ShowInputStatus() {
  const int level = StatusLevel();
  if (level < 0) return;
  for (int input = 1; input <= CQuadMap::kInputs; ++input) {
    const int destination = m_map.GetInputDestination(input);
    // A negative destination means that this input has none to ask about, so its box is left as it
    // is.
    if (destination < 0) continue;
    ShowInputSource(destination, QueryDestination(GetSafeHwnd(), level, destination));
  }
}

void CNXQuadSplitterPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  // OnClose resets the first box, so a late notification must stop here before it touches the
  // boxes. Changes on levels other than the displayed one are not shown.
  if (m_closing || !m_boxes[0] || level != StatusLevel()) return;
  if (!(flags & 3)) return;  // preset and salvo status are not the router's
  if (source >= GetRouterImage().GetSourceCount()) return;  // dropped by the frame too
  ShowInputSource(destination, source);
}

void CNXQuadSplitterPanel::ShowInputSource(int destination, int source) {
  // The loop does not stop at the first match, because several inputs may be mapped to one
  // destination and each of their boxes must follow it. Inputs count from one, boxes from zero.
  for (int input = 1; input <= CQuadMap::kInputs; ++input) {
    if (m_map.GetInputDestination(input) != destination) continue;
    CQuadDestinationControl* box = m_boxes[input - 1].get();
    // Any negative source is shown as no source, with the icon removed.
    box->SetSourceName(source >= 0 ? RouterSourceName(source) : CString("Disconnect"));
    box->SetSourceIcon(source >= 0 ? SourceIconHandle(source) : nullptr);
  }
}

void CNXQuadSplitterPanel::OnSourceChanged(int source) {
  m_row.RefreshSource(*this, source);
  if (source == m_singleSource) {
    // The box compares texts and icons: force the new ones through.
    m_boxes[kMonitorSlot]->SetSourceName("");
    ShowSingleSource();
  }
}

void CNXQuadSplitterPanel::OnSourceLevelsChanged(int source) {
  m_row.RefreshSource(*this, source);
  RefreshLevels();
}

void CNXQuadSplitterPanel::OnDestinationLevelsChanged(int destination) {
  // Only the selected slot's destination affects the keys. The levels of the others are read when
  // their box is selected.
  if (!m_pControlMap || destination < 0 || destination != m_pControlMap->GetDestinationAt(m_slot)) return;
  m_destLevels = DestinationValidLevels(destination);
  RefreshLevels();
}

// ---- commands

void CNXQuadSplitterPanel::Take(int source, int destination) {
  // The levels are those of the last RefreshLevels, so a change of the selected levels has to pass
  // through it before it affects a take.
  TakeSource(&m_takeLevels, source, destination, kTakeChecked);
}

// Moves the check mark and m_slot together so that one box is checked. The mode is left to the
// caller, which must keep it in step with the slot.
void CNXQuadSplitterPanel::SelectSlot(int slot) {
  if (slot == m_slot) {
    // A press on the box that is already selected must not leave it unchecked, so the mark is set
    // again.
    m_boxes[slot]->SetCheck(TRUE);
    return;
  }
  m_boxes[m_slot]->SetCheck(FALSE);
  m_slot = slot;
  m_boxes[slot]->SetCheck(TRUE);
}

void CNXQuadSplitterPanel::OnDisplayQuad() {
  // m_singleSource is not changed, so OnDisplaySingle can later return to the same source.
  Take(m_map.GetQuadOutputSource(), m_map.GetPictureMonitorDestination());
  m_mode = kQuadInput;
  SelectSlot(0);
  ColourDisplayButtons();
}

void CNXQuadSplitterPanel::OnDisplaySingle() {
  Take(m_singleSource, m_map.GetPictureMonitorDestination());
  // The keys now act on the monitor, so the next source key changes its picture directly.
  m_mode = kSingleMonitor;
  SelectSlot(kMonitorSlot);
  ColourDisplayButtons();
}

void CNXQuadSplitterPanel::OnBox(UINT id) {
  const int k = static_cast<int>(id - IDC_FIRST_BOX);
  if (k < 0 || k >= kBoxes || !m_pControlMap) return;
  // With a count of 4, boxes 0 to 3 can be selected and a press on the monitor box, number 4, is
  // refused.
  if (k >= m_pControlMap->GetVisibleDestinationCount(kBoxes)) {
    // A box the panel does not count keeps the old selection.
    m_boxes[k]->SetCheck(FALSE);
    return;
  }
  if (k == m_slot) {
    m_boxes[k]->SetCheck(TRUE);
    return;
  }
  SelectSlot(k);
  m_destLevels = DestinationValidLevels(m_pControlMap->GetDestinationAt(k));
  // The mode holds two facts: what the monitor shows and where the keys act. Selecting a box
  // changes only the second and makes no take. For example, kSingleMonitor becomes kSingleInput
  // when an input box is pressed, and the monitor keeps its single source.
  if (k == kMonitorSlot) {
    if (m_mode == kQuadInput) m_mode = kQuadMonitor;
    if (m_mode == kSingleInput) m_mode = kSingleMonitor;
  } else {
    if (m_mode == kQuadMonitor) m_mode = kQuadInput;
    if (m_mode == kSingleMonitor) m_mode = kSingleInput;
  }
  RefreshLevels();
}

void CNXQuadSplitterPanel::OnSourceButton(UINT id) {
  const int i = static_cast<int>(id - IDC_FIRST_SOURCE);
  if (i < 0 || i >= m_row.GetCount() || !m_pControlMap) return;
  m_row.Select(i);
  // The source is looked up from the row's own selection after Select, not from the key's index i.
  const int source = m_pControlMap->GetSourceAt(m_row.GetSelected());
  switch (m_mode) {
    case kQuadInput:
    case kSingleInput:
      // Slots 0 to 3 stand for inputs 1 to 4.
      Take(source, m_map.GetInputDestination(m_slot + 1));
      break;
    case kQuadMonitor:
      // The monitor is showing the combined picture, and a take would replace it. The source is
      // only remembered and shown in the box until OnDisplaySingle routes it.
      m_singleSource = source;
      ShowSingleSource();
      break;
    case kSingleMonitor:
      // The choice is stored before the take and kept whatever the take's result, so the box name
      // is what was chosen, not proof of what is routed.
      m_singleSource = source;
      Take(source, m_map.GetPictureMonitorDestination());
      break;
    default:
      break;
  }
}

void CNXQuadSplitterPanel::OnHelpButton() {
  CWnd* main = AfxGetMainWnd();
  // Without a main window the panel itself owns the help window.
  HtmlHelp(main ? main->GetSafeHwnd() : GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, 100);
}

// ---- layout and painting

void CNXQuadSplitterPanel::Layout() {
  if (!CanLayout()) return;
  const PanelSizes& z = m_pPrefs->m_Sizes;
  const int M = z.margin, TM = z.topMargin;
  const int boxW = z.destControlWidth, boxH = z.destControlHeight;
  const int dx = z.destControlOffsetX, dy = z.destControlOffsetY;
  // Turns four keys into a rectangle. The file holds width and height, not the right and bottom
  // edges: left 40 and width 100 give a right edge of 140.
  auto rect = [&](const char* left, const char* top, const char* width, const char* height) {
    const int l = Size(left), t = Size(top);
    return CRect(l, t, l + Size(width), t + Size(height));
  };

  HideSalvoChildren(*this);
  const CRect quadText = rect("QuadTextRectLeft", "QuadTextRectTop", "QuadTextRectWidth", "QuadTextRectHeight");
  const CRect quadIcon = rect("QuadIconRectLeft", "QuadIconRectTop", "QuadIconRectWidth", "QuadIconRectHeight");
  for (int k = 0; k < 4; ++k) {
    // Boxes fill a grid of two by two, row by row. With M = 10, TM = 20, dx = 120 and dy = 90, box
    // 3 lands at x = 20 + 120 = 140 and y = 20 + 20 + 90 = 130.
    const int x = 2 * M + (k % 2) * dx;
    const int y = TM + 2 * M + (k / 2) * dy;
    // The moves in this method ask for no repaint. Rebuild redraws the panel with all its children
    // once the layout is finished.
    m_boxes[k]->MoveWindow(x, y, boxW, boxH, FALSE);
    m_boxes[k]->SetTextRect(quadText);
    m_boxes[k]->SetIconRect(quadIcon);
    m_boxes[k]->Layout();
    m_boxes[k]->ShowWindow(SW_SHOW);
  }
  const CRect single = rect("SingleDispLeft", "SingleDispTop", "SingleDispWidth", "SingleDispHeight");
  CQuadDestinationControl* monitor = m_boxes[kMonitorSlot].get();
  monitor->MoveWindow(&single, FALSE);
  monitor->SetTextRect(rect("SingleTextRectLeft", "SingleTextRectTop", "SingleTextRectWidth", "SingleTextRectHeight"));
  monitor->SetIconRect(rect("SingleIconRectLeft", "SingleIconRectTop", "SingleIconRectWidth", "SingleIconRectHeight"));
  monitor->Layout();
  monitor->ShowWindow(SW_SHOW);

  // The frame lies one margin outside the box at the sides and bottom, and two above it, where the
  // caption sits.
  const CRect singleGroup(single.left - M, single.top - 2 * M, single.right + M, single.bottom + M);
  m_groups[1]->MoveWindow(&singleGroup, FALSE);

  const CRect singleButton = rect("DispSingButnLeft", "DispSingButnTop", "DispSingButnWidth", "DispSingButnHeight");
  const CRect quadButton = rect("DispQuadButnLeft", "DispQuadButnTop", "DispQuadButnWidth", "DispQuadButnHeight");
  m_pSingle->MoveWindow(&singleButton, FALSE);
  m_pQuad->MoveWindow(&quadButton, FALSE);
  const CRect helpButton = rect("HelpButnLeft", "HelpButnTop", "HelpButnWidth", "HelpButnHeight");
  m_pHelp->MoveWindow(&helpButton, FALSE);

  const int spareLeft = Size("SpareDestLeft"), spareTop = Size("SpareDestTop");
  const CRect spareGroup(spareLeft - M, spareTop - 2 * M, spareLeft + Size("SpareDestWidth") + M,
                         spareTop + Size("SpareDestHeight") + M);
  m_groups[2]->MoveWindow(&spareGroup, FALSE);
  // The spare labels have their texts but no place on the panel.
  for (auto& label : m_spares) label->ShowWindow(SW_HIDE);

  CRect box3;
  // Box 3 is the lower right one, so its corner closes the frame around all four. It must have
  // been moved already, and its screen coordinates have to be converted to the panel's.
  m_boxes[3]->GetWindowRect(&box3);
  ScreenToClient(&box3);
  const CRect quadGroup(M, TM, box3.right + M, box3.bottom + M);
  m_groups[0]->MoveWindow(&quadGroup, FALSE);

  // The sources group starts one margin below the lower of the spare button area and the Quad
  // button. If these end at 320 and 310 and M is 10, S is 330 and the keys start at 330 + 10 + 10
  // = 350.
  const int S = std::max(Size("SpareDestButnTop") + Size("SpareDestButnHeight"), quadButton.bottom) + M;
  const int SBW = z.sourceButtonWidth, SBH = z.sourceButtonHeight;
  const int keysTop = S + M + 10;
  const int keysBottom = keysTop + SBH;
  // An empty row still gets the width of one key, so the group around it does not collapse.
  const int right = 2 * M + std::max(m_row.GetCount(), 1) * SBW;
  m_row.PlaceKeys(2 * M, keysTop, SBW, SBH);
  // PlaceBar reports where the row's content ends, and the group's bottom edge and the window's
  // height follow from it.
  const int contentBottom = m_row.PlaceBar(2 * M, keysBottom + 2, right, keysBottom);
  const CRect sources(M, S, right + M, M + contentBottom);
  m_groups[3]->MoveWindow(&sources, FALSE);

  for (CWnd* w : {static_cast<CWnd*>(m_pSingle.get()), static_cast<CWnd*>(m_pQuad.get()),
                  static_cast<CWnd*>(m_pHelp.get()), static_cast<CWnd*>(m_groups[0].get()),
                  static_cast<CWnd*>(m_groups[1].get()), static_cast<CWnd*>(m_groups[2].get()),
                  static_cast<CWnd*>(m_groups[3].get())})
    w->ShowWindow(SW_SHOW);

  // Must come last, since it uses the finished group rectangles. One margin is added at the right
  // and at the bottom.
  FitWindow(M + std::max({sources.right, singleGroup.right, spareGroup.right}), M + sources.bottom);
}

void CNXQuadSplitterPanel::OnClose() {
  // Hidden first, so that the operator does not see the children disappear one by one.
  ShowWindow(SW_HIDE);
  m_row.Destroy();
  for (auto& b : m_boxes)
    if (b && b->GetSafeHwnd()) b->DestroyWindow();
  for (CWnd* w : {static_cast<CWnd*>(m_pHelp.get()), static_cast<CWnd*>(m_pSingle.get()),
                  static_cast<CWnd*>(m_pQuad.get())})
    if (w && w->GetSafeHwnd()) w->DestroyWindow();
  for (auto& s : m_spares)
    if (s && s->GetSafeHwnd()) s->DestroyWindow();
  for (auto& g : m_groups)
    if (g && g->GetSafeHwnd()) g->DestroyWindow();
  // These two pointers double as state: without m_pQuad, IsBuilt is false and Rebuild returns at
  // once, and without the first box OnCrosspointChanged stops early. They are cleared before the
  // base class closes, so messages handled during that time find the panel unbuilt. The other
  // objects stay until the destructor.
  m_pQuad.reset();
  m_boxes[0].reset();
  CNXSoftPanel::OnClose();
}
