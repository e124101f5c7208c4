/*
 * Shows a colour on a drop-down button and lets a popup change it. OpenPopup creates the popup and
 * holds it in m_pPopup, where non-null means open; the popup answers with messages that the three
 * OnSel handlers apply here and pass on to the parent. m_nSelectionMode decides whether GetColour
 * and SetColour mean the text or the background colour. The setters end in ColourChanged, which
 * repaints and tells accessibility clients.
 */
#include "editor/ui/paneledit/xylcd/PanelLCDColorPicker.h"

#include <algorithm>

#include "editor/ui/paneledit/xylcd/PanelLCDColorPopup.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CPanelLCDColorPicker, CButton)

CPanelLCDColorPicker::CPanelLCDColorPicker()
    : m_crBackground(::GetSysColor(COLOR_BTNFACE)), m_crText(::GetSysColor(COLOR_BTNTEXT)) {
  // The popup sends these three to the picker itself; Notify then sends the parent messages
  // carrying the picker's id.
  MapMessage(WM_LCD_COLOUR_SELCHANGE, &CPanelLCDColorPicker::OnSelChange);
  MapMessage(WM_LCD_COLOUR_SELENDOK, &CPanelLCDColorPicker::OnSelEndOk);
  MapMessage(WM_LCD_COLOUR_SELENDCANCEL, &CPanelLCDColorPicker::OnSelEndCancel);
}

// Does nothing when OnDestroy or a closing message has already cleared the pointer.
CPanelLCDColorPicker::~CPanelLCDColorPicker() {
  if (m_pPopup != nullptr) delete m_pPopup;
  m_pPopup = nullptr;
}

// As large as a scroll bar thumb, but at least five edges: with edges of 2 and thumbs of 17 it is
// max(10, 17) = 17.
int CPanelLCDColorPicker::ArrowWidth() {
  return std::max({5 * ::GetSystemMetrics(SM_CXEDGE), 5 * ::GetSystemMetrics(SM_CYEDGE),
                   ::GetSystemMetrics(SM_CXHTHUMB), ::GetSystemMetrics(SM_CYVTHUMB)});
}

BOOL CPanelLCDColorPicker::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The type bits give way to BS_OWNERDRAW, which DrawItem depends on. GrowToArrow measures the
  // window, so it has to wait until this succeeds.
  if (!CButton::Create(lpszCaption, (dwStyle & ~0x0FU) | BS_OWNERDRAW, rect, pParentWnd, nID)) return FALSE;
  GrowToArrow();
  return TRUE;
}

void CPanelLCDColorPicker::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  SetButtonStyle((GetButtonStyle() & ~0x0FU) | BS_OWNERDRAW, FALSE);
  GrowToArrow();
}

// At least two arrows and the 3-D borders wide, one arrow and the borders
// high.
void CPanelLCDColorPicker::GrowToArrow() {
  CRect rc;
  GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, while MoveWindow places a child in those of its
  // parent.
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rc);
  const int arrow = ArrowWidth();
  const int minWidth = 2 * arrow + 2 * ::GetSystemMetrics(SM_CXEDGE);
  const int minHeight = arrow + 2 * ::GetSystemMetrics(SM_CYEDGE);
  // Grows but doesn't shrink. With an arrow of 17 and edges of 2 the least size is 38 by 21, so a
  // control of 60 by 14 becomes 60 by 21.
  if (rc.Width() >= minWidth && rc.Height() >= minHeight) return;
  MoveWindow(rc.left, rc.top, std::max<int>(rc.Width(), minWidth), std::max<int>(rc.Height(), minHeight));
}

COLORREF CPanelLCDColorPicker::GetColour() const { return m_nSelectionMode == 1 ? m_crText : m_crBackground; }

void CPanelLCDColorPicker::SetColour(COLORREF crColour) {
  if (m_nSelectionMode == 1) SetTextColour(crColour);
  else SetBkColour(crColour);
}

void CPanelLCDColorPicker::SetBkColour(COLORREF crColour) {
  const COLORREF before = GetColour();
  m_crBackground = crColour;
  ColourChanged(before);
}

void CPanelLCDColorPicker::SetTextColour(COLORREF crColour) {
  const COLORREF before = GetColour();
  m_crText = crColour;
  ColourChanged(before);
}

// crBefore is what GetColour returned before the change. Setting the colour that the selection
// mode doesn't show therefore repaints without an event. Without a window there is nothing to do
// yet.
void CPanelLCDColorPicker::ColourChanged(COLORREF crBefore) {
  if (!GetWidget()) return;
  Invalidate(FALSE);
  if (GetColour() != crBefore) NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
}

BOOL CPanelLCDColorPicker::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item || !GetWidget()) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  CString text;
  GetWindowText(text);
  text.Remove('&');
  item->name = text.Trim();
  item->value = CPanelLCDColorPopup::DescribeColour(m_nPopupType, GetColour(), m_strDefaultText);
  item->state = STATE_SYSTEM_FOCUSABLE;
  if (m_bActive) item->state |= STATE_SYSTEM_PRESSED;
  if (!IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
  GetClientRect(&item->rect);
  return TRUE;
}

BOOL CPanelLCDColorPicker::DoAccessibleDefaultAction(int child) {
  // The enabled state is tested here because this path opens the popup without a mouse click,
  // which a disabled button wouldn't get.
  if (child != CHILDID_SELF || !GetWidget() || !IsWindowEnabled()) return FALSE;
  OpenPopup();
  return TRUE;
}

// Sent rather than posted, so the parent has finished with one notification before the next step
// here.
void CPanelLCDColorPicker::Notify(UINT nMessage, COLORREF crColour) {
  if (CWnd* pParent = GetParent()) pParent->SendMessage(nMessage, crColour, GetDlgCtrlID());
}

void CPanelLCDColorPicker::OpenPopup() {
  // One popup at a time: a further click while it is open has no effect.
  if (m_pPopup != nullptr || !GetWidget()) return;
  m_bActive = 1;
  Invalidate(FALSE);
  CRect rc;
  GetWindowRect(&rc);
  m_pPopup = new CPanelLCDColorPopup;
  if (!m_pPopup->Create(CPoint(rc.left, rc.bottom), GetColour(), this, m_strDefaultText, m_strCustomText,
                        m_nPopupType)) {
    delete m_pPopup;
    m_pPopup = nullptr;
    m_bActive = 0;
    return;
  }
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
  // Comes after m_pPopup is set, so the parent can already reach the popup through GetPopup.
  Notify(WM_LCD_COLOUR_DROPDOWN, GetColour());
}

BOOL CPanelLCDColorPicker::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The button's own click opens the popup and is reported as handled; the parent hears of it
  // through WM_LCD_COLOUR_DROPDOWN instead.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    OpenPopup();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, pResult);
}

// The hot colour is taken over when tracking is on, but the parent is told either way. A later
// cancel sets the opening colour again.
LRESULT CPanelLCDColorPicker::OnSelChange(WPARAM wParam, LPARAM) {
  if (m_bTrackSelection) SetColour(static_cast<COLORREF>(wParam));
  Notify(WM_LCD_COLOUR_SELCHANGE, static_cast<COLORREF>(wParam));
  return 0;
}

LRESULT CPanelLCDColorPicker::OnSelEndOk(WPARAM wParam, LPARAM lParam) {
  // The popup deletes itself once it has reported.
  m_pPopup = nullptr;
  // The open state is cleared before the parent hears anything, so a handler there finds the
  // picker closed.
  m_bActive = 0;
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
  SetColour(static_cast<COLORREF>(wParam));
  // lParam packs the cell as row * 100 + column: 305 is row 3, column 5. It is unpacked before the
  // notifications so that the parent can read both from its handler.
  m_nChosenRow = static_cast<int>(lParam) / 100;
  m_nChosenColumn = static_cast<int>(lParam) % 100;
  Notify(WM_LCD_COLOUR_CLOSEUP, static_cast<COLORREF>(wParam));
  Notify(WM_LCD_COLOUR_CHOSEN, static_cast<COLORREF>(wParam));
  return 0;
}

// wParam is the colour the popup opened with, so setting it undoes what tracking changed. The
// chosen row and column keep the last accepted cell.
LRESULT CPanelLCDColorPicker::OnSelEndCancel(WPARAM wParam, LPARAM) {
  m_pPopup = nullptr;
  m_bActive = 0;
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, CHILDID_SELF);
  SetColour(static_cast<COLORREF>(wParam));
  Notify(WM_LCD_COLOUR_CLOSEUP, static_cast<COLORREF>(wParam));
  Notify(WM_LCD_COLOUR_SELENDCANCEL, static_cast<COLORREF>(wParam));
  return 0;
}

void CPanelLCDColorPicker::OnDestroy() {
  if (m_pPopup != nullptr) {
    // The member is cleared before the delete, so code that runs while the popup goes down finds
    // no popup here.
    CPanelLCDColorPopup* pPopup = m_pPopup;
    m_pPopup = nullptr;
    delete pPopup;
  }
  CButton::OnDestroy();
}

void CPanelLCDColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  if (pDC == nullptr) return;
  const CRect rc(lpDIS->rcItem);
  const bool bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  // Also drawn pressed while the popup is open, when the mouse no longer holds the button.
  const bool bPressed = (lpDIS->itemState & ODS_SELECTED) != 0 || m_bActive;
  const int edgeX = ::GetSystemMetrics(SM_CXEDGE), edgeY = ::GetSystemMetrics(SM_CYEDGE);
  const int arrow = ArrowWidth();
  // The drop arrow at the right inside the 3-D border.
  CRect arrowRect(rc.right - edgeX - arrow, rc.top + edgeY, rc.right - edgeX, rc.bottom - edgeY);
  pDC->DrawFrameControl(&arrowRect, DFC_SCROLL,
                        DFCS_SCROLLDOWN | (bPressed ? DFCS_PUSHED | DFCS_FLAT : 0) | (bDisabled ? DFCS_INACTIVE : 0));
  CRect border = rc;
  pDC->DrawEdge(&border, EDGE_SUNKEN, BF_RECT);
  CRect swatch(rc.left + edgeX, rc.top + edgeY, arrowRect.left, rc.bottom - edgeY);
  // The default colour is a marker and not a colour to paint with: as background it shows the
  // dialog face, as text black.
  const bool bDefault = m_crBackground == kLCDDefaultColour;
  pDC->FillSolidRect(&swatch, bDisabled || bDefault ? ::GetSysColor(COLOR_3DFACE) : m_crBackground);
  CString text;
  GetWindowText(text);
  if (!text.IsEmpty()) {
    pDC->SetBkMode(TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (bDisabled) {
      // A light copy one pixel off, then the shadow colour over it, gives the embossed look of
      // disabled text.
      CRect shadow = swatch;
      shadow.OffsetRect(1, 1);
      pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
      pDC->DrawText(text, &shadow, format);
      pDC->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
    } else {
      pDC->SetTextColor(m_crText == kLCDDefaultColour ? RGB(0, 0, 0) : m_crText);
    }
    pDC->DrawText(text, &swatch, format);
  }
  if ((lpDIS->itemState & ODS_FOCUS) != 0) {
    CRect focus = swatch;
    focus.DeflateRect(1, 1);
    pDC->DrawFocusRect(&focus);
  }
}

void DDX_PanelLCDColorPicker(CDataExchange* pDX, int nIDC, COLORREF& crColour) {
  auto* pPicker = dynamic_cast<CPanelLCDColorPicker*>(pDX->PrepareCtrl(nIDC));
  if (pPicker == nullptr) return;
  // Goes through the selection mode in both directions, so in mode 1 the text colour is moved,
  // otherwise the background.
  if (pDX->m_bSaveAndValidate) crColour = pPicker->GetColour();
  else pPicker->SetColour(crColour);
}
