#include "editor/ui/families/pindral/VistrelUserCreation.h"

#include <cstdlib>
#include <cstring>

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CVistrelUserCreation, CHelpTopicDialog)

namespace {

using UserDlg = CVistrelUserCreation;

constexpr int kMaxTimeout = 43200;
constexpr int kMaxPanelId = 65535;
constexpr int kLastGroup = 258;

// The marks a device takes in a password besides letters and digits.
constexpr const char* kPasswordMarks = "_+!@#$%^&*()={}[]\\|~`,<.>/?";

const char* const kNameWarning =
    "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\nor any non-printable "
    "ASCII characters.";

const DialogTemplate& UserTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      UserDlg::IDD,
      "Edit Vistrel User",
      226,
      150,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Username:", IDC_STATIC, 10, 10, 60, 9),
          EDITTEXT(UserDlg::IDC_NAME, 76, 8, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Password:", IDC_STATIC, 10, 28, 60, 9),
          EDITTEXT(UserDlg::IDC_PASSWORD, 76, 26, 140, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Confirm:", IDC_STATIC, 10, 46, 60, 9),
          EDITTEXT(UserDlg::IDC_CONFIRM, 76, 44, 140, 12, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Timeout:", IDC_STATIC, 10, 64, 60, 9),
          EDITTEXT(UserDlg::IDC_TIMEOUT, 76, 62, 40, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("minutes", IDC_STATIC, 120, 64, 30, 9),
          LTEXT("(0 - 43200)", IDC_STATIC, 154, 64, 50, 9),
          LTEXT("User Group:", IDC_STATIC, 10, 82, 60, 9),
          COMBOBOX(UserDlg::IDC_GROUP, 76, 80, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          AUTOCHECKBOX("Use a specific Panel ID for this user", UserDlg::IDC_USE_PANEL_ID, 10, 98, 180, 10, WS_TABSTOP),
          LTEXT("Panel ID (0-65535):", IDC_STATIC, 22, 114, 70, 9),
          EDITTEXT(UserDlg::IDC_PANEL_ID, 96, 112, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 110, 131, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 166, 131, 50, 14, WS_TABSTOP),
      }};
  return t;
}

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

CComboBox* Groups(CWnd& d) { return static_cast<CComboBox*>(d.GetDlgItem(UserDlg::IDC_GROUP)); }

}  // namespace

CVistrelUserCreation::CVistrelUserCreation(CWnd* pParent) : CHelpTopicDialog(UserTemplate(), pParent, 75) {
  MapControl(EN_CHANGE, IDC_NAME, &UserDlg::OnNameChange);
  MapControl(EN_CHANGE, IDC_PASSWORD, std::function<void()>([this] { OnPasswordChange(IDC_PASSWORD); }));
  MapControl(EN_CHANGE, IDC_CONFIRM, std::function<void()>([this] { OnPasswordChange(IDC_CONFIRM); }));
  MapControl(EN_CHANGE, IDC_TIMEOUT, std::function<void()>([this] {
               OnNumberChange(IDC_TIMEOUT, kMaxTimeout, m_nTimeout, "Invalid Timeout Value",
                              "Please enter an integer between 0 and 43200");
             }));
  MapControl(EN_CHANGE, IDC_PANEL_ID, &UserDlg::OnPanelIdChange);
  MapCommand(IDC_USE_PANEL_ID, &UserDlg::OnUsePanelId);
  MapControl(CBN_SELCHANGE, IDC_GROUP, &UserDlg::OnGroupChange);
}

void CVistrelUserCreation::SetTimeout(int nMinutes) {
  m_nTimeout = nMinutes;
  m_strTimeout.Format("%d", nMinutes);
}

CString CVistrelUserCreation::FilterName(const CString& text) {
  CString kept;
  for (int i = 0; i < text.GetLength(); ++i)
    if (IsLetterOrDigit(text[i])) kept += text[i];
  return kept;
}

CString CVistrelUserCreation::FilterPassword(const CString& text) {
  CString kept;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char c = text[i];
    if (IsLetterOrDigit(c) || (c != '\0' && std::strchr(kPasswordMarks, c))) kept += c;
  }
  return kept;
}

BOOL CVistrelUserCreation::OnInitDialog() {
  m_bFilling = true;
  CHelpTopicDialog::OnInitDialog();
  SetWindowText(m_nMode == kAddMode ? "Add Vistrel User" : "Edit Vistrel User");
  for (int id : {IDC_NAME, IDC_PASSWORD, IDC_CONFIRM}) static_cast<CEdit*>(GetDlgItem(id))->SetLimitText(20);
  SetDlgItemText(IDC_NAME, m_strName);
  SetDlgItemText(IDC_PASSWORD, m_strPassword);
  SetDlgItemText(IDC_CONFIRM, m_strConfirm);
  SetDlgItemText(IDC_TIMEOUT, m_strTimeout);
  CComboBox* pGroups = Groups(*this);
  pGroups->SetItemData(pGroups->AddString("Admin"), 1);
  pGroups->SetItemData(pGroups->AddString("User"), 2);
  for (int group = 3; group <= kLastGroup; ++group) {
    CString text;
    text.Format("%d", group);
    pGroups->SetItemData(pGroups->AddString(text), static_cast<DWORD_PTR>(group));
  }
  pGroups->SetCurSel(m_nGroup >= 1 && m_nGroup <= kLastGroup ? m_nGroup - 1 : -1);
  if (m_nPanelId == -1) {
    SetDlgItemText(IDC_PANEL_ID, m_strPanelId);
    CheckDlgButton(IDC_USE_PANEL_ID, BST_UNCHECKED);
    GetDlgItem(IDC_PANEL_ID)->EnableWindow(FALSE);
  } else {
    m_strPanelId.Format("%d", m_nPanelId);
    SetDlgItemText(IDC_PANEL_ID, m_strPanelId);
    CheckDlgButton(IDC_USE_PANEL_ID, BST_CHECKED);
  }
  m_bFilling = false;
  if (m_nMode == kEditMode) {
    GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
    GotoDlgCtrl(GetDlgItem(IDC_PASSWORD));
  } else {
    GotoDlgCtrl(GetDlgItem(IDC_NAME));
  }
  return FALSE;
}

void CVistrelUserCreation::OnNameChange() {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(IDC_NAME, text);
  const CString kept = FilterName(text);
  if (kept == text) return;
  SetDlgItemText(IDC_NAME, kept);
  MessageBox(kNameWarning, "Invalid Name", MB_OK | MB_ICONWARNING);
}

void CVistrelUserCreation::OnPasswordChange(int nId) {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(nId, text);
  const CString kept = FilterPassword(text);
  if (kept == text) return;
  SetDlgItemText(nId, kept);
  MessageBox(nId == IDC_PASSWORD ? "Password cannot contain any non-printable ASCII characters."
                                 : "Confirm field cannot contain any non-printable ASCII characters.",
             "Invalid Password", MB_OK | MB_ICONWARNING);
}

void CVistrelUserCreation::OnNumberChange(int nId, int nUpper, int& value, LPCTSTR lpszCaption, LPCTSTR lpszText) {
  if (m_bFilling) return;
  CString text;
  GetDlgItemText(nId, text);
  bool bDigits = !text.IsEmpty();
  for (int i = 0; i < text.GetLength() && bDigits; ++i) bDigits = text[i] >= '0' && text[i] <= '9';
  CString fixed;
  if (!bDigits) {
    value = 0;
    fixed = "0";
  } else {
    // Long runs of digits must not overflow on the way to the limit.
    const long long n = text.GetLength() > 9 ? static_cast<long long>(nUpper) + 1 : std::atoll(text);
    if (n <= nUpper) {
      value = static_cast<int>(n);
      return;
    }
    value = nUpper;
    fixed.Format("%d", nUpper);
  }
  SetDlgItemText(nId, fixed);
  MessageBox(lpszText, lpszCaption, MB_OK | MB_ICONWARNING);
}

void CVistrelUserCreation::OnPanelIdChange() {
  // A cleared box means no specific panel ID, whatever the field shows.
  if (!IsDlgButtonChecked(IDC_USE_PANEL_ID)) return;
  OnNumberChange(IDC_PANEL_ID, kMaxPanelId, m_nPanelId, "Invalid Panel ID Value",
                 "Please enter an integer between 0 and 65535");
}

void CVistrelUserCreation::OnUsePanelId() {
  const bool bOn = IsDlgButtonChecked(IDC_USE_PANEL_ID) == BST_CHECKED;
  GetDlgItem(IDC_PANEL_ID)->EnableWindow(bOn);
  m_bFilling = true;
  SetDlgItemText(IDC_PANEL_ID, "0");
  m_bFilling = false;
  m_nPanelId = bOn ? 0 : -1;
}

void CVistrelUserCreation::OnGroupChange() {
  if (m_bAllowGroupChange) return;
  CComboBox* pGroups = Groups(*this);
  const int at = pGroups->GetCurSel();
  if (at >= 0 && static_cast<int>(pGroups->GetItemData(at)) == 1) return;
  AfxMessageBox("Only one admin user was found.  Group value cannot be changed.", MB_OK);
  pGroups->SetCurSel(m_nInitialGroup >= 1 && m_nInitialGroup <= kLastGroup ? m_nInitialGroup - 1 : -1);
}

void CVistrelUserCreation::OnOK() {
  CComboBox* pGroups = Groups(*this);
  const int at = pGroups->GetCurSel();
  m_nGroup = at >= 0 ? static_cast<int>(pGroups->GetItemData(at)) : -1;
  GetDlgItemText(IDC_NAME, m_strName);
  GetDlgItemText(IDC_PASSWORD, m_strPassword);
  GetDlgItemText(IDC_CONFIRM, m_strConfirm);
  CString timeoutText, panelText;
  GetDlgItemText(IDC_TIMEOUT, timeoutText);
  GetDlgItemText(IDC_PANEL_ID, panelText);

  CString errors;
  int nErrors = 0;
  auto add = [&](const char* line) {
    errors += line;
    ++nErrors;
  };
  if (m_strName.IsEmpty()) add("\n- Blank usernames are not allowed");
  if (!m_strPassword.IsEmpty() && m_strPassword != m_strConfirm) {
    add("\n- Password and confirm fields do not agree");
    m_bFilling = true;
    SetDlgItemText(IDC_CONFIRM, "");
    m_bFilling = false;
  } else if (m_strPassword.IsEmpty()) {
    add("\n- Blank passwords are not allowed");
  }
  // Out-of-range values are pulled back to the nearest limit for the user
  // to see what would be kept.
  auto clamp = [&](int id, int& value, const CString& text, int nUpper, const char* line) {
    if (value >= 0 && value <= nUpper && !text.IsEmpty()) return;
    add(line);
    value = value > nUpper ? nUpper : 0;
    CString fixed;
    fixed.Format("%d", value);
    m_bFilling = true;
    SetDlgItemText(id, fixed);
    m_bFilling = false;
  };
  if (IsDlgButtonChecked(IDC_USE_PANEL_ID))
    clamp(IDC_PANEL_ID, m_nPanelId, panelText, kMaxPanelId, "\n- Panel ID value must be between 0 and 65535 inclusively");
  clamp(IDC_TIMEOUT, m_nTimeout, timeoutText, kMaxTimeout, "\n- Timeout value must be between 0 and 43200 inclusively");
  if (m_nGroup == -1) add("\n- No group was selected");
  if (nErrors > 0) {
    CString text = "Please correct the following error";
    if (nErrors > 1) text += "s";
    text += ":\n";
    text += errors;
    MessageBox(text, "Vistrel User Entry Error", MB_OK | MB_ICONWARNING);
    return;
  }
  CHelpTopicDialog::OnOK();
}
