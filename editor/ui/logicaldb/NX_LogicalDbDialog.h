// CNX_LogicalDbDialog: the base of the small dialogs of logical database
// editing: the Help button (id 3) and F1 open the dialog's fixed help
// topic, and a check box can be tied to a partner that it clears and
// disables while it is checked.
#pragma once

#include "platform/ui/Dialog.h"

struct DialogTemplate;

class CNX_LogicalDbDialog : public CDialog {
  DECLARE_DYNAMIC(CNX_LogicalDbDialog)

 public:
  // The Help button's id in these dialogs.
  static constexpr int IDC_HELP_BUTTON = 3;

  // nHelpTopic 0: the dialog has no help of its own.
  CNX_LogicalDbDialog(const DialogTemplate& tmpl, CWnd* pParent, DWORD nHelpTopic);
  ~CNX_LogicalDbDialog() override;

  DWORD GetHelpTopic() const { return m_nHelpTopic; }

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
  // Opens the help topic (F1 and the Help button).
  virtual void OnHelp();
  // The user clicked one box of a pair: while it is checked the partner is
  // cleared and disabled, once it is cleared the partner is enabled again.
  // Returns whether the clicked box is checked.
  bool FollowBoxPair(int nClicked, int nPartner);
  void EnableItem(int nID, BOOL bEnable);

 private:
  DWORD m_nHelpTopic;
};
