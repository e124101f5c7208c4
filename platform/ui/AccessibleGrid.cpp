// The grid kit as assistive technology reads it: a table as large as its
// data source, whose cells read as the grid shows them. The table's
// children are the cells on screen (the column headings of the visible
// columns, then each visible row with its side heading); any other cell is
// reached through the table's rows and columns and made only when it is
// asked for, so a full-size grid costs only what is read.
#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui/UGArea.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

namespace uiqt {

namespace {

CUGCtrl* GridOf(const QWidget* w) {
  CWnd* wnd = w ? WndOf(w, false) : nullptr;
  return wnd && wnd->GetWidget() == w ? dynamic_cast<CUGCtrl*>(wnd) : nullptr;
}

// The grid's rows a reader's row stands for, and the reader's rows.
long Span(CUGCtrl* grid) { return grid->GetReadRowSpan(); }
long ReadRows(CUGCtrl* grid) { return (grid->GetNumberRows() + Span(grid) - 1) / Span(grid); }

// A reader's column: one block of an item's rows, found by its origin
// (the grid's column and the item's row it starts on) and the grid's
// columns it covers. An item shown on two rows with a number over several
// columns and one number a column under it reads as that many columns, so
// each number has its own cell, place and heading.
struct ReadColumn {
  int col;
  int sub;
  int lastCol;
};

struct ReadLayout {
  unsigned long stamp = 0;
  std::vector<ReadColumn> cols;
};

// The reader's columns, from the joins of the grid's first item (every
// item of a grid is joined alike); kept until the grid's shape changes.
const std::vector<ReadColumn>& ReadColumns(CUGCtrl* grid) {
  static std::map<const CUGCtrl*, ReadLayout> cache;
  auto it = cache.find(grid);
  if (it != cache.end() && it->second.stamp == grid->GetLayoutStamp()) return it->second.cols;
  if (cache.size() > 64) cache.clear();
  ReadLayout& layout = cache[grid];
  layout.stamp = grid->GetLayoutStamp();
  layout.cols.clear();
  const int ncols = grid->GetNumberCols();
  const long span = std::min<long>(Span(grid), grid->GetNumberRows());
  if (!grid->GetJoinsEnabled() || span < 1) {
    for (int c = 0; c < ncols; ++c) layout.cols.push_back({c, 0, c});
    return layout.cols;
  }
  for (int c = 0; c < ncols; ++c) {
    for (long k = 0; k < span; ++k) {
      int oc = c, lc = c;
      long orow = k, lr = k;
      grid->GetJoinRange(&oc, &orow, &lc, &lr);
      if (oc == c && orow == k) layout.cols.push_back({c, static_cast<int>(k), std::max(c, lc)});
    }
  }
  return layout.cols;
}

int ReadColumnCount(CUGCtrl* grid) { return static_cast<int>(ReadColumns(grid).size()); }

// The grid's row of a reader's cell.
long GridRow(CUGCtrl* grid, long row, int col) {
  if (row < 0 || col < 0) return row;
  return row * Span(grid) + ReadColumns(grid)[static_cast<size_t>(col)].sub;
}
int GridCol(CUGCtrl* grid, int col) { return col < 0 ? col : ReadColumns(grid)[static_cast<size_t>(col)].col; }

// The reader's cell that shows a grid's cell; false when none does.
bool ReadCellOf(CUGCtrl* grid, int gcol, long grow, long* row, int* col) {
  int oc = gcol;
  long orow = grow;
  grid->GetJoinStartCell(&oc, &orow);
  if (orow < 0 || oc < 0) {
    *row = orow < 0 ? -1 : orow / Span(grid);
    *col = -1;
    if (oc < 0) return orow >= 0;
    for (size_t i = 0; i < ReadColumns(grid).size(); ++i)
      if (ReadColumns(grid)[i].col <= oc && oc <= ReadColumns(grid)[i].lastCol) {
        *col = static_cast<int>(i);
        return true;
      }
    return false;
  }
  const auto& cols = ReadColumns(grid);
  const int sub = static_cast<int>(orow % Span(grid));
  for (size_t i = 0; i < cols.size(); ++i) {
    if (cols[i].col == oc && cols[i].sub == sub) {
      *row = orow / Span(grid);
      *col = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// What a reader hears in a cell: the text of the block, as the grid shows
// it.
CString ReadText(CUGCtrl* grid, int col, long row) {
  CString out;
  if (row < 0) {
    // A column's heading is every heading row over its block, from the
    // top: a heading that covers the block heads it (a heading joined over
    // several columns heads each of them), one over part of it does not.
    const ReadColumn rc = col >= 0 ? ReadColumns(grid)[static_cast<size_t>(col)] : ReadColumn{-1, 0, -1};
    CString last;
    for (long r = -grid->GetTH_NumberRows(); r < 0; ++r) {
      int oc = rc.col, lc = rc.col;
      long orow = r, lr = r;
      if (grid->GetJoinsEnabled()) grid->GetJoinRange(&oc, &orow, &lc, &lr);
      if (oc > rc.col || lc < rc.lastCol) continue;
      const CString piece = grid->GetShownText(oc, orow);
      if (piece.IsEmpty() || piece == last) continue;
      if (!out.IsEmpty()) out += ' ';
      out += piece;
      last = piece;
    }
    return out;
  }
  if (col < 0) {
    // The side heading: the texts of the item's rows.
    for (long r = row * Span(grid); r < (row + 1) * Span(grid) && r < grid->GetNumberRows(); ++r) {
      const CString piece = grid->GetShownText(col, r);
      if (piece.IsEmpty()) continue;
      if (!out.IsEmpty()) out += ' ';
      out += piece;
    }
    return out;
  }
  return grid->GetShownText(GridCol(grid, col), GridRow(grid, row, col));
}

// The in-cell editor while a cell is edited: a child of the table after
// the cells, so a reader finds the text being typed and its focus.
QAccessibleInterface* EditorOf(CUGCtrl* grid) {
  CWnd* edit = grid && grid->IsEditing() ? grid->GetEditClass() : nullptr;
  QWidget* w = edit ? edit->GetWidget() : nullptr;
  return w && w->isVisible() ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

bool AreaFocused(CUGCtrl* grid) {
  QWidget* area = grid && grid->m_CUGGrid ? grid->m_CUGGrid->GetWidget() : nullptr;
  return area && QApplication::focusWidget() == area;
}

// What is on screen: the visible data columns and rows, and whether the
// headings show.
struct Visible {
  std::vector<int> cols;
  long firstRow = 0;
  long rows = 0;
  bool top = false;
  bool side = false;

  explicit Visible(CUGCtrl* grid) {
    const int ncols = grid->GetNumberCols();
    const long nrows = ReadRows(grid);
    // A reader's column is on screen while any grid column of its block is.
    std::vector<bool> shown(static_cast<size_t>(std::max(0, ncols)), false);
    for (int c = 0; c < grid->GetLockedColumns() && c < ncols; ++c)
      shown[static_cast<size_t>(c)] = grid->GetColWidth(c) > 0;
    const int right = std::min(grid->GetRightCol(), ncols - 1);
    for (int c = std::max(grid->GetLeftCol(), grid->GetLockedColumns()); c <= right; ++c)
      shown[static_cast<size_t>(c)] = grid->GetColWidth(c) > 0;
    const auto& readCols = ReadColumns(grid);
    for (size_t i = 0; i < readCols.size(); ++i) {
      for (int c = readCols[i].col; c <= readCols[i].lastCol && c < ncols; ++c) {
        if (shown[static_cast<size_t>(c)]) {
          cols.push_back(static_cast<int>(i));
          break;
        }
      }
    }
    firstRow = grid->GetTopRow() / Span(grid);
    const long bottom = std::min(grid->GetBottomRow() / Span(grid), nrows - 1);
    rows = nrows > 0 ? std::max(0L, bottom - firstRow + 1) : 0;
    top = grid->GetTH_NumberRows() > 0 && grid->GetTH_Height() > 0;
    side = grid->GetSH_Width() > 0;
  }
  int PerRow() const { return static_cast<int>(cols.size()) + (side ? 1 : 0); }
  int Headings() const { return top ? static_cast<int>(cols.size()) : 0; }
  int Count() const { return Headings() + static_cast<int>(rows) * PerRow(); }
  // The cell of a child index (row -1: column heading, col -1: side
  // heading); false when there is none.
  bool CellOf(int index, long* row, int* col) const {
    if (index < 0 || index >= Count()) return false;
    if (index < Headings()) {
      *row = -1;
      *col = cols[static_cast<size_t>(index)];
      return true;
    }
    index -= Headings();
    *row = firstRow + index / PerRow();
    int c = index % PerRow();
    if (side && c == 0) {
      *col = -1;
      return true;
    }
    *col = cols[static_cast<size_t>(c - (side ? 1 : 0))];
    return true;
  }
  int IndexOf(long row, int col) const {
    if (row == -1) {
      if (!top || col < 0) return -1;
      for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == col) return static_cast<int>(i);
      return -1;
    }
    if (row < firstRow || row >= firstRow + rows) return -1;
    const int base = Headings() + static_cast<int>(row - firstRow) * PerRow();
    if (col == -1) return side ? base : -1;
    for (size_t i = 0; i < cols.size(); ++i)
      if (cols[i] == col) return base + static_cast<int>(i) + (side ? 1 : 0);
    return -1;
  }
};

class GridTable;

// One cell of the grid (or a heading: row -1 is the column heading, column
// -1 the side heading).
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
 public:
  GridCell(QWidget* grid, long row, int col) : m_grid(grid), m_row(row), m_col(col) {}

  CUGCtrl* Grid() const { return GridOf(m_grid); }
  bool Data() const { return m_row >= 0 && m_col >= 0; }
  bool Current(CUGCtrl* grid) const {
    long row = 0;
    int col = 0;
    return Data() && ReadCellOf(grid, grid->GetCurrentCol(), grid->GetCurrentRow(), &row, &col) && row == m_row &&
           col == m_col;
  }

  bool isValid() const override {
    CUGCtrl* grid = Grid();
    return grid && m_row >= -1 && m_col >= -1 && m_row < ReadRows(grid) && m_col < ReadColumnCount(grid);
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* t = parent();
    return t ? t->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    CUGCtrl* grid = Grid();
    if (!grid || t != QAccessible::Name) return QString();
    return Q(ReadText(grid, m_col, m_row));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    CUGCtrl* grid = Grid();
    if (!grid || !isValid()) return QRect();
    CRect rc;
    const int gcol = GridCol(grid, m_col);
    const long first = GridRow(grid, m_row, m_col);
    if (grid->GetCellRect(gcol, first, &rc) != 0) return QRect();
    // A side heading stands for all of the item's rows.
    for (long r = first + 1; m_col < 0 && m_row >= 0 && r < (m_row + 1) * Span(grid) && r < grid->GetNumberRows(); ++r) {
      CRect more;
      if (grid->GetCellRect(gcol, r, &more) == 0) rc.UnionRect(&rc, &more);
    }
    CWnd* area = grid->GetCellWindow(gcol, first);
    QWidget* w = area ? area->GetClientWidget() : nullptr;
    if (!w) return QRect();
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    return QRect(origin.x() + rc.left, origin.y() + rc.top, rc.Width(), rc.Height());
  }
  QAccessible::Role role() const override {
    if (m_row < 0) return QAccessible::ColumnHeader;
    if (m_col < 0) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    CUGCtrl* grid = Grid();
    if (!grid || !isValid()) {
      s.invalid = true;
      return s;
    }
    if (Data()) {
      s.focusable = true;
      s.selectable = true;
      if (Current(grid)) {
        s.selected = true;
        if (AreaFocused(grid)) s.focused = true;
      }
    }
    if (Visible(grid).IndexOf(m_row, m_col) < 0) s.offscreen = true;
    // A grid on a page that is not on top is not shown, nor are its cells.
    if (!grid->GetWidget() || !grid->GetWidget()->isVisible()) s.invisible = s.offscreen = true;
    if (!grid->IsWindowEnabled()) s.disabled = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The cell's place in the table.
  bool isSelected() const override {
    CUGCtrl* grid = Grid();
    return grid && Current(grid);
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return m_col; }
  int rowIndex() const override { return static_cast<int>(m_row); }
  long Row() const { return m_row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // A reader moves to the cell: it becomes the current one.
  QStringList actionNames() const override {
    return Data() ? QStringList{setFocusAction(), pressAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    CUGCtrl* grid = Grid();
    if (!grid || !Data() || (name != setFocusAction() && name != pressAction())) return;
    HWND self = grid->GetSafeHwnd();
    if (grid->m_CUGGrid && grid->m_CUGGrid->GetSafeHwnd()) grid->m_CUGGrid->SetFocus();
    if (CWnd::FromHandlePermanent(self) == grid) grid->GotoCell(GridCol(grid, m_col), GridRow(grid, m_row, m_col));
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QWidget> m_grid;
  long m_row;
  int m_col;
};

// The grid: a table of the data source's rows and columns.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridTable(QWidget* w) : QAccessibleWidget(w, QAccessible::Table) {}
  ~GridTable() override { Forget(); }

  CUGCtrl* Grid() const { return GridOf(widget()); }
  void Forget() {
    for (const auto& entry : m_cells) QAccessible::deleteAccessibleInterface(entry.second);
    m_cells.clear();
  }
  // The interface of a cell, made on first use.
  QAccessibleInterface* Cell(long row, int col) const {
    CUGCtrl* grid = Grid();
    if (!grid || row < -1 || col < -1 || row >= ReadRows(grid) || col >= ReadColumnCount(grid) ||
        (row == -1 && col == -1))
      return nullptr;
    const auto key = std::make_pair(row, col);
    auto it = m_cells.find(key);
    if (it != m_cells.end()) return QAccessible::accessibleInterface(it->second);
    // A reader that walks a whole full-size grid must not keep every cell
    // it passed: past a bound the cells start over, once the reading that
    // asked (which may hold one of them) is done.
    if (m_cells.size() >= kMaxCells && !m_forgetting) {
      m_forgetting = true;
      QPointer<QWidget> w(widget());
      QMetaObject::invokeMethod(
          qApp,
          [w] {
            if (!w) return;
            if (auto* table = dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(w.data()))) {
              table->Forget();
              table->m_forgetting = false;
            }
          },
          Qt::QueuedConnection);
    }
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(new GridCell(widget(), row, col));
    m_cells.emplace(key, id);
    return QAccessible::accessibleInterface(id);
  }

  // Named as the grid's label names it ("Status Names"), as a list is.
  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
      if (QWidget* label = LabelWidgetOf(widget()))
        if (QAccessibleInterface* l = QAccessible::queryAccessibleInterface(label)) text = l->text(QAccessible::Name);
    return text;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    CUGCtrl* grid = Grid();
    s.focusable = true;
    if (grid && AreaFocused(grid)) s.focused = true;
    return s;
  }
  int childCount() const override {
    CUGCtrl* grid = Grid();
    return grid ? Visible(grid).Count() + (EditorOf(grid) ? 1 : 0) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    CUGCtrl* grid = Grid();
    long row = 0;
    int col = 0;
    if (!grid) return nullptr;
    const Visible shown(grid);
    if (index == shown.Count()) return EditorOf(grid);
    if (!shown.CellOf(index, &row, &col)) return nullptr;
    return Cell(row, col);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    CUGCtrl* grid = Grid();
    if (grid && child && child == EditorOf(grid)) return Visible(grid).Count();
    const auto* cell = child ? dynamic_cast<const GridCell*>(child) : nullptr;
    if (!grid || !cell || cell->Grid() != grid) return -1;
    return Visible(grid).IndexOf(cell->rowIndex(), cell->columnIndex());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    CUGCtrl* grid = Grid();
    if (!grid) return nullptr;
    for (CUGArea* area : {grid->m_CUGGrid, grid->m_CUGTopHdg, grid->m_CUGSideHdg}) {
      QWidget* w = area ? area->GetClientWidget() : nullptr;
      if (!w || !w->isVisible()) continue;
      const QPoint local = w->mapFromGlobal(QPoint(x, y));
      if (!w->rect().contains(local)) continue;
      int col = 0;
      long row = 0;
      long readRow = 0;
      int readCol = 0;
      if (grid->GetCellFromPoint(area->GetArea(), local.x(), local.y(), &col, &row) == 0 &&
          ReadCellOf(grid, col, row, &readRow, &readCol))
        return Cell(readRow, readCol);
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    CUGCtrl* grid = Grid();
    if (QAccessibleInterface* editor = EditorOf(grid); editor && editor->state().focused) return editor;
    if (!grid || !AreaFocused(grid) || grid->GetNumberRows() <= 0 || grid->GetNumberCols() <= 0) return nullptr;
    return CurrentCell(grid);
  }
  // The reader's cell of the grid's current cell.
  QAccessibleInterface* CurrentCell(CUGCtrl* grid) const {
    long row = 0;
    int col = 0;
    return ReadCellOf(grid, grid->GetCurrentCol(), grid->GetCurrentRow(), &row, &col) ? Cell(row, col) : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return row >= 0 && column >= 0 ? Cell(row, column) : nullptr;
  }
  int selectedCellCount() const override {
    CUGCtrl* grid = Grid();
    return grid && grid->GetNumberRows() > 0 && grid->GetNumberCols() > 0 ? 1 : 0;
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    CUGCtrl* grid = Grid();
    if (!selectedCellCount()) return {};
    QAccessibleInterface* cell = CurrentCell(grid);
    return cell ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
  }
  QString columnDescription(int column) const override {
    CUGCtrl* grid = Grid();
    return grid ? Q(ReadText(grid, column, -1)) : QString();
  }
  QString rowDescription(int row) const override {
    CUGCtrl* grid = Grid();
    return grid ? Q(ReadText(grid, -1, row)) : QString();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override {
    CUGCtrl* grid = Grid();
    return grid ? ReadColumnCount(grid) : 0;
  }
  int rowCount() const override {
    CUGCtrl* grid = Grid();
    return grid ? static_cast<int>(ReadRows(grid)) : 0;
  }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int row) override {
    CUGCtrl* grid = Grid();
    long current = 0;
    int col = 0;
    if (!grid || !ReadCellOf(grid, grid->GetCurrentCol(), grid->GetCurrentRow(), &current, &col) || col < 0)
      return grid && grid->GotoRow(row * Span(grid)) == 0;
    return grid->GotoCell(GridCol(grid, col), GridRow(grid, row, col)) == 0;
  }
  bool selectColumn(int column) override {
    CUGCtrl* grid = Grid();
    return grid && column >= 0 && column < ReadColumnCount(grid) &&
           grid->GotoCell(GridCol(grid, column), GridRow(grid, grid->GetCurrentRow() / Span(grid), column)) == 0;
  }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

 private:
  static constexpr size_t kMaxCells = 8192;
  mutable bool m_forgetting = false;
  mutable std::map<std::pair<long, int>, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> GridCell::columnHeaderCells() const {
  auto* table = dynamic_cast<GridTable*>(parent());
  QAccessibleInterface* heading = table && Data() ? table->Cell(-1, m_col) : nullptr;
  return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> GridCell::rowHeaderCells() const {
  auto* table = dynamic_cast<GridTable*>(parent());
  CUGCtrl* grid = Grid();
  QAccessibleInterface* heading =
      table && grid && Data() && grid->GetSH_Width() > 0 ? table->Cell(m_row, -1) : nullptr;
  return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

// The grid's cell area, which holds the keyboard while the grid has it:
// the focus a reader is told of is there, so it reads as the grid's table
// (its name, its cells, its current cell), not as a nameless part of it.
class GridAreaAccessible : public QAccessibleWidget {
 public:
  explicit GridAreaAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Table) {}

  QAccessibleInterface* Table() const {
    QWidget* grid = widget()->parentWidget();
    return grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
  }
  QAccessibleInterface* parent() const override {
    QAccessibleInterface* t = Table();
    return t ? t->parent() : QAccessibleWidget::parent();
  }
  int childCount() const override {
    QAccessibleInterface* t = Table();
    return t ? t->childCount() : 0;
  }
  QAccessibleInterface* child(int index) const override {
    QAccessibleInterface* t = Table();
    return t ? t->child(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    QAccessibleInterface* t = Table();
    return t ? t->indexOfChild(child) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* t = Table();
    return t ? t->childAt(x, y) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    QAccessibleInterface* t = Table();
    return t ? t->focusChild() : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    QAccessibleInterface* table = Table();
    return table ? table->text(t) : QString();
  }
  QRect rect() const override {
    QAccessibleInterface* t = Table();
    return t ? t->rect() : QAccessibleWidget::rect();
  }
  QAccessible::State state() const override {
    QAccessibleInterface* t = Table();
    return t ? t->state() : QAccessibleWidget::state();
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    QAccessibleInterface* t = Table();
    if (type == QAccessible::TableInterface) return t ? t->interface_cast(type) : nullptr;
    return QAccessibleWidget::interface_cast(type);
  }
};

GridTable* TableOf(CUGCtrl* grid) {
  if (!AccessibilityListening() || !grid || !grid->GetWidget()) return nullptr;
  return dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(grid->GetWidget()));
}

}  // namespace

QAccessibleInterface* GridAccessible(QWidget* w, CUGCtrl*) { return new GridTable(w); }

QAccessibleInterface* GridAreaAccessibleOf(QWidget* w, CWnd* wnd) {
  auto* grid = wnd ? dynamic_cast<CUGCtrl*>(wnd->GetParent()) : nullptr;
  return grid && wnd == grid->m_CUGGrid ? new GridAreaAccessible(w) : nullptr;
}

void GridCurrentChanged(CUGCtrl* grid) {
  GridTable* table = TableOf(grid);
  if (!table || grid->GetNumberRows() <= 0 || grid->GetNumberCols() <= 0) return;
  QAccessibleInterface* cell = table->CurrentCell(grid);
  if (!cell) return;
  QAccessibleEvent selection(cell, QAccessible::Selection);
  uiqt::Announce(&selection);
  if (AreaFocused(grid)) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    uiqt::Announce(&focus);
  }
}

void GridCellEdited(CUGCtrl* grid, int col, long row) {
  GridTable* table = TableOf(grid);
  long readRow = 0;
  int readCol = 0;
  QAccessibleInterface* cell =
      table && ReadCellOf(grid, col, row, &readRow, &readCol) ? table->Cell(readRow, readCol) : nullptr;
  if (!cell) return;
  QAccessibleEvent named(cell, QAccessible::NameChanged);
  uiqt::Announce(&named);
}

void GridReset(CUGCtrl* grid) {
  if (!TableOf(grid)) return;
  QAccessibleTableModelChangeEvent reset(grid->GetWidget(), QAccessibleTableModelChangeEvent::ModelReset);
  uiqt::Announce(&reset);
}

void GridScrolled(CUGCtrl* grid) {
  if (!TableOf(grid)) return;
  QAccessibleEvent shown(grid->GetWidget(), QAccessible::VisibleDataChanged);
  uiqt::Announce(&shown);
}

}  // namespace uiqt
