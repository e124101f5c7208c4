// CNX_EditLevelsReassign: "Warning" (dialog 197), asked when the user
// double-clicks a key of a panel picture that already has a function other
// than None and Page: make it a Page key, or edit the function it has.
#pragma once

#include "platform/ui/Dialog.h"

class CNX_EditLevelsReassign : public CDialog {
  DECLARE_DYNAMIC(CNX_EditLevelsReassign)
 public:
  static constexpr UINT IDD = 197;
  static constexpr int IDC_MESSAGE = 350;
  static constexpr int IDC_MAKE_PAGE = 228;
  static constexpr int IDC_EDIT_EXISTING = 229;
  enum Choice { kNone = 0, kMakePage = 1, kEditExisting = 2 };

  explicit CNX_EditLevelsReassign(CWnd* pParent = nullptr);
  // One formatted sentence.
  void SetMessage(LPCTSTR lpszText);
  int GetChoice() const { return m_nChoice; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_strMessage;
  int m_nChoice = kNone;
};
