// Live routing with a real host:
//   - take latency, from the LogicalTake call to "RTTE_StatusChanged" at the
//     calling window, in demo mode and against the router simulator over
//     loopback TCP;
//   - RequestAllRouterStatus of a full image (16 levels x 16383
//     destinations, 262128 records) to one client and to eight clients at
//     once, each a process of its own, timed until every client has every
//     record.
// The run uses a private namespace and folders, and ends its host and the
// simulator.
//
//   bench_engine_live [benchmark flags]
//   bench_engine_live --status-client   (a client process the run starts)
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "comms/tests/SimProcess.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/core/Clock.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowBase.h"

extern char** environ;

namespace {

constexpr int kFullLevels = 16;
constexpr int kFullDestinations = 16383;
constexpr long kFullRecords = static_cast<long>(kFullLevels) * kFullDestinations;

// Counts "RTTE_StatusChanged" and keeps the last one; answers pings.
class CCountingWindow : public CWindowBase {
 public:
  CCountingWindow() {
    CreateHandle(true);
    m_status = RegisterWindowMessage(engine::kMsgStatusChanged);
    m_ping = RegisterWindowMessage(engine::kMsgPing);
  }
  ~CCountingWindow() override { DestroyHandle(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == m_status) {
      ++count;
      lastDestination = static_cast<long>(wParam);
      lastLParam = static_cast<long>(lParam);
      return 0;
    }
    if (message == m_ping) {
      AnswerEnginePing(m_hWnd);
      return 1;
    }
    return CWindowBase::WindowProc(message, wParam, lParam);
  }
  long count = 0;
  long lastDestination = -1;
  long lastLParam = 0;

 private:
  UINT m_status = 0;
  UINT m_ping = 0;
};

std::string g_dir;
CCountingWindow* g_window = nullptr;
HWND g_key = 0;

// One take and its notification; false when either failed.
bool TakeAndWait(int source) {
  const int levels[16] = {1};
  const long before = g_window->count;
  if (LogicalTake(levels, 1, source, g_key, 0) != 0) return false;
  return WaitServingMessages([&] { return g_window->count > before; }, 5000, WAIT_PUMP_ALL) != FALSE;
}

void TakeLoop(benchmark::State& state) {
  // The image keeps the last source between runs: alternate from there, so
  // that every take is a change and is notified.
  static int source = 1;
  for (auto _ : state) {
    source = source == 1 ? 2 : 1;
    if (!TakeAndWait(source)) {
      state.SkipWithError("take or notification failed");
      break;
    }
  }
}

void BM_TakeLatencyDemo(benchmark::State& state) {
  DisableStatusNotify(0);
  SetDemoMode(1, g_key);
  if (EnableStatusNotify(g_key, 1, "Bench") != 1) state.SkipWithError("no status in demo mode");
  TakeLoop(state);
  DisableStatusNotify(0);
}
BENCHMARK(BM_TakeLatencyDemo)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_TakeLatencySimulatorTcp(benchmark::State& state) {
  norvex::test::CSimProcess sim;
  std::string error;
  if (!sim.Start({"--tcp", "0", "--destinations", "64"}, g_dir, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::ofstream(g_dir + "/Norvex.ini") << "[Gateway]\nPort=" << sim.Port() << "\n";
  DisableStatusNotify(0);
  SetDemoMode(0, g_key);
  SetConnectionType(2, g_key);
  ClearIpAddresses(g_key);
  AddIpAddress("127.0.0.1", g_key);
  SetWatchdogEnabled(0);
  if (EnableStatusNotify(g_key, 1, "Bench") != 1) state.SkipWithError("the link did not open");
  TakeLoop(state);
  DisableStatusNotify(0);
  SetWatchdogEnabled(1);
}
BENCHMARK(BM_TakeLatencySimulatorTcp)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// ---- status clients in processes of their own

// A running "--status-client": one line in, one line out.
struct Client {
  pid_t pid = -1;
  int in = -1;
  int out = -1;
  std::string buffer;

  bool Start(const std::string& self) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
    std::string arg0 = self, arg1 = "--status-client";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const int rc = posix_spawn(&pid, self.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(toChild[0]);
    close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
    if (rc != 0) pid = -1;
    return rc == 0 && ReadLine(60000) == "ready";
  }
  void Send(const std::string& line) {
    const std::string text = line + "\n";
    const ssize_t n = write(in, text.data(), text.size());
    (void)n;  // a client that went away shows in its missing answer
  }
  std::string ReadLine(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const size_t nl = buffer.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer.substr(0, nl);
        buffer.erase(0, nl + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return {};
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[256];
      const ssize_t n = read(out, buf, sizeof buf);
      if (n <= 0) return {};
      buffer.append(buf, static_cast<size_t>(n));
    }
  }
  void Stop() {
    if (in >= 0) {
      Send("quit");
      close(in);
    }
    if (pid > 0) {
      for (int i = 0; i < 500 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) usleep(10000);
      if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
    if (out >= 0) close(out);
    in = out = -1;
    pid = -1;
  }
};

// The client side: attach, status, then "go" -> a full resend counted.
int RunStatusClient() {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  CCountingWindow window;
  const HWND hwnd = window.GetSafeHwnd();
  if (!OpenEngineSession(nullptr, hwnd) || EnableStatusNotify(hwnd, 2, "Client") != 1) {
    std::printf("failed\n");
    return 1;
  }
  std::printf("ready\n");
  std::string pending;
  for (;;) {
    PumpMessages();
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 2) <= 0) continue;
    char buf[256];
    const ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      if (line == "quit") {
        CloseEngineSession(hwnd);
        return 0;
      }
      window.count = 0;
      const int rc = RequestAllRouterStatus(hwnd);
      const bool all = rc == 1 && WaitServingMessages([&] { return window.count >= kFullRecords; }, 60000,
                                                      WAIT_PUMP_ALL) != FALSE;
      std::printf("%s %ld\n", all ? "done" : "short", window.count);
    }
  }
  CloseEngineSession(hwnd);
  return 0;
}

void ResendToClients(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  char self[4096];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) {
    state.SkipWithError("cannot find this program");
    return;
  }
  self[len] = 0;
  DisableStatusNotify(0);
  SetDemoMode(1, g_key);
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < n; ++i) {
    clients.push_back(std::make_unique<Client>());
    if (!clients.back()->Start(self)) {
      state.SkipWithError("a status client did not start");
      break;
    }
  }
  for (auto _ : state) {
    if (static_cast<int>(clients.size()) != n) break;
    for (auto& c : clients) c->Send("go");
    bool ok = true;
    for (auto& c : clients) ok = c->ReadLine(120000).rfind("done", 0) == 0 && ok;
    if (!ok) {
      state.SkipWithError("a client missed records");
      break;
    }
  }
  state.counters["records"] = static_cast<double>(kFullRecords) * n;
  for (auto& c : clients) c->Stop();
}

void BM_RequestAllRouterStatus(benchmark::State& state) { ResendToClients(state); }
BENCHMARK(BM_RequestAllRouterStatus)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The full image: 16 enabled levels of 16383 inputs and outputs, every
// destination valid everywhere; demo mode, so no router is needed.
bool WriteFullDatabase(const std::string& path) {
  CRouterImage image;
  for (int k = 0; k < kFullLevels; ++k) {
    image.SetPhysicalSourceCount(k, kFullDestinations);
    image.SetPhysicalDestinationCount(k, kFullDestinations);
  }
  image.SetLevelEnableMask(CNXBitFlag(0xFFFF));
  image.SetLogicalSourceCount(kFullDestinations);
  image.SetLogicalDestinationCount(kFullDestinations);
  CEngineSettingsRecord settings;
  for (int k = 0; k < kFullLevels; ++k) settings.levelEnables[k] = 1;
  settings.demoMode = 1;
  return CNX_DatabaseFile::Write(path.c_str(), image, settings) == 0;
}

void RemoveNamespace(const std::string& ns) {
  const std::string prefix = "vt." + ns + ".";
  if (DIR* d = opendir("/dev/shm")) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name.compare(0, prefix.size(), prefix) == 0) shm_unlink(("/" + name).c_str());
    }
    closedir(d);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--status-client") == 0) return RunStatusClient();
  signal(SIGPIPE, SIG_IGN);
  const std::string ns = "livebench" + std::to_string(getpid());
  char dir[] = "/tmp/vt-livebench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  setenv("VT_IPC_NS", ns.c_str(), 1);
  setenv("VT_PROGRAM_DIR", dir, 1);
  setenv("XDG_CONFIG_HOME", dir, 1);
  setenv("XDG_DATA_HOME", dir, 1);

  int rc = 1;
  {
    CCountingWindow window;
    g_window = &window;
    g_key = window.GetSafeHwnd();
    const std::string db = std::string(dir) + "/live.da4";
    if (WriteFullDatabase(db) && OpenEngineSession(db.c_str(), g_key) && AcquireWriteToken(g_key) == 1) {
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      rc = 0;
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    DisableStatusNotify(0);
    ReleaseWriteToken(g_key);
    CloseEngineSession(g_key);
    for (int i = 0; i < 500; ++i) {
      engine::SharedSection* s = engine::Section();
      engine::SectionLock lock(s);
      if (engine::EffectiveEngineState(*s) == engine::kEngineNone) break;
      usleep(10000);
    }
  }
  RemoveNamespace(ns);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
