// The Pindral family's devices register with the factory.
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralInterface.h"

namespace {

CNX_DownloadableDevice* MakeGateway() { return new CPindralGateway; }

}  // namespace

void RegisterPindralDeviceClasses() {
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(CPindralGateway::kTypeCode, &MakeGateway);
    return true;
  }();
  (void)registered;
  // The channel goes in at every call (a test may have taken the kind over).
  RegisterPindralInterface();
}
