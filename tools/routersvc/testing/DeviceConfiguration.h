// The start most device tests of the router service share: the service on
// loopback with one configuration ("Studio", one level) and an
// "Ormisto.Device" object working in it.
#pragma once

#include <string>

#include "common/RouterServiceInterfaces.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"

namespace routersvc::test {

// Starts the service in dir; false with the reason.
bool StartDeviceConfiguration(CRouterServiceProcess& service, const std::string& dir, CComPtr<IDevice>& device,
                              std::string& error);

}  // namespace routersvc::test
