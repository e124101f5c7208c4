/*
 * Offers a list of source names and leaves the chosen row in m_chosen, which is an index into the
 * names given to the constructor. The caller reads it after the dialog has closed with OK.
 */
#include "control/ui/MoveSourceDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CMoveSourceDlg, CDialog)

namespace {

const DialogTemplate& MoveSourceTemplate() {
  using namespace dlg;
  static const DialogTemplate t{CMoveSourceDlg::IDD,
                                "Move All Destinations on This Source",
                                225,
                                49,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Source to Move to:", IDC_STATIC, 7, 9, 64, 8),
                                    COMBOBOX(CMoveSourceDlg::IDC_SOURCE_COMBO, 74, 7, 144, 100,
                                             CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                    DEFPUSHBUTTON("OK", IDOK, 112, 28, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 168, 28, 50, 14),
                                }};
  return t;
}

}  // namespace

CMoveSourceDlg::CMoveSourceDlg(const std::vector<CString>& names, CWnd* pParent)
    : CDialog(MoveSourceTemplate(), pParent), m_names(names) {}

BOOL CMoveSourceDlg::OnInitDialog() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SOURCE_COMBO));
  // The list has no sorting style, so rows keep the order of the names and a row number serves as
  // the index.
  for (const CString& n : m_names) combo->AddString(n);
  // The base call below runs DoDataExchange, which selects row m_chosen. The list must therefore
  // be filled and the row set before it.
  m_chosen = 0;
  return CDialog::OnInitDialog();
}

void CMoveSourceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Works both ways: it selects row 0 at the start and stores the operator's choice on OK.
  DDX_CBIndex(pDX, IDC_SOURCE_COMBO, m_chosen);
}

BOOL CMoveSourceDlg::OnHelpInfo(HELPINFO*) {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : 0, "Pellum.chm", HH_HELP_CONTEXT, 112);
  return TRUE;
}
