/*
 * Renames list entries in place through one edit box that is created on first use and then reused.
 * BeginEdit asks the parent, swaps the entry for an empty placeholder and puts the box over it;
 * losing the focus leads to OnEditKillFocus, which asks the parent again and puts the new or old
 * text back. m_nEditIndex is 0 or more exactly while an edit is open, and m_bEditing covers the
 * setup, when change notices are to be ignored.
 */
#include "editor/widgets/NX_MyListBox.h"

#include <cstring>

#include "editor/widgets/NX_MyLBEditBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MyListBox, CListBox)

namespace {

// Characters a name may not start with (they separate names in the
// editor's files).
bool RefusedFirstChar(UINT ch) { return ch == ',' || ch == '\\' || ch == '~' || ch > 128; }

}  // namespace

CNX_MyListBox::CNX_MyListBox() {
  MapControl(EN_KILLFOCUS, kEditID, &CNX_MyListBox::OnEditKillFocus);
  MapControl(EN_CHANGE, kEditID, &CNX_MyListBox::OnEditChange);
}

CNX_MyListBox::~CNX_MyListBox() {
  if (m_hWnd) DestroyWindow();
}

// Covers lists created by this class; PreSubclassWindow finds the same flag for a control that
// exists already, such as one from a dialog template.
BOOL CNX_MyListBox::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  m_bMultiple = (cs.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  return CListBox::PreCreateWindow(cs);
}

void CNX_MyListBox::PreSubclassWindow() {
  m_bMultiple = (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  CListBox::PreSubclassWindow();
}

void CNX_MyListBox::SetEditStyle(DWORD dwStyle) {
  if (dwStyle == m_dwEditStyle) return;
  m_dwEditStyle = dwStyle;
  // A box that is in use is not destroyed in the middle of its edit.
  if (m_pEdit && m_nEditIndex < 0) m_pEdit.reset();
}

void CNX_MyListBox::SelectEntry(int nIndex, BOOL bSelect) {
  if (!m_bMultiple) {
    SetCurSel(bSelect ? nIndex : -1);
  } else if (nIndex == -1) {
    DeselectAll();
  } else {
    SetSel(nIndex, bSelect);
  }
}

void CNX_MyListBox::DeselectAll() {
  if (!m_bMultiple) {
    SetCurSel(-1);
    return;
  }
  for (int i = 0, n = GetCount(); i < n; ++i) SetSel(i, FALSE);
}

int CNX_MyListBox::FirstSelected() const {
  if (!m_bMultiple) return GetCurSel();
  int first = -1;
  return GetSelItems(1, &first) > 0 ? first : -1;
}

void CNX_MyListBox::ResetContent() {
  CListBox::ResetContent();
  m_bLeftChanged = TRUE;
  m_nLastLeft = -1;
  m_nLastRight = -1;
  m_nEditIndex = -1;
}

int CNX_MyListBox::EntryAt(CPoint point) const {
  BOOL outside = TRUE;
  const UINT item = ItemFromPoint(point, outside);
  // ItemFromPoint names the nearest entry even for a point past the last one, so its outside flag
  // decides. The count check covers an empty list.
  return outside || static_cast<int>(item) >= GetCount() ? -1 : static_cast<int>(item);
}

void CNX_MyListBox::BeginEdit(UINT nChar) {
  if (!m_bEditingAllowed || !m_hWnd || m_nEditIndex >= 0) return;
  // Keeps OnEditChange quiet while the box is filled below. Each way out of this function from
  // here on must clear it again.
  m_bEditing = TRUE;
  if (!m_pEdit) {
    auto edit = std::make_unique<CNX_MyLBEditBox>();
    if (!edit->Create(WS_CHILD | WS_VISIBLE | m_dwEditStyle, CRect(0, 0, 1, 1), this, kEditID)) {
      m_bEditing = FALSE;
      return;
    }
    m_pEdit = std::move(edit);
  }
  const int index = FirstSelected();
  if (index < 0) {
    m_bEditing = FALSE;
    return;
  }
  CString old;
  GetText(index, old);
  std::memset(m_szOldText, 0, sizeof m_szOldText);
  std::strncpy(m_szOldText, old, kMaxText);
  // Deleting the entry loses its item data, so the value is kept here for the placeholder and for
  // the final entry.
  m_dwOldData = GetItemData(index);

  CWnd* parent = GetParent();
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID());
  // The parent may destroy the list while handling the message, hence the window check after it.
  // The entry is still untouched at this point, so a refusal needs no undoing.
  if (!parent || !parent->SendMessage(WM_BEGIN_EDIT, id, reinterpret_cast<LPARAM>(m_pEdit.get())) || !m_hWnd) {
    m_bEditing = FALSE;
    return;
  }
  if (RefusedFirstChar(nChar)) {
    MessageBeep(MB_OK);
    m_bEditing = FALSE;
    return;
  }

  // The entry shows empty while the box over it holds its text.
  DeleteString(static_cast<UINT>(index));
  // InsertString ignores sorting, so the placeholder stays at the same index even in a sorted
  // list.
  InsertString(index, "");
  SetItemData(index, m_dwOldData);
  // Set before the box gets the focus, since OnEditKillFocus does nothing while the index is
  // negative.
  m_nEditIndex = index;
  DeselectAll();
  CRect rc;
  GetItemRect(index, &rc);
  const int left = rc.left + 3;
  // The box takes half of the width right of the margin: for an entry from 0 to 203 it runs from 3
  // to 103.
  const int right = left + (rc.right - left) / 2;
  m_pEdit->SetFont(GetFont());
  m_pEdit->SetWindowPos(&wndTop, left, rc.top, right - left, rc.Height(), SWP_SHOWWINDOW);
  m_pEdit->SetWindowText(m_szOldText);
  m_pEdit->SetFocus();
  // With all the text selected, a typed character replaces the old name; without one the user can
  // type over it or move the caret.
  m_pEdit->SetSel(0, -1);
  if (nChar) {
    const char typed[2] = {static_cast<char>(nChar), '\0'};
    m_pEdit->ReplaceSel(typed);
  }
  m_pEdit->ShowWindow(SW_SHOW);
  m_bEditing = FALSE;
}

void CNX_MyListBox::OnEditKillFocus() {
  if (m_nEditIndex < 0 || !m_pEdit) return;
  const int index = m_nEditIndex;
  const int keep = m_pEdit->GetKeep();
  CWnd* parent = GetParent();
  const WPARAM wParam = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(keep));
  // Sent while the edit index and the box's text are still in place, so the parent can look at
  // both. With control 7 and keep 1, wParam is 0x00010007.
  const LRESULT accepted = parent ? parent->SendMessage(WM_END_EDIT, wParam, static_cast<LPARAM>(m_hWnd)) : 0;
  // Cleared before the box is hidden, so a further focus notice returns at the top instead of
  // ending the edit twice.
  m_nEditIndex = -1;
  if (!m_hWnd) return;
  m_pEdit->ShowWindow(SW_HIDE);
  int result = index;
  DeleteString(static_cast<UINT>(index));
  // Both the user and the parent must agree. Otherwise the old text returns to its old index.
  if (keep && accepted) {
    char text[kMaxEditText + 1] = {};
    m_pEdit->GetWindowText(text, sizeof text);
    // A sorted list puts the new text in its place; AddString tells where.
    result = AddString(text);
  } else {
    InsertString(index, m_szOldText);
  }
  // A failed AddString gives a negative result, which has no entry to carry the data or the
  // selection.
  if (result >= 0) {
    SetItemData(result, m_dwOldData);
    SelectEntry(result, TRUE);
  }
  SetFocus();
}

void CNX_MyListBox::OnEditChange() {
  if (m_bEditing || m_nEditIndex < 0) return;
  // Passed on under the list's own identifier and handle, so the parent sees a change of the list
  // and not of the inner box.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE),
                        static_cast<LPARAM>(m_hWnd));
}

void CNX_MyListBox::OnLButtonDown(UINT nFlags, CPoint point) {
  const int entry = EntryAt(point);
  // An edit needs a second press on the same entry: the first press on entry 4 marks a change, the
  // next finds 4 unchanged and its release opens the box.
  m_bLeftChanged = entry != m_nLastLeft;
  m_nLastLeft = entry;
  CListBox::OnLButtonDown(nFlags, point);
}

void CNX_MyListBox::OnLButtonUp(UINT nFlags, CPoint point) {
  CListBox::OnLButtonUp(nFlags, point);
  m_ptClick = point;
  CRect client;
  GetClientRect(&client);
  const int entry = EntryAt(point);
  if (client.PtInRect(point) && entry >= 0 && entry == m_nLastLeft && !m_bLeftChanged) BeginEdit(0);
}

void CNX_MyListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CListBox::OnLButtonDblClk(nFlags, point);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_LIST_DBLCLK, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CNX_MyListBox::OnRButtonDown(UINT, CPoint point) {
  const int entry = EntryAt(point);
  m_nLastRight = entry;
  if (entry < 0) return;
  if (!m_bMultiple) {
    SetCurSel(entry);
  } else if (GetSelCount() <= 1) {
    // Reached with at most one entry selected. A larger selection is left alone, so the parent's
    // menu can apply to the whole of it.
    DeselectAll();
    SetSel(entry, TRUE);
  }
}

void CNX_MyListBox::OnRButtonUp(UINT, CPoint point) {
  m_ptClick = point;
  const int entry = EntryAt(point);
  // Posted, not sent, so the parent's menu opens after this handler has finished.
  if (entry >= 0 && entry == m_nLastRight)
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_LIST_RCLICK, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CNX_MyListBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Control characters keep their usual meaning; a printable one renames.
  if (nChar < 0x20) {
    CListBox::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  BeginEdit(nChar);
}
