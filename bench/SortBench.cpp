// The editor's natural-order sort of 16383 names, shuffled, already sorted,
// reversed and all equal (re-sorting a sorted list is the usual case),
// beside std::sort with the same comparison on the same input (the floor).
// The goal is under 20 ms for every input.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/widgets/SortHelper.h"

namespace {

constexpr int kNames = 16383;

enum Order { kShuffled, kSorted, kReversed, kEqual };

std::vector<std::string> Names(Order order) {
  std::vector<std::string> names;
  for (int i = 1; i <= kNames; ++i) names.push_back(order == kEqual ? "Output" : "Output " + std::to_string(i));
  if (order == kReversed) std::reverse(names.begin(), names.end());
  if (order == kShuffled) std::shuffle(names.begin(), names.end(), std::mt19937(20));
  return names;
}

void BM_SortHelperNatural(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<Order>(state.range(0)));
  CSortHelper helper;
  for (auto _ : state) {
    state.PauseTiming();
    CWordArray ids;
    CStringArray keys;
    for (int i = 0; i < kNames; ++i) {
      ids.Add(static_cast<WORD>(i));
      keys.Add(names[static_cast<std::size_t>(i)].c_str());
    }
    state.ResumeTiming();
    helper.Sort(ids, keys, CSortHelper::kNatural);
    benchmark::DoNotOptimize(ids.GetData());
  }
}

void BM_StdSortNatural(benchmark::State& state) {
  const std::vector<std::string> names = Names(static_cast<Order>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> v = names;
    state.ResumeTiming();
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
      return CSortHelper::CompareNatural(a.c_str(), b.c_str()) < 0;
    });
    benchmark::DoNotOptimize(v.data());
  }
}

// 0 shuffled, 1 sorted, 2 reversed, 3 all equal.
BENCHMARK(BM_SortHelperNatural)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortNatural)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
