/*
 * Turns a device id, a card type and a slot into the one-line text of a preformatted command, and
 * reads such a text back. The dialog does not build the text itself: OnInitDialog fills the
 * controls from the three public values and OnOK writes them back, so a caller sets them before
 * DoModal and hands them to the static Format afterwards. Parse is the reverse path and yields the
 * same three values. Both directions share the card and slot constants, so changing one also
 * changes which existing texts are recognised.
 */
#include "editor/ui/paneledit/buttons/PreformattedCommandDialog.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPreformattedCommandDialog, CDialog)

namespace {

using P = CPreformattedCommandDialog;
constexpr unsigned kPlainCard = 0x10A;
constexpr unsigned kEnhancedCard = 0x10B;
constexpr unsigned kUpperSlot = 0x80;
constexpr unsigned kLowerSlot = 0x1000080;

DialogTemplate PreformattedTemplate() {
  using namespace dlg;
  return DialogTemplate{P::IDD,
                        "Preformatted Command",
                        275,
                        77,
                        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                        {
                            LTEXT("Command", IDC_STATIC, 7, 9, 40, 8),
                            COMBOBOX(P::IDC_COMMAND, 50, 7, 160, 60, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
                            LTEXT("Device ID", IDC_STATIC, 7, 30, 40, 8),
                            EDITTEXT(P::IDC_DEVICE_ID, 50, 28, 36, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
                            CONTROL("", P::IDC_DEVICE_SPIN, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                                    86, 28, 10, 14),
                            LTEXT("Slot", IDC_STATIC, 104, 30, 20, 8),
                            COMBOBOX(P::IDC_SLOT, 126, 28, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                            AUTOCHECKBOX("Enhanced Resource Card", P::IDC_ENHANCED, 7, 52, 110, 10, WS_TABSTOP),
                            DEFPUSHBUTTON("OK", IDOK, 218, 7, 50, 14, WS_TABSTOP),
                            PUSHBUTTON("Cancel", IDCANCEL, 218, 25, 50, 14, WS_TABSTOP),
                        }};
}

}  // namespace

CPreformattedCommandDialog::CPreformattedCommandDialog(CWnd* pParent) : CDialog(PreformattedTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) -> LRESULT {
    if (CWinApp* pApp = AfxGetApp()) pApp->HtmlHelp(403, HH_HELP_CONTEXT);
    return TRUE;
  });
}

// Numbers are written as uppercase hexadecimal: device 127 with the plain card and slot 1 gives
// "g:R,0,10A,7F,2,1000080,0000". Any nSlot other than 1 counts as upper.
CString CPreformattedCommandDialog::Format(int nDeviceId, BOOL bEnhanced, int nSlot) {
  CString text;
  text.Format("g:R,0,%3X,%X,%X,%X,%04X", bEnhanced ? kEnhancedCard : kPlainCard, static_cast<unsigned>(nDeviceId), 2u,
              nSlot == 1 ? kLowerSlot : kUpperSlot, 0u);
  return text;
}

BOOL CPreformattedCommandDialog::Parse(const CString& text, int& nDeviceId, BOOL& bEnhanced, int& nSlot) {
  unsigned card = 0, device = 0, slot = 0;
  nDeviceId = 0;
  bEnhanced = FALSE;
  nSlot = 0;
  // The outputs are already reset, so a failed match leaves the defaults behind. All three fields
  // must be filled; the 2 is literal text, so another digit there stops the scan after two fields
  // and the text is refused.
  if (text.IsEmpty() || std::sscanf(text, "g:R,0,%3X,%X,2,%X,0", &card, &device, &slot) != 3) return FALSE;
  nDeviceId = static_cast<int>(device);
  // Any card other than 10B reads as plain, and any slot value other than 1000080 reads as upper.
  bEnhanced = card == kEnhancedCard ? TRUE : FALSE;
  nSlot = slot == kLowerSlot ? 1 : 0;
  return TRUE;
}

BOOL CPreformattedCommandDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pCommand = static_cast<CComboBox*>(GetDlgItem(IDC_COMMAND));
  pCommand->AddString("Morvessa Clean Switch Auto-Retime");
  pCommand->SetCurSel(0);
  auto* pSlot = static_cast<CComboBox*>(GetDlgItem(IDC_SLOT));
  pSlot->AddString("Upper");
  pSlot->AddString("Lower");
  // The slot list has no sort style, so its positions stay in the order added and match m_nSlot
  // directly.
  pSlot->SetCurSel(m_nSlot == 1 ? 1 : 0);
  auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_DEVICE_SPIN));
  pSpin->SetBuddy(GetDlgItem(IDC_DEVICE_ID));
  pSpin->SetRange32(0, kMaxDeviceId);
  SetDlgItemInt(IDC_DEVICE_ID, static_cast<UINT>(m_nDeviceId), FALSE);
  CheckDlgButton(IDC_ENHANCED, m_bEnhanced ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// A device id outside 0-127 keeps the dialog open with the range message.
void CPreformattedCommandDialog::OnOK() {
  CString text;
  GetDlgItemText(IDC_DEVICE_ID, text);
  char* end = nullptr;
  const long nValue = std::strtol(text, &end, 10);
  // The number style of the box only filters typing, so a pasted "5x" is caught here because end
  // stops at the x, and "128" by the range. The members stay untouched until every test has
  // passed.
  if (text.IsEmpty() || (end && *end) || nValue < 0 || nValue > kMaxDeviceId) {
    CString message;
    message.Format("Please enter an integer between %d and %d.", 0, kMaxDeviceId);
    ShowMessageBox(this, message, nullptr, MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(IDC_DEVICE_ID)->SetFocus();
    return;
  }
  m_nDeviceId = static_cast<int>(nValue);
  m_bEnhanced = IsDlgButtonChecked(IDC_ENHANCED) ? TRUE : FALSE;
  m_nSlot = static_cast<CComboBox*>(GetDlgItem(IDC_SLOT))->GetCurSel() == 1 ? 1 : 0;
  EndDialog(IDOK);
}

BOOL CPreformattedCommandDialog::OnHelpInfo(HELPINFO*) {
  if (CWinApp* pApp = AfxGetApp()) pApp->HtmlHelp(403, HH_HELP_CONTEXT);
  return TRUE;
}
