/*
 * Builds a framed box from three child windows: a status line for the source name, an icon and a
 * black frame. OnCreate makes the children hidden, and Layout later places them from the stored
 * rectangles and shows them, so the rectangles have to be set before Layout runs. The source
 * setters pass only changes on to the children, while Draw adds a two-pixel border whose colour
 * follows the control's state.
 */
#include "control/ui/QuadDestinationControl.h"

#include "control/ui/StatusControl.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CQuadDestinationControl, COldDragDropControl)

CQuadDestinationControl::CQuadDestinationControl() = default;

CQuadDestinationControl::~CQuadDestinationControl() {
  if (m_icon) DestroyIcon(m_icon);
}

int CQuadDestinationControl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (COldDragDropControl::OnCreate(lpCreateStruct) == -1) return -1;
  m_pStatus = std::make_unique<CStatusControl>();
  m_pStatus->Create(nullptr, kNoSource, WS_CHILD, m_textRect, this, IDC_STATUS);
  m_pFrame = std::make_unique<CStatic>();
  m_pFrame->Create("", WS_CHILD | SS_BLACKFRAME, CRect(0, 5, 10, 10), this);
  m_pIcon = std::make_unique<CStatic>();
  m_pIcon->Create("", WS_CHILD | SS_ICON, m_iconRect, this);
  return 0;
}

void CQuadDestinationControl::SetSourceName(const char* text) {
  const CString next = text ? text : "";
  if (next == m_text) return;
  m_text = next;
  if (m_pStatus) m_pStatus->SetText(m_text);
}

// The child gets the new icon before the old one is destroyed, so it is not left showing a dead
// handle. Passing the handle already held has to return early, or the icon in use would be
// destroyed.
void CQuadDestinationControl::SetSourceIcon(HICON icon) {
  if (icon == m_icon) return;
  if (m_pIcon) m_pIcon->SetIcon(icon);
  if (m_icon) DestroyIcon(m_icon);
  m_icon = icon;
}

void CQuadDestinationControl::Layout() {
  if (!m_pStatus) return;
  CRect client;
  GetClientRect(&client);
  m_pStatus->MoveWindow(&m_textRect, FALSE);
  m_pIcon->MoveWindow(&m_iconRect, FALSE);
  // The frame starts at y 5 and ends one pixel below the icon rectangle: an icon bottom of 40
  // gives a height of 36, from 5 to 41.
  m_pFrame->MoveWindow(0, 5, client.Width(), m_iconRect.bottom + 1 - 5, FALSE);
  m_pStatus->ShowWindow(SW_SHOW);
  m_pIcon->ShowWindow(SW_SHOW);
  m_pFrame->ShowWindow(SW_SHOW);
  Invalidate();
}

BOOL CQuadDestinationControl::GetAccessibleItem(int child, ACCITEM* item) {
  if (child != CHILDID_SELF || !item) return FALSE;
  item->role = ROLE_SYSTEM_PUSHBUTTON;
  item->name = m_name;
  CString shown = m_text;
  // The text for no source starts with a blank, which is trimmed from the value a reader gets.
  shown.Trim();
  item->value = shown;
  // The selected box is the one framed dark blue.
  item->state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKABLE;
  if (GetCheck()) item->state |= STATE_SYSTEM_CHECKED;
  if (GetControlState() & ODS_PRESSED_BIT) item->state |= STATE_SYSTEM_PRESSED;
  if (GetSafeHwnd() && !IsWindowEnabled()) item->state |= STATE_SYSTEM_UNAVAILABLE;
  if (GetSafeHwnd()) GetClientRect(&item->rect);
  return TRUE;
}

void CQuadDestinationControl::Draw(CDC* pDC, const CRect& rcClient) {
  // A press counts as selected even without the check, so the border turns blue while the button
  // is down.
  const bool selected = (GetControlState() & (ODS_CHECKED_BIT | ODS_PRESSED_BIT)) != 0;
  const COLORREF frame = selected ? kSelectedFrame : kFrame;
  CRect inner = rcClient;
  inner.DeflateRect(2, 2);
  COldDragDropControl::Draw(pDC, inner);
  pDC->FillSolidRect(rcClient.left, rcClient.top, rcClient.Width(), 2, frame);
  pDC->FillSolidRect(rcClient.left, rcClient.bottom - 2, rcClient.Width(), 2, frame);
  pDC->FillSolidRect(rcClient.left, rcClient.top, 2, rcClient.Height(), frame);
  pDC->FillSolidRect(rcClient.right - 2, rcClient.top, 2, rcClient.Height(), frame);
}
