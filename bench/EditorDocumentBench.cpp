// The editor's document with a full-size database (16383 sources and
// destinations on 16 levels) on a real host, which a second window keeps
// running as another program would:
//   - the start-up attach: join the engine, pull the definitions, read the
//     icons, take the write token, check the logical database;
//   - Open of the same database: the engine reads the file again and the
//     document pulls and checks it.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchEngine.h"
#include "bench/BenchSupport.h"
#include "common/RouterImage.h"
#include "editor/shell/LogicalDefinitions.h"
#include "editor/shell/ui/SadiraDoc.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/ui/FrameWnd.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

std::string g_database;
CFrameWnd* g_frame = nullptr;

void BM_DocumentAttachFullDatabase(benchmark::State& state) {
  for (auto _ : state) {
    CSadiraDoc doc;
    doc.SetMainWindow(g_frame);
    doc.OnNewDocument();
    doc.OnNewDocument();  // the attach
    state.PauseTiming();
    const bool ok = doc.IsSessionOpen() && doc.GetRouterImage()->GetSourceCount() == 16383;
    doc.QueryCloseDatabase();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the document did not attach to the full database");
      break;
    }
  }
}
BENCHMARK(BM_DocumentAttachFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DocumentOpenFullDatabase(benchmark::State& state) {
  CSadiraDoc doc;
  doc.SetMainWindow(g_frame);
  doc.OnNewDocument();
  doc.OnNewDocument();
  if (!doc.IsSessionOpen()) {
    state.SkipWithError("the document did not attach");
    return;
  }
  for (auto _ : state) {
    if (!doc.OnOpenDocument(g_database.c_str()) || doc.GetRouterImage()->GetDestinationCount() != 16383) {
      state.SkipWithError("the document did not open the full database");
      break;
    }
  }
  doc.QueryCloseDatabase();
}
BENCHMARK(BM_DocumentOpenFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("bench", "vt-bench-", run)) return 1;
  const char* dir = run.dir.c_str();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  int rc = 1;
  {
    // The other program: it makes the full database, saves it and keeps the
    // host running; the write token is left for the document.
    CRecordingWindow window;
    const HWND key = window.GetSafeHwnd();
    g_database = std::string(dir) + "/full.da4";
    if (OpenEngineSession(g_database.c_str(), key) && AcquireWriteToken(key) == 1) {
      CRouterImage image;
      testclient::FillTestDatabase(image, 16383, 1);
      testclient::PushDatabase(image, key);
      SaveRouterState(key);
      ReleaseWriteToken(key);
      CFrameWnd frame;
      frame.m_bAutoDelete = FALSE;
      if (frame.Create(nullptr, "Editor", WS_OVERLAPPEDWINDOW)) {
        g_frame = &frame;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        rc = 0;
        frame.DestroyWindow();
      }
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    CloseEngineSession(key);
    bench::WaitForEngineHostToEnd();
  }
  bench::EndPrivateRun(run);
  return rc;
}
