#include "editor/ui/logicaldb/NX_TooManyCategoriesWarning.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_TooManyCategoriesWarning, CDialog)

namespace {

const DialogTemplate& WarningTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CNX_TooManyCategoriesWarning::IDD, "Warning", 260, 130, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Too many Categories!", CNX_TooManyCategoriesWarning::IDC_MESSAGE, 9, 9, 242, 90, SS_NOPREFIX),
          DEFPUSHBUTTON("OK", IDOK, 70, 108, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Help", CNX_TooManyCategoriesWarning::IDC_HELP_BUTTON, 140, 108, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CNX_TooManyCategoriesWarning::CNX_TooManyCategoriesWarning(CWnd* pParent) : CDialog(WarningTemplate(), pParent) {
  MapCommand(IDC_HELP_BUTTON, &CNX_TooManyCategoriesWarning::OnHelpButton);
  MapMessage(WM_COMMANDHELP, &CNX_TooManyCategoriesWarning::OnCommandHelp);
}

CNX_TooManyCategoriesWarning::~CNX_TooManyCategoriesWarning() = default;

void CNX_TooManyCategoriesWarning::SetTitle(const char* lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  if (m_strTitle.GetLength() > kMaxTitle) m_strTitle = m_strTitle.Left(kMaxTitle);
}

const char* CNX_TooManyCategoriesWarning::MessageForCount(BOOL bCategories, int nCount) {
  if (bCategories && nCount == 16) {
    return "     You now have 16 Categories and 1RU ABA panels only have 16 Category Keys. If you generate any more "
           "Categories you will NOT be able to access some of your Sources or Destinations from these panels.\n\n\r"
           "     If you have 1RU ABA panels in your system, please click the Help button below for more information "
           "about how this software and the panels use Categories and Indexes to select the Sources and "
           "Destinations in your system.";
  }
  if (bCategories && nCount == 48) {
    return "     You now have 48 Categories and 2RU ABA panels only have 48 Category Keys. If you generate any more "
           "Categories you will NOT be able to access some of your Sources or Destinations from these panels.\n\n\r"
           "     If you have any ABA panels in your system, please click the Help button below for more information "
           "about how this software and the panels use Categories and Indexes to select the Sources and "
           "Destinations in your system.";
  }
  if (!bCategories && nCount == 17) {
    return "     You now have 17 Indexes and 1RU ABA panels only have 16 Index Keys. You will NOT be able to access "
           "some of your Sources or Destinations from these panels.\n\n\r"
           "     If you have 1RU ABA panels in your system, please click the Help button below for more information "
           "about how this software and the panels use Categories and Indexes to select the Sources and "
           "Destinations in your system.";
  }
  if (!bCategories && nCount == 48) {
    return "     You now have 48 Indexes and 2RU ABA panels only have 48 Index Keys. If you generate any more Indexes "
           "you will NOT be able to access some of your Sources or Destinations from these panels.\n\n\r"
           "     If you have any ABA panels in your system, please click the Help button below for more information "
           "about how this software and the panels use Categories and Indexes to select the Sources and "
           "Destinations in your system.";
  }
  return nullptr;
}

BOOL CNX_TooManyCategoriesWarning::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  if (!m_strMessage.IsEmpty()) SetDlgItemText(IDC_MESSAGE, m_strMessage);
  CenterWindow(m_pParentWnd);
  MessageBeep(MB_OK);
  return TRUE;
}

void CNX_TooManyCategoriesWarning::OnHelpButton() { OnCommandHelp(0, 0); }

BOOL CNX_TooManyCategoriesWarning::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CNX_TooManyCategoriesWarning::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}
