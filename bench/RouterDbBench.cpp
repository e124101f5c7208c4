// Save and load of the largest router database: 16383 sources and
// destinations, 16 levels, every name 20 characters, status names on every
// level, 1000 category and index names. Reports the file size and the
// image's memory footprint as counters.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterDbFileResult.h"
#include "common/RouterImage.h"

namespace {

std::string Name20(const char* prefix, int n) {
  std::string s = prefix + std::to_string(n);
  s.resize(20, '.');
  return s;
}

const CRouterImage& FullImage() {
  static const CRouterImage image = [] {
    CRouterImage i;
    i.SetLevelEnableMask(CNXBitFlag(0xFFFF));
    for (int l = 0; l < 16; ++l) {
      i.SetLevelName(l, Name20("Level ", l).c_str());
      i.SetPhysicalSourceCount(l, 16383);
      i.SetPhysicalDestinationCount(l, 16383);
    }
    i.SetLogicalSourceCount(16383);
    i.SetLogicalDestinationCount(16383);
    for (int n = 0; n < 16383; ++n) {
      i.GetLogicalSource(n)->SetName(Name20("Source ", n).c_str());
      i.GetLogicalDestination(n)->SetName(Name20("Destination ", n).c_str());
    }
    for (int l = 0; l < 16; ++l) {
      for (int n = 0; n < 16383; ++n) i.GetStatusNames().SetName(l, n, Name20("Input ", n).c_str());
    }
    for (int n = 0; n < 1000; ++n) {
      i.GetCategoryNames().Add(Name20("Category ", n).c_str());
      i.GetIndexNames().Add(Name20("Index ", n).c_str());
    }
    return i;
  }();
  return image;
}

std::string BenchPath() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_routerdb.da4";
}

void BM_SaveFullDatabase(benchmark::State& state) {
  const CRouterImage& image = FullImage();
  const CEngineSettingsRecord settings;
  const std::string path = BenchPath();
  for (auto _ : state) {
    if (CNX_DatabaseFile::Write(path.c_str(), image, settings) != routerdb::kFileOk) {
      state.SkipWithError("write failed");
      break;
    }
  }
  std::vector<BYTE> bytes;
  CNX_DatabaseFile::Store(bytes, image, settings);
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  state.counters["image_MB"] = static_cast<double>(image.GetMemoryFootprint()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveFullDatabase)->Unit(benchmark::kMillisecond);

void BM_LoadFullDatabase(benchmark::State& state) {
  const CEngineSettingsRecord settings;
  const std::string path = BenchPath();
  if (CNX_DatabaseFile::Write(path.c_str(), FullImage(), settings) != routerdb::kFileOk) {
    state.SkipWithError("write failed");
    return;
  }
  for (auto _ : state) {
    CRouterImage image;
    CEngineSettingsRecord loaded;
    if (CNX_DatabaseFile::Read(path.c_str(), image, loaded) != routerdb::kFileOk) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(image.GetSourceCount());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadFullDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
