// What the device list asks of the device families whose classes lie
// outside the frame, panel and master-control libraries (the Pindral
// gateway, the Stravel and Morvessa frames): a gateway's frame ID and
// configured matrices, the network addresses a device answers at, the
// Stravel port mapping, and the web users' pending changes.
#pragma once

#include <vector>

#include "platform/core/String.h"

class CNX_DownloadableDevice;
class CNX_MatrixManager;

namespace family_devices {

// The gateway frame ID of a Pindral gateway; -1 for other devices.
int GatewayFrameID(const CNX_DownloadableDevice& device);
// The configured matrices of a Pindral gateway; nullptr for other devices.
CNX_MatrixManager* GatewayMatrices(const CNX_DownloadableDevice& device);
// The dotted-decimal addresses of a Stravel frame, a Morvessa frame or a
// Pindral gateway; none for other devices.
void GetFamilyAddresses(const CNX_DownloadableDevice& device, std::vector<CString>& addresses);
// CStravelRouter::SetMatrixPortMapping on a Stravel frame.
void SetStravelPortMapping(CNX_DownloadableDevice& device, int nValue);
// The web users' pending change count of a gateway or Morvessa frame (a
// Morvessa frame hands its server the database first).
int PendingWebChanges(CNX_DownloadableDevice& device);

}  // namespace family_devices
