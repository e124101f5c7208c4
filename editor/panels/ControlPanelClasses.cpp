// The control panel classes register with the device factory.
#include "editor/panels/ControlPanelClasses.h"

#include "editor/devices/NX_DownloadableDevice.h"
#include "editor/panels/MultiBusPanel.h"
#include "editor/panels/SingleBusPanel.h"

namespace {

template <class T>
CNX_DownloadableDevice* Make() {
  return new T;
}

}  // namespace

void RegisterControlPanelClasses() {
  static const bool registered = [] {
    RegisterDeviceModelClasses();
    CNX_DownloadableDevice::RegisterDeviceClass(0x1C, &Make<CSingleBusPanel>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x1D, &Make<CMultiBusPanel>);
    return true;
  }();
  (void)registered;
}
