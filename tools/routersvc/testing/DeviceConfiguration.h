// The start most device tests of the router service share: the service on
// loopback with one configuration ("Studio", one level) and an
// "Ormisto.Device" object working in it; and a configuration with a
// routing view for the tests of the router image and its icons.
#pragma once

#include <string>

#include "common/RouterServiceInterfaces.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"

namespace routersvc::test {

// Starts the service in dir; false with the reason.
bool StartDeviceConfiguration(CRouterServiceProcess& service, const std::string& dir, CComPtr<IDevice>& device,
                              std::string& error);

// A new configuration of 16 levels and one empty view "Main" in it, the
// view object working in the configuration; false with the reason.
bool AddViewConfiguration(const char* name, CComPtr<IRoutingView>& view, int& configuration, int& viewId,
                          std::string& error);

}  // namespace routersvc::test
