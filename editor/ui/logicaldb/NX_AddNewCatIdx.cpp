#include "editor/ui/logicaldb/NX_AddNewCatIdx.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_AddNewCatIdx, CDialog)

namespace {

const DialogTemplate& AddNewCatIdxTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CNX_AddNewCatIdx::IDD, "Add New Category\\Index", 192, 151, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("", CNX_AddNewCatIdx::IDC_EXPLANATION, 7, 7, 178, 26, SS_NOPREFIX),
          LTEXT("Source Name:", CNX_AddNewCatIdx::IDC_NAME_LABEL, 7, 40, 70, 8),
          EDITTEXT(CNX_AddNewCatIdx::IDC_NAME, 80, 38, 105, 12, ES_AUTOHSCROLL | ES_READONLY),
          LTEXT("New Category:", -1, 7, 62, 70, 8),
          EDITTEXT(CNX_AddNewCatIdx::IDC_CATEGORY, 80, 60, 105, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("New Index:", -1, 7, 84, 70, 8),
          EDITTEXT(CNX_AddNewCatIdx::IDC_INDEX, 80, 82, 105, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 13, 127, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 71, 127, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Help", CNX_AddNewCatIdx::IDC_HELP_BUTTON, 129, 127, 50, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CNX_AddNewCatIdx::CNX_AddNewCatIdx(CWnd* pParent) : CDialog(AddNewCatIdxTemplate(), pParent) {
  MapCommand(IDC_HELP_BUTTON, &CNX_AddNewCatIdx::OnHelpButton);
  MapMessage(WM_COMMANDHELP, &CNX_AddNewCatIdx::OnCommandHelp);
}

CNX_AddNewCatIdx::~CNX_AddNewCatIdx() = default;

CString CNX_AddNewCatIdx::Cut(const char* lpszText) {
  CString text(lpszText ? lpszText : "");
  if (text.GetLength() > kMaxText) text = text.Left(kMaxText);
  return text;
}

BOOL CNX_AddNewCatIdx::OnInitDialog() {
  CDialog::OnInitDialog();
  CString explanation;
  explanation.Format("   You can copy text from the %s Name edit box to the Add Category and Add Index edit boxes.",
                     m_bSource ? "Source" : "Destination");
  SetDlgItemText(IDC_EXPLANATION, explanation);
  SetDlgItemText(IDC_NAME_LABEL, m_bSource ? "Source Name:" : "Destination Name:");
  SetDlgItemText(IDC_NAME, m_strName);
  for (int id : {IDC_CATEGORY, IDC_INDEX}) {
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(id))) edit->LimitText(kMaxText);
  }
  SetDlgItemText(IDC_CATEGORY, m_strCategory);
  SetDlgItemText(IDC_INDEX, m_strIndex);
  return TRUE;
}

void CNX_AddNewCatIdx::OnOK() {
  CString category, index;
  GetDlgItemText(IDC_CATEGORY, category);
  GetDlgItemText(IDC_INDEX, index);
  m_strCategory = Cut(category);
  m_strIndex = Cut(index);
  CDialog::OnOK();
}

void CNX_AddNewCatIdx::OnHelpButton() { OnCommandHelp(0, 0); }

BOOL CNX_AddNewCatIdx::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CNX_AddNewCatIdx::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return TRUE;
}
