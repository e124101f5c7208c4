/*
 * Extends the shared thread dialog with a quantity field and an OK step that turns one chosen
 * thread into several connections. OnCountChange follows the field into m_nThreads while the user
 * types, and OnOK checks the field's text once more before the builder expands the thread.
 */
#include "editor/ui/tielines/NX_AddTieLinesDlg.h"

#include <cstdlib>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_AddTieLinesDlg, CNX_TieLineThreadDlg)

namespace {

using AddDlg = CNX_AddTieLinesDlg;

const DialogTemplate& AddThreadsTemplate() {
  static const DialogTemplate t = [] {
    using namespace dlg;
    DialogTemplate made = AddDlg::MakeTemplate(AddDlg::IDD, "Add Meshline Threads", 186, "Starting Level Output:",
                                               "Starting Level Input:", TRUE, 162);
    made.items.push_back(GROUPBOX("Quantity:", IDC_STATIC, 7, 115, 316, 34));
    made.items.push_back(LTEXT("Number of threads to add:", IDC_STATIC, 14, 130, 100, 9));
    made.items.push_back(EDITTEXT(AddDlg::IDC_COUNT, 116, 128, 40, 13, ES_NUMBER | ES_RIGHT | WS_TABSTOP));
    return made;
  }();
  return t;
}

}  // namespace

CNX_AddTieLinesDlg::CNX_AddTieLinesDlg(CNX_DeviceList* pDeviceList, CWnd* pParent)
    : CNX_TieLineThreadDlg(AddThreadsTemplate(), pDeviceList, pParent, kHelpContext, "Add Meshline Thread") {
  MapControl(EN_CHANGE, IDC_COUNT, &CNX_AddTieLinesDlg::OnCountChange);
}

CNX_AddTieLinesDlg::~CNX_AddTieLinesDlg() = default;

BOOL CNX_AddTieLinesDlg::OnInitDialog() {
  CNX_TieLineThreadDlg::OnInitDialog();
  FillFrameLists();
  // Four digits allow up to 9999, more than kMaxNewConnections, so Expand is given that limit as
  // well.
  if (auto* count = dynamic_cast<CEdit*>(GetDlgItem(IDC_COUNT))) count->SetLimitText(4);
  CString text;
  text.Format("%d", m_nThreads);
  SetDlgItemText(IDC_COUNT, text);
  return TRUE;
}

void CNX_AddTieLinesDlg::OnCountChange() {
  CString text;
  GetDlgItemText(IDC_COUNT, text);
  const int n = std::atoi(text);
  // Blank or zero text leaves the last positive count in place: deleting 12 from the end gives 1,
  // then an empty field that still means 1.
  if (n > 0) m_nThreads = n;
}

void CNX_AddTieLinesDlg::OnOK() {
  CString text;
  GetDlgItemText(IDC_COUNT, text);
  // The text is read again because m_nThreads stays positive over a blank field and could not
  // reveal it.
  if (!CheckBlanks(std::atoi(text) > 0)) return;
  // Cleared before the classification, because the branch that skips Expand can end with IDOK too.
  m_newConnections.clear();
  const CNX_TieLineThreadBuilder::Classification code = m_builder.Classify(m_thread);
  if (code != CNX_TieLineThreadBuilder::kExpand) {
    if (AskRedo(code)) return;
    EndDialog(IDOK);
    return;
  }
  // A false result only leads to a warning; the connections already made are kept and the dialog
  // still closes with IDOK.
  if (!m_builder.Expand(m_thread, m_nThreads, TRUE, kMaxNewConnections, m_newConnections))
    WarnCapacity(kMaxNewConnections);
  EndDialog(IDOK);
}
