#include "editor/widgets/InPlaceEditEx.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "editor/widgets/InPlaceEdit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInPlaceEditEx, CEdit)

const char* const CInPlaceEditEx::kAllowedDigits = "0123456789";
const char* const CInPlaceEditEx::kDefaultForbidden = "/\\,~.!?{}[]|%#@*&^`=+<>;:$()";

namespace {

// The clipboard keys and Backspace pass whatever the mode.
bool IsAlwaysAccepted(UINT nChar) { return nChar == 0x03 || nChar == VK_BACK || nChar == 0x16 || nChar == 0x18; }

// The one shared editor; deleted at program end unless its window is
// still up (the user interface is gone by then).
struct SharedEditor {
  CInPlaceEditEx* editor = nullptr;
  ~SharedEditor() {
    if (editor && !editor->m_hWnd) delete editor;
  }
};

SharedEditor& TheSharedEditor() {
  static SharedEditor shared;
  return shared;
}

}  // namespace

CInPlaceEditEx* CInPlaceEditEx::GetShared() {
  SharedEditor& s = TheSharedEditor();
  if (!s.editor) s.editor = new CInPlaceEditEx;
  return s.editor;
}

void CInPlaceEditEx::DeleteShared() {
  SharedEditor& s = TheSharedEditor();
  delete s.editor;
  s.editor = nullptr;
}

CInPlaceEditEx* GetInPlaceEditEx() { return CInPlaceEditEx::GetShared(); }

CInPlaceEditEx::CInPlaceEditEx() : m_strAllowed(kAllowedDigits), m_strForbidden(kDefaultForbidden) {
  MapMessage(WM_PASTE, &CInPlaceEditEx::OnPaste);
  MapMessage(WM_CLOSE, &CInPlaceEditEx::OnCloseEdit);
}

LRESULT CInPlaceEditEx::OnCloseEdit(WPARAM wParam, LPARAM) {
  if (wParam == 0 || wParam == m_nEdit) DestroyWindow();
  return 0;
}

CInPlaceEditEx::~CInPlaceEditEx() {
  // The window goes while the object is still whole, so its handlers run.
  if (m_hWnd) DestroyWindow();
}

BOOL CInPlaceEditEx::BeginEdit(DWORD dwStyle, DWORD nOptions, const RECT& rectCell, CWnd* pList, UINT nID, int nItem,
                               int nSubItem, LPCSTR lpszInitText, LPCSTR lpszForbidden, int nMin, int nMax) {
  if (!pList) return FALSE;
  m_nOptions = nOptions;
  m_nItem = nItem;
  m_nSubItem = nSubItem;
  m_strInitText = lpszInitText ? lpszInitText : "";
  if (lpszForbidden) m_strForbidden = lpszForbidden;
  m_nMin = nMin;
  m_nMax = nMax;
  m_bCancelled = false;
  m_bReported = false;
  ++m_nEdit;
  if (m_hWnd) {
    MoveWindow(&rectCell);
    ShowWindow(SW_SHOW);
    ShowInitialText();
    return TRUE;
  }
  return MakeWindow(dwStyle | WS_CHILD, rectCell, pList, nID);
}

// Each edit's window is made by a plain control and taken over, so the one
// shared object gets a new window of its own for every edit however often
// its earlier windows were destroyed.
BOOL CInPlaceEditEx::MakeWindow(DWORD dwStyle, const RECT& rect, CWnd* pList, UINT nID) {
  CEdit maker;
  if (!maker.Create(dwStyle, rect, pList, nID)) return FALSE;
  if (!SubclassWindow(maker.m_hWnd)) return FALSE;
  SetFont(pList->GetFont());
  ShowInitialText();
  SetFocus();
  AnnounceInPlaceEditor(this);
  return TRUE;
}

void CInPlaceEditEx::ShowInitialText() {
  SetLimitText(IsNumeric() ? kNumericLimit : kTextLimit);
  m_bClamping = true;
  SetWindowText(m_strInitText);
  m_bClamping = false;
  SetSel(0, -1);
}

void CInPlaceEditEx::EndEdit() { ReturnFocusToList(this); }

bool CInPlaceEditEx::IsCharAccepted(UINT nChar) const {
  if (IsAlwaysAccepted(nChar)) return true;
  if (nChar == 0 || nChar > 0xFF) return false;
  const char c = static_cast<char>(nChar);
  if (IsNumeric()) return std::strchr(m_strAllowed, c) != nullptr;
  return std::strchr(m_strForbidden, c) == nullptr;
}

bool CInPlaceEditEx::IsPasteAccepted(const CString& text) const {
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (std::strchr(m_strForbidden, c)) return false;
    if (IsNumeric() && !std::strchr(m_strAllowed, c)) return false;
  }
  return true;
}

// Enter and Escape end the edit before anything else sees them.
BOOL CInPlaceEditEx::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    if (pMsg->wParam == VK_ESCAPE) m_bCancelled = true;
    EndEdit();
    return TRUE;
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceEditEx::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!IsCharAccepted(nChar)) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (nChar == 0x16) {
    GuardedPaste(true, nChar, nRepCnt, nFlags);
    return;
  }
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

LRESULT CInPlaceEditEx::OnPaste(WPARAM, LPARAM) {
  GuardedPaste(false, 0, 0, 0);
  return 0;
}

// The pasted text is what the paste put in place of the selection: when it
// holds a refused character the text and selection go back as they were.
void CInPlaceEditEx::GuardedPaste(bool viaKey, UINT nChar, UINT nRepCnt, UINT nFlags) {
  CString before;
  GetWindowText(before);
  int selStart = 0, selEnd = 0;
  GetSel(selStart, selEnd);
  HWND self = m_hWnd;
  m_bPasting = true;
  if (viaKey) CEdit::OnChar(nChar, nRepCnt, nFlags);
  else Default();
  if (CWnd::FromHandlePermanent(self) != this) return;
  m_bPasting = false;
  CString after;
  GetWindowText(after);
  const int kept = before.GetLength() - (selEnd - selStart);
  const int added = after.GetLength() - kept;
  const CString pasted = added > 0 ? after.Mid(selStart, added) : CString();
  if (!IsPasteAccepted(pasted)) {
    m_bClamping = true;
    SetWindowText(before);
    m_bClamping = false;
    SetSel(selStart, selEnd);
    return;
  }
  if (IsNumeric()) ClampValue();
}

void CInPlaceEditEx::ClampValue() {
  if (!IsNumeric() || m_bClamping) return;
  CString text;
  GetWindowText(text);
  int value = 0;
  if (text.IsEmpty()) {
    value = m_nMin;
  } else {
    value = std::atoi(text);
    if (value >= m_nMin && value <= m_nMax) return;
    value = value < m_nMin ? m_nMin : m_nMax;
  }
  CString clamped;
  clamped.Format("%d", value);
  m_bClamping = true;
  SetWindowText(clamped);
  m_bClamping = false;
  SetSel(clamped.GetLength(), clamped.GetLength());
}

BOOL CInPlaceEditEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !m_bPasting) ClampValue();
  return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

void CInPlaceEditEx::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CEdit::OnKillFocus(pNewWnd);
  if (CWnd::FromHandlePermanent(self) != this || m_bReported) return;
  m_bReported = true;
  const WPARAM ended = m_nEdit;
  CString text;
  GetWindowText(text);
  if (m_bCancelled || text.IsEmpty()) text = m_strInitText;
  CWnd* list = GetParent();
  if (list)
    SendEndLabelEdit(list, static_cast<WPARAM>(list->GetDlgCtrlID()), list->m_hWnd,
                     static_cast<UINT_PTR>(GetDlgCtrlID()), m_nItem, m_nSubItem, LVIF_TEXT, text, 0);
  // The close names the edit that ended, so an edit begun meanwhile (from
  // the list's notification handler) keeps the window.
  if (CWnd::FromHandlePermanent(self) == this) PostMessage(WM_CLOSE, ended);
}
