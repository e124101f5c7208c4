// The poll of one Altrivon frame with one SDI matrix 64 x 64 through the
// engine host and the frame's command channel over loopback TCP, against
// the router simulator's Altrivon frame, with VT_TIME_SCALE 0.01 (goal:
// under 1 s):
//   - BM_PollAltrivonFrame: the frame's whole poll (both configuration
//     sides, the control card, the matrix cards, the combiner queries) into
//     a fresh frame. Before the runs the frame is downloaded the model and
//     made to detect it, so the poll reads a real 64 x 64 matrix back and
//     every CRC it checks matches.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host and the simulator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/DeviceLink.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "engine/RouterEngine.h"
#include "platform/ui/qt/QtApp.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

constexpr int kFrameID = 5;
constexpr int kPorts = 64;
// The catalogue's size code of an SDI matrix 64 x 64.
constexpr int kSizeCode = 43;
constexpr double kTimeScale = 0.01;

// The frame as the simulator declares it: control card firmware 3.52 and
// one input card in slot 2.
constexpr char kDevices[] =
    "altrivon 5 fw=0334 slots=3 "
    "card=2,4,1,Elev,6,0,Back,1,0,5,0,Input,HD32,3,2,7,"
    "2,1,0,Sub1,1,1,Sub2,1,2D,2E\n";

CNX_AltrivonInterface* g_frame = nullptr;
const CNX_AltrivonFrame* g_model = nullptr;

std::string Hex(unsigned v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", v);
  return buf;
}

// Frame 5, 8 RU, with one SDI matrix 64 x 64 whose one component of level
// 1 uses every port (outputs in reverse order) and the control card the
// simulator reports.
std::unique_ptr<CNX_AltrivonFrame> Model() {
  auto frame = std::make_unique<CNX_AltrivonFrame>();
  frame->SetFrameID(kFrameID);
  frame->SetFrameSize(4);
  frame->SetFrameName(CString("Studio A"));
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
  int in = 0, out = 0;
  CNX_MatrixSize::LookupCatalogue(kSizeCode, in, out);
  matrix->GetMatrixSize()->SetSizeCode(kSizeCode, in, out);
  matrix->GetMatrixSize()->SetLogicalSizeCode(kSizeCode, in, out);
  auto* component = new CNX_Component;
  component->SetName("Main");
  component->SetLevel(1);
  component->SetInputCount(kPorts);
  component->SetOutputCount(kPorts);
  for (int i = 0; i < kPorts; ++i) {
    component->SetInputPort(i, i);
    component->SetOutputPort(i, kPorts - 1 - i);
  }
  matrix->GetComponentManager()->AddComponent(component);
  frame->GetConfiguredMatrixManager()->AddMatrix(matrix);
  auto* card = new CNX_ControlCard;
  card->SetCardIndex(0);
  card->SetStatus(1, 1, 1, 0, 0x0334, 0);
  frame->GetControlCardManager()->SetControlCard(0, card);
  return frame;
}

// Downloads the model into the simulated frame, which then detects it; the
// frame's CRCs become those the editor computes of what it reads back.
bool Prepare(CNX_AltrivonInterface& c, CNX_AltrivonFrame& model) {
  CNX_AltrivonFrame copy(model);
  copy.SetDownloadTime(CNX_AltrivonFrame::DefaultDownloadTime());
  copy.SetConfigurationFlag(0);
  c.SetFrameID(kFrameID);
  if (!c.SetConfigurationCRC(copy.CalculateCRC())) return false;
  if (model.Download(&c) != 0) {
    std::fprintf(stderr, "the download failed\n");
    return false;
  }
  const std::string frame = "altrivon " + Hex(kFrameID);
  CNX_AltrivonFrame detected(model);
  *detected.GetDetectedMatrixManager() = *model.GetConfiguredMatrixManager();
  CNX_AltrivonFrame cards;
  cards.SetFrameID(kFrameID);
  return bench::SimulatorControl(frame + " detect") &&
         bench::SimulatorControl(frame + " crc53=" + Hex(detected.CalculateDetectedCRC())) && cards.UploadCards(c) &&
         bench::SimulatorControl(frame + " crc54=" + Hex(cards.CalculateCardsCRC()));
}

// Whether the poll read the model's matrix back on both sides.
bool ReadBack(CNX_AltrivonFrame& polled) {
  const CNX_MatrixManager& want = *g_model->GetConfiguredMatrixManager();
  for (CNX_MatrixManager* got : {polled.GetConfiguredMatrixManager(), polled.GetDetectedMatrixManager()}) {
    if (got->GetCount() != 1 || got->GetMatrix(0)->GetComponentCount() != 1) return false;
    if (got->GetMatrix(0)->CalculateCRC() != want.GetMatrix(0)->CalculateCRC() ||
        got->GetMatrix(0)->GetComponent(0)->CalculateCRC() != want.GetMatrix(0)->GetComponent(0)->CalculateCRC())
      return false;
  }
  return polled.GetConfigurationFlag() == 1;
}

void BM_PollAltrivonFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CNX_AltrivonFrame polled;
    polled.SetFrameID(kFrameID);
    polled.SetDatabaseName(g_model->GetDatabaseName());
    state.ResumeTiming();
    const int nResult = polled.Poll(*g_frame);
    state.PauseTiming();
    const bool read = nResult == 0 && ReadBack(polled);
    state.ResumeTiming();
    if (!read) {
      std::fprintf(stderr, "poll result %d\n", nResult);
      state.SkipWithError("the poll did not read the frame back");
      break;
    }
  }
}
BENCHMARK(BM_PollAltrivonFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartSimulatorRun("altrivonpollbench", "vt-altrivonpollbench-", run)) return 1;
  EnsureUiApp();
  RegisterAltrivonDeviceClasses();
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  // The rules lie beside the programs.
  CNX_AltrivonRulesFactory rules(std::filesystem::read_symlink("/proc/self/exe").parent_path().string().c_str());
  CNX_RulesDatabaseProvider* previousRules = SetRulesDatabaseProvider(&rules);

  const auto body = [&](CRelayWindow& relay, Channel& channel) {
    std::unique_ptr<CNX_AltrivonInterface> frame(
        static_cast<CNX_AltrivonInterface*>(Channel::CreateInterface(CNX_AltrivonInterface::kInterfaceKind, &relay)));
    if (!frame || frame->Connect(&channel) != 0) {
      std::fprintf(stderr, "the frame's channel did not connect\n");
      return 1;
    }
    frame->SetDeviceAddress(1);
    frame->SetCommandFlags(4);
    auto model = Model();
    if (!Prepare(*frame, *model)) {
      std::fprintf(stderr, "the simulated frame did not take the model\n");
      return 1;
    }
    g_frame = frame.get();
    g_model = model.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_frame = nullptr;
    return 0;
  };
  const int rc = bench::RunChannelOnSimulator(run.dir, kDevices, kTimeScale, body);
  SetRulesDatabaseProvider(previousRules);
  bench::EndPrivateRun(run);
  return rc;
}
