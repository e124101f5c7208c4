/*
 * By default a view repaints itself whole on every update, whatever the sender or hint, and its
 * destructor removes it from its document.
 */
#include "platform/ui/View.h"

#include "platform/ui/DC.h"
#include "platform/ui/Document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) {
  if (GetSafeHwnd()) Invalidate();
}

void CView::OnDraw(CDC*) {}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}
