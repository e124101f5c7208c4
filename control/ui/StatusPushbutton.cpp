#include "control/ui/StatusPushbutton.h"

#include <utility>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CStatusPushbutton, CButton)

CStatusPushbutton::CStatusPushbutton()
    : m_crFace(GetSysColor(COLOR_BTNFACE)),
      m_crHighlightFace(GetSysColor(COLOR_HIGHLIGHT)),
      m_crText(GetSysColor(COLOR_BTNTEXT)),
      m_crHighlightText(GetSysColor(COLOR_HIGHLIGHTTEXT)) {}

CStatusPushbutton::~CStatusPushbutton() = default;

COLORREF CStatusPushbutton::SetFaceColor(COLORREF cr) {
  return std::exchange(m_crFace, cr);
}

COLORREF CStatusPushbutton::SetTextColor(COLORREF cr) {
  return std::exchange(m_crText, cr);
}

COLORREF CStatusPushbutton::SetHighlightFaceColor(COLORREF cr) {
  return std::exchange(m_crHighlightFace, cr);
}

COLORREF CStatusPushbutton::SetHighlightTextColor(COLORREF cr) {
  return std::exchange(m_crHighlightText, cr);
}

void CStatusPushbutton::SetHighlightAllowed(BOOL bAllowed) {
  m_bHighlightAllowed = bAllowed;
  if (m_hWnd) Invalidate();
}

void CStatusPushbutton::SetHighlighted(BOOL bHighlighted) {
  m_bHighlighted = bHighlighted;
  if (m_hWnd) Invalidate();
}

COLORREF CStatusPushbutton::CurrentFaceColor() const {
  return (m_bHighlightAllowed == 1 && m_bHighlighted == 1) ? m_crHighlightFace : m_crFace;
}

COLORREF CStatusPushbutton::CurrentTextColor() const {
  return (m_bHighlightAllowed == 1 && m_bHighlighted == 1) ? m_crHighlightText : m_crText;
}

void CStatusPushbutton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS || lpDIS->CtlType != ODT_BUTTON) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  const BOOL focused = (lpDIS->itemState & ODS_FOCUS) != 0;
  const BOOL pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
  CRect rc = lpDIS->rcItem;
  pDC->FillSolidRect(&rc, focused ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNFACE));
  rc.DeflateRect(1, 1);
  pDC->DrawFrameControl(&rc, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  // The push-button frame is two pixels wide.
  rc.DeflateRect(2, 2);
  rc.DeflateRect(1, 1);
  pDC->FillSolidRect(&rc, CurrentFaceColor());
  if (focused) pDC->DrawFocusRect(&rc);

  CString text;
  GetWindowText(text);
  CRect textRect = lpDIS->rcItem;
  if (pressed) textRect.OffsetRect(1, 1);
  CFont* old = pDC->SelectObject(static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(DEFAULT_GUI_FONT))));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(CurrentTextColor());
  pDC->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  pDC->SelectObject(old);
}
