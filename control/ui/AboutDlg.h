// CAboutDlg: the control program's about box: the product, its version,
// the build's date and time and the notice, five lines in one static.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog {
  DECLARE_DYNAMIC(CAboutDlg)

 public:
  static constexpr UINT IDD = 100;
  enum : int { IDC_ABOUT_TEXT = 1077 };

  explicit CAboutDlg(CWnd* pParent = nullptr);

  // "Vantrel\n\rVersion 6.16.003 [Release]\n\rDate: <date>, Time: <time>\n\r<notice>\n\r".
  static CString AboutText();

  BOOL OnInitDialog() override;
};
