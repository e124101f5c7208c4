// CUGCtrl: the grid kit's control, a virtual grid over a data source. The
// control lays out four areas (corner, top heading, side heading and the
// grid area of the data cells) with two scroll bars; every cell it shows
// is asked of the current data source while it is drawn, so a grid of any
// size costs only the cells on screen. It offers uniform row heights,
// several top-heading rows, locked left columns, joined cells, cell
// overlap, cell types registered by number, an in-cell editor that the
// owner may replace, pop-up menus per section, and notifications (the
// virtual On... operations) that a subclass overrides to take part.
//
// Coordinates: columns from 0 (-1 is the side heading), rows from 0 (-1
// down to -n are the top-heading rows, -1 the lowest). Rectangles of cells
// are in the client coordinates of the area that shows them (GetCellRect).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGDefs.h"
#include "platform/ui/Wnd.h"

class CDC;
class CMenu;
class CScrollBar;
class CUGArea;
class CUGArrowType;
class CUGCellType;
class CUGDataSource;
class CUGEdit;

class CUGCtrl : public CWnd {
  DECLARE_DYNAMIC(CUGCtrl)
 public:
  // The areas of the control.
  enum Area { kCorner = 0, kTopHeading = 1, kSideHeading = 2, kGrid = 3 };

  CUGCtrl();
  ~CUGCtrl() override;

  // Creates the control as a child window and calls OnSetup.
  BOOL CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // ---- data sources (not owned)
  // Registers a source; its index.
  int AddDataSource(CUGDataSource* ds);
  CUGDataSource* GetDataSource(int index) const;
  int SetDefDataSource(int index);
  int GetDefDataSource() const { return m_nDefDataSource; }
  // Makes the source current and takes its row and column counts.
  int SetGridUsingDataSource(int index);
  CUGDataSource* GetCurrentDataSource() const { return m_pDataSource; }

  // ---- size
  int SetNumberRows(long rows, BOOL redraw = TRUE);
  long GetNumberRows() const { return m_nRows; }
  int SetNumberCols(int cols, BOOL redraw = TRUE);
  int GetNumberCols() const { return m_nCols; }
  int SetColWidth(int col, int width);
  int GetColWidth(int col, int* width) const;
  int GetColWidth(int col) const;
  void SetDefColWidth(int width) { m_nDefColWidth = width; }
  // Rows share one height; SetRowHeight changes it for every row.
  void SetUniformRowHeight(BOOL flag) { m_bUniformRows = flag; }
  BOOL GetUniformRowHeight() const { return m_bUniformRows; }
  int SetDefRowHeight(int height);
  int GetDefRowHeight() const { return m_nRowHeight; }
  int SetRowHeight(long row, int height);
  int GetRowHeight(long row) const;
  // Top heading: the number of rows, each row's height and the total; the
  // lowest row (-1) takes what the others leave of the total.
  int SetTH_NumberRows(int rows);
  int GetTH_NumberRows() const { return static_cast<int>(m_thHeights.size()); }
  int SetTH_RowHeight(int row, int height);
  int GetTH_RowHeight(int row) const;
  int SetTH_Height(int height);
  int GetTH_Height() const { return m_nTHHeight; }
  // Side heading: its width and the width of its column -1.
  int SetSH_Width(int width);
  int GetSH_Width() const { return m_nSHWidth; }
  int SetSH_ColWidth(int col, int width);
  int GetSH_ColWidth(int col) const;
  // The first n columns stay in place while the others scroll.
  int LockColumns(int n);
  int GetLockedColumns() const { return m_nLockCols; }

  // ---- switches
  void EnableJoins(BOOL flag);
  BOOL GetJoinsEnabled() const { return m_bJoins; }
  // A cell without text shows what the nearest cell with text to its left
  // cannot fit into its own column.
  void EnableCellOverLap(BOOL flag);
  void SetVScrollMode(int mode) { m_nVScrollMode = mode; }
  int GetVScrollMode() const { return m_nVScrollMode; }
  void SetHScrollMode(int mode) { m_nHScrollMode = mode; }
  // Drawing goes through an off-screen picture (the layer's windows always
  // do); kept so owners can ask for it.
  void SetDoubleBufferMode(BOOL flag) { m_bDoubleBuffer = flag; }
  BOOL GetDoubleBufferMode() const { return m_bDoubleBuffer; }
  void SetDefFont(CFont* font);
  CFont* GetDefFont() const;

  // ---- pop-up menus
  void EnableMenu(BOOL flag) { m_bMenu = flag; }
  // A null or empty text adds a separator.
  int AddMenuItem(int id, LPCSTR text, BOOL checked = FALSE);
  int EmptyMenu();
  CMenu* GetPopupMenu() const;

  // ---- position
  int GotoCell(int col, long row);
  int GotoRow(long row) { return GotoCell(m_nCurCol, row); }
  int GotoCol(int col) { return GotoCell(col, m_nCurRow); }
  int GetCurrentCol() const { return m_nCurCol; }
  long GetCurrentRow() const { return m_nCurRow; }
  int SetTopRow(long row);
  long GetTopRow() const { return m_nTopRow; }
  long GetBottomRow() const;
  int SetLeftCol(int col);
  int GetLeftCol() const { return m_nLeftCol; }
  int GetRightCol() const;
  // The origin of the block a cell belongs to (the cell itself when it is
  // in none).
  int GetJoinStartCell(int* col, long* row);
  // The block's first and last cells.
  int GetJoinRange(int* col, long* row, int* col2, long* row2);

  // ---- cells
  int GetCell(int col, long row, CUGCell* cell);
  int SetCell(int col, long row, CUGCell* cell);
  CString QuickGetText(int col, long row);
  // The text a cell shows, as a reader reads it: what its cell type draws
  // into it (headings too), for any row the data source has, on screen or
  // not.
  CString GetShownText(int col, long row);
  // Grids that show each item on several rows are read one item a row:
  // a reader's row is that many of the grid's rows, its cells the texts
  // of theirs.
  void SetReadRowSpan(int rows);
  int GetReadRowSpan() const { return m_nReadRowSpan; }
  // A stamp that changes whenever the columns, their widths, the joins or
  // the cells may have changed (unique over all grids), so a reader's view
  // of the grid's shape can be kept until it does.
  unsigned long GetLayoutStamp() const { return m_nLayoutStamp; }
  // The block's rectangle in the client coordinates of the area that shows
  // the cell (grid area, top heading or side heading); 1 for a cell that
  // does not exist.
  int GetCellRect(int col, long row, RECT* rect);
  // The area window that shows a cell.
  CWnd* GetCellWindow(int col, long row) const;
  // The cell under a point of an area; 1 when none is.
  int GetCellFromPoint(Area area, int x, int y, int* col, long* row);

  // ---- cell types
  // Registers a type (not owned); its number.
  int AddCellType(CUGCellType* type);
  CUGCellType* GetCellType(int index) const;
  // The type that draws a cell (the plain text type when it names none).
  CUGCellType* TypeOf(const CUGCell& cell) const;

  // ---- editing
  // The in-cell editor (the kit's own until replaced; a replacement is not
  // owned and must be a child of the grid area).
  int SetNewEditClass(CWnd* edit);
  CWnd* GetEditClass() const { return m_pEdit; }
  // Edits the current cell; a key other than 0 is typed into the editor.
  int StartEdit(int key = 0);
  int StartEdit(int col, long row, int key);
  BOOL IsEditing() const { return m_bEditing; }
  // The editor's end: the text, whether the edit was cancelled, and the
  // cell to go on editing at (when bContinue). FALSE refuses the text: the
  // editor keeps the cell.
  BOOL EditCtrlFinished(LPCSTR text, BOOL bCancel, BOOL bContinue, int continueCol, long continueRow);
  // Asks the grid and the data source whether a typed key may go in.
  BOOL VerifyEditKey(CWnd* edit, UINT* vcKey);

  // ---- drawing
  int RedrawAll();
  int RedrawRow(long row);
  int RedrawCell(int col, long row);
  // Recomputes the areas from the sizes and repaints.
  void AdjustComponentSizes();

  // The areas and scroll bars (owned by the control).
  CUGArea* m_CUGGrid = nullptr;
  CUGArea* m_CUGTopHdg = nullptr;
  CUGArea* m_CUGSideHdg = nullptr;
  CUGArea* m_CUGCnrBtn = nullptr;
  CScrollBar* m_CUGVScroll = nullptr;
  CScrollBar* m_CUGHScroll = nullptr;

  // ---- notifications (the base versions do nothing, or allow)
  virtual void OnSetup();
  virtual int OnCanSizeCol(int col);
  virtual void OnColSizing(int col, int* width);
  virtual void OnColSized(int col, int* width);
  virtual int OnCanSizeRow(long row);
  virtual void OnRowSizing(long row, int* height);
  virtual void OnRowSized(long row, int* height);
  virtual int OnCanSizeTopHdg();
  virtual int OnCanSizeSideHdg();
  virtual void OnTopHdgSizing(int* height);
  virtual void OnSideHdgSizing(int* width);
  virtual void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed);
  virtual void OnRClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed);
  virtual void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed);
  virtual void OnTH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed);
  virtual void OnSH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed);
  virtual void OnMouseMove(int col, long row, POINT* point, UINT nFlags, BOOL processed);
  virtual void OnKeyDown(UINT* vcKey, BOOL processed);
  virtual void OnCharDown(UINT* vcKey, BOOL processed);
  virtual void OnColChange(int oldcol, int newcol);
  virtual void OnRowChange(long oldrow, long newrow);
  virtual void OnCellChange(int oldcol, int newcol, long oldrow, long newrow);
  virtual int OnCellTypeNotify(long ID, int col, long row, long msg, long param);
  virtual int OnEditStart(int col, long row, CWnd** edit);
  virtual int OnEditVerify(int col, long row, CWnd* edit, UINT* vcKey);
  virtual int OnEditFinish(int col, long row, CWnd* edit, LPCSTR string, BOOL cancelFlag);
  virtual int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow);
  virtual int OnMenuStart(int col, long row, int section);
  virtual void OnMenuCommand(int col, long row, int section, int item);

  // ---- what the areas call (not for owners)
  void PaintArea(Area area, CDC* dc, const RECT& clip);
  void AreaMouse(Area area, UINT message, UINT nFlags, CPoint point);
  void AreaKeyDown(UINT nChar);
  void AreaChar(UINT nChar);
  BOOL AreaWheel(short zDelta);
  void AreaKillFocus(CWnd* pNewWnd);

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnDestroy() override;

 private:
  struct Mouse;

  // Geometry.
  int LockedWidth() const;
  int ColLeft(int col) const;
  int ColAt(int x) const;
  int THRowAt(int y) const;
  int WidthOf(int col, int cols) const;
  int THRowTop(int row) const;
  int THRowDrawHeight(int row) const;
  int GridHeight() const;
  int GridWidth() const;
  long FullRowsOnPage() const;
  long MaxTopRow() const;
  int MaxLeftCol() const;
  void UpdateScrollBars();
  void PlaceEditor();
  // The block of a cell (its origin and extents); FALSE when joins are off
  // or the cell is in none.
  BOOL BlockOf(int col, long row, int* oc, long* orow, int* ecol, long* erow);
  // The same from a cell already asked; with origin, the origin's cell too.
  BOOL ResolveJoin(int col, long row, const CUGCell& cell, CUGCell* origin, int* oc, long* orow, int* ecol,
                   long* erow);
  CRect BlockRect(Area area, int col, long row);
  CRect BlockRect(Area area, int oc, long orow, int ec, long er);
  Area AreaOf(int col, long row) const;
  void InvalidateBlock(int col, long row);
  void DrawCell(CDC* dc, Area area, int col, long row, CUGCell& cell, const CRect& rect, const CRect& clip);
  void PaintCells(CDC* dc, Area area, const CRect& clip);
  void MoveCurrent(int dc, long dr);
  void ContinueEdit(int col, long row);
  void ShowMenu(Area area, int col, long row, CPoint point);
  void SizeTo(int pos);

  std::vector<CUGDataSource*> m_dataSources;
  int m_nDefDataSource = -1;
  CUGDataSource* m_pDataSource = nullptr;
  long m_nRows = 0;
  int m_nCols = 0;
  std::vector<int> m_colWidths;
  int m_nDefColWidth = 75;
  BOOL m_bUniformRows = TRUE;
  int m_nRowHeight = 20;
  std::vector<int> m_thHeights;  // index n is row -(n + 1)
  int m_nTHHeight = 20;
  int m_nSHWidth = 40;
  int m_nSHColWidth = 40;
  int m_nLockCols = 0;
  long m_nTopRow = 0;
  int m_nLeftCol = 0;
  int m_nCurCol = 0;
  long m_nCurRow = 0;
  BOOL m_bJoins = FALSE;
  BOOL m_bOverlap = FALSE;
  BOOL m_bMenu = FALSE;
  BOOL m_bDoubleBuffer = FALSE;
  int m_nVScrollMode = UG_SCROLLNORMAL;
  int m_nHScrollMode = UG_SCROLLNORMAL;
  CFont* m_pDefFont = nullptr;
  std::unique_ptr<CFont> m_ownFont;
  std::unique_ptr<CMenu> m_menu;
  std::vector<CUGCellType*> m_cellTypes;
  std::unique_ptr<CUGCellType> m_normalType;
  std::unique_ptr<CUGArrowType> m_arrowType;
  std::unique_ptr<CUGEdit> m_defEdit;
  CWnd* m_pEdit = nullptr;
  CWnd* m_pActiveEdit = nullptr;
  BOOL m_bEditing = FALSE;
  BOOL m_bFinishing = FALSE;
  int m_nEditCol = 0;
  long m_nEditRow = 0;
  std::unique_ptr<Mouse> m_mouse;
  // The current cell's block origin while a paint runs.
  int m_paintCurCol = -2;
  int m_nReadRowSpan = 1;
  long m_paintCurRow = -2;
  unsigned long m_nLayoutStamp = 0;
  void LayoutChanged();
};
