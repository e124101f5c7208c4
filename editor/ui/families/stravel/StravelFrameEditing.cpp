#include "editor/ui/families/stravel/StravelFrameEditing.h"

#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/StravelRouter.h"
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
}

const StravelFrameEditAccess& GetStravelFrameEditAccess() { return Access(); }

void EditStravelFrame(CStravelRouter& frame, CWnd* pParent) {
  CStravelRouter working(frame);
  CStravelEditSheet sheet(CStravelEditSheet::kEditCaption, CStravelEditSheet::kEditing, &working, pParent);
  const StravelFrameEditAccess& access = Access();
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
  if (!working.IsSame(frame, false)) {
    const CStravelRouter before(frame);
    frame.CopyFrom(working);
    // Tie lines that no longer fit are offered for removal; a refusal
    // puts the frame back as it was.
    CNX_DeviceList* pList = access.getDeviceList ? access.getDeviceList() : nullptr;
    if (pList && before.GetMatrixManager() &&
        frame.CheckTieLinesAfterEdit(pList, before.GetFrameID(), *before.GetMatrixManager()) != 0) {
      frame.CopyFrom(before);
      return;
    }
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
  if (!changed) return;
  if (access.setModified) access.setModified();
  if (access.refreshAfterEdit) access.refreshAfterEdit(frame);
}
