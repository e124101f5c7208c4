/*
 * Carries one choice edit from construction to self-deletion. The constructor makes the window,
 * fills and sizes the list, selects the initial text and takes the focus. The ending keys report
 * nothing themselves: they move the focus to the list, and the loss of focus makes OnKillFocus
 * send the choice and post WM_CLOSE. The window's end then deletes the object, so it must come
 * from new.
 */
#include "editor/widgets/InPlaceComboBox.h"

#include "editor/widgets/InPlaceEdit.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInPlaceComboBox, CComboBox)

namespace {

// Set while one per-edit list reports, so no second report starts.
bool g_bComboReporting = false;

}  // namespace

CInPlaceComboBox::CInPlaceComboBox(CWnd* pList, const RECT& rectCell, DWORD dwStyle, UINT nID, int nItem,
                                   int nSubItem, const CStringArray& texts, const CDWordArray& data,
                                   LPCSTR lpszInitText)
    : m_strInitText(lpszInitText ? lpszInitText : ""), m_nItem(nItem), m_nSubItem(nSubItem), m_rect(rectCell) {
  if (!pList) return;
  const int cellHeight = m_rect.Height();
  CRect rect = m_rect;
  // The height given to Create includes the dropped list: with a 20 pixel cell and 5 rows, 100
  // pixels and a scroll bar's height are added below the cell.
  rect.bottom += m_nVisibleRows * cellHeight + GetSystemMetrics(SM_CYHSCROLL);
  const DWORD style = (dwStyle & ~CBS_SORT) | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL |
                      CBS_DROPDOWNLIST;
  if (!Create(style, rect, pList, nID)) return;
  SetFont(pList->GetFont());

  // Each text goes before the first item with greater data.
  const INT_PTR count = texts.GetSize() < data.GetSize() ? texts.GetSize() : data.GetSize();
  // Data 5, 2, 5 for a, b, c gives b, a, c: b stops before the 5 of a, while c passes it because
  // equal data is stepped over. Texts or data beyond the shorter array are left out.
  for (INT_PTR i = 0; i < count; ++i) {
    int at = 0;
    const int items = GetCount();
    while (at < items && GetItemData(at) <= data[i]) ++at;
    const int index = InsertString(at, texts[i]);
    if (index >= 0) SetItemData(index, data[i]);
  }

  // The dropped width fits the widest text.
  CClientDC dc(this);
  CFont* pOld = dc.SelectObject(pList->GetFont());
  int widest = 0;
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    const int cx = dc.GetTextExtent(text).cx;
    if (cx > widest) widest = cx;
  }
  widest += 2 * dc.GetTextExtent("  ", 2).cx + GetSystemMetrics(SM_CXVSCROLL);
  if (pOld) dc.SelectObject(pOld);
  SetDroppedWidth(static_cast<UINT>(widest));
  CRect now;
  GetWindowRect(&now);
  // A box narrower than its widest text grows to the right. GetWindowRect gives screen
  // coordinates, but a child is moved in its parent's, hence the conversion.
  if (now.Width() < widest) {
    pList->ScreenToClient(&now);
    now.right = now.left + widest;
    MoveWindow(now.left, now.top, now.Width(), now.Height());
  }
  // Index -1 means the closed box's own field, not a list row, so the box keeps the height of the
  // cell.
  SetItemHeight(-1, static_cast<UINT>(cellHeight));

  SelectInitial();
  SetFocus();
  AnnounceInPlaceEditor(this);
}

CInPlaceComboBox::~CInPlaceComboBox() {
  // Deleted by its owner while the window is up: the window goes, without
  // the self-deletion that follows a window's end.
  m_bDeleting = true;
  if (m_hWnd) DestroyWindow();
}

void CInPlaceComboBox::PostNcDestroy() {
  if (!m_bDeleting) delete this;
}

void CInPlaceComboBox::SelectInitial() {
  const int index = m_strInitText.IsEmpty() ? -1 : FindString(-1, m_strInitText);
  if (index >= 0) {
    SetCurSel(index);
  } else {
    SetCurSel(-1);
    SetWindowText(m_strInitText);
  }
}

void CInPlaceComboBox::EndEdit() { ReturnFocusToList(this); }

// Reached from PreTranslateMessage and from OnKeyUp, so the keys work by either route.
bool CInPlaceComboBox::HandleEndKey(UINT nChar) {
  if (nChar == VK_ESCAPE) {
    // The report reads the current selection, so the first choice must be back before the focus
    // moves.
    SelectInitial();
    EndEdit();
    return true;
  }
  if (nChar == VK_TAB || nChar == VK_RETURN) {
    EndEdit();
    return true;
  }
  return false;
}

// The ending keys reach the list here before any dialog can take them.
BOOL CInPlaceComboBox::PreTranslateMessage(MSG* pMsg) {
  if (IsInPlaceNavigationKey(pMsg->message, pMsg->wParam)) {
    EndEdit();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN &&
      (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN))
    return TRUE;  // ends the edit when the key comes up
  if (pMsg->message == WM_KEYUP && HandleEndKey(static_cast<UINT>(pMsg->wParam))) return TRUE;
  return CComboBox::PreTranslateMessage(pMsg);
}

void CInPlaceComboBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (IsInPlaceNavigationKey(WM_KEYDOWN, nChar)) {
    EndEdit();
    return;
  }
  CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceComboBox::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (HandleEndKey(nChar)) return;
  CComboBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CInPlaceComboBox::OnKillFocus(CWnd* pNewWnd) {
  // The handle is kept because the base handler may end the window and with it the object. The
  // lookup by handle comes first in the test below, before any member is read.
  HWND self = m_hWnd;
  CComboBox::OnKillFocus(pNewWnd);
  if (CWnd::FromHandlePermanent(self) != this || m_bReported || g_bComboReporting) return;
  // The drop-down list of this box is no other window.
  if (pNewWnd == this || (pNewWnd && IsChild(pNewWnd))) return;
  // With nothing selected, the initial text is reported with the value 0.
  CString text = m_strInitText;
  DWORD_PTR value = 0;
  const int index = GetCurSel();
  if (index >= 0) {
    GetLBText(index, text);
    value = GetItemData(index);
  }
  // Set before sending, since the owner's handler may move the focus and bring control back here.
  m_bReported = true;
  g_bComboReporting = true;
  SendEndLabelEdit(GetOwner(), static_cast<WPARAM>(GetDlgCtrlID()), m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()),
                   m_nItem, m_nSubItem, LVIF_TEXT | LVIF_PARAM, text, static_cast<LPARAM>(value));
  g_bComboReporting = false;
  // Posted, not sent, so the window outlasts the handlers still running on it.
  if (CWnd::FromHandlePermanent(self) == this) PostMessage(WM_CLOSE);
}
