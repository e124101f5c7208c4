// Dividing a 1024 x 1024 matrix among 100 components, by each of the four
// partition types (goal: under 5 ms each).
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

void BM_SetComponentCount(benchmark::State& state) {
  const int nPartition = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(0));
    matrix->GetSize()->SetLogicalInputs(1024);
    matrix->GetSize()->SetLogicalOutputs(1024);
    matrix->SetPartitionType(nPartition, false);
    state.ResumeTiming();
    matrix->SetComponentCount(100);
    benchmark::DoNotOptimize(matrix->GetComponent(99)->GetInputPort(0));
  }
  state.counters["partition"] = nPartition;
}

}  // namespace

BENCHMARK(BM_SetComponentCount)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
