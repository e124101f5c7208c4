/*
 * Asks which kind of device to add and remembers the answer in the profile. OnInitDialog fills a
 * sorted list, ties each text to its category number through item data and preselects the stored
 * category; OnOK reads that number back, stores it and closes. List positions carry no meaning
 * here, so the choice has to be read through the item data.
 */
#include "editor/ui/devices/NX_AddNewDevice.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_AddNewDevice, CDialog)

namespace {

using AddDlg = CNX_AddNewDevice;

const DialogTemplate& AddDeviceTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      AddDlg::IDD, "Add a New Device to the Database", 220, 92, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Device Type", IDC_STATIC, 7, 7, 206, 52),
          LTEXT("What type of device do you want to add?", IDC_STATIC, 15, 20, 190, 8),
          COMBOBOX(AddDlg::IDC_KINDS, 15, 34, 190, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 23, 68, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 85, 68, 50, 14),
          PUSHBUTTON("Help", AddDlg::IDC_HELP_BUTTON, 147, 68, 50, 14),
      }};
  return t;
}

struct Kind {
  int kind;
  const char* text;
};
constexpr Kind kKinds[] = {{0, "Router Frame"}, {1, "Router Control Panel"}, {6, "Pindral"}};
constexpr Kind kMasterControl = {5, "Master Control"};

void OpenAddDeviceHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(AddDlg::kHelpTopic, HH_HELP_CONTEXT);
}

}  // namespace

CNX_AddNewDevice::CNX_AddNewDevice(CWnd* pParent) : CDialog(AddDeviceTemplate(), pParent) {
  MapCommand(IDC_HELP_BUTTON, std::function<void()>([] { OpenAddDeviceHelp(); }));
}

CNX_AddNewDevice::~CNX_AddNewDevice() = default;

BOOL CNX_AddNewDevice::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_KINDS));
  if (!list) return TRUE;
  auto add = [list](const Kind& k) {
    list->AddString(k.text);
    // CBS_SORT places each entry by its text, so the position is looked up afterwards. "Router
    // Frame" goes in first, yet with the three fixed kinds it ends at position 2, behind "Pindral"
    // and "Router Control Panel".
    const int at = list->FindStringExact(-1, k.text);
    if (at >= 0) list->SetItemData(at, static_cast<DWORD_PTR>(k.kind));
  };
  for (const Kind& k : kKinds) add(k);
  // Without the master-control add flow there is no master-control entry.
  if (CNX_RouterWindowFlows::Get().addMasterControl) add(kMasterControl);
  m_nKind = static_cast<int>(::GetProfileInt(kSection, kEntry, 0));
  // A stored kind that has no entry, such as 5 while the master-control flow is not registered,
  // leaves the list without a selection.
  list->SetCurSel(-1);
  for (int i = 0; i < list->GetCount(); ++i) {
    if (static_cast<int>(list->GetItemData(i)) == m_nKind) {
      list->SetCurSel(i);
      break;
    }
  }
  return TRUE;
}

void CNX_AddNewDevice::OnOK() {
  auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_KINDS));
  const int at = list ? list->GetCurSel() : -1;
  // GetCurSel gives -1 when nothing is selected; that -1 becomes the kind and is stored as well.
  m_nKind = at >= 0 ? static_cast<int>(list->GetItemData(at)) : -1;
  ::WriteProfileInt(kSection, kEntry, m_nKind);
  CDialog::OnOK();
}

BOOL CNX_AddNewDevice::OnHelpInfo(HELPINFO*) {
  OpenAddDeviceHelp();
  return TRUE;
}
