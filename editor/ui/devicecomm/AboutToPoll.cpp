/*
 * Builds the poll question from a template in memory and keeps m_nChoice in step with its two
 * radio buttons. OnInitDialog derives the starting choice from m_nSelected, so the caller must set
 * that count before running the dialog. From then on a command from either button overwrites the
 * choice, and the caller reads a plain member instead of asking the controls.
 */
#include "editor/ui/devicecomm/AboutToPoll.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CAboutToPoll, CDialog)

namespace {

const DialogTemplate& PollTemplate() {
  using namespace dlg;
  using D = CAboutToPoll;
  // Built on first use and kept until the program ends, so the returned reference stays valid.
  static const DialogTemplate t{D::IDD, "Poll", 150, 80, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    GROUPBOX("Poll From", -1, 7, 7, 136, 44),
                                    AUTORADIOBUTTON("Selected Device(s)", D::IDC_SELECTED, 14, 20, 120, 10,
                                                    WS_GROUP | WS_TABSTOP),
                                    AUTORADIOBUTTON("Entire Router System", D::IDC_ENTIRE, 14, 34, 120, 10),
                                    DEFPUSHBUTTON("OK", IDOK, 20, 59, 50, 14, WS_GROUP),
                                    PUSHBUTTON("Cancel", IDCANCEL, 80, 59, 50, 14),
                                }};
  return t;
}

void OpenPollHelp(UINT nTopic) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(nTopic, HH_HELP_CONTEXT);
}

}  // namespace

CAboutToPoll::CAboutToPoll(CWnd* pParent) : CDialog(PollTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, &CAboutToPoll::OnCommandHelp);
}

BOOL CAboutToPoll::OnInitDialog() {
  CDialog::OnInitDialog();
  // With nothing selected the choice is forced to the entire system, whatever the caller left in
  // m_nChoice. With 3 devices selected it starts at kSelectedDevices (0).
  if (m_nSelected == 0) {
    GetDlgItem(IDC_SELECTED)->EnableWindow(FALSE);
    CheckRadioButton(IDC_SELECTED, IDC_ENTIRE, IDC_ENTIRE);
    m_nChoice = kEntireSystem;
  } else {
    CheckRadioButton(IDC_SELECTED, IDC_ENTIRE, IDC_SELECTED);
    m_nChoice = kSelectedDevices;
  }
  CenterWindow(GetParent());
  return TRUE;
}

BOOL CAboutToPoll::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other ids, OK and Cancel among them, leave the choice as it is.
  if (LOWORD(wParam) == IDC_SELECTED) m_nChoice = kSelectedDevices;
  if (LOWORD(wParam) == IDC_ENTIRE) m_nChoice = kEntireSystem;
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CAboutToPoll::OnHelpInfo(HELPINFO*) {
  OpenPollHelp(kHelpTopic);
  return TRUE;
}

LRESULT CAboutToPoll::OnCommandHelp(WPARAM, LPARAM) {
  OpenPollHelp(kHelpTopic);
  return TRUE;
}
