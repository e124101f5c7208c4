#include "editor/ui/families/stravel/StravelFrameEditing.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Dialog.h"

namespace {

StravelFrameEditAccess& Access() {
  static StravelFrameEditAccess access;
  return access;
}

bool SameNames(const CStravelRouter& a, const CStravelRouter& b) {
  CStringArray first, second;
  a.GetNameServers(first);
  b.GetNameServers(second);
  if (first.GetSize() != second.GetSize()) return false;
  for (INT_PTR i = 0; i < first.GetSize(); ++i)
    if (first[i] != second[i]) return false;
  return true;
}

}  // namespace

void InstallStravelFrameEditor(const StravelFrameEditAccess& access) {
  Access() = access;
  RegisterStravelNodePictures(CResourceTable::Get());
  CNX_DownloadableDevice::InstallEditor(CStravelRouter::kTypeCode, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    if (auto* pFrame = dynamic_cast<CStravelRouter*>(&device)) EditStravelFrame(*pFrame, pParent);
  });
  CNX_RouterWindowFlows::Get().addStravelFrame = [](CWnd* pParent, CNX_DownloadableDevice& device) -> int {
    auto* pFrame = dynamic_cast<CStravelRouter*>(&device);
    return pFrame ? RunStravelAddDialog(*pFrame, pParent) : IDCANCEL;
  };
}

const StravelFrameEditAccess& GetStravelFrameEditAccess() { return Access(); }

int RunStravelAddDialog(CStravelRouter& frame, CWnd* pParent) {
  CString name;
  name.Format("Stravel %d", frame.GetFrameID());
  frame.SetFrameName(name);
  frame.SetFrameSize(7);
  frame.SetTdmStartingSlot(16);
  frame.ResetCardSlots(true);
  frame.SetDetectedFrameSize(7);
  frame.ResetCardSlots(false);
  frame.SetFtpPassword(GetEditorContext().GetPreferenceString(CStravelRouter::kDefaultPasswordKey, ""));
  CStravelEditSheet sheet(CStravelEditSheet::kAddCaption, CStravelEditSheet::kAddWizard, &frame, pParent);
  sheet.SetWizardMode();
  const int nResult = static_cast<int>(sheet.DoModal());
  if (nResult == IDCANCEL) return nResult;
  frame.UpdateComponentSignalTypes(true);
  frame.CrossLinkMatrixPartnersByIndex();
  const StravelFrameEditAccess& access = Access();
  if (CNX_DeviceList* pList = access.getDeviceList ? access.getDeviceList() : nullptr)
    pList->ReserveFrameID(frame.GetFrameID());
  return nResult;
}

namespace {

// A changed frame ID moves its reservation in the device list.
void MoveFrameId(CNX_DeviceList* pList, int nOldId, int nNewId) {
  if (!pList || nOldId == nNewId) return;
  pList->ReleaseFrameID(nOldId);
  pList->ReserveFrameID(nNewId);
}

}  // namespace

void EditStravelFrame(CStravelRouter& frame, CWnd* pParent) {
  const StravelFrameEditAccess& access = Access();
  CNX_DeviceList* pDevices = access.getDeviceList ? access.getDeviceList() : nullptr;
  CStravelRouter working(frame);
  CStravelEditSheet sheet(CStravelEditSheet::kEditCaption, CStravelEditSheet::kEditing, &working, pParent);
  if (sheet.DoModal() != IDOK) {
    // A names-synchronisation list the protocol sheet changed is kept.
    if (!SameNames(working, frame)) {
      CStringArray names;
      working.GetNameServers(names);
      frame.SetNameServers(names);
      if (access.setModified) access.setModified();
    }
    return;
  }
  bool changed = false;
  // The sheet linked partner matrices by ID; the frame keeps indexes. The
  // user groups are edited on the frame itself and never copied, so the
  // comparison leaves them out.
  working.UpdateComponentSignalTypes(true);
  working.CrossLinkMatrixPartnersByIndex();
  if (!working.IsSame(frame, false)) {
    const CStravelRouter before(frame);
    frame.CopyFrom(working);
    MoveFrameId(pDevices, before.GetFrameID(), frame.GetFrameID());
    // Tie lines that no longer fit are offered for removal; a refusal
    // puts the frame back as it was.
    if (pDevices && before.GetMatrixManager() &&
        frame.CheckTieLinesAfterEdit(pDevices, before.GetFrameID(), *before.GetMatrixManager()) != 0) {
      MoveFrameId(pDevices, frame.GetFrameID(), before.GetFrameID());
      frame.CopyFrom(before);
      if (access.refreshAfterEdit) access.refreshAfterEdit(frame);
      return;
    }
    if (pDevices) pDevices->SetDeviceStatus(frame.GetDeviceID(), CNX_DevicePollResult::NeedsDownload, 0);
    changed = true;
  }
  // Network ports and the FTP login, which the comparison leaves out.
  if (!sheet.ArePortSettingsUnchanged() && frame.GetNetworkPorts() && working.GetNetworkPorts() &&
      *frame.GetNetworkPorts() != *working.GetNetworkPorts()) {
    *frame.GetNetworkPorts() = *working.GetNetworkPorts();
    changed = true;
  }
  if (frame.GetFtpUserName() != working.GetFtpUserName() || frame.GetFtpPassword() != working.GetFtpPassword()) {
    frame.SetFtpUserName(working.GetFtpUserName());
    frame.SetFtpPassword(working.GetFtpPassword());
    changed = true;
  }
  // A frame added or found but never edited is confirmed by its first OK.
  if (frame.GetNewDeviceFlag() == 1) {
    frame.SetNewDeviceFlag(0);
    if (pDevices) pDevices->SetDeviceStatus(frame.GetDeviceID(), CNX_DevicePollResult::NeedsDownload, 0);
    changed = true;
  }
  if (!changed) return;
  if (access.setModified) access.setModified();
  if (access.refreshAfterEdit) access.refreshAfterEdit(frame);
}
