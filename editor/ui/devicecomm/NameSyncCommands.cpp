/*
 * Connects name synchronisation to the router window: InstallNameSyncCommands registers a command
 * handler and an offer function, which run later when the window flows call them. The command
 * opens the configuration dialog for the selected ids, while the offer walks the whole device list
 * itself and lets a second dialog send the names files. Neither keeps anything between calls.
 */
#include "editor/ui/devicecomm/NameSyncCommands.h"

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "editor/ui/devicecomm/SendLogicalNameDlg.h"
#include "platform/ui/MessageBox.h"

namespace namesync {

std::vector<WORD> SelectedDeviceIDs(const CNX_RouterWindowFlows::CommandContext& context) {
  std::vector<WORD> ids;
  for (int id : context.selectedIDs) ids.push_back(static_cast<WORD>(id));
  if (ids.empty() && context.pSelected) ids.push_back(static_cast<WORD>(context.pSelected->GetDeviceID()));
  return ids;
}

std::vector<int> OfferNameUpdate(CWnd* pParent, CNX_DeviceList& devices) {
  std::vector<int> told;
  CSendLogicalNameDlg dlg(devices, pParent);
  int nCount = 0;
  for (POSITION pos = devices.GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* pDevice = devices.GetNextDevice(pos);
    if (!pDevice || CNameSyncConfigDlg::KindOf(*pDevice) == CNameSyncConfigDlg::kNotListed) continue;
    if (CNameSyncConfigDlg::GetServerCount(*pDevice) != 0) continue;
    int nNumber = 0;
    CString name;
    CNameSyncConfigDlg::Describe(*pDevice, name, nNumber);
    dlg.AddDevice(static_cast<WORD>(pDevice->GetDeviceID()), static_cast<WORD>(nNumber), name);
    ++nCount;
  }
  // With no device to tell, the user is not asked at all.
  if (nCount == 0) return told;
  if (AfxMessageBox("Do you want to update the devices with the logical changes?", MB_YESNO | MB_ICONINFORMATION) !=
      IDYES) {
    return told;
  }
  CString names, names8;
  // Written only after a Yes, and before DoModal because the dialog needs the paths. If writing
  // fails, both paths come back empty.
  CNameSyncConfigDlg::WriteNamesFiles(names, names8);
  dlg.SetNamesPaths(names, names8);
  if (dlg.DoModal() == IDOK) {
    for (WORD id : dlg.GetNotifiedIDs()) told.push_back(id);
  }
  return told;
}

void InstallNameSyncCommands() {
  CNX_RouterWindowFlows::Get().offerNameUpdate = &OfferNameUpdate;
  CNX_RouterWindowFlows::InstallCommand(kNameSyncConfigCommand, [](CNX_RouterWindowFlows::CommandContext& context) {
    if (!context.pDevices) return FALSE;
    CNameSyncConfigDlg dlg(*context.pDevices, context.pParent);
    dlg.SetDeviceIDs(SelectedDeviceIDs(context));
    dlg.DoModal();
    // Sync can change automation settings before the user presses Cancel, so the dialog's own flag
    // is returned and not the result of DoModal.
    return dlg.IsModified();
  });
}

}  // namespace namesync
