// The master-control device classes register with the device factory.
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"

namespace {

template <class T>
CNX_DownloadableDevice* Make() {
  return new T;
}

}  // namespace

void RegisterMasterControlClasses() {
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(0x33, &Make<CNX_MasterControlFrame>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x34, &Make<CNX_MasterControlPanel>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x39, &Make<CNX_VestraMasterControlFrameSystem>);
    // The poll's master-control downloads and uploads go over this channel.
    RegisterMasterControlInterface();
    return true;
  }();
  (void)registered;
}
