// The device file of a large router system: 100 router frames of mixed
// families with full matrices and components, 200 panels with full key
// sets, LCD pages and alarms, and 500 tie lines. The goals are under 200 ms
// for saving and for loading it (Release build); the memory the loaded list
// takes is reported beside them.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/testing/DeviceListFixtures.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

struct LargeSystem {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope{context};
  std::string dir = bench::MakeTempDir("vt-bench-devlist");
  std::string path = dir + "/system.dev";
  CNX_DeviceList list;
  LargeSystem() {
    device_list_fixtures::BuildLargeSystem(list, 100, 200, 500);
    WriteDeviceFile(path.c_str(), list);
  }
  ~LargeSystem() { bench::RemoveTree(dir); }
};

LargeSystem& System() {
  static LargeSystem system;
  return system;
}

void BM_SaveDeviceFile(benchmark::State& state) {
  LargeSystem& system = System();
  for (auto _ : state) {
    if (WriteDeviceFile(system.path.c_str(), system.list) != kStoredFileOk) state.SkipWithError("write failed");
  }
  state.counters["devices"] = system.list.GetCount();
}
BENCHMARK(BM_SaveDeviceFile)->Unit(benchmark::kMillisecond);

void BM_LoadDeviceFile(benchmark::State& state) {
  LargeSystem& system = System();
  // The heap the loaded list holds (the file's bytes are gone by then).
  double loadedMiB = 0;
  {
    const std::size_t before = mallinfo2().uordblks;
    std::unique_ptr<CNX_DeviceList> pList;
    ReadDeviceFile(system.path.c_str(), pList);
    loadedMiB = static_cast<double>(mallinfo2().uordblks - before) / (1024.0 * 1024.0);
  }
  for (auto _ : state) {
    std::unique_ptr<CNX_DeviceList> pList;
    if (ReadDeviceFile(system.path.c_str(), pList) != kStoredFileOk) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(pList.get());
  }
  state.counters["loaded_MiB"] = loadedMiB;
  std::error_code ec;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(system.path, ec)) / 1e6;
  state.counters["peak_MiB"] = bench::PeakResidentMiB();
}
BENCHMARK(BM_LoadDeviceFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
