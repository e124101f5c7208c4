/*
 * Shows a colour on an owner-drawn button and lets the user pick another from a popup. A click or
 * a reader's default action opens the popup, whose messages come back to this button: a choice
 * closes it, stores the colour and tells the parent, a cancel just closes it, and a request for
 * more colours goes on to the colour dialog. A non-null m_pPopup is what marks the button as open,
 * for painting and for readers alike.
 */
#include "editor/widgets/ColorButton.h"

#include "editor/widgets/ColorPopup.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CColorButton, CButton)

CColorButton::CColorButton()
    : m_crColor(GetSysColor(COLOR_3DFACE)), m_crDefault(GetSysColor(COLOR_3DFACE)) {
  MapMessage(CPN_SELENDOK, &CColorButton::OnSelEndOK);
  MapMessage(CPN_SELENDCANCEL, &CColorButton::OnSelEndCancel);
  MapMessage(CPN_MORECOLORS, &CColorButton::OnMoreColors);
}

CColorButton::~CColorButton() { m_pPopup.reset(); }

void CColorButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // The button paints its own face.
  SetButtonStyle((GetButtonStyle() & ~0x0F) | BS_OWNERDRAW, FALSE);
}

// The parent is not told from here, so a program can set the colour without receiving
// CPN_SELCHANGE. Readers hear of it only when the value really changes.
void CColorButton::SetColor(COLORREF crColor, BOOL bRedraw) {
  const bool changed = m_crColor != crColor;
  m_crColor = crColor;
  if (bRedraw && GetWidget()) Invalidate(FALSE);
  if (changed && GetWidget()) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CColorButton::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item || !GetWidget()) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  CString text;
  GetWindowText(text);
  text.Remove('&');
  item->name = text.Trim();
  item->value = CColorPopup::DescribeColor(m_crColor);
  item->state = STATE_SYSTEM_FOCUSABLE;
  if (m_pPopup) item->state |= STATE_SYSTEM_PRESSED;
  if (!IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
  GetClientRect(&item->rect);
  return TRUE;
}

BOOL CColorButton::DoAccessibleDefaultAction(int child) {
  if (child != CHILDID_SELF || !GetWidget() || !IsWindowEnabled()) return FALSE;
  OpenPopup();
  return TRUE;
}

CColorPopup* CColorButton::GetPopup() const { return m_pPopup.get(); }

void CColorButton::OpenPopup() {
  // A second click while the popup is open does nothing.
  if (m_pPopup || !GetWidget()) return;
  CRect rc;
  GetWindowRect(&rc);
  m_pPopup = std::make_unique<CColorPopup>();
  // A popup that could not be created is dropped at once; otherwise the button would stay drawn as
  // pressed and refuse to open again.
  if (!m_pPopup->Create(rc, m_crColor, m_crDefault, this, m_strDefaultText, m_strCustomText)) m_pPopup.reset();
  if (m_pPopup) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

// May be called with no popup open; the state change is announced only when one was.
void CColorButton::ClosePopup() {
  const bool open = m_pPopup != nullptr;
  if (m_pPopup && m_pPopup->GetWidget()) m_pPopup->DestroyWindow();
  m_pPopup.reset();
  if (open && GetWidget()) NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CColorButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The button's own click, reflected by the parent, is consumed here.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OpenPopup();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CColorButton::OnSelEndOK(WPARAM wParam, LPARAM) {
  ClosePopup();
  SetColor(static_cast<COLORREF>(wParam));
  // The parent gets the new colour in wParam and the button's control ID in lParam, after the
  // button already holds that colour.
  if (CWnd* parent = GetParent()) parent->SendMessage(CPN_SELCHANGE, wParam, GetDlgCtrlID());
  return 0;
}

LRESULT CColorButton::OnSelEndCancel(WPARAM, LPARAM) {
  ClosePopup();
  return 0;
}

LRESULT CColorButton::OnMoreColors(WPARAM, LPARAM) {
  ClosePopup();
  CColorDialog dlg(m_crColor, CC_FULLOPEN | CC_ANYCOLOR, GetParent());
  // Cancelling the dialog keeps the old colour and sends the parent nothing.
  if (dlg.DoModal() != IDOK) return 0;
  // A colour from the dialog takes the same path as one from the popup, where closing the popup
  // again has no effect.
  return OnSelEndOK(dlg.GetColor(), 0);
}

void CColorButton::OnDestroy() {
  ClosePopup();
  CButton::OnDestroy();
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (!pDC) return;
  CRect rc(lpDIS->rcItem);
  // The face stays sunken for as long as the popup is open, even after the mouse button is
  // released.
  const bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0 || m_pPopup;
  const bool disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_3DFACE));
  CRect edge = rc;
  pDC->DrawEdge(&edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

  // The drop arrow at the right, the colour swatch in the rest.
  CRect inner = rc;
  inner.DeflateRect(4, 4);
  if (pressed) inner.OffsetRect(1, 1);
  const int arrowW = 9;
  // On a button 60 wide, inner spans 4 to 56, the arrow 47 to 56 and the swatch 4 to 43, which
  // leaves room for the two divider lines at 44 and 45.
  CRect arrow(inner.right - arrowW, inner.top, inner.right, inner.bottom);
  CRect swatch(inner.left, inner.top, arrow.left - 4, inner.bottom);
  const COLORREF ink = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  const int ax = arrow.left + 1;
  const int ay = arrow.top + (arrow.Height() - 4) / 2;
  // Four rows, 7, 5, 3 and 1 pixels wide, each starting one pixel further right, form a triangle
  // pointing down.
  for (int i = 0; i < 4; ++i) pDC->FillSolidRect(ax + i, ay + i, 7 - 2 * i, 1, ink);
  pDC->FillSolidRect(arrow.left - 3, inner.top, 1, inner.Height(), GetSysColor(COLOR_3DSHADOW));
  pDC->FillSolidRect(arrow.left - 2, inner.top, 1, inner.Height(), GetSysColor(COLOR_3DHILIGHT));
  // A very small button has no room left for a swatch and shows only the arrow and divider.
  if (swatch.Width() > 0 && swatch.Height() > 0) {
    // When disabled, only the outline is drawn and the colour is hidden.
    if (disabled) {
      pDC->Draw3dRect(&swatch, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    } else {
      pDC->FillSolidRect(&swatch, m_crColor);
      pDC->Draw3dRect(&swatch, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW));
    }
  }
  if ((lpDIS->itemState & ODS_FOCUS) && !disabled) {
    CRect focus = rc;
    focus.DeflateRect(3, 3);
    pDC->DrawFocusRect(&focus);
  }
}

void DDX_ColorButton(CDataExchange* pDX, int nIDC, COLORREF& crColor) {
  CWnd* ctl = pDX->PrepareCtrl(nIDC);
  auto* button = dynamic_cast<CColorButton*>(ctl);
  // If the control is not a CColorButton object, neither the variable nor the control changes.
  if (!button) return;
  if (pDX->m_bSaveAndValidate)
    crColor = button->GetColor();
  else
    button->SetColor(crColor, TRUE);
}
