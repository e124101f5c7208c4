/*
 * Edits one entry's text for the list that owns it and offers completions while the user types.
 * Ending keys only move the focus; the keep flag tells the owner whether to take the text. Each
 * typed character goes to the notify window, which may write a completion into the same buffer.
 */
#include "editor/widgets/NX_MyLBEditBox.h"

#include <cstring>

#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_MyLBEditBox, CEdit)

CNX_MyLBEditBox::CNX_MyLBEditBox() = default;

CNX_MyLBEditBox::~CNX_MyLBEditBox() {
  if (m_hWnd) DestroyWindow();
}

void CNX_MyLBEditBox::OnSetFocus(CWnd* pOldWnd) {
  m_pPrevFocus = pOldWnd;
  // Set on each focus gain, so an Escape from an earlier edit does not cancel this one.
  m_bKeep = 1;
  CEdit::OnSetFocus(pOldWnd);
}

void CNX_MyLBEditBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  switch (nChar) {
    case VK_ESCAPE:
      // Must be cleared before SetFocus below, because the list reads the flag while the focus is
      // leaving.
      m_bKeep = 0;
      [[fallthrough]];
    case VK_TAB:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN: {
      // The list ends the edit when it gets the focus back.
      CWnd* back = m_pPrevFocus ? m_pPrevFocus : GetParent();
      if (back) back->SetFocus();
      return;
    }
    default:
      CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CNX_MyLBEditBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // OnKeyDown has already acted on these keys; their characters must not reach the text or ask for
  // a completion.
  if (nChar == '\t' || nChar == '\r' || nChar == 0x1B) return;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
  // The change notice sent during the base call can make the parent destroy this box.
  if (!m_hWnd) return;
  CWnd* notify = m_pNotify ? m_pNotify : GetParent();
  if (!notify) return;
  char buffer[kBufferBytes] = {};
  GetWindowText(buffer, kTextChars + 1);
  notify->SendMessage(WM_COMPLETE_TEXT, 0, reinterpret_cast<LPARAM>(buffer));
  buffer[kBufferBytes - 1] = '\0';
  const char* completion = buffer + kCompletionOffset;
  if (!*completion || !m_hWnd) return;
  CString text(buffer);
  // The completion is only the missing rest: with "ab" typed and "cd" offered, the text becomes
  // "abcd" with characters 2 to 4 selected.
  const int start = text.GetLength();
  text += completion;
  SetWindowText(text);
  // Typing on replaces the offered completion.
  SetSel(start, text.GetLength());
}

// Without these flags a dialog would take Tab, Enter and Escape for itself.
UINT CNX_MyLBEditBox::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTALLKEYS | DLGC_WANTTAB; }

BOOL CNX_MyLBEditBox::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadCursor(nullptr, IDC_IBEAM));
  return TRUE;
}

// The right button does nothing in this edit box.
void CNX_MyLBEditBox::OnRButtonDown(UINT, CPoint) {}
void CNX_MyLBEditBox::OnRButtonUp(UINT, CPoint) {}
void CNX_MyLBEditBox::OnContextMenu(CWnd*, CPoint) {}
