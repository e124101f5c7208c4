// CLevelListInPlaceColorButton: the colour editor of one cell of the level
// list (window ID 6789): a colour button over the cell with the level's
// colour. Enter, Tab, Esc (which keeps a colour already picked) and Ctrl
// with Page Up, Page Down or an arrow end the edit (Tab goes on to the
// list's next cell); losing the focus to
// anything but its colour palette reports the colour to the list as the
// list view's end-of-label-edit notice (the colour as item value), once.
// Made with new; it deletes itself when its window ends.
#pragma once

#include "editor/widgets/ColorButton.h"

class CLevelListInPlaceColorButton : public CColorButton {
  DECLARE_DYNAMIC(CLevelListInPlaceColorButton)
 public:
  static constexpr UINT kWindowId = 6789;

  CLevelListInPlaceColorButton(int nItem, int nSubItem);
  ~CLevelListInPlaceColorButton() override;

  // Creates the button over the cell with the colour and takes the focus;
  // FALSE when no window could be made (the caller then deletes the object).
  BOOL Begin(CWnd* pList, const RECT& rect, COLORREF color);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;
  void PostNcDestroy() override;

 private:
  void EndEdit();

  int m_nItem;
  int m_nSubItem;
  bool m_bReported = false;
  bool m_bDeleting = false;
};
