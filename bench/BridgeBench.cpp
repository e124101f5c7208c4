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

// A 32 x 32 matrix whose two components serve levels nLevel and nLevel + 1
// over 16 ports each.
CNX_Matrix* TwoLevelMatrix(int nLevel) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
  pMatrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, 32, 32);
  pMatrix->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, 32, 32);
  for (int c = 0; c < 2; ++c) {
    auto* p = new CNX_Component;
    p->SetLevel(nLevel + c);
    p->SetFirstInput(16 * c);
    p->SetInputCount(16);
    p->SetFirstOutput(16 * c);
    p->SetOutputCount(16);
    for (int i = 0; i < 16; ++i) {
      p->SetInputMappingEntry(i, 16 * c + i, -1, 1);
      p->SetOutputMappingEntry(i, 16 * c + i, -1, 2);
    }
    pMatrix->GetComponentManager()->AddComponent(p);
  }
  return pMatrix;
}

// Every configured and detected slot of a Stravel frame holds a module of
// the shipped definitions (an SD input or output module).
void FillModules(CStravelRouter& frame, const CStravelModuleHelper& helper) {
  frame.ResetCardSlots(true);
  frame.SetDetectedFrameSize(frame.GetFrameSize());
  frame.ResetCardSlots(false);
  for (CNX_AltrivonMatrixCardManager* pCards : {frame.GetConfiguredCards(), frame.GetDetectedCards()}) {
    for (int i = 0; i < pCards->GetCardCount(); ++i) {
      CNX_AltrivonMatrixCard* pCard = pCards->GetCard(i);
      if (pCard == nullptr) continue;
      CNX_AltrivonMatrixCard read;
      read.SetSlot(pCard->GetSlot());
      read.SetSlotWidth(1);
      read.SetCardClassDescr(pCard->GetCardType() == 1 ? "SV-SD-IN" : "SV-SD-OUT");
      helper.FillCardFromDetected(read, *pCard, nullptr);
    }
  }
}

// 128 Altrivon frames of four matrices, 16 Stravel frames, and four tie
// lines from each Altrivon frame into the next, each reaching four inputs
// of the frame after that.
// nCards I/O cards on each Altrivon frame; with cards, every slot of the
// Stravel frames holds a module.
std::unique_ptr<CNX_DeviceList> MakeFrameSystem(int nCards = 0) {
  Context();
  auto pList = std::make_unique<CNX_DeviceList>();
  constexpr int kFrames = 128;
  for (int f = 0; f < kFrames; ++f) {
    auto* pFrame = new CNX_AltrivonFrame;
    pFrame->SetFrameID(f);
    for (int m = 0; m < 4; ++m) pFrame->GetMatrixManager()->AddMatrix(TwoLevelMatrix(2 * m));
    for (int c = 0; c < nCards; ++c) {
      auto* pCard = new CNX_AltrivonMatrixCard;
      pCard->SetSlot(c);
      pCard->SetSlotWidth(1);
      pCard->SetCardClass(1 + c % 5);
      pCard->SetCardType(c % 2);
      pCard->SetNumPhysIns(16);
      pFrame->GetCardManager()->AddCard(pCard);
    }
    pList->AddDevice(pFrame);
  }
  CStravelXML definitions;
  const bool bModules = nCards > 0 && definitions.LoadHelperDefinitions() == 0;
  for (int f = 0; f < 16; ++f) {
    auto* pFrame = new CStravelRouter;
    pFrame->SetFrameID(kFrames + f);
    if (bModules) FillModules(*pFrame, definitions.GetModuleHelper());
    pList->AddDevice(pFrame);
  }
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(pList.get(), TRUE);
  for (int f = 0; f < kFrames; ++f) {
    for (int k = 0; k < 4; ++k) {
      auto* p = new CNX_TieLineConnectionInfo;
      p->SetSourceFrameID(f);
      p->SetOutputNumber(k);
      p->SetDestinationFrameID((f + 1) % kFrames);
      p->SetInputNumber(k);
      p->SetThreadTimeout(30);
      if (manager.AddConnection(p) < 0) delete p;
    }
  }
  manager.CommitConnections();
  for (int f = 0; f < kFrames; ++f) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(pList->FindDeviceByNumber(0, f));
    CNX_AltrivonTieLineInformation* pInfo = pFrame->GetTieLineInformationManager()->FindByLevel(0);
    for (int i = 0; pInfo != nullptr && i < pInfo->GetInputCount(); ++i) {
      CNX_TieLineRemoteInputsList remote;
      for (int k = 0; k < 4; ++k) remote.AddInput((f + 1) % kFrames, 0, 4 + 4 * i + k);
      auto* pList2 = new CNX_TieLineRemoteInputsList(remote);
      const int id = pFrame->GetRemoteInputsAccessManager()->AddRemoteInputsList(pList2);
      if (id < 0) delete pList2;
      pInfo->GetInList()->GetAt(i)->SetRemoteInputsID(id);
    }
  }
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
