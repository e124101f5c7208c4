// An ABA panel's sorted names at full size: 20000 names inserted in an
// order that is not already sorted. The goal is under 500 ms per build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/model/panels/NX_SortedNamesManager.h"
#include "editor/widgets/NX_CategoryIndexLogical.h"
#include "editor/widgets/NX_NameString.h"

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> names;
  names.reserve(CNX_SortedNamesManager::kMaxEntries);
  // Categories in a scrambled order, each with numbered entries.
  const char* const prefixes[] = {"VTR ", "CAM ", "MON ", "Studio A ", "Edit ", "Server ", "Line ", "Graphics "};
  unsigned seed = 12345;
  for (int i = 0; i < CNX_SortedNamesManager::kMaxEntries; ++i) {
    seed = seed * 1103515245u + 12345u;
    char text[40];
    std::snprintf(text, sizeof text, "%s%u", prefixes[(seed >> 16) % 8], (seed >> 8) % 5000);
    names.emplace_back(text);
  }
  return names;
}

void BM_BuildSortedNames(benchmark::State& state) {
  const std::vector<std::string> names = Names();
  for (auto _ : state) {
    CNX_SortedNamesManager list;
    int source = 0;
    for (const std::string& name : names) {
      auto* info = new CNX_CategoryIndexLogical;
      info->SetSource(source++);
      list.Insert(new CNX_NameString(name.c_str(), info));
    }
    benchmark::DoNotOptimize(list.GetCount());
  }
}
BENCHMARK(BM_BuildSortedNames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
