/*
 * Asks whether to connect and, on agreement, registers the given panel for status notification.
 * SetPanel has to come before the dialog is shown, since OnOK uses the panel, id and name it
 * stored, and the caller reads IsConnected afterwards.
 */
#include "control/ui/ConnectRouter.h"

#include "engine/RouterEngine.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CConnectRouter, CDialog)

namespace {

const DialogTemplate& ConnectRouterTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CConnectRouter::IDD,
                                "Connect Router",
                                200,
                                60,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("", CConnectRouter::IDC_CONNECT_TEXT, 8, 8, 184, 24),
                                    DEFPUSHBUTTON("Connect", IDOK, 76, 40, 56, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 138, 40, 56, 14),
                                }};
  return t;
}

}  // namespace

CConnectRouter::CConnectRouter(CWnd* pParent) : CDialog(ConnectRouterTemplate(), pParent) {}

void CConnectRouter::SetPanel(CWnd* panel, int ownerId, const char* ownerName) {
  m_panel = panel;
  m_ownerId = ownerId;
  m_ownerName = ownerName ? ownerName : "";
}

BOOL CConnectRouter::OnInitDialog() {
  CDialog::OnInitDialog();
  char system[64] = "";
  GetSystemName(system);
  CString text;
  // An empty system name falls back to a general wording, so the question still reads as a
  // sentence.
  text.Format("Connect to %s?", *system ? system : "the router");
  SetDlgItemText(IDC_CONNECT_TEXT, text);
  return TRUE;
}

void CConnectRouter::OnOK() {
  // Registering the panel for status is what dials the router.
  m_connected = m_panel && EnableStatusNotify(m_panel->GetSafeHwnd(), m_ownerId, m_ownerName) ? TRUE : FALSE;
  // The dialog closes with IDOK even when registering failed or no panel was set, so the dialog
  // result alone does not tell whether a connection exists.
  EndDialog(IDOK);
}
