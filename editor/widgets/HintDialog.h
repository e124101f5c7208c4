// CHintDialog: the small modal dialog with which the panel editors explain
// a gesture the first time it is needed, or ask a yes/no question, and
// offer to stop showing the hint.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CStatic;

class CHintDialog : public CDialog {
  DECLARE_DYNAMIC(CHintDialog)
 public:
  static constexpr UINT IDD = 149;
  static constexpr int IDC_DONT_SHOW = 177;
  static constexpr int IDC_YES_BUTTON = 2;
  static constexpr int IDC_NO_BUTTON = 3;
  static constexpr int IDC_HINT_ICON = 0xFFFF;
  static constexpr int kMaxTitle = 49;
  static constexpr int kMaxMessage = 511;
  // Choices.
  static constexpr int kChoiceOK = 0;
  static constexpr int kChoiceYes = 1;
  static constexpr int kChoiceNo = 2;

  explicit CHintDialog(CWnd* pParent = nullptr);
  ~CHintDialog() override;

  // Kept only when shorter than 50 characters; else the title stays.
  void SetTitle(const char* lpszTitle);
  // Kept only when shorter than 512 characters.
  void SetMessage(const char* lpszMessage);
  void SetIcon(HICON hIcon) { m_hIcon = hIcon; }
  // On: YES and NO in place of OK. Returns the previous setting.
  BOOL SetHideFirstButton(BOOL bHide);

  // Which button closed the dialog, and the check box then.
  int GetChoice() const { return m_nChoice; }
  BOOL IsDontShowAgain() const { return m_bDontShowAgain; }

  const CString& GetTitle() const { return m_strTitle; }
  const CString& GetMessage() const { return m_strMessage; }
  // Where the icon and the message are drawn (client coordinates).
  CRect GetIconRect() const { return m_rcIcon; }
  CRect GetTextRect() const { return m_rcText; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnPaint() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void Close(int nChoice);
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CString m_strTitle = "Hint";
  CString m_strMessage;
  HICON m_hIcon = nullptr;
  BOOL m_bYesNo = FALSE;
  BOOL m_bDontShowAgain = FALSE;
  int m_nChoice = kChoiceOK;
  CRect m_rcIcon;
  CRect m_rcText;
  std::unique_ptr<CStatic> m_pIconCtrl;
};
