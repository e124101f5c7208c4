// Edit controls: single line (ES_PASSWORD, ES_NUMBER, ES_UPPERCASE,
// ES_LOWERCASE, alignment) and multi-line (ES_MULTILINE; lines end in CR LF
// in its text, as on the system), read-only, length limit, selection.
// Notifications: EN_CHANGE (also when code sets the text), EN_UPDATE,
// EN_SETFOCUS, EN_KILLFOCUS, EN_MAXTEXT.
#pragma once

#include "platform/ui/Wnd.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  void SetLimitText(UINT nMax);
  void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
  UINT GetLimitText() const;
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void GetSel(int& nStartChar, int& nEndChar) const;
  DWORD GetSel() const;
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  int GetLineCount() const;
  int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  void LineScroll(int nLines, int nChars = 0);
  void SetPasswordChar(char ch);
  BOOL CanUndo() const;
  BOOL Undo();
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  // The box holds a file or folder path: its text is the file system's
  // bytes (UTF-8 on this machine) rather than the router's code page, so that
  // a path typed or pasted in "Studio \xc3\x9c" names that folder.
  void SetPathEntry(BOOL bPath = TRUE);
};

// The same for an edit box reached as a dialog item.
void SetPathEntry(CWnd* pEdit, BOOL bPath = TRUE);
