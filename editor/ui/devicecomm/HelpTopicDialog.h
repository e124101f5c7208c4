// CHelpTopicDialog: a dialog that answers F1 and the framework's help
// command by opening the application's HTML help at its topic, which a
// dialog may choose anew each time (HelpTopic).
#pragma once

#include "platform/ui/Dialog.h"

class CHelpTopicDialog : public CDialog {
  DECLARE_DYNAMIC(CHelpTopicDialog)
 public:
  CHelpTopicDialog(const DialogTemplate& tmpl, CWnd* pParent, UINT nHelpTopic);

  // The topic the help opens at now.
  virtual UINT HelpTopic() const { return m_nHelpTopic; }
  // Opens the application's help at the topic.
  static void OpenHelpTopic(UINT nTopic);

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
  // The dialog's own "Help" button opens the same topic.
  void OnHelpButton() { OpenHelpTopic(HelpTopic()); }

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  UINT m_nHelpTopic;
};
