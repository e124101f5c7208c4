// The device list of a large panel system through the router service: 256
// panels (128 ABA panels with two LCD pages and every one of 16383
// destinations and sources assigned, 64 XY, 32 16x1 SBA and 32 12x2
// panels), saved as the document saves them (the stored parameters removed
// first, then the devices) and loaded back into an empty list. The same for
// a large frame system: 128 Altrivon frames of four matrices of two
// components each (with and without 32 I/O cards each), 16 Stravel frames
// (with and without a module in every slot) and 512 tie lines that reach
// remote inputs. The service and its database live under TMPDIR.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/BenchSystems.h"
#include "common/RouterServiceInterfaces.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "engine/service/ServiceActivation.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

constexpr int kNames = 16383;

// One service for the run, with a configuration and the objects of a save.
struct Service {
  // Goes after the service has ended.
  bench::CTempDir dir{"bench-bridge-"};
  routersvc::test::CRouterServiceProcess process;
  CComPtr<IRoutingView> view;
  CComPtr<IDevice> device;
  CComPtr<IDefinedData> data;
  CComPtr<IAlarm> alarm;
  int configuration = 0;

  Service() {
    std::string error;
    setenv("VT_COMMON_DATA_DIR", (dir.Path() + "/common").c_str(), 1);
    if (!process.Start(dir.Path(), error)) return;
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
    OpenLevels();
  }
  // A view of eight levels of 64 inputs and outputs, whose levels the
  // frames' components serve.
  void OpenLevels() {
    using routersvc::test::IntColumn;
    using routersvc::test::TextColumn;
    VARIANT views;
    view->AddViews(&views, TextColumn({"Main"}), IntColumn({8}), IntColumn({1}));
    const int id = routersvc::test::IntsOf(views).at(0);
    const std::vector<int> numbers = {0, 1, 2, 3, 4, 5, 6, 7}, ones(8, 1), ports(8, 64);
    view->WriteViewContent(id, 8, IntColumn(numbers), TextColumn({"0", "1", "2", "3", "4", "5", "6", "7"}),
                           IntColumn(ones), IntColumn(ones), IntColumn(ports), IntColumn(ports), TextColumn({}),
                           IntColumn({}), IntColumn({}), IntColumn({}), IntColumn({}), TextColumn({}), IntColumn({}),
                           IntColumn({}), IntColumn({}), IntColumn({}), IntColumn({}), TextColumn({}), IntColumn({}),
                           IntColumn({}), TextColumn({}), IntColumn({}), TextColumn({}), IntColumn({}), IntColumn({}),
                           IntColumn({}));
    view->OpenView(id, "Main");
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

std::unique_ptr<CNX_DeviceList> MakeSystem() {
  Context();
  auto pList = std::make_unique<CNX_DeviceList>();
  bench::AddPanelSystem(*pList);
  return pList;
}

std::unique_ptr<CNX_DeviceList> MakeFrameSystem(int nCards = 0) {
  Context();
  auto pList = std::make_unique<CNX_DeviceList>();
  bench::AddFrameSystem(*pList, nCards);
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

void BM_BridgeSaveFrames(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  std::unique_ptr<CNX_DeviceList> pList = MakeFrameSystem(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!Save(s, *pList)) return state.SkipWithError("the save failed");
  }
}
// Without cards, and with 32 I/O cards on each Altrivon frame and full
// module lists on the Stravel frames (every frame has its two control
// cards).
BENCHMARK(BM_BridgeSaveFrames)->Arg(0)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_BridgeLoadFrames(benchmark::State& state) {
  Service& s = TheService();
  if (!s.Ready()) return state.SkipWithError("no router service");
  std::unique_ptr<CNX_DeviceList> pList = MakeFrameSystem(static_cast<int>(state.range(0)));
  if (!Save(s, *pList)) return state.SkipWithError("the save failed");
  int nLoaded = 0;
  for (auto _ : state) {
    CNX_DeviceList loaded;
    OrmistoDeviceListWrapper wrapper(s.configuration, "");
    if (!wrapper.LoadDevices(loaded, s.view.get(), s.device.get(), s.data.get()))
      return state.SkipWithError("the load failed");
    nLoaded = loaded.GetCount();
  }
  if (nLoaded != 144) state.SkipWithError("the frames did not all come back");
}
BENCHMARK(BM_BridgeLoadFrames)->Arg(0)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
