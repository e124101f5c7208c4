// CNX_PanelConfigurationErrors: "Panel Errors", the list of what a panel's
// configuration check found, one line per record in the order the panel
// reported them. The panel editor pages open it with no parent on their
// own error list, which the dialog shows but does not own. Help opens
// topic 762.
#pragma once

#include "platform/ui/Dialog.h"

class CNX_ErrorList;

class CNX_PanelConfigurationErrors : public CDialog {
  DECLARE_DYNAMIC(CNX_PanelConfigurationErrors)
 public:
  static constexpr UINT IDD = 217;
  static constexpr int IDC_ERRORS = 1001;
  static constexpr int IDC_HELP_BUTTON = 3;
  static constexpr UINT kHelpTopic = 762;
  // The size of the text asked of each record.
  static constexpr int kTextSize = 200;

  explicit CNX_PanelConfigurationErrors(CWnd* pParent = nullptr);

  void SetErrorList(CNX_ErrorList* pErrors) { m_pErrors = pErrors; }
  BOOL OnInitDialog() override;
  // Empties the list box and adds one line per record.
  void FillList();

 private:
  void OnHelpButton();

  CNX_ErrorList* m_pErrors = nullptr;
};
