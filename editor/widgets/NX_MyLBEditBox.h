// CNX_MyLBEditBox: the small edit box that CNX_MyListBox opens over an
// entry being renamed. Escape cancels; Escape, Tab, Enter, Up and Down
// give the focus back to the list, which ends the edit.
#pragma once

#include "platform/ui/Edit.h"

class CNX_MyLBEditBox : public CEdit {
  DECLARE_DYNAMIC(CNX_MyLBEditBox)
 public:
  // Sent to the notify window after every typed character, with the
  // completion buffer as lParam.
  static constexpr UINT WM_COMPLETE_TEXT = WM_USER + 0xE1;
  // The completion buffer: the text (at most 199 characters) at offset 0,
  // the completion the notify window may write at offset 201.
  static constexpr int kTextChars = 199;
  static constexpr int kCompletionOffset = 201;
  static constexpr int kCompletionBytes = 201;
  static constexpr int kBufferBytes = kCompletionOffset + kCompletionBytes;

  CNX_MyLBEditBox();
  ~CNX_MyLBEditBox() override;

  // Where the completion requests go (null: the parent).
  void SetNotifyWindow(CWnd* pWnd) { m_pNotify = pWnd; }
  // 1 while the edit is to be kept, 0 after Escape.
  int GetKeep() const { return m_bKeep; }
  void SetKeep(int bKeep) { m_bKeep = bKeep; }

 protected:
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  UINT OnGetDlgCode() override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  CWnd* m_pNotify = nullptr;
  CWnd* m_pPrevFocus = nullptr;
  int m_bKeep = 1;
};
