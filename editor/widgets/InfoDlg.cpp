/*
 * Shows a title and one line of text in a modeless window. The setters store their string first
 * and touch the window only if it exists, so texts set before Create appear when OnInitDialog and
 * the data exchange run. Both help paths end in OnCommandHelp, which passes the request to a
 * parent.
 */
#include "editor/widgets/InfoDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CInfoDlg, CDialog)

namespace {

const DialogTemplate& InfoTemplate() {
  using namespace dlg;
  // Built at the first call and shared by later dialogs, which therefore must not change it.
  static const DialogTemplate t{
      CInfoDlg::IDD, "Dialog", 220, 34, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
      {
          LTEXT("", CInfoDlg::IDC_TEXT, 7, 12, 206, 10, SS_NOPREFIX),
      }};
  return t;
}

}  // namespace

CInfoDlg::CInfoDlg(CWnd* pParent) : CDialog(InfoTemplate(), pParent), m_pHelpParent(pParent) {
  MapMessage(WM_COMMANDHELP, &CInfoDlg::OnCommandHelp);
}

CInfoDlg::~CInfoDlg() = default;

BOOL CInfoDlg::Create(UINT, CWnd* pParentWnd) { return CDialog::Create(IDD, pParentWnd); }

void CInfoDlg::SetTitle(const char* lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  if (m_hWnd) SetWindowText(m_strTitle);
}

void CInfoDlg::SetText(const char* lpszText) {
  m_strText = lpszText ? lpszText : "";
  if (!m_hWnd) return;
  if (CWnd* text = GetDlgItem(IDC_TEXT)) {
    text->SetWindowText(m_strText);
    // The operation does not pump messages between its steps.
    text->UpdateWindow();
  }
}

void CInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TEXT, m_strText);
}

BOOL CInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  return TRUE;
}

BOOL CInfoDlg::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CInfoDlg::OnCommandHelp(WPARAM, LPARAM) {
  // The parent given to the constructor comes before the window's own parent. The command is
  // posted, so it is handled after this call returns.
  if (CWnd* parent = m_pHelpParent ? m_pHelpParent : GetParent()) parent->PostMessage(WM_COMMAND, ID_HELP, 0);
  return TRUE;
}
