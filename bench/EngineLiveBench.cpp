// Live routing with a real host:
//   - take latency, from the LogicalTake call to "RTTE_StatusChanged" at the
//     calling window, in demo mode and against the router simulator over
//     loopback TCP, beside its floors measured in the same run: a raw TCP
//     loopback round trip and one engine call (through the simulator as the
//     median of five runs, each beside its own floor);
//   - RequestAllRouterStatus of a full image (16 levels x 16383
//     destinations, 262128 records) to 8 and 16 clients at once, each a
//     process of its own, timed until every client has every record: warm
//     (clients that had a resend before) and cold (the first resend to
//     fresh clients) apart, with the host's memory afterwards;
//   - the answer to a take sent while 16 clients are being resent;
//   - engine calls answered while the router floods the link, with the
//     host's memory and the protocol log over the flood.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host and the simulator.
//
//   bench_engine_live [benchmark flags]
//   bench_engine_live --status-client   (a client process the run starts)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/BenchSupport.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "comms/Dialect.h"
#include "comms/tests/FloodPeer.h"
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
  // The notification mostly comes with the take's answer and reaches the
  // window while the call waits for it, as in a panel; only when it is
  // later is there anything left to wait for.
  const auto notified = [&] { return g_window->count > before; };
  return notified() || WaitServingMessages(notified, 5000, WAIT_PUMP_ALL) != FALSE;
}

// The image keeps the last source between runs: alternate from there, so
// that every take is a change and is notified.
bool TakeNextAndWait() {
  static int source = 1;
  source = source == 1 ? 2 : 1;
  return TakeAndWait(source);
}

void TakeLoop(benchmark::State& state) {
  for (auto _ : state) {
    if (!TakeNextAndWait()) {
      state.SkipWithError("take or notification failed");
      break;
    }
  }
}

// The floors beside the take latency: a TCP loopback round trip between two
// processes, and one engine call.
void BM_RawTcpLoopbackPingPong(benchmark::State& state) { bench::TcpLoopbackPingPong(state); }
BENCHMARK(BM_RawTcpLoopbackPingPong)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
void BM_PollingTcpLoopbackPingPong(benchmark::State& state) { bench::TcpLoopbackPingPong(state, true); }
BENCHMARK(BM_PollingTcpLoopbackPingPong)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_EngineCallRoundTrip(benchmark::State& state) {
  char name[32];
  for (auto _ : state) {
    if (GetSourceName(0, name) != 0) {
      state.SkipWithError("GetSourceName failed");
      break;
    }
  }
}
BENCHMARK(BM_EngineCallRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_TakeLatencyDemo(benchmark::State& state) {
  DisableStatusNotify(0);
  SetDemoMode(1, g_key);
  if (EnableStatusNotify(g_key, 1, "Bench") != 1) state.SkipWithError("no status in demo mode");
  TakeLoop(state);
  DisableStatusNotify(0);
}
BENCHMARK(BM_TakeLatencyDemo)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Through the simulator the ratio to its floor is the median of five runs,
// each timing an engine call, a TCP loopback round trip read blocking and
// one looked at first as the link looks at its line (the floor: the latter
// plus the call; the former plus the call beside it) and then the take, a
// quarter second each, all on the same three processors. Each process has
// a processor of its own there: the caller the first, the host the second,
// the router (the simulator, and the echo peer that stands for it in the
// floor) the third; the floor's round trip is timed from the host's, as the
// host waits for the router's answer. How long a hop takes depends on the
// two processors it runs between (on a virtual machine one pair may cost
// 40 % more than another), so the floor's hops run between the same pairs
// as the take's.
void BM_TakeLatencySimulatorTcp(benchmark::State& state) {
  bench::CSharedProcessors cpus(3);
  const pid_t host = bench::EngineHostPid();
  cpus.Include(host);
  norvex::test::CSimProcess sim;
  std::string error;
  if (!sim.Start({"--tcp", "0", "--destinations", "64"}, g_dir, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::CTcpEchoPeer tcp;
  if (!tcp.Start()) {
    state.SkipWithError("no loopback peer");
    return;
  }
  std::ofstream(g_dir + "/Norvex.ini") << "[Gateway]\nPort=" << sim.Port() << "\n";
  DisableStatusNotify(0);
  SetDemoMode(0, g_key);
  SetConnectionType(2, g_key);
  ClearIpAddresses(g_key);
  AddIpAddress("127.0.0.1", g_key);
  SetWatchdogEnabled(0);
  if (EnableStatusNotify(g_key, 1, "Bench") != 1) {
    state.SkipWithError("the link did not open");
  } else if (!TakeNextAndWait()) {
    // The first take after the link opened builds the engine's map of the
    // physical crosspoints (about 10 ms for this image): taken once before
    // the runs, so that no run's mean carries it.
    state.SkipWithError("the first take failed");
  } else {
    // Pinned only now: a process that first asks whether a spin helps while
    // it may run on one processor alone never spins, and the host asks
    // when the link opens and when it answers calls back to back.
    const bool pinned = cpus.Size() >= 3 && cpus.Pin(0, 0) && cpus.Pin(host, 1) && cpus.Pin(sim.Pid(), 2) &&
                        cpus.Pin(tcp.Pid(), 2);
    // The floor's round trip from the host's processor, the rest from the
    // caller's.
    const auto fromHost = [&](const std::function<bool()>& round) {
      if (pinned) cpus.Pin(0, 1);
      const double seconds = bench::SecondsPerRound(0.25, round);
      if (pinned) cpus.Pin(0, 0);
      return seconds;
    };
    char name[32];
    // One engine call a run, added to both round trips.
    double call = -1;
    const auto blocking = [&] {
      call = bench::SecondsPerRound(0.25, [&] { return GetSourceName(0, name) == 0; });
      const double roundTrip = fromHost([&] { return tcp.RoundTrip(); });
      return roundTrip > 0 && call > 0 ? roundTrip + call : -1;
    };
    const auto floor = [&] {
      const double roundTrip = fromHost([&] { return tcp.RoundTrip(true); });
      return roundTrip > 0 && call > 0 ? roundTrip + call : -1;
    };
    bench::MedianOfRuns(
        state, 5, floor, [] { return bench::SecondsPerRound(0.25, TakeNextAndWait); }, blocking);
  }
  DisableStatusNotify(0);
  SetWatchdogEnabled(1);
}
BENCHMARK(BM_TakeLatencySimulatorTcp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

std::string SelfPath() {
  char self[4096];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  return len > 0 ? std::string(self, static_cast<std::size_t>(len)) : std::string();
}

using Clients = std::vector<std::unique_ptr<Client>>;

bool StartClients(Clients& clients, int n) {
  const std::string self = SelfPath();
  for (int i = 0; i < n; ++i) {
    clients.push_back(std::make_unique<Client>());
    if (self.empty() || !clients.back()->Start(self)) return false;
  }
  return true;
}

void StopClients(Clients& clients) {
  for (auto& c : clients) c->Stop();
  clients.clear();
}

// Every client asks for the whole status; true when each counted all of it.
bool ResendRound(Clients& clients) {
  for (auto& c : clients) c->Send("go");
  bool ok = true;
  for (auto& c : clients) ok = c->ReadLine(120000).rfind("done", 0) == 0 && ok;
  return ok;
}

double HostMiB() {
  engine::SharedSection* s = engine::Section();
  if (!s) return 0;
  engine::SectionLock lock(s);
  return bench::ResidentMiB(static_cast<pid_t>(s->host.pid));
}

void DemoStatus() {
  DisableStatusNotify(0);
  SetDemoMode(1, g_key);
}

// Warm: the clients have had one resend before the timed ones. Reports the
// host's resident memory afterwards.
void BM_RequestAllRouterStatusWarm(benchmark::State& state) {
  DemoStatus();
  Clients clients;
  if (!StartClients(clients, static_cast<int>(state.range(0))) || !ResendRound(clients)) {
    state.SkipWithError("a status client did not start or missed records");
    StopClients(clients);
    return;
  }
  for (auto _ : state) {
    if (!ResendRound(clients)) {
      state.SkipWithError("a client missed records");
      break;
    }
  }
  state.counters["records"] = static_cast<double>(kFullRecords) * static_cast<double>(state.range(0));
  state.counters["host_MiB"] = HostMiB();
  StopClients(clients);
}
BENCHMARK(BM_RequestAllRouterStatusWarm)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Cold: the first resend to clients that have just started.
void BM_RequestAllRouterStatusCold(benchmark::State& state) {
  DemoStatus();
  for (auto _ : state) {
    state.PauseTiming();
    Clients clients;
    const bool started = StartClients(clients, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    const bool ok = started && ResendRound(clients);
    state.PauseTiming();
    StopClients(clients);
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("a status client did not start or missed records");
      break;
    }
  }
}
BENCHMARK(BM_RequestAllRouterStatusCold)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The answer to a take sent while 16 clients are being resent their status.
void BM_TakeDuringResend16(benchmark::State& state) {
  DemoStatus();
  if (EnableStatusNotify(g_key, 1, "Bench") != 1) state.SkipWithError("no status in demo mode");
  Clients clients;
  if (!StartClients(clients, 16) || !ResendRound(clients)) {
    state.SkipWithError("a status client did not start or missed records");
    StopClients(clients);
    return;
  }
  const int levels[16] = {1};
  int source = 1;
  for (auto _ : state) {
    for (auto& c : clients) c->Send("go");
    usleep(3000);  // the resends are under way
    source = source == 1 ? 2 : 1;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = LogicalTake(levels, 1, source, g_key, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    bool ok = rc == 0;
    for (auto& c : clients) ok = c->ReadLine(120000).rfind("done", 0) == 0 && ok;
    PumpMessages();
    if (!ok) {
      state.SkipWithError("the take failed or a client missed records");
      break;
    }
  }
  StopClients(clients);
  DisableStatusNotify(0);
}
BENCHMARK(BM_TakeDuringResend16)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// ---- a router that floods the link

off_t FileBytes(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// Engine calls answered while the router floods the link with one line over
// and over: 0 valid crosspoint reports, 1 well-framed lines that mean
// nothing, 2 unframed junk. The link reads a bounded share per turn of the
// host's loop, so the flood waits in the socket and the host keeps
// answering. Time is the mean answer; the counters are the slowest answer,
// the host's memory growth from the full socket to the end, and the
// protocol log (current and rotated file) at the end.
void BM_AnswerDuringFlood(benchmark::State& state) {
  static const std::string kLines[] = {
      norvex::FrameReply(norvex::FormatCrosspointReport(0, 5, 3)),
      norvex::FrameReply("ZZ what is this"),
      std::string("\x01garbage without any framing at all\r"),
  };
  norvex::test::FloodPeer peer(kLines[state.range(0)]);
  std::ofstream(g_dir + "/Norvex.ini") << "[Gateway]\nPort=" << peer.Port() << "\n";
  DisableStatusNotify(0);
  SetDemoMode(0, g_key);
  SetConnectionType(2, g_key);
  ClearIpAddresses(g_key);
  AddIpAddress("127.0.0.1", g_key);
  SetWatchdogEnabled(0);
  if (EnableStatusNotify(g_key, 1, "Bench") != 1) {
    state.SkipWithError("the link did not open");
  } else {
    norvex::test::WaitSocketFull(peer);
    const double startMiB = HostMiB();
    double slowest = 0;
    char name[32];
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      if (GetSourceName(0, name) != 0) {
        state.SkipWithError("GetSourceName failed");
        break;
      }
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
      slowest = std::max(slowest, took.count());
    }
    state.counters["slowest_s"] = slowest;
    const double endMiB = HostMiB();
    state.counters["host_MiB"] = endMiB;
    state.counters["host_MiB_growth"] = endMiB - startMiB;
    const std::string log = g_dir + "/live.log";
    state.counters["log_MiB"] =
        static_cast<double>(FileBytes(log) + FileBytes(log + ".1")) / (1024.0 * 1024.0);
    state.counters["flood_MB"] = static_cast<double>(peer.Sent()) / 1e6;
  }
  DisableStatusNotify(0);
  SetWatchdogEnabled(1);
}
BENCHMARK(BM_AnswerDuringFlood)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--status-client") == 0) return RunStatusClient();
  benchmark::Initialize(&argc, argv);
  signal(SIGPIPE, SIG_IGN);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("livebench", "vt-livebench-", run)) return 1;
  g_dir = run.dir;
  const char* dir = g_dir.c_str();

  int rc = 1;
  {
    CCountingWindow window;
    g_window = &window;
    g_key = window.GetSafeHwnd();
    const std::string db = std::string(dir) + "/live.da4";
    if (WriteFullDatabase(db) && OpenEngineSession(db.c_str(), g_key) && AcquireWriteToken(g_key) == 1) {
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      rc = 0;
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    DisableStatusNotify(0);
    ReleaseWriteToken(g_key);
    CloseEngineSession(g_key);
    bench::WaitForEngineHostToEnd();
  }
  bench::EndPrivateRun(run);
  return rc;
}
