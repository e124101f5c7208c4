// CStartView: the start view every personality shows until its own views
// exist: a read-only summary of the open database (path, router name, the
// enabled levels with names and sizes, the logical counts, the error and
// warning counts), refreshed whenever the document updates its views.
#pragma once

#include "editor/app/shell/SadiraDoc.h"
#include "platform/core/String.h"
#include "platform/ui/View.h"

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
  BOOL HasReleased() const { return m_bReleased; }

 protected:
  void OnPaint() override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  CSadiraDoc* Document() const { return static_cast<CSadiraDoc*>(GetDocument()); }
  CString m_text;
  BOOL m_bReleased = FALSE;
};
