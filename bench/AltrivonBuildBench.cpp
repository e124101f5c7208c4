// A large combiner system's member frames: 512 sources by 512 destinations
// of SDI frames give 32 primary and 16 combiner frames, every primary
// output tied to a combiner frame (goal: under 300 ms).
#include <benchmark/benchmark.h>

#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSet.h"

namespace {

void BM_BuildSystemFrames512(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    CNX_AltrivonCombinerSystem system;
    system.SetSystemID(1);
    system.SetCombFrameType(4);
    system.SetCombNumSources(512);
    system.SetCombNumDests(512);
    CNX_FrameIDSet ids;
    CNX_AltrivonManager primary, combiner;
    if (!system.BuildSystemFrames(ids, primary, combiner)) state.SkipWithError("no frames were built");
    frames = primary.GetFrameCount() + combiner.GetFrameCount();
  }
  state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_BuildSystemFrames512)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
