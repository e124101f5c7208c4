/*
 * Edits a name or a number in a cell of the level list and checks the text before it is reported.
 * A largest number above 0 makes it a number editor, otherwise it takes a name; Begin and
 * FinalText both go by that value. FinalText returns false after Refuse has shown the reason and
 * restored the starting text. OnChar lets the base class end the edit on Tab and then asks the
 * list for the next cell.
 */
#include "editor/ui/logicaldb/LevelListInPlaceEdit.h"

#include <cstdlib>
#include <cstring>

#include "editor/ui/logicaldb/LevelListCtrl.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CLevelListInPlaceEdit, CInPlaceEdit)

CLevelListInPlaceEdit::CLevelListInPlaceEdit(int nItem, int nSubItem, LPCSTR lpszInitText, int nLimit,
                                             int nMaxNumber)
    : CInPlaceEdit(nItem, nSubItem, lpszInitText), m_nLimit(nLimit), m_nMaxNumber(nMaxNumber) {}

CLevelListInPlaceEdit::~CLevelListInPlaceEdit() = default;

BOOL CLevelListInPlaceEdit::Begin(CWnd* pList, const RECT& rect) {
  if (!StartEdit(pList, rect, m_nMaxNumber > 0 ? ES_NUMBER : 0, kWindowId)) return FALSE;
  if (m_nLimit > 0) SetLimitText(static_cast<UINT>(m_nLimit));
  return TRUE;
}

void CLevelListInPlaceEdit::Refuse(const CString& strMessage) {
  HWND self = m_hWnd;
  ShowMessageBox(GetParent(), strMessage, logicalgrid::kEditLogicalLevels, MB_ICONINFORMATION);
  // The message box runs its own message loop, in which this editor can be destroyed; the handle
  // saved before it tells whether the members may still be used.
  if (CWnd::FromHandlePermanent(self) != this) return;
  SetWindowText(m_strInitText);
  SetFocus();
  SetSel(0, -1);
  AnnounceInPlaceEditor(this);
}

bool CLevelListInPlaceEdit::FinalText(CString& rText) {
  GetWindowText(rText);
  if (m_nMaxNumber > 0) {
    // An unsigned comparison: nothing below 1 and nothing above the largest.
    const unsigned long value = std::strtoul(rText, nullptr, 10);
    // With a largest number of 128, an empty text or "0" gives 0 and is refused, "128" passes and
    // "129" does not. A pasted "-1" wraps to a huge unsigned value and is refused as too large.
    if (value < 1 || value > static_cast<unsigned long>(m_nMaxNumber)) {
      CString message;
      message.Format(logicalgrid::kNumberRange, m_nMaxNumber);
      Refuse(message);
      return false;
    }
    return true;
  }
  // The loop stops before the terminating zero, which strchr would otherwise find in the set. The
  // first bad character ends the check, and the message names the whole set.
  for (const char* p = rText; *p; ++p) {
    if (!std::strchr(logicalgrid::kBadLevelNameCharacters, *p)) continue;
    CString message = logicalgrid::kBadLevelNamePrefix;
    for (const char* c = logicalgrid::kBadLevelNameCharacters; *c; ++c) {
      message += *c;
      message += ", ";
    }
    message.TrimRight(' ');
    Refuse(message);
    return false;
  }
  return true;
}

void CLevelListInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != VK_TAB) {
    CInPlaceEdit::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  auto* list = dynamic_cast<CLevelListCtrl*>(GetParent());
  // The handle, cell and Shift state are taken before the base call, which can end the edit and
  // with it this object.
  const HWND hList = list ? list->m_hWnd : 0;
  const int row = m_nItem, col = m_nSubItem;
  const bool back = GetKeyState(VK_SHIFT) < 0;
  CInPlaceEdit::OnChar(nChar, nRepCnt, nFlags);
  // A refused text keeps the focus in this editor: the cell is not done.
  if (list && CWnd::FromHandlePermanent(hList) == list && CWnd::GetFocus() == list) list->EditNextCell(row, col, back);
}
