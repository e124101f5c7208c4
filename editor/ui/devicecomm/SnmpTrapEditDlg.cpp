#include "editor/ui/devicecomm/SnmpTrapEditDlg.h"

#include <cstdlib>

#include "editor/ui/devicecomm/AddressFields.h"
#include "editor/ui/devicecomm/SnmpTexts.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSnmpTrapEditDlg, CHelpTopicDialog)

namespace {

using Trap = CSnmpTrapEditDlg;

// The caption of this dialog's refusals, as the agent's address dialogs have it.
constexpr const char* kTrapRefusalCaption = "Permitted Manager Destination";

const DialogTemplate& TrapEditTemplate() {
  using namespace dlg;
  constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_WRAP | UDS_ARROWKEYS;
  static const DialogTemplate t{
      Trap::IDD,
      "Trap Destination",
      232,
      112,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("IP Address:", IDC_STATIC, 9, 11, 64, 10),
          CONTROL("", Trap::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 76, 9, 100, 13),
          CTEXT(":", IDC_STATIC, 178, 11, 6, 10),
          LTEXT("Port:", IDC_STATIC, 186, 1, 30, 8),
          EDITTEXT(Trap::IDC_PORT, 186, 9, 36, 13, ES_NUMBER | WS_GROUP),
          LTEXT("Community:", IDC_STATIC, 9, 31, 64, 10),
          COMBOBOX(Trap::IDC_COMMUNITY, 76, 29, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_GROUP),
          LTEXT("Version:", IDC_STATIC, 9, 49, 64, 10),
          COMBOBOX(Trap::IDC_VERSION, 76, 47, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP),
          LTEXT("Timeout (second):", IDC_STATIC, 9, 67, 64, 10),
          EDITTEXT(Trap::IDC_TIMEOUT, 76, 65, 36, 13, ES_NUMBER | WS_GROUP),
          CONTROL("", Trap::IDC_TIMEOUT_SPIN, UPDOWN_CLASS, kSpin, 112, 65, 10, 13),
          LTEXT("Retry:", IDC_STATIC, 130, 67, 24, 10),
          EDITTEXT(Trap::IDC_RETRY, 156, 65, 30, 13, ES_NUMBER | WS_GROUP),
          CONTROL("", Trap::IDC_RETRY_SPIN, UPDOWN_CLASS, kSpin, 186, 65, 10, 13),
          DEFPUSHBUTTON("OK", IDOK, 118, 91, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 174, 91, 50, 14),
      }};
  return t;
}

}  // namespace

CSnmpTrapEditDlg::CSnmpTrapEditDlg(CWnd* pParent) : CHelpTopicDialog(TrapEditTemplate(), pParent, kHelpTopic) {
  MapControl(EN_CHANGE, IDC_PORT, std::function<void()>([this] { snmptexts::CorrectPort(*this, IDC_PORT); }));
  MapControl(EN_CHANGE, IDC_TIMEOUT, std::function<void()>([this] { OnNumberChange(IDC_TIMEOUT, 999); }));
  MapControl(EN_CHANGE, IDC_RETRY, std::function<void()>([this] { OnNumberChange(IDC_RETRY, 99); }));
}

BOOL CSnmpTrapEditDlg::OnInitDialog() {
  m_nTimeoutValue = m_nTimeout;
  m_nRetryValue = m_nRetry;
  CHelpTopicDialog::OnInitDialog();
  SetWindowText(m_nMode == kAddMode ? "Add Trap Destination" : "Edit Trap Destination");
  addressfields::Show(*this, IDC_ADDRESS, {m_address[0], m_address[1], m_address[2], m_address[3]});
  static_cast<CEdit*>(GetDlgItem(IDC_PORT))->SetLimitText(5);
  SetDlgItemInt(IDC_PORT, static_cast<UINT>(m_nPort));
  auto* versions = static_cast<CComboBox*>(GetDlgItem(IDC_VERSION));
  for (INT_PTR i = 0; i < m_versionWords.GetSize(); ++i) {
    versions->SetItemData(versions->AddString(m_versionWords[i]), static_cast<DWORD_PTR>(i));
  }
  // Nothing is chosen unless a value matches.
  versions->SetCurSel(-1);
  for (int i = 0; i < versions->GetCount(); ++i)
    if (static_cast<int>(versions->GetItemData(i)) == m_nVersion) versions->SetCurSel(i);
  // The names are sorted: each keeps its position in the list as data.
  auto* communities = static_cast<CComboBox*>(GetDlgItem(IDC_COMMUNITY));
  for (INT_PTR i = 0; i < m_communityNames.GetSize(); ++i)
    communities->SetItemData(communities->AddString(m_communityNames[i]), static_cast<DWORD_PTR>(i + 1));
  communities->SetCurSel(-1);
  for (int i = 0; i < communities->GetCount(); ++i)
    if (static_cast<int>(communities->GetItemData(i)) == m_nCommunity) communities->SetCurSel(i);
  static_cast<CEdit*>(GetDlgItem(IDC_TIMEOUT))->SetLimitText(3);
  auto* timeout = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_TIMEOUT_SPIN));
  timeout->SetRange(0, 999);
  timeout->SetPos(m_nTimeout);
  static_cast<CEdit*>(GetDlgItem(IDC_RETRY))->SetLimitText(2);
  auto* retry = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_RETRY_SPIN));
  retry->SetRange(0, 99);
  retry->SetPos(m_nRetry);
  UpdateData(FALSE);
  CenterWindow(GetParent());
  return TRUE;
}

void CSnmpTrapEditDlg::DoDataExchange(CDataExchange* pDX) {
  CHelpTopicDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_TIMEOUT, m_nTimeoutValue);
  DDV_MinMaxInt(pDX, m_nTimeoutValue, 0, 999);
  DDX_Text(pDX, IDC_RETRY, m_nRetryValue);
  DDV_MinMaxInt(pDX, m_nRetryValue, 0, 99);
}

void CSnmpTrapEditDlg::OnNumberChange(int nId, int nUpper) {
  int& value = nId == IDC_TIMEOUT ? m_nTimeoutValue : m_nRetryValue;
  CString text;
  GetDlgItemText(nId, text);
  const int number = std::atoi(text);
  if (!text.IsEmpty() && number >= 0 && number <= nUpper) {
    value = number;
    return;
  }
  value = text.IsEmpty() || number < 0 ? 0 : nUpper;
  SetDlgItemInt(IDC_TIMEOUT, static_cast<UINT>(m_nTimeoutValue));
  SetDlgItemInt(IDC_RETRY, static_cast<UINT>(m_nRetryValue));
}

void CSnmpTrapEditDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  addressfields::Octets octets;
  if (!addressfields::ReadFilled(*this, IDC_ADDRESS, octets) || addressfields::IsZero(octets)) {
    ShowMessageBox(this, addressfields::kInvalidAddressText, kTrapRefusalCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CString port;
  GetDlgItemText(IDC_PORT, port);
  if (port.IsEmpty()) {
    ShowMessageBox(this, "Please enter an IP port number from 1 to 65535.", kTrapRefusalCaption,
                   MB_OK | MB_ICONWARNING);
    return;
  }
  auto* versions = static_cast<CComboBox*>(GetDlgItem(IDC_VERSION));
  if (versions->GetCurSel() < 0) {
    ShowMessageBox(this, "Please select a SNMP notification message version.", kTrapRefusalCaption,
                   MB_OK | MB_ICONWARNING);
    return;
  }
  auto* communities = static_cast<CComboBox*>(GetDlgItem(IDC_COMMUNITY));
  if (communities->GetCurSel() < 0) {
    ShowMessageBox(this, "Please select a SNMP notification community.", kTrapRefusalCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  for (int i = 0; i < 4; ++i) m_address[i] = octets[static_cast<size_t>(i)];
  m_nPort = std::atoi(port);
  m_nVersion = static_cast<int>(versions->GetItemData(versions->GetCurSel()));
  m_nCommunity = static_cast<int>(communities->GetItemData(communities->GetCurSel()));
  CString number;
  GetDlgItemText(IDC_RETRY, number);
  m_nRetry = std::atoi(number);
  GetDlgItemText(IDC_TIMEOUT, number);
  m_nTimeout = std::atoi(number);
  CHelpTopicDialog::OnOK();
}
