#include "editor/app/shell/StartView.h"

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "engine/RouterEngine.h"
#include "platform/ui/DC.h"

IMPLEMENT_DYNAMIC(CStartView, CView)

CStartView::CStartView(CSadiraDoc* pDocument) {
  if (pDocument) pDocument->AddView(this);
}

CStartView::~CStartView() = default;

BOOL CStartView::CreateView(CWnd* pParent, const RECT& rect) {
  if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, pParent, 0xE900)) return FALSE;
  OnInitialUpdate();
  return TRUE;
}

CString CStartView::Summary(const CSadiraDoc& doc) {
  const CRouterImage& image = *doc.GetRouterImage();
  CString text, line;
  text = "Database:\t" + (doc.GetPathName().IsEmpty() ? CString("(none)") : doc.GetPathName()) + "\n";
  char router[64] = "";
  if (doc.IsSessionOpen()) GetSystemName(router, doc.GetMainWindowHandle());
  text += CString("Router:\t") + router + "\n\n";
  line.Format("Logical sources:\t%d\nLogical destinations:\t%d\n\n", image.GetSourceCount(),
              image.GetDestinationCount());
  text += line;
  text += "Enabled levels:\n";
  const DWORD enables = image.GetLevelEnableMask().Value();
  for (int level = 0; level < 16; ++level) {
    if (!(enables & (1u << level))) continue;
    line.Format("  %2d  %-16s  %d x %d\n", level + 1, image.GetLevelName(level), image.GetPhysicalSourceCount(level),
                image.GetPhysicalDestinationCount(level));
    text += line;
  }
  const CNX_LogicalDatabaseErrors* errors = doc.GetErrors();
  line.Format("\nErrors:\t%d\nWarnings:\t%d\n", errors ? errors->GetErrorCount() : 0,
              errors ? errors->GetWarningCount() : 0);
  text += line;
  return text;
}

void CStartView::OnUpdate(CView*, LPARAM, CObject*) {
  if (!Document()) return;
  m_text = Summary(*Document());
  if (GetSafeHwnd()) Invalidate();
}

void CStartView::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  rc.DeflateRect(12, 12);
  dc.DrawText(m_text, &rc, DT_LEFT | DT_TOP | DT_EXPANDTABS);
}

BOOL CStartView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_FRAME_CLOSING) {
    m_bReleased = TRUE;
    *pResult = 1;
    return TRUE;
  }
  return CView::OnWndMsg(message, wParam, lParam, pResult);
}
