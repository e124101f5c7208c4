// The matrix documents of the full Stravel frame (bench/StravelFullFrame.h).
// "HWMatrix.xml" (about 25,000 IO elements) and the partition document of
// software 3.4 are each written and read (goal: under 500 ms each).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/StravelFullFrame.h"

namespace {

using bench::FullFrame;

// Only the write is timed in the loop; the frame and the folder are made before it. Each pass
// writes the same path again, and any result but 0 counts as a failure.
void BM_StravelHardwareMatricesWrite(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("stravel");
  FullFrame full;
  const std::string path = dir + "/HWMatrix.xml";
  for (auto _ : state) {
    if (full.xml.WriteMatrixConfig(path.c_str()) != 0) state.SkipWithError("the document was not written");
  }
  // Adds up the inputs and outputs of the hardware matrices once the timing is over, to show the
  // size of the document beside its time.
  int nPhysicals = 0;
  for (int i = 0; i < full.xml.GetHardwareMatrices().GetCount(); ++i) {
    nPhysicals += full.xml.GetHardwareMatrices().GetAt(i)->GetInputCount() +
                  full.xml.GetHardwareMatrices().GetAt(i)->GetOutputCount();
  }
  state.counters["IO"] = nPhysicals;
  bench::RemoveTree(dir);
}

void BM_StravelHardwareMatricesRead(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("stravel");
  FullFrame full;
  const std::string path = dir + "/HWMatrix.xml";
  // The reads need a document, so one is written first, untimed.
  if (full.xml.WriteMatrixConfig(path.c_str()) != 0) state.SkipWithError("the document was not written");
  for (auto _ : state) {
    // Every pass reads into the same object and must end with eight matrices, so reads that piled
    // up would be reported.
    if (full.xml.ReadMatrixConfig(path.c_str()) != 0 || full.xml.GetHardwareMatrices().GetCount() != 8)
      state.SkipWithError("the document was not read back");
  }
  bench::RemoveTree(dir);
}

void BM_StravelPartitionsWrite(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("stravel");
  FullFrame full;
  // The partition benchmarks build the hardware matrices themselves before they write; this is not
  // part of the time.
  full.xml.BuildDefaultHardwareMatrices();
  const std::string path = dir + "/svmp.xml";
  for (auto _ : state) {
    if (full.xml.WritePartitionConfig(path.c_str()) != 0) state.SkipWithError("the document was not written");
  }
  bench::RemoveTree(dir);
}

void BM_StravelPartitionsRead(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("stravel");
  FullFrame full;
  full.xml.BuildDefaultHardwareMatrices();
  const std::string path = dir + "/svmp.xml";
  if (full.xml.WritePartitionConfig(path.c_str()) != 0) state.SkipWithError("the document was not written");
  for (auto _ : state) {
    // The count is looked at only after a read that succeeded; two detected matrices are expected
    // after each pass.
    if (full.xml.ReadPartitionConfig(path.c_str(), 0) != 0 ||
        full.frame.GetDetectedMatrixManager()->GetCount() != 2)
      state.SkipWithError("the document was not read back");
  }
  bench::RemoveTree(dir);
}

}  // namespace

// Without UseRealTime the library settles the number of passes by CPU time, so waiting on the disk
// does not count towards it.
BENCHMARK(BM_StravelHardwareMatricesWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StravelHardwareMatricesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StravelPartitionsWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StravelPartitionsRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
