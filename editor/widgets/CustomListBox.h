// CCustomListBox: the owner-drawn grid-like list box of the panel editors.
// Its rows carry no text: the parent is asked for each cell's text while
// the list draws, may paint cells itself, and hears right clicks; cells can
// be dragged onto other windows (panel buttons) and take drops, with the
// drag-and-drop protocol of CDragDropControl.
#pragma once

#include <memory>

#include "editor/widgets/DragDropControl.h"
#include "platform/ui/ListBox.h"

class CDC;
class CNXBitFlag;

// Messages the list sends its parent; wParam is the list's control id and
// lParam a record that lives on the list's stack during the send.
constexpr UINT WM_LISTITEM_GETTEXT = WM_USER + 0xED;   // 1261, ListItemTextRequest
constexpr UINT WM_LISTITEM_DRAWPART = WM_USER + 0xEF;  // 1263, ListItemPaintRequest
constexpr UINT WM_LISTITEM_RCLICK = WM_USER + 0xF0;    // 1264, ListItemRightClick

// Kinds of columns.
constexpr int CLB_KIND_TEXT = 0;     // text asked from the parent
constexpr int CLB_KIND_PAINTED = 1;  // painted by the parent
constexpr int CLB_KIND_TOGGLE = 2;   // a toggle picture

// The text of one cell: the parent points pszText at a string it keeps
// (null draws nothing) and may change the text colour.
struct ListItemTextRequest {
  int nRow;
  int nColumn;
  LPCSTR pszText;
  COLORREF crText;
};

// One cell for the parent to paint.
struct ListItemPaintRequest {
  int nRow;
  int nColumn;
  RECT rcCell;
  CDC* pDC;
  COLORREF crBack;
};

// A right click pressed and released on one cell.
struct ListItemRightClick {
  int nRow;
  int nColumn;
  POINT ptScreen;  // where the button was released
};

// One column, measured in average character widths of the list's font.
struct CustomListColumn {
  int nStart;
  int nEnd;
  BOOL bShown;
  int nKind;
};

// The owner-drawn list of up to 16000 rows and 32 columns whose cells come
// from the parent and can be dragged.
class CCustomListBox : public CListBox {
  DECLARE_DYNCREATE(CCustomListBox)

 public:
  static constexpr int kMaxRows = 16000;
  static constexpr int kMaxColumns = 32;
  // Bits of the state word.
  static constexpr DWORD kStateTogglePressed = 0x1;
  static constexpr DWORD kStateDragging = 0x4;
  // Side of the toggle pictures.
  static constexpr int kToggleSize = 14;

  CCustomListBox();
  ~CCustomListBox() override;

  // Sets or clears whether a drag may start at a cell; -1 when the row or
  // column bit is out of range, else 0.
  int SetItemFlag(int nRow, int nBit, BOOL bValue);
  int GetItemFlag(int nRow, int nBit) const;
  // The toggle state of a cell; out of range reads 0 and changes nothing.
  void SetToggle(int nRow, int nBit, BOOL bValue);
  int GetToggle(int nRow, int nBit) const;
  // Repaints one row now, without erasing.
  void RedrawItem(int nRow);
  // Dragging is on for mode 1 only.
  void EnableDrag(int nMode);

  // The cursors of every custom list box.
  static void SetDropCursor(HCURSOR hCursor);
  static void SetNoDropCursor(HCURSOR hCursor);
  static void SetDefaultCursor(HCURSOR hCursor);
  static HCURSOR GetDropCursor();
  static HCURSOR GetNoDropCursor();
  static HCURSOR GetDefaultCursor();

  // A column's left or right edge in the parent's client coordinates, the
  // character width measured anew; -1 for a column out of range.
  int GetColumnStartX(int nColumn);
  int GetColumnEndX(int nColumn);
  // The first column whose span holds x (list coordinates), -1 for none.
  int ColumnAt(int x) const;
  // The first row from the top visible one whose rectangle holds y.
  int RowAt(int y) const;
  int GetCharWidth() const { return m_nCharWidth; }

  // The drop protocol: the parent may change the request; the target
  // writes the row and column under the pointer into the record before it
  // asks its parent.
  virtual void DescribeDrop(DWORD* pParam, DropRequest* pRequest);
  virtual int AcceptDrop(DWORD nParam, DropInfo* pInfo);
  virtual int CheckDrop(DWORD nParam, DropInfo* pInfo);

  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // Set by the owner before the window is made.
  int m_nColumns = 0;
  CustomListColumn m_Columns[kMaxColumns];
  LOGFONT m_LogFont;
  DWORD m_dwState = 0;
  int m_nDragEnabled = 1;
  int m_nDragRow = -1;
  int m_nDragColumn = -1;

 protected:
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  BOOL OnEraseBkgnd(CDC* pDC) override;

  LRESULT OnIsDropRecipient(WPARAM wParam, LPARAM lParam);
  LRESULT OnDropObject(WPARAM wParam, LPARAM lParam);

 private:
  static bool InRange(int nRow, int nBit) { return nRow >= 0 && nRow < kMaxRows && nBit >= 0 && nBit < kMaxColumns; }
  // Average character width of the list's font in a context.
  void MeasureCharWidth(CDC* pDC);
  void MeasureCharWidth();
  // The press logic shared by single and double clicks.
  void PressAt(CPoint point);
  // Row and column under the pointer, into a drop record.
  void TargetCellAtCursor(DropInfo* pInfo) const;
  // The window under a client point (the list itself included).
  CWnd* WindowAt(CPoint point) const;
  // Builds the record of a question or drop.
  void PrepareRecord(DropRecord& record, UINT nKeyState);
  void DrawToggle(CDC* pDC, const CRect& rect, BOOL bSet) const;

  std::unique_ptr<CNXBitFlag[]> m_pDragFlags;
  std::unique_ptr<CNXBitFlag[]> m_pToggleFlags;
  std::unique_ptr<CNXBitFlag[]> m_pPressedFlags;
  int m_nCharWidth = 0;
  BOOL m_bRightArmed = FALSE;
  int m_nRightColumn = -1;
  int m_nRightRow = -1;
};
