// The Stravel Firmware page's package scan: a "Firmware" folder of 2000
// files in 20 subfolders (packages of 40 modules in several versions and
// suffixes, and files that are no packages) walked and offered to the
// module definitions. Goal under 1 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchSupport.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/ui/families/stravel/StravelFirmwareRules.h"

namespace {

constexpr int kFwBenchFiles = 2000;
constexpr int kFwBenchModules = 40;

// Names both the definitions and the package files, so the two always match.
std::string ModuleName(int n) { return "SV-MOD" + std::to_string(n); }

void FillFolder(const std::string& folder) {
  for (int i = 0; i < kFwBenchFiles; ++i) {
    const std::string sub = folder + "/set" + std::to_string(i % 20);
    std::filesystem::create_directories(sub);
    std::string name;
    // Every tenth file is no package: 200 of the 2000. As 40 is a multiple of 10, modules 9, 19,
    // 29 and 39 get no package at all.
    if (i % 10 == 9) {
      name = "notes" + std::to_string(i) + ".txt";
    } else {
      // File 47 becomes SV-MOD7_3_13_r47.zip: 47 % 40 is 7, 1 + 47 % 5 is 3 and 47 % 17 is 13. The
      // file number in the suffix keeps names unique.
      name = ModuleName(i % kFwBenchModules) + "_" + std::to_string(1 + i % 5) + "_" + std::to_string(i % 17) +
             (i % 3 == 0 ? "_3G" + std::to_string(i) : "_r" + std::to_string(i)) + ".zip";
    }
    std::ofstream(sub + "/" + name) << "package " << i;
  }
}

void BM_StravelFirmwareScan2000Files(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("fwscan");
  FillFolder(dir + "/Firmware");
  CStravelModuleHelper definitions;
  for (int n = 0; n < kFwBenchModules; ++n) {
    CStravelModule module;
    module.SetId(100 + n);
    module.SetName(ModuleName(n).c_str());
    definitions.AddModule(module);
  }
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each scan gets a new copy, made untimed, so no pass starts with what an earlier one found.
    CStravelModuleHelper helper(definitions);
    state.ResumeTiming();
    found = stravelfirmware::ScanFirmwarePackages((dir + "/Firmware").c_str(), helper);
    // Module 7 is among the definitions, so the lookup finds it; using its version keeps the
    // scan's result in use.
    benchmark::DoNotOptimize(helper.FindModuleByName("SV-MOD7")->GetFirmwareVersion());
  }
  state.counters["files"] = found;
  bench::RemoveTree(dir);
}
BENCHMARK(BM_StravelFirmwareScan2000Files)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
