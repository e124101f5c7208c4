// CLevelListInPlaceEdit: the text and number editor of one cell of the level
// list (window ID 6789). It works as the editor's in-place editors do (Esc
// puts the starting text back, Enter, Tab and Ctrl with Page Up, Page Down
// or an arrow end the edit, it widens with its text; Tab goes on to the
// list's next cell) and checks the text
// before it reports it: a number must lie between 1 and its largest
// number, a name may not hold any of "/\,~.!?{}[]|%#@*&^`=+<>;:$()". A
// refused text is put back to the starting text and the editor keeps the
// focus.
#pragma once

#include "editor/widgets/InPlaceEdit.h"

class CLevelListInPlaceEdit : public CInPlaceEdit {
  DECLARE_DYNAMIC(CLevelListInPlaceEdit)
 public:
  static constexpr UINT kWindowId = 6789;

  // Made with new and deleted when its window ends. nMaxNumber 0: a text
  // editor of at most nLimit characters (0 unlimited); otherwise a number
  // editor (digits only) up to nMaxNumber.
  CLevelListInPlaceEdit(int nItem, int nSubItem, LPCSTR lpszInitText, int nLimit, int nMaxNumber);
  ~CLevelListInPlaceEdit() override;

  // Creates the editor over the cell of the list; FALSE when no window
  // could be made (the caller then deletes the object).
  BOOL Begin(CWnd* pList, const RECT& rect);

 protected:
  bool FinalText(CString& rText) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  // Puts the starting text back, selects it and keeps the focus.
  void Refuse(const CString& strMessage);

  int m_nLimit;
  int m_nMaxNumber;
};
