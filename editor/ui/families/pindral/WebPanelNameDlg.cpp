#include "editor/ui/families/pindral/WebPanelNameDlg.h"

#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/ui/families/pindral/WebPanelStyles.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CWebPanelNameDlg, CDialog)

namespace {

using NameDlg = CWebPanelNameDlg;

const DialogTemplate& NewPanelTemplate() {
  using namespace dlg;
  static const DialogTemplate t{NameDlg::IDD, "New Web Panel", 200, 72, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Panel Style:", NameDlg::IDC_STYLE_LABEL, 7, 9, 50, 9),
                                    COMBOBOX(NameDlg::IDC_STYLE, 60, 7, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                                    LTEXT("Name:", IDC_STATIC, 7, 29, 50, 9),
                                    EDITTEXT(NameDlg::IDC_NAME, 60, 27, 133, 12, ES_AUTOHSCROLL | WS_TABSTOP),
                                    DEFPUSHBUTTON("OK", IDOK, 86, 51, 50, 14, WS_TABSTOP),
                                    PUSHBUTTON("Cancel", IDCANCEL, 143, 51, 50, 14, WS_TABSTOP),
                                }};
  return t;
}

const DialogTemplate& RenamePanelTemplate() {
  using namespace dlg;
  static const DialogTemplate t{NameDlg::IDD, "Rename Web Panel", 200, 52,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Name:", IDC_STATIC, 7, 9, 50, 9),
                                    EDITTEXT(NameDlg::IDC_NAME, 60, 7, 133, 12, ES_AUTOHSCROLL | WS_TABSTOP),
                                    DEFPUSHBUTTON("OK", IDOK, 86, 31, 50, 14, WS_TABSTOP),
                                    PUSHBUTTON("Cancel", IDCANCEL, 143, 31, 50, 14, WS_TABSTOP),
                                }};
  return t;
}

class CWebPanelDialogPrompts : public CNX_WebPanelPrompts {
 public:
  BOOL AskNewConfiguration(int& nKind, CString& name) override {
    CWebPanelNameDlg dlg(TRUE, AfxGetMainWnd());
    dlg.m_nKind = nKind;
    if (dlg.DoModal() != IDOK) return FALSE;
    nKind = dlg.m_nKind;
    name = dlg.m_strName;
    return TRUE;
  }
  BOOL AskConfigurationName(int nKind, CString& name) override {
    CWebPanelNameDlg dlg(FALSE, AfxGetMainWnd());
    dlg.m_nKind = nKind;
    dlg.m_strName = name;
    if (dlg.DoModal() != IDOK) return FALSE;
    name = dlg.m_strName;
    return TRUE;
  }
};

}  // namespace

CWebPanelNameDlg::CWebPanelNameDlg(BOOL bAskStyle, CWnd* pParent)
    : CDialog(bAskStyle ? NewPanelTemplate() : RenamePanelTemplate(), pParent), m_bAskStyle(bAskStyle) {}

BOOL CWebPanelNameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_bAskStyle) {
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE));
    for (const WebPanelStyle& style : WebPanelStyles()) {
      const int at = pCombo->AddString(style.label);
      if (style.kind == m_nKind) pCombo->SetCurSel(at);
    }
    if (pCombo->GetCurSel() < 0) pCombo->SetCurSel(0);
  }
  SetDlgItemText(IDC_NAME, m_strName);
  GetDlgItem(IDC_NAME)->SetFocus();
  return FALSE;
}

void CWebPanelNameDlg::OnOK() {
  CString name;
  GetDlgItemText(IDC_NAME, name);
  name.Trim();
  if (name.IsEmpty()) {
    AfxMessageBox("Please enter a name for the web panel configuration.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (m_bAskStyle) {
    const int at = static_cast<CComboBox*>(GetDlgItem(IDC_STYLE))->GetCurSel();
    if (at >= 0 && at < static_cast<int>(WebPanelStyles().size())) m_nKind = WebPanelStyles()[at].kind;
  }
  m_strName = name;
  CDialog::OnOK();
}

void InstallWebPanelPrompts() {
  static CWebPanelDialogPrompts prompts;
  SetWebPanelPrompts(&prompts);
}
