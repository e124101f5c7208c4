#include "editor/widgets/InPlaceComboEx.h"

#include "editor/widgets/InPlaceEdit.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInPlaceComboEx, CComboBox)

namespace {

// The one shared list; deleted at program end unless its window is still
// up (the user interface is gone by then).
struct SharedCombo {
  CInPlaceComboEx* combo = nullptr;
  ~SharedCombo() {
    if (combo && !combo->m_hWnd) delete combo;
  }
};

SharedCombo& TheSharedCombo() {
  static SharedCombo shared;
  return shared;
}

}  // namespace

CInPlaceComboEx* CInPlaceComboEx::GetShared() {
  SharedCombo& s = TheSharedCombo();
  if (!s.combo) s.combo = new CInPlaceComboEx;
  return s.combo;
}

void CInPlaceComboEx::DeleteShared() {
  SharedCombo& s = TheSharedCombo();
  delete s.combo;
  s.combo = nullptr;
}

CInPlaceComboEx* GetInPlaceComboEx() { return CInPlaceComboEx::GetShared(); }

CInPlaceComboEx::CInPlaceComboEx() { MapMessage(WM_CLOSE, &CInPlaceComboEx::OnCloseEdit); }

CInPlaceComboEx::~CInPlaceComboEx() {
  // The window goes while the object is still whole, so its handlers run.
  if (m_hWnd) DestroyWindow();
}

BOOL CInPlaceComboEx::BeginEdit(DWORD dwStyle, const RECT& rectCell, CWnd* pList, UINT nID, int nItem, int nSubItem,
                                const CStringList& choices, LPCSTR lpszInitText, int nSelect) {
  if (!pList) return FALSE;
  m_nItem = nItem;
  m_nSubItem = nSubItem;
  m_bCancelled = false;
  m_bReported = false;
  ++m_nEdit;
  m_choices.RemoveAll();
  for (POSITION pos = choices.GetHeadPosition(); pos;) m_choices.AddTail(choices.GetNext(pos));
  m_nSelect = nSelect;
  m_strInitText.Empty();
  if (nSelect >= 0) {
    if (POSITION pos = m_choices.FindIndex(nSelect)) m_strInitText = m_choices.GetAt(pos);
  } else if (lpszInitText && *lpszInitText) {
    m_strInitText = lpszInitText;
  }
  if (m_hWnd) {
    MoveWindow(&rectCell);
    FillChoices();
    SetCurSel(nSelect);
    ShowWindow(SW_SHOW);
    return TRUE;
  }
  if (!MakeWindow(dwStyle | WS_CHILD, rectCell, pList, nID)) return FALSE;
  SetCurSel(nSelect);
  // Told once the choice is shown, so the reader hears the one in the cell.
  AnnounceInPlaceEditor(this);
  return TRUE;
}

void CInPlaceComboEx::FillChoices() {
  ResetContent();
  for (POSITION pos = m_choices.GetHeadPosition(); pos;) AddString(m_choices.GetNext(pos));
}

// Each edit's window is made by a plain control and taken over, so the one
// shared object gets a new window of its own for every edit however often
// its earlier windows were destroyed.
BOOL CInPlaceComboEx::MakeWindow(DWORD dwStyle, const RECT& rect, CWnd* pList, UINT nID) {
  CComboBox maker;
  if (!maker.Create(dwStyle, rect, pList, nID)) return FALSE;
  if (!SubclassWindow(maker.m_hWnd)) return FALSE;
  FillChoices();
  SetFont(pList->GetFont());
  SetFocus();
  return TRUE;
}

LRESULT CInPlaceComboEx::OnCloseEdit(WPARAM wParam, LPARAM) {
  if (wParam == 0 || wParam == m_nEdit) DestroyWindow();
  return 0;
}

void CInPlaceComboEx::EndEdit() { ReturnFocusToList(this); }

// Enter and Escape go to the list directly, before a dialog sees them.
BOOL CInPlaceComboEx::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    if (pMsg->wParam == VK_ESCAPE) m_bCancelled = true;
    EndEdit();
    return TRUE;
  }
  return CComboBox::PreTranslateMessage(pMsg);
}

// Closing the dropped list ends the edit.
BOOL CInPlaceComboEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_CLOSEUP && m_hWnd && !m_bReported) {
    EndEdit();
    return FALSE;
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CInPlaceComboEx::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CComboBox::OnKillFocus(pNewWnd);
  if (CWnd::FromHandlePermanent(self) != this || m_bReported) return;
  if (pNewWnd == this || (pNewWnd && IsChild(pNewWnd))) return;
  m_bReported = true;
  const WPARAM ended = m_nEdit;
  CString text;
  if (m_bCancelled) text = m_strInitText;
  else GetWindowText(text);
  CWnd* list = GetParent();
  if (list)
    SendEndLabelEdit(list, static_cast<WPARAM>(list->GetDlgCtrlID()), list->m_hWnd,
                     static_cast<UINT_PTR>(GetDlgCtrlID()), m_nItem, m_nSubItem, LVIF_TEXT, text, 0);
  if (CWnd::FromHandlePermanent(self) == this) PostMessage(WM_CLOSE, ended);
}
