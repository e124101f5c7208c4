/*
 * Connects frame devices to their edit sheet through one editor function per device type. The
 * document callbacks are kept in a single static object that the install call fills and each edit
 * reads, so a later install replaces the earlier callbacks. Empty callbacks are skipped.
 */
#include "editor/ui/frames/NonAltrivonFrameEditing.h"

#include <memory>

#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrameMain.h"
#include "platform/ui/MessageBox.h"

namespace {

// The device types whose frames the sheet edits.
constexpr int kEditedTypes[] = {0x27, 0x28, 0x29, 0x2A, 0x2B, 0x36, 0x42, 0x45};
constexpr int kVestraType = 0x40;

FrameEditDocumentAccess& Access() {
  static FrameEditDocumentAccess access;
  return access;
}

}  // namespace

void InstallNonAltrivonFrameEditors(const FrameEditDocumentAccess& access) {
  Access() = access;
  for (int nType : kEditedTypes) CNX_DownloadableDevice::InstallEditor(nType, &EditNonAltrivonFrame);
  CNX_DownloadableDevice::InstallEditor(kVestraType, [](CNX_DownloadableDevice&, CWnd*) {
    AfxMessageBox("Tessaline doesn't support Vestra Router editing.", MB_OK);
  });
}

void EditNonAltrivonFrame(CNX_DownloadableDevice& frame, CWnd* /*pParent*/) {
  std::unique_ptr<CNX_DownloadableDevice> pCopy(CNX_DownloadableDevice::CreateCopy(frame));
  auto* pFrameCopy = dynamic_cast<CNX_RouterFrame*>(pCopy.get());
  // Reached when the copy is not a router frame; the original has not been touched.
  if (!pFrameCopy) return;
  CNX_EditNonAltrivonFrameMain sheet(pFrameCopy, nullptr);
  sheet.SetWizardMode();
  if (sheet.DoModal() == IDCANCEL) return;
  const FrameEditDocumentAccess& access = Access();
  // The flag is cleared on the copy; the frame itself changes in the assignment below.
  if (pCopy->GetProvisional() == 1) {
    pCopy->SetProvisional(0);
    if (access.setModified) access.setModified();
    if (access.setDeviceStatus) access.setDeviceStatus(frame.GetDeviceID(), 4, 1);
  }
  if (*pCopy != frame) {
    frame = *pCopy;
    // Runs after the assignment so that it can see the frame's new contents.
    if (access.fitRouterImageToDevices) access.fitRouterImageToDevices();
    if (access.setModified) access.setModified();
  }
}
