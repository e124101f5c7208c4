#include "editor/ui/families/altrivon/edit/FrameSheetEditing.h"

#include <memory>
#include <set>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/altrivon/edit/NX_EditAltrivonFrameMain.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kStandardStyleQuestion =
    "Morvessa frames with standard resource cards are not programmable.  You must modify the settings from the "
    "terminal and/or dipswitches to match the settings here.  Do you wish to continue?";

FrameSheetEditAccess& Access() {
  static FrameSheetEditAccess access;
  return access;
}

CNX_DeviceList* DeviceList() { return Access().getDeviceList ? Access().getDeviceList() : nullptr; }
void SetModified() {
  if (Access().setModified) Access().setModified();
}
void FitRouterImage() {
  if (Access().fitRouterImageToDevices) Access().fitRouterImageToDevices();
}
void RefreshViews() {
  if (Access().refreshViews) Access().refreshViews();
}
void SetNeedsDownload(const CNX_DownloadableDevice& device, int nFlag) {
  if (CNX_DeviceList* pList = DeviceList())
    pList->SetDeviceStatus(device.GetDeviceID(), CNX_DevicePollResult::NeedsDownload, nFlag);
}

// A changed frame ID moves its reservation in the device list.
void MoveFrameId(int nOldId, int nNewId) {
  CNX_DeviceList* pList = DeviceList();
  if (!pList || nOldId == nNewId) return;
  pList->ReleaseFrameID(nOldId);
  pList->ReserveFrameID(nNewId);
}

// What both families do once the working copy differs from the frame: the
// frame takes it, its frame ID moves, the logical database grows; then the
// tie lines are checked against the matrices the frame had. TRUE when the
// edit stands; after a refusal the frame holds the backup again.
template <class Frame>
BOOL AdoptWorkingCopy(Frame& frame, const Frame& working, const Frame& backup, int nOldId, CNX_MatrixManager& before,
                      BOOL bCheckTieLines) {
  // The matrices the pages deleted are known by their old positions only
  // in the working copy's matrix set; the check reads them from the old one.
  if (frame.HasTieLines() && working.GetMatrixManager()) {
    std::set<int> removed;
    working.GetMatrixManager()->GetRemovedMatrixIndexes(removed);
    before.SetRemovedMatrixIndexes(removed);
  }
  frame = working;
  MoveFrameId(nOldId, frame.GetFrameID());
  FitRouterImage();
  if (!bCheckTieLines) return TRUE;
  CNX_DeviceList* pList = DeviceList();
  if (!pList || frame.CheckTieLinesAfterEdit(pList, nOldId, before) == 0) return TRUE;
  const int nNewId = frame.GetFrameID();
  frame = backup;
  MoveFrameId(nNewId, nOldId);
  FitRouterImage();
  return FALSE;
}

}  // namespace

void InstallFrameSheetEditors(const FrameSheetEditAccess& access) {
  Access() = access;
  CNX_DownloadableDevice::InstallEditor(CNX_AltrivonFrame::kTypeCode,
                                        [](CNX_DownloadableDevice& device, CWnd* pParent) {
                                          if (auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(&device))
                                            EditAltrivonFrame(*pFrame, pParent);
                                        });
  CNX_DownloadableDevice::InstallEditor(CNX_MorvessaRouter::kTypeCode,
                                        [](CNX_DownloadableDevice& device, CWnd* pParent) {
                                          if (auto* pFrame = dynamic_cast<CNX_MorvessaRouter*>(&device))
                                            EditMorvessaFrame(*pFrame, pParent);
                                        });
}

int FrameSheetLayout() {
  const int nClass = Access().getScreenSizeClass ? Access().getScreenSizeClass() : 3;
  return nClass == 0 ? CNX_EditAltrivonFrameMain::kSmallLayout : CNX_EditAltrivonFrameMain::kLargeLayout;
}

void EditAltrivonFrame(CNX_AltrivonFrame& frame, CWnd* pParent) {
  CNX_AltrivonFrame working(frame);
  const CNX_AltrivonFrame backup(frame);
  CNX_MatrixManager before(*frame.GetMatrixManager());
  const int nOldId = frame.GetFrameID();
  // The copy does not carry the selection the frame pictures stored.
  working.SetEditSelection(frame.GetEditSelectedMatrix(), frame.GetEditSelectedItem(), frame.GetEditSelectionExtra());
  CNX_EditAltrivonFrameMain sheet(&working, FrameSheetLayout(), pParent);
  sheet.SetEditSelection(frame.GetEditSelectedMatrix(), frame.GetEditSelectedItem(), frame.GetEditSelectionExtra());
  if (sheet.DoModal() != IDOK) return;
  if (working.GetNewDeviceFlag() != 0) {
    working.SetNewDeviceFlag(0);
    SetModified();
    SetNeedsDownload(frame, 1);
  }
  if (working != frame) {
    if (AdoptWorkingCopy(frame, working, backup, nOldId, before, TRUE)) {
      SetModified();
      SetNeedsDownload(frame, 1);
    }
  }
  RefreshViews();
}

void EditMorvessaFrame(CNX_MorvessaRouter& frame, CWnd* pParent) {
  const bool advanced = frame.GetControlStyle() == CNX_MorvessaRouter::kAdvancedStyle;
  // The web-user server learns where the files go and what the database
  // holds; its checksum now is what the edit is measured against.
  frame.SetVistrelPaths(FALSE);
  const int nStartChecksum = frame.PushDatabaseToVistrel();
  if (frame.GetControlStyle() == 0 &&
      AfxMessageBox(kStandardStyleQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  CNX_MorvessaRouter working;
  working = frame;
  CNX_MorvessaRouter backup;
  backup = frame;
  CNX_MatrixManager before(*frame.GetMatrixManager());
  const int nOldId = frame.GetFrameID();
  CNX_EditAltrivonFrameMain sheet(&working, FrameSheetLayout(), pParent);
  if (advanced) {
    sheet.SetWebServer(frame.GetWebUserServer());
    frame.InitialiseWebUsersWhenEmpty();
  }
  if (sheet.DoModal() != IDOK) return;
  // Users added or changed on the web pages change the frame's files.
  auto checkWebFiles = [&] {
    if (!advanced) return;
    if (frame.UpdateVistrelFiles(FALSE) != nStartChecksum) {
      SetNeedsDownload(frame, 0);
      RefreshViews();
    }
  };
  checkWebFiles();
  // A confirmed or changed frame is a changed database too: without the
  // mark the editor would close without offering to save it.
  if (working.GetNewDeviceFlag() == 1) {
    working.SetNewDeviceFlag(0);
    SetModified();
    RefreshViews();
    SetNeedsDownload(frame, 1);
  }
  if (working != frame) {
    if (AdoptWorkingCopy(frame, working, backup, nOldId, before, advanced ? TRUE : FALSE)) {
      SetModified();
      if (advanced) SetNeedsDownload(frame, 1);
    }
    RefreshViews();
  }
  checkWebFiles();
}
