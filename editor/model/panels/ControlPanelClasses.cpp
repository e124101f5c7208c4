// The control panel classes register with the device factory.
#include "editor/model/panels/ControlPanelClasses.h"

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/MultiBusPanel.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/NX_UnkownDevice.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/model/panels/XYControlPanel.h"

namespace {

// Each instantiation yields a plain function with one common signature, so the factory can store
// its address without knowing the panel class. T needs a default constructor.
template <class T>
CNX_DownloadableDevice* Make() {
  // The caller receives a new object and owns it. No type code is passed in, so codes 0x00 and
  // 0x11 both give the same default-constructed CXYControlPanel.
  return new T;
}

}  // namespace

void RegisterControlPanelClasses() {
  // The initializer of a function-local static runs on the first call only, and the language makes
  // concurrent first callers wait for it. Should it throw, the next call runs it again from the
  // start.
  static const bool registered = [] {
    RegisterDeviceModelClasses();
    CNX_DownloadableDevice::RegisterDeviceClass(0x1C, &Make<CSingleBusPanel>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x1D, &Make<CMultiBusPanel>);
    // These are device type codes, not the model numbers CControlPanelList::CreatePanel takes:
    // CXYControlPanel covers codes 0x00-0x11 here but models 1-18 there.
    for (int nCode = 0x00; nCode <= 0x11; ++nCode) CNX_DownloadableDevice::RegisterDeviceClass(nCode, &Make<CXYControlPanel>);
    for (int nCode : {0x43, 0x44, 0x46, 0x47, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51}) {
      CNX_DownloadableDevice::RegisterDeviceClass(nCode, &Make<CXYControlPanel>);
    }
    for (int nCode = 0x12; nCode <= 0x19; ++nCode) CNX_DownloadableDevice::RegisterDeviceClass(nCode, &Make<CNX_GPIOPanel>);
    // CControlPanelList::CreateDevices leaves out panels of this type code.
    CNX_DownloadableDevice::RegisterDeviceClass(0x1A, &Make<CNX_UnkownDevice>);
    for (int nCode : {0x1F, 0x20, 0x21, 0x2C, 0x2D, 0x2E}) CNX_DownloadableDevice::RegisterDeviceClass(nCode, &Make<CNX_ABAPanel>);
    for (int nCode : {0x22, 0x23, 0x24}) CNX_DownloadableDevice::RegisterDeviceClass(nCode, &Make<CNX_2RUABAPanel>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x25, &Make<CNX_16x1SBA>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x35, &Make<CNX_HD12x2Panel>);
    CNX_DownloadableDevice::RegisterDeviceClass(0x38, &Make<CNX_VestraABAPanel>);
    // A panel answer without a model number names its model by the
    // hardware code.
    CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(
        [](int nCode) { return CPanelModelInfo().GetModelIndex(nCode); });
    return true;
  }();
  (void)registered;
}
