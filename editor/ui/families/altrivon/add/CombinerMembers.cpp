/*
 * Collects the IDs of one combiner system's member frames during a walk of the device list, then
 * removes them, and passes frame-ID requests straight on to that list.
 */
#include "editor/ui/families/altrivon/add/CombinerMembers.h"

#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"

int CDeviceListFrameIDs::FirstFreeFrameID(int nFrom) const { return m_list.GetFreeFrameID(nFrom); }
void CDeviceListFrameIDs::ReserveFrameID(int nFrameID) { m_list.ReserveFrameID(nFrameID); }

bool IsCombinerMemberOf(const CNX_DownloadableDevice* pDevice, int nSystemID) {
  const auto* pFrame = dynamic_cast<const CNX_AltrivonFrame*>(pDevice);
  // A null device or one of another class fails the cast and is no member.
  return pFrame && pFrame->GetDeviceType() == CNX_AltrivonFrame::kTypeCode &&
         pFrame->GetCombinerSystemID() == nSystemID && (pFrame->GetTieLineMode() == 2 || pFrame->GetTieLineMode() == 3);
}

void RemoveCombinerMembers(CNX_DeviceList& devices, int nSystemID) {
  // Removal waits until the walk is over, so the list does not change under WalkDevices.
  std::vector<int> members;
  devices.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (IsCombinerMemberOf(pDevice, nSystemID)) members.push_back(pDevice->GetDeviceID());
    return true;
  });
  for (int nID : members) devices.RemoveDevice(nID);
}
