// CMultiColumnTreeCtrl: a tree control with titled columns, the tree in
// column 0 and a text per further column, in place of the multi-column tree
// of the outside toolkit. Beside the plain tree's behaviour (TreeCtrl.h) it
// gives:
// - columns with headings and widths; a text, a text colour and a font per
//   item and column;
// - multiple selection (TVXS_MULTISEL: Ctrl-click adds or removes an item,
//   Shift-click a range) and full-row selection (TVXS_FULLROWSEL);
// - label editing of column 0 only (TVS_EDITLABELS; F2 or a click on the
//   selected item), with TVN_BEGINLABELEDIT (the edit control exists then:
//   limit its length there) and TVN_ENDLABELEDIT (pszText null when
//   cancelled; the item keeps its text unless the parent answers non-zero
//   or sets it itself);
// - a right click selects the item under the mouse (keeping a selection it
//   belongs to), or clears the selection on empty space, sends NM_RCLICK to
//   the parent and, unless that answers non-zero, WM_CONTEXTMENU (this
//   control's handle, the screen point) to the owner;
// - with a drop message set, dragging an item with the left button marks
//   the item under the mouse as drop target and, on release, posts the drop
//   message to the owner; the dragged item and the drop target (null on
//   empty space) stay readable until the next drag.
// The owner is the parent unless SetOwner names another window.
#pragma once

#include "platform/ui/TreeCtrl.h"

class CFont;

// Extended styles of Create.
constexpr DWORD TVXS_MULTISEL = 0x0001;
constexpr DWORD TVXS_FULLROWSEL = 0x0002;
// Hit-test flag beside the plain tree's: the point is on a further column.
constexpr UINT TVHT_ONITEMCOLUMN = 0x0080;

class CMultiColumnTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CMultiColumnTreeCtrl)
 public:
  CMultiColumnTreeCtrl() = default;
  BOOL Create(DWORD dwStyle, DWORD dwTreeStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- columns (the first inserted column is the tree's)
  int InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat = 0, int nWidth = -1);
  int GetColumnCount() const;
  CString GetColumnHeading(int nCol) const;
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int cx);
  // Widens a column to what its shown items need (never narrows it).
  void WidenColumnToContents(int nCol);

  // ---- cells (column 0 is the item's own text)
  BOOL SetSubItemText(HTREEITEM hItem, int nCol, LPCSTR lpszText);
  CString GetSubItemText(HTREEITEM hItem, int nCol) const;
  // A column's text colour; CLR_DEFAULT puts the window text colour back.
  BOOL SetItemColor(HTREEITEM hItem, COLORREF color, int nCol = 0);
  // CLR_DEFAULT when the column has no colour of its own.
  COLORREF GetItemColor(HTREEITEM hItem, int nCol = 0) const;
  // The font of a column of the item (a copy is kept: the font may go).
  BOOL SetItemFont(HTREEITEM hItem, CFont* pFont, int nCol = 0);
  // FALSE when the column has no font of its own.
  BOOL GetItemFont(HTREEITEM hItem, LOGFONT* pLogFont, int nCol = 0) const;

  // ---- selection
  // The item with the focus when it is selected, else the first selected
  // item in tree order; null when nothing is selected.
  HTREEITEM GetSelectedItem() const;
  UINT GetSelectedCount() const;
  // Selected items in tree order.
  HTREEITEM GetFirstSelectedItem() const;
  HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
  // Selects the item alone (null: nothing) and gives it the focus.
  BOOL SelectItem(HTREEITEM hItem);
  // Adds the item to the selection or takes it out.
  BOOL SetItemSelected(HTREEITEM hItem, BOOL bSelected);
  void ClearSelection() { SelectItem(nullptr); }

  // ---- hit test with the column (-1 outside every column)
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr, int* pColumn = nullptr) const;

  // ---- deleting
  // Without the per-item TVN_DELETEITEM (an owner that keeps no data of its
  // own per item is spared thousands of notices).
  void SetNotifyDeletions(BOOL bNotify);

  // ---- dragging
  void SetDropMessage(UINT nMessage);
  HTREEITEM GetDraggedItem() const;
  HTREEITEM GetDropTargetItem() const;
};
