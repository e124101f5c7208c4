/*
 * Sorts the rows of a list view by a clicked column and, on request, paints the rows and grid
 * lines itself. A header click reaches OnChildNotify as a column click, which picks the direction
 * and calls SortByColumn; that notes both in the header member and starts the sort, whose callback
 * leads to the virtual CompareItems. The header member is thus the one place that holds the sort
 * state. Row painting depends on the focus, so the focus handlers repaint the affected rows.
 */
#include "editor/widgets/SortedListCtrl.h"

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSortedListCtrl, CListCtrl)

namespace {

// Texts of cells are read up to this many characters.
constexpr int kCellText = 260;

}  // namespace

CSortedListCtrl::CSortedListCtrl(BOOL bSortable, BOOL bOwnsItemData)
    : m_crTextBk(GetSysColor(COLOR_WINDOW)),
      m_crBk(GetSysColor(COLOR_WINDOW)),
      m_bSortable(bSortable),
      m_bOwnsItemData(bOwnsItemData) {}

CSortedListCtrl::~CSortedListCtrl() {
  // The window goes first, so the header member never outlives the view
  // that holds its window.
  if (m_hWnd) DestroyWindow();
}

bool CSortedListCtrl::IsReportView() const { return (GetStyle() & LVS_TYPEMASK) == LVS_REPORT; }

void CSortedListCtrl::AttachHeader() {
  // Both PreSubclassWindow and OnCreate call this, so a header already attached is left alone.
  // When the list view has no header yet, nothing happens and a later call can still attach it.
  if (!m_bSortable || m_header.m_hWnd) return;
  CHeaderCtrl* header = CListCtrl::GetHeaderCtrl();
  if (header && header->m_hWnd) m_header.SubclassWindow(header->m_hWnd);
}

void CSortedListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  AttachHeader();
}

int CSortedListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  const int result = CListCtrl::OnCreate(lpCreateStruct);
  // Windows made by Create are attached here; those of a dialog template
  // when they are subclassed.
  if (result != -1) AttachHeader();
  return result;
}

CHeaderCtrl* CSortedListCtrl::GetHeaderCtrl() const {
  if (m_header.m_hWnd) return const_cast<CSortedHeaderCtrl*>(&m_header);
  return CListCtrl::GetHeaderCtrl();
}

// ---------------------------------------------------------------------------
// Sorting

int CSortedListCtrl::SortByColumn(int nColumn, BOOL bAscending) {
  if (!m_bSortable) return 0;
  if (IsReportView()) {
    // The column and direction must be noted before SortItems runs, because CompareItems reads
    // them from the header during the sort.
    m_header.SetSortImage(nColumn, bAscending);
    // The arrow takes room from the text: a column too narrow for both
    // (its width set for a heading alone, or for another system's font)
    // grows to show its whole heading; a hidden one stays hidden.
    const int width = GetColumnWidth(nColumn);
    const int needed = m_header.GetSortedItemWidth(nColumn);
    // With 71 pixels needed, a width of 50 grows to 71, while 90 stays as it is and 0 stays
    // hidden.
    if (width > 0 && width < needed) SetColumnWidth(nColumn, needed);
  }
  return SortItems(&CSortedListCtrl::CompareCallback, reinterpret_cast<DWORD_PTR>(this));
}

// Passes the noted column and direction back in, so the arrow stays and only the order of the rows
// is renewed.
void CSortedListCtrl::Resort() { SortByColumn(GetSortColumn(), IsSortAscending()); }

int CSortedListCtrl::CompareCallback(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  // SortByColumn passes the list itself as lParamSort; without a list all rows count as equal.
  auto* list = reinterpret_cast<CSortedListCtrl*>(lParamSort);
  return list ? list->CompareItems(lParam1, lParam2) : 0;
}

int CSortedListCtrl::CompareItems(LPARAM, LPARAM) { return 0; }

BOOL CSortedListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY && lParam) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // The column noted before the first sort is -1, which matches no clicked column, so the first
    // click sorts ascending. With column 1 sorted ascending, a click on 1 turns it descending and
    // a click on 2 sorts 2 ascending.
    if (hdr->hwndFrom == m_hWnd && hdr->code == LVN_COLUMNCLICK) {
      const int column = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
      // Another column always starts ascending; the same one turns round.
      const BOOL ascending = column != GetSortColumn() ? TRUE : !IsSortAscending();
      SortByColumn(column, ascending);
      if (pResult) *pResult = 0;
      return TRUE;
    }
    if (hdr->hwndFrom == m_hWnd && hdr->code == LVN_DELETEITEM) {
      // The item data is deleted as a CObject, so a list that owns its data may hold only CObject
      // addresses or 0 there.
      auto* object = reinterpret_cast<CObject*>(reinterpret_cast<NMLISTVIEW*>(lParam)->lParam);
      if (m_bOwnsItemData && object) delete object;
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// The list view turns its header's clicks into column clicks only while it
// knows the header by its first handle; once the sorted header has taken
// the window over, the list raises them itself.
BOOL CSortedListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && m_header.m_hWnd && hdr->hwndFrom == m_header.m_hWnd && hdr->code == HDN_ITEMCLICK) {
    CHeaderCtrl* viewHeader = CListCtrl::GetHeaderCtrl();
    // While the list view still knows this header it raises the column click itself; the base
    // handles that case, so one click does not sort twice.
    if (!viewHeader || viewHeader->m_hWnd != m_header.m_hWnd) {
      // A list styled without sorting headers swallows the click: no column click is raised, but
      // the notification still counts as handled.
      if (!(GetStyle() & LVS_NOSORTHEADER)) {
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = reinterpret_cast<NMHEADER*>(lParam)->iItem;
        // The message goes to the parent, as one from the list view would, so the parent can see
        // it before it is reflected to OnChildNotify.
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
      }
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// Settings

BOOL CSortedListCtrl::SetOwnerDraw(BOOL bOwnerDraw) {
  // Redrawing is held back while the style changes, so the rows are not painted halfway through
  // the switch.
  SetRedraw(FALSE);
  m_bOwnerDraw = bOwnerDraw;
  const DWORD before = GetStyle();
  if (bOwnerDraw) ModifyStyle(0, LVS_OWNERDRAWFIXED);
  else ModifyStyle(LVS_OWNERDRAWFIXED, 0);
  // The style is read again and compared, so the result tells whether the bit really changed;
  // asking for the mode already set gives 0.
  const BOOL changed = ((before ^ GetStyle()) & LVS_OWNERDRAWFIXED) != 0;
  if (changed && IsReportView()) Invalidate();
  SetRedraw(TRUE);
  return changed;
}

BOOL CSortedListCtrl::SetOwnsItemData(BOOL bOwns) {
  const BOOL previous = m_bOwnsItemData;
  m_bOwnsItemData = bOwns;
  return previous;
}

BOOL CSortedListCtrl::SetTextBkColor(COLORREF cr) {
  m_crTextBk = cr;
  return CListCtrl::SetTextBkColor(cr);
}

BOOL CSortedListCtrl::SetBkColor(COLORREF cr) {
  m_crBk = cr;
  return CListCtrl::SetBkColor(cr);
}

CImageList* CSortedListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  if (nImageListType == LVSIL_STATE) {
    int cx = 0, cy = 0;
    // Taking the state images away, or a list whose size cannot be read, sets the width back to 0.
    // DrawItem takes this width off the right side of the first column's text.
    m_nStateImageWidth = pImageList && pImageList->GetImageSize(cx, cy) ? cx : 0;
  }
  return CListCtrl::SetImageList(pImageList, nImageListType);
}

// ---------------------------------------------------------------------------
// Focus and repainting

bool CSortedListCtrl::RowRect(int nItem, CRect& rect) const {
  CRect label;
  if (!GetItemRect(nItem, &rect, LVIR_BOUNDS) || !GetItemRect(nItem, &label, LVIR_LABEL)) return false;
  // Bounds from 0 to 300 with a label from 20 to 100 give a row from 20 to 300, so the highlight
  // leaves out the icon in front of the label.
  rect.left = label.left;
  return true;
}

void CSortedListCtrl::RepaintSelectedItems() {
  CRect rect;
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  // No erasing is needed, because DrawItem fills the whole of this rectangle before it draws on
  // it.
  if (focused >= 0 && RowRect(focused, rect)) InvalidateRect(&rect, FALSE);
  // With LVS_SHOWSELALWAYS the highlight does not depend on the focus, so only the focus rectangle
  // of the focused row can change.
  if (!(GetStyle() & LVS_SHOWSELALWAYS)) {
    for (int item = GetNextItem(-1, LVNI_SELECTED); item >= 0; item = GetNextItem(item, LVNI_SELECTED))
      if (RowRect(item, rect)) InvalidateRect(&rect, FALSE);
  }
  UpdateWindow();
}

void CSortedListCtrl::OnSetFocus(CWnd* pOldWnd) {
  CListCtrl::OnSetFocus(pOldWnd);
  // The label editor is the list's child: its comings and goings leave the
  // rows as they are.
  if (pOldWnd && IsChild(pOldWnd)) return;
  // Only rows painted by DrawItem need this; otherwise the list view looks after its own focus
  // display.
  if (m_bOwnerDraw && IsReportView()) RepaintSelectedItems();
}

void CSortedListCtrl::OnKillFocus(CWnd* pNewWnd) {
  CListCtrl::OnKillFocus(pNewWnd);
  if (pNewWnd && IsChild(pNewWnd)) return;
  if (m_bOwnerDraw && IsReportView()) RepaintSelectedItems();
}

void CSortedListCtrl::OnDestroy() {
  // This runs before the base handler, while the rows can still be read. Each item's data is set
  // to 0 after its object is deleted, so a deletion notice that follows for the same row finds
  // nothing to delete a second time.
  if (m_bOwnsItemData) {
    for (int item = 0; item < GetItemCount(); ++item) {
      delete reinterpret_cast<CObject*>(GetItemData(item));
      SetItemData(item, 0);
    }
  }
  CListCtrl::OnDestroy();
}

// ---------------------------------------------------------------------------
// Painting

int CSortedListCtrl::GetGridLinePositions(int* pXs, int nMax) const {
  if (!m_hWnd || !pXs || nMax <= 0) return 0;
  CRect client;
  GetClientRect(&client);
  // Widths of 100, 80 and 150 in a client 300 wide give lines at 99 and 179; the third border, at
  // 330, ends the loop. Scrolled by 50 the lines are at 49, 129 and 279. Borders scrolled out to
  // the left are still written, with negative positions.
  int x = -const_cast<CSortedListCtrl*>(this)->GetScrollPos(SB_HORZ);
  int n = 0;
  for (int column = 0; n < nMax; ++column) {
    LVCOLUMN info{};
    info.mask = LVCF_WIDTH;
    if (!GetColumn(column, &info)) break;
    x += info.cx;
    if (x >= client.right) break;
    pXs[n++] = x - 1;
  }
  return n;
}

void CSortedListCtrl::OnPaint() {
  // The base paints first, so the lines lie on top of the rows.
  CListCtrl::OnPaint();
  if (!m_bGridLines || !IsReportView()) return;
  int xs[256];
  const int n = GetGridLinePositions(xs, 256);
  if (n == 0) return;
  CRect client;
  GetClientRect(&client);
  // The lines start under the header (above the client area here).
  int top = 0;
  if (m_header.m_hWnd && m_header.IsWindowVisible()) {
    CRect header;
    m_header.GetWindowRect(&header);
    ScreenToClient(&header);
    if (header.bottom > top) top = header.bottom;
  }
  // The base has already finished the paint cycle, so the lines need a client device context of
  // their own.
  CClientDC dc(this);
  for (int i = 0; i < n; ++i) {
    dc.MoveTo(xs[i], top);
    dc.LineTo(xs[i], client.bottom);
  }
}

void CSortedListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC) return;
  CDC* pDC = CDC::FromHandle(dis->hDC);
  if (!pDC) return;
  const int nItem = static_cast<int>(dis->itemID);

  char text[kCellText + 1] = {};
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
  item.iItem = nItem;
  item.iSubItem = 0;
  item.pszText = text;
  item.cchTextMax = kCellText;
  // All state bits are asked for, since the selection, focus, cut and drop marks and the state
  // image number are all used below.
  item.stateMask = 0xFFFF;
  if (!GetItem(&item)) return;
  // The same inset of two spaces as in the header's DrawItem.
  const int offset = 2 * pDC->GetTextExtent(" ", 1).cx;

  const bool hasFocus = CWnd::GetFocus() == this;
  // A selected row loses its highlight with the focus unless the style keeps it; a drop target is
  // highlighted in either case.
  const bool highlighted = ((item.state & LVIS_SELECTED) && (hasFocus || (GetStyle() & LVS_SHOWSELALWAYS))) ||
                           (item.state & LVIS_DROPHILITED);

  CRect rowRect;
  // This return must come before the colours are changed, as they are put back only at the end.
  if (!RowRect(nItem, rowRect)) return;
  COLORREF oldText = 0, oldBack = 0;
  if (highlighted) {
    oldText = pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    oldBack = pDC->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    CBrush brush(GetSysColor(COLOR_HIGHLIGHT));
    pDC->FillRect(&rowRect, &brush);
  } else {
    CBrush brush(m_crTextBk);
    pDC->FillRect(&rowRect, &brush);
  }

  // The layer's image lists blend with their own colour; the mode picks
  // transparent drawing or the 50 % blend of cut and highlighted rows.
  UINT style = ILD_TRANSPARENT;
  if ((item.state & LVIS_CUT) || highlighted) style = ILD_BLEND50;

  CImageList* stateImages = GetImageList(LVSIL_STATE);
  // The state image number counts from 1 and 0 means none: state bits 0x2000 give 2, which draws
  // image 1 of the list.
  const UINT stateIndex = (item.state & LVIS_STATEIMAGEMASK) >> 12;
  if (stateIndex && stateImages)
    stateImages->Draw(pDC, static_cast<int>(stateIndex) - 1, CPoint(rowRect.left, rowRect.top), ILD_TRANSPARENT);

  CImageList* smallImages = GetImageList(LVSIL_SMALL);
  if (smallImages && rowRect.Width() > 1 && item.iImage >= 0) {
    CRect icon;
    GetItemRect(nItem, &icon, LVIR_ICON);
    smallImages->Draw(pDC, item.iImage, CPoint(icon.left, icon.top), style);
  }

  const UINT textFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  CRect label;
  GetItemRect(nItem, &label, LVIR_LABEL);
  // Copied before the state image width is taken off, because the next column starts at the
  // label's full right side.
  CRect column = label;
  label.right -= m_nStateImageWidth;
  CRect textRect(label.left + offset, label.top, label.right - offset, label.bottom);
  pDC->DrawText(text, -1, &textRect, textFormat | DT_LEFT);

  for (int sub = 1;; ++sub) {
    LVCOLUMN info{};
    info.mask = LVCF_FMT | LVCF_WIDTH;
    if (!GetColumn(sub, &info)) break;
    // The rectangle moves on before an empty cell is skipped, so later cells keep their places.
    // After a label ending at 120, a column 80 wide spans 120 to 200, and with an offset of 6 its
    // text gets 126 to 194.
    column.left = column.right;
    column.right += info.cx;
    char cell[kCellText + 1] = {};
    if (GetItemText(nItem, sub, cell, kCellText) <= 0 || !cell[0]) continue;
    UINT justify = DT_LEFT;
    if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) justify = DT_RIGHT;
    else if ((info.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) justify = DT_CENTER;
    CRect cellRect(column.left + offset, column.top, column.right - offset, column.bottom);
    pDC->DrawText(cell, -1, &cellRect, textFormat | justify);
  }

  if ((item.state & LVIS_FOCUSED) && hasFocus) pDC->DrawFocusRect(&rowRect);
  // The device context belongs to the caller, so its colours are put back as they were.
  if (highlighted) {
    pDC->SetTextColor(oldText);
    pDC->SetBkColor(oldBack);
  }
}
