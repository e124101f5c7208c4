// The device file of a large router system: 100 router frames of mixed
// families with full matrices and components, 200 panels with full key
// sets, LCD pages and alarms, and 500 tie lines. The goals are under 200 ms
// for saving and for loading it (Release build); the memory the loaded list
// takes is reported beside them. Beside it, the load of a small device file
// (one panel and one frame), whose goal is under a millisecond.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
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

void BM_LoadSmallDeviceFile(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope{context};
  const std::string dir = bench::MakeTempDir("vt-bench-smalldev");
  const std::string path = dir + "/small.dev";
  {
    CNX_DeviceList small;
    small.AddDevice(CNX_DownloadableDevice::CreateDevice(0x27));
    small.AddDevice(CNX_DownloadableDevice::CreateDevice(0x33));
    WriteDeviceFile(path.c_str(), small);
  }
  for (auto _ : state) {
    std::unique_ptr<CNX_DeviceList> pList;
    if (ReadDeviceFile(path.c_str(), pList) != kStoredFileOk) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(pList.get());
  }
  bench::RemoveTree(dir);
}
BENCHMARK(BM_LoadSmallDeviceFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
