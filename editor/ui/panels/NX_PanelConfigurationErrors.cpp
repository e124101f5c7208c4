#include "editor/ui/panels/NX_PanelConfigurationErrors.h"

#include "editor/link/NX_Error.h"
#include "editor/link/NX_ErrorList.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_PanelConfigurationErrors, CDialog)

namespace {

using Dlg = CNX_PanelConfigurationErrors;

const DialogTemplate& ErrorsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Dlg::IDD,
      "Panel Errors",
      300,
      170,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Errors", IDC_STATIC, 7, 7, 286, 136),
          LTEXT("Description of Error", IDC_STATIC, 15, 19, 150, 8),
          LISTBOX(Dlg::IDC_ERRORS, 15, 30, 270, 106,
                  LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_BORDER),
          DEFPUSHBUTTON("OK", IDOK, 180, 150, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Help", Dlg::IDC_HELP_BUTTON, 243, 150, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CNX_PanelConfigurationErrors::CNX_PanelConfigurationErrors(CWnd* pParent) : CDialog(ErrorsTemplate(), pParent) {
  MapCommand(IDC_HELP_BUTTON, &CNX_PanelConfigurationErrors::OnHelpButton);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               OnHelpButton();
               return TRUE;
             }));
}

BOOL CNX_PanelConfigurationErrors::OnInitDialog() {
  CDialog::OnInitDialog();
  FillList();
  MessageBeep(MB_ICONINFORMATION);
  CenterWindow();
  return TRUE;
}

void CNX_PanelConfigurationErrors::FillList() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_ERRORS));
  if (pList == nullptr) return;
  pList->ResetContent();
  for (int i = 0; m_pErrors != nullptr && i < m_pErrors->GetCount(); ++i) {
    char text[kTextSize] = "";
    if (const CNX_Error* pError = m_pErrors->GetAt(i)) pError->GetErrorText(text, kTextSize);
    pList->AddString(text);
  }
}

void CNX_PanelConfigurationErrors::OnHelpButton() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
}
