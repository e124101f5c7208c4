/*
 * Hooks the add-frame wizard and the combiner editor into the router window flows and the device
 * editors, and carries an edited combiner system through to its member frames and tie lines. The
 * access callbacks are kept in one static that the installed editor reads at each call, so the
 * device list is fetched when editing starts. A layout change depends on its order: tie lines out,
 * new settings in, members rebuilt, connections committed again.
 */
#include "editor/ui/families/altrivon/add/AltrivonAddEditing.h"

#include <memory>
#include <vector>

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSource.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/ui/families/altrivon/add/CombinerMembers.h"
#include "editor/ui/families/altrivon/add/NX_AddAltrivonFrameMain.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemMain.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WinApp.h"

namespace {

AltrivonAddAccess& Access() {
  static AltrivonAddAccess access;
  return access;
}

void CommitConnectionsWithout(CNX_DeviceList& devices, int nSystemID) {
  CNX_TieLineConnectionsManager connections;
  connections.BuildConnections(&devices, TRUE);
  // A negative ID removes nothing, and the connections are then committed just as they were built.
  if (nSystemID >= 0) connections.RemoveSystemConnections(nSystemID);
  connections.CommitConnections();
}

void RebuildMembers(CNX_AltrivonCombinerSystem& system, CNX_DeviceList& devices) {
  // The old members leave the list before the ID source is made on it, so the new frames are built
  // against a list without them.
  RemoveCombinerMembers(devices, system.GetSystemID());
  CNX_AltrivonManager primary, combiner;
  CDeviceListFrameIDs ids(devices);
  if (!system.BuildSystemFrames(ids, primary, combiner)) return;
  for (CNX_AltrivonManager* pManager : {&primary, &combiner})
    while (pManager->GetFrameCount() > 0) {
      auto pNew = std::make_unique<CNX_AltrivonFrame>();
      *pNew = *pManager->GetFrame(0);
      // The frame is copied before it is removed, and taking frame 0 each time empties the
      // manager.
      pManager->RemoveFrame(0);
      // The list owns the frame only when AddDevice returns an index of 0 or more; otherwise the
      // unique_ptr deletes it.
      if (devices.AddDevice(pNew.get(), FALSE) >= 0) pNew.release();
    }
}

CNX_RouterWindowFlows::AddedFrame RunAddFrameWizard(CWnd* pParent, int nModel, CNX_DeviceList& devices, UINT nLayout) {
  CNX_RouterWindowFlows::AddedFrame added;
  CNX_AddAltrivonFrameMain wizard(nModel, &devices, pParent, nLayout);
  // With neither a device nor a combiner system to work on, the wizard is not shown and the empty
  // result goes back.
  if (!wizard.GetDevice() && !wizard.GetCombinerSystem()) return added;
  wizard.SetWizardMode();
  if (wizard.DoModal() == IDCANCEL) return added;
  added.bOK = TRUE;
  added.pFrame = wizard.ReleaseDevice();
  added.pSecond = wizard.ReleaseCombinerSystem();
  return added;
}

}  // namespace

BOOL EditCombinerSystem(CNX_AltrivonCombinerSystem& system, CNX_DeviceList& devices, CWnd* pParent,
                        const AltrivonAddAccess& access) {
  CNX_AltrivonCombinerSystem working(system);
  {
    // The sheet edits the copy through a pointer, so cancelling leaves the system untouched. The
    // block destroys the sheet before the copy is compared and assigned.
    CNX_EditCombinerSystemMain sheet(&working, &devices, pParent);
    sheet.SetWizardMode();
    if (sheet.DoModal() == IDCANCEL) return FALSE;
  }
  if (working == system) return FALSE;
  if (access.refreshViews) access.refreshViews();
  CWaitCursor wait;
  if (system.IsSameLayout(working)) {
    system = working;
  } else {
    // This runs while the old members are still in the list, since the connections are built from
    // its devices.
    CommitConnectionsWithout(devices, system.GetSystemID());
    system = working;
    RebuildMembers(system, devices);
    CNX_TieLineConnectionsManager connections;
    connections.BuildConnections(&devices, TRUE);
    connections.CommitConnections();
  }
  if (access.setTieLinesChanged) access.setTieLinesChanged();
  // The status is set after any rebuild, so that it reaches the new member frames too.
  system.SetMemberStatus(devices, CNX_DevicePollResult::NeedsDownload);
  if (access.fitRouterImageToDevices) access.fitRouterImageToDevices();
  if (access.setModified) access.setModified();
  return TRUE;
}

void InstallAltrivonAddEditing(const AltrivonAddAccess& access) {
  Access() = access;
  CNX_RouterWindowFlows::Get().addRouterFrame = &RunAddFrameWizard;
  CNX_DownloadableDevice::InstallEditor(CNX_AltrivonCombinerSystem::kTypeCode,
                                        [](CNX_DownloadableDevice& device, CWnd* pParent) {
                                          auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(&device);
                                          CNX_DeviceList* pDevices =
                                              Access().getDeviceList ? Access().getDeviceList() : nullptr;
                                          if (pSystem && pDevices) EditCombinerSystem(*pSystem, *pDevices, pParent, Access());
                                        });
}
