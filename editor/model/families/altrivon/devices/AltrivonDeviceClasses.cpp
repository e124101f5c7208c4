// The Altrivon family's devices register with the factory.
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"

namespace {

template <class T>
CNX_DownloadableDevice* Make() {
  return new T;
}

}  // namespace

void RegisterAltrivonDeviceClasses() {
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(CNX_AltrivonFrame::kTypeCode, &Make<CNX_AltrivonFrame>);
    CNX_DownloadableDevice::RegisterDeviceClass(CNX_AltrivonCombinerSystem::kTypeCode,
                                                &Make<CNX_AltrivonCombinerSystem>);
    // The rules the allowed-size lookup reads, unless a test gave its own.
    InstallAltrivonRulesFactory();
    return true;
  }();
  (void)registered;
  // The channel again each time: a test may have taken the kind over.
  RegisterAltrivonInterface();
}
