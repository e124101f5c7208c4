// Ordering a full logical database's worth of names in natural order:
// "Source 1" to "Source 16383" under a few prefixes, shuffled, sorted with
// the editor's natural name comparison. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/model/logicaldb/CompareNaturalNames.h"

namespace {

std::vector<std::string> ShuffledNames() {
  const char* prefixes[] = {"Source ", "VTR ", "Cam ", "source "};
  std::vector<std::string> names;
  for (int n = 1; n <= 16383; ++n) names.push_back(prefixes[n % 4] + std::to_string(n));
  std::shuffle(names.begin(), names.end(), std::mt19937(16383));
  return names;
}

void BM_SortNaturalNames(benchmark::State& state) {
  const std::vector<std::string> shuffled = ShuffledNames();
  std::vector<const char*> names;
  for (auto _ : state) {
    state.PauseTiming();
    names.clear();
    for (const std::string& s : shuffled) names.push_back(s.c_str());
    state.ResumeTiming();
    SortByNaturalNames(names, [](const char* s) { return s; });
    benchmark::DoNotOptimize(names.data());
  }
  state.counters["names"] = static_cast<double>(shuffled.size());
}

}  // namespace

BENCHMARK(BM_SortNaturalNames)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
