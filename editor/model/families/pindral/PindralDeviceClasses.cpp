// The Pindral family's devices register with the factory.
#include "editor/model/families/pindral/PindralGateway.h"

namespace {

CNX_DownloadableDevice* MakeGateway() { return new CPindralGateway; }

}  // namespace

void RegisterPindralDeviceClasses() {
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(CPindralGateway::kTypeCode, &MakeGateway);
    return true;
  }();
  (void)registered;
}
