// CNX_BackupRestoreDialog: what the backup and the restore dialogs do alike
// as windows: "PC" or "Router Server" (with its typed-address choice) picks
// the layout, the login edits filter what is typed, Help opens the dialog's
// topic, "Advanced..." does nothing, and the dialog opens in PC mode with
// its router-server controls set up. Each dialog gives its template, its
// router-server control ids and its topic, and lays itself out.
#pragma once

#include "editor/app/mainwnd/NX_BackupRestoreCommonMethods.h"
#include "platform/ui/Dialog.h"

struct DialogTemplate;

class CNX_BackupRestoreDialog : public CDialog, public CNX_BackupRestoreCommonMethods {
 public:
  static constexpr int IDC_PC = 228;
  static constexpr int IDC_ROUTER_SERVER = 229;
  static constexpr int IDC_OK = 586;
  static constexpr int IDC_HELP_BUTTON = 585;
  static constexpr int IDC_ADVANCED = 590;

 protected:
  CNX_BackupRestoreDialog(const DialogTemplate& tmpl, CWnd* pParent, const ServerControls& controls,
                          UINT nHelpTopic);

  // Shows the controls of the current mode and places the foot.
  virtual void ApplyLayout() = 0;
  // The end of OnInitDialog: the server controls given the list (null:
  // none), PC mode checked and laid out.
  void StartInPCMode(CComboBox* pServerList);
  // Router-server mode's check before the transfer: the typed address and
  // login (lpszFailure is the box when they are not complete) or the listed
  // server's, then one login. TRUE means stop: a box has told why.
  BOOL CheckRouterServer(const char* lpszFailure);

  BYTE m_bPCMode = 1;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  const ServerControls& m_controls;
  UINT m_nHelpTopic;
};
