// Our web-user server at full size: a gateway's server fed a full logical
// database (16383 sources and destinations, 16 levels, a status name for
// every source on every level) and its files regenerated ("vistrel.bin",
// "affirm.sec" and the ten panel scripts). Goal: under 1 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralGateway.h"

namespace {

constexpr int kItems = 16383;
constexpr int kLevels = 16;

void BM_WebUserServerFeedAndRegenerate(benchmark::State& state) {
  const std::string dir = bench::MakeTempDir("webusers");
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  std::vector<std::string> sources, destinations, levels;
  for (int n = 0; n < kItems; ++n) {
    sources.push_back("SRC " + std::to_string(n));
    destinations.push_back("DST " + std::to_string(n));
  }
  for (int l = 0; l < kLevels; ++l) levels.push_back("Level " + std::to_string(l));
  context.SetSourceNames(sources);
  context.SetDestinationNames(destinations);
  context.SetLevels(levels, 0xFFFF);
  for (int l = 0; l < kLevels; ++l)
    for (int n = 0; n < kItems; ++n) context.SetStatusName(l, n, n % 2 ? "On Air" : "Unknown");
  context.SetDatabasePath(dir + "/site.vtdb");
  CNX_LocalWebUserService service;
  CNX_WebUserService* pPrevious = SetWebUserService(&service);
  {
    CPindralGateway gateway;
    gateway.GetConfig()->GetSystemInfo().SetName("GW");
    gateway.SetFrameId(1);
    for (auto _ : state) {
      gateway.BindWebObject(0);
      gateway.FeedWebObject();
      if (gateway.RegenerateWebFiles(0) == 0) state.SkipWithError("no user file");
    }
  }
  SetWebUserService(pPrevious);
  state.counters["items"] = 2.0 * kItems;
  bench::RemoveTree(dir);
}
BENCHMARK(BM_WebUserServerFeedAndRegenerate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
