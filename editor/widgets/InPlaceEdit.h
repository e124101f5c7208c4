// CInPlaceEdit: the per-edit text editor laid over one cell of a report
// list. It takes the focus with its text selected, widens itself while the
// text grows, and when it loses the focus reports the text to the list's
// owner as the list view's end-of-label-edit notification and closes; the
// object deletes itself when its window is gone.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Edit.h"

// Sends the end-of-label-edit notification of an in-place editor to
// pTarget: an NMLVDISPINFO naming hwndFrom and idFrom, with the item's
// mask, row, column, text (and its length) and parameter.
LRESULT SendEndLabelEdit(CWnd* pTarget, WPARAM wParam, HWND hwndFrom, UINT_PTR idFrom, int nItem, int nSubItem,
                         UINT nMask, LPCSTR lpszText, LPARAM lParam);

// True when a key message with Ctrl held and Page Up, Page Down or an
// arrow key ends an in-place edit.
bool IsInPlaceNavigationKey(UINT message, WPARAM wParam);

// Tells a screen reader that the keyboard is in an in-place editor now.
void AnnounceInPlaceEditor(CWnd* pEditor);
// Gives the focus back from an in-place editor to its list, which ends the
// edit; while the list keeps it, a reader is told the cell it is on.
void ReturnFocusToList(CWnd* pEditor);

// The text editor of one cell edit; it deletes itself when its window ends.
class CInPlaceEdit : public CEdit {
  DECLARE_DYNAMIC(CInPlaceEdit)

 public:
  // Creates the editor at once over rect of pList with dwStyle plus child,
  // visible, border and automatic horizontal scrolling, in the list's
  // font, with the initial text selected and the focus. Made with new;
  // when the window cannot be made (no m_hWnd afterwards) the caller
  // deletes the object, otherwise it deletes itself.
  CInPlaceEdit(CWnd* pList, const RECT& rect, DWORD dwStyle, UINT nID, int nItem, int nSubItem,
               LPCSTR lpszInitText);
  ~CInPlaceEdit() override;

  int GetItem() const { return m_nItem; }
  int GetSubItem() const { return m_nSubItem; }
  const CString& GetInitText() const { return m_strInitText; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // For derived editors that set their own state before the window exists.
  CInPlaceEdit(int nItem, int nSubItem, LPCSTR lpszInitText);
  BOOL StartEdit(CWnd* pList, const RECT& rect, DWORD dwStyle, UINT nID);

  // The text to report, or false to keep the editor open (the IP address
  // editor checks it first).
  virtual bool FinalText(CString& rText);
  // Moves the focus to the list, which ends the edit.
  void EndEdit();

  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;
  void PostNcDestroy() override;

  int m_nItem;
  int m_nSubItem;
  CString m_strInitText;
  CRect m_rectInit;
  bool m_bReported = false;
  bool m_bDeleting = false;

 private:
  // Widens the editor to its text and five blanks, within the parent.
  void FitToText();
};
