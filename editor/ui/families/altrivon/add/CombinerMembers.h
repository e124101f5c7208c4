// What the combiner page's "View System" and the system's Edit share: the
// device list as the frame builders take frame IDs from it, and a system's
// member frames in it (Altrivon frames with the system's ID in the Primary
// or Combiner role).
#pragma once

#include "editor/model/families/altrivon/devices/NX_FrameIDSource.h"

class CNX_DeviceList;
class CNX_DownloadableDevice;

class CDeviceListFrameIDs : public CNX_FrameIDSource {
 public:
  explicit CDeviceListFrameIDs(CNX_DeviceList& list) : m_list(list) {}
  int FirstFreeFrameID(int nFrom) const override;
  void ReserveFrameID(int nFrameID) override;

 private:
  CNX_DeviceList& m_list;
};

bool IsCombinerMemberOf(const CNX_DownloadableDevice* pDevice, int nSystemID);
// Removes the system's member frames from the list (their IDs go free).
void RemoveCombinerMembers(CNX_DeviceList& devices, int nSystemID);
