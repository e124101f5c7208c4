/*
 * Shows one fixed notice for two kinds of soft panel. Both dialogs take their layout from
 * SoftPanelTemplate and differ in id and caption; InstallSoftPanelEditors ties each to its device
 * type, so that editing such a device opens the matching dialog.
 */
#include "editor/ui/paneledit/aba/SoftPanelDialogs.h"

#include "editor/model/devices/NX_DownloadableDevice.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CEditSingleBus, CDialog)
IMPLEMENT_DYNAMIC(CEditMultiBusPanel, CDialog)

namespace {

constexpr int kSingleBusType = 0x1C;
constexpr int kMultiBusType = 0x1D;

// Returns a new template by value; the two callers below each keep theirs in a function-local
// static, built once on first use.
DialogTemplate SoftPanelTemplate(UINT nId, const char* caption) {
  using namespace dlg;
  DialogTemplate d;
  d.id = nId;
  d.caption = caption;
  d.cx = 186;
  d.cy = 92;
  d.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  d.items.push_back(LTEXT(kSoftPanelUnderConstruction, kSoftPanelTextId, 15, 15, 156, 24));
  d.items.push_back(DEFPUSHBUTTON("OK", IDOK, 36, 64, 50, 14).With(WS_GROUP | WS_TABSTOP));
  d.items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 100, 64, 50, 14).With(WS_TABSTOP));
  return d;
}

const DialogTemplate& SingleBusTemplate() {
  static const DialogTemplate t = SoftPanelTemplate(CEditSingleBus::IDD, "Edit Single-Bus Soft Panel");
  return t;
}

const DialogTemplate& MultiBusTemplate() {
  static const DialogTemplate t = SoftPanelTemplate(CEditMultiBusPanel::IDD, "Edit Multi-Bus Soft Panel");
  return t;
}

}  // namespace

CEditSingleBus::CEditSingleBus(CWnd* pParent) : CDialog(SingleBusTemplate(), pParent) {}

BOOL CEditSingleBus::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

CEditMultiBusPanel::CEditMultiBusPanel(CWnd* pParent) : CDialog(MultiBusTemplate(), pParent) {}

BOOL CEditMultiBusPanel::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

// Until this has run, these dialogs are not registered for the two types. The handlers ignore the
// device and the parent window they are given, and drop the result of DoModal, so OK and Cancel
// end alike.
void InstallSoftPanelEditors() {
  CNX_DownloadableDevice::InstallEditor(kSingleBusType, [](CNX_DownloadableDevice&, CWnd*) {
    CEditSingleBus dlg(nullptr);
    dlg.DoModal();
  });
  CNX_DownloadableDevice::InstallEditor(kMultiBusType, [](CNX_DownloadableDevice&, CWnd*) {
    CEditMultiBusPanel dlg(nullptr);
    dlg.DoModal();
  });
}
