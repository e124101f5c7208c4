// The router frame models register with the device factory.
#include "editor/model/frames/NX_CordaFrame.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/model/frames/NX_HDKelvastaFrame.h"
#include "editor/model/frames/NX_KelvastaFrame.h"
#include "editor/model/frames/NX_LumoRouter.h"
#include "editor/model/frames/NX_Marl16Frame.h"
#include "editor/model/frames/NX_SundralFrame.h"
#include "editor/model/frames/NX_TornelFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/frames/NX_VestraRouter.h"

namespace {

// One plain function per model, all with the same signature, so the factory can keep their
// addresses. The caller owns the new object.
template <class T>
CNX_DownloadableDevice* Make() {
  return new T;
}

// A model needs a public kTypeCode and a default constructor to be registered here; a missing one
// fails at compile time.
template <class T>
void Register() {
  CNX_DownloadableDevice::RegisterDeviceClass(T::kTypeCode, &Make<T>);
}

}  // namespace

void RegisterRouterFrameClasses() {
  // The static is initialised on the first call only, so later calls skip the lambda, and the
  // language makes concurrent first calls wait.
  static const bool registered = [] {
    Register<CNX_Marl16Frame>();
    Register<CNX_SundralFrame>();
    Register<CNX_CordaFrame>();
    Register<CNX_TornelFrame>();
    Register<CNX_KelvastaFrame>();
    Register<CNX_UnknownRouterFrame>();
    Register<CNX_HDKelvastaFrame>();
    Register<CNX_VestraRouter>();
    Register<CNX_GenericRouter>();
    Register<CNX_LumoRouter>();
    return true;
  }();
  (void)registered;
}
