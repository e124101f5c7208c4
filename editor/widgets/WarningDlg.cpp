/*
 * Shows a warning with an icon, a message and a check box, with either one OK button or a Yes and
 * No pair. The template holds the buttons for both forms, and OnInitDialog hides, renames or moves
 * them to suit m_bYesNo, which must therefore be set before the dialog opens.
 */
#include "editor/widgets/WarningDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Icons.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CWarningDlg, CDialog)

namespace {

const DialogTemplate& WarningTemplate() {
  using namespace dlg;
  // Built once at the first use and kept, so the reference returned stays valid for later dialogs.
  static const DialogTemplate t{
      CWarningDlg::IDD, "Warning", 250, 96, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          CONTROL("", CWarningDlg::IDC_WARNING_ICON, WC_STATIC, SS_ICON, 9, 9, 21, 20),
          LTEXT("", CWarningDlg::IDC_MESSAGE, 38, 9, 204, 48, SS_NOPREFIX),
          AUTOCHECKBOX("Click here to disable this message, in the future.", CWarningDlg::IDC_DONT_SHOW, 9, 60,
                       233, 10, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 40, 76, 50, 14),
          PUSHBUTTON("OK", CWarningDlg::IDC_BUTTON_CENTRE, 100, 76, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 160, 76, 50, 14),
      }};
  return t;
}

}  // namespace

CWarningDlg::CWarningDlg(const char* lpszTitle, const char* lpszMessage, CWnd* pParent)
    : CDialog(WarningTemplate(), pParent), m_strTitle(lpszTitle ? lpszTitle : ""),
      m_strMessage(lpszMessage ? lpszMessage : "") {
  MapCommand(IDC_DONT_SHOW, &CWarningDlg::OnDontShowClicked);
  MapMessage(WM_COMMANDHELP, &CWarningDlg::OnCommandHelp);
}

CWarningDlg::~CWarningDlg() = default;

BOOL CWarningDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  SetDlgItemText(IDC_MESSAGE, m_strMessage);
  if (auto* icon = dynamic_cast<CStatic*>(GetDlgItem(IDC_WARNING_ICON))) icon->SetIcon(LoadIcon(nullptr, IDI_WARNING));
  CWnd* first = GetDlgItem(IDOK);
  CWnd* second = GetDlgItem(IDCANCEL);
  CWnd* centre = GetDlgItem(IDC_BUTTON_CENTRE);
  // Yes and No are the IDOK and IDCANCEL buttons under other names, so they keep those command
  // identifiers.
  if (m_bYesNo) {
    if (first) first->SetWindowText("Yes");
    if (second) second->SetWindowText("No");
    if (centre) centre->ShowWindow(SW_HIDE);
  } else {
    if (second) second->ShowWindow(SW_HIDE);
    if (centre) {
      // The centre button only lends its place: at 100 with a width of 50 its middle is 125, half
      // of the dialog's 250. Its screen rectangle becomes client coordinates before the real OK
      // button moves there.
      centre->ShowWindow(SW_HIDE);
      CRect rc;
      centre->GetWindowRect(&rc);
      ScreenToClient(&rc);
      if (first) first->MoveWindow(&rc);
    }
  }
  return TRUE;
}

// The choice is copied at each click, so it can still be read once the window is gone.
void CWarningDlg::OnDontShowClicked() { m_bDontShowAgain = IsDlgButtonChecked(IDC_DONT_SHOW) ? 1 : 0; }

BOOL CWarningDlg::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CWarningDlg::OnCommandHelp(WPARAM, LPARAM) {
  // Help is passed to the parent as a posted command, so this handler returns before the parent
  // acts on it. With no parent nothing is sent.
  if (CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent()) parent->PostMessage(WM_COMMAND, ID_HELP, 0);
  return TRUE;
}
