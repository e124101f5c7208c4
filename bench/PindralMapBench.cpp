// The matrix map of a gateway at the size of a full Probel system: 16
// matrices of 4095 inputs and 4095 outputs, one on each Probel level, every
// port mapped. Writing the map (goal: under 1 s) and reading it back into a
// matrix manager (goal: under 1 s).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

constexpr int kMatrices = 16;
constexpr int kPorts = 4095;

// Matrix m answers on Probel level m, its port p to Probel number p + 1.
void BuildMap(CNX_MatrixManager& manager) {
  for (int m = 0; m < kMatrices; ++m) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(9);
    pMatrix->SetOutputMonitoringLevel(m);
    std::vector<WORD> ports(kPorts), boards(kPorts, 0);
    for (int p = 0; p < kPorts; ++p) ports[static_cast<std::size_t>(p)] = static_cast<WORD>(m * 4096 + p);
    auto* pComponent = new CNX_Component;
    pComponent->SetName("Probel");
    pComponent->SetLevel(m);
    pComponent->SetInputMappings(ports, boards);
    pComponent->SetOutputMappings(ports, boards);
    pMatrix->GetComponentManager()->AddComponent(pComponent);
    pMatrix->GetMatrixSize()->SetCustomSize(kPorts, kPorts, true);
    manager.AddMatrix(pMatrix);
  }
  manager.SetMappingOption(1);
}

void BM_PindralMapWrite(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("pindralmap");
  CNX_MatrixManager manager;
  BuildMap(manager);
  const std::string path = dir + "/mmatrix.xml";
  for (auto _ : state) {
    CPindralMapXML map(&manager);
    if (map.WriteMap(path.c_str()) != 0) state.SkipWithError("the map was not written");
  }
  state.counters["ports"] = 2.0 * kMatrices * kPorts;
  bench::RemoveTree(dir);
}

void BM_PindralMapRead(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("pindralmap");
  const std::string path = dir + "/mmatrix.xml";
  {
    CNX_MatrixManager manager;
    BuildMap(manager);
    CPindralMapXML map(&manager);
    if (map.WriteMap(path.c_str()) != 0) state.SkipWithError("the map was not written");
  }
  for (auto _ : state) {
    CNX_MatrixManager manager;
    CPindralMapXML map(&manager);
    if (map.ReadMap(path.c_str()) != 0 || manager.GetCount() != kMatrices)
      state.SkipWithError("the map was not read back");
  }
  bench::RemoveTree(dir);
}

}  // namespace

BENCHMARK(BM_PindralMapWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PindralMapRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
