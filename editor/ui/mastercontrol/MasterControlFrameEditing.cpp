/*
 * Edits a frame through a local copy that feeds the sheet, so Cancel discards the page edits, and
 * the frame itself is replaced only when the stored copy differs from it.
 */
#include "editor/ui/mastercontrol/MasterControlFrameEditing.h"

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"

void EditMasterControlFrame(CNX_MasterControlFrame& frame, CWnd* /*pParent*/) {
  const MasterControlDocumentAccess& access = GetMasterControlDocumentAccess();
  // Runs on the frame itself, before the copy is made, so the copy starts from the resolved links.
  frame.ResolveLinkedDevices(CNX_MasterControlFrame::GetDeviceSequence());
  CNX_MasterControlFrame working;
  working = frame;
  working.SetBuddyPanel(frame.GetBuddyPanel());
  CEditVestraMasterControl sheet(&working, nullptr);
  if (sheet.DoModal() != IDOK) return;
  if (working.GetProvisional() == 1) {
    working.SetProvisional(0);
    if (access.setModified) access.setModified();
    if (access.setDeviceStatus) access.setDeviceStatus(frame.GetDeviceID(), 4, 1);
  }
  // The pages must be stored before the comparison, since until then the copy lacks their edits.
  sheet.StoreConfiguration();
  if (working != frame) {
    frame = working;
    if (access.setDeviceStatus) access.setDeviceStatus(frame.GetDeviceID(), 4, 0);
    if (access.setModified) access.setModified();
  }
}
