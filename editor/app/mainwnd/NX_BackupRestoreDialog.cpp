#include "editor/app/mainwnd/NX_BackupRestoreDialog.h"

#include <functional>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/win/Messages.h"
#include "platform/ui/WinApp.h"

CNX_BackupRestoreDialog::CNX_BackupRestoreDialog(const DialogTemplate& tmpl, CWnd* pParent,
                                                 const ServerControls& controls, UINT nHelpTopic)
    : CDialog(tmpl, pParent), m_controls(controls), m_nHelpTopic(nHelpTopic) {
  MapCommand(IDC_ADVANCED, std::function<void()>([] {}));
  MapCommand(IDC_HELP_BUTTON, std::function<void()>([this] { PostMessage(WM_COMMANDHELP, 0, 0); }));
  MapCommand(IDC_PC, std::function<void()>([this] {
               m_bPCMode = 1;
               ApplyLayout();
             }));
  MapCommand(IDC_ROUTER_SERVER, std::function<void()>([this] {
               m_bPCMode = 0;
               ApplyLayout();
             }));
  MapCommand(controls.nSpecifyAddress, std::function<void()>([this] {
               m_bSpecifyAddress = IsDlgButtonChecked(m_controls.nSpecifyAddress) ? 1 : 0;
               ApplyLayout();
             }));
  MapControl(EN_CHANGE, controls.nUser, std::function<void()>([this] { FilterNameEdit(this, m_controls.nUser); }));
  MapControl(EN_CHANGE, controls.nPassword,
             std::function<void()>([this] { FilterPasswordEdit(this, m_controls.nPassword); }));
  MapMessage(WM_COMMANDHELP, &CNX_BackupRestoreDialog::OnCommandHelp);
}

LRESULT CNX_BackupRestoreDialog::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(m_nHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}

void CNX_BackupRestoreDialog::StartInPCMode(CComboBox* pServerList) {
  InitServerControls(this, m_controls, pServerList);
  CheckRadioButton(IDC_PC, IDC_ROUTER_SERVER, IDC_PC);
  m_bPCMode = 1;
  ApplyLayout();
}

BOOL CNX_BackupRestoreDialog::CheckRouterServer(const char* lpszFailure) {
  BOOL read = FALSE;
  if (IsDlgButtonChecked(m_controls.nSpecifyAddress)) {
    read = ReadTypedServerLogin(this, m_controls.nAddress, m_controls.nUser, m_controls.nPassword, lpszFailure);
  } else if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(m_controls.nServerList))) {
    read = ReadRouterServerSettings(this, *list) == 0;
  }
  if (!read) return TRUE;
  return TestRouterServerLogin(this) != 0;
}
