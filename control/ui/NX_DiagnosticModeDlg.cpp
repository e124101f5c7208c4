/*
 * Builds the dialog from an in-memory template and moves its six settings between controls and
 * public fields. OnInitDialog fills the mode list first, then lets the base class load the
 * controls through DoDataExchange; OK runs the same exchange the other way. The mode travels as a
 * list position, which ties the order of the strings to the values of m_mode.
 */
#include "control/ui/NX_DiagnosticModeDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_DiagnosticModeDlg, CDialog)

namespace {

const DialogTemplate& DiagnosticTemplate() {
  using namespace dlg;
  using D = CNX_DiagnosticModeDlg;
  // Built on the first call and kept for the life of the program, so the reference handed to
  // CDialog stays valid.
  static const DialogTemplate t{D::IDD,
                                "Diagnostic Mode",
                                200,
                                120,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("First destination:", IDC_STATIC, 8, 10, 70, 8),
                                    EDITTEXT(D::IDC_FIRST_DEST, 80, 8, 40, 12, ES_NUMBER),
                                    LTEXT("Last destination:", IDC_STATIC, 8, 26, 70, 8),
                                    EDITTEXT(D::IDC_LAST_DEST, 80, 24, 40, 12, ES_NUMBER),
                                    LTEXT("First source:", IDC_STATIC, 8, 42, 70, 8),
                                    EDITTEXT(D::IDC_FIRST_SOURCE, 80, 40, 40, 12, ES_NUMBER),
                                    LTEXT("Last source:", IDC_STATIC, 8, 58, 70, 8),
                                    EDITTEXT(D::IDC_LAST_SOURCE, 80, 56, 40, 12, ES_NUMBER),
                                    LTEXT("Interval (ms):", IDC_STATIC, 8, 74, 70, 8),
                                    EDITTEXT(D::IDC_INTERVAL, 80, 72, 40, 12, ES_NUMBER),
                                    LTEXT("Mode:", IDC_STATIC, 8, 90, 70, 8),
                                    COMBOBOX(D::IDC_MODE, 80, 88, 112, 80),
                                    DEFPUSHBUTTON("OK", IDOK, 82, 104, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 142, 104, 50, 14),
                                }};
  return t;
}

}  // namespace

CNX_DiagnosticModeDlg::CNX_DiagnosticModeDlg(CWnd* pParent) : CDialog(DiagnosticTemplate(), pParent) {}

BOOL CNX_DiagnosticModeDlg::OnInitDialog() {
  auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_MODE));
  // The position in this list is the value of m_mode: "Step" is fourth and gives 3. The strings
  // must be added before the base call, whose exchange selects by index and would find an empty
  // list.
  for (const char* m : {"Sweep", "Diagonal", "Anti-diagonal", "Step", "Random source", "Random"}) modes->AddString(m);
  return CDialog::OnInitDialog();
}

// Serves both directions; pDX decides whether fields fill controls or controls fill fields.
void CNX_DiagnosticModeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FIRST_DEST, m_firstDestination);
  DDX_Text(pDX, IDC_LAST_DEST, m_lastDestination);
  DDX_Text(pDX, IDC_FIRST_SOURCE, m_firstSource);
  DDX_Text(pDX, IDC_LAST_SOURCE, m_lastSource);
  DDX_Text(pDX, IDC_INTERVAL, m_interval);
  DDX_CBIndex(pDX, IDC_MODE, m_mode);
}
