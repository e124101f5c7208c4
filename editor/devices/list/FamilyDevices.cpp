// The Pindral gateway, Stravel and Morvessa classes register with the
// factory from their own libraries; until a family is linked here its
// devices answer as devices without those traits.
#include "editor/devices/list/FamilyDevices.h"

#include "editor/devices/NX_DownloadableDevice.h"

namespace family_devices {

int GatewayFrameID(const CNX_DownloadableDevice& device) {
  (void)device;
  return -1;
}

CNX_MatrixManager* GatewayMatrices(const CNX_DownloadableDevice& device) {
  (void)device;
  return nullptr;
}

void GetFamilyAddresses(const CNX_DownloadableDevice& device, std::vector<CString>& addresses) {
  (void)device;
  addresses.clear();
}

void SetStravelPortMapping(CNX_DownloadableDevice& device, int nValue) {
  (void)device;
  (void)nValue;
}

int PendingWebChanges(const CNX_DownloadableDevice& device) {
  (void)device;
  return 0;
}

}  // namespace family_devices
