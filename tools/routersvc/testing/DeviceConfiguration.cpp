#include "tools/routersvc/testing/DeviceConfiguration.h"

#include "engine/service/ServiceActivation.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace routersvc::test {

bool StartDeviceConfiguration(CRouterServiceProcess& service, const std::string& dir, CComPtr<IDevice>& device,
                              std::string& error) {
  if (!service.Start(dir, error)) return false;
  CComPtr<IEngineConfiguration> configurations;
  if (CreateServiceObject("Ormisto.EngineConfiguration", &configurations) != S_OK) {
    error = "no Ormisto.EngineConfiguration";
    return false;
  }
  VARIANT ids;
  configurations->AddConfigurations(&ids, TextColumn({"Studio"}), TextColumn({""}), IntColumn({1}), IntColumn({0}),
                                    TextColumn({""}), IntColumn({0}));
  const std::vector<int> added = IntsOf(ids);
  if (added.empty() || CreateServiceObject("Ormisto.Device", &device) != S_OK) {
    error = "no configuration or no Ormisto.Device";
    return false;
  }
  device->SetConfiguration(added.front());
  return true;
}

bool AddViewConfiguration(const char* name, CComPtr<IRoutingView>& view, int& configuration, int& viewId,
                          std::string& error) {
  CComPtr<IEngineConfiguration> configurations;
  if (CreateServiceObject("Ormisto.EngineConfiguration", &configurations) != S_OK ||
      CreateServiceObject("Ormisto.RoutingView", &view) != S_OK) {
    error = "no Ormisto.EngineConfiguration or Ormisto.RoutingView";
    return false;
  }
  VARIANT ids;
  configurations->AddConfigurations(&ids, TextColumn({name}), TextColumn({""}), IntColumn({16}), IntColumn({0}),
                                    TextColumn({""}), IntColumn({0}));
  configuration = IntsOf(ids).at(0);
  view->SetConfiguration(configuration);
  VARIANT views = IntColumn({-1});
  view->AddViews(&views, TextColumn({"Main"}), IntColumn({0}), IntColumn({0}));
  viewId = IntsOf(views).at(0);
  return true;
}

}  // namespace routersvc::test
