/*
 * Builds the about box from a template in code and fills its one text label with the product,
 * version and build stamp when the dialog opens.
 */
#include "control/ui/AboutDlg.h"

#include "editor/widgets/BuildStamp.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

namespace {

constexpr const char* kProduct = "Vantrel";
constexpr const char* kVersion = "6.16.003";

const DialogTemplate& AboutTemplate() {
  using namespace dlg;
  // Built on the first call and kept for the whole run, so the reference handed to CDialog stays
  // valid.
  static const DialogTemplate t{CAboutDlg::IDD,
                                "About Pellum",
                                235,
                                70,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    ICON(2, IDC_STATIC, 11, 14),
                                    LTEXT("", CAboutDlg::IDC_ABOUT_TEXT, 40, 10, 130, 52, SS_NOPREFIX),
                                    DEFPUSHBUTTON("OK", IDOK, 178, 7, 50, 14, WS_GROUP),
                                }};
  return t;
}

}  // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(AboutTemplate(), pParent) {}

CString CAboutDlg::AboutText() {
  CString version;
  version.Format("Version %s [Release]", kVersion);
  char text[512];
  FormatBuildStamp(kProduct, version, text, sizeof text);
  return text;
}

BOOL CAboutDlg::OnInitDialog() {
  // The base class goes first; the label is empty in the template and gets its text only now that
  // its window exists.
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_ABOUT_TEXT, AboutText());
  return TRUE;
}
