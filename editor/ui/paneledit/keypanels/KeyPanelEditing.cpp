/*
 * Connects two device types to their modal panel sheets and brings an accepted edit back into the
 * stored device. InstallKeyPanelEditors registers a callback for each type, EditPanel runs the
 * sheet on a copy, and AdoptPanelEdit takes the copy over after OK; Cancel leaves the stored panel
 * alone.
 */
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/keypanels/EditSBAPanel.h"
#include "editor/ui/paneledit/keypanels/NX_EditHD12x2panel.h"

namespace {

constexpr int kHD12x2Type = 0x35;
constexpr int kSBAType = 0x25;
constexpr int kNeedsDownload = 4;
constexpr int kEditedPanelState = 6;

template <class Sheet, class Panel>
void EditPanel(Panel& panel) {
  Panel working;
  working = panel;
  const bool bSmall = PanelEditorScreenSizeClass() == 0;
  bool bOk = false;
  {
    // The sheet points to the working copy, and the inner block ends it before the copy is
    // adopted.
    Sheet sheet(&working, bSmall, nullptr);
    bOk = sheet.DoModal() == IDOK;
  }
  if (bOk) AdoptPanelEdit(panel, working);
}

}  // namespace

void AdoptPanelEdit(CControlPanel& panel, CControlPanel& working) {
  CNX_DeviceList* pDevices = PanelEditorDeviceList();
  if (working.GetProvisional() == 1) {
    working.SetProvisional(0);
    PanelEditorSetModified();
    if (pDevices != nullptr) pDevices->SetDeviceStatus(panel.GetDeviceID(), kNeedsDownload, 1);
  }
  CNX_DownloadableDevice& stored = panel;
  if (!working.operator!=(stored)) return;
  // The old ID must be read before the assignment overwrites it; MovePanelAddress needs both.
  const int nOldId = panel.GetPanelId();
  stored = working;
  if (pDevices != nullptr) {
    pDevices->SetPanelState(panel.GetPanelId(), kEditedPanelState);
    pDevices->MovePanelAddress(panel.GetPanelId(), nOldId);
    pDevices->SetDeviceStatus(panel.GetDeviceID(), kNeedsDownload, 0);
  }
  PanelEditorSetModified();
}

void EditHD12x2Panel(CNX_HD12x2Panel& panel, CWnd*) { EditPanel<CNX_EditHD12x2panel>(panel); }

void EditSBAPanel(CNX_16x1SBA& panel, CWnd*) { EditPanel<CEditSBAPanel>(panel); }

void InstallKeyPanelEditors() {
  paneledit::RegisterPanelEditResources();
  CNX_DownloadableDevice::InstallEditor(kHD12x2Type, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    // A device of another class makes the cast null, and no editor opens.
    if (auto* pPanel = dynamic_cast<CNX_HD12x2Panel*>(&device)) EditHD12x2Panel(*pPanel, pParent);
  });
  CNX_DownloadableDevice::InstallEditor(kSBAType, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    if (auto* pPanel = dynamic_cast<CNX_16x1SBA*>(&device)) EditSBAPanel(*pPanel, pParent);
  });
}
