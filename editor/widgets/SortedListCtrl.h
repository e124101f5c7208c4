// CSortedListCtrl: the editor's report-view list control whose rows are
// sorted by a click on a column header; the header shows an arrow in the
// sorted column. It can draw its rows itself (full-row highlight, its own
// colours, ellipsis on long texts, vertical grid lines). Derived lists
// supply only the comparison of two rows' item data.
#pragma once

#include "editor/widgets/SortedHeaderCtrl.h"
#include "platform/ui/ListCtrl.h"

class CImageList;

// The sortable report list; each row's item data is, as a rule, an object
// (a CItemInfo) that the list may own.
class CSortedListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CSortedListCtrl)

 public:
  // bSortable: header clicks sort; bOwnsItemData: a deleted row's item
  // object is deleted with it.
  explicit CSortedListCtrl(BOOL bSortable = TRUE, BOOL bOwnsItemData = FALSE);
  ~CSortedListCtrl() override;

  // Shows the arrow (in report view) and sorts all rows through
  // CompareItems; 0 at once when the list is not sortable, else the sort
  // request's result. Rows added or changed later need Resort.
  int SortByColumn(int nColumn, BOOL bAscending);
  void Resort();
  int GetSortColumn() const { return m_header.GetSortColumn(); }
  BOOL IsSortAscending() const { return m_header.IsSortAscending(); }

  // The sort request's comparison: CompareItems of the list passed as
  // lParamSort.
  static int CompareCallback(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

  // Switches owner drawing of the rows; non-zero when the style changed.
  BOOL SetOwnerDraw(BOOL bOwnerDraw);
  BOOL IsOwnerDraw() const { return m_bOwnerDraw; }
  // Vertical lines at the column borders (takes effect at the next paint).
  void SetGridLines(BOOL bGridLines) { m_bGridLines = bGridLines; }
  BOOL GetGridLines() const { return m_bGridLines; }
  // Returns the previous value.
  BOOL SetOwnsItemData(BOOL bOwns);
  BOOL GetOwnsItemData() const { return m_bOwnsItemData; }
  BOOL IsSortable() const { return m_bSortable; }
  // Invalidates the focused row and, unless selections always show, every
  // selected row, then repaints them now.
  void RepaintSelectedItems();

  // The list's header: the sorted header once it is attached.
  CHeaderCtrl* GetHeaderCtrl() const;
  CSortedHeaderCtrl& GetSortedHeader() { return m_header; }

  // These note the colours and the state image width, then go on to the
  // list view.
  BOOL SetTextBkColor(COLORREF cr);
  BOOL SetBkColor(COLORREF cr);
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  COLORREF GetNotedTextBkColor() const { return m_crTextBk; }
  COLORREF GetNotedBkColor() const { return m_crBk; }
  int GetStateImageWidth() const { return m_nStateImageWidth; }

  // Where the grid lines go (client x of each line, in column order),
  // stopping at the first column border at or beyond the client's right
  // side; returns how many were written (at most nMax).
  int GetGridLinePositions(int* pXs, int nMax) const;

  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Derived lists compare the rows' item data by GetSortColumn and return
  // a negative number, 0 or a positive number for ascending order, negated
  // when IsSortAscending is 0. The base finds all rows equal.
  virtual int CompareItems(LPARAM lParam1, LPARAM lParam2);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnPaint() override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  // Owned item objects of the rows still there go with the window.
  void OnDestroy() override;

  bool IsReportView() const;
  // Attaches the list view's header to the sorted header member.
  void AttachHeader();
  // A row's rectangle from the left side of its label.
  bool RowRect(int nItem, CRect& rect) const;

  int m_nStateImageWidth = 0;
  COLORREF m_crTextBk;
  COLORREF m_crBk;
  CSortedHeaderCtrl m_header;
  BOOL m_bGridLines = FALSE;
  BOOL m_bSortable;
  BOOL m_bOwnerDraw = FALSE;
  BOOL m_bOwnsItemData;
};
