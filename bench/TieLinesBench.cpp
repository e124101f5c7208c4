// The tie lines of a large system: 100 Altrivon frames and 500 tie lines on
// two levels, each frame feeding the next. Saving a database builds the
// connection table from the frames, writes it back and saves the tie-line
// connections file (goal: under 200 ms); the tie-line page recomputes the
// remote inputs every tie line reaches (goal: under 1 s).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"

namespace {

constexpr int kFrames = 100;
constexpr int kTieLines = 500;

// The frames, each with 128 ports on levels 0 and 1, and their tie lines
// committed into them.
void BuildSystem(CNX_DeviceList& list) {
  for (int f = 0; f < kFrames; ++f) {
    auto* pFrame = new CNX_AltrivonFrame;
    pFrame->SetFrameID(f);
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
    for (int nLevel = 0; nLevel < 2; ++nLevel) {
      auto* pComp = new CNX_Component;
      pComp->SetLevel(nLevel);
      pComp->SetInputCount(128);
      pComp->SetOutputCount(128);
      pMatrix->GetComponentManager()->AddComponent(pComp);
    }
    pFrame->GetMatrixManager()->AddMatrix(pMatrix);
    list.AddDeviceKeepingIDs(pFrame);
  }
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&list, FALSE);
  for (int t = 0; t < kTieLines; ++t) {
    auto* p = new CNX_TieLineConnectionInfo;
    const int nFrame = t % kFrames;
    const int nLevel = (t / kFrames) % 2;
    p->SetSourceFrameID(nFrame);
    p->SetSourceLevel(nLevel);
    p->SetOutputNumber(t / kFrames);
    p->SetDestinationFrameID((nFrame + 1) % kFrames);
    p->SetDestinationLevel(nLevel);
    p->SetInputNumber(t / kFrames);
    manager.AddConnection(p);
  }
  manager.CommitConnections();
}

void BM_TieLineSave(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("tielines");
  CNX_DeviceList list;
  BuildSystem(list);
  const std::string path = dir + "/Bench.da4";
  for (auto _ : state) {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&list, TRUE);
    manager.CommitConnections();
    if (!manager.SaveToFile(path.c_str())) state.SkipWithError("the connections file was not written");
  }
  state.counters["tie_lines"] = kTieLines;
  bench::RemoveTree(dir);
}

void BM_RebuildRemoteInputs(benchmark::State& state) {
  CNX_DeviceList list;
  BuildSystem(list);
  for (auto _ : state) {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&list, TRUE);
    manager.RebuildRemoteInputs();
    benchmark::DoNotOptimize(manager.GetConnection(0));
  }
  state.counters["tie_lines"] = kTieLines;
}

}  // namespace

BENCHMARK(BM_TieLineSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRemoteInputs)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
