#include "control/ui/NXMatrixPanel.h"

#include <algorithm>
#include <cstdio>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/TwoWayAudioDlg.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CNXMatrixPanel, CNXGroupPanel)

namespace {

// Height of the row of source names over the grid when every name reads
// across its column (two lines at most), and the most it takes when the
// names run upwards.
constexpr int kSourceHeaderHeight = 34;
constexpr int kMaxUpwardHeaderHeight = 120;
// Space the group boxes' captions take above their contents.
constexpr int kMatrixGroupCaption = 18;
// Room for the window's frame and caption when only the window rectangle
// is known.
constexpr int kFrameAllowance = 40;
// The active-salvos box of a short window: a few lines of its list.
constexpr int kMinActiveSalvosHeight = 48;
// What a reader calls the grid.
constexpr const char* kGridName = "Crosspoints";
// The least height of a zoom or preset key, and of the preset group round
// its keys (its caption above, its margins of 10).
constexpr int kMinKeyHeight = 22;
constexpr int kMinPresetGroupHeight = 15 + 2 * 10 + kMinKeyHeight;
// The face of a cell whose crosspoint waits in the preset for its Take.
constexpr COLORREF kPendingTint = RGB(112, 128, 144);

}  // namespace

// The grid of the matrix panel: source names over the columns, destination
// names before the rows, and a circle per routed level in each cell. It
// scrolls, with its own bars, when the cells would be smaller than kMinCell.
class CMatrixGrid : public CWnd {
 public:
  enum : UINT { kHorzBarId = 1, kVertBarId = 2 };
  // Bit 14 of a key-down's flags: the key was already down (a repeat).
  static constexpr UINT kKeyWasDown = 1u << 14;
  explicit CMatrixGrid(CNXMatrixPanel* panel) : m_panel(panel) {}

  BOOL CreateGrid(CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, "", WS_CHILD | WS_BORDER | WS_TABSTOP, CRect(0, 0, 10, 10), parent, id)) return FALSE;
    // The bars are controls of their own: they show whatever the window's
    // style, and the mouse and the keyboard reach them.
    m_hBar.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 10, 10), this, kHorzBarId);
    m_vBar.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 10, 10), this, kVertBarId);
    return TRUE;
  }
  int Columns() const {
    const CControlMap* map = m_panel->GetControlMap();
    return map ? map->GetSourceGroupSize() : 0;
  }
  int Rows() const {
    const CControlMap* map = m_panel->GetControlMap();
    return map ? map->GetDestinationGroupSize() : 0;
  }
  int HeaderWidth() const { return std::max(20, m_panel->GetPreferences().m_Sizes.destinationWidth); }
  int HeaderHeight() const { return m_header; }
  bool IsUpward() const { return m_upward; }
  CScrollBar* Bar(int bar) { return bar == SB_HORZ ? &m_hBar : &m_vBar; }

  // Cell size from the zoom and the room the grid has, then the scroll
  // bars for what does not fit.
  void Recompute() {
    CRect client;
    GetClientRect(&client);
    const int cols = std::max(1, Columns()), rows = std::max(1, Rows());
    const int across = (client.Width() - HeaderWidth()) / cols;
    MeasureHeads(std::max(CNXMatrixPanel::kMinCell, std::min(across, 200)) * m_panel->GetZoom());
    const int fit = std::min((client.Width() - HeaderWidth()) / cols, (client.Height() - m_header) / rows);
    m_cell = std::max(CNXMatrixPanel::kMinCell, std::min(fit, 200)) * m_panel->GetZoom();
    // A bar takes room from the other direction, which may then need its
    // own bar.
    const int thick = GetSystemMetrics(SM_CXVSCROLL);
    bool needH = false, needV = false;
    for (int pass = 0; pass < 2; ++pass) {
      needH = HeaderWidth() + Columns() * m_cell > client.Width() - (needV ? thick : 0);
      needV = m_header + Rows() * m_cell > client.Height() - (needH ? thick : 0);
    }
    m_area = CRect(0, 0, std::max(0, client.Width() - (needV ? thick : 0)),
                   std::max(0, client.Height() - (needH ? thick : 0)));
    m_visibleCols = std::max(1, (m_area.Width() - HeaderWidth()) / m_cell);
    m_visibleRows = std::max(1, (m_area.Height() - m_header) / m_cell);
    m_hRange = needH ? std::max(0, Columns() - m_visibleCols) : 0;
    m_vRange = needV ? std::max(0, Rows() - m_visibleRows) : 0;
    m_firstCol = std::min(m_firstCol, m_hRange);
    m_firstRow = std::min(m_firstRow, m_vRange);
    SetBar(m_hBar, needH, m_hRange, m_visibleCols, m_firstCol,
           CRect(0, m_area.bottom, m_area.right, client.bottom));
    SetBar(m_vBar, needV, m_vRange, m_visibleRows, m_firstRow,
           CRect(m_area.right, 0, client.right, m_area.bottom));
    Invalidate();
    NotifyWinEvent(EVENT_OBJECT_REORDER, this, OBJID_CLIENT, CHILDID_SELF);
  }

  // Scrolls so that the cell is whole in view.
  void ShowCell(int column, int row) {
    const int firstCol = m_firstCol, firstRow = m_firstRow;
    if (column >= 0) {
      if (column < m_firstCol) m_firstCol = column;
      if (column >= m_firstCol + m_visibleCols) m_firstCol = column - m_visibleCols + 1;
      m_firstCol = std::max(0, std::min(m_firstCol, m_hRange));
      m_hBar.SetScrollPos(m_firstCol);
    }
    if (row >= 0) {
      if (row < m_firstRow) m_firstRow = row;
      if (row >= m_firstRow + m_visibleRows) m_firstRow = row - m_visibleRows + 1;
      m_firstRow = std::max(0, std::min(m_firstRow, m_vRange));
      m_vBar.SetScrollPos(m_firstRow);
    }
    Invalidate();
    if (m_firstCol != firstCol || m_firstRow != firstRow)
      NotifyWinEvent(EVENT_OBJECT_REORDER, this, OBJID_CLIENT, CHILDID_SELF);
  }

  CRect CellRect(int column, int row) const {
    if (column < m_firstCol || row < m_firstRow || column >= Columns() || row >= Rows()) return CRect();
    const int x = HeaderWidth() + (column - m_firstCol) * m_cell;
    const int y = m_header + (row - m_firstRow) * m_cell;
    if (x >= m_area.right || y >= m_area.bottom) return CRect();
    return CRect(x, y, x + m_cell, y + m_cell);
  }

  bool HitCell(CPoint p, int* column, int* row) const {
    if (p.x < HeaderWidth() || p.y < m_header || m_cell <= 0) return false;
    *column = m_firstCol + (p.x - HeaderWidth()) / m_cell;
    *row = m_firstRow + (p.y - m_header) / m_cell;
    return *column < Columns() && *row < Rows();
  }

  CString SourceName(int column) const {
    const CLogicalSource* s = m_panel->GetRouterImage().GetLogicalSource(m_panel->GetControlMap()->GetSourceAt(column));
    return s ? CString(s->GetName()) : CString();
  }
  CString DestinationName(int row) const {
    const CLogicalDestination* d =
        m_panel->GetRouterImage().GetLogicalDestination(m_panel->GetControlMap()->GetDestinationAt(row));
    return d ? CString(d->GetName()) : CString();
  }

  // A reader reads the grid as a table of what is in view: the column
  // headings, then each row's heading and cells; the current cell is the
  // focused one while the grid has the keyboard.
  int ColumnsInView() const {
    int n = 0;
    while (m_firstCol + n < Columns() && !CellRect(m_firstCol + n, m_firstRow).IsRectEmpty()) ++n;
    return n;
  }
  int RowsInView() const {
    int n = 0;
    while (m_firstRow + n < Rows() && !CellRect(m_firstCol, m_firstRow + n).IsRectEmpty()) ++n;
    return n;
  }
  int GetAccessibleChildCount() override {
    if (!m_panel->GetControlMap()) return 0;
    const int cols = ColumnsInView();
    return cols + RowsInView() * (cols + 1);
  }
  // The item of a cell in view, 0 for a cell out of view.
  int ItemOfCell(int column, int row) const {
    const int cols = ColumnsInView();
    if (column < m_firstCol || column >= m_firstCol + cols || row < m_firstRow || row >= m_firstRow + RowsInView())
      return 0;
    return 1 + cols + (row - m_firstRow) * (cols + 1) + 1 + (column - m_firstCol);
  }
  BOOL GetAccessibleItem(int child, ACCITEM* item) override {
    if (!item) return FALSE;
    const bool focused = GetSafeHwnd() && GetFocus() == this;
    if (child == CHILDID_SELF) {
      item->role = ROLE_SYSTEM_TABLE;
      item->name = kGridName;
      item->state = STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
      if (GetSafeHwnd()) GetClientRect(&item->rect);
      return TRUE;
    }
    if (!m_panel->GetControlMap() || child < 1 || child > GetAccessibleChildCount()) return FALSE;
    const int cols = ColumnsInView();
    if (child <= cols) {
      const int column = m_firstCol + child - 1;
      const CRect cell = CellRect(column, m_firstRow);
      item->role = ROLE_SYSTEM_COLUMNHEADER;
      item->name = SourceName(column);
      item->rect = CRect(cell.left, 0, cell.right, m_header);
      return TRUE;
    }
    const int k = child - 1 - cols;
    const int row = m_firstRow + k / (cols + 1);
    const int column = m_firstCol + k % (cols + 1) - 1;
    if (column < m_firstCol) {
      const CRect cell = CellRect(m_firstCol, row);
      item->role = ROLE_SYSTEM_ROWHEADER;
      item->name = DestinationName(row);
      item->rect = CRect(0, cell.top, HeaderWidth(), cell.bottom);
      return TRUE;
    }
    // The crosspoint by its source and destination, its value the levels
    // that route it now (the circles drawn in it).
    item->role = ROLE_SYSTEM_CELL;
    item->name = SourceName(column) + ", " + DestinationName(row);
    const int source = m_panel->GetControlMap()->GetSourceAt(column);
    const CNXBitFlag shown = m_panel->ShownLevels();
    CString routed;
    for (int level = 0; level < 8 && source >= 0; ++level) {
      if (!shown.TestBit(level) || m_panel->GetShownSource(level, row) != source) continue;
      if (!routed.IsEmpty()) routed += ", ";
      routed += m_panel->GetRouterImage().GetLevelName(level);
    }
    item->value = routed;
    item->state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    if (!routed.IsEmpty()) item->state |= STATE_SYSTEM_CHECKED;
    if (column == m_curCol && row == m_curRow) item->state |= STATE_SYSTEM_SELECTED | (focused ? STATE_SYSTEM_FOCUSED : 0);
    item->rect = CellRect(column, row);
    return TRUE;
  }
  // The cell the keyboard is on, told to a reader.
  void AnnounceCurrent() {
    if (GetSafeHwnd() && GetFocus() == this)
      if (const int item = ItemOfCell(m_curCol, m_curRow)) NotifyWinEvent(EVENT_OBJECT_FOCUS, this, OBJID_CLIENT, item);
  }

  // Repaints the row of a destination after a status change.
  void InvalidateDestination(int destination) {
    const CControlMap* map = m_panel->GetControlMap();
    if (!map) return;
    for (int r = 0; r < Rows(); ++r) {
      if (map->GetDestinationAt(r) != destination) continue;
      CRect rc = CellRect(m_firstCol, r);
      if (rc.IsRectEmpty()) continue;
      CRect client;
      GetClientRect(&client);
      rc.left = 0;
      rc.right = client.right;
      InvalidateRect(&rc, FALSE);
    }
  }

 protected:
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnSize(UINT, int, int) override { Recompute(); }

  void OnPaint() override {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(&client, face);
    dc.FillSolidRect(HeaderWidth(), m_header, client.Width() - HeaderWidth(),
                     client.Height() - m_header, GetSysColor(COLOR_WINDOW));
    CGdiObject* oldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    const CControlMap* map = m_panel->GetControlMap();
    CPen gridPen(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* oldPen = dc.SelectObject(&gridPen);
    if (map) {
      // Source names over the columns, destination names before the rows.
      for (int c = m_firstCol; c < Columns(); ++c) {
        CRect cell = CellRect(c, m_firstRow);
        if (cell.IsRectEmpty()) break;
        CRect head(cell.left, 0, cell.right, m_header);
        const CString name = SourceName(c);
        if (m_upward && m_upwardFont.GetSafeHandle()) {
          // From the header's foot upwards, centred on the column.
          CFont* across = dc.SelectObject(&m_upwardFont);
          const int lineHeight = dc.GetTextExtent("Ag").cy;
          dc.TextOut(cell.left + (m_cell - lineHeight) / 2, m_header - 3, name);
          dc.SelectObject(across);
        } else {
          dc.DrawText(name, &head, DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS);
        }
        dc.MoveTo(cell.left, 0);
        dc.LineTo(cell.left, std::min<int>(client.bottom, m_header + (Rows() - m_firstRow) * m_cell));
      }
      for (int r = m_firstRow; r < Rows(); ++r) {
        CRect cell = CellRect(m_firstCol, r);
        if (cell.IsRectEmpty()) break;
        CRect head(2, cell.top, HeaderWidth() - 2, cell.bottom);
        const CString name = DestinationName(r);
        dc.DrawText(name, &head, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        dc.MoveTo(0, cell.top);
        dc.LineTo(std::min<int>(client.right, HeaderWidth() + (Columns() - m_firstCol) * m_cell), cell.top);
      }
      // Close the grid after its last visible column and row.
      const int right = std::min<int>(client.right, HeaderWidth() + (Columns() - m_firstCol) * m_cell);
      const int bottom = std::min<int>(client.bottom, m_header + (Rows() - m_firstRow) * m_cell);
      if (right < client.right) dc.FillSolidRect(right + 1, 0, client.right - right - 1, client.bottom, face);
      if (bottom < client.bottom) dc.FillSolidRect(0, bottom + 1, client.right, client.bottom - bottom - 1, face);
      dc.MoveTo(right, 0);
      dc.LineTo(right, bottom);
      dc.MoveTo(0, bottom);
      dc.LineTo(right, bottom);
      PaintCircles(dc);
      // The current cell, while the grid has the keyboard.
      if (GetFocus() == this) {
        CRect current = CellRect(m_curCol, m_curRow);
        if (!current.IsRectEmpty()) {
          current.DeflateRect(1, 1);
          dc.DrawFocusRect(&current);
        }
      }
    }
    dc.SelectObject(oldPen);
    if (oldFont) dc.SelectObject(oldFont);
  }

  void OnLButtonDown(UINT, CPoint point) override {
    SetFocus();
    int column = 0, row = 0;
    if (!HitCell(point, &column, &row)) return;
    SetCurrent(column, row);
    m_panel->TakeCell(column, row);
  }

  // The cell the keyboard is on, brought into view.
  void SetCurrent(int column, int row) {
    m_curCol = std::max(0, std::min(column, Columns() - 1));
    m_curRow = std::max(0, std::min(row, Rows() - 1));
    ShowCell(m_curCol, m_curRow);
    AnnounceCurrent();
  }

  // The arrows, Home and End, Page Up and Page Down move the current cell;
  // Space or Return takes it, as a click does.
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
      case VK_LEFT: SetCurrent(m_curCol - 1, m_curRow); return;
      case VK_RIGHT: SetCurrent(m_curCol + 1, m_curRow); return;
      case VK_UP: SetCurrent(m_curCol, m_curRow - 1); return;
      case VK_DOWN: SetCurrent(m_curCol, m_curRow + 1); return;
      case VK_HOME: SetCurrent(0, ctrl ? 0 : m_curRow); return;
      case VK_END: SetCurrent(Columns() - 1, ctrl ? Rows() - 1 : m_curRow); return;
      case VK_PRIOR: SetCurrent(m_curCol, m_curRow - m_visibleRows); return;
      case VK_NEXT: SetCurrent(m_curCol, m_curRow + m_visibleRows); return;
      case VK_SPACE:
      case VK_RETURN:
        if (!(flags & kKeyWasDown) && m_curCol < Columns() && m_curRow < Rows()) m_panel->TakeCell(m_curCol, m_curRow);
        return;
      default: CWnd::OnKeyDown(key, repeat, flags);
    }
  }
  void OnSetFocus(CWnd* old) override {
    CWnd::OnSetFocus(old);
    Invalidate();
    AnnounceCurrent();
  }
  void OnKillFocus(CWnd* next) override {
    CWnd::OnKillFocus(next);
    Invalidate();
  }

  // From the grid's own bars (and from callers that scroll it).
  void OnHScroll(UINT code, UINT pos, CScrollBar*) override { Scroll(SB_HORZ, code, static_cast<int>(pos)); }
  void OnVScroll(UINT code, UINT pos, CScrollBar*) override { Scroll(SB_VERT, code, static_cast<int>(pos)); }
  BOOL OnMouseWheel(UINT, short delta, CPoint) override {
    Scroll(SB_VERT, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return TRUE;
  }

 private:
  // A bar shown only where something is out of view; its thumb is the
  // share of the columns or rows in view.
  static void SetBar(CScrollBar& bar, bool shown, int range, int page, int pos, const CRect& place) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, range + page - 1, static_cast<UINT>(page), pos, 0};
    bar.SetScrollInfo(&si, TRUE);
    if (shown) bar.MoveWindow(&place, TRUE);
    bar.ShowWindow(shown ? SW_SHOW : SW_HIDE);
  }

  void Scroll(int bar, UINT code, int pos) {
    int& first = bar == SB_HORZ ? m_firstCol : m_firstRow;
    const int range = bar == SB_HORZ ? m_hRange : m_vRange;
    int next = first;
    switch (code) {
      case SB_LINEUP: next -= 1; break;
      case SB_LINEDOWN: next += 1; break;
      case SB_PAGEUP: next -= bar == SB_HORZ ? m_visibleCols : m_visibleRows; break;
      case SB_PAGEDOWN: next += bar == SB_HORZ ? m_visibleCols : m_visibleRows; break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: next = pos; break;
      case SB_TOP: next = 0; break;
      case SB_BOTTOM: next = range; break;
      default: return;
    }
    next = std::max(0, std::min(next, range));
    if (next == first) return;
    first = next;
    Bar(bar)->SetScrollPos(first);
    Invalidate();
    NotifyWinEvent(EVENT_OBJECT_REORDER, this, OBJID_CLIENT, CHILDID_SELF);
  }

  // One circle per shown level that routes the column's source; levels
  // nest from the outside in. With UseAFVColor a source routed on every
  // shown level is one circle in the AFV colour.
  void PaintCircles(CDC& dc) {
    const CPreferences& prefs = m_panel->GetPreferences();
    const PanelSizes& sizes = prefs.m_Sizes;
    int diameter = m_cell * std::max(0, sizes.circleRatio) / 100;
    diameter = std::max(diameter, sizes.minCircleSize);
    diameter = std::min(diameter, std::max(sizes.maxCircleSize, 0));
    diameter = std::min(diameter, m_cell - 2);
    if (diameter < 2) diameter = std::min(m_cell - 2, 4);
    const CNXBitFlag shown = m_panel->ShownLevels();
    std::vector<int> levels;
    for (int k = 0; k < 8; ++k)
      if (shown.TestBit(k)) levels.push_back(k);
    if (levels.empty()) return;
    const int n = static_cast<int>(levels.size());
    CPen outline(PS_SOLID, 1, RGB(64, 64, 64));
    CPen* previous = dc.SelectObject(&outline);
    for (int r = m_firstRow; r < Rows(); ++r) {
      if (CellRect(m_firstCol, r).IsRectEmpty()) break;
      std::vector<int> sources(levels.size());
      bool allSame = true;
      for (int i = 0; i < n; ++i) {
        sources[i] = m_panel->GetShownSource(levels[i], r);
        if (sources[i] != sources[0]) allSame = false;
      }
      std::vector<int> pending(levels.size());
      for (int i = 0; i < n; ++i) pending[i] = m_panel->GetPendingSource(levels[i], r);
      for (int c = m_firstCol; c < Columns(); ++c) {
        const CRect cell = CellRect(c, r);
        if (cell.IsRectEmpty()) break;
        const int source = m_panel->GetControlMap()->GetSourceAt(c);
        const CPoint mid = cell.CenterPoint();
        // A crosspoint of the preset: the cell tinted, and a ring per level
        // that the Take will route, drawn over what is routed now.
        const bool isPending = source >= 0 && std::find(pending.begin(), pending.end(), source) != pending.end();
        if (isPending) dc.FillSolidRect(cell.left + 1, cell.top + 1, cell.Width() - 1, cell.Height() - 1, kPendingTint);
        PaintRouted(dc, prefs, levels, sources, allSame, source, mid, diameter);
        if (!isPending) continue;
        for (int i = 0; i < n; ++i) {
          if (pending[i] != source) continue;
          const int d = std::max(4, std::min(m_cell - 2, diameter + 4) * (n - i) / n);
          CPen ring(PS_SOLID, 2, m_panel->GetRouterImage().GetLevelColor(levels[i]));
          CPen* oldPen = dc.SelectObject(&ring);
          CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
          dc.Ellipse(mid.x - d / 2, mid.y - d / 2, mid.x + (d + 1) / 2, mid.y + (d + 1) / 2);
          if (oldBrush) dc.SelectObject(oldBrush);
          dc.SelectObject(oldPen);
        }
      }
    }
    dc.SelectObject(previous);
  }

  // The circles of what the row's destination is routed to now.
  void PaintRouted(CDC& dc, const CPreferences& prefs, const std::vector<int>& levels, const std::vector<int>& sources,
                   bool allSame, int source, CPoint mid, int diameter) {
    const int n = static_cast<int>(levels.size());
    if (prefs.m_Sizes.useAFVColor && n > 1 && allSame && sources[0] == source && source >= 0) {
      CBrush b(prefs.m_LevelColors.afv);
      CBrush* old = dc.SelectObject(&b);
      const int d = diameter;
      dc.Ellipse(mid.x - d / 2, mid.y - d / 2, mid.x + (d + 1) / 2, mid.y + (d + 1) / 2);
      dc.SelectObject(old);
      return;
    }
    for (int i = 0; i < n; ++i) {
      if (sources[i] != source || source < 0) continue;
      const int d = std::max(2, diameter * (n - i) / n);
      CBrush b(m_panel->GetRouterImage().GetLevelColor(levels[i]));
      CBrush* old = dc.SelectObject(&b);
      dc.Ellipse(mid.x - d / 2, mid.y - d / 2, mid.x + (d + 1) / 2, mid.y + (d + 1) / 2);
      dc.SelectObject(old);
    }
  }


  // Whether every source name reads across a column of the width: at most
  // two words, each as wide as the column. When one does not, all names
  // run upwards and the header grows to the longest (within a bound), so
  // that no name is cut.
  void MeasureHeads(int cell) {
    const CControlMap* map = m_panel->GetControlMap();
    CClientDC dc(this);
    CGdiObject* old = dc.SelectStockObject(DEFAULT_GUI_FONT);
    bool across = true;
    int longest = 0;
    for (int c = 0; map && c < Columns(); ++c) {
      const CString name = SourceName(c);
      longest = std::max<int>(longest, dc.GetTextExtent(name).cx);
      int words = 0;
      for (int start = 0; start < name.GetLength();) {
        int end = name.Find(' ', start);
        if (end < 0) end = name.GetLength();
        if (end > start) {
          ++words;
          if (dc.GetTextExtent(name.Mid(start, end - start)).cx > cell - 2) across = false;
        }
        start = end + 1;
      }
      if (words > 2) across = false;
    }
    if (!m_upwardFont.GetSafeHandle()) {
      LOGFONT lf{};
      if (CFont* gui = dc.GetCurrentFont(); gui && gui->GetLogFont(&lf)) {
        lf.lfEscapement = lf.lfOrientation = 900;
        m_upwardFont.CreateFontIndirect(&lf);
      }
    }
    if (old) dc.SelectObject(old);
    m_upward = !across;
    m_header = across ? kSourceHeaderHeight : std::clamp(longest + 8, kSourceHeaderHeight, kMaxUpwardHeaderHeight);
  }

  CNXMatrixPanel* m_panel;
  int m_header = kSourceHeaderHeight;
  bool m_upward = false;
  CFont m_upwardFont;
  int m_cell = CNXMatrixPanel::kMinCell;
  int m_firstCol = 0, m_firstRow = 0;
  int m_hRange = 0, m_vRange = 0;
  int m_visibleCols = 1, m_visibleRows = 1;
  int m_curCol = 0, m_curRow = 0;
  // The client area less the bars: where the cells are.
  CRect m_area;
  CScrollBar m_hBar, m_vBar;
};

CNXMatrixPanel::CNXMatrixPanel(const char* panelFilePath) : CNXGroupPanel(panelFilePath) {
  MapCommandRange(IDC_LEVEL_BUTTON, IDC_LEVEL_BUTTON + 7, &CNXMatrixPanel::OnLevelButton);
  MapCommand(IDC_ZOOM_IN, &CNXMatrixPanel::OnZoomIn);
  MapCommand(IDC_ZOOM_OUT, &CNXMatrixPanel::OnZoomOut);
  // The grid shows the preset while it is pending: from empty when a
  // salvo is preset, and gone again after Take or Cancel.
  MapCommand(ID_SALVO_EXECUTE, [this] {
    ClearPresetTable();
    OnSalvoExecute();
    if (m_grid) m_grid->Invalidate();
  });
  MapCommand(ID_PRESET_TAKE, [this] {
    OnPresetTake();
    ClearPresetTable();
    if (m_grid) m_grid->Invalidate();
  });
  MapCommand(ID_PRESET_CANCEL, [this] {
    OnPresetCancel();
    ClearPresetTable();
    if (m_grid) m_grid->Invalidate();
  });
}

CNXMatrixPanel::~CNXMatrixPanel() = default;

CWnd* CNXMatrixPanel::GetGrid() const { return m_grid.get(); }

bool CNXMatrixPanel::AreSourceNamesUpward() const { return m_grid && m_grid->IsUpward(); }

int CNXMatrixPanel::GetSourceHeaderHeight() const { return m_grid ? m_grid->HeaderHeight() : 0; }

CCustomButton* CNXMatrixPanel::GetLevelButton(int level) const {
  return level >= 0 && level < 8 ? m_levelButtons[level].get() : nullptr;
}

CRect CNXMatrixPanel::GetCellRect(int column, int row) const {
  return m_grid ? m_grid->CellRect(column, row) : CRect();
}

int CNXMatrixPanel::GetShownSource(int level, int row) const {
  if (!ShownLevels().TestBit(level) || !GetControlMap()) return -1;
  const int destination = GetControlMap()->GetDestinationAt(row);
  return destination < 0 ? -1 : GetLiveCrosspoint(level, destination);
}

int CNXMatrixPanel::GetPendingSource(int level, int row) const {
  if (!IsPresetPending() || !ShownLevels().TestBit(level) || !GetControlMap()) return -1;
  const int destination = GetControlMap()->GetDestinationAt(row);
  return destination < 0 ? -1 : GetPresetCrosspoint(level, destination);
}

int CNXMatrixPanel::OnCreate(LPCREATESTRUCT lpcs) {
  if (CreatePanel(lpcs) == -1) return -1;
  const CRect none(0, 0, 10, 10);
  m_grid = std::make_unique<CMatrixGrid>(this);
  m_grid->CreateGrid(this, IDC_GRID);
  m_levelGroup = std::make_unique<CButton>();
  m_levelGroup->Create("Levels", WS_CHILD | BS_GROUPBOX, none, this, IDC_LEVEL_GROUP);
  for (int k = 0; k < 8; ++k) {
    m_levelButtons[k] = std::make_unique<CCustomButton>();
    m_levelButtons[k]->Create(nullptr, "", WS_CHILD, none, this, IDC_LEVEL_BUTTON + k);
    m_levelButtons[k]->EnableDrag(0);
  }
  m_zoomGroup = std::make_unique<CButton>();
  m_zoomGroup->Create("Zoom", WS_CHILD | BS_GROUPBOX, none, this, IDC_ZOOM_GROUP);
  m_zoomIn = std::make_unique<CCustomButton>();
  m_zoomIn->Create(nullptr, "Zoom In", WS_CHILD, none, this, IDC_ZOOM_IN);
  m_zoomIn->EnableDrag(0);
  m_zoomOut = std::make_unique<CCustomButton>();
  m_zoomOut->Create(nullptr, "Zoom Out", WS_CHILD, none, this, IDC_ZOOM_OUT);
  m_zoomOut->EnableDrag(0);
  m_created = 1;
  return 0;
}

bool CNXMatrixPanel::ReloadPanel() {
  CRouterImage& image = GetRouterImage();
  m_takeLevels = ShownLevels();
  for (int k = 0; k < 8; ++k) {
    m_levelColors[k] = image.GetLevelColor(k);
    CCustomButton* b = m_levelButtons[k].get();
    b->SetText(image.GetLevelName(k));
    b->SetFaceColor(GetSysColor(COLOR_BTNFACE));
    b->SetCheckedFaceColor(m_levelColors[k]);
    b->SetCheck(m_takeLevels.TestBit(k));
    ColorLevelCaption(k);
  }
  if (CNXSalvoControl* salvos = GetSalvoControl()) {
    salvos->SetEditColor(GetPreferences().m_Preferences.salvoBackground);
    if (IsUseTake()) salvos->SetExecuteCaption(1);
  }
  if (CCustomButton* b = GetSalvoButton()) b->ShowWindow(SW_HIDE);
  return true;
}

void CNXMatrixPanel::OnCrosspointChanged(int flags, int level, int destination, int source) {
  CNXSoftPanel::OnCrosspointChanged(flags, level, destination, source);
  if (m_closing || !m_grid || level < 0 || level >= 8) return;
  m_grid->InvalidateDestination(destination);
}

void CNXMatrixPanel::OnLeaveSalvoEdit() {
  CNXSoftPanel::OnLeaveSalvoEdit();
  // After an edit the groups follow this panel's rules again: the preset
  // group only with UseTake, the active salvos only with ShowActiveSalvos.
  ApplyGroupVisibility();
}

int CNXMatrixPanel::TakeCell(int column, int row) {
  const CControlMap* map = GetControlMap();
  if (!map || m_closing) return 0;
  const int source = map->GetSourceAt(column);
  const int destination = map->GetDestinationAt(row);
  if (source < 0 || destination < 0) return 0;
  // Only the levels on which the destination exists; with none of them
  // left the take says so, as every take the router could not make does.
  CNXBitFlag levels = m_takeLevels;
  if (const CLogicalDestination* d = GetRouterImage().GetLogicalDestination(destination))
    levels.SetValue(levels.Value() & d->GetValidLevelFlags().Value());
  return TakeSource(&levels, source, destination, 1);
}

void CNXMatrixPanel::OnTwoWayAudio() {
  const PanelBidirectionalRouting& routing = GetPreferences().m_BidirectionalRouting;
  if (!routing.enabled || routing.ports.size() < 2 || m_closing) return;
  CTwoWayAudioDlg dlg(this);
  // Only the ports actually read: NumberOfPorts may promise more.
  for (const PanelBidirectionalPort& port : routing.ports) dlg.AddPort(port.text, port.first, port.second);
  if (dlg.DoModal() != IDOK) return;
  TakeTwoWay(dlg.m_portA, dlg.m_portB, dlg.m_aListeners, dlg.m_bListeners);
}

void CNXMatrixPanel::TakeTwoWay(int portA, int portB, const std::vector<unsigned short>& aListeners,
                                const std::vector<unsigned short>& bListeners) {
  const std::vector<PanelBidirectionalPort>& ports = GetPreferences().m_BidirectionalRouting.ports;
  const int count = static_cast<int>(ports.size());
  if (portA < 0 || portA >= count || portB < 0 || portB >= count) return;
  const CRouterImage& image = GetRouterImage();
  const CNXBitFlag levels(m_routerLevels.Value() & 0xFF);
  auto take = [&](int sourcePort, int destinationPort) {
    if (destinationPort < 0 || destinationPort >= count || m_closing) return;
    const int source = ports[static_cast<size_t>(sourcePort)].first;
    const int destination = ports[static_cast<size_t>(destinationPort)].second;
    // The panel file may name objects this database does not have.
    if (source < 0 || source >= image.GetSourceCount()) return;
    if (destination < 0 || destination >= image.GetDestinationCount()) return;
    TakeSource(&levels, source, destination, 1);
  };
  take(portA, portB);
  for (unsigned short listener : aListeners) {
    PumpMessages();
    take(portA, listener);
  }
  take(portB, portA);
  for (unsigned short listener : bListeners) {
    PumpMessages();
    take(portB, listener);
  }
}

BOOL CNXMatrixPanel::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == kTwoWayKey && GetKeyState(VK_CONTROL) < 0 &&
      GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
    const PanelBidirectionalRouting& routing = GetPreferences().m_BidirectionalRouting;
    if (routing.enabled && routing.ports.size() >= 2) {
      OnTwoWayAudio();
      return TRUE;
    }
  }
  return CNXSoftPanel::PreTranslateMessage(pMsg);
}

void CNXMatrixPanel::OnLevelButton(UINT id) {
  const int level = static_cast<int>(id - IDC_LEVEL_BUTTON);
  CCustomButton* b = GetLevelButton(level);
  if (!b || !ShownLevels().TestBit(level)) return;
  // The button toggled itself; the take levels follow it.
  m_takeLevels.SetBit(level, b->GetCheck() ? 1 : 0);
  ColorLevelCaption(level);
  b->Invalidate();
}

// A chosen level shows its colour; the caption stays readable on dark ones.
void CNXMatrixPanel::ColorLevelCaption(int level) {
  CCustomButton* b = GetLevelButton(level);
  if (!b) return;
  const COLORREF c = m_levelColors[level];
  const int luminance = (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
  b->SetTextColor(b->GetCheck() && luminance < 128 ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT));
}

void CNXMatrixPanel::OnZoomIn() {
  if (m_zoom >= kMaxZoom) return;
  ++m_zoom;
  if (m_grid) m_grid->Recompute();
}

void CNXMatrixPanel::OnZoomOut() {
  if (m_zoom <= 1) return;
  --m_zoom;
  if (m_grid) m_grid->Recompute();
}

void CNXMatrixPanel::OnSize(UINT nType, int cx, int cy) {
  CNXSoftPanel::OnSize(nType, cx, cy);
  if (m_created && nType != SIZE_MINIMIZED) LayoutControls();
}

// The grid takes the client area left of the control section; the
// section stacks the level buttons, the zoom buttons, the salvo group,
// the preset group and the active-salvos box.
void CNXMatrixPanel::LayoutControls() {
  // Growing the window below sizes it again.
  if (!m_created || m_laying) return;
  struct Guard {
    int& flag;
    explicit Guard(int& f) : flag(f) { flag = 1; }
    ~Guard() { flag = 0; }
  } guard(m_laying);
  const CPreferences& prefs = GetPreferences();
  const PanelSizes& s = prefs.m_Sizes;
  const int m = std::max(0, s.margin);
  const int top = std::max(0, s.topMargin);
  const int section = std::max(2 * m + 40, s.controlSectionWidth);
  const int bw = std::max(10, s.controlButtonWidth), bh = std::max(10, s.controlButtonHeight);

  // A panel file without a window (8, 8, 8, 8) would leave no room at all.
  // The window rectangle is measured, not the client area, which is not
  // sized before the window is first shown.
  const int minWidth = section + 2 * m + std::max(20, s.destinationWidth) + 8 * kMinCell + kFrameAllowance;
  const int minHeight = top + 2 * m + 300 + kFrameAllowance;
  CRect window;
  GetWindowRect(&window);
  if (window.Width() < minWidth || window.Height() < minHeight)
    SetWindowPos(nullptr, 0, 0, std::max<int>(window.Width(), minWidth), std::max<int>(window.Height(), minHeight),
                 SWP_NOMOVE | SWP_NOZORDER);
  CRect client;
  GetClientRect(&client);

  const int x = client.right - section;
  const int width = section - m;
  int y = top;

  // Level buttons: two to a row.
  int shown = 0;
  for (int k = 0; k < 8; ++k) {
    CCustomButton* b = m_levelButtons[k].get();
    if (!ShownLevels().TestBit(k)) {
      b->ShowWindow(SW_HIDE);
      continue;
    }
    const int col = shown % 2, row = shown / 2;
    const int bx = x + m + col * (std::min(bw, (width - 3 * m) / 2) + m);
    const int by = y + kMatrixGroupCaption + row * (bh + 5);
    b->MoveWindow(bx, by, std::min(bw, (width - 3 * m) / 2), bh);
    b->ShowWindow(SW_SHOW);
    ++shown;
  }
  const int levelRows = (shown + 1) / 2;
  const int levelHeight = kMatrixGroupCaption + levelRows * (bh + 5) + 5;
  m_levelGroup->MoveWindow(x, y, width, levelHeight);
  m_levelGroup->ShowWindow(SW_SHOW);
  y += levelHeight + m;

  // The groups below as the panel file sizes them. In a short window (the
  // wizard writes 480 high) the active-salvos box gives up room first, down
  // to a few lines, then the preset group and the zoom group, so the stack
  // ends inside the window.
  const PanelPreferences& p = prefs.m_Preferences;
  // Short of room the keys of the zoom and preset groups keep a height
  // that shows their captions.
  const int minZoomHeight = kMatrixGroupCaption + kMinKeyHeight + 5;
  int zoomHeight = std::max(minZoomHeight, s.zoomGroupHeight);
  int activeHeight = std::max(30, p.activeSalvosGroupHeight);
  int presetHeight = std::max(30, s.presetGroupHeight);
  const bool presetShown = GetPresetControl() && IsUseTake();
  if (GetActiveSalvos() && p.showActiveSalvos) {
    const int salvoHeight =
        GetSalvoControl() && (p.allowFiringSalvos || p.allowEditingSalvos) ? std::max(40, p.salvOnLineModeHeight) + m : 0;
    int over = y + zoomHeight + m + salvoHeight + (presetShown ? presetHeight + m : 0) + activeHeight -
               (client.bottom - m);
    const auto giveUp = [&over](int& height, int least) {
      const int cut = std::clamp(over, 0, std::max(0, height - least));
      height -= cut;
      over -= cut;
    };
    giveUp(activeHeight, kMinActiveSalvosHeight);
    if (presetShown) giveUp(presetHeight, kMinPresetGroupHeight);
    giveUp(zoomHeight, minZoomHeight);
  }
  m_zoomGroup->MoveWindow(x, y, width, zoomHeight);
  m_zoomGroup->ShowWindow(SW_SHOW);
  const int zw = (width - 3 * m) / 2, zh = zoomHeight - kMatrixGroupCaption - 5;
  m_zoomIn->MoveWindow(x + m, y + kMatrixGroupCaption, zw, zh);
  m_zoomOut->MoveWindow(x + 2 * m + zw, y + kMatrixGroupCaption, zw, zh);
  m_zoomIn->ShowWindow(SW_SHOW);
  m_zoomOut->ShowWindow(SW_SHOW);
  y += zoomHeight + m;

  PlaceSalvoGroups(x, y, width, presetHeight, activeHeight);

  m_grid->MoveWindow(m, top, std::max(10, x - 2 * m), std::max(10, client.bottom - top - m));
  m_grid->ShowWindow(SW_SHOW);
  m_grid->Recompute();
}

void CNXMatrixPanel::PlaceSalvoGroups(int x, int y, int width, int presetHeight, int activeHeight) {
  const PanelPreferences& p = GetPreferences().m_Preferences;
  const PanelSizes& s = GetPreferences().m_Sizes;
  const int m = std::max(0, s.margin);
  if (CNXSalvoControl* salvos = GetSalvoControl()) {
    const CRect normal(x, y, x + width, y + std::max(40, p.salvOnLineModeHeight));
    const CRect edit(x, y, x + width, y + std::max(40, p.salvEditModeHeight));
    salvos->SetNormalRect(normal);
    salvos->SetEditRect(edit);
    salvos->LockLayout(FALSE);
    salvos->MoveWindow(&edit, FALSE);
    salvos->LockLayout(TRUE);
    salvos->SetMode(salvos->GetMode());
    if (p.allowFiringSalvos || p.allowEditingSalvos) y = normal.bottom + m;
  }
  if (CNXPresetControl* preset = GetPresetControl()) {
    preset->MoveWindow(x, y, width, presetHeight);
    if (IsUseTake()) y += presetHeight + m;
  }
  if (CNXActiveSalvos* active = GetActiveSalvos())
    active->MoveWindow(x, y, width, activeHeight);
  ApplyGroupVisibility();
}

void CNXMatrixPanel::ApplyGroupVisibility() {
  if (!m_created || m_closing) return;
  const PanelPreferences& p = GetPreferences().m_Preferences;
  const bool editing = IsSalvoEditMode();
  if (CNXSalvoControl* salvos = GetSalvoControl())
    salvos->ShowWindow(p.allowFiringSalvos || p.allowEditingSalvos || editing ? SW_SHOW : SW_HIDE);
  if (CNXPresetControl* preset = GetPresetControl()) preset->ShowWindow(IsUseTake() && !editing ? SW_SHOW : SW_HIDE);
  if (CNXActiveSalvos* active = GetActiveSalvos())
    active->ShowWindow(p.showActiveSalvos && !editing ? SW_SHOW : SW_HIDE);
}

void CNXMatrixPanel::OnClose() {
  // An edit left open would hold the salvo in the engine's edit mode; the
  // operator is asked whether to keep the changes.
  if (GetEditedSalvo() >= 0) EndSalvoEditForClose(0);
  if (GetConnectionType() != 1) SetClosing();
  m_grid.reset();
  for (auto& b : m_levelButtons) b.reset();
  m_levelGroup.reset();
  m_zoomGroup.reset();
  m_zoomIn.reset();
  m_zoomOut.reset();
  m_created = 0;
  CNXSoftPanel::OnClose();
}
