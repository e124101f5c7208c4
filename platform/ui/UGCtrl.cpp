/*
 * Runs a scrolling table control made of four drawing areas (corner, top heading, side heading,
 * grid), two scroll bars and an in-place editor. CreateGrid makes these windows and calls OnSetup,
 * and AdjustComponentSizes lays them out. Painting enters at PaintArea and input at the Area
 * methods; both read cells from the current data source when they need them and hand drawing and
 * clicks to the type TypeOf picks. Column -1 is the side heading and negative rows are the top
 * heading. Overridable notifications may destroy the grid, so many methods copy the window handle
 * first and look it up again before touching members.
 */
#include "platform/ui/UGCtrl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <unordered_set>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCellType.h"
#include "platform/ui/UGDataSource.h"
#include "platform/ui/UGEdit.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtDC.h"

IMPLEMENT_DYNAMIC(CUGCtrl, CWnd)

// The built-in arrow type: the plain cell with a small arrow at its left
// side, the kit's mark of the current row in the side heading.
class CUGArrowType : public CUGCellType {
 public:
  LPCSTR GetName() override { return "Arrow"; }
  // The id is a static object, so the pointer handed out stays valid for the life of the program.
  LPCUGID GetUGID() override {
    // {A3A0F8E0-5B1C-4B7E-9D4F-2C1E8B5A7703}
    static constexpr UGID id = {0xA3A0F8E0, 0x5B1C, 0x4B7E, {0x9D, 0x4F, 0x2C, 0x1E, 0x8B, 0x5A, 0x77, 0x03}};
    return &id;
  }
  void OnDraw(CDC* dc, RECT* rect, int col, long row, CUGCell* cell, int selected, int current) override {
    DrawText(dc, rect, kArrowWidth, col, row, cell, selected, current);
    // A triangle pointing right, centred vertically.
    const int x = rect->left + 3;
    const int mid = rect->top + (rect->bottom - rect->top) / 2;
    // Five one-pixel columns of heights 9, 7, 5, 3 and 1, each starting a pixel lower, so the tip
    // lands on mid. They cover pixels 3 to 7 from the left edge, inside the nine passed to
    // DrawText.
    for (int i = 0; i < 5; ++i) dc->FillSolidRect(x + i, mid - 4 + i, 1, 9 - 2 * i, RGB(0, 0, 0));
  }

 private:
  static constexpr int kArrowWidth = 9;
};

namespace {

// Pixels either side of a border where a press starts sizing.
constexpr int kSizeZone = 3;
constexpr COLORREF kGridLine = RGB(192, 192, 192);
constexpr COLORREF kHeadingLine = RGB(128, 128, 128);
constexpr COLORREF kCurrentFrame = RGB(0, 0, 0);
constexpr COLORREF kEmptyArea = RGB(128, 128, 128);
// One notch of the mouse wheel, and the rows it scrolls.
constexpr int kWheelDelta = 120;
constexpr int kWheelRows = 3;

// Child window ids. They start at 1 because the built-in editor, a child of the grid area, is
// created with id 0.
enum : UINT { kCornerId = 1, kTopId, kSideId, kGridId, kVScrollId, kHScrollId };

// Posted while an edit ends: go on editing at a cell (wParam column,
// lParam row), once the focus change that ended the edit is over.
UINT ContinueMessage() {
  // Windows gives the same number for the same string, and the static keeps it, so the handler
  // mapped in the constructor and the later posts agree on the message.
  static const UINT msg = RegisterWindowMessage("UGCtrl_ContinueEdit");
  return msg;
}

// Packs a cell into one number for the set of drawn cells, column in the high half and row in the
// low half. The casts to 32 bits come first so that a negative value cannot spread its sign into
// the other half: column -1, row 5 gives 0xFFFFFFFF00000005.
std::uint64_t Key(int col, long row) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(col)) << 32) | static_cast<std::uint32_t>(row);
}

// Types a character into a window as the user's key would, so that its
// own handlers (and the grid's check of each key) see it.
void TypeInto(CWnd* wnd, UINT ch) {
  QWidget* target = wnd ? wnd->GetClientWidget() : nullptr;
  if (!target) return;
  // Only letters and digits get a real key code, the same one for both cases. Other characters go
  // as an unknown key and are recognised by the event's text alone.
  int key = Qt::Key_unknown;
  if (ch >= 'a' && ch <= 'z') key = Qt::Key_A + static_cast<int>(ch - 'a');
  else if (ch >= 'A' && ch <= 'Z') key = Qt::Key_A + static_cast<int>(ch - 'A');
  else if (ch >= '0' && ch <= '9') key = Qt::Key_0 + static_cast<int>(ch - '0');
  const QString text(QChar(static_cast<char16_t>(ch & 0xFF)));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  // sendEvent delivers at once, so the key handlers have run by the time the call returns.
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

}  // namespace

// What the mouse is doing: pressing a cell, or dragging a border.
struct CUGCtrl::Mouse {
  // kNone and kCell are the two modes that are not sizing. AreaMouse treats every other mode as a
  // drag in progress and sends nothing else on until the button is released.
  enum Mode { kNone, kCell, kSizeCol, kSizeRow, kSizeTH, kSizeSH };
  Mode mode = kNone;
  int sizeCol = 0;
  long sizeRow = 0;
  // Mouse position and size at the moment of the press, along the axis being sized. SizeTo works
  // from these two each time rather than from the last move, so small moves add no error.
  int start = 0;
  int startSize = 0;
  // The cell under the last press, or -1. A release outside the cells and moves with the button
  // held are reported for this cell.
  int pressCol = -1;
  long pressRow = -1;
};

// Makes a usable object without any windows. Sizes, columns and cell types can be set from here
// on; the methods that need the areas test for them first.
CUGCtrl::CUGCtrl() : m_mouse(std::make_unique<Mouse>()) {
  LayoutChanged();
  m_normalType = std::make_unique<CUGCellType>();
  m_arrowType = std::make_unique<CUGArrowType>();
  // Types 0 to 3: plain text (also standing in for 1 and 2) and the arrow.
  for (CUGCellType* t : {m_normalType.get(), m_normalType.get(), m_normalType.get()}) m_cellTypes.push_back(t);
  // The position in this list is the type number that cells carry. Four entries are filled here,
  // so the first type given to AddCellType becomes number 4.
  m_cellTypes.push_back(m_arrowType.get());
  m_normalType->m_ctrl = this;
  m_normalType->m_ID = UGCT_NORMAL;
  m_arrowType->m_ctrl = this;
  m_arrowType->m_ID = UGCT_ARROW;
  // One heading row to begin with. Its stored height matters little, because THRowDrawHeight gives
  // the first entry whatever the other heading rows leave.
  m_thHeights.push_back(m_nTHHeight);
  // A posted request to go on editing arrives here from the message queue, after the handlers that
  // posted it have returned.
  MapMessage(ContinueMessage(), [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
    ContinueEdit(static_cast<int>(wParam), static_cast<long>(lParam));
    return 0;
  });
}

namespace {

// Deletes the objects and leaves the pointers null.
template <class... T>
void DeleteAll(T*&... objects) {
  ((delete objects, objects = nullptr), ...);
}

}  // namespace

CUGCtrl::~CUGCtrl() {
  // The window goes while the object is whole, so the areas' handlers run.
  if (m_hWnd) DestroyWindow();
  DeleteAll(m_CUGGrid, m_CUGTopHdg, m_CUGSideHdg, m_CUGCnrBtn, m_CUGVScroll, m_CUGHScroll);
}

// Returns FALSE if the window or one of its areas or scroll bars cannot be made. The window is
// then destroyed, but the area objects stay until the next CreateGrid or the destructor deletes
// them.
BOOL CUGCtrl::CreateGrid(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!Create(nullptr, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID)) return FALSE;
  // A grid made again after its window was destroyed gets new areas; the
  // old ones lost their windows with it.
  DeleteAll(m_CUGGrid, m_CUGTopHdg, m_CUGSideHdg, m_CUGCnrBtn, m_CUGVScroll, m_CUGHScroll);
  m_CUGCnrBtn = new CUGArea(this, kCorner);
  m_CUGTopHdg = new CUGArea(this, kTopHeading);
  m_CUGSideHdg = new CUGArea(this, kSideHeading);
  m_CUGGrid = new CUGArea(this, kGrid);
  m_CUGVScroll = new CScrollBar;
  m_CUGHScroll = new CScrollBar;
  // The children start empty and get their real places from AdjustComponentSizes below.
  const CRect none(0, 0, 0, 0);
  if (!m_CUGCnrBtn->CreateArea(this, kCornerId) || !m_CUGTopHdg->CreateArea(this, kTopId) ||
      !m_CUGSideHdg->CreateArea(this, kSideId) || !m_CUGGrid->CreateArea(this, kGridId) ||
      !m_CUGVScroll->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, kVScrollId) ||
      !m_CUGHScroll->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, this, kHScrollId)) {
    DestroyWindow();
    return FALSE;
  }
  m_defEdit = std::make_unique<CUGEdit>(this);
  // The editor is a child of the grid area, so BlockRect's coordinates fit it directly and
  // AreaKillFocus recognises it as belonging to the grid. It becomes the default before OnSetup
  // runs, so that OnSetup can replace it through SetNewEditClass. If it cannot be made, the grid
  // still works and m_pEdit is left as it was.
  if (m_defEdit->Create(WS_CHILD | ES_AUTOHSCROLL | WS_BORDER, none, m_CUGGrid, 0)) m_pEdit = m_defEdit.get();
  // Sized once before OnSetup, so that code there finds real widths and heights, and once after it
  // to apply whatever it changed.
  AdjustComponentSizes();
  OnSetup();
  AdjustComponentSizes();
  return TRUE;
}

void CUGCtrl::OnDestroy() {
  // Data sources are registered for the life of the window.
  m_bEditing = FALSE;
  m_pDataSource = nullptr;
  // Only the pointers are dropped; the sources are not deleted here. A grid whose window is made
  // again needs its sources added again, and old index values mean nothing then.
  m_dataSources.clear();
  m_nDefDataSource = -1;
  CWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// Data sources and sizes

int CUGCtrl::AddDataSource(CUGDataSource* ds) {
  // Returns the position in the list, or -1 for a null pointer. Entries are never removed one by
  // one, so an index holds until the window is destroyed. Adding the same source twice gives it
  // two indexes.
  if (!ds) return -1;
  ds->m_ctrl = this;
  m_dataSources.push_back(ds);
  return static_cast<int>(m_dataSources.size()) - 1;
}

CUGDataSource* CUGCtrl::GetDataSource(int index) const {
  return index >= 0 && index < static_cast<int>(m_dataSources.size()) ? m_dataSources[index] : nullptr;
}

int CUGCtrl::SetDefDataSource(int index) {
  // Only records the index after checking that it exists. The grid goes on showing its present
  // source until SetGridUsingDataSource is called.
  if (!GetDataSource(index)) return UG_ERROR;
  m_nDefDataSource = index;
  return UG_SUCCESS;
}

int CUGCtrl::SetGridUsingDataSource(int index) {
  CUGDataSource* ds = GetDataSource(index);
  if (!ds) return UG_ERROR;
  m_pDataSource = ds;
  // The source's size is copied at this moment. If it later gains or loses rows, SetNumberRows
  // must be called, or the grid keeps its old range. Passing FALSE leaves the repaint to the
  // single RedrawAll below.
  SetNumberCols(ds->GetNumCols(), FALSE);
  SetNumberRows(ds->GetNumRows(), FALSE);
  uiqt::GridReset(this);
  RedrawAll();
  return UG_SUCCESS;
}

void CUGCtrl::LayoutChanged() {
  // One counter serves all grids, so two grids never get the same stamp and a grid never gets an
  // old one back. Something worked out under one stamp can be known as stale by comparing it with
  // the present stamp.
  static unsigned long s_next = 0;
  m_nLayoutStamp = ++s_next;
}

void CUGCtrl::SetReadRowSpan(int rows) {
  m_nReadRowSpan = rows < 1 ? 1 : rows;
  LayoutChanged();
}

int CUGCtrl::SetNumberRows(long rows, BOOL redraw) {
  // The count must change before the two clamps, because MaxTopRow reads it. Going from 10 rows to
  // 4 moves a current row of 9 to 3, without a call to OnRowChange. With no rows the current row
  // is 0 although no such row exists, so users of the current cell test m_nRows first.
  m_nRows = std::max(0L, rows);
  LayoutChanged();
  m_nCurRow = std::clamp(m_nCurRow, 0L, std::max(0L, m_nRows - 1));
  m_nTopRow = std::clamp(m_nTopRow, 0L, MaxTopRow());
  UpdateScrollBars();
  uiqt::GridReset(this);
  if (redraw) RedrawAll();
  return UG_SUCCESS;
}

int CUGCtrl::SetNumberCols(int cols, BOOL redraw) {
  m_nCols = std::max(0, cols);
  LayoutChanged();
  // Existing columns keep their widths and new ones get the default. The list has exactly m_nCols
  // entries after this, which is what lets other methods index it after checking only against
  // m_nCols.
  m_colWidths.resize(static_cast<size_t>(m_nCols), m_nDefColWidth);
  m_nCurCol = std::clamp(m_nCurCol, 0, std::max(0, m_nCols - 1));
  // std::clamp needs its lower bound not to exceed its upper one. MaxLeftCol guarantees that by
  // never returning less than m_nLockCols.
  m_nLeftCol = std::clamp(m_nLeftCol, m_nLockCols, MaxLeftCol());
  UpdateScrollBars();
  uiqt::GridReset(this);
  if (redraw) RedrawAll();
  return UG_SUCCESS;
}

int CUGCtrl::SetColWidth(int col, int width) {
  if (col == -1) return SetSH_ColWidth(-1, width);
  if (col < 0 || col >= m_nCols) return UG_ERROR;
  m_colWidths[static_cast<size_t>(col)] = std::max(0, width);
  LayoutChanged();
  // A changed width changes how many columns fit at the right end, and with it the furthest scroll
  // position. The scroll bars and the open editor follow in that order.
  m_nLeftCol = std::clamp(m_nLeftCol, m_nLockCols, MaxLeftCol());
  UpdateScrollBars();
  PlaceEditor();
  if (m_CUGGrid) {
    m_CUGGrid->Invalidate();
    m_CUGTopHdg->Invalidate();
  }
  return UG_SUCCESS;
}

int CUGCtrl::GetColWidth(int col, int* width) const {
  if (!width) return UG_ERROR;
  if (col == -1) {
    *width = m_nSHColWidth;
    return UG_SUCCESS;
  }
  if (col < 0 || col >= m_nCols) return UG_ERROR;
  *width = m_colWidths[static_cast<size_t>(col)];
  return UG_SUCCESS;
}

// Gives 0 for a column that does not exist, the same answer as for a hidden one. Use the
// two-argument form to tell them apart.
int CUGCtrl::GetColWidth(int col) const {
  int width = 0;
  GetColWidth(col, &width);
  return width;
}

int CUGCtrl::SetDefRowHeight(int height) {
  // At least one pixel, because the row height is a divisor in FullRowsOnPage, GetBottomRow and
  // GetCellFromPoint.
  m_nRowHeight = std::max(1, height);
  AdjustComponentSizes();
  return UG_SUCCESS;
}

// All rows share one height, so the row argument is ignored and dragging a single row's border
// resizes every row.
int CUGCtrl::SetRowHeight(long, int height) { return SetDefRowHeight(height); }

int CUGCtrl::GetRowHeight(long) const { return m_nRowHeight; }

int CUGCtrl::SetTH_NumberRows(int rows) {
  if (rows < 0) return UG_ERROR;
  // Added heading rows start at the grid's row height. Zero rows are allowed, and the heading then
  // has no cells.
  m_thHeights.resize(static_cast<size_t>(rows), m_nRowHeight);
  AdjustComponentSizes();
  return UG_SUCCESS;
}

int CUGCtrl::SetTH_RowHeight(int row, int height) {
  // Heading rows count upwards from the grid: row -1 touches the grid and is entry 0, row -2 lies
  // above it and is entry 1. For row -1 the stored height is accepted but not used for drawing,
  // since that row takes the space left over.
  const int index = -row - 1;
  if (index < 0 || index >= GetTH_NumberRows()) return UG_ERROR;
  m_thHeights[static_cast<size_t>(index)] = std::max(0, height);
  if (m_CUGTopHdg) m_CUGTopHdg->Invalidate();
  return UG_SUCCESS;
}

int CUGCtrl::GetTH_RowHeight(int row) const {
  const int index = -row - 1;
  if (index < 0 || index >= GetTH_NumberRows()) return 0;
  return THRowDrawHeight(row);
}

int CUGCtrl::SetTH_Height(int height) {
  // The height of the whole heading, not of one row. Row -1 absorbs the change and the rows above
  // it keep their heights.
  m_nTHHeight = std::max(0, height);
  AdjustComponentSizes();
  return UG_SUCCESS;
}

int CUGCtrl::SetSH_Width(int width) {
  m_nSHWidth = std::max(0, width);
  AdjustComponentSizes();
  return UG_SUCCESS;
}

int CUGCtrl::SetSH_ColWidth(int col, int width) {
  if (col != -1) return UG_ERROR;
  // This is the width reported for column -1 and used by GetShownText. The side heading on screen
  // takes its width from SetSH_Width.
  m_nSHColWidth = std::max(0, width);
  return UG_SUCCESS;
}

int CUGCtrl::GetSH_ColWidth(int col) const { return col == -1 ? m_nSHColWidth : 0; }

int CUGCtrl::LockColumns(int n) {
  // The number may exceed the column count, which is why loops over the locked columns test
  // m_nCols as well.
  m_nLockCols = std::max(0, n);
  m_nLeftCol = std::clamp(m_nLeftCol, m_nLockCols, MaxLeftCol());
  UpdateScrollBars();
  RedrawAll();
  return UG_SUCCESS;
}

void CUGCtrl::EnableJoins(BOOL flag) {
  m_bJoins = flag;
  RedrawAll();
}

void CUGCtrl::EnableCellOverLap(BOOL flag) {
  m_bOverlap = flag;
  RedrawAll();
}

void CUGCtrl::SetDefFont(CFont* font) {
  // The font is not owned and must outlive its use here. A null pointer brings back the grid's own
  // font.
  m_pDefFont = font;
  RedrawAll();
}

CFont* CUGCtrl::GetDefFont() const {
  if (m_pDefFont) return m_pDefFont;
  // The fallback font is made at the first request and kept. The const_cast is needed because this
  // getter is const although it fills that cache. CreatePointFont counts in tenths of a point, so
  // 80 is 8 points.
  if (!m_ownFont) {
    auto* self = const_cast<CUGCtrl*>(this);
    self->m_ownFont = std::make_unique<CFont>();
    self->m_ownFont->CreatePointFont(80, "MS Sans Serif");
  }
  return m_ownFont.get();
}

// ---------------------------------------------------------------------------
// Menus

int CUGCtrl::AddMenuItem(int id, LPCSTR text, BOOL checked) {
  if (!m_menu) {
    m_menu = std::make_unique<CMenu>();
    m_menu->CreatePopupMenu();
  }
  // A null or empty text adds a separator, and the id and check mark are then ignored.
  if (!text || !*text) return m_menu->AppendMenu(MF_SEPARATOR) ? UG_SUCCESS : UG_ERROR;
  return m_menu->AppendMenu(MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), static_cast<UINT_PTR>(id), text)
             ? UG_SUCCESS
             : UG_ERROR;
}

int CUGCtrl::EmptyMenu() {
  m_menu = std::make_unique<CMenu>();
  m_menu->CreatePopupMenu();
  return UG_SUCCESS;
}

CMenu* CUGCtrl::GetPopupMenu() const { return m_menu.get(); }

void CUGCtrl::ShowMenu(Area area, int col, long row, CPoint point) {
  if (!m_bMenu) return;
  // Indexed by Area, so its order must follow that enum.
  static constexpr int kSections[] = {UG_CORNERBUTTON, UG_TOPHEADING, UG_SIDEHEADING, UG_GRID};
  const int section = kSections[area];
  // The handle is copied because OnMenuStart may destroy the grid; the lookup on the next line
  // then uses only this local and no member.
  HWND self = m_hWnd;
  if (!OnMenuStart(col, row, section) || !FromHandlePermanent(self)) return;
  // Tested after OnMenuStart, so that an override can fill or empty the menu for the clicked cell
  // just before it opens.
  if (!m_menu || m_menu->GetMenuItemCount() == 0) return;
  CWnd* wnd = area == kGrid ? static_cast<CWnd*>(m_CUGGrid)
              : area == kTopHeading ? static_cast<CWnd*>(m_CUGTopHdg)
              : area == kSideHeading ? static_cast<CWnd*>(m_CUGSideHdg)
                                     : static_cast<CWnd*>(m_CUGCnrBtn);
  CPoint screen = point;
  wnd->ClientToScreen(&screen);
  // With TPM_RETURNCMD the call waits for the choice and returns its id, or 0 when the menu is
  // dismissed. The grid may be gone by the time it returns, so it is looked up again before the
  // command is passed on.
  const int command = m_menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this);
  if (command && FromHandlePermanent(self) == this) OnMenuCommand(col, row, section, command);
}

// ---------------------------------------------------------------------------
// Geometry

int CUGCtrl::LockedWidth() const { return WidthOf(0, std::min(m_nLockCols, m_nCols)); }

int CUGCtrl::WidthOf(int col, int cols) const {
  int width = 0;
  // Columns outside the grid add nothing, so callers may pass a range that runs past the last
  // column.
  for (int c = std::max(col, 0); c < col + cols && c < m_nCols; ++c) width += m_colWidths[static_cast<size_t>(c)];
  return width;
}

// Left edge in the coordinates of the grid and top heading. Locked columns stay put and the
// scrolled ones begin after them with m_nLeftCol. Columns scrolled out of sight get places further
// left, which joined blocks starting there need. With widths of 50, one locked column and
// m_nLeftCol 3, column 3 is at 50, column 4 at 100 and column 1 at -50.
int CUGCtrl::ColLeft(int col) const {
  if (col < 0) return 0;
  if (col < m_nLockCols) return WidthOf(0, col);
  const int locked = LockedWidth();
  if (col >= m_nLeftCol) return locked + WidthOf(m_nLeftCol, col - m_nLeftCol);
  return locked - WidthOf(col, m_nLeftCol - col);
}

int CUGCtrl::ColAt(int x) const {
  if (x < 0) return -1;
  const int locked = LockedWidth();
  int left = 0;
  // Locked columns lie over the scrolled ones, so a point in their strip is looked up among them
  // alone. A hidden column is never found, because it does not move the running edge past x.
  if (x < locked) {
    for (int c = 0; c < m_nLockCols && c < m_nCols; ++c) {
      left += m_colWidths[static_cast<size_t>(c)];
      if (x < left) return c;
    }
    return -1;
  }
  left = locked;
  for (int c = m_nLeftCol; c < m_nCols; ++c) {
    left += m_colWidths[static_cast<size_t>(c)];
    if (x < left) return c;
  }
  return -1;
}

int CUGCtrl::THRowDrawHeight(int row) const {
  const int index = -row - 1;
  const int rows = GetTH_NumberRows();
  if (index < 0 || index >= rows) return 0;
  if (index > 0) return m_thHeights[static_cast<size_t>(index)];
  int others = 0;
  for (int i = 1; i < rows; ++i) others += m_thHeights[static_cast<size_t>(i)];
  // Row -1 takes what the others leave of the total. With a heading of 60 and rows -2 and -3 of 20
  // and 15, it gets 25. It gets 0 if the others already fill the heading.
  return std::max(0, m_nTHHeight - others);
}

int CUGCtrl::THRowTop(int row) const {
  int top = 0;
  // Starts at the topmost row, which has the most negative number, and adds the heights down to
  // the one asked for.
  for (int r = -GetTH_NumberRows(); r < row; ++r) top += THRowDrawHeight(r);
  return top;
}

// Returns 0 for no row, which cannot be mistaken for a heading row since those are all negative.
int CUGCtrl::THRowAt(int y) const {
  if (y < 0) return 0;
  int top = 0;
  for (int r = -GetTH_NumberRows(); r < 0; ++r) {
    top += THRowDrawHeight(r);
    if (y < top) return r;
  }
  return 0;
}

int CUGCtrl::GridHeight() const {
  CRect rc;
  if (m_CUGGrid) m_CUGGrid->GetClientRect(&rc);
  return rc.Height();
}

int CUGCtrl::GridWidth() const {
  CRect rc;
  if (m_CUGGrid) m_CUGGrid->GetClientRect(&rc);
  return rc.Width();
}

// Counts whole rows only. The minimum of one keeps paging and scrolling moving when the area is
// lower than a single row.
long CUGCtrl::FullRowsOnPage() const { return std::max(1L, static_cast<long>(GridHeight() / m_nRowHeight)); }

// The scroll position that puts the last row at the bottom of the page: 100 rows with 10 on a page
// give 90.
long CUGCtrl::MaxTopRow() const { return std::max(0L, m_nRows - FullRowsOnPage()); }

// Counts back from the last column while whole columns still fit. With five columns of 50 and 120
// pixels free, columns 4 and 3 fit and column 2 does not, so the answer is 3. If even the last
// column is too wide it is still the answer, so it can be reached.
int CUGCtrl::MaxLeftCol() const {
  const int avail = GridWidth() - LockedWidth();
  int left = m_nCols - 1;
  int sum = 0;
  for (int c = m_nCols - 1; c >= m_nLockCols; --c) {
    sum += m_colWidths[static_cast<size_t>(c)];
    if (sum > avail) break;
    left = c;
  }
  return std::max(m_nLockCols, left);
}

long CUGCtrl::GetBottomRow() const {
  // Rounds up, so a row cut off by the lower edge counts as visible: 105 pixels with rows of 20
  // hold six rows here, but five in FullRowsOnPage.
  const long visible = std::max(1L, static_cast<long>((GridHeight() + m_nRowHeight - 1) / m_nRowHeight));
  return std::max(0L, std::min(m_nRows - 1, m_nTopRow + visible - 1));
}

int CUGCtrl::GetRightCol() const {
  const int width = GridWidth();
  int right = m_nLeftCol;
  for (int c = m_nLeftCol; c < m_nCols && ColLeft(c) < width; ++c) right = c;
  return right;
}

void CUGCtrl::AdjustComponentSizes() {
  // Before the windows exist the setters have stored their values, and CreateGrid applies them by
  // calling this again.
  if (!m_CUGGrid || !m_CUGGrid->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  const int vw = GetSystemMetrics(SM_CXVSCROLL);
  const int hh = GetSystemMetrics(SM_CYHSCROLL);
  // The headings are cut back in a small window so that the scroll bars keep their room. The
  // wanted sizes in m_nSHWidth and m_nTHHeight stay unchanged and return when the window grows.
  const int sh = std::clamp(m_nSHWidth, 0, std::max(0, rc.Width() - vw));
  const int th = std::clamp(m_nTHHeight, 0, std::max(0, rc.Height() - hh));
  const int right = std::max(sh, rc.Width() - vw);
  const int bottom = std::max(th, rc.Height() - hh);
  m_CUGCnrBtn->MoveWindow(0, 0, sh, th);
  m_CUGTopHdg->MoveWindow(sh, 0, right - sh, th);
  m_CUGSideHdg->MoveWindow(0, th, sh, bottom - th);
  m_CUGGrid->MoveWindow(sh, th, right - sh, bottom - th);
  m_CUGVScroll->MoveWindow(right, 0, vw, bottom);
  m_CUGHScroll->MoveWindow(sh, bottom, right - sh, hh);
  // These come after the moves because both limits depend on the grid area's new size. A taller
  // area shows more rows, so the top row may have to move back.
  m_nTopRow = std::clamp(m_nTopRow, 0L, MaxTopRow());
  m_nLeftCol = std::clamp(m_nLeftCol, m_nLockCols, MaxLeftCol());
  UpdateScrollBars();
  PlaceEditor();
  Invalidate();
  RedrawAll();
}

void CUGCtrl::UpdateScrollBars() {
  if (!m_CUGVScroll || !m_CUGVScroll->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = 0;
  // nMax is the last index, not the count. Windows lets the thumb reach nMax - nPage + 1, so 100
  // rows and a page of 10 end at 90, the same as MaxTopRow.
  si.nMax = static_cast<int>(std::max(0L, m_nRows - 1));
  si.nPage = static_cast<UINT>(FullRowsOnPage());
  si.nPos = static_cast<int>(m_nTopRow);
  m_CUGVScroll->SetScrollInfo(&si);
  // The horizontal bar counts columns, not pixels, and leaves the locked ones out. Position 0
  // therefore means m_nLockCols, and OnHScroll adds that number back. The page is the number of
  // whole columns in sight from the left one, so it can change while scrolling over columns of
  // different widths.
  const int scrolled = std::max(0, m_nCols - m_nLockCols);
  int page = 0;
  const int avail = GridWidth() - LockedWidth();
  for (int c = m_nLeftCol, x = 0; c < m_nCols; ++c) {
    x += m_colWidths[static_cast<size_t>(c)];
    if (x > avail) break;
    ++page;
  }
  si.nMax = std::max(0, scrolled - 1);
  si.nPage = static_cast<UINT>(std::max(1, page));
  si.nPos = m_nLeftCol - m_nLockCols;
  m_CUGHScroll->SetScrollInfo(&si);
}

void CUGCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  AdjustComponentSizes();
}

void CUGCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // The areas and scroll bars cover nearly everything. What shows of this fill is the space beside
  // the horizontal bar, under the side heading and under the vertical bar.
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

// Reports the background as done, since OnPaint fills the whole client area itself.
BOOL CUGCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// ---------------------------------------------------------------------------
// Joins and cell rectangles

BOOL CUGCtrl::BlockOf(int col, long row, int* oc, long* orow, int* ecol, long* erow) {
  *oc = col;
  *orow = row;
  *ecol = 0;
  *erow = 0;
  // The outputs already describe the single cell by now, so callers can use them whatever is
  // returned.
  if (!m_bJoins || !m_pDataSource) return FALSE;
  CUGCell cell;
  m_pDataSource->GetCell(col, row, &cell);
  return ResolveJoin(col, row, cell, nullptr, oc, orow, ecol, erow);
}

BOOL CUGCtrl::ResolveJoin(int col, long row, const CUGCell& cell, CUGCell* origin, int* oc, long* orow, int* ecol,
                          long* erow) {
  *oc = col;
  *orow = row;
  *ecol = 0;
  *erow = 0;
  BOOL isOrigin = FALSE;
  int jc = 0;
  long jr = 0;
  // The two numbers mean different things by kind. For an origin they are the extra columns and
  // rows the block covers; for a member they are the offset towards the origin. An origin at
  // column 2, row 5 with 1 and 1 covers columns 2 to 3 and rows 5 to 6, and its member at column
  // 3, row 6 can hold -1 and -1.
  if (!m_bJoins || !m_pDataSource || !cell.GetJoinInfo(&isOrigin, &jc, &jr)) return FALSE;
  if (isOrigin) {
    *ecol = std::max(0, jc);
    *erow = std::max(0L, jr);
    if (origin) *origin = cell;
    return TRUE;
  }
  // A member names the way back to its origin (through other members at
  // most a few steps); the origin's block must hold the member.
  int c = col;
  long r = row;
  CUGCell local;
  // The caller's origin cell doubles as the work cell, so it may have been overwritten even when
  // FALSE is returned. Do not pass the cell being resolved.
  CUGCell& start = origin ? *origin : local;
  BOOL startOrigin = FALSE;
  int ec = 0;
  long er = 0;
  // The limit ends the search when members point at each other in a circle.
  for (int step = 0; step < 4; ++step) {
    c += jc;
    r += jr;
    start.ClearAll();
    m_pDataSource->GetCell(c, r, &start);
    if (!start.GetJoinInfo(&startOrigin, &ec, &er)) return FALSE;
    if (startOrigin) break;
    jc = ec;
    jr = er;
  }
  // Fails when no origin was reached or the block found does not reach back to the member. The
  // outputs then still name the cell itself, and it is treated as unjoined.
  if (!startOrigin || col < c || row < r || col > c + ec || row > r + er) return FALSE;
  *oc = c;
  *orow = r;
  *ecol = std::max(0, ec);
  *erow = std::max(0L, er);
  return TRUE;
}

int CUGCtrl::GetJoinStartCell(int* col, long* row) {
  if (!col || !row) return UG_ERROR;
  int oc = 0, ec = 0;
  long orow = 0, er = 0;
  // The result can be ignored: for an unjoined cell BlockOf returns the same position, so this
  // call leaves it unchanged.
  BlockOf(*col, *row, &oc, &orow, &ec, &er);
  *col = oc;
  *row = orow;
  return UG_SUCCESS;
}

int CUGCtrl::GetJoinRange(int* col, long* row, int* col2, long* row2) {
  if (!col || !row || !col2 || !row2) return UG_ERROR;
  int oc = 0, ec = 0;
  long orow = 0, er = 0;
  // The second corner is inclusive, so an unjoined cell gives the same cell twice.
  BlockOf(*col, *row, &oc, &orow, &ec, &er);
  *col = oc;
  *row = orow;
  *col2 = oc + ec;
  *row2 = orow + er;
  return UG_SUCCESS;
}

CUGCtrl::Area CUGCtrl::AreaOf(int col, long row) const {
  if (row < 0) return col < 0 ? kCorner : kTopHeading;
  return col < 0 ? kSideHeading : kGrid;
}

CWnd* CUGCtrl::GetCellWindow(int col, long row) const {
  switch (AreaOf(col, row)) {
    case kCorner: return m_CUGCnrBtn;
    case kTopHeading: return m_CUGTopHdg;
    case kSideHeading: return m_CUGSideHdg;
    default: return m_CUGGrid;
  }
}

CRect CUGCtrl::BlockRect(Area area, int col, long row) {
  int oc = 0, ec = 0;
  long orow = 0, er = 0;
  BlockOf(col, row, &oc, &orow, &ec, &er);
  return BlockRect(area, oc, orow, ec, er);
}

// The rectangle is in the coordinates of the cell's own area, each of which starts at 0, 0. It is
// not cut to the visible part: with top row 10 and rows of 20, a block from row 8 with three extra
// rows runs from -40 to 40.
CRect CUGCtrl::BlockRect(Area area, int oc, long orow, int ec, long er) {
  CRect rc;
  if (area == kSideHeading || area == kCorner) {
    rc.left = 0;
    rc.right = m_nSHWidth;
  } else {
    rc.left = ColLeft(oc);
    // ec and er count the extra columns and rows, hence the one added here and below.
    rc.right = rc.left + WidthOf(oc, ec + 1);
  }
  if (area == kTopHeading || area == kCorner) {
    rc.top = THRowTop(static_cast<int>(orow));
    int height = 0;
    // Stops at the last heading row, so a heading block cannot run into the grid's rows.
    for (long r = orow; r <= orow + er && r < 0; ++r) height += THRowDrawHeight(static_cast<int>(r));
    rc.bottom = rc.top + height;
  } else {
    rc.top = static_cast<int>((orow - m_nTopRow) * m_nRowHeight);
    rc.bottom = rc.top + static_cast<int>((er + 1) * m_nRowHeight);
  }
  return rc;
}

int CUGCtrl::GetCellRect(int col, long row, RECT* rect) {
  // Checks against the whole table, not the view, so a cell scrolled out of sight still gets a
  // rectangle. It is relative to the window GetCellWindow returns.
  if (!rect || col < -1 || col >= m_nCols || row < -GetTH_NumberRows() || row >= m_nRows) return UG_ERROR;
  *rect = BlockRect(AreaOf(col, row), col, row);
  return UG_SUCCESS;
}

// The outputs are written only on success; on failure the caller's values stay. The cell found is
// the one under the point, even inside a joined block, and callers that want the block's origin
// ask GetJoinStartCell.
int CUGCtrl::GetCellFromPoint(Area area, int x, int y, int* col, long* row) {
  if (!col || !row) return UG_ERROR;
  int c = -1;
  long r = -1;
  if (area == kGrid || area == kSideHeading) {
    if (y < 0) return UG_ERROR;
    r = m_nTopRow + y / m_nRowHeight;
    if (r >= m_nRows) return UG_ERROR;
  } else {
    r = THRowAt(y);
    if (r >= 0) return UG_ERROR;
  }
  if (area == kGrid || area == kTopHeading) {
    c = ColAt(x);
    if (c < 0) return UG_ERROR;
  }
  *col = c;
  *row = r;
  return UG_SUCCESS;
}

// ---------------------------------------------------------------------------
// Cells and types

int CUGCtrl::GetCell(int col, long row, CUGCell* cell) {
  if (!cell) return UG_ERROR;
  // Cleared first, so a reused cell carries nothing over from an earlier read and is blank when
  // there is no source.
  cell->ClearAll();
  return m_pDataSource ? m_pDataSource->GetCell(col, row, cell) : UG_ERROR;
}

int CUGCtrl::SetCell(int col, long row, CUGCell* cell) {
  return m_pDataSource && cell ? m_pDataSource->SetCell(col, row, cell) : UG_ERROR;
}

CString CUGCtrl::QuickGetText(int col, long row) {
  CUGCell cell;
  GetCell(col, row, &cell);
  return cell.GetTextString();
}

CString CUGCtrl::GetShownText(int col, long row) {
  if (col < -1 || col >= m_nCols || row >= m_nRows || row < -GetTH_NumberRows()) return CString();
  CUGCell cell;
  GetCell(col, row, &cell);
  // A joined block is drawn whole by its origin: the origin shows the
  // block's text at the block's size, the other cells of it nothing.
  int oc = col, ec = 0;
  long orow = row, er = 0;
  if (ResolveJoin(col, row, cell, nullptr, &oc, &orow, &ec, &er) && (oc != col || orow != row)) return CString();
  int width = col < 0 ? m_nSHColWidth : WidthOf(col, ec + 1);
  int height = 0;
  if (row < 0) {
    for (long r = row; r <= row + er && r < 0; ++r) height += GetTH_RowHeight(static_cast<int>(r));
  } else {
    height = static_cast<int>((er + 1) * m_nRowHeight);
  }
  // A hidden column or heading still has its text.
  if (width <= 0 || height <= 0 || !m_CUGGrid) return cell.GetTextString();
  // The cell is drawn into a scratch picture of its size; the texts drawn
  // are what a user reads in it.
  QImage scratch(width, height, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  QPainter painter(&scratch);
  // Gathers the texts drawn while it exists, so it has to be made before OnDraw runs.
  uiqt::DrawnTextCapture capture;
  {
    CDC dc;
    uiqt::DcAttachPainter(&dc, &painter, m_CUGGrid);
    CUGCellType* type = TypeOf(cell);
    // The same replacement as in DrawCell. The two must stay alike, or the text reported here
    // could differ from what is painted.
    if (col == -1 && type == m_normalType.get() && cell.IsSet(CUGCell::kCellTypeEx) &&
        cell.GetCellTypeEx() == UGCT_HEADINGCURRENT)
      type = m_arrowType.get();
    CRect rc(0, 0, width, height);
    type->OnDraw(&dc, &rc, col, row, &cell, 0, 0);
    // The painter belongs to this method, so it is detached before the CDC goes out of scope.
    uiqt::DcDetach(&dc);
  }
  return CString(capture.Text().toLatin1().constData());
}

int CUGCtrl::AddCellType(CUGCellType* type) {
  // The caller keeps ownership, and the type must live as long as the grid can use it. The number
  // returned is what a cell stores to be drawn by this type.
  if (!type) return -1;
  m_cellTypes.push_back(type);
  type->m_ctrl = this;
  type->m_ID = static_cast<int>(m_cellTypes.size()) - 1;
  return type->m_ID;
}

CUGCellType* CUGCtrl::GetCellType(int index) const {
  return index >= 0 && index < static_cast<int>(m_cellTypes.size()) ? m_cellTypes[index] : nullptr;
}

// Never returns null: a cell with no type, or with a number not in the list, gets the plain type.
// Callers rely on this and use the result without a test.
CUGCellType* CUGCtrl::TypeOf(const CUGCell& cell) const {
  CUGCellType* type = GetCellType(cell.IsSet(CUGCell::kCellType) ? cell.GetCellType() : UGCT_NORMAL);
  return type ? type : m_normalType.get();
}

// ---------------------------------------------------------------------------
// Drawing

int CUGCtrl::RedrawAll() {
  // What the cells say, and how they join, may have changed.
  LayoutChanged();
  uiqt::GridScrolled(this);
  for (CWnd* w : {static_cast<CWnd*>(m_CUGCnrBtn), static_cast<CWnd*>(m_CUGTopHdg),
                  static_cast<CWnd*>(m_CUGSideHdg), static_cast<CWnd*>(m_CUGGrid)})
    if (w && w->GetSafeHwnd()) w->Invalidate();
  return UG_SUCCESS;
}

int CUGCtrl::RedrawRow(long row) {
  if (!m_CUGGrid || !m_CUGGrid->GetSafeHwnd()) return UG_ERROR;
  // Heading rows are few, so the whole heading is repainted.
  if (row < 0) {
    m_CUGTopHdg->Invalidate();
    return UG_SUCCESS;
  }
  // A block that meets the row (the side heading's number and arrow, a
  // name over an item's two rows) is drawn whole: the strip covers every
  // row of the blocks on screen that the row is part of, or a repaint
  // leaves pieces of the old drawing beside the new.
  long first = row, last = row;
  // Stretches the strip over the block that holds this row in the given column. With top row 5,
  // rows of 20 and a block over rows 6 and 7, redrawing row 7 repaints from 20 to 60.
  auto widen = [&](int col) {
    int oc = col, ec = 0;
    long orow = row, er = 0;
    if (!BlockOf(col, row, &oc, &orow, &ec, &er)) return;
    first = std::min(first, orow);
    last = std::max(last, orow + er);
  };
  if (m_bJoins) {
    widen(-1);
    // Looks at the side heading, the locked columns and the scrolled columns on screen. Blocks
    // lying wholly in columns out of sight have nothing to repaint.
    for (int c = 0; c < m_nLockCols && c < m_nCols; ++c) widen(c);
    const int right = std::min(GetRightCol(), m_nCols - 1);
    for (int c = std::max(m_nLeftCol, m_nLockCols); c <= right; ++c) widen(c);
  }
  const int top = static_cast<int>((first - m_nTopRow) * m_nRowHeight);
  CRect rc(0, top, 32767, top + static_cast<int>((last - first + 1) * m_nRowHeight));
  m_CUGGrid->InvalidateRect(&rc);
  m_CUGSideHdg->InvalidateRect(&rc);
  return UG_SUCCESS;
}

int CUGCtrl::RedrawCell(int col, long row) {
  if (!m_CUGGrid || !m_CUGGrid->GetSafeHwnd()) return UG_ERROR;
  InvalidateBlock(col, row);
  return UG_SUCCESS;
}

void CUGCtrl::InvalidateBlock(int col, long row) {
  const Area area = AreaOf(col, row);
  // Covers the whole joined block, so naming any of its cells is enough.
  CRect rc = BlockRect(area, col, row);
  CWnd* wnd = GetCellWindow(col, row);
  if (wnd && wnd->GetSafeHwnd()) wnd->InvalidateRect(&rc);
}

void CUGCtrl::DrawCell(CDC* dc, Area area, int col, long row, CUGCell& cell, const CRect& rect, const CRect& clip) {
  CRect visible;
  if (!visible.IntersectRect(&rect, &clip)) return;
  // Only a cell that reaches past its part of the area needs a clip.
  const bool clipped = visible != rect;
  const int saved = clipped ? dc->SaveDC() : 0;
  if (clipped) dc->IntersectClipRect(&clip);
  CUGCellType* type = TypeOf(cell);
  if (area == kSideHeading && type == m_normalType.get() && cell.IsSet(CUGCell::kCellTypeEx) &&
      cell.GetCellTypeEx() == UGCT_HEADINGCURRENT)
    type = m_arrowType.get();
  // PaintCells has moved these two to the origin of the current block, so a joined block is marked
  // even when the current cell is one of its members.
  const int current = area == kGrid && col == m_paintCurCol && row == m_paintCurRow ? 1 : 0;
  CRect rc(rect);
  type->OnDraw(dc, &rc, col, row, &cell, current, current);
  const COLORREF line = area == kGrid ? kGridLine : kHeadingLine;
  // The lines take the last pixel on the right and at the bottom, and are drawn after the type so
  // that its background cannot cover them.
  dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), line);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, line);
  // The frame is two pixels thick, one rectangle inside the other, and stays clear of the grid
  // lines. It is left out during an edit, when the editor stands in the cell.
  if (current && !m_bEditing) {
    CBrush frame(kCurrentFrame);
    CRect f(rect);
    f.right -= 1;
    f.bottom -= 1;
    dc->FrameRect(&f, &frame);
    f.DeflateRect(1, 1);
    dc->FrameRect(&f, &frame);
  }
  if (clipped) dc->RestoreDC(saved);
}

void CUGCtrl::PaintArea(Area area, CDC* dc, const RECT& clipRect) {
  CWnd* wnd = area == kGrid ? static_cast<CWnd*>(m_CUGGrid)
              : area == kTopHeading ? static_cast<CWnd*>(m_CUGTopHdg)
              : area == kSideHeading ? static_cast<CWnd*>(m_CUGSideHdg)
                                     : static_cast<CWnd*>(m_CUGCnrBtn);
  CRect client;
  wnd->GetClientRect(&client);
  CRect clip(clipRect);
  // An empty clip is taken as a request for the whole area.
  if (clip.IsRectEmpty()) clip = client;
  dc->FillSolidRect(&clip, area == kGrid ? kEmptyArea : GetSysColor(COLOR_BTNFACE));
  if (area == kCorner) {
    dc->FillSolidRect(client.right - 1, 0, 1, client.Height(), kHeadingLine);
    dc->FillSolidRect(0, client.bottom - 1, client.Width(), 1, kHeadingLine);
    return;
  }
  PaintCells(dc, area, clip);
}

void CUGCtrl::PaintCells(CDC* dc, Area area, const CRect& clip) {
  CRect client;
  (area == kGrid ? m_CUGGrid : area == kTopHeading ? m_CUGTopHdg : m_CUGSideHdg)->GetClientRect(&client);
  // Rows and columns that meet the clip.
  std::vector<long> rows;
  if (area == kTopHeading) {
    for (int r = -GetTH_NumberRows(); r < 0; ++r) {
      const int top = THRowTop(r);
      if (top < clip.bottom && top + THRowDrawHeight(r) > clip.top) rows.push_back(r);
    }
  } else {
    const long first = m_nTopRow + std::max(0, clip.top) / m_nRowHeight;
    // The bottom of a rectangle is exclusive, hence the one taken off; otherwise a clip ending on
    // a row border would draw one row too many.
    const long last = std::min(m_nRows - 1, m_nTopRow + std::max(0, clip.bottom - 1) / m_nRowHeight);
    for (long r = first; r <= last; ++r) rows.push_back(r);
  }
  if (rows.empty()) return;
  std::vector<int> cols;
  const int locked = LockedWidth();
  if (area == kSideHeading) {
    cols.push_back(-1);
  } else {
    // Locked columns first, then the scrolled ones. As m_nLeftCol is not less than m_nLockCols the
    // list is in ascending order, which the binary search below needs. Hidden columns are left
    // out.
    for (int c = 0; c < m_nLockCols && c < m_nCols; ++c) {
      const int left = ColLeft(c);
      const int w = m_colWidths[static_cast<size_t>(c)];
      if (w > 0 && left < clip.right && left + w > clip.left) cols.push_back(c);
    }
    for (int c = m_nLeftCol; c < m_nCols; ++c) {
      const int left = ColLeft(c);
      if (left >= clip.right || left >= client.right) break;
      const int w = m_colWidths[static_cast<size_t>(c)];
      if (w > 0 && left + w > clip.left) cols.push_back(c);
    }
  }
  const CRect lockedClip(0, client.top, locked, client.bottom);
  const CRect scrolledClip(locked, client.top, client.right, client.bottom);
  // Cells already dealt with in this pass, so that a block met through several of its cells is
  // drawn once and cells under an overlapping text are not drawn over it.
  std::unordered_set<std::uint64_t> drawn;
  drawn.reserve(rows.size() * cols.size() * 2);
  // -2 matches no grid cell, so nothing is marked as current unless the current row is near the
  // rows being painted.
  m_paintCurCol = -2;
  m_paintCurRow = -2;
  if (area == kGrid && m_nCurRow >= rows.front() - 1 && m_nCurRow <= rows.back()) {
    m_paintCurCol = m_nCurCol;
    m_paintCurRow = m_nCurRow;
    GetJoinStartCell(&m_paintCurCol, &m_paintCurRow);
  }
  CFont* font = GetDefFont();
  for (long row : rows) {
    for (size_t ci = 0; ci < cols.size(); ++ci) {
      const int col = cols[ci];
      if (drawn.count(Key(col, row))) continue;
      CUGCell cell;
      if (m_pDataSource) m_pDataSource->GetCell(col, row, &cell);
      int oc = col;
      long orow = row;
      int ec = 0;
      long er = 0;
      if (m_bJoins && cell.IsSet(CUGCell::kJoin)) {
        CUGCell origin;
        // Any visible member leads to its origin, whose contents are drawn even when the origin is
        // out of sight. A join that cannot be resolved becomes a block of one cell.
        if (ResolveJoin(col, row, cell, &origin, &oc, &orow, &ec, &er)) cell = origin;
        else cell.SetJoinInfo(TRUE, 0, 0);
      }
      // insert reports whether the origin is new; if not, the block has been drawn already.
      if (!drawn.insert(Key(oc, orow)).second) continue;
      // Every cell of the block on screen is drawn with it.
      if (ec > 0 || er > 0) {
        const auto first = std::lower_bound(cols.begin(), cols.end(), oc);
        for (long r : rows) {
          if (r < orow || r > orow + er) continue;
          for (auto c = first; c != cols.end() && *c <= oc + ec; ++c) drawn.insert(Key(*c, r));
        }
      }
      CRect rect = BlockRect(area, oc, orow, ec, er);
      // A block belongs to the locked or the scrolled part by its first column. The clip keeps
      // scrolled cells from painting over the locked ones.
      const CRect& part = area == kSideHeading ? client : (oc < m_nLockCols ? lockedClip : scrolledClip);
      CRect cellClip;
      cellClip.IntersectRect(&part, &clip);
      // A heading joined across more columns than are in sight is drawn in
      // the part that is: centred over the whole join, its text would stand
      // off the screen (a level's heading over every level column).
      if (area == kTopHeading && ec > 0) {
        CRect seen;
        if (seen.IntersectRect(&rect, &part) && seen != rect) {
          seen.top = rect.top;
          seen.bottom = rect.bottom;
          // The join goes on past the view: its border is not drawn at the edge.
          if (seen.right < rect.right) ++seen.right;
          rect = seen;
        }
      }
      // A text too wide for its column runs on over empty cells to its right.
      if (m_bOverlap && area == kGrid && ec == 0 && er == 0 && !cell.GetTextString().IsEmpty() &&
          !cell.IsSet(CUGCell::kJoin)) {
        // The text is measured in the font the cell names, or else the default, and the old font
        // goes back at once.
        CFont* old = dc->SelectObject(cell.IsSet(CUGCell::kFont) && cell.GetFont() ? cell.GetFont() : font);
        const int needed = dc->GetTextExtent(cell.GetTextString()).cx + 4 + (cell.GetBitmap() ? 25 : 0);
        dc->SelectObject(old);
        // Takes in empty neighbours until the text fits. With columns of 50 and 120 needed, two
        // neighbours are added and the cell is 150 wide. A neighbour with text or a join ends it,
        // and the text is cut there.
        for (size_t next = ci + 1; next < cols.size() && rect.Width() < needed; ++next) {
          CUGCell neighbour;
          m_pDataSource->GetCell(cols[next], row, &neighbour);
          if (!neighbour.GetTextString().IsEmpty() || neighbour.IsSet(CUGCell::kJoin)) break;
          rect.right = ColLeft(cols[next]) + m_colWidths[static_cast<size_t>(cols[next])];
          // Marked as drawn, so the loop does not paint the empty cell over the text.
          drawn.insert(Key(cols[next], row));
        }
      }
      DrawCell(dc, area, oc, orow, cell, rect, cellClip);
    }
  }
}

// ---------------------------------------------------------------------------
// Position

int CUGCtrl::SetTopRow(long row) {
  // Accepts any number and brings it into range, so callers may pass the current row plus or minus
  // a page without checking.
  row = std::clamp(row, 0L, MaxTopRow());
  if (row == m_nTopRow) return UG_SUCCESS;
  m_nTopRow = row;
  UpdateScrollBars();
  // An open editor is a window of its own and has to be moved along with its cell.
  PlaceEditor();
  uiqt::GridScrolled(this);
  if (m_CUGGrid) {
    m_CUGGrid->Invalidate();
    m_CUGSideHdg->Invalidate();
  }
  return UG_SUCCESS;
}

int CUGCtrl::SetLeftCol(int col) {
  col = std::clamp(col, m_nLockCols, MaxLeftCol());
  if (col == m_nLeftCol) return UG_SUCCESS;
  m_nLeftCol = col;
  UpdateScrollBars();
  PlaceEditor();
  uiqt::GridScrolled(this);
  if (m_CUGGrid) {
    m_CUGGrid->Invalidate();
    m_CUGTopHdg->Invalidate();
  }
  return UG_SUCCESS;
}

int CUGCtrl::GotoCell(int col, long row) {
  if (col < 0 || col >= m_nCols || row < 0 || row >= m_nRows) return UG_ERROR;
  const int oldCol = m_nCurCol;
  const long oldRow = m_nCurRow;
  if (oldCol != col || oldRow != row) {
    // The old cell is invalidated before anything scrolls, while its rectangle still matches the
    // screen.
    InvalidateBlock(oldCol, oldRow);
    RedrawRow(oldRow);
  }
  m_nCurCol = col;
  m_nCurRow = row;
  // Bring the cell into view.
  if (row < m_nTopRow) SetTopRow(row);
  else if (row >= m_nTopRow + FullRowsOnPage()) SetTopRow(row - FullRowsOnPage() + 1);
  if (col >= m_nLockCols) {
    if (col < m_nLeftCol) {
      SetLeftCol(col);
    } else {
      const int width = GridWidth();
      // Finds the smallest scroll that shows the column whole. In a width of 200 with columns of
      // 60 and no locked ones, going from left column 0 to column 4 ends at 2, since columns 2 to
      // 4 take 180. A column wider than the view stops at its own left edge.
      int left = m_nLeftCol;
      while (left < col && LockedWidth() + WidthOf(left, col - left + 1) > width) ++left;
      SetLeftCol(left);
    }
  }
  InvalidateBlock(col, row);
  RedrawRow(row);
  if (oldCol != col || oldRow != row) uiqt::GridCurrentChanged(this);
  // Notifications come last, when position and scrolling are settled: column, then row, then cell,
  // and only for what changed. Each of them may destroy the grid.
  HWND self = m_hWnd;
  if (oldCol != col) OnColChange(oldCol, col);
  if (FromHandlePermanent(self) != this) return UG_SUCCESS;
  if (oldRow != row) OnRowChange(oldRow, row);
  if (FromHandlePermanent(self) != this) return UG_SUCCESS;
  if (oldCol != col || oldRow != row) OnCellChange(oldCol, col, oldRow, row);
  return UG_SUCCESS;
}

void CUGCtrl::MoveCurrent(int dc, long dr) {
  int c1 = m_nCurCol, c2 = 0;
  long r1 = m_nCurRow, r2 = 0;
  // Steps start from the edges of the current block, so one key press leaves it. From a block over
  // rows 4 and 5, down goes to 6 and up to 3. Only the signs of the arguments count, hidden
  // columns are skipped, and a step off the table does nothing.
  GetJoinRange(&c1, &r1, &c2, &r2);
  int col = m_nCurCol;
  long row = m_nCurRow;
  if (dr > 0) row = r2 + 1;
  if (dr < 0) row = r1 - 1;
  if (dc > 0) {
    col = c2 + 1;
    while (col < m_nCols && m_colWidths[static_cast<size_t>(col)] == 0) ++col;
  }
  if (dc < 0) {
    col = c1 - 1;
    while (col >= 0 && m_colWidths[static_cast<size_t>(col)] == 0) --col;
  }
  if (col < 0 || col >= m_nCols || row < 0 || row >= m_nRows) return;
  GetJoinStartCell(&col, &row);
  GotoCell(col, row);
}

void CUGCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const long page = FullRowsOnPage();
  switch (nSBCode) {
    case SB_LINEUP: SetTopRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_nTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_nTopRow - page); break;
    case SB_PAGEDOWN: SetTopRow(m_nTopRow + page); break;
    case SB_TOP: SetTopRow(0); break;
    case SB_BOTTOM: SetTopRow(MaxTopRow()); break;
    case SB_THUMBTRACK:
      // While the thumb is dragged the grid follows only in tracking mode; otherwise it moves
      // once, at the final position.
      if (m_nVScrollMode == UG_SCROLLTRACKING) SetTopRow(static_cast<long>(nPos));
      break;
    case SB_THUMBPOSITION: SetTopRow(static_cast<long>(nPos)); break;
    default: break;
  }
}

void CUGCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  switch (nSBCode) {
    case SB_LINELEFT: SetLeftCol(m_nLeftCol - 1); break;
    case SB_LINERIGHT: SetLeftCol(m_nLeftCol + 1); break;
    // Paging sideways goes by four columns whatever their widths; SetLeftCol keeps it in range.
    case SB_PAGELEFT: SetLeftCol(m_nLeftCol - 4); break;
    case SB_PAGERIGHT: SetLeftCol(m_nLeftCol + 4); break;
    case SB_LEFT: SetLeftCol(m_nLockCols); break;
    case SB_RIGHT: SetLeftCol(MaxLeftCol()); break;
    case SB_THUMBTRACK:
      if (m_nHScrollMode == UG_SCROLLTRACKING) SetLeftCol(m_nLockCols + static_cast<int>(nPos));
      break;
    case SB_THUMBPOSITION: SetLeftCol(m_nLockCols + static_cast<int>(nPos)); break;
    default: break;
  }
}

BOOL CUGCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // A positive delta turns towards the top: 120 scrolls three rows up and -240 six rows down.
  SetTopRow(m_nTopRow - zDelta / kWheelDelta * kWheelRows);
  return TRUE;
}

BOOL CUGCtrl::AreaWheel(short zDelta) {
  // While a cell is being edited the control decides; otherwise the grid
  // area scrolls on its own.
  if (m_bEditing) return OnMouseWheel(0, zDelta, CPoint());
  SetTopRow(m_nTopRow - zDelta / kWheelDelta * kWheelRows);
  return TRUE;
}

void CUGCtrl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // The frame window does not keep the focus but passes it to the open editor or else to the grid
  // area, where keys are handled.
  if (m_bEditing && m_pActiveEdit && m_pActiveEdit->GetSafeHwnd()) m_pActiveEdit->SetFocus();
  else if (m_CUGGrid && m_CUGGrid->GetSafeHwnd()) m_CUGGrid->SetFocus();
}

// ---------------------------------------------------------------------------
// Mouse and keys

void CUGCtrl::SizeTo(int pos) {
  Mouse& m = *m_mouse;
  // A press at 200 on a column 80 wide and a move to 230 give 110. Dragging far back stops at 0,
  // which hides the column. The sizing notifications may change the value before it is applied.
  int size = std::max(0, m.startSize + pos - m.start);
  switch (m.mode) {
    case Mouse::kSizeCol:
      OnColSizing(m.sizeCol, &size);
      SetColWidth(m.sizeCol, size);
      break;
    case Mouse::kSizeRow:
      OnRowSizing(m.sizeRow, &size);
      SetRowHeight(m.sizeRow, size);
      break;
    case Mouse::kSizeTH:
      OnTopHdgSizing(&size);
      SetTH_Height(size);
      break;
    case Mouse::kSizeSH:
      OnSideHdgSizing(&size);
      SetSH_Width(size);
      break;
    default: break;
  }
}

void CUGCtrl::AreaMouse(Area area, UINT message, UINT nFlags, CPoint point) {
  // This refers to memory the grid owns, so after each notification the grid must be found alive
  // before m is used again.
  Mouse& m = *m_mouse;
  HWND self = m_hWnd;
  // Sizing: follow the mouse until the button is let go.
  if (m.mode != Mouse::kNone && m.mode != Mouse::kCell) {
    const bool vertical = m.mode == Mouse::kSizeRow || m.mode == Mouse::kSizeTH;
    if (message == WM_MOUSEMOVE) SizeTo(vertical ? point.y : point.x);
    if (message == WM_LBUTTONUP) {
      SizeTo(vertical ? point.y : point.x);
      if (m.mode == Mouse::kSizeCol) {
        int width = GetColWidth(m.sizeCol);
        // The Sized notifications get the final size by pointer, and what they leave there is
        // applied.
        OnColSized(m.sizeCol, &width);
        if (FromHandlePermanent(self) == this) SetColWidth(m.sizeCol, width);
      } else if (m.mode == Mouse::kSizeRow) {
        int height = m_nRowHeight;
        OnRowSized(m.sizeRow, &height);
        if (FromHandlePermanent(self) == this) SetRowHeight(m.sizeRow, height);
      }
      if (FromHandlePermanent(self) == this) m.mode = Mouse::kNone;
    }
    return;
  }

  int col = -1;
  long row = -1;
  const BOOL onCell = GetCellFromPoint(area, point.x, point.y, &col, &row) == UG_SUCCESS;
  // Clicks are reported for the origin of a joined block, with the rectangle of the whole block.
  if (onCell) GetJoinStartCell(&col, &row);
  CRect rect = onCell ? BlockRect(area, col, row) : CRect();
  CPoint pt = point;

  if (message == WM_RBUTTONUP) {
    if (area == kGrid) OnRClicked(col, row, 0, &rect, &pt, FALSE);
    // The menu opens on release, after OnRClicked, and also outside the cells, where column and
    // row are -1.
    if (FromHandlePermanent(self) == this) ShowMenu(area, onCell ? col : -1, onCell ? row : -1, point);
    return;
  }
  if (message == WM_RBUTTONDOWN) {
    if (area == kGrid) OnRClicked(col, row, 1, &rect, &pt, FALSE);
    return;
  }

  if (area == kTopHeading || area == kSideHeading || area == kCorner) {
    if (message == WM_LBUTTONDOWN) {
      // A press on a border starts sizing.
      if (area == kTopHeading) {
        for (int c = 0; c < m_nCols; ++c) {
          const int w = m_colWidths[static_cast<size_t>(c)];
          const int right = ColLeft(c) + w;
          // Grabs a border up to three pixels to either side, but only of columns in view. Columns
          // scrolled away are skipped because their computed edges could fall on the locked ones.
          if (w > 0 && std::abs(point.x - right) <= kSizeZone && (c < m_nLockCols || c >= m_nLeftCol) &&
              OnCanSizeCol(c)) {
            m = Mouse{Mouse::kSizeCol, c, 0, point.x, w};
            return;
          }
        }
      }
      if ((area == kTopHeading || area == kCorner) && point.y >= m_nTHHeight - kSizeZone && OnCanSizeTopHdg()) {
        m = Mouse{Mouse::kSizeTH, 0, 0, point.y, m_nTHHeight};
        return;
      }
      if ((area == kSideHeading || area == kCorner) && point.x >= m_nSHWidth - kSizeZone && OnCanSizeSideHdg()) {
        m = Mouse{Mouse::kSizeSH, 0, 0, point.x, m_nSHWidth};
        return;
      }
      if (area == kSideHeading && point.y >= 0) {
        const long r = m_nTopRow + point.y / m_nRowHeight;
        // The press may be near the row's lower border or its upper one, which belongs to the row
        // before. With rows of 20, y 38 is two pixels above 40 and sizes the second visible row,
        // while y 22 is two below 20 and sizes the first. The top visible row has no upper border
        // to grab.
        const int bottom = static_cast<int>((r - m_nTopRow + 1) * m_nRowHeight);
        long edge = -1;
        if (bottom - point.y <= kSizeZone) edge = r;
        else if (point.y - (bottom - m_nRowHeight) <= kSizeZone && r > m_nTopRow) edge = r - 1;
        if (edge >= 0 && edge < m_nRows && OnCanSizeRow(edge)) {
          m = Mouse{Mouse::kSizeRow, 0, edge, point.y, m_nRowHeight};
          return;
        }
      }
    }
    if (!onCell || (message != WM_LBUTTONDOWN && message != WM_LBUTTONUP)) return;
    const int updn = message == WM_LBUTTONDOWN ? 1 : 0;
    if (area == kTopHeading) OnTH_LClicked(col, row, updn, &rect, &pt, FALSE);
    else if (area == kSideHeading) OnSH_LClicked(col, row, updn, &rect, &pt, FALSE);
    return;
  }

  // The grid area.
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Taking the focus can end a running edit, whose notifications may destroy the grid, hence
      // the test that follows.
      if (m_CUGGrid->GetSafeHwnd() && CWnd::GetFocus() != m_CUGGrid) m_CUGGrid->SetFocus();
      if (FromHandlePermanent(self) != this || !onCell) return;
      GotoCell(col, row);
      if (FromHandlePermanent(self) != this) return;
      // Worked out again because GotoCell may have scrolled.
      rect = BlockRect(kGrid, col, row);
      m.mode = Mouse::kCell;
      m.pressCol = col;
      m.pressRow = row;
      CUGCell cell;
      GetCell(col, row, &cell);
      // The cell's type sees the click first, and the grid's notification is then told whether the
      // type handled it.
      const BOOL processed = TypeOf(cell)->OnLClicked(col, row, 1, &rect, &pt);
      if (FromHandlePermanent(self) == this) OnLClicked(col, row, 1, &rect, &pt, processed);
      return;
    }
    case WM_LBUTTONUP: {
      const bool pressed = m.mode == Mouse::kCell;
      m.mode = Mouse::kNone;
      // A release outside the cells goes to the cell that was pressed, so a type that reacted to
      // the press also gets its end.
      if (!onCell) {
        if (!pressed) return;
        col = m.pressCol;
        row = m.pressRow;
        rect = BlockRect(kGrid, col, row);
      }
      CUGCell cell;
      GetCell(col, row, &cell);
      const BOOL processed = TypeOf(cell)->OnLClicked(col, row, 0, &rect, &pt);
      if (FromHandlePermanent(self) == this) OnLClicked(col, row, 0, &rect, &pt, processed);
      return;
    }
    case WM_LBUTTONDBLCLK: {
      if (!onCell) return;
      // Windows sends a double click in place of the second press, so the press is recorded here
      // for the release that follows.
      m.mode = Mouse::kCell;
      m.pressCol = col;
      m.pressRow = row;
      CUGCell cell;
      GetCell(col, row, &cell);
      const BOOL processed = TypeOf(cell)->OnDClicked(col, row, &rect, &pt);
      if (FromHandlePermanent(self) == this) OnDClicked(col, row, &rect, &pt, processed);
      return;
    }
    case WM_MOUSEMOVE: {
      // With the button held, the moves stay with the pressed cell even when the mouse is over
      // another.
      if (m.mode == Mouse::kCell && (nFlags & MK_LBUTTON)) {
        col = m.pressCol;
        row = m.pressRow;
      } else if (!onCell) {
        return;
      }
      CUGCell cell;
      GetCell(col, row, &cell);
      const BOOL processed = TypeOf(cell)->OnMouseMove(col, row, &pt, nFlags);
      if (FromHandlePermanent(self) == this) OnMouseMove(col, row, &pt, nFlags, processed);
      return;
    }
    default: return;
  }
}

void CUGCtrl::AreaKeyDown(UINT nChar) {
  HWND self = m_hWnd;
  // The keyboard's way to the menu a right click opens: the Menu key or
  // Shift+F10, over the current cell (the grid's corner when it has none).
  if (nChar == VK_APPS || (nChar == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0)) {
    const bool onCell = m_nCurRow >= 0 && m_nCurRow < m_nRows && m_nCurCol >= 0 && m_nCurCol < m_nCols;
    CPoint at(0, 0);
    if (onCell) {
      const CRect r = BlockRect(kGrid, m_nCurCol, m_nCurRow);
      at = CPoint(r.left + std::min(r.Width() / 2, 8), r.top + r.Height() / 2);
    }
    ShowMenu(kGrid, onCell ? m_nCurCol : -1, onCell ? m_nCurRow : -1, at);
    return;
  }
  // A copy, because both the cell type and OnKeyDown get its address and may replace the key.
  // Setting it to 0 stops the grid's own handling.
  UINT key = nChar;
  BOOL processed = FALSE;
  if (m_nRows > 0 && m_nCols > 0) {
    CUGCell cell;
    GetCell(m_nCurCol, m_nCurRow, &cell);
    processed = TypeOf(cell)->OnKeyDown(m_nCurCol, m_nCurRow, &key);
    if (FromHandlePermanent(self) != this) return;
  }
  OnKeyDown(&key, processed);
  if (FromHandlePermanent(self) != this || processed || !key || m_nRows == 0 || m_nCols == 0) return;
  const long page = FullRowsOnPage();
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (key) {
    case VK_UP: MoveCurrent(0, -1); break;
    case VK_DOWN: MoveCurrent(0, 1); break;
    case VK_LEFT: MoveCurrent(-1, 0); break;
    case VK_RIGHT: MoveCurrent(1, 0); break;
    case VK_PRIOR:
      // Scrolling first keeps the cell at the same height on screen. With top row 20, current row
      // 25 and a page of 10, the view goes to 10 and the current row to 15, already in view.
      SetTopRow(m_nTopRow - page);
      GotoRow(std::max(0L, m_nCurRow - page));
      break;
    case VK_NEXT:
      SetTopRow(m_nTopRow + page);
      GotoRow(std::min(m_nRows - 1, m_nCurRow + page));
      break;
    case VK_HOME:
      if (ctrl) GotoRow(0);
      else GotoCol(0);
      break;
    case VK_END:
      if (ctrl) GotoRow(m_nRows - 1);
      else GotoCol(m_nCols - 1);
      break;
    case VK_RETURN:
    case VK_F2: StartEdit(); break;
    default: break;
  }
}

void CUGCtrl::AreaChar(UINT nChar) {
  HWND self = m_hWnd;
  UINT key = nChar;
  BOOL processed = FALSE;
  if (m_nRows > 0 && m_nCols > 0) {
    CUGCell cell;
    GetCell(m_nCurCol, m_nCurRow, &cell);
    processed = TypeOf(cell)->OnCharDown(m_nCurCol, m_nCurRow, &key);
    if (FromHandlePermanent(self) != this) return;
  }
  OnCharDown(&key, processed);
  if (FromHandlePermanent(self) != this || processed) return;
  // Control characters such as Enter, Escape and Backspace lie below 0x20 and, like 0x7F, do not
  // start an edit. Any other character does, and is passed on as the first one typed.
  if (key >= 0x20 && key != 0x7F) StartEdit(static_cast<int>(key));
}

void CUGCtrl::AreaKillFocus(CWnd* pNewWnd) {
  // The editor and the drop lists live in the grid area: the cell keeps
  // them.
  if (pNewWnd && m_CUGGrid && m_CUGGrid->IsChild(pNewWnd)) return;
  if (m_nRows <= 0 || m_nCols <= 0) return;
  CUGCell cell;
  GetCell(m_nCurCol, m_nCurRow, &cell);
  TypeOf(cell)->OnKillFocus(m_nCurCol, m_nCurRow, &cell);
}

// ---------------------------------------------------------------------------
// Editing

int CUGCtrl::SetNewEditClass(CWnd* edit) {
  if (!edit) return UG_ERROR;
  // The window is not owned and serves edits started from now on. One already running keeps its
  // editor in m_pActiveEdit.
  m_pEdit = edit;
  return UG_SUCCESS;
}

BOOL CUGCtrl::VerifyEditKey(CWnd* edit, UINT* vcKey) {
  if (!m_bEditing) return TRUE;
  HWND self = m_hWnd;
  // The grid is asked before the data source, and either can refuse the key or change it through
  // the pointer. Outside an edit every key is let through.
  if (!OnEditVerify(m_nEditCol, m_nEditRow, edit, vcKey)) return FALSE;
  if (FromHandlePermanent(self) != this) return FALSE;
  return !m_pDataSource || m_pDataSource->OnEditVerify(m_nEditCol, m_nEditRow, edit, vcKey);
}

int CUGCtrl::StartEdit(int key) { return StartEdit(m_nCurCol, m_nCurRow, key); }

int CUGCtrl::StartEdit(int col, long row, int key) {
  if (!m_pDataSource || !m_pEdit || m_bEditing) return UG_ERROR;
  if (col < 0 || col >= m_nCols || row < 0 || row >= m_nRows) return UG_ERROR;
  if (m_bFinishing) {
    // An edit is ending: start once its focus change is over.
    PostMessage(ContinueMessage(), static_cast<WPARAM>(col), static_cast<LPARAM>(row));
    return UG_SUCCESS;
  }
  // A joined block is edited at its origin, which holds the text that is drawn.
  GetJoinStartCell(&col, &row);
  if (col != m_nCurCol || row != m_nCurRow) GotoCell(col, row);
  CUGCell cell;
  GetCell(col, row, &cell);
  if (cell.GetReadOnly()) return UG_ERROR;
  HWND self = m_hWnd;
  // A local copy, so OnEditStart of the grid and then of the source can swap in another editor for
  // this edit only. Either can refuse the edit or clear the pointer.
  CWnd* edit = m_pEdit;
  if (!OnEditStart(col, row, &edit) || !edit || FromHandlePermanent(self) != this) return UG_ERROR;
  if (!m_pDataSource->OnEditStart(col, row, &edit) || !edit) return UG_ERROR;
  m_pActiveEdit = edit;
  // Set before the editor gets its text and focus, because PlaceEditor and VerifyEditKey do
  // nothing for the cell until an edit is marked as running.
  m_bEditing = TRUE;
  m_nEditCol = col;
  m_nEditRow = row;
  if (auto* own = dynamic_cast<CUGEdit*>(edit)) own->Begin();
  edit->SetWindowText(cell.GetText());
  PlaceEditor();
  RedrawCell(col, row);
  edit->ShowWindow(SW_SHOW);
  edit->SetFocus();
  // Typed last, when the cell's text is in place and the editor has the focus, so the character
  // passes the same checks as one from the user.
  if (key) TypeInto(edit, static_cast<UINT>(key));
  return UG_SUCCESS;
}

void CUGCtrl::ContinueEdit(int col, long row) {
  // The message was posted earlier, so the table may have shrunk or another edit may have begun
  // since then.
  if (m_bEditing || col < 0 || col >= m_nCols || row < 0 || row >= m_nRows) return;
  GotoCell(col, row);
  StartEdit(col, row, 0);
}

void CUGCtrl::PlaceEditor() {
  if (!m_bEditing || !m_pActiveEdit || !m_pActiveEdit->GetSafeHwnd()) return;
  CRect rc = BlockRect(kGrid, m_nEditCol, m_nEditRow);
  // Leaves the grid lines at the right and bottom uncovered; the cell's type may then adjust the
  // area further.
  rc.right -= 1;
  rc.bottom -= 1;
  CUGCell cell;
  GetCell(m_nEditCol, m_nEditRow, &cell);
  TypeOf(cell)->GetEditArea(&rc);
  m_pActiveEdit->MoveWindow(&rc);
}

BOOL CUGCtrl::EditCtrlFinished(LPCSTR text, BOOL bCancel, BOOL bContinue, int continueCol, long continueRow) {
  // Hiding the editor can bring a second call for the same edit. It ends here because the flag is
  // already cleared by then.
  if (!m_bEditing) return TRUE;
  HWND self = m_hWnd;
  const int col = m_nEditCol;
  const long row = m_nEditRow;
  CWnd* edit = m_pActiveEdit;
  // Copied, so later changes to the caller's buffer do not matter; a null text counts as empty.
  const CString value(text ? text : "");
  if (!bCancel) {
    // A FALSE from the grid or the source keeps the edit open, with the editor still shown and
    // m_bEditing still set. When cancelling, both are told but their answers are ignored.
    if (!OnEditFinish(col, row, edit, value, FALSE) || FromHandlePermanent(self) != this) return FALSE;
    if (m_pDataSource && !m_pDataSource->OnEditFinish(col, row, edit, value, FALSE)) return FALSE;
    if (FromHandlePermanent(self) != this) return FALSE;
  } else {
    OnEditFinish(col, row, edit, value, TRUE);
    if (FromHandlePermanent(self) != this) return TRUE;
    if (m_pDataSource) m_pDataSource->OnEditFinish(col, row, edit, value, TRUE);
    if (FromHandlePermanent(self) != this) return TRUE;
  }
  m_bEditing = FALSE;
  if (edit && edit->GetSafeHwnd()) edit->ShowWindow(SW_HIDE);
  // While this is set StartEdit posts a message instead of starting, so an edit requested from
  // within the saving below waits its turn.
  m_bFinishing = TRUE;
  if (!bCancel) {
    CUGCell cell;
    // The cell is read again and only its text replaced, so its other settings are written back as
    // they are.
    GetCell(col, row, &cell);
    cell.SetText(value);
    SetCell(col, row, &cell);
  }
  if (FromHandlePermanent(self) != this) return TRUE;
  m_bFinishing = FALSE;
  if (!bCancel) uiqt::GridCellEdited(this, col, row);
  RedrawCell(col, row);
  if (bCancel || !bContinue) return TRUE;
  int nc = continueCol;
  long nr = continueRow;
  // The proposed next cell is passed by pointer, so the grid and then the source can redirect it
  // or refuse to go on. Since either may put in anything, the range is checked afterwards.
  if (!OnEditContinue(col, row, &nc, &nr) || FromHandlePermanent(self) != this) return TRUE;
  if (m_pDataSource && !m_pDataSource->OnEditContinue(col, row, &nc, &nr)) return TRUE;
  if (FromHandlePermanent(self) != this || nc < 0 || nc >= m_nCols || nr < 0 || nr >= m_nRows) return TRUE;
  GetJoinStartCell(&nc, &nr);
  // Going on in the same cell would only start the same edit again.
  if (nc != col || nr != row)
    PostMessage(ContinueMessage(), static_cast<WPARAM>(nc), static_cast<LPARAM>(nr));
  return TRUE;
}

// ---------------------------------------------------------------------------
// Notifications: the base versions

void CUGCtrl::OnSetup() {}
// The base versions that return TRUE allow the action and the void ones do nothing, so a derived
// class overrides only those it needs.
int CUGCtrl::OnCanSizeCol(int) { return TRUE; }
void CUGCtrl::OnColSizing(int, int*) {}
void CUGCtrl::OnColSized(int, int*) {}
int CUGCtrl::OnCanSizeRow(long) { return TRUE; }
void CUGCtrl::OnRowSizing(long, int*) {}
void CUGCtrl::OnRowSized(long, int*) {}
int CUGCtrl::OnCanSizeTopHdg() { return TRUE; }
int CUGCtrl::OnCanSizeSideHdg() { return TRUE; }
void CUGCtrl::OnTopHdgSizing(int*) {}
void CUGCtrl::OnSideHdgSizing(int*) {}
void CUGCtrl::OnLClicked(int, long, int, RECT*, POINT*, int) {}
void CUGCtrl::OnRClicked(int, long, int, RECT*, POINT*, int) {}
void CUGCtrl::OnDClicked(int, long, RECT*, POINT*, BOOL) {}
void CUGCtrl::OnTH_LClicked(int, long, int, RECT*, POINT*, BOOL) {}
void CUGCtrl::OnSH_LClicked(int, long, int, RECT*, POINT*, BOOL) {}
void CUGCtrl::OnMouseMove(int, long, POINT*, UINT, BOOL) {}
void CUGCtrl::OnKeyDown(UINT*, BOOL) {}
void CUGCtrl::OnCharDown(UINT*, BOOL) {}
void CUGCtrl::OnColChange(int, int) {}
void CUGCtrl::OnRowChange(long, long) {}
void CUGCtrl::OnCellChange(int, int, long, long) {}
int CUGCtrl::OnCellTypeNotify(long, int, long, long, long) { return TRUE; }
// Returning FALSE from an override refuses: here the edit does not start, in OnEditVerify the key
// is dropped, in OnEditFinish a save keeps the editor open, and in OnEditContinue no further edit
// is begun.
int CUGCtrl::OnEditStart(int, long, CWnd**) { return TRUE; }
int CUGCtrl::OnEditVerify(int, long, CWnd*, UINT*) { return TRUE; }
int CUGCtrl::OnEditFinish(int, long, CWnd*, LPCSTR, BOOL) { return TRUE; }
int CUGCtrl::OnEditContinue(int, long, int*, long*) { return TRUE; }
// An override returning FALSE keeps the menu from opening.
int CUGCtrl::OnMenuStart(int, long, int) { return TRUE; }
void CUGCtrl::OnMenuCommand(int, long, int, int) {}
