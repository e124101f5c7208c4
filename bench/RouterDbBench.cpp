// Save and load of the largest router database: 16383 sources and
// destinations, 16 levels, every name 20 characters, status names on every
// level, 1000 category and index names. The save is measured as its
// serialising and as the whole file with its flush to the disk. Reports the
// file size and the image's memory footprint as counters. The file lives
// under TMPDIR.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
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
  static const std::string dir = bench::MakeTempDir("bench-routerdb-");
  return dir + "/bench_routerdb.da4";
}

// Turning the image into the file's bytes, in memory.
void BM_SaveSerialise(benchmark::State& state) {
  const CRouterImage& image = FullImage();
  const CEngineSettingsRecord settings;
  std::vector<BYTE> bytes;
  for (auto _ : state) {
    bytes.clear();
    CNX_DatabaseFile::Store(bytes, image, settings);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  state.counters["image_MB"] = static_cast<double>(image.GetMemoryFootprint()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveSerialise)->Unit(benchmark::kMillisecond);

// The whole save as the programs do it: serialising, then the file written
// beside the old one, flushed to the disk and renamed (the flush measures
// the disk more than the suite).
void BM_SaveWholeFile(benchmark::State& state) {
  const CRouterImage& image = FullImage();
  const CEngineSettingsRecord settings;
  const std::string path = BenchPath();
  for (auto _ : state) {
    if (CNX_DatabaseFile::Write(path.c_str(), image, settings) != routerdb::kFileOk) {
      state.SkipWithError("write failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveWholeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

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

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveTree(BenchPath().substr(0, BenchPath().rfind('/')));
  return 0;
}
