/*
 * Keeps a combo box, nine keys, a name box and a frame in one child window, placed by Layout and
 * shown or hidden by mode. Child notifications arrive in OnCommand, which either works on the
 * salvo engine or sends the command to the owner, who calls back into the public methods.
 * m_current and the table m_positions tie list positions to engine ids, so both must match the
 * entries. Changed ids collect in m_touched until a save, a revert or the return to normal mode.
 * Create and both rectangles have to come before the resize that places the children.
 */
#include "control/ui/NXSalvoControl.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "control/ui/NXCopySalvo.h"
#include "editor/base/utilities/NXSalvoMap.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "platform/core/KernelObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"

IMPLEMENT_DYNAMIC(CNXSalvoControl, CWnd)

namespace {

// The salvos flag every salvo call of the control passes.
constexpr int kSalvos = 1;
constexpr int kSalvoNameBuffer = 32;
// ProposeSalvoName gives up after this many names.
constexpr int kMaxProposals = 32760;

// Owners whose panel file has no salvo background get a dark blue, on
// which the white "Name:" stays readable.
constexpr COLORREF kDefaultEditColor = RGB(0, 0, 128);

// The name box: its stated top and least size; the most height that keeps
// it clear of the edit keys; what a line edit keeps free around its text,
// both sides together.
constexpr int kNameBoxTop = 70;
constexpr int kNameBoxWidth = 60;
constexpr int kNameBoxHeight = 15;
constexpr int kNameBoxMaxHeight = 25;
constexpr int kNameBoxPadding = 8;

constexpr const char* kBeingEdited = "This Salvo is being edited by another panel.";
constexpr const char* kNameErrorCaption = "Name Error";
constexpr const char* kMergeQuestion =
    "You are about to MERGE Salvo '%s' into Salvo '%s'! Are you sure you want to do this?";
constexpr const char* kCopyQuestion =
    "You are about to COPY Salvo '%s' over Salvo '%s'! Are you sure you want to do this?";
constexpr const char* kSaveQuestion = "Salvo '%s' has changed! Do you want to save it?";

// The buttons in the order of their command ids (1124 to 1132).
struct ButtonSpec {
  UINT id;
  const char* text;
};
constexpr ButtonSpec kButtons[] = {
    {CNXSalvoControl::ID_EXECUTE, "Execute"},   {CNXSalvoControl::ID_EDIT, "Edit"},
    {CNXSalvoControl::ID_ADD, "Add"},           {CNXSalvoControl::ID_CLEAR_ALL, "Clear All"},
    {CNXSalvoControl::ID_DELETE, "Delete"},     {CNXSalvoControl::ID_CAPTURE, "Capture"},
    {CNXSalvoControl::ID_COPY, "Copy"},         {CNXSalvoControl::ID_DONE, "Done"},
    {CNXSalvoControl::ID_CANCEL, "Cancel"},
};
// Layout takes the position in this array as the row, so this is also the order on screen.
constexpr UINT kNormalButtons[] = {CNXSalvoControl::ID_EXECUTE, CNXSalvoControl::ID_EDIT, CNXSalvoControl::ID_ADD};
constexpr UINT kEditButtons[] = {CNXSalvoControl::ID_CLEAR_ALL, CNXSalvoControl::ID_DELETE,
                                 CNXSalvoControl::ID_CAPTURE,   CNXSalvoControl::ID_COPY,
                                 CNXSalvoControl::ID_DONE,      CNXSalvoControl::ID_CANCEL};

// The grid rule of the panel groups: n equal rows (or columns) over a
// rectangle with one margin m between and around them.
int Band(int from, int to, int n, int k, int m, int* end) {
  // The division rounds down and the rest stays behind the last band: 0 to 100 with n = 4 and m =
  // 5 gives (100 - 25) / 4 = 18, so band 1 runs from 28 to 46 and the last one ends at 92.
  const int size = (to - from - m * (n + 1)) / n;
  const int start = from + m + k * (size + m);
  *end = start + size;
  return start;
}

CRect GridCell(const CRect& area, int rows, int row, int columns, int column, int m) {
  CRect cell;
  cell.top = Band(area.top, area.bottom, rows, row, m, &cell.bottom);
  if (columns <= 0) {
    cell.left = area.left + m;
    cell.right = area.right - m;
  } else {
    cell.left = Band(area.left, area.right, columns, column, m, &cell.right);
  }
  return cell;
}

// Makes the placement's top-left corner the origin. With the same rectangle for both, (10, 20,
// 110, 220) becomes (0, 0, 100, 200).
CRect ToClient(const CRect& ownerRect, const CRect& placement) {
  CRect r = ownerRect;
  r.OffsetRect(-placement.left, -placement.top);
  return r;
}

}  // namespace

CNXSalvoControl::CNXSalvoControl(CWnd* pOwner, CNXSalvoMap* pSalvoMap)
    : m_pOwner(pOwner), m_pSalvoMap(pSalvoMap), m_editColor(kDefaultEditColor) {
  // -1 marks an id that is not listed; 0 would be a real position.
  for (int& p : m_positions) p = -1;
}

CNXSalvoControl::~CNXSalvoControl() {
  // The children go before the fonts and brushes they use.
  if (IsWindowCreated()) DestroyWindow();
}

BOOL CNXSalvoControl::Create(const RECT& rect, CWnd* pParent, UINT nID) {
  // In a dialog the Tab walk goes through the group's list, keys and name.
  if (!CWnd::CreateEx(WS_EX_CONTROLPARENT, nullptr, "", WS_CHILD, rect, pParent, nID)) return FALSE;
  // Only a starting size: the children are created without WS_VISIBLE and get their places and
  // visibility from Layout and ApplyMode.
  const CRect start(5, 5, 25, 25);
  m_listFont = std::make_unique<CFont>();
  m_listFont->CreateFont(12, 6, 0, 0, 500, 0, 0, 0, OEM_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  m_nameFont = std::make_unique<CFont>();
  m_nameFont->CreateFont(14, 6, 0, 0, 400, 0, 0, 0, OEM_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
  m_editBrush = std::make_unique<CBrush>(m_editColor);
  m_faceBrush = std::make_unique<CBrush>(GetSysColor(COLOR_BTNFACE));

  m_group = std::make_unique<CButton>();
  m_group->Create("Salvos", WS_CHILD | BS_GROUPBOX, start, this, IDC_GROUP);
  m_list = std::make_unique<CComboBox>();
  m_list->Create(WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, start, this, IDC_SALVO_LIST);
  m_list->SetFont(m_listFont.get(), FALSE);
  // The slot must equal the command id less ID_EXECUTE, because GetButton looks keys up that way;
  // kButtons therefore has to keep the ids ascending and without gaps.
  for (size_t i = 0; i < std::size(kButtons); ++i) {
    m_buttons[i] = std::make_unique<CCustomButton>();
    m_buttons[i]->Create(nullptr, kButtons[i].text, WS_CHILD | WS_TABSTOP, start, this, kButtons[i].id);
    m_buttons[i]->SetText(kButtons[i].text);
  }
  // A salvo is fired, not dragged onto another key.
  GetButton(ID_EXECUTE)->EnableDrag(0);
  m_name = std::make_unique<CEdit>();
  m_name->Create(WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, start, this, IDC_NAME);
  m_name->SetLimitText(kMaxNameLength);
  m_name->SetFont(m_nameFont.get(), FALSE);
  m_layoutLocked = 0;
  ReloadList();
  return TRUE;
}

// Maps 1124 to 1132 onto slots 0 to 8, so ID_DONE (1131) is slot 7. The result is null for other
// ids and before Create has made the buttons.
CCustomButton* CNXSalvoControl::GetButton(UINT id) const {
  if (id < ID_EXECUTE || id > ID_CANCEL) return nullptr;
  return m_buttons[id - ID_EXECUTE].get();
}

HWND CNXSalvoControl::EngineWindow() const { return m_pOwner ? m_pOwner->GetSafeHwnd() : 0; }

// SendMessage returns only after the owner has handled the command, so the mode, the list or the
// selection may have changed by then through calls back into this object.
void CNXSalvoControl::PassToOwner(WPARAM wParam, LPARAM lParam) {
  if (m_pOwner) m_pOwner->SendMessage(WM_COMMAND, wParam, lParam);
}

int CNXSalvoControl::SalvoMessageBox(const char* text, const char* caption, UINT type) {
  return MessageBox(text, caption, type);
}

// ---------------------------------------------------------------------------
// Placement and look

void CNXSalvoControl::SetNormalRect(const RECT& rect) {
  m_normalRect = rect;
  m_normalGroup = ToClient(m_normalRect, m_normalRect);
}

void CNXSalvoControl::SetEditRect(const RECT& rect) {
  m_editRect = rect;
  m_editGroup = ToClient(m_editRect, m_editRect);
}

void CNXSalvoControl::SetEditColor(COLORREF color) {
  m_editColor = color;
  if (m_editBrush) {
    m_editBrush = std::make_unique<CBrush>(color);
    if (IsWindowCreated()) Invalidate();
  }
}

void CNXSalvoControl::SetButtonFont(CFont* pFont, BOOL bRedraw) {
  for (auto& b : m_buttons)
    if (b) b->SetFont(pFont, bRedraw);
}

void CNXSalvoControl::SetExecuteCaption(int preset) {
  m_presetCaption = preset;
  if (CCustomButton* b = GetButton(ID_EXECUTE)) {
    b->SetText(preset ? "Preset" : "Take");
    b->Invalidate();
  }
}

// m_mode is set before ApplyMode because the immediate redraw there runs OnEraseBkgnd and OnPaint,
// which read it. Entering edit mode touches the current salvo at once, so a cancel reverts it
// whatever was changed in it.
void CNXSalvoControl::SetMode(int mode) {
  m_mode = mode;
  if (m_group) m_group->SetWindowText(mode == kModeEdit ? "Edit Salvos" : "Salvos");
  if (mode == kModeEdit) {
    Touch(GetCurrentSalvoID());
  } else {
    // What this control changed is saved or put back by now.
    m_touched.clear();
  }
  ApplyMode(mode);
}

// The value is stored in both modes, since AskSaveChanges reads it, but the controls follow only
// in edit mode. ApplyMode enables the list each time it applies edit mode, so a 0 disables the
// list only when set after that.
void CNXSalvoControl::SetHasCrosspoints(int has) {
  m_hasCrosspoints = has;
  if (m_mode != kModeEdit || !m_list) return;
  GetButton(ID_DONE)->EnableButton(has ? TRUE : FALSE);
  m_list->EnableWindow(has ? TRUE : FALSE);
}

void CNXSalvoControl::ApplyMode(int mode) {
  if (!m_list) return;
  // The old value is put back at the end, not 0, so a call made while the flag is already set does
  // not clear it early.
  const int wasInLayout = m_inLayout;
  m_inLayout = 1;
  if (mode == kModeEdit) {
    MoveWindow(&m_editRect, FALSE);
    for (UINT id : kNormalButtons) GetButton(id)->ShowWindow(SW_HIDE);
    for (UINT id : kEditButtons) GetButton(id)->ShowWindow(SW_SHOW);
    m_name->ShowWindow(SW_SHOW);
    m_group->MoveWindow(&m_editGroup, FALSE);
    m_list->EnableWindow(TRUE);
  } else {
    MoveWindow(&m_normalRect, FALSE);
    GetButton(ID_EXECUTE)->ShowWindow(m_allowExecute ? SW_SHOW : SW_HIDE);
    GetButton(ID_EDIT)->ShowWindow(m_allowEdit ? SW_SHOW : SW_HIDE);
    GetButton(ID_ADD)->ShowWindow(m_allowEdit ? SW_SHOW : SW_HIDE);
    for (UINT id : kEditButtons) GetButton(id)->ShowWindow(SW_HIDE);
    m_name->ShowWindow(SW_HIDE);
    m_group->MoveWindow(&m_normalGroup, FALSE);
    // With no salvo listed there is nothing to execute, edit or pick. Add is left enabled, since
    // it leads to a first salvo.
    const BOOL any = m_list->GetCount() > 0 ? TRUE : FALSE;
    GetButton(ID_EXECUTE)->EnableButton(any);
    GetButton(ID_EDIT)->EnableButton(any);
    m_list->EnableWindow(any);
  }
  m_inLayout = wasInLayout;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CNXSalvoControl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // ApplyMode moves the control itself; the layout depends only on the two
  // stored rectangles, so that move needs no second layout.
  if (m_layoutLocked || m_inLayout) return;
  Layout();
}

// Places the children for both modes at once, so a mode change only has to move the window and the
// frame and show or hide the rest.
void CNXSalvoControl::Layout() {
  if (!m_list) return;
  m_inLayout = 1;
  const CRect e = m_editGroup;
  const int L = e.left, T = e.top, R = e.right, B = e.bottom;
  // For a drop-down combo box the height of 150 includes the opened list.
  m_list->MoveWindow(L + 4, T + 25, (R - 4) - (L + 4), 150);
  m_list->ShowWindow(SW_SHOW);
  m_labelRect = CRect(L + 4, T + 65, L + 54, T + 90);
  PlaceNameBox();

  const CRect& g = m_normalGroup;
  // One sixth of the width stays free on each side: a width of 120 gives 20, so the key area is 20
  // to 100 and, less the margin of 5, the keys run from 25 to 95.
  const int narrow = (g.Width() / 3) / 2;
  // The grid's own margin puts the first row at T + 55 and the last 5 above the bottom.
  const CRect keys(g.left + narrow, T + 50, g.right - narrow, g.bottom);
  for (int row = 0; row < 3; ++row) GetButton(kNormalButtons[row])->MoveWindow(GridCell(keys, 3, row, 0, 0, 5));

  m_group->MoveWindow(&m_normalGroup);
  m_group->ShowWindow(SW_SHOW);

  // Below the name box (bottom 85) and a gap of 10.
  const CRect editKeys(L + 5, 95, R - 5, B - 10);
  // For an edit group of 200 by 300 the key area is 5 to 195 by 95 to 290. Two columns of (190 -
  // 15) / 2 = 87 span 10 to 97 and 102 to 189; four rows are (195 - 25) / 4 = 42 high, the first
  // from 100 to 142.
  const UINT column1[] = {ID_CLEAR_ALL, ID_DELETE, ID_CAPTURE, ID_COPY};
  for (int row = 0; row < 4; ++row) GetButton(column1[row])->MoveWindow(GridCell(editKeys, 4, row, 2, 0, 5));
  GetButton(ID_DONE)->MoveWindow(GridCell(editKeys, 4, 0, 2, 1, 5));
  GetButton(ID_CANCEL)->MoveWindow(GridCell(editKeys, 4, 1, 2, 1, 5));

  m_editArea = CRect(L + 5, T + 21, R - 5, B - 5);
  // Cleared before the call because ApplyMode sets the flag itself and restores what it found; a 1
  // left here would make OnSize ignore later resizes.
  m_inLayout = 0;
  ApplyMode(m_mode);
}

BOOL CNXSalvoControl::OnEraseBkgnd(CDC* pDC) {
  if (m_mode == kModeEdit) {
    pDC->FillSolidRect(&m_editArea, m_editColor);
  } else {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  }
  return TRUE;
}

void CNXSalvoControl::OnPaint() {
  // Constructed before the mode test because this object validates the update region; without it
  // Windows would keep sending WM_PAINT in normal mode.
  CPaintDC dc(this);
  if (m_mode != kModeEdit) return;
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkColor(m_editColor);
  dc.SetBkMode(OPAQUE);
  CRect label = m_labelRect;
  dc.DrawText("Name:", -1, &label, DT_SINGLELINE | DT_VCENTER);
}

HBRUSH CNXSalvoControl::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd == m_group.get() && m_faceBrush) {
    pDC->SetBkColor(GetSysColor(COLOR_BTNFACE));
    return *m_faceBrush;
  }
  return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---------------------------------------------------------------------------
// The list

int CNXSalvoControl::IndexOfSalvo(int id) const {
  if (id < 0 || id >= kMaxSalvos) return -1;
  return m_positions[id];
}

int CNXSalvoControl::SalvoAtIndex(int position) const {
  // A position of -1 must not reach the search, since it would match the first id that is not
  // listed.
  if (position < 0) return -1;
  for (int id = 0; id < kMaxSalvos; ++id)
    if (m_positions[id] == position) return id;
  return -1;
}

// In an empty list m_current is still 0, but no id holds position 0, which gives -1.
int CNXSalvoControl::GetCurrentSalvoID() const { return SalvoAtIndex(m_current); }

CString CNXSalvoControl::GetSalvoText(int id) const {
  char name[kSalvoNameBuffer] = "";
  GetSalvoName(EngineWindow(), id, name, kSalvos);
  name[kSalvoNameBuffer - 1] = '\0';
  return CString(name);
}

void CNXSalvoControl::AddSalvoEntry(int id) {
  const int at = m_list->AddString(GetSalvoText(id));
  // The id travels with the entry as item data, from which RebuildIndex fills the position table.
  if (at >= 0) m_list->SetItemData(at, static_cast<DWORD_PTR>(id));
}

// Has to follow a change in the number or order of the entries. Entries with the ids 4, 0 and 9
// give m_positions[4] = 0, m_positions[0] = 1 and m_positions[9] = 2; the other ids stay at -1.
void CNXSalvoControl::RebuildIndex() {
  for (int& p : m_positions) p = -1;
  const int n = m_list->GetCount();
  for (int i = 0; i < n; ++i) {
    const int id = static_cast<int>(m_list->GetItemData(i));
    if (id >= 0 && id < kMaxSalvos) m_positions[id] = i;
  }
}

void CNXSalvoControl::ShowCurrentName() {
  // Showing the stored name is no edit: a 20-character name cut to the
  // box's 19 must not rename the salvo.
  ++m_quiet;
  // SetWindowText raises EN_CHANGE before it returns, so OnNameChange runs inside this line and
  // leaves at once because of m_quiet.
  m_name->SetWindowText(m_currentName);
  --m_quiet;
  PlaceNameBox();
}

void CNXSalvoControl::PlaceNameBox() {
  if (!m_name || !m_name->GetSafeHwnd()) return;
  // 60 x 15 at R - 72 cuts a name such as "ALL BLACK" at this platform's
  // font: the box keeps its right side and grows to the left for the
  // longest name it may show, up to the "Name:" label, and down for the
  // font, up to the keys below it (at 95).
  CClientDC dc(m_name.get());
  CFont* old = dc.SelectObject(m_nameFont.get());
  int widest = dc.GetTextExtent(m_currentName).cx;
  for (int i = 0; m_list && i < m_list->GetCount(); ++i) {
    CString text;
    m_list->GetLBText(i, text);
    widest = std::max<int>(widest, dc.GetTextExtent(text).cx);
  }
  const int lineHeight = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  const int frameX = 2 * GetSystemMetrics(SM_CXEDGE), frameY = 2 * GetSystemMetrics(SM_CYEDGE);
  const int right = m_editGroup.right - 12;
  // At least 60, because std::clamp needs an upper bound that is not below the lower one. In an
  // edit group 200 wide the right side is 188 and the label ends at 54, which leaves 188 - 58 =
  // 130.
  const int room = std::max(kNameBoxWidth, right - (m_labelRect.right + 4));
  // In that group a widest name of 80 and a frame of 4 make 80 + 4 + 8 = 92, so the box runs from
  // 96 to 188; a name of 150 is held to 130.
  const int width = std::clamp(widest + frameX + kNameBoxPadding, kNameBoxWidth, room);
  const int height = std::clamp(lineHeight + frameY + 2, kNameBoxHeight, kNameBoxMaxHeight);
  m_name->MoveWindow(right - width, kNameBoxTop, width, height);
}

// Keeps the selection by name, not by id or position. If no entry has exactly the text of
// m_currentName, the first entry becomes current; among equal names the first one wins.
void CNXSalvoControl::ReloadList() {
  if (!m_list) return;
  m_list->SetRedraw(FALSE);
  m_list->ResetContent();
  const int count = m_pSalvoMap ? m_pSalvoMap->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    const int id = m_pSalvoMap->GetSalvoIdAt(i);
    if (id >= 0) AddSalvoEntry(id);
  }
  RebuildIndex();
  m_current = 0;
  if (!m_currentName.IsEmpty()) {
    const int n = m_list->GetCount();
    for (int i = 0; i < n; ++i) {
      CString text;
      m_list->GetLBText(i, text);
      if (text == m_currentName) {
        m_current = i;
        break;
      }
    }
  }
  if (m_list->GetCount() == 0) {
    m_listEmpty = 1;
  } else {
    m_list->SetCurSel(m_current);
    m_currentName = GetSalvoText(GetCurrentSalvoID());
    ShowCurrentName();
    m_listEmpty = 0;
  }
  m_list->SetRedraw(TRUE);
  m_list->Invalidate();
}

// ReloadList does not enable or disable the keys. In normal mode ApplyMode is needed only when the
// list became empty or stopped being so; in edit mode an empty list leaves nothing to edit, so the
// edit ends.
void CNXSalvoControl::ReloadAfterChange() {
  const int wasEmpty = m_listEmpty;
  ReloadList();
  if (m_mode == kModeEdit) {
    if (m_listEmpty) SetMode(kModeNormal);
  } else if (wasEmpty != m_listEmpty) {
    ApplyMode(kModeNormal);
  }
}

// An id the engine rejects is replaced by the first listed one; a valid id that is not listed
// leaves the selection alone. SetCurSel sends no CBN_SELCHANGE, so the owner is not told.
void CNXSalvoControl::SelectSalvo(int id) {
  if (!m_list || m_list->GetCount() == 0) return;
  if (!IsSalvoIDValid(EngineWindow(), kSalvos, id)) id = SalvoAtIndex(0);
  const int at = IndexOfSalvo(id);
  if (at < 0) return;
  m_list->SetCurSel(at);
  m_current = at;
  m_currentName = GetSalvoText(id);
  ShowCurrentName();
}

// A combo box cannot change an entry's text in place, so the entry is deleted and inserted again.
// That loses its item data and the selection, which are set anew; m_positions stays right because
// the position is the same. The name box is not written, so typing that caused the rename is not
// disturbed.
void CNXSalvoControl::RefreshSalvoName(int id) {
  if (!m_list || id < 0 || id != GetCurrentSalvoID()) return;
  const int at = m_current;
  const CString name = GetSalvoText(id);
  m_list->SetRedraw(FALSE);
  m_list->DeleteString(static_cast<UINT>(at));
  m_list->InsertString(at, name);
  m_list->SetItemData(at, static_cast<DWORD_PTR>(id));
  m_list->SetCurSel(at);
  m_currentName = name;
  m_list->SetRedraw(TRUE);
  m_list->Invalidate();
}

// The reload comes first because a salvo just created may not be listed yet; SetMode comes last
// because it touches the salvo that is current by then. An invalid or unlisted id falls back to
// the first entry.
void CNXSalvoControl::BeginEditNew(int id) {
  ReloadList();
  const int at = IsSalvoIDValid(EngineWindow(), kSalvos, id) ? IndexOfSalvo(id) : -1;
  m_current = at >= 0 ? at : 0;
  if (m_list->GetCount() > 0) m_list->SetCurSel(m_current);
  const int current = GetCurrentSalvoID();
  m_currentName = current >= 0 ? GetSalvoText(current) : CString();
  ShowCurrentName();
  SetMode(kModeEdit);
}

// ---------------------------------------------------------------------------
// Names

CString CNXSalvoControl::ProposeSalvoName() const {
  const int n = m_list ? m_list->GetCount() : 0;
  char name[kSalvoNameBuffer];
  // With id 4 current the first try is "Salvo 5"; if an entry reads "SALVO 5", the next is "Salvo
  // 6". Without a current salvo the id is -1 and counting starts at 0.
  int number = GetCurrentSalvoID() + 1;
  for (int tries = 0; tries < kMaxProposals; ++tries, ++number) {
    std::snprintf(name, sizeof name, "Salvo %d", number);
    name[kMaxNameLength] = '\0';
    bool taken = false;
    for (int i = 0; i < n && !taken; ++i) {
      CString text;
      m_list->GetLBText(i, text);
      taken = strcasecmp(text, name) == 0;
    }
    if (!taken) break;
  }
  return CString(name);
}

// One match is the salvo's own entry, so it takes a second to make a duplicate. Case is ignored:
// "News" and "NEWS" are two matches.
BOOL CNXSalvoControl::IsNameDuplicated(const char* name) const {
  if (!m_list || !name) return FALSE;
  int matches = 0;
  const int n = m_list->GetCount();
  for (int i = 0; i < n; ++i) {
    CString text;
    m_list->GetLBText(i, text);
    if (strcasecmp(text, name) == 0 && ++matches >= 2) return TRUE;
  }
  return FALSE;
}

// The box is tested only for being empty; the duplicate test takes the engine's name, which
// OnNameChange updates during typing. FALSE comes back only when the user declines the proposal.
BOOL CNXSalvoControl::ValidateName() {
  const CString engineName = GetSalvoText(GetCurrentSalvoID());
  const CString proposal = ProposeSalvoName();
  CString box;
  m_name->GetWindowText(box);
  if (!box.IsEmpty() && !IsNameDuplicated(engineName)) return TRUE;
  CString text;
  text.Format("Sorry, invalid salvo name.\nUse the name: \"%s\" instead?", static_cast<const char*>(proposal));
  if (SalvoMessageBox(text, kNameErrorCaption, MB_ICONQUESTION | MB_OKCANCEL) != IDOK) return FALSE;
  // The box's change handler renames the salvo.
  m_name->SetWindowText(proposal);
  // A Cancel that the owner is handling now must not reach it a second
  // time from inside its own handling.
  if (m_handling != 0 && LOWORD(m_handling) != ID_CANCEL) PassToOwner(m_handling, m_handlingParam);
  return TRUE;
}

// The engine name follows each change of the box. Emptying the box stores a proposed name in the
// engine while the box stays empty, which ValidateName then notices.
void CNXSalvoControl::OnNameChange() {
  if (m_quiet || !m_list || m_list->GetCount() == 0) return;
  char text[kMaxNameLength + 1] = "";
  m_name->GetWindowText(text, sizeof text);
  CString name = text[0] ? CString(text) : ProposeSalvoName();
  const int id = GetCurrentSalvoID();
  if (id < 0) return;
  // Comparing first keeps a notification without a real change from touching the salvo.
  if (name != GetSalvoText(id)) {
    Touch(id);
    SetSalvoName(EngineWindow(), id, name, kSalvos);
  }
}

// ---------------------------------------------------------------------------
// Commands

BOOL CNXSalvoControl::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // Commands can nest: when ValidateName writes the proposal into the box, EN_CHANGE arrives here
  // while the outer command is still running. Saving and restoring both values lets ValidateName
  // see the outer command again afterwards.
  const WPARAM outerCommand = m_handling;
  const LPARAM outerParam = m_handlingParam;
  m_handling = wParam;
  m_handlingParam = lParam;
  BOOL handled = TRUE;
  switch (id) {
    case ID_EXECUTE:
    case ID_EDIT:
    case ID_CANCEL:
      PassToOwner(wParam, lParam);
      break;
    case ID_ADD:
      // Set before the owner is told, because the owner may start the new edit inside that call;
      // CancelEdit reads the flag later.
      m_newSalvo = 1;
      PassToOwner(wParam, lParam);
      break;
    case ID_DELETE:
      // Recorded before the owner acts, while the salvo is still current, so that a cancelled edit
      // reverts the deletion too.
      Touch(GetCurrentSalvoID());
      PassToOwner(wParam, lParam);
      break;
    case ID_DONE:
      if (ValidateName()) PassToOwner(wParam, lParam);
      break;
    case ID_CLEAR_ALL:
      OnClearAll();
      break;
    case ID_CAPTURE:
      OnCapture();
      break;
    case ID_COPY:
      OnCopy();
      break;
    case IDC_SALVO_LIST:
      if (code == CBN_SELCHANGE)
        OnListSelChange(wParam, lParam);
      else if (code == CBN_DROPDOWN)
        OnListDropDown();
      else
        handled = CWnd::OnCommand(wParam, lParam);
      break;
    case IDC_NAME:
      if (code == EN_CHANGE)
        OnNameChange();
      else
        handled = CWnd::OnCommand(wParam, lParam);
      break;
    default:
      handled = CWnd::OnCommand(wParam, lParam);
      break;
  }
  m_handling = outerCommand;
  m_handlingParam = outerParam;
  return handled;
}

void CNXSalvoControl::OnListDropDown() {
  if (m_mode != kModeEdit) return;
  if (ValidateName()) ReloadList();
}

void CNXSalvoControl::OnListSelChange(WPARAM wParam, LPARAM lParam) {
  if (m_list->GetCount() == 0) return;
  // When CBN_SELCHANGE arrives the combo box already shows the new entry, while m_current still
  // holds the old position.
  const int oldAt = m_current;
  const int newAt = m_list->GetCurSel();
  if (newAt < 0) return;
  const int oldId = SalvoAtIndex(oldAt);
  const int newId = SalvoAtIndex(newAt);
  const HWND window = EngineWindow();
  if (m_mode == kModeEdit) {
    if (newAt != oldAt && IsSalvoBeingEdited(window, newId, kSalvos)) {
      SalvoMessageBox(kBeingEdited, nullptr, MB_ICONINFORMATION | MB_OK);
      m_list->SetCurSel(oldAt);
      return;
    }
    // Has to run before m_current changes, because AskSaveChanges validates the name of the
    // current salvo. After a No the old salvo stays in m_touched, so a later cancel can revert it.
    if (IsSalvoModified(window, oldId, kSalvos) && AskSaveChanges(oldId, 1) == IDYES) SaveSalvos();
    BeginSalvoEdit(window, newId, kSalvos);
    // Comes after the possible SaveSalvos, which empties m_touched and would drop this id.
    Touch(newId);
  }
  m_current = newAt;
  m_currentName = GetSalvoText(newId);
  ShowCurrentName();
  PassToOwner(wParam, lParam);
}

void CNXSalvoControl::OnCapture() {
  const int id = GetCurrentSalvoID();
  Touch(id);
  CopyRouterStateToSalvo(EngineWindow(), id, kSalvos);
}

void CNXSalvoControl::OnClearAll() {
  const int id = GetCurrentSalvoID();
  Touch(id);
  ClearSalvoCrossPoints(EngineWindow(), id, kSalvos);
  // In edit mode this disables Done and the list, so an emptied salvo cannot be finished until
  // crosspoints are reported again.
  SetHasCrosspoints(0);
}

void CNXSalvoControl::OnCopy() {
  const int target = GetCurrentSalvoID();
  CNXCopySalvo dlg(m_pOwner);
  dlg.SetEngineWindow(EngineWindow());
  dlg.SetTargetSalvo(target);
  dlg.DoModal();
  const int source = dlg.GetSourceSalvo();
  const int action = dlg.GetAction();
  if (action == CNXCopySalvo::kActionCancel || source < 0) return;
  const CString from = GetSalvoText(source);
  const CString to = GetSalvoText(target);
  // Names hold at most 31 characters, so the longer question, the merge one, needs 80 + 2 * 31 =
  // 142 characters.
  char text[256];
  std::snprintf(text, sizeof text, action == CNXCopySalvo::kActionMerge ? kMergeQuestion : kCopyQuestion,
                static_cast<const char*>(from), static_cast<const char*>(to));
  if (SalvoMessageBox(text, nullptr, MB_ICONINFORMATION | MB_YESNO) == IDNO) return;
  Touch(target);
  if (action == CNXCopySalvo::kActionMerge)
    MergeSalvo(EngineWindow(), source, target, kSalvos);
  else
    CopySalvo(EngineWindow(), source, target, kSalvos);
}

// ---------------------------------------------------------------------------
// Saving and reverting

void CNXSalvoControl::Touch(int id) {
  // The lower bound drops the -1 that stands for no current salvo.
  if (id >= 0 && id < kMaxSalvos) m_touched.insert(id);
}

void CNXSalvoControl::SaveSalvos() {
  // The editor running under the workstation software learns of the save.
  if (GlobalFindAtom("RTRV_Tessaline") && !GlobalFindAtom("RTRV_VT_SalvoSaved")) GlobalAddAtom("RTRV_VT_SalvoSaved");
  WriteSalvoFile();
  // CancelEdit compares against this count to notice a salvo deleted since the save.
  m_savedCount = GetSalvoCount(EngineWindow(), kSalvos);
  m_touched.clear();
}

// Returns IDNO after a declined name, 0 when no question is due, else the user's answer; the
// callers save only on IDYES. The name is validated even when ask is 0.
int CNXSalvoControl::AskSaveChanges(int id, int ask) {
  if (!ValidateName()) return IDNO;
  if (!ask || !m_hasCrosspoints) return 0;
  char text[128];
  std::snprintf(text, sizeof text, kSaveQuestion, static_cast<const char*>(GetSalvoText(id)));
  return SalvoMessageBox(text, nullptr, MB_ICONINFORMATION | MB_YESNO);
}

void CNXSalvoControl::FinishEdit() {
  if (IsAnySalvoModified(EngineWindow(), kSalvos)) SaveSalvos();
  // From here on the salvo counts as an existing one, so cancelling a later edit does not clear
  // its crosspoints.
  m_newSalvo = 0;
  SetMode(kModeNormal);
}

void CNXSalvoControl::RevertTouched() {
  // Reading the whole salvo file back would also throw away what other
  // panels are editing now; only the salvos this control changed go back.
  const std::set<int> touched = m_touched;
  // The loop below runs over the copy, so a Touch made during a revert cannot disturb the
  // iteration.
  m_touched.clear();
  for (int id : touched) RevertSalvo(EngineWindow(), id, kSalvos);
}

// Ends the edit at once if no salvo is gone and none is modified. With 5 salvos saved and 4 left,
// ask stays 0, so no save is offered and the touched salvos are reverted. A nonzero noPrompt
// reverts without any box.
void CNXSalvoControl::CancelEdit(int noPrompt) {
  const HWND window = EngineWindow();
  int ask = 0;
  if (GetSalvoCount(window, kSalvos) >= m_savedCount) {
    if (!IsAnySalvoModified(window, kSalvos)) {
      m_newSalvo = 0;
      SetMode(kModeNormal);
      return;
    }
    ask = 1;
  }
  if (!noPrompt && AskSaveChanges(GetCurrentSalvoID(), ask) == IDYES) {
    SaveSalvos();
  } else {
    // A salvo made by Add first loses its crosspoints, then goes through the revert with the other
    // touched ones.
    if (m_newSalvo) ClearSalvoCrossPoints(window, GetCurrentSalvoID(), kSalvos);
    RevertTouched();
  }
  m_newSalvo = 0;
  SetMode(kModeNormal);
}
