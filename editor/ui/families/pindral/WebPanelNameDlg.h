// CWebPanelNameDlg: the small prompt of our web-user server for a web
// panel configuration: "New Web Panel" asks its style and name, "Rename
// Web Panel" its name only. InstallWebPanelPrompts() lets the server ask
// through it.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CWebPanelNameDlg : public CDialog {
  DECLARE_DYNAMIC(CWebPanelNameDlg)
 public:
  static constexpr UINT IDD = 531;
  static constexpr int IDC_STYLE = 1001;
  static constexpr int IDC_NAME = 1002;
  static constexpr int IDC_STYLE_LABEL = 1003;

  // bAskStyle: the style list is shown and chosen too.
  CWebPanelNameDlg(BOOL bAskStyle, CWnd* pParent = nullptr);

  // The kind (1 index, 2-10 the sizes) and the name; set before the run,
  // read after OK.
  int m_nKind = 2;
  CString m_strName;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  BOOL m_bAskStyle;
};

// Installs the prompts that our web-user server asks through.
void InstallWebPanelPrompts();
