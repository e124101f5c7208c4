// The device list of a large panel system through the router service: 256
// panels (128 ABA panels with two LCD pages and every one of 16383
// destinations and sources assigned, 64 XY, 32 16x1 SBA and 32 12x2
// panels), saved as the document saves them (the stored parameters removed
// first, then the devices) and loaded back into an empty list. The service
// and its database live under TMPDIR.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/ControlPanel.h"
#include "engine/service/ServiceActivation.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

constexpr int kNames = 16383;

// One service for the run, with a configuration and the objects of a save.
struct Service {
  routersvc::test::CRouterServiceProcess process;
  CComPtr<IRoutingView> view;
  CComPtr<IDevice> device;
  CComPtr<IDefinedData> data;
  CComPtr<IAlarm> alarm;
  int configuration = 0;
  std::string dir;

  Service() {
    std::string error;
    dir = bench::MakeTempDir("bench-bridge-");
    setenv("VT_COMMON_DATA_DIR", (dir + "/common").c_str(), 1);
    if (!process.Start(dir, error)) return;
    CComPtr<IEngineConfiguration> ec;
    CreateServiceObject("Ormisto.EngineConfiguration", &ec);
    CreateServiceObject("Ormisto.RoutingView", &view);
    CreateServiceObject("Ormisto.Device", &device);
    CreateServiceObject("Ormisto.DefinedData", &data);
    CreateServiceObject("Ormisto.Alarm", &alarm);
    if (!ec || !view || !device || !data || !alarm) return;
    VARIANT ids;
    ec->AddConfigurations(&ids, routersvc::test::TextColumn({"Bench"}), routersvc::test::TextColumn({""}),
                          routersvc::test::IntColumn({16}), routersvc::test::IntColumn({0}),
                          routersvc::test::TextColumn({""}), routersvc::test::IntColumn({0}));
    configuration = routersvc::test::IntsOf(ids).at(0);
    view->SetConfiguration(configuration);
    device->SetConfiguration(configuration);
    alarm->SetConfiguration(configuration);
  }
  bool Ready() const { return configuration > 0; }
};

Service& TheService() {
  static Service service;
  return service;
}

// The editor context of a full logical database.
CNX_EditorContextFixture& Context() {
  static CNX_EditorContextFixture context;
  static CNX_EditorContextScope scope(context);
  context.SetLogicalCounts(kNames, kNames);
  return context;
}

void AddPanels(CNX_DeviceList& list, int nCount, int nType, int nPages) {
  for (int i = 0; i < nCount; ++i) {
    auto* pPanel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(nType));
    for (int p = 0; p < nPages; ++p) pPanel->GetLCDPages().AddPage(PanelLCDPageObject());
    for (int p = 0; p < nPages; ++p) pPanel->StoreLCDPage(p);
    list.AddDevice(pPanel);
    pPanel->SetPanelId(pPanel->GetDeviceID());
  }
}

// The system; a new device's ABA panel assigns every destination and source
// of the database.
std::unique_ptr<CNX_DeviceList> MakeSystem() {
  Context();
  auto pList = std::make_unique<CNX_DeviceList>();
  AddPanels(*pList, 128, 0x21, 2);
  AddPanels(*pList, 64, 0x00, 0);
  AddPanels(*pList, 32, 0x25, 0);
  AddPanels(*pList, 32, 0x35, 0);
  return pList;
}

int Save(Service& s, CNX_DeviceList& list) {
  s.device->DeleteParameters(OrmistoDeviceListWrapper::kPropertyConstant);
  OrmistoDeviceListWrapper wrapper(s.configuration, "");
  return wrapper.SaveDevices(list, s.view.get(), s.device.get(), s.data.get(), s.alarm.get());
}

void BM_BridgeSave256Panels(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  std::unique_ptr<CNX_DeviceList> pList = MakeSystem();
  for (auto _ : state) {
    if (!Save(s, *pList)) return state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_BridgeSave256Panels)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BridgeLoad256Panels(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  std::unique_ptr<CNX_DeviceList> pList = MakeSystem();
  if (!Save(s, *pList)) return state.SkipWithError("the save failed");
  int nLoaded = 0;
  for (auto _ : state) {
    CNX_DeviceList loaded;
    OrmistoDeviceListWrapper wrapper(s.configuration, "");
    if (!wrapper.LoadDevices(loaded, s.view.get(), s.device.get(), s.data.get()))
      return state.SkipWithError("the load failed");
    nLoaded = loaded.GetCount();
  }
  if (nLoaded != 256) state.SkipWithError("the panels did not all come back");
}
BENCHMARK(BM_BridgeLoad256Panels)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
