/*
 * Runs a drop-down colour palette in a popup window of its own. Create stores the colours, the
 * entry texts and the owner, then sizes and shows the window; mouse, keyboard and accessibility
 * calls afterwards move the mark or choose a cell. Painting, hit testing and accessibility all
 * take a cell's place from GetCellRect, so they agree on where it lies. Choices and cancels go
 * through EndSelection, which hides the window and posts one message to the owner. Colour cells
 * count from 0 while the text entries and "no cell" are negative, so a cell number's sign must be
 * tested before it indexes the colour table.
 */
#include "editor/widgets/ColorPopup.h"

#include <algorithm>

#include "editor/widgets/ColourWords.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CColorPopup, CWnd)

namespace {

// The palette's colours, row by row: darks, mids, brights, lights, pastels.
constexpr COLORREF kColors[] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),
    RGB(0, 51, 102),    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),
    RGB(128, 0, 0),     RGB(255, 102, 0),   RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153), RGB(128, 128, 128),
    RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153),
    RGB(255, 0, 255),   RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 204, 255),   RGB(153, 51, 102),  RGB(192, 192, 192),
    RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153), RGB(204, 255, 204),
    RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};
// Counted from the table, 40 here. The name table takes its size from this: a surplus name will
// not compile, but a missing one leaves a null pointer at the end.
constexpr int kColorCount = static_cast<int>(sizeof kColors / sizeof kColors[0]);
// What a reader calls them, cell by cell.
constexpr const char* kColorNames[kColorCount] = {
    "Black",      "Brown",        "Olive Green",  "Dark Green",      "Dark Teal",  "Dark Blue",  "Indigo",    "Gray 80%",
    "Dark Red",   "Orange",       "Dark Yellow",  "Green",           "Teal",       "Blue",       "Blue Gray", "Gray 50%",
    "Red",        "Light Orange", "Lime",         "Sea Green",       "Aqua",       "Light Blue", "Violet",    "Gray 40%",
    "Pink",       "Gold",         "Yellow",       "Bright Green",    "Turquoise",  "Sky Blue",   "Plum",      "Gray 25%",
    "Rose",       "Tan",          "Light Yellow", "Light Green",     "Light Turquoise", "Pale Blue", "Lavender", "White",
};
constexpr int kColumns = 8;
// Rounded up so that a part-filled last row still counts: 40 colours give 5 rows, 41 would give 6.
constexpr int kRows = (kColorCount + kColumns - 1) / kColumns;
constexpr int kMargin = 4;
constexpr int kCell = 18;
constexpr int kGap = 2;
constexpr int kTextBoxHeight = 22;

}  // namespace

CColorPopup::CColorPopup() = default;

// The window is destroyed here, while virtual calls still reach this class's handlers; in the base
// destructor they no longer would.
CColorPopup::~CColorPopup() {
  if (GetWidget()) DestroyWindow();
}

int CColorPopup::GetColorCount() { return kColorCount; }

COLORREF CColorPopup::GetColor(int nCell) {
  return nCell >= 0 && nCell < kColorCount ? kColors[nCell] : CLR_INVALID;
}

CString CColorPopup::GetColorName(int nCell) {
  return nCell >= 0 && nCell < kColorCount ? CString(kColorNames[nCell]) : CString();
}

// Takes the exact palette match first, so 0x00800000 (blue 128) is "Dark Blue", while a colour one
// step away is described by its three parts.
CString CColorPopup::DescribeColor(COLORREF crColor) {
  for (int i = 0; i < kColorCount; ++i)
    if (kColors[i] == crColor) return kColorNames[i];
  return ColourWords(crColor);
}

// Item numbers start at 1, since 0 is CHILDID_SELF, and close up when a text entry is missing.
// With both texts set, "Automatic" is 1, the colours are 2 to 41 and the custom entry is 42;
// without the automatic text the colours are 1 to 40 and the custom entry is 41. The result 0
// means that the cell has no item.
int CColorPopup::ChildOf(int nCell) const {
  const int first = m_strAutomatic.IsEmpty() ? 1 : 2;
  if (nCell == kAutomaticCell) return m_strAutomatic.IsEmpty() ? 0 : 1;
  if (nCell == kCustomCell) return m_strCustom.IsEmpty() ? 0 : first + kColorCount;
  return nCell >= 0 && nCell < kColorCount ? first + nCell : 0;
}

// The inverse of ChildOf; both must change together. CHILDID_SELF and numbers past the last entry
// give kNoCell.
int CColorPopup::CellOf(int nChild) const {
  const int first = m_strAutomatic.IsEmpty() ? 1 : 2;
  if (nChild == 1 && !m_strAutomatic.IsEmpty()) return kAutomaticCell;
  if (nChild >= first && nChild < first + kColorCount) return nChild - first;
  if (nChild == first + kColorCount && !m_strCustom.IsEmpty()) return kCustomCell;
  return kNoCell;
}

int CColorPopup::GetAccessibleChildCount() {
  return kColorCount + (m_strAutomatic.IsEmpty() ? 0 : 1) + (m_strCustom.IsEmpty() ? 0 : 1);
}

BOOL CColorPopup::GetAccessibleItem(int child, ACCITEM* item) {
  if (!item) return FALSE;
  if (child == CHILDID_SELF) {
    item->role = ROLE_SYSTEM_LIST;
    // Named as the button that dropped it.
    ACCITEM owner;
    // The name is borrowed from the owner only while the owner has a window; otherwise the list
    // goes without one.
    if (m_pOwner && m_pOwner->GetSafeHwnd() && m_pOwner->GetAccessibleItem(CHILDID_SELF, &owner))
      item->name = owner.name;
    item->value = DescribeColor(m_crCurrent);
    if (m_hWnd) GetClientRect(&item->rect);
    return TRUE;
  }
  const int cell = CellOf(child);
  // Must come before the code below, which takes any cell that is neither text entry as an index
  // into the colour names.
  if (cell == kNoCell) return FALSE;
  item->role = cell == kCustomCell ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_LISTITEM;
  if (cell == kAutomaticCell) {
    item->name = m_strAutomatic;
    item->value = DescribeColor(m_crAutomatic);
  } else if (cell == kCustomCell) {
    item->name = m_strCustom;
  } else {
    item->name = kColorNames[cell];
  }
  item->state = STATE_SYSTEM_FOCUSABLE | (cell == kCustomCell ? 0 : STATE_SYSTEM_SELECTABLE);
  if (cell == m_nSelected) item->state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
  // Checked marks the colour the palette opened with, selected the cell the user has moved to, so
  // the two can sit on different cells. The sign test keeps the text entries out of kColors.
  if (cell >= 0 && kColors[cell] == m_crCurrent) item->state |= STATE_SYSTEM_CHECKED;
  item->rect = GetCellRect(cell);
  return TRUE;
}

BOOL CColorPopup::DoAccessibleDefaultAction(int child) {
  const int cell = CellOf(child);
  if (child == CHILDID_SELF || cell == kNoCell) return FALSE;
  EndSelection(cell);
  return TRUE;
}

// Returning early for the same cell keeps mouse moves within one cell from repainting and from
// announcing the cell again. The new mark is stored before the events go out, so a reader asking
// back gets the new state.
void CColorPopup::Mark(int nCell) {
  if (nCell == m_nSelected) return;
  m_nSelected = nCell;
  Invalidate(FALSE);
  const int child = ChildOf(nCell);
  if (child <= 0) return;
  NotifyWinEvent(EVENT_OBJECT_FOCUS, this, OBJID_CLIENT, child);
  NotifyWinEvent(EVENT_OBJECT_SELECTION, this, OBJID_CLIENT, child);
}

// Must add up the same parts as GetCellRect. The width is 4 + 158 + 4 = 166; the height is 4 + 98
// + 4 = 106, plus 24 for each text entry present, so 154 with both.
void CColorPopup::Layout() {
  const int gridW = kColumns * kCell + (kColumns - 1) * kGap;
  const int gridH = kRows * kCell + (kRows - 1) * kGap;
  int h = kMargin + gridH + kMargin;
  if (!m_strAutomatic.IsEmpty()) h += kTextBoxHeight + kGap;
  if (!m_strCustom.IsEmpty()) h += kGap + kTextBoxHeight;
  m_size = CSize(kMargin + gridW + kMargin, h);
}

// Client coordinates, worked out from the constants and from which texts are set. With an
// automatic entry the grid starts at 4 + 22 + 2 = 28, so cell 10 (column 2, row 1) is at x = 4 + 2
// * 20 = 44, y = 28 + 20 = 48 and ends at 62, 66. The custom entry then runs from 128 to 150,
// which leaves the 4-pixel margin above the bottom at 154.
CRect CColorPopup::GetCellRect(int nCell) const {
  const int gridTop = kMargin + (m_strAutomatic.IsEmpty() ? 0 : kTextBoxHeight + kGap);
  const int gridW = kColumns * kCell + (kColumns - 1) * kGap;
  const int gridH = kRows * kCell + (kRows - 1) * kGap;
  if (nCell == kAutomaticCell) {
    if (m_strAutomatic.IsEmpty()) return CRect();
    return CRect(kMargin, kMargin, kMargin + gridW, kMargin + kTextBoxHeight);
  }
  if (nCell == kCustomCell) {
    if (m_strCustom.IsEmpty()) return CRect();
    const int top = gridTop + gridH + kGap;
    return CRect(kMargin, top, kMargin + gridW, top + kTextBoxHeight);
  }
  if (nCell < 0 || nCell >= kColorCount) return CRect();
  const int x = kMargin + (nCell % kColumns) * (kCell + kGap);
  const int y = gridTop + (nCell / kColumns) * (kCell + kGap);
  return CRect(x, y, x + kCell, y + kCell);
}

// A missing text entry has an empty rectangle, which contains no point, so it needs no test of its
// own here.
int CColorPopup::HitTest(CPoint point) const {
  for (int c : {kAutomaticCell, kCustomCell})
    if (GetCellRect(c).PtInRect(point)) return c;
  for (int i = 0; i < kColorCount; ++i)
    if (GetCellRect(i).PtInRect(point)) return i;
  return kNoCell;
}

// State is set before the window exists because a window created visible can be activated or
// painted during the call. Resetting m_bEnded and m_bWasActive lets the same object be opened
// again.
BOOL CColorPopup::Create(const RECT& rcOwner, COLORREF crCurrent, COLORREF crAutomatic, CWnd* pOwner,
                         LPCSTR lpszAutomaticText, LPCSTR lpszCustomText) {
  m_pOwner = pOwner;
  m_crCurrent = crCurrent;
  m_crAutomatic = crAutomatic;
  m_strAutomatic = lpszAutomaticText ? lpszAutomaticText : "";
  m_strCustom = lpszCustomText ? lpszCustomText : "";
  m_bEnded = false;
  m_bWasActive = false;
  // A current colour outside the palette leaves no cell marked.
  m_nSelected = kNoCell;
  for (int i = 0; i < kColorCount; ++i)
    if (kColors[i] == crCurrent) m_nSelected = i;
  Layout();

  // Below the owner, moved up or left where the screen ends.
  int x = rcOwner.left;
  int y = rcOwner.bottom;
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  // Slides left just far enough: on a screen 1920 wide, a 166-wide palette wanted at 1800 opens at
  // 1754. It does not go below 0.
  if (screenW > 0 && x + m_size.cx > screenW) x = std::max(0, screenW - static_cast<int>(m_size.cx));
  // Flips to above the owner rather than sliding up, so that it does not cover the button; 0 is
  // the limit where there is too little room above.
  if (screenH > 0 && y + m_size.cy > screenH) y = std::max(0, static_cast<int>(rcOwner.top) - static_cast<int>(m_size.cy));
  LPCSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP | WS_VISIBLE, x, y, m_size.cx, m_size.cy,
                pOwner ? pOwner->m_hWnd : 0, nullptr))
    return FALSE;
  // Activation lets a later click elsewhere arrive as a deactivation, which closes the palette;
  // focus brings the arrow keys to OnKeyDown.
  SetActiveWindow();
  SetFocus();
  // A reader hears where the palette opens: on the current colour.
  if (const int child = ChildOf(m_nSelected); child > 0) NotifyWinEvent(EVENT_OBJECT_FOCUS, this, OBJID_CLIENT, child);
  return TRUE;
}

// Claims the erase as done, because OnPaint fills the whole client area itself; erasing first
// would only add flicker.
BOOL CColorPopup::OnEraseBkgnd(CDC*) { return TRUE; }

void CColorPopup::DrawCell(CDC& dc, int nCell) {
  CRect rc = GetCellRect(nCell);
  if (rc.IsRectEmpty()) return;
  const bool marked = nCell == m_nSelected;
  // The sign test comes first, so that the negative entry numbers never index the table.
  const bool current = nCell >= 0 && kColors[nCell] == m_crCurrent;
  dc.FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
  // The moving mark wins over the sunken frame of the current colour when both fall on one cell.
  if (marked) {
    dc.Draw3dRect(&rc, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DDKSHADOW));
  } else if (current) {
    dc.Draw3dRect(&rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
  }
  CRect inner = rc;
  // Leaves a 12 by 12 swatch in an 18-pixel cell, with the frame drawn above in the space around
  // it.
  inner.DeflateRect(3, 3);
  if (nCell >= 0) {
    dc.FillSolidRect(&inner, kColors[nCell]);
    dc.Draw3dRect(&inner, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    return;
  }
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  if (nCell == kAutomaticCell) {
    // A swatch of the automatic colour before the text.
    CRect swatch(inner.left + 2, inner.top + 2, inner.left + 2 + inner.Height() - 4, inner.bottom - 2);
    // The square's side is the inner height less 4: a 22-pixel entry has 16 inside, so the swatch
    // is 12 by 12, the size of the grid's swatches.
    dc.FillSolidRect(&swatch, m_crAutomatic);
    dc.Draw3dRect(&swatch, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    CRect text(swatch.right + 4, inner.top, inner.right, inner.bottom);
    dc.DrawText(m_strAutomatic, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  } else {
    dc.DrawText(m_strCustom, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CColorPopup::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
  dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT);
  CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
  DrawCell(dc, kAutomaticCell);
  for (int i = 0; i < kColorCount; ++i) DrawCell(dc, i);
  DrawCell(dc, kCustomCell);
  // The old font goes back before dc is destroyed. The stock font belongs to the system and is not
  // deleted.
  dc.SelectObject(old);
}

// Over a gap or the frame the last mark stays, so Return still has a cell to choose.
void CColorPopup::OnMouseMove(UINT, CPoint point) {
  int cell = HitTest(point);
  if (cell != kNoCell) Mark(cell);
}

// Chooses by the point of release, not by the mark, which the keyboard may have moved elsewhere.
void CColorPopup::OnLButtonUp(UINT, CPoint point) {
  int cell = HitTest(point);
  // A release over the frame or a gap keeps the palette open.
  if (cell != kNoCell) EndSelection(cell);
}

// One arrow step, without wrapping: Right on cell 7 stays on 7. Up from the top row and Down from
// the bottom row go to the text entries where they exist. With nothing marked, any arrow starts at
// "Automatic", or at cell 0 without it.
void CColorPopup::MoveSelection(int dx, int dy) {
  int cell = m_nSelected;
  if (cell == kNoCell) cell = m_strAutomatic.IsEmpty() ? 0 : kAutomaticCell;
  else if (cell == kAutomaticCell) cell = dy > 0 ? 0 : kAutomaticCell;
  else if (cell == kCustomCell) cell = dy < 0 ? kColorCount - kColumns : kCustomCell;
  else {
    int col = cell % kColumns + dx;
    int row = cell / kColumns + dy;
    col = std::clamp(col, 0, kColumns - 1);
    if (row < 0) cell = m_strAutomatic.IsEmpty() ? cell : kAutomaticCell;
    else if (row >= kRows) cell = m_strCustom.IsEmpty() ? cell : kCustomCell;
    else cell = std::min(row * kColumns + col, kColorCount - 1);
  }
  Mark(cell);
}

void CColorPopup::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_LEFT: MoveSelection(-1, 0); break;
    case VK_RIGHT: MoveSelection(1, 0); break;
    case VK_UP: MoveSelection(0, -1); break;
    case VK_DOWN: MoveSelection(0, 1); break;
    case VK_RETURN:
    // With no cell marked this passes kNoCell and so cancels.
    case VK_SPACE: EndSelection(m_nSelected); break;
    case VK_ESCAPE: EndSelection(kNoCell); break;
    default: break;
  }
}

void CColorPopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  // Clicking anywhere else closes the palette, as a menu would.
  if (nState != WA_INACTIVE) m_bWasActive = true;
  else if (m_bWasActive) EndSelection(kNoCell);
}

// The flag is set before the window is hidden, because hiding deactivates it and OnActivate then
// calls back in here. Without that order a choice could be followed, or beaten, by a cancel. Only
// the first call after Create posts anything.
void CColorPopup::EndSelection(int nCell) {
  if (m_bEnded) return;
  m_bEnded = true;
  ShowWindow(SW_HIDE);
  // Without an owner the palette just hides, and nobody is told of the choice.
  if (!m_pOwner) return;
  const LPARAM id = m_pOwner->GetDlgCtrlID();
  if (nCell >= 0 && nCell < kColorCount)
    m_pOwner->PostMessage(CPN_SELENDOK, kColors[nCell], id);
  else if (nCell == kAutomaticCell)
    m_pOwner->PostMessage(CPN_SELENDOK, m_crAutomatic, id);
  else if (nCell == kCustomCell)
    m_pOwner->PostMessage(CPN_MORECOLORS, m_crCurrent, id);
  else
    m_pOwner->PostMessage(CPN_SELENDCANCEL, m_crCurrent, id);
}
