/*
 * Implements the per-cell text editor and the helper functions that the other in-place editors
 * share for reporting, focus and navigation keys. StartEdit makes the window and takes the focus;
 * Enter, Tab, Escape and the navigation keys merely hand the focus back to the list. That loss of
 * focus runs OnKillFocus, which gets the text from FinalText, sends it to the owner and posts
 * WM_CLOSE. The object may be gone after any call that runs outside handlers, so the code looks
 * its handle up again before using members.
 */
#include "editor/widgets/InPlaceEdit.h"

#include <cstring>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)

namespace {

// Set while one per-edit editor reports, so no second report starts.
bool g_bEditReporting = false;

}  // namespace

// The structure lives on the stack and the text stays the caller's, so both hold just until
// SendMessage returns. The length leaves out the closing zero: "abc" gives 3, and a null text, as
// the colour button sends, gives 0.
LRESULT SendEndLabelEdit(CWnd* pTarget, WPARAM wParam, HWND hwndFrom, UINT_PTR idFrom, int nItem, int nSubItem,
                         UINT nMask, LPCSTR lpszText, LPARAM lParam) {
  if (!pTarget) return 0;
  NMLVDISPINFO info{};
  info.hdr.hwndFrom = hwndFrom;
  info.hdr.idFrom = idFrom;
  info.hdr.code = LVN_ENDLABELEDIT;
  info.item.mask = nMask;
  info.item.iItem = nItem;
  info.item.iSubItem = nSubItem;
  info.item.pszText = const_cast<LPSTR>(lpszText);
  info.item.cchTextMax = lpszText ? static_cast<int>(std::strlen(lpszText)) : 0;
  info.item.lParam = lParam;
  return pTarget->SendMessage(WM_NOTIFY, wParam, reinterpret_cast<LPARAM>(&info));
}

void AnnounceInPlaceEditor(CWnd* pEditor) {
  // Said here whether or not Qt says it too: Qt tells of a focus change
  // only in a window that is active already.
  if (pEditor && pEditor->GetSafeHwnd()) NotifyWinEvent(EVENT_OBJECT_FOCUS, pEditor, OBJID_CLIENT, CHILDID_SELF);
}

void ReturnFocusToList(CWnd* pEditor) {
  CWnd* list = pEditor ? pEditor->GetParent() : nullptr;
  if (!list) return;
  const HWND hList = list->GetSafeHwnd();
  // The editor's OnKillFocus runs inside this call, so pEditor may be deleted afterwards and is
  // not used again.
  list->SetFocus();
  // The edit's end may have refused the text and put the focus back in the
  // editor, or closed the list.
  if (CWnd::FromHandlePermanent(hList) == list && CWnd::GetFocus() == list)
    NotifyWinEvent(EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, CHILDID_SELF);
}

bool IsInPlaceNavigationKey(UINT message, WPARAM wParam) {
  // GetKeyState is negative while the key is down. Shift is not looked at, so Ctrl+Shift+Left ends
  // the edit too.
  if (message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0) return false;
  switch (wParam) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

CInPlaceEdit::CInPlaceEdit(int nItem, int nSubItem, LPCSTR lpszInitText)
    : m_nItem(nItem), m_nSubItem(nSubItem), m_strInitText(lpszInitText ? lpszInitText : "") {}

// Virtual calls made while this constructor runs reach this class's versions, so a derived editor
// uses the other constructor and calls StartEdit itself.
CInPlaceEdit::CInPlaceEdit(CWnd* pList, const RECT& rect, DWORD dwStyle, UINT nID, int nItem, int nSubItem,
                           LPCSTR lpszInitText)
    : CInPlaceEdit(nItem, nSubItem, lpszInitText) {
  StartEdit(pList, rect, dwStyle, nID);
}

CInPlaceEdit::~CInPlaceEdit() {
  // Deleted by its owner while the window is up: the window goes, without
  // the self-deletion that follows a window's end.
  m_bDeleting = true;
  if (m_hWnd) DestroyWindow();
}

BOOL CInPlaceEdit::StartEdit(CWnd* pList, const RECT& rect, DWORD dwStyle, UINT nID) {
  m_rectInit = rect;
  if (!pList || !Create(dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, pList, nID)) return FALSE;
  SetFont(pList->GetFont());
  // The text goes in before the focus and the selection, so SetSel has the whole of it to select.
  SetWindowText(m_strInitText);
  SetFocus();
  SetSel(0, -1);
  AnnounceInPlaceEditor(this);
  return TRUE;
}

void CInPlaceEdit::PostNcDestroy() {
  if (!m_bDeleting) delete this;
}

// Asks a dialog to leave Tab, Enter and Escape to the editor, where OnChar handles them.
UINT CInPlaceEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSCHAR) return TRUE;
  if (IsInPlaceNavigationKey(pMsg->message, pMsg->wParam)) {
    EndEdit();
    return TRUE;
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceEdit::EndEdit() { ReturnFocusToList(this); }

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE || nChar == VK_TAB || nChar == VK_RETURN) {
    // Escape also ends in a report; putting the initial text back first makes that report carry
    // it.
    if (nChar == VK_ESCAPE) SetWindowText(m_strInitText);
    EndEdit();
    return;
  }
  HWND self = m_hWnd;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
  if (CWnd::FromHandlePermanent(self) == this) FitToText();
}

void CInPlaceEdit::FitToText() {
  CWnd* parent = GetParent();
  if (!parent) return;
  CString text;
  GetWindowText(text);
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(GetFont());
  const CSize size = dc.GetTextExtent(text + "     ");
  if (pOld) dc.SelectObject(pOld);

  CRect rect, parentRect;
  GetClientRect(&rect);
  parent->GetClientRect(&parentRect);
  if (size.cx <= rect.Width()) return;
  ClientToScreen(&rect);
  parent->ScreenToClient(&rect);
  // For a needed width of 120 and a left edge at 200, the right edge becomes 320 in a parent 400
  // wide, but stops at 300 in one 300 wide.
  rect.right = size.cx + rect.left < parentRect.right ? rect.left + size.cx : parentRect.right;
  MoveWindow(&rect);
}

bool CInPlaceEdit::FinalText(CString& rText) {
  GetWindowText(rText);
  return true;
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CEdit::OnKillFocus(pNewWnd);
  if (CWnd::FromHandlePermanent(self) != this || m_bReported || g_bEditReporting) return;
  CString text;
  // A refusal leaves m_bReported false, so the next loss of focus asks again.
  if (!FinalText(text)) return;
  if (CWnd::FromHandlePermanent(self) != this) return;
  // Set before sending, because the owner's handler may shift the focus and re-enter this method.
  m_bReported = true;
  g_bEditReporting = true;
  SendEndLabelEdit(GetOwner(), static_cast<WPARAM>(GetDlgCtrlID()), m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()),
                   m_nItem, m_nSubItem, LVIF_TEXT, text, 0);
  g_bEditReporting = false;
  if (CWnd::FromHandlePermanent(self) == this) PostMessage(WM_CLOSE);
}
