// CStartView: the start view every personality shows until its own views
// exist: a read-only summary of the open database (path, router name, the
// enabled levels with names and sizes, the logical counts, the error and
// warning counts), refreshed whenever the document updates its views.
#pragma once

#include <vector>

#include "editor/app/shell/SadiraDoc.h"
#include "platform/core/String.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

class CDC;

class CStartView : public CView {
  DECLARE_DYNAMIC(CStartView)
 public:
  static constexpr UINT WM_FRAME_CLOSING = WM_USER + 357;

  explicit CStartView(CSadiraDoc* pDocument);
  ~CStartView() override;

  BOOL CreateView(CWnd* pParent, const RECT& rect);
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The summary the view shows.
  static CString Summary(const CSadiraDoc& doc);
  const CString& GetText() const { return m_text; }
  // Where a cell of the summary is drawn: its line and its place in the
  // line (the parts between tabs). The parts are laid out in columns: each
  // column starts after the widest part before it in any line, so the
  // values stand in one column beside their labels. Empty when there is no
  // such cell.
  CRect GetCellRect(int nLine, int nColumn) const;
  BOOL HasReleased() const { return m_bReleased; }

 protected:
  void OnPaint() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  struct Cell {
    CString text;
    CRect rect;
  };
  // The summary's lines and their cells in the client area, measured with
  // the DC's font.
  std::vector<std::vector<Cell>> Layout(CDC& dc) const;
  CSadiraDoc* Document() const { return static_cast<CSadiraDoc*>(GetDocument()); }
  CString m_text;
  BOOL m_bReleased = FALSE;
};
