// The Stravel family's devices register with the factory, its channel with
// the channel factory.
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"

namespace {

CNX_DownloadableDevice* MakeStravelRouter() { return new CStravelRouter; }

}  // namespace

void RegisterStravelDeviceClasses() {
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(CStravelRouter::kTypeCode, &MakeStravelRouter);
    return true;
  }();
  (void)registered;
  // At every call: a test may have put another creator in its place.
  RegisterStravelInterface();
}
