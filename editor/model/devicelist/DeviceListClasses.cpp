/*
 * Fills the device factory by calling each library's registration once, then installs two hooks
 * that the link and panel code use. It has to run before a device is created from a type code,
 * which the constructor of CNX_DeviceList sees to.
 */
#include "editor/model/devicelist/DeviceListClasses.h"

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralPollResult.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/PanelLCDPageDownload.h"
#include "editor/model/panels/PanelModelInfo.h"

void RegisterDeviceListClasses() {
  // The initialiser of a local static runs once, even when threads arrive together, so later calls
  // pass over the whole block.
  static const bool registered = [] {
    RegisterDeviceModelClasses();
    RegisterRouterFrameClasses();
    RegisterControlPanelClasses();
    RegisterAltrivonDeviceClasses();
    RegisterMasterControlClasses();
    RegisterDeviceCommClasses();
    RegisterMorvessaDeviceClasses();
    RegisterStravelDeviceClasses();
    RegisterPindralDeviceClasses();
    RegisterPindralPollResultClass();
    // The poll interface reaches the panel model table only through this callback, which builds a
    // CPanelModelInfo for each question.
    CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(
        [](int nModelCode) { return CPanelModelInfo().GetModelIndex(nModelCode); });
    InstallPanelLCDPageDownload();
    return true;
  }();
  (void)registered;
}
