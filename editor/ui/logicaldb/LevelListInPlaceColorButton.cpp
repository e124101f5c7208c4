/*
 * Edits one colour cell of the level list through a button window laid over it. Begin makes the
 * window and takes the focus; the keys that end the edit only move the focus to the parent, so
 * OnKillFocus is where the colour gets reported. That method sends the notice while the window
 * still exists and then posts WM_CLOSE, whose handler destroys the window, after which
 * PostNcDestroy deletes the object.
 */
#include "editor/ui/logicaldb/LevelListInPlaceColorButton.h"

#include "editor/ui/logicaldb/LevelListCtrl.h"
#include "editor/widgets/ColorPopup.h"
#include "editor/widgets/InPlaceEdit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CLevelListInPlaceColorButton, CColorButton)

namespace {

// Set while one colour editor reports, so no second report starts.
bool g_bReporting = false;

}  // namespace

CLevelListInPlaceColorButton::CLevelListInPlaceColorButton(int nItem, int nSubItem)
    : m_nItem(nItem), m_nSubItem(nSubItem) {
  MapMessage(WM_CLOSE, [this](WPARAM, LPARAM) -> LRESULT {
    DestroyWindow();
    return 0;
  });
}

CLevelListInPlaceColorButton::~CLevelListInPlaceColorButton() {
  // Must be set before DestroyWindow, which runs PostNcDestroy: without the flag the object would
  // be deleted again inside its own destructor.
  m_bDeleting = true;
  if (m_hWnd) DestroyWindow();
}

BOOL CLevelListInPlaceColorButton::Begin(CWnd* pList, const RECT& rect, COLORREF color) {
  if (!pList) return FALSE;
  // A plain button's window, taken over, so the colour button draws it.
  CButton maker;
  if (!maker.Create("", WS_CHILD | WS_VISIBLE | WS_BORDER | BS_OWNERDRAW, rect, pList, kWindowId)) return FALSE;
  if (!SubclassWindow(maker.m_hWnd)) return FALSE;
  SetFont(pList->GetFont());
  SetColor(color);
  ShowWindow(SW_SHOW);
  // Needed for more than typing: the report and the close both hang on this window losing the
  // focus.
  SetFocus();
  return TRUE;
}

void CLevelListInPlaceColorButton::PostNcDestroy() {
  if (!m_bDeleting) delete this;
}

UINT CLevelListInPlaceColorButton::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CLevelListInPlaceColorButton::EndEdit() {
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

BOOL CLevelListInPlaceColorButton::PreTranslateMessage(MSG* pMsg) {
  if (IsInPlaceNavigationKey(pMsg->message, pMsg->wParam)) {
    EndEdit();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
    auto* list = dynamic_cast<CLevelListCtrl*>(GetParent());
    const HWND hList = list ? list->m_hWnd : 0;
    // Copied before EndEdit, because the report it sets off runs code outside this object, which
    // may be gone afterwards.
    const int row = m_nItem, col = m_nSubItem;
    const bool back = GetKeyState(VK_SHIFT) < 0;
    EndEdit();
    // The saved handle is looked up and only the pointers are compared, so a list destroyed during
    // the report is not called. The next editor opens only if the list really got the focus.
    if (list && CWnd::FromHandlePermanent(hList) == list && CWnd::GetFocus() == list) list->EditNextCell(row, col, back);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
    EndEdit();
    return TRUE;
  }
  return CColorButton::PreTranslateMessage(pMsg);
}

void CLevelListInPlaceColorButton::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CColorButton::OnKillFocus(pNewWnd);
  // The base handler may have ended this window, so the handle is checked before a member is read.
  if (CWnd::FromHandlePermanent(self) != this || m_bReported || g_bReporting) return;
  // The colour is chosen in the palette: the edit goes on.
  if (!pNewWnd || dynamic_cast<CColorPopup*>(pNewWnd)) return;
  // Both flags go up before the send, since handling the notice can move the focus again:
  // m_bReported stops a second report from this editor, g_bReporting one from another editor.
  m_bReported = true;
  g_bReporting = true;
  CWnd* target = GetOwner() ? GetOwner() : GetParent();
  SendEndLabelEdit(target, static_cast<WPARAM>(GetDlgCtrlID()), m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()),
                   m_nItem, m_nSubItem, LVIF_PARAM, nullptr, static_cast<LPARAM>(GetColor()));
  g_bReporting = false;
  // Posted, not destroyed here, so that the focus change finishes first; the check covers a window
  // that ended during the report.
  if (CWnd::FromHandlePermanent(self) == this) PostMessage(WM_CLOSE);
}
