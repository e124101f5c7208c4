// The engine's request channel and bulk exchange, with a real host:
//   - the round trip of GetSourceName beside a raw Unix stream-socket
//     ping-pong between two processes measured in the same run, read
//     blocking and looked at first as the caller looks (the floor), and
//     their ratios as the median of five runs, each beside its own floors;
//   - pull and push of a full-size logical database (16383 sources and
//     destinations on 16 levels, names of 20 characters, status names on
//     every input) through the editor's exchange code: the twelve bulk
//     calls and the level calls.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/BenchSupport.h"
#include "common/RouterImage.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

CRecordingWindow* g_window = nullptr;
HWND g_key = 0;

// The floor: a request frame's worth of bytes there and back over a stream
// socket pair between two processes, as the transport carries a call.
void BM_RawStreamPingPong(benchmark::State& state) { bench::StreamPingPong(state, 56); }
BENCHMARK(BM_RawStreamPingPong);

void BM_GetSourceName(benchmark::State& state) {
  char name[32];
  int i = 0;
  for (auto _ : state) {
    if (GetSourceName(i, name) != 0) {
      state.SkipWithError("GetSourceName failed");
      break;
    }
    i = (i + 1) & 63;
  }
}
BENCHMARK(BM_GetSourceName);

// The same ping-pong with its answer looked at before the read sleeps, as
// the caller of an engine call looks: the floor of the code's own practice.
void BM_PollingStreamPingPong(benchmark::State& state) { bench::StreamPingPong(state, 56, true); }
BENCHMARK(BM_PollingStreamPingPong);

// The call against its floors as the median of five runs, each timing the
// blocking ping-pong, the polling one (the floor) and then the call, a
// quarter second each, all on the same two processors.
void BM_GetSourceNameMedianOfFive(benchmark::State& state) {
  bench::CSharedProcessors cpus(2);
  cpus.Include(bench::EngineHostPid());
  bench::CEchoPeer peer;
  if (!peer.Start()) {
    state.SkipWithError("no echo peer");
    return;
  }
  char name[32];
  int i = 0;
  bench::MedianOfRuns(
      state, 5, [&] { return bench::SecondsPerRound(0.25, [&] { return peer.RoundTrip(56, true); }); },
      [&] {
        return bench::SecondsPerRound(0.25, [&] {
          i = (i + 1) & 63;
          return GetSourceName(i, name) == 0;
        });
      },
      [&] { return bench::SecondsPerRound(0.25, [&] { return peer.RoundTrip(56); }); });
}
BENCHMARK(BM_GetSourceNameMedianOfFive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

const CRouterImage& FullImage() {
  static const CRouterImage image = [] {
    CRouterImage i;
    testclient::FillTestDatabase(i, 16383, 1);
    CNX_StatusNames& st = i.GetStatusNames();
    for (int k = 0; k < 16; ++k)
      for (int j = 0; j < i.GetPhysicalSourceCount(k); ++j) st.SetName(k, j, "Input name of twenty");
    return i;
  }();
  return image;
}

// Push and pull through the editor's own exchange code.
void BM_PushFullDatabase(benchmark::State& state) {
  const CRouterImage& image = FullImage();
  for (auto _ : state) PushLogicalDatabaseToEngine(g_key, image);
  if (GetLogicalSources(g_key) != 16383) state.SkipWithError("push refused");
}
BENCHMARK(BM_PushFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PullFullDatabase(benchmark::State& state) {
  PushLogicalDatabaseToEngine(g_key, FullImage());
  for (auto _ : state) {
    CRouterImage image;
    PullLogicalDatabaseFromEngine(g_key, image);
    if (image.GetSourceCount() != 16383) {
      state.SkipWithError("pulled the wrong database");
      break;
    }
  }
}
BENCHMARK(BM_PullFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("bench", "vt-bench-", run)) return 1;
  const char* dir = run.dir.c_str();

  int rc = 1;
  {
    CRecordingWindow window;
    g_window = &window;
    g_key = window.GetSafeHwnd();
    const std::string db = std::string(dir) + "/bench.da4";
    if (OpenEngineSession(db.c_str(), g_key) && AcquireWriteToken(g_key) == 1) {
      CRouterImage small;
      testclient::FillTestDatabase(small, 64, 2);
      testclient::PushDatabase(small, g_key);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      rc = 0;
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    ReleaseWriteToken(g_key);
    CloseEngineSession(g_key);
    bench::WaitForEngineHostToEnd();
  }
  bench::EndPrivateRun(run);
  return rc;
}
