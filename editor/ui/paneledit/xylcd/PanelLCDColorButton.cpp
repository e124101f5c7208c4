/*
 * Paints a push button from seven colours of its own. The shorter constructors pass on to the
 * longest and fill the gaps with system colours, while the longer SetColour overloads pass down to
 * the two-colour one, which asks for the repaint and announces a change. Create and
 * PreSubclassWindow both force the owner-draw type, so DrawItem does the painting however the
 * window came about. The background colour also serves as the value that accessibility clients
 * read.
 */
#include "editor/ui/paneledit/xylcd/PanelLCDColorButton.h"

#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CPanelLCDColorButton, CButton)

CPanelLCDColorButton::CPanelLCDColorButton()
    : CPanelLCDColorButton(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE)) {}

CPanelLCDColorButton::CPanelLCDColorButton(COLORREF crText, COLORREF crBackground)
    : CPanelLCDColorButton(crText, crBackground, ::GetSysColor(COLOR_BTNFACE)) {}

CPanelLCDColorButton::CPanelLCDColorButton(COLORREF crText, COLORREF crBackground, COLORREF crDisabled)
    : CPanelLCDColorButton(crText, crBackground, crDisabled, ::GetSysColor(COLOR_3DLIGHT),
                           ::GetSysColor(COLOR_3DHILIGHT), ::GetSysColor(COLOR_3DSHADOW),
                           ::GetSysColor(COLOR_3DDKSHADOW)) {}

CPanelLCDColorButton::CPanelLCDColorButton(COLORREF crText, COLORREF crBackground, COLORREF crDisabled,
                                           COLORREF crLight, COLORREF crHighlight, COLORREF crShadow,
                                           COLORREF crDarkShadow)
    : m_crText(crText), m_crBackground(crBackground), m_crDisabled(crDisabled), m_crLight(crLight),
      m_crHighlight(crHighlight), m_crShadow(crShadow), m_crDarkShadow(crDarkShadow) {}

// The low four bits of a button style are its type. Whatever type the caller passes is replaced by
// BS_OWNERDRAW, and the other flags are kept.
BOOL CPanelLCDColorButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CButton::Create(lpszCaption, (dwStyle & ~0x0FU) | BS_OWNERDRAW, rect, pParentWnd, nID);
}

// Covers a button attached to an existing control, which doesn't pass through Create.
void CPanelLCDColorButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  SetButtonStyle((GetButtonStyle() & ~0x0FU) | BS_OWNERDRAW, FALSE);
}

// Colours may be set before the window exists; the first paint then shows them. No erase is asked
// for, since DrawItem fills the whole rectangle.
void CPanelLCDColorButton::Repaint() {
  if (GetWidget()) Invalidate(FALSE);
}

void CPanelLCDColorButton::SetColour(COLORREF crText, COLORREF crBackground) {
  // Taken before the assignment. The background alone counts, because the accessible value comes
  // from it; a new text colour repaints without an event.
  const bool changed = m_crBackground != crBackground;
  m_crText = crText;
  m_crBackground = crBackground;
  Repaint();
  if (changed && GetWidget()) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CPanelLCDColorButton::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item || !GetWidget()) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  CString text;
  GetWindowText(text);
  // Drops the mnemonic marks so that they aren't read out as part of the name.
  text.Remove('&');
  item->name = text.Trim();
  // The brightness scale of the auxiliary keys.
  item->value = CPanelLCDColorPopup::DescribeColour(1, m_crBackground, nullptr);
  item->state = STATE_SYSTEM_FOCUSABLE;
  if (!IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
  GetClientRect(&item->rect);
  return TRUE;
}

void CPanelLCDColorButton::SetColour(COLORREF crText, COLORREF crBackground, COLORREF crDisabled) {
  // The extra colours are stored before the shorter overload runs, so the repaint it requests
  // already uses them.
  m_crDisabled = crDisabled;
  SetColour(crText, crBackground);
}

void CPanelLCDColorButton::SetColour(COLORREF crText, COLORREF crBackground, COLORREF crDisabled, COLORREF crLight,
                                     COLORREF crHighlight, COLORREF crShadow, COLORREF crDarkShadow) {
  m_crLight = crLight;
  m_crHighlight = crHighlight;
  m_crShadow = crShadow;
  m_crDarkShadow = crDarkShadow;
  SetColour(crText, crBackground, crDisabled);
}

// Paints in layers, each over the last: fill, frame, caption, focus rectangle.
void CPanelLCDColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (pDC == nullptr) return;
  CRect rc(lpDIS->rcItem);
  const UINT state = lpDIS->itemState;
  const bool bPressed = (state & ODS_SELECTED) != 0;
  const bool bDisabled = (state & ODS_DISABLED) != 0;
  const bool bFocus = (state & ODS_FOCUS) != 0;
  pDC->FillSolidRect(&rc, bDisabled ? m_crDisabled : m_crBackground);
  CRect frame = rc;
  if (bPressed) {
    // Two rings of one colour each, dark outside, make the button look pushed in.
    pDC->Draw3dRect(&frame, m_crDarkShadow, m_crDarkShadow);
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, m_crShadow, m_crShadow);
  } else {
    if (bFocus || (GetButtonStyle() & 0x0F) == BS_DEFPUSHBUTTON) {
      pDC->Draw3dRect(&frame, RGB(0, 0, 0), RGB(0, 0, 0));
      frame.DeflateRect(1, 1);
    }
    // Raised: highlight top and left, dark shadow bottom and right, then
    // light and shadow one pixel inside.
    pDC->Draw3dRect(&frame, m_crHighlight, m_crDarkShadow);
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, m_crLight, m_crShadow);
  }
  CString text;
  GetWindowText(text);
  if (!text.IsEmpty()) {
    const DWORD style = GetStyle();
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    const DWORD horizontal = style & (BS_LEFT | BS_RIGHT);
    // BS_LEFT and BS_RIGHT are separate bits. Both together mean centred, just as neither does, so
    // both cases fall through to DT_CENTER. BS_TOP and BS_BOTTOM are handled the same way.
    format |= horizontal == BS_LEFT ? DT_LEFT : horizontal == BS_RIGHT ? DT_RIGHT : DT_CENTER;
    const DWORD vertical = style & (BS_TOP | BS_BOTTOM);
    format |= vertical == BS_TOP ? DT_TOP : vertical == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
    CRect textRect = rc;
    textRect.DeflateRect(3, 3);
    // The caption moves one pixel right and down along with the pressed look.
    if (bPressed) textRect.OffsetRect(1, 1);
    pDC->SetBkMode(TRANSPARENT);
    if (bDisabled) {
      // Disabled text is embossed: a white copy one pixel to the lower right, then the grey text
      // on top. The order matters, as the grey must cover the white.
      CRect shadow = textRect;
      shadow.OffsetRect(1, 1);
      pDC->SetTextColor(RGB(255, 255, 255));
      pDC->DrawText(text, &shadow, format);
      pDC->SetTextColor(RGB(0x80, 0x80, 0x80));
    } else {
      pDC->SetTextColor(m_crText);
    }
    pDC->DrawText(text, &textRect, format);
  }
  if (bFocus) {
    CRect focus = rc;
    // Four pixels in keeps it clear of the frame, which takes up to three: the black focus ring
    // and the two raised ones.
    focus.DeflateRect(4, 4);
    pDC->DrawFocusRect(&focus);
  }
}
