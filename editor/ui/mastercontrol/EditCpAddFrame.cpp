/*
 * Runs a modal dialog that collects one host name and IP address into a frame record. The template
 * is built once, OnInitDialog limits the name field, and OnOK checks the input before it fills
 * m_entry and closes. The caller reads the entry after the dialog has ended with OK; on Cancel it
 * stays zeroed.
 */
#include "editor/ui/mastercontrol/EditCpAddFrame.h"

#include <cstring>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CEditCpAddFrame, CDialog)

namespace {

using AddFrameDlg = CEditCpAddFrame;

const DialogTemplate& AddFrameTemplate() {
  using namespace dlg;
  static const DialogTemplate t{AddFrameDlg::IDD,
                                "Add Frame",
                                190,
                                92,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                {
                                    LTEXT("Host Name:", IDC_STATIC, 10, 12, 50, 9),
                                    EDITTEXT(AddFrameDlg::IDC_HOST, 64, 10, 70, 12, ES_AUTOHSCROLL | WS_TABSTOP),
                                    LTEXT("IP Address:", IDC_STATIC, 10, 32, 50, 9),
                                    CONTROL("", AddFrameDlg::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 64, 30, 100, 13),
                                    LTEXT("Status:             Unassigned", IDC_STATIC, 10, 52, 150, 9),
                                    DEFPUSHBUTTON("OK", IDOK, 40, 70, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 100, 70, 50, 14),
                                }};
  return t;
}

}  // namespace

CEditCpAddFrame::CEditCpAddFrame(CWnd* pParent) : CDialog(AddFrameTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               // TRUE marks the help request as handled, so it is not passed on to the parent
               // window.
               return TRUE;
             }));
}

BOOL CEditCpAddFrame::OnInitDialog() {
  CDialog::OnInitDialog();
  static_cast<CEdit*>(GetDlgItem(IDC_HOST))->SetLimitText(8);
  CenterWindow(GetParent());
  return TRUE;
}

void CEditCpAddFrame::OnOK() {
  BYTE f[4] = {0, 0, 0, 0};
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->GetAddress(f[0], f[1], f[2], f[3]);
  CString name;
  GetDlgItemText(IDC_HOST, name);
  const DWORD dwAddress = f[0] | (f[1] << 8) | (f[2] << 16) | (static_cast<DWORD>(f[3]) << 24);
  // Without an address or a name the dialog stays open.
  if (dwAddress == 0 || name.IsEmpty()) return;
  std::memset(&m_entry, 0, sizeof(m_entry));
  m_entry.address = dwAddress;
  // strncpy pads a shorter name with zeros but adds no terminator to one of exactly 8 characters.
  std::strncpy(m_entry.name, name, 8);
  m_entry.state = 0;
  CDialog::OnOK();
}
