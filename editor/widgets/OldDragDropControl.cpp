#include "editor/widgets/OldDragDropControl.h"

#include <set>

#include "editor/widgets/DragDropControl.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(COldDragDropControl, CWnd)

namespace {

constexpr UINT kOldDragKeyWasDown = 0x4000;

HCURSOR g_normalCursor = nullptr;
HCURSOR g_canDropCursor = nullptr;
HCURSOR g_oldDragNoDropCursor = nullptr;

std::set<const COldDragDropControl*>& Instances() {
  static std::set<const COldDragDropControl*> all;
  return all;
}

}  // namespace

COldDragDropControl::COldDragDropControl() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {
  Instances().insert(this);
  MapMessage(BM_SETCHECK, &COldDragDropControl::OnSetCheckMessage);
  MapMessage(IsDropRecipientMessage(), &COldDragDropControl::OnIsDropRecipient);
  MapMessage(DropObjectMessage(), &COldDragDropControl::OnDropObjectMessage);
}

COldDragDropControl::~COldDragDropControl() { Instances().erase(this); }

COldDragDropControl* COldDragDropControl::FromDragObject(LPARAM lSecond) {
  auto* p = reinterpret_cast<const COldDragDropControl*>(lSecond);
  if (!p || !Instances().count(p)) return nullptr;
  return const_cast<COldDragDropControl*>(p);
}

BOOL COldDragDropControl::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd, UINT nID, void* pContext) {
  return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void COldDragDropControl::SetCheck(BOOL bCheck) {
  const BOOL now = GetCheck();
  if ((bCheck != 0) == (now != 0)) return;
  if (bCheck) m_nState |= ODS_CHECKED_BIT;
  else m_nState &= ~ODS_CHECKED_BIT;
  RedrawNow();
}

int COldDragDropControl::EnableDrag(int nValue) {
  m_bDragEnabled = nValue == 1;
  return m_bDragEnabled;
}

void COldDragDropControl::SetNormalCursor(HCURSOR hCursor) { g_normalCursor = hCursor; }
void COldDragDropControl::SetCanDropCursor(HCURSOR hCursor) { g_canDropCursor = hCursor; }
void COldDragDropControl::SetNoDropCursor(HCURSOR hCursor) { g_oldDragNoDropCursor = hCursor; }

HCURSOR COldDragDropControl::GetNormalCursor() {
  if (!g_normalCursor) g_normalCursor = LoadCursor(nullptr, IDC_ARROW);
  return g_normalCursor;
}

HCURSOR COldDragDropControl::GetCanDropCursor() {
  if (!g_canDropCursor) g_canDropCursor = LoadCursor(nullptr, IDC_CROSS);
  return g_canDropCursor;
}

HCURSOR COldDragDropControl::GetNoDropCursor() {
  if (!g_oldDragNoDropCursor) g_oldDragNoDropCursor = LoadCursor(nullptr, IDC_ICON);
  return g_oldDragNoDropCursor;
}

void COldDragDropControl::Draw(CDC* pDC, const CRect& rcClient) { pDC->FillSolidRect(&rcClient, m_crBackground); }

void COldDragDropControl::GetDragObject(WPARAM* pFirst, LPARAM* pSecond) {
  if (pFirst) *pFirst = 0;
  if (pSecond) *pSecond = 0;
}

int COldDragDropControl::OnDropObject(WPARAM, LPARAM) { return 1; }

int COldDragDropControl::CanAcceptDrop(WPARAM, LPARAM) {
  g_normalCursor = LoadCursor(nullptr, IDC_ARROW);
  g_canDropCursor = LoadCursor(nullptr, IDC_CROSS);
  g_oldDragNoDropCursor = LoadCursor(nullptr, IDC_ICON);
  return 1;
}

int COldDragDropControl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void COldDragDropControl::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Draw(&dc, rc);
}

void COldDragDropControl::RedrawNow() {
  if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void COldDragDropControl::NotifyParent() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0), static_cast<LPARAM>(m_hWnd));
}

CWnd* COldDragDropControl::TargetAt(CPoint point) const {
  CPoint screen = point;
  ClientToScreen(&screen);
  CWnd* target = CWnd::WindowFromPoint(screen);
  return target == this ? nullptr : target;
}

void COldDragDropControl::OnLButtonDown(UINT, CPoint) {
  m_nState |= ODS_PRESSED_BIT | ODS_DRAGGING_BIT;
  SetFocus();
  SetCapture();
  m_nState |= ODS_CHECKED_BIT;
  HWND self = m_hWnd;
  NotifyParent();
  if (IsWindow(self)) RedrawNow();
}

void COldDragDropControl::OnMouseMove(UINT, CPoint point) {
  if (!m_bDragEnabled || !(m_nState & ODS_DRAGGING_BIT)) return;
  CWnd* target = TargetAt(point);
  if (!target) {
    ::SetCursor(GetNoDropCursor());
    return;
  }
  WPARAM first = 0;
  LPARAM second = 0;
  GetDragObject(&first, &second);
  LRESULT answer = target->SendMessage(IsDropRecipientMessage(), first, second);
  ::SetCursor(answer == DROP_RECIPIENT_ANSWER ? GetCanDropCursor() : GetNoDropCursor());
}

void COldDragDropControl::OnLButtonUp(UINT, CPoint point) {
  m_nState &= ~ODS_PRESSED_BIT;
  ::SetCursor(GetNormalCursor());
  HWND self = m_hWnd;
  if (m_bDragEnabled && (m_nState & ODS_DRAGGING_BIT)) {
    if (CWnd* target = TargetAt(point)) {
      WPARAM first = 0;
      LPARAM second = 0;
      GetDragObject(&first, &second);
      target->SendMessage(DropObjectMessage(), first, second);
      if (!IsWindow(self)) return;
    }
  }
  m_nState &= ~ODS_DRAGGING_BIT;
  if (GetCapture() == this) ReleaseCapture();
}

void COldDragDropControl::OnLButtonDblClk(UINT, CPoint) {}

void COldDragDropControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE && !(nFlags & kOldDragKeyWasDown)) {
    m_nState |= ODS_PRESSED_BIT;
    RedrawNow();
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COldDragDropControl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE) {
    m_nState &= ~ODS_PRESSED_BIT;
    m_nState ^= ODS_CHECKED_BIT;
    HWND self = m_hWnd;
    NotifyParent();
    if (!IsWindow(self)) return;
  }
  CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
}

void COldDragDropControl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  m_nState |= ODS_FOCUS_BIT;
}

void COldDragDropControl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  m_nState &= ~ODS_FOCUS_BIT;
}

LRESULT COldDragDropControl::OnSetCheckMessage(WPARAM wParam, LPARAM) {
  SetCheck(wParam != 0);
  return 0;
}

LRESULT COldDragDropControl::OnIsDropRecipient(WPARAM wParam, LPARAM lParam) {
  m_bLastDropAnswer = CanAcceptDrop(wParam, lParam) != 0;
  return DROP_RECIPIENT_ANSWER;
}

LRESULT COldDragDropControl::OnDropObjectMessage(WPARAM wParam, LPARAM lParam) {
  OnDropObject(wParam, lParam);
  return 0;
}
