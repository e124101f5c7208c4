#include "editor/widgets/InPlaceColorButtonEx.h"

#include "editor/widgets/ColorPopup.h"
#include "editor/widgets/InPlaceEdit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInPlaceColorButtonEx, CColorButton)

namespace {

// The one shared button; deleted at program end unless its window is still
// up (the user interface is gone by then).
struct SharedButton {
  CInPlaceColorButtonEx* button = nullptr;
  ~SharedButton() {
    if (button && !button->m_hWnd) delete button;
  }
};

SharedButton& TheSharedButton() {
  static SharedButton shared;
  return shared;
}

}  // namespace

CInPlaceColorButtonEx* CInPlaceColorButtonEx::GetShared() {
  SharedButton& s = TheSharedButton();
  if (!s.button) s.button = new CInPlaceColorButtonEx;
  return s.button;
}

void CInPlaceColorButtonEx::DeleteShared() {
  SharedButton& s = TheSharedButton();
  delete s.button;
  s.button = nullptr;
}

CInPlaceColorButtonEx* GetInPlaceColorButtonEx() { return CInPlaceColorButtonEx::GetShared(); }

CInPlaceColorButtonEx::CInPlaceColorButtonEx() { MapMessage(WM_CLOSE, &CInPlaceColorButtonEx::OnCloseEdit); }

CInPlaceColorButtonEx::~CInPlaceColorButtonEx() {
  // The window goes while the object is still whole, so its handlers run.
  if (m_hWnd) DestroyWindow();
}

bool CInPlaceColorButtonEx::IsColorPopup(const CWnd* pWnd) { return dynamic_cast<const CColorPopup*>(pWnd) != nullptr; }

BOOL CInPlaceColorButtonEx::BeginEdit(DWORD dwStyle, const RECT& rectCell, CWnd* pList, UINT nID, int nItem,
                                      int nSubItem, COLORREF crColor) {
  if (!pList) return FALSE;
  m_nItem = nItem;
  m_nSubItem = nSubItem;
  m_crInitColor = crColor;
  m_bCancelled = false;
  m_bReported = false;
  ++m_nEdit;
  if (m_hWnd) {
    MoveWindow(&rectCell);
    SetColor(crColor);
    ShowWindow(SW_SHOW);
    return TRUE;
  }
  return MakeWindow(dwStyle | WS_CHILD | BS_OWNERDRAW, rectCell, pList, nID);
}

// Each edit's window is made by a plain control and taken over, so the one
// shared object gets a new window of its own for every edit however often
// its earlier windows were destroyed.
BOOL CInPlaceColorButtonEx::MakeWindow(DWORD dwStyle, const RECT& rect, CWnd* pList, UINT nID) {
  CButton maker;
  if (!maker.Create("", dwStyle, rect, pList, nID)) return FALSE;
  if (!SubclassWindow(maker.m_hWnd)) return FALSE;
  SetFont(pList->GetFont());
  ShowWindow(SW_SHOW);
  SetColor(m_crInitColor);
  SetFocus();
  AnnounceInPlaceEditor(this);
  return TRUE;
}

LRESULT CInPlaceColorButtonEx::OnCloseEdit(WPARAM wParam, LPARAM) {
  if (wParam == 0 || wParam == m_nEdit) DestroyWindow();
  return 0;
}

UINT CInPlaceColorButtonEx::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CInPlaceColorButtonEx::EndEdit() { ReturnFocusToList(this); }

BOOL CInPlaceColorButtonEx::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_SYSCHAR) return TRUE;
  if (IsInPlaceNavigationKey(pMsg->message, pMsg->wParam)) {
    EndEdit();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN &&
      (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN)) {
    if (pMsg->wParam == VK_ESCAPE) m_bCancelled = true;
    EndEdit();
    return TRUE;
  }
  return CColorButton::PreTranslateMessage(pMsg);
}

void CInPlaceColorButtonEx::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CColorButton::OnKillFocus(pNewWnd);
  if (CWnd::FromHandlePermanent(self) != this || m_bReported) return;
  // The colour choice happens in the popup: the edit goes on.
  if (!pNewWnd || IsColorPopup(pNewWnd)) return;
  m_bReported = true;
  const WPARAM ended = m_nEdit;
  const COLORREF color = m_bCancelled ? m_crInitColor : GetColor();
  CWnd* list = GetParent();
  if (list)
    SendEndLabelEdit(list, static_cast<WPARAM>(list->GetDlgCtrlID()), list->m_hWnd,
                     static_cast<UINT_PTR>(GetDlgCtrlID()), m_nItem, m_nSubItem, LVIF_PARAM, nullptr,
                     static_cast<LPARAM>(color));
  if (CWnd::FromHandlePermanent(self) == this) PostMessage(WM_CLOSE, ended);
}

