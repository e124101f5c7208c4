// Reading panel files with full groups: 4 source groups of 16383 entries
// (about 1 MB), and a file at the format's limits (50 source and 50
// destination groups of 16383 entries, about 31 MB). The file's time stamp
// is moved before every round, so each round parses it anew as the first
// open of a changed file does.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "wizard/PanelFile.h"

namespace {

std::string BenchPath(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
}

// Groups of `groups` x 16383 entries for sources and, when asked, destinations.
void WritePanelFile(const std::string& path, int groups, bool destinations) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fputs("[Preferences]\nPanelStyle=SingleBus\n", f);
  for (int kind = 0; kind < (destinations ? 2 : 1); ++kind) {
    const char* section = kind == 0 ? "SourceGroup" : "DestGroup";
    const char* key = kind == 0 ? "Source" : "Destination";
    for (int g = 1; g <= groups; ++g) {
      std::fprintf(f, "[%s%d]\nGroupName=Group %d\n", section, g, g);
      for (int i = 1; i <= kMaxPanelGroupEntries; ++i) std::fprintf(f, "%s%d=%d\n", key, i, i);
    }
  }
  std::fclose(f);
}

// A new modification time: the store then reads the file again.
void Touch(const std::string& path, long long round) {
  utimbuf t{static_cast<time_t>(1000000 + round), static_cast<time_t>(1000000 + round)};
  utime(path.c_str(), &t);
}

void BM_ReadFourFullSourceGroups(benchmark::State& state) {
  const std::string path = BenchPath("bench_panel_4groups.pan");
  WritePanelFile(path, 4, false);
  long long round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Touch(path, ++round);
    state.ResumeTiming();
    PanelGroupList list = PanelFile(path.c_str()).ReadSourceGroups(kMaxPanelGroupEntries);
    if (list.groups.size() != 4) state.SkipWithError("groups missing");
    benchmark::DoNotOptimize(list);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadFourFullSourceGroups)->Unit(benchmark::kMillisecond);

void BM_ReadGroupsAtTheFormatsLimits(benchmark::State& state) {
  const std::string path = BenchPath("bench_panel_limits.pan");
  WritePanelFile(path, kMaxPanelGroups, true);
  struct stat st {};
  stat(path.c_str(), &st);
  state.counters["file_MB"] = static_cast<double>(st.st_size) / 1e6;
  long long round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Touch(path, ++round);
    state.ResumeTiming();
    const PanelFile file(path.c_str());
    PanelGroupList sources = file.ReadSourceGroups(kMaxPanelGroupEntries);
    PanelGroupList destinations = file.ReadDestinationGroups(kMaxPanelGroupEntries);
    if (sources.groups.size() != kMaxPanelGroups || destinations.groups.size() != kMaxPanelGroups)
      state.SkipWithError("groups missing");
    benchmark::DoNotOptimize(sources);
    benchmark::DoNotOptimize(destinations);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadGroupsAtTheFormatsLimits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
