// The Morvessa family's devices register with the device factory, and its
// command channel with the channel factory.
#include "editor/model/families/morvessa/MorvessaLiteFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"

namespace {

template <class T>
CNX_DownloadableDevice* Make() {
  return new T;
}

}  // namespace

void RegisterMorvessaDeviceClasses() {
  static const bool registered = [] {
    CNX_DownloadableDevice::RegisterDeviceClass(CNX_MorvessaRouter::kTypeCode, &Make<CNX_MorvessaRouter>);
    CNX_DownloadableDevice::RegisterDeviceClass(CMorvessaLiteFrame::kTypeCode, &Make<CMorvessaLiteFrame>);
    CNX_DownloadableDevice::RegisterDeviceClass(CMorvessaLiteFrame::kTypeCodeWithPanel, &Make<CMorvessaLiteFrame>);
    return true;
  }();
  (void)registered;
  RegisterMorvessaInterface();
}
