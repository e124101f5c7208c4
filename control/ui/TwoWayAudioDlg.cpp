/*
 * Lets the operator choose two ports and the listeners of each, and hands the choice back as row
 * numbers. Ports added before the dialog opens fill two combo boxes and two lists in the same
 * order, so a row number is also the index into the port arrays. Changing a combo box stores its
 * row and may enable OK. OnOK then reads all four controls again and closes the dialog, so the
 * members hold a complete choice only when DoModal returned IDOK.
 */
#include "control/ui/TwoWayAudioDlg.h"

#include <algorithm>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CTwoWayAudioDlg, CDialog)

namespace {

const DialogTemplate& TwoWayAudioTemplate() {
  using namespace dlg;
  // Neither style sorts its rows. With LBS_SORT or CBS_SORT a row would no longer be the index of
  // its port.
  constexpr DWORD kList = LBS_MULTIPLESEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
  constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  // Built at the first call and shared by later dialogs, so nothing that differs between two
  // dialogs belongs in it.
  static const DialogTemplate t{CTwoWayAudioDlg::IDD,
                                "Request Bidirectional Take",
                                269,
                                185,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    GROUPBOX("Ports to be switched", IDC_STATIC, 7, 7, 255, 148),
                                    LTEXT("Port A", IDC_STATIC, 16, 20, 110, 8),
                                    COMBOBOX(CTwoWayAudioDlg::IDC_PORT_A, 16, 31, 112, 120, kCombo),
                                    LTEXT("Port B", IDC_STATIC, 141, 20, 110, 8),
                                    COMBOBOX(CTwoWayAudioDlg::IDC_PORT_B, 141, 31, 112, 120, kCombo),
                                    LTEXT("Highlight Port A Listeners", IDC_STATIC, 16, 52, 112, 8),
                                    LISTBOX(CTwoWayAudioDlg::IDC_A_LISTENERS, 16, 63, 112, 84, kList),
                                    LTEXT("Highlight Port B Listeners", IDC_STATIC, 141, 52, 112, 8),
                                    LISTBOX(CTwoWayAudioDlg::IDC_B_LISTENERS, 141, 63, 112, 84, kList),
                                    DEFPUSHBUTTON("OK", IDOK, 156, 164, 50, 14),
                                    PUSHBUTTON("Cancel", IDCANCEL, 212, 164, 50, 14),
                                }};
  return t;
}

}  // namespace

CTwoWayAudioDlg::CTwoWayAudioDlg(CWnd* pParent) : CDialog(TwoWayAudioTemplate(), pParent) {
  MapControl(CBN_SELCHANGE, IDC_PORT_A, &CTwoWayAudioDlg::OnPortAChange);
  MapControl(CBN_SELCHANGE, IDC_PORT_B, &CTwoWayAudioDlg::OnPortBChange);
}

void CTwoWayAudioDlg::AddPort(const char* name, int source, int destination) {
  // A null name still adds a row, an empty one, so that the three arrays stay in step.
  m_portNames.emplace_back(name ? name : "");
  m_portSources.push_back(static_cast<unsigned short>(source));
  m_portDestinations.push_back(static_cast<unsigned short>(destination));
  m_portCount = static_cast<int>(m_portNames.size());
}

BOOL CTwoWayAudioDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // ReadListeners appends, so a second DoModal on the same object would otherwise add to the
  // earlier choice. After Cancel both lists are empty.
  m_aListeners.clear();
  m_bListeners.clear();
  // OK stays disabled until a change in a combo box leads UpdateOk to find both ports chosen.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  // A count beyond the names given would read past them.
  const int count = std::max(0, std::min(m_portCount, static_cast<int>(m_portNames.size())));
  for (int id : {IDC_PORT_A, IDC_PORT_B}) {
    auto* box = static_cast<CComboBox*>(GetDlgItem(id));
    for (int i = 0; i < count; ++i) box->AddString(m_portNames[static_cast<size_t>(i)]);
  }
  for (int id : {IDC_A_LISTENERS, IDC_B_LISTENERS}) {
    auto* list = static_cast<CListBox*>(GetDlgItem(id));
    for (int i = 0; i < count; ++i) list->AddString(m_portNames[static_cast<size_t>(i)]);
  }
  // A preset row outside the list selects nothing: with 4 ports, 3 selects the last one, while 4
  // and -1 leave the box empty.
  static_cast<CComboBox*>(GetDlgItem(IDC_PORT_A))->SetCurSel(m_portA >= 0 && m_portA < count ? m_portA : -1);
  static_cast<CComboBox*>(GetDlgItem(IDC_PORT_B))->SetCurSel(m_portB >= 0 && m_portB < count ? m_portB : -1);
  return TRUE;
}

void CTwoWayAudioDlg::OnPortAChange() {
  m_portA = static_cast<CComboBox*>(GetDlgItem(IDC_PORT_A))->GetCurSel();
  UpdateOk();
}

void CTwoWayAudioDlg::OnPortBChange() {
  m_portB = static_cast<CComboBox*>(GetDlgItem(IDC_PORT_B))->GetCurSel();
  UpdateOk();
}

// Only ever enables OK. A drop-down list gives the operator no way back to an empty selection, so
// there is no case for disabling it again.
void CTwoWayAudioDlg::UpdateOk() {
  const bool both = static_cast<CComboBox*>(GetDlgItem(IDC_PORT_A))->GetCurSel() >= 0 &&
                    static_cast<CComboBox*>(GetDlgItem(IDC_PORT_B))->GetCurSel() >= 0;
  if (both)
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
}

// Appends row numbers, which are port indexes and not logical sources or destinations: rows 1 and
// 3 selected give 1, 3. The caller looks up m_portDestinations or m_portSources with them.
void CTwoWayAudioDlg::ReadListeners(int listId, std::vector<unsigned short>& out) {
  auto* list = static_cast<CListBox*>(GetDlgItem(listId));
  const int n = list->GetCount();
  for (int i = 0; i < n; ++i)
    if (list->GetSel(i) > 0) out.push_back(static_cast<unsigned short>(i));
}

void CTwoWayAudioDlg::OnOK() {
  // The boxes are read afresh because a preset that OnInitDialog did not accept is still in the
  // member; an empty box turns it into -1.
  m_portA = static_cast<CComboBox*>(GetDlgItem(IDC_PORT_A))->GetCurSel();
  m_portB = static_cast<CComboBox*>(GetDlgItem(IDC_PORT_B))->GetCurSel();
  // OK only works with both ports; a default-button press without them
  // must not end the dialog with a choice the panel would act on.
  if (m_portA < 0 || m_portB < 0) return;
  // Reached only with both ports chosen, so a refused OK leaves the listener lists empty and a
  // later one does not add rows twice.
  ReadListeners(IDC_A_LISTENERS, m_aListeners);
  ReadListeners(IDC_B_LISTENERS, m_bListeners);
  EndDialog(IDOK);
}

// The argument is unused, which is what lets PreTranslateMessage pass null. The help window
// belongs to the main window if there is one, otherwise to this dialog.
BOOL CTwoWayAudioDlg::OnHelpInfo(HELPINFO*) {
  CWnd* main = AfxGetMainWnd();
  HtmlHelp(main ? main->GetSafeHwnd() : GetSafeHwnd(), "Pellum.chm", HH_HELP_CONTEXT, kHelpContext);
  return TRUE;
}

// F1 on any control of the dialog opens its help topic.
BOOL CTwoWayAudioDlg::PreTranslateMessage(MSG* pMsg) {
  // The result TRUE marks the key as handled, so the focused control does not receive F1.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) return OnHelpInfo(nullptr);
  return CDialog::PreTranslateMessage(pMsg);
}
