/*
 * Connects the device models to their editing sheets and keeps the document callbacks that the
 * panel edit and the frame edit both use; the install call has to come first, because until then
 * the callbacks are empty and the edits skip them.
 */
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/ui/mastercontrol/MasterControlFrameEditing.h"
#include "editor/ui/mastercontrol/NX_AddMasterControlDevice.h"
#include "editor/ui/mastercontrol/NX_EditVestraMasterControlPanel.h"

namespace {
MasterControlDocumentAccess g_access;
}  // namespace

void InstallMasterControlPanelEditor(const MasterControlDocumentAccess& access) {
  g_access = access;
  CNX_MasterControlPanel::SetEditor(&EditMasterControlPanel);
  // The device list's Edit (and its greying) finds the editors by type.
  CNX_DownloadableDevice::InstallEditor(0x34, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    // The pointer cast gives null for a device of another class, and the edit is then skipped.
    if (auto* pPanel = dynamic_cast<CNX_MasterControlPanel*>(&device)) EditMasterControlPanel(*pPanel, pParent);
  });
  CNX_DownloadableDevice::InstallEditor(0x33, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    if (auto* pFrame = dynamic_cast<CNX_MasterControlFrame*>(&device)) EditMasterControlFrame(*pFrame, pParent);
  });
  // The router window's command 520 and choice 5 of its add dialog.
  CNX_RouterWindowFlows::Get().addMasterControl = &CNX_AddMasterControlDevice::Run;
}

// Returns a reference to the one stored access, so a later install also shows through references
// already held.
const MasterControlDocumentAccess& GetMasterControlDocumentAccess() { return g_access; }

void EditMasterControlPanel(CNX_MasterControlPanel& panel, CWnd* /*pParent*/) {
  CNX_MasterControlPanel working;
  working = panel;
  working.SetSavedNetworkEntry(panel.GetSavedNetworkEntry());
  CNX_EditVestraMasterControlPanel sheet(&working, nullptr);
  if (sheet.DoModal() != IDOK) return;
  if (working.GetProvisional() == 1) {
    working.SetProvisional(0);
    if (g_access.setModified) g_access.setModified();
    if (g_access.setDeviceStatus) g_access.setDeviceStatus(panel.GetDeviceID(), 4, 1);
  }
  sheet.StorePanel();
  // Compared only after StorePanel has brought the page edits into the copy; an unchanged panel is
  // not overwritten.
  if (!working.operator==(panel)) {
    panel = working;
    if (g_access.setModified) g_access.setModified();
  }
}
