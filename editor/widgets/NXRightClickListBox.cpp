/*
 * Reports a right click to the parent when the button is both pressed and released inside the list
 * box. The press sets a flag and captures the mouse, so that a release outside still arrives here
 * and clears both.
 */
#include "editor/widgets/NXRightClickListBox.h"

#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNCREATE(CNXRightClickListBox, CListBox)

CNXRightClickListBox::CNXRightClickListBox() = default;

CNXRightClickListBox::~CNXRightClickListBox() {
  if (m_hWnd) DestroyWindow();
}

int CNXRightClickListBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListBox::OnCreate(lpCreateStruct) == -1) return -1;
  ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  return 0;
}

void CNXRightClickListBox::OnRButtonDown(UINT nFlags, CPoint point) {
  m_bRightDown = 1;
  SetCapture();
  CListBox::OnRButtonDown(nFlags, point);
}

void CNXRightClickListBox::OnRButtonUp(UINT nFlags, CPoint point) {
  CListBox::OnRButtonUp(nFlags, point);
  CRect client;
  GetClientRect(&client);
  if (m_bRightDown && client.PtInRect(point)) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // Each coordinate is cut to 16 bits, so a screen x of -10 travels as 65526 and the receiver
    // must read the words as signed.
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_LIST_RIGHTCLICK, static_cast<WPARAM>(GetDlgCtrlID()),
                          MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  }
  m_bRightDown = 0;
  ReleaseCapture();
}
