// The router window's commit of an edited logical database at full size
// (16383 sources and destinations on 16 levels), on a document attached to
// a real host: the sheet's OK (a stand-in sheet that renames one source in
// the working copy) to the end of the command. The commit copies the image
// back, pushes the definitions to the engine, refreshes the level list and
// trims the panels; the working copies made before the sheet are outside
// the figure (counter copies_s). Goal: under 300 ms for the commit less its
// mandated pauses: a second before the store and one after it under the
// image mutex, and two seconds after its release, which the other programs
// are owed. Each pause is timed as it is slept (the link wraps Sleep for
// this program's own code) and only that time is taken out, so whatever
// else the commit spends, a wait of another length included, stays in the
// figure. Counters: whole_s (the commit with its pauses), pauses_s (the
// pauses as slept), pauses (how many a commit took: three, or the run
// fails). The host and this process run at VT_TIME_SCALE 0.01, as the
// device poll's benchmark does: a commit's four seconds of pauses last 40 ms
// (at 1 the figure is the same: 18-21 ms against 15-20).
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchEngine.h"
#include "bench/BenchSupport.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/qt/QtApp.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTimeScale = 0.01;
// The commit's mandated pauses (program time): before and after the store,
// and after the image mutex's release.
constexpr DWORD kStorePauseMs = 1000;
constexpr DWORD kReleasePauseMs = 2000;
constexpr int kPausesPerCommit = 3;

// The other program's window, which reads the engine's copy back.
HWND g_key = 0;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The pauses slept on the commit's thread while the command runs: their
// real seconds and their count.
std::atomic<bool> g_timing{false};
std::thread::id g_commitThread;
double g_pausedS = 0;
int g_pauses = 0;

}  // namespace

// Every Sleep of this program's own code (the editor's libraries are linked
// in) comes here first; the platform's comes after it.
extern "C" void __real__Z5Sleepj(DWORD programMs);
extern "C" void __wrap__Z5Sleepj(DWORD programMs) {
  if (!g_timing.load() || std::this_thread::get_id() != g_commitThread ||
      (programMs != kStorePauseMs && programMs != kReleasePauseMs)) {
    __real__Z5Sleepj(programMs);
    return;
  }
  const auto t0 = Clock::now();
  __real__Z5Sleepj(programMs);
  g_pausedS += Seconds(t0, Clock::now());
  ++g_pauses;
}

namespace {

void BM_CommitFullLogicalDatabase(benchmark::State& state) {
  CSadiraDoc doc;
  CFrameWnd frame;
  frame.m_bAutoDelete = FALSE;
  frame.Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW);
  frame.MoveWindow(0, 0, 1366, 738);
  doc.SetMainWindow(&frame);
  doc.OnNewDocument();
  doc.OnNewDocument();  // the attach
  if (!doc.IsSessionOpen() || doc.GetRouterImage()->GetSourceCount() != 16383) {
    state.SkipWithError("the document did not attach to the full database");
    return;
  }
  std::unique_ptr<CNX_TessalineMainWnd> view = CNX_TessalineMainWnd::Create(&frame, &doc);
  int edits = 0;
  Clock::time_point ok;
  auto& flows = CNX_RouterWindowFlows::Get();
  const auto previous = flows.editLogicalDatabase;
  flows.editLogicalDatabase = [&](CNX_RouterWindowFlows::LogicalDatabaseEdit& edit) {
    char name[24];
    std::snprintf(name, sizeof name, "EDIT %d", ++edits);
    edit.pImage->GetLogicalSource(100)->SetName(name);
    ok = Clock::now();
    return static_cast<int>(IDOK);
  };
  double copies = 0, whole = 0, paused = 0;
  int runs = 0;
  g_commitThread = std::this_thread::get_id();
  for (auto _ : state) {
    g_pausedS = 0;
    g_pauses = 0;
    const auto start = Clock::now();
    g_timing = true;
    view->SendMessage(WM_COMMAND, 169, 0);
    g_timing = false;
    const auto end = Clock::now();
    if (g_pauses != kPausesPerCommit) {
      std::fprintf(stderr, "the commit took %d mandated pauses\n", g_pauses);
      state.SkipWithError("the commit did not take its three mandated pauses");
      break;
    }
    state.SetIterationTime(Seconds(ok, end) - g_pausedS);
    copies += Seconds(start, ok);
    whole += Seconds(ok, end);
    paused += g_pausedS;
    ++runs;
    CString name;
    if (!doc.GetSourceName(100, name) || name.Compare(CString("EDIT ") + std::to_string(edits).c_str()) != 0) {
      state.SkipWithError("the edit did not reach the document");
      break;
    }
  }
  if (runs > 0) {
    state.counters["copies_s"] = copies / runs;
    state.counters["whole_s"] = whole / runs;
    state.counters["pauses_s"] = paused / runs;
    state.counters["pauses"] = kPausesPerCommit;
  }
  // The engine holds the last edit: the push was part of the commit.
  CRouterImage pulled;
  if (runs > 0 && (!testclient::PullDatabase(pulled, g_key) || !pulled.GetLogicalSource(100) ||
                   std::string(pulled.GetLogicalSource(100)->GetName()) != "EDIT " + std::to_string(edits)))
    state.SkipWithError("the engine does not hold the edit");
  flows.editLogicalDatabase = previous;
  doc.SetModifiedFlag(FALSE);
  view->DestroyWindow();
  view.reset();
  doc.QueryCloseDatabase();
  frame.DestroyWindow();
}
BENCHMARK(BM_CommitFullLogicalDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("commitbench", "vt-commitbench-", run)) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The host started below takes the scale from the environment.
  SetTimeScale(kTimeScale);
  EnsureUiApp();
  RegisterDeviceListClasses();
  int rc = 1;
  {
    // The other program: it makes the full database, saves it and keeps the
    // host running; the write token is left for the document.
    CRecordingWindow window;
    const HWND key = window.GetSafeHwnd();
    g_key = key;
    const std::string database = run.dir + "/full.da4";
    if (OpenEngineSession(database.c_str(), key) && AcquireWriteToken(key) == 1) {
      CRouterImage image;
      testclient::FillTestDatabase(image, 16383, 1);
      testclient::PushDatabase(image, key);
      SaveRouterState(key);
      ReleaseWriteToken(key);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      rc = 0;
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    CloseEngineSession(key);
    bench::WaitForEngineHostToEnd();
  }
  bench::EndPrivateRun(run);
  return rc;
}
