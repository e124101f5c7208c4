// The demo as its user meets it, in real time (no time scale), on the
// journeys' set-up: the demo written by tools/demodb with its simulators
// (the router simulator with the demo's device table and file store, the
// devices' FTP servers, the master-control simulator, the router service).
//   - The editor's start as a whole process: this program again, started
//     with --start, runs the editor's own start-up on the demo database
//     until the router window is shown with its device tree filled, then
//     opens "Edit Logical Database" from the router window's Sources button;
//     the parent times both from the exec (median of five starts).
//   - The entire-system poll, the download of the changed devices ("About
//     to Download", Changed Devices) after it, and Discovery until its list
//     shows, each driven as a user drives them in the editor of this
//     process. Beside each, the waits that the devices' protocols set and
//     that ran out meanwhile (reply windows and time-outs, from the last
//     answer that moved them on): the floor a faster program could not go
//     below. The goal: each at most those waits plus 10 %.
// Everything lives in a private folder and namespace, removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/startup/EditorStartup.h"
#include "editor/app/tests/journeys/DemoEnvironment.h"
#include "editor/app/tests/journeys/EditorSession.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "editor/ui/devicecomm/DiscoverDeviceDlg.h"
#include "engine/MandatedWaits.h"
#include "platform/core/Clock.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

extern char** environ;

namespace {

using W = CNX_TessalineMainWnd;
using Clock = std::chrono::steady_clock;

// A modal's bound of program time: far beyond any of the demo's flows.
constexpr int kModalBoundMs = 1200000;
constexpr int kStarts = 5;

std::string g_self;
journeys::DemoEnvironment* g_demo = nullptr;
std::unique_ptr<journeys::EditorSession> g_editor;
std::string g_error;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// ---------------------------------------------------------------------------
// The measured start: the editor's application object, whose message loop
// first reports the router window shown with its tree filled, then the
// logical database sheet open, and ends the program.

class CMeasuredStartApp : public CSadiraApp {
 public:
  int m_fd = -1;

  int Run() override {
    uitest::InitUi();
    auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
    W* window = frame ? dynamic_cast<W*>(frame->GetActiveView()) : nullptr;
    if (!window) return Report("no router window\n"), 1;
    const bool shown = uitest::WaitFor(
        [&] {
          return m_pMainWnd->IsWindowVisible() && window->IsWindowVisible() && window->GetDeviceTree() &&
                 window->GetDeviceTree()->GetRootItem() != nullptr;
        },
        60000);
    if (!shown) return Report("the device tree stayed empty\n"), 1;
    Report("shown\n");
    {
      uitest::ModalAnswers user(60000);
      user.Sheet("Edit Logical Database", [&](CWnd& sheet) {
        Report("sheet\n");
        uitest::Click(sheet, IDCANCEL);
      });
      // Cancel asks whether the sheet's changes may go.
      user.MessageBoxContaining("lose changes", IDYES);
      uitest::Click(*window->GetForm(), W::IDC_SOURCES);
    }
    if (CSadiraDoc* doc = GetActiveDocument()) {
      doc->SetModifiedFlag(FALSE);
      doc->QueryCloseDatabase();
    }
    return ExitInstance();
  }

 private:
  void Report(const char* word) const {
    if (write(m_fd, word, std::strlen(word)) < 0) std::perror("report");
  }
};

int RunMeasuredStart(const char* database, int fd) {
  static CMeasuredStartApp app;
  app.m_fd = fd;
  InstallEditorStartup();
  char arg0[] = "sadira";
  std::string db = database;
  char* args[] = {arg0, db.data(), nullptr};
  return AfxWinMain(2, args);
}

// One start: the seconds from the exec to each report; false when the
// program failed.
bool StartOnce(double& shown, double& sheet, std::string& error) {
  // The program reports on the write end, which alone it inherits.
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0 || fcntl(out[1], F_SETFD, 0) != 0) return false;
  std::string a0 = g_self, a1 = "--start", a2 = g_demo->Database(), a3 = std::to_string(out[1]);
  char* args[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
  pid_t pid = 0;
  const Clock::time_point t0 = Clock::now();
  const int rc = posix_spawn(&pid, args[0], nullptr, nullptr, args, environ);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    error = "cannot start the editor";
    return false;
  }
  std::string said;
  shown = sheet = -1;
  pollfd p{out[0], POLLIN, 0};
  while (sheet < 0 && poll(&p, 1, 120000) > 0) {
    char buf[128];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    const Clock::time_point now = Clock::now();
    said.append(buf, static_cast<std::size_t>(n));
    if (shown < 0 && said.find("shown\n") != std::string::npos) shown = Seconds(t0, now);
    if (sheet < 0 && said.find("sheet\n") != std::string::npos) sheet = Seconds(t0, now);
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The next start is a cold one again: the engine host ends with the
  // program's session.
  bench::WaitForEngineHostToEnd();
  if (shown < 0 || sheet < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the editor's start failed: " + said;
    return false;
  }
  return true;
}

void BM_EditorStartOnTheDemo(benchmark::State& state) {
  std::vector<double> shown, sheet;
  for (auto _ : state) {
    double a = 0, b = 0;
    std::string error;
    if (!StartOnce(a, b, error)) {  // the file cache warmed
      state.SkipWithError(error.c_str());
      return;
    }
    for (int i = 0; i < kStarts; ++i) {
      if (!StartOnce(a, b, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      shown.push_back(a);
      sheet.push_back(b);
    }
    state.SetIterationTime(Median(shown));
  }
  state.counters["shown_s"] = Median(shown);
  state.counters["sheet_s"] = Median(sheet);
  state.counters["shown_max_s"] = *std::max_element(shown.begin(), shown.end());
  state.counters["sheet_max_s"] = *std::max_element(sheet.begin(), sheet.end());
}
BENCHMARK(BM_EditorStartOnTheDemo)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The flows in this process's editor

bool EnsureEditor() {
  if (g_editor || !g_error.empty()) return g_error.empty();
  g_editor = std::make_unique<journeys::EditorSession>();
  if (!g_editor->Start(g_demo->Database(), g_error) && g_error.empty()) g_error = "the editor did not start";
  return g_error.empty();
}

// Runs `flow` once as the state's iteration: its real time, the protocols'
// waits that ran out meanwhile (mandated_s) and the message boxes it showed.
template <class Flow>
void TimeFlow(benchmark::State& state, const char* what, Flow flow) {
  if (!EnsureEditor()) {
    state.SkipWithError(g_error.c_str());
    return;
  }
  double seconds = 0, mandated = 0;
  int boxes = 0;
  for (auto _ : state) {
    uitest::Drain();
    const long waited = GetMandatedWaitTotal();
    const Clock::time_point t0 = Clock::now();
    uitest::ModalAnswers user(kModalBoundMs);
    const Clock::time_point end = flow(user, t0);
    seconds = Seconds(t0, end);
    mandated = static_cast<double>(GetMandatedWaitTotal() - waited) / 1000.0;
    for (const CString& text : user.MessageBoxTexts()) {
      ++boxes;
      std::fprintf(stderr, "%s: the editor said: %s\n", what, text.GetString());
    }
    state.SetIterationTime(seconds);
  }
  state.counters["flow_s"] = seconds;
  state.counters["mandated_s"] = mandated;
  state.counters["boxes"] = boxes;
}

// The entire-system poll: "Poll", "Entire System", OK; its transfers and
// progress windows end by themselves.
void BM_DemoEntireSystemPoll(benchmark::State& state) {
  TimeFlow(state, "the poll", [](uitest::ModalAnswers& user, Clock::time_point) {
    user.Dialog(CAboutToPoll::IDD, [](CDialog& d) {
      uitest::Click(d, CAboutToPoll::IDC_ENTIRE);
      uitest::Click(d, IDOK);
    });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    g_editor->ClickButton(W::IDC_POLL);
    return Clock::now();
  });
}
BENCHMARK(BM_DemoEntireSystemPoll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// After the poll: a changed device selected, "Download", "Changed Devices",
// OK; the boxes that report the outcome are answered.
void BM_DemoDownloadChangedDevices(benchmark::State& state) {
  TimeFlow(state, "the download", [](uitest::ModalAnswers& user, Clock::time_point) {
    // The button wants a device selected: one of those the poll found
    // changed.
    g_editor->Tree().ClearSelection();
    uitest::Drain();
    if (HTREEITEM item = g_editor->FindItem("Morvessa 5")) g_editor->ClickItem(item);
    uitest::Drain();
    user.Dialog(CAboutToDownload::IDD, [](CDialog& d) {
      uitest::Click(d, CAboutToDownload::IDC_CHANGED);
      uitest::Click(d, IDOK);
    });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    g_editor->ClickButton(W::IDC_DOWNLOAD);
    return Clock::now();
  });
}
BENCHMARK(BM_DemoDownloadChangedDevices)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// "Discovery" until the dialog shows what answered (then cancelled).
void BM_DemoDiscovery(benchmark::State& state) {
  TimeFlow(state, "Discovery", [](uitest::ModalAnswers& user, Clock::time_point t0) {
    Clock::time_point listed = t0;
    user.Dialog(DiscoverDeviceDlg::IDD, [&](CDialog& d) {
      listed = Clock::now();
      uitest::Click(d, IDCANCEL);
    });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    g_editor->ClickButton(W::IDC_DISCOVERY);
    return listed;
  });
}
BENCHMARK(BM_DemoDiscovery)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--start") == 0) return RunMeasuredStart(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  g_self = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : argv[0];
  // Real time: the user's clock.
  unsetenv("VT_TIME_SCALE");
  SetTimeScale(1.0);
  testenv::Install();
  int rc = 0;
  {
    journeys::DemoEnvironment demo;
    g_demo = &demo;
    std::string error;
    if (!demo.Start(error)) {
      std::fprintf(stderr, "the demo did not start: %s\n", error.c_str());
      rc = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
    if (g_editor) g_editor->Close();
    g_editor.reset();
    demo.Stop();
    g_demo = nullptr;
  }
  testenv::Cleanup();
  return rc;
}
