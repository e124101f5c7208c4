#include "editor/ui/logicaldb/NX_ResuedSourceWarning.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_ResuedSourceWarning, CNX_LogicalDbDialog)

namespace {

const DialogTemplate& ReusedSourceWarningTemplate() {
  using namespace dlg;
  using Dlg = CNX_ResuedSourceWarning;
  static const DialogTemplate t{
      Dlg::IDD, "Resued Source Warning", 260, 130, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Error Message", Dlg::IDC_MESSAGE, 7, 7, 246, 82, SS_NOPREFIX),
          AUTOCHECKBOX("Disable this Warning", Dlg::IDC_DISABLE, 7, 94, 150, 10, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 105, 109, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_ResuedSourceWarning::CNX_ResuedSourceWarning(CWnd* pParent)
    : CNX_LogicalDbDialog(ReusedSourceWarningTemplate(), pParent, 0) {
  MapCommand(IDC_DISABLE, [this] { m_bDisable = IsDlgButtonChecked(IDC_DISABLE) ? 1 : 0; });
}

CNX_ResuedSourceWarning::~CNX_ResuedSourceWarning() = default;

void CNX_ResuedSourceWarning::SetMessage(const char* lpszMessage) {
  m_strMessage = lpszMessage ? lpszMessage : "";
  if (m_strMessage.GetLength() > kMaxMessage) m_strMessage = m_strMessage.Left(kMaxMessage);
}

BOOL CNX_ResuedSourceWarning::OnInitDialog() {
  CNX_LogicalDbDialog::OnInitDialog();
  if (!m_strMessage.IsEmpty()) SetDlgItemText(IDC_MESSAGE, m_strMessage);
  m_bDisable = 0;
  return TRUE;
}
