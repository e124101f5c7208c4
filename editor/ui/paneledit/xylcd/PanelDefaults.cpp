/*
 * Lets the user pick the function codes of two keys from drop-down lists and keeps them in the
 * preferences. List position and code differ by kFirstCode: OnInitDialog fills the lists in code
 * order and OnCommand turns a selection back into a code. Each change goes straight into m_nKeyA
 * or m_nKeyB, so nothing has to be read from the controls at OK. EditPanelDefaults loads both
 * codes before the run and saves them after OK.
 */
#include "editor/ui/paneledit/xylcd/PanelDefaults.h"

#include "editor/base/utilities/Preferences.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CPanelDefaults, CDialog)

namespace {

// Indexed by code minus kFirstCode, so the order matters: code 8 is entry 1, "Enable". "Clear"
// stands at both 12 and 23, so a name alone doesn't identify a code.
constexpr const char* kNames[] = {
    "Take",          "Enable",       "Lock",          "Protect",        "Shift",
    "Clear",         "Status",       "BreakAway",     "Follow",         "Category Index",
    "Joy-Stick Source", "Joy-Stick Crosspoint", "Status-Only Source", "Status-Only Crosspoint", "Back",
    "Window Select", "Clear",        "Scroll Up",     "Scroll Down",    "Page",
    "Swap",          "Dual Locks",   "Dual Protects", "Alarm",          "Source Alarm",
    "Destination Alarm", "Parametric", "Page Up",     "Page Down",      "Dest Status",
    "Source Status", "Go To Page",   "Chop"};
// 39 - 7 + 1 = 33 names; adding or dropping one without moving the code range stops the build.
static_assert(sizeof kNames / sizeof kNames[0] == CPanelDefaults::kLastCode - CPanelDefaults::kFirstCode + 1);

const DialogTemplate& DefaultsTemplate() {
  static const DialogTemplate t = [] {
    using namespace dlg;
    using C = CPanelDefaults;
    DialogTemplate d;
    d.id = C::IDD;
    d.caption = "Panel Defaults";
    d.cx = 102;
    d.cy = 117;
    d.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    d.items.push_back(GROUPBOX("Function Buttons", IDC_STATIC, 3, 5, 95, 56));
    d.items.push_back(COMBOBOX(C::IDC_KEY_A, 7, 21, 87, 53).With(WS_TABSTOP));
    d.items.push_back(COMBOBOX(C::IDC_KEY_B, 7, 41, 87, 49).With(WS_TABSTOP));
    d.items.push_back(DEFPUSHBUTTON("OK", IDOK, 25, 70, 50, 14).With(WS_GROUP | WS_TABSTOP));
    d.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 25, 90, 50, 14).With(WS_TABSTOP));
    return d;
  }();
  return t;
}

}  // namespace

CPanelDefaults::CPanelDefaults(CWnd* pParent) : CDialog(DefaultsTemplate(), pParent) {}

// Outside the code range the result is an empty text, not null.
const char* CPanelDefaults::NameOfCode(int nCode) {
  return nCode >= kFirstCode && nCode <= kLastCode ? kNames[nCode - kFirstCode] : "";
}

BOOL CPanelDefaults::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int nId : {IDC_KEY_A, IDC_KEY_B}) {
    auto* pList = static_cast<CComboBox*>(GetDlgItem(nId));
    if (pList == nullptr) continue;
    pList->ResetContent();
    for (int nCode = kFirstCode; nCode <= kLastCode; ++nCode) pList->AddString(NameOfCode(nCode));
    // Code 9 selects entry 2. A code outside the range matches no entry, and the member keeps it
    // until the user picks another. The lists must stay in the order they were filled, or
    // positions would no longer give codes.
    pList->SetCurSel((nId == IDC_KEY_A ? m_nKeyA : m_nKeyB) - kFirstCode);
  }
  return TRUE;
}

BOOL CPanelDefaults::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == CBN_SELCHANGE && (nId == IDC_KEY_A || nId == IDC_KEY_B)) {
    const int nSelected = static_cast<CComboBox*>(GetDlgItem(nId))->GetCurSel();
    // A negative index means nothing is selected; the earlier code then stays.
    if (nSelected >= 0) (nId == IDC_KEY_A ? m_nKeyA : m_nKeyB) = nSelected + kFirstCode;
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPanelDefaults::OnHelpInfo(HELPINFO*) {
  if (CWinApp* pApp = AfxGetApp()) pApp->HtmlHelp(kHelpContext, HH_HELP_CONTEXT);
  return TRUE;
}

bool EditPanelDefaults(CPreferences& preferences, CWnd* pParent) {
  CPanelDefaults dlg(pParent);
  // Both codes must be set before DoModal, because OnInitDialog selects the list entries from
  // them.
  dlg.SetKeyA(preferences.GetFunctionKeyADefault());
  dlg.SetKeyB(preferences.GetFunctionKeyBDefault());
  if (dlg.DoModal() != IDOK) return false;
  // The codes live in the dialog object, not in its controls, so they can still be read once the
  // window is gone.
  preferences.SetFunctionKeyADefault(dlg.GetKeyA());
  preferences.SetFunctionKeyBDefault(dlg.GetKeyB());
  preferences.Save();
  return true;
}
