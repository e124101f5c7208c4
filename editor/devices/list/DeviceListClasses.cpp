#include "editor/devices/list/DeviceListClasses.h"

#include "editor/devicecomm/NX_DownloadableDeviceInterface.h"
#include "editor/devicecomm/NX_OldDevice.h"
#include "editor/devices/NX_DownloadableDevice.h"
#include "editor/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/families/morvessa/NX_MorvessaRouter.h"
#include "editor/families/pindral/PindralPollResult.h"
#include "editor/families/pindral/devices/PindralGateway.h"
#include "editor/families/stravel/StravelRouter.h"
#include "editor/frames/NX_RouterFrame.h"
#include "editor/mastercontrol/NX_MasterControl.h"
#include "editor/panels/ControlPanelClasses.h"
#include "editor/panels/PanelModelInfo.h"

void RegisterDeviceListClasses() {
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
    CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(
        [](int nModelCode) { return CPanelModelInfo().GetModelIndex(nModelCode); });
    return true;
  }();
  (void)registered;
}
