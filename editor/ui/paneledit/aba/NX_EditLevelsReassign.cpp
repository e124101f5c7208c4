/*
 * Builds a small modal question with two radio buttons and keeps the answer for the caller.
 * SetMessage stores the sentence before the dialog runs, OnInitDialog puts it into the text
 * control and preselects the page choice, and OnOK turns the checked button into a Choice for
 * GetChoice.
 */
#include "editor/ui/paneledit/aba/NX_EditLevelsReassign.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_EditLevelsReassign, CDialog)

namespace {

constexpr int kMessageSize = 504;

// Built on the first call and shared by later dialogs.
const DialogTemplate& Template() {
  static const DialogTemplate t = [] {
    using namespace dlg;
    DialogTemplate d;
    d.id = CNX_EditLevelsReassign::IDD;
    d.caption = "Warning";
    d.cx = 268;
    d.cy = 111;
    d.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    d.items.push_back(LTEXT("Message", CNX_EditLevelsReassign::IDC_MESSAGE, 17, 12, 233, 21));
    // WS_GROUP here and on OK bounds the radio group, so the arrow keys move between the two
    // choices only.
    d.items.push_back(AUTORADIOBUTTON("Make Page Button", CNX_EditLevelsReassign::IDC_MAKE_PAGE, 30, 42, 150, 10)
                          .With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(
        AUTORADIOBUTTON("Edit Existing Button Function", CNX_EditLevelsReassign::IDC_EDIT_EXISTING, 30, 58, 150, 10));
    d.items.push_back(DEFPUSHBUTTON("OK", IDOK, 78, 86, 50, 14).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 140, 86, 50, 14).With(WS_TABSTOP));
    return d;
  }();
  return t;
}

}  // namespace

CNX_EditLevelsReassign::CNX_EditLevelsReassign(CWnd* pParent) : CDialog(Template(), pParent) {}

void CNX_EditLevelsReassign::SetMessage(LPCTSTR lpszText) {
  m_strMessage = lpszText != nullptr ? lpszText : "";
  // Keeps at most 503 characters: a text of 504 or more is cut.
  if (m_strMessage.GetLength() >= kMessageSize) m_strMessage = m_strMessage.Left(kMessageSize - 1);
}

BOOL CNX_EditLevelsReassign::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strMessage.IsEmpty())
    if (CWnd* pText = GetDlgItem(IDC_MESSAGE)) pText->SetWindowText(m_strMessage);
  CheckRadioButton(IDC_MAKE_PAGE, IDC_EDIT_EXISTING, IDC_MAKE_PAGE);
  return TRUE;
}

// The choice is written here alone, so after Cancel GetChoice still gives kNone.
void CNX_EditLevelsReassign::OnOK() {
  const int nChecked = GetCheckedRadioButton(IDC_MAKE_PAGE, IDC_EDIT_EXISTING);
  if (nChecked == IDC_MAKE_PAGE) m_nChoice = kMakePage;
  else if (nChecked == IDC_EDIT_EXISTING) m_nChoice = kEditExisting;
  CDialog::OnOK();
}
