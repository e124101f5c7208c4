/*
 * Shows a plain-text summary of the document as aligned columns. OnUpdate rebuilds the whole text
 * in m_text through Summary, where a newline ends a line and a tab separates cells. Layout turns
 * that text into cells with rectangles each time it is needed; OnPaint draws from them and
 * GetCellRect reports them, so nothing about positions is cached and a resize or font change needs
 * no extra bookkeeping.
 */
#include "editor/app/shell/StartView.h"

#include <algorithm>

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "engine/RouterEngine.h"
#include "platform/ui/DC.h"

IMPLEMENT_DYNAMIC(CStartView, CView)

namespace {
// The room around the summary.
constexpr int kMargin = 12;
}  // namespace

CStartView::CStartView(CSadiraDoc* pDocument) {
  // Registered with the document at construction, so updates can arrive before there is a window;
  // OnUpdate allows for that.
  if (pDocument) pDocument->AddView(this);
}

CStartView::~CStartView() = default;

BOOL CStartView::CreateView(CWnd* pParent, const RECT& rect) {
  if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, pParent, 0xE900)) return FALSE;
  // The base class's initial update calls OnUpdate, which fills m_text for the first paint.
  OnInitialUpdate();
  return TRUE;
}

CString CStartView::Summary(const CSadiraDoc& doc) {
  const CRouterImage& image = *doc.GetRouterImage();
  CString text, line;
  text = "Database:\t" + (doc.GetPathName().IsEmpty() ? CString("(none)") : doc.GetPathName()) + "\n";
  char router[64] = "";
  // Without an open session the name stays empty and the Router line shows only its label.
  if (doc.IsSessionOpen()) GetSystemName(router, doc.GetMainWindowHandle());
  text += CString("Router:\t") + router + "\n\n";
  line.Format("Logical sources:\t%d\nLogical destinations:\t%d\n\n", image.GetSourceCount(),
              image.GetDestinationCount());
  text += line;
  text += "Enabled levels:\n";
  // Only the low 16 bits are looked at, and levels print counted from 1: a mask of 0x0005 lists
  // levels 1 and 3.
  const DWORD enables = image.GetLevelEnableMask().Value();
  for (int level = 0; level < 16; ++level) {
    if (!(enables & (1u << level))) continue;
    line.Format("  %d  %s\t%d x %d\n", level + 1, image.GetLevelName(level), image.GetPhysicalSourceCount(level),
                image.GetPhysicalDestinationCount(level));
    text += line;
  }
  // The document may have no error list; both counts then show as 0.
  const CNX_LogicalDatabaseErrors* errors = doc.GetErrors();
  line.Format("\nErrors:\t%d\nWarnings:\t%d\n", errors ? errors->GetErrorCount() : 0,
              errors ? errors->GetWarningCount() : 0);
  text += line;
  return text;
}

void CStartView::OnUpdate(CView*, LPARAM, CObject*) {
  if (!Document()) return;
  m_text = Summary(*Document());
  // The text is kept even without a window; with one, the repaint is only queued.
  if (GetSafeHwnd()) Invalidate();
}

// Works in three passes: split the text into cells, measure the columns over all lines, then place
// the cells. Widths must be complete before any cell is placed, since a later line can widen an
// earlier line's column.
std::vector<std::vector<CStartView::Cell>> CStartView::Layout(CDC& dc) const {
  std::vector<std::vector<Cell>> lines;
  CString rest = m_text;
  while (!rest.IsEmpty()) {
    const int nl = rest.Find('\n');
    CString line = nl >= 0 ? rest.Left(nl) : rest;
    // The final newline leaves nothing behind it, so it adds no extra line, while a double newline
    // yields one empty cell that still takes a line's height.
    rest = nl >= 0 ? rest.Mid(nl + 1) : CString();
    std::vector<Cell> cells;
    for (;;) {
      const int tab = line.Find('\t');
      cells.push_back({tab >= 0 ? line.Left(tab) : line, CRect()});
      if (tab < 0) break;
      line = line.Mid(tab + 1);
    }
    lines.push_back(std::move(cells));
  }
  // A column is as wide as the widest of its parts that another part
  // follows; the last part of a line may run on.
  std::vector<int> widths;
  for (const auto& cells : lines) {
    // Stopping before the last cell keeps long values, such as a database path, and single-cell
    // headings from widening a column.
    for (std::size_t c = 0; c + 1 < cells.size(); ++c) {
      if (widths.size() <= c) widths.resize(c + 1, 0);
      widths[c] = std::max(widths[c], static_cast<int>(dc.GetTextExtent(cells[c].text).cx));
    }
  }
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  const int gap = 2 * std::max(1, static_cast<int>(tm.tmAveCharWidth));
  const int lineHeight = static_cast<int>(tm.tmHeight + tm.tmExternalLeading);
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(kMargin, kMargin);
  int y = client.top;
  for (auto& cells : lines) {
    int x = client.left;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const int cx = static_cast<int>(dc.GetTextExtent(cells[c].text).cx);
      cells[c].rect = CRect(x, y, x + cx, y + lineHeight);
      // With a left edge of 12, a widest label of 80 and a gap of 12, the second column starts at
      // 104 on every line. A last cell beyond the measured columns has no width entry and needs no
      // advance.
      if (c < widths.size()) x += widths[c] + gap;
    }
    y += lineHeight;
  }
  return lines;
}

CRect CStartView::GetCellRect(int nLine, int nColumn) const {
  CClientDC dc(const_cast<CStartView*>(this));
  // Must be the font OnPaint selects, or the rectangles would not match what is drawn.
  if (CFont* font = GetFont()) dc.SelectObject(font);
  const auto lines = Layout(dc);
  if (nLine < 0 || nLine >= static_cast<int>(lines.size())) return CRect();
  const auto& cells = lines[static_cast<std::size_t>(nLine)];
  if (nColumn < 0 || nColumn >= static_cast<int>(cells.size())) return CRect();
  return cells[static_cast<std::size_t>(nColumn)].rect;
}

void CStartView::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  if (CFont* font = GetFont()) dc.SelectObject(font);
  for (const auto& cells : Layout(dc))
    for (const Cell& cell : cells) dc.TextOut(cell.rect.left, cell.rect.top, cell.text);
}

BOOL CStartView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_FRAME_CLOSING) {
    // The closing notice is recorded for HasReleased, answered with 1 and not passed to the base
    // class.
    m_bReleased = TRUE;
    *pResult = 1;
    return TRUE;
  }
  return CView::OnWndMsg(message, wParam, lParam, pResult);
}
