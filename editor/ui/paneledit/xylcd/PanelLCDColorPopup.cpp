/*
 * Runs a popup palette with a colour grid and optional default and custom buttons, and reports the
 * result to the picker that opened it. Create builds the table, finds the starting cell, sizes the
 * window and takes focus and mouse capture. Mouse and arrow keys move m_nHot through SetHot, which
 * sends a preview; accepting or cancelling goes through EndSelection, which sends the closing
 * message and destroys the window. Painting, hit testing, keys and accessibility share one cell
 * number: 0 and up for the grid, negative values for the buttons and for no cell.
 */
#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"

#include <algorithm>

#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "editor/ui/paneledit/xylcd/PanelLCDColorPicker.h"
#include "editor/widgets/ColourWords.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPanelLCDColorPopup, CWnd)

namespace {

// Red is the high byte of rgb but the low byte of a COLORREF, so the value can't be used as it is:
// 0xFF8000 becomes RGB(255, 128, 0).
COLORREF FromRgb(uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A stock font belongs to the system, so nobody has to delete it.
CFont* MessageFont() { return CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))); }

}  // namespace

CPanelLCDColorPopup::CPanelLCDColorPopup() = default;

CPanelLCDColorPopup::~CPanelLCDColorPopup() {
  // Deleted by its picker while open: the window goes without deleting
  // this object a second time.
  m_bDeleting = true;
  if (GetWidget()) DestroyWindow();
}

// When the window is destroyed other than by the destructor, the object frees itself here. It must
// therefore come from new, and its owner must drop the pointer once a closing message arrives.
void CPanelLCDColorPopup::PostNcDestroy() {
  if (!m_bDeleting) delete this;
}

// The position in the table is the cell number, and CellName turns that number into a level, so
// the order here and the wording there must change together.
std::vector<COLORREF> CPanelLCDColorPopup::ColourTable(int nPopupType, int& nColumns) {
  std::vector<COLORREF> table;
  switch (nPopupType) {
    case 1:
      nColumns = 1;
      // From RGB(225, 255, 225) in cell 0, red and blue fall by 15 a cell to RGB(0, 255, 0) in
      // cell 15.
      for (int i = 0; i < 16; ++i) table.push_back(RGB((15 - i) * 15, 255, (15 - i) * 15));
      break;
    case 2:
      nColumns = 1;
      // Green rises by 7 a cell, from 150 to 150 + 7 * 15 = 255.
      for (int i = 0; i < 16; ++i) table.push_back(RGB(0, 150 + 7 * i, 0));
      break;
    default:
      nColumns = 16;
      // Green is the outer loop and so the row, red the column: red 5 with green 3 is cell 3 * 16
      // + 5 = 53.
      for (int g = 0; g < 16; ++g)
        for (int r = 0; r < 16; ++r) table.push_back(FromRgb(PanelLCDDisplayObject::LedColour(g, r)));
      break;
  }
  return table;
}

// Builds the table just for its size and column count. A number outside it gives an empty name.
CString CPanelLCDColorPopup::CellName(int nPopupType, int nCell) {
  int columns = 1;
  const int count = static_cast<int>(ColourTable(nPopupType, columns).size());
  CString name;
  if (nCell < 0 || nCell >= count) return name;
  if (nPopupType == 1) name.Format("brightness %d", nCell);
  else if (nPopupType == 2) name.Format("green level %d", nCell);
  else name.Format("red level %d, green level %d", nCell % columns, nCell / columns);
  return name;
}

CString CPanelLCDColorPopup::DescribeColour(int nPopupType, COLORREF crColour, LPCSTR lpszDefaultText) {
  // The marker is tested before the table, and a null or empty text falls back to "Default".
  if (crColour == kLCDDefaultColour) return lpszDefaultText && *lpszDefaultText ? lpszDefaultText : "Default";
  int columns = 1;
  const std::vector<COLORREF> table = ColourTable(nPopupType, columns);
  // An exact match is needed, and among equal colours the first cell gives the name. A colour
  // outside the table is put into general words.
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == crColour) return CellName(nPopupType, static_cast<int>(i));
  return ColourWords(crColour);
}

// Accessible children count from 1: the default button if there is one, the cells, then the custom
// button. With a default button cell 0 is child 2, without one child 1. The result 0 means no
// child, as that number stands for the window itself.
int CPanelLCDColorPopup::ChildOf(int nCell) const {
  const int first = m_strDefault.IsEmpty() ? 1 : 2;
  if (nCell == kDefaultCell) return m_strDefault.IsEmpty() ? 0 : 1;
  if (nCell == kCustomCell) return m_strCustom.IsEmpty() ? 0 : first + GetCellCount();
  return nCell >= 0 && nCell < GetCellCount() ? first + nCell : 0;
}

// Undoes ChildOf, so the two must keep the same order. With a default button and 16 cells, child
// 17 is cell 15 and child 18 the custom button, or kNoCell when there is none.
int CPanelLCDColorPopup::CellOf(int nChild) const {
  const int first = m_strDefault.IsEmpty() ? 1 : 2;
  if (nChild == 1 && !m_strDefault.IsEmpty()) return kDefaultCell;
  if (nChild >= first && nChild < first + GetCellCount()) return nChild - first;
  if (nChild == first + GetCellCount() && !m_strCustom.IsEmpty()) return kCustomCell;
  return kNoCell;
}

// Must equal the highest number ChildOf can give, or clients would miss entries or ask for absent
// ones.
int CPanelLCDColorPopup::GetAccessibleChildCount() {
  return GetCellCount() + (m_strDefault.IsEmpty() ? 0 : 1) + (m_strCustom.IsEmpty() ? 0 : 1);
}

BOOL CPanelLCDColorPopup::GetAccessibleItem(int child, ACCITEM* item) {
  if (!item) return FALSE;
  if (child == CHILDID_SELF) {
    item->role = ROLE_SYSTEM_LIST;
    item->value = DescribeColour(m_nType, m_crCurrent, m_strDefault);
    if (m_hWnd) GetClientRect(&item->rect);
    return TRUE;
  }
  const int cell = CellOf(child);
  if (cell == kNoCell) return FALSE;
  item->role = cell == kCustomCell ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_LISTITEM;
  if (cell == kDefaultCell) item->name = m_strDefault;
  else if (cell == kCustomCell) item->name = m_strCustom;
  else item->name = CellName(m_nType, cell);
  // The custom button leads to a dialog rather than being a colour itself, so it isn't selectable.
  item->state = STATE_SYSTEM_FOCUSABLE | (cell == kCustomCell ? 0 : STATE_SYSTEM_SELECTABLE);
  // Hot is where mouse or keys are now; chosen is the entry that matched when the popup opened and
  // keeps its check mark.
  if (cell == m_nHot) item->state |= STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED;
  if (cell == m_nChosen) item->state |= STATE_SYSTEM_CHECKED;
  item->rect = GetCellRect(cell);
  return TRUE;
}

BOOL CPanelLCDColorPopup::DoAccessibleDefaultAction(int child) {
  const int cell = CellOf(child);
  // m_bEnded is already set while the custom colour dialog is up, so a second choice is refused
  // then.
  if (child == CHILDID_SELF || cell == kNoCell || m_bEnded) return FALSE;
  EndSelection(cell);
  return TRUE;
}

COLORREF CPanelLCDColorPopup::GetCellColour(int nCell) const {
  return nCell >= 0 && nCell < GetCellCount() ? m_colours[static_cast<size_t>(nCell)] : CLR_INVALID;
}

BOOL CPanelLCDColorPopup::Create(CPoint ptTopLeft, COLORREF crColour, CPanelLCDColorPicker* pParent,
                                 LPCSTR lpszDefaultText, LPCSTR lpszCustomText, int nPopupType) {
  m_pParent = pParent;
  m_crInitial = m_crCurrent = crColour;
  m_strDefault = lpszDefaultText ? lpszDefaultText : "";
  m_strCustom = lpszCustomText ? lpszCustomText : "";
  m_nType = nPopupType;
  m_colours = ColourTable(nPopupType, m_nColumns);
  // Rounds up, so a partly filled last row counts: 256 cells in 16 columns give (256 + 15) / 16 =
  // 16 rows.
  m_nRows = (GetCellCount() + m_nColumns - 1) / m_nColumns;
  // The hot and chosen cell: the entry of the colour, the default button
  // for the default colour, the custom button for any other colour.
  m_nChosen = kNoCell;
  for (int i = 0; i < GetCellCount(); ++i)
    if (m_colours[static_cast<size_t>(i)] == crColour) {
      m_nChosen = i;
      break;
    }
  if (m_nChosen == kNoCell) {
    if (crColour == kLCDDefaultColour && !m_strDefault.IsEmpty()) m_nChosen = kDefaultCell;
    else if (!m_strCustom.IsEmpty()) m_nChosen = kCustomCell;
  }
  // Assigned directly instead of through SetHot, so opening sends no preview to the picker.
  m_nHot = m_nChosen;
  // Needs the counts and texts set above, and gives CreateEx its rectangle.
  Layout(ptTopLeft);
  LPCSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  // The picker's parent owns the window, while the messages go to the picker through m_pParent.
  CWnd* pOwner = pParent != nullptr ? pParent->GetParent() : nullptr;
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "", WS_POPUP | WS_VISIBLE | WS_BORDER, m_rcWindow.left,
                m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height(), pOwner != nullptr ? pOwner->m_hWnd : 0,
                nullptr))
    return FALSE;
  // Focus brings the keys here, and capture brings mouse events from outside the window, which
  // OnLButtonUp needs to treat a release elsewhere as a cancel.
  SetActiveWindow();
  SetFocus();
  SetCapture();
  // A reader hears where the popup opens.
  if (const int child = ChildOf(m_nHot); child > 0) NotifyWinEvent(EVENT_OBJECT_FOCUS, this, OBJID_CLIENT, child);
  return TRUE;
}

void CPanelLCDColorPopup::Layout(CPoint pt) {
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  m_nMargin = edge;
  // With an edge of 2 this is max(18, 11) = 18, and a grid of 16 columns is 16 * 18 + 2 * 2 = 292
  // wide.
  m_nCell = std::max(18, 2 * edge + 7);
  int width = m_nColumns * m_nCell + 2 * m_nMargin;
  const int gridHeight = m_nRows * m_nCell + 2 * m_nMargin;
  // The buttons are as tall as their text plus four margins and two.
  CDC dc;
  // There is no window yet, so the texts are measured on a memory DC. The font must be the one
  // OnPaint selects, or the buttons wouldn't fit their text.
  dc.CreateCompatibleDC(nullptr);
  CFont* pOld = dc.SelectObject(MessageFont());
  const CSize defaultText = m_strDefault.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strDefault);
  const CSize customText = m_strCustom.IsEmpty() ? CSize(0, 0) : dc.GetTextExtent(m_strCustom);
  dc.SelectObject(pOld);
  width = std::max<int>(width, std::max(defaultText.cx, customText.cx) + 2 * m_nMargin);
  int y = 0;
  m_rcDefault = CRect();
  m_rcCustom = CRect();
  if (!m_strDefault.IsEmpty()) {
    // A text 13 high with a margin of 2 gives 13 + 8 + 2 = 23.
    const int h = defaultText.cy + 4 * m_nMargin + 2;
    m_rcDefault = CRect(m_nMargin, m_nMargin, width - m_nMargin, m_nMargin + h);
    y = m_rcDefault.bottom;
  }
  // The grid's own margin is not included; GetCellRect and HitTest add it, and gridHeight counts
  // it above and below the cells.
  m_nGridTop = y;
  y += gridHeight;
  if (!m_strCustom.IsEmpty()) {
    const int h = customText.cy + 4 * m_nMargin + 2;
    m_rcCustom = CRect(m_nMargin, y, width - m_nMargin, y + h);
    y = m_rcCustom.bottom + m_nMargin;
  }
  const int height = y;
  // On the screen: left when it would pass the right side, right when it
  // would start off the left one, above the picker when it would reach
  // below the screen.
  const int screenW = ::GetSystemMetrics(SM_CXSCREEN);
  const int screenH = ::GetSystemMetrics(SM_CYSCREEN);
  int x = pt.x, top = pt.y;
  if (screenW > 0 && x + width > screenW) x = screenW - width;
  // Comes after the shift to the left, so a popup wider than the screen starts at 0 and runs off
  // the right side.
  if (x < 0) x = 0;
  if (screenH > 0 && top + height > screenH) {
    CRect picker;
    if (m_pParent != nullptr && m_pParent->GetWidget()) m_pParent->GetWindowRect(&picker);
    // The bottom edge then meets the picker's top, leaving the picker in view. Without a picker
    // window it goes up from the requested point by its own height.
    top = (picker.IsRectEmpty() ? top : picker.top) - height;
    if (top < 0) top = 0;
  }
  m_rcWindow = CRect(x, top, x + width, top + height);
}

// In client coordinates. Cell 53 of 16 columns, with margin 2, cell size 18 and no default button,
// is column 5, row 3 and starts at (2 + 90, 2 + 54) = (92, 56). A button without text gives an
// empty rectangle.
CRect CPanelLCDColorPopup::GetCellRect(int nCell) const {
  if (nCell == kDefaultCell) return m_rcDefault;
  if (nCell == kCustomCell) return m_rcCustom;
  if (nCell < 0 || nCell >= GetCellCount()) return CRect();
  const int x = m_nMargin + (nCell % m_nColumns) * m_nCell;
  const int y = m_nGridTop + m_nMargin + (nCell / m_nColumns) * m_nCell;
  return CRect(x, y, x + m_nCell, y + m_nCell);
}

int CPanelLCDColorPopup::HitTest(CPoint point) const {
  if (!m_rcDefault.IsRectEmpty() && m_rcDefault.PtInRect(point)) return kDefaultCell;
  if (!m_rcCustom.IsRectEmpty() && m_rcCustom.PtInRect(point)) return kCustomCell;
  const int x = point.x - m_nMargin, y = point.y - m_nGridTop - m_nMargin;
  // Tested before the division, because -5 / 18 is 0 and a point in the left margin would
  // otherwise hit column 0.
  if (x < 0 || y < 0) return kNoCell;
  const int column = x / m_nCell, row = y / m_nCell;
  if (column >= m_nColumns || row >= m_nRows) return kNoCell;
  const int cell = row * m_nColumns + column;
  return cell < GetCellCount() ? cell : kNoCell;
}

COLORREF CPanelLCDColorPopup::HotColour(int nCell) const {
  if (nCell == kDefaultCell) return kLCDDefaultColour;
  // The custom button has no colour until its dialog has run, so its preview is the colour the
  // popup opened with.
  if (nCell == kCustomCell) return m_crInitial;
  return nCell >= 0 ? GetCellColour(nCell) : m_crInitial;
}

void CPanelLCDColorPopup::SetHot(int nCell) {
  // Mouse moves within one cell end here, so the picker gets one preview for each change of cell.
  if (nCell == m_nHot) return;
  m_nHot = nCell;
  Invalidate(FALSE);
  // Losing the hot cell takes away the mark but sends no preview, and m_crCurrent stays as it was.
  if (nCell == kNoCell) return;
  if (const int child = ChildOf(nCell); child > 0) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, this, OBJID_CLIENT, child);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, this, OBJID_CLIENT, child);
  }
  m_crCurrent = HotColour(nCell);
  if (m_pParent != nullptr) m_pParent->SendMessage(WM_LCD_COLOUR_SELCHANGE, m_crCurrent, 0);
}

// OnPaint fills the whole client area, so erasing first would just add flicker.
BOOL CPanelLCDColorPopup::OnEraseBkgnd(CDC*) { return TRUE; }

void CPanelLCDColorPopup::DrawCell(CDC& dc, int nCell) {
  const CRect rc = GetCellRect(nCell);
  // Lets OnPaint call this for both buttons without asking whether they exist.
  if (rc.IsRectEmpty()) return;
  const bool bChosen = nCell == m_nChosen, bHot = nCell == m_nHot;
  dc.FillSolidRect(&rc, ::GetSysColor(bChosen ? COLOR_HIGHLIGHT : COLOR_3DFACE));
  // Shadow at the top left makes the chosen cell look sunken, and the reverse makes the hot one
  // look raised. A cell that is both is drawn as chosen.
  if (bChosen) dc.Draw3dRect(&rc, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
  else if (bHot) dc.Draw3dRect(&rc, ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW));
  if (nCell < 0) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(bChosen ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    CRect text = rc;
    dc.DrawText(nCell == kDefaultCell ? m_strDefault : m_strCustom, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  CRect swatch = rc;
  swatch.DeflateRect(m_nMargin + 1, m_nMargin + 1);
  dc.FillSolidRect(&swatch, GetCellColour(nCell));
  dc.Draw3dRect(&swatch, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DSHADOW));
}

void CPanelLCDColorPopup::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_3DFACE));
  CFont* pOld = dc.SelectObject(MessageFont());
  DrawCell(dc, kDefaultCell);
  for (int i = 0; i < GetCellCount(); ++i) DrawCell(dc, i);
  DrawCell(dc, kCustomCell);
  dc.SelectObject(pOld);
}

void CPanelLCDColorPopup::OnMouseMove(UINT, CPoint point) {
  const int cell = HitTest(point);
  // Moving off the cells keeps the last hot one, so the arrow keys go on from there.
  if (cell != kNoCell) SetHot(cell);
}

void CPanelLCDColorPopup::OnLButtonUp(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  // Capture delivers releases from outside the window as well, and such a release cancels.
  if (!client.PtInRect(point)) {
    EndSelection(kNoCell);
    return;
  }
  const int cell = HitTest(point);
  // A release on the margin between cells changes nothing.
  if (cell != kNoCell) EndSelection(cell);
}

// The order the keys walk: the default button, the cells, the custom button.
void CPanelLCDColorPopup::Move(int nDelta, bool bVertical) {
  const bool bDefault = !m_strDefault.IsEmpty(), bCustom = !m_strCustom.IsEmpty();
  const int count = GetCellCount();
  int cell = m_nHot;
  // Without a hot cell the first arrow key goes to cell 0, whatever its direction.
  if (cell == kNoCell) {
    SetHot(0);
    return;
  }
  if (cell == kDefaultCell) {
    if (nDelta > 0) cell = 0;
    else if (bCustom) cell = kCustomCell;
    else cell = count - 1;
  } else if (cell == kCustomCell) {
    if (nDelta < 0) cell = count - 1;
    else if (bDefault) cell = kDefaultCell;
    else cell = 0;
  } else if (bVertical) {
    // Vertical steps don't wrap. In 256 cells of 16 columns, down from 250 gives 266 and goes to
    // the custom button, or stays at 250 without one; up from 5 gives -11 and goes to the default
    // button, or stays.
    const int next = cell + nDelta * m_nColumns;
    if (next < 0) cell = bDefault ? kDefaultCell : cell;
    else if (next >= count) cell = bCustom ? kCustomCell : cell;
    else cell = next;
  } else {
    // Horizontal steps run on across row ends, 15 to 16, and wrap at both ends of the grid by way
    // of whichever buttons exist.
    const int next = cell + nDelta;
    if (next < 0) cell = bDefault ? kDefaultCell : bCustom ? kCustomCell : count - 1;
    else if (next >= count) cell = bCustom ? kCustomCell : bDefault ? kDefaultCell : 0;
    else cell = next;
  }
  SetHot(cell);
}

// Claims Enter, Escape and the arrows for OnKeyDown, which dialog keyboard handling could
// otherwise keep for itself.
UINT CPanelLCDColorPopup::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CPanelLCDColorPopup::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_LEFT: Move(-1, false); break;
    case VK_RIGHT: Move(1, false); break;
    case VK_UP: Move(-1, true); break;
    case VK_DOWN: Move(1, true); break;
    case VK_RETURN:
    // With no hot cell this passes kNoCell and so acts as a cancel.
    case VK_SPACE: EndSelection(m_nHot); break;
    case VK_ESCAPE: EndSelection(kNoCell); break;
    default: break;
  }
}

void CPanelLCDColorPopup::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  ReleaseCapture();
}

void CPanelLCDColorPopup::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  // Another program taking over ends the choice.
  if (nState == WA_INACTIVE && pWndOther == nullptr) EndSelection(kNoCell);
}

void CPanelLCDColorPopup::EndSelection(int nCell) {
  // Destroying the window or losing activation can lead back here, and the flag keeps a second
  // closing message from going out.
  if (m_bEnded) return;
  COLORREF colour = m_crInitial;
  bool bAccepted = false;
  if (nCell >= 0 && nCell < GetCellCount()) {
    colour = GetCellColour(nCell);
    bAccepted = true;
  } else if (nCell == kDefaultCell && !m_strDefault.IsEmpty()) {
    colour = kLCDDefaultColour;
    bAccepted = true;
  } else if (nCell == kCustomCell && !m_strCustom.IsEmpty()) {
    // Set before the dialog runs, because the popup loses activation to it and a call from
    // OnActivate must not end the choice meanwhile. Capture is released so that the dialog gets
    // the mouse.
    m_bEnded = true;
    ReleaseCapture();
    // The default marker is no real colour, so the dialog starts from black in its place.
    CColorDialog dlg(m_crInitial == kLCDDefaultColour ? RGB(0, 0, 0) : m_crInitial, CC_FULLOPEN | CC_ANYCOLOR,
                     m_pParent);
    if (dlg.DoModal() == IDOK) {
      colour = dlg.GetColor();
      bAccepted = true;
    }
  }
  m_bEnded = true;
  ReleaseCapture();
  // The buttons have no grid position, so for them, and for a cancel, the hot cell is reported, or
  // cell 0 when that is negative too.
  const int at = m_nHot >= 0 ? m_nHot : 0;
  // Row * 100 + column, which the picker splits again: cell 53 of 16 columns is sent as 305. This
  // works as long as there are at most 100 columns.
  const int where = nCell >= 0 ? (nCell / m_nColumns) * 100 + nCell % m_nColumns
                               : (at / m_nColumns) * 100 + at % m_nColumns;
  CPanelLCDColorPicker* pParent = m_pParent;
  // Cleared before the message goes out, so no further preview can reach the picker.
  m_pParent = nullptr;
  if (pParent != nullptr) {
    if (bAccepted) pParent->SendMessage(WM_LCD_COLOUR_SELENDOK, colour, where);
    else pParent->SendMessage(WM_LCD_COLOUR_SELENDCANCEL, m_crInitial, where);
  }
  // Leads to PostNcDestroy, which deletes this object, so no member may be touched after this
  // call.
  DestroyWindow();
}
