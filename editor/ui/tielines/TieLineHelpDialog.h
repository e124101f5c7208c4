// CTieLineHelpDialog: a dialog of the tie-line windows that answers F1, its
// "Help" button and the framework's help command by opening the
// application's HTML help at its own context number.
#pragma once

#include "platform/ui/Dialog.h"

class CTieLineHelpDialog : public CDialog {
  DECLARE_DYNAMIC(CTieLineHelpDialog)
 public:
  // The id of the "Help" button of these dialogs.
  static constexpr int IDC_HELP_BUTTON = 525;

  CTieLineHelpDialog(const DialogTemplate& tmpl, CWnd* pParent, UINT nHelpContext);

  UINT GetHelpContext() const { return m_nHelpContext; }

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OpenHelp() const;
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  UINT m_nHelpContext;
};
