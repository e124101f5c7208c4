// The device classes of the device model library register with the factory.
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_KMTDevice.h"

namespace {

template <class T>
CNX_DownloadableDevice* Make() {
  return new T;
}

}  // namespace

void RegisterDeviceModelClasses() {
  static const bool registered = [] {
    for (int nCode : {0x2F, 0x32, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F}) {
      CNX_DownloadableDevice::RegisterDeviceClass(nCode, &Make<CNX_KMTDevice>);
    }
    return true;
  }();
  (void)registered;
}
