// Cross-process messages: the round trip of an empty SendMessage between two
// processes beside a raw Unix stream-socket ping-pong measured in the same
// run (the transport uses stream sockets), read blocking and looked at first
// as a waiting message thread looks (the floor), and the throughput of
// one-way notifications from one process to 4 and 16 receivers, one by one
// and in batches (deliveries per second should hardly fall as receivers are
// added). The receivers are this program again, started with --peer.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowBase.h"

extern char** environ;

namespace {

constexpr UINT kEcho = WM_USER;
constexpr UINT kRecord = WM_USER + 1;
constexpr UINT kFinish = WM_USER + 2;  // wParam: who to tell, lParam: records expected
constexpr UINT kCounted = WM_USER + 3;  // wParam: records seen, lParam: 1 when in order
constexpr long kRecords = 250000;

std::string g_self;

// ---------------------------------------------------------------------------
// The receiving side

class CPeerWindow : public CWindowBase {
 public:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case kEcho:
        return lParam;
      case kRecord:
        if (lParam != m_count) m_inOrder = false;
        ++m_count;
        return 0;
      case kFinish:
        SendNotifyMessage(static_cast<HWND>(wParam), kCounted, static_cast<WPARAM>(m_count),
                          m_inOrder && m_count == lParam);
        m_count = 0;
        m_inOrder = true;
        return 0;
      default:
        return 0;
    }
  }

 private:
  long m_count = 0;
  bool m_inOrder = true;
};

int RunPeer(int argc, char** argv) {
  std::unique_ptr<QCoreApplication> app;
  if (argc > 2 && std::strcmp(argv[2], "qt") == 0) app = std::make_unique<QCoreApplication>(argc, argv);
  CPeerWindow w;
  w.CreateHandle(true);
  std::printf("%u\n", w.GetSafeHwnd());
  std::fflush(stdout);
  // Runs until the benchmark closes our stdin.
  UINT_PTR t = SetTimer(0, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    pollfd p{0, POLLIN, 0};
    char c;
    if (poll(&p, 1, 0) > 0 && read(0, &c, 1) <= 0) PostQuitMessage(0);
  });
  int rc = RunMessageLoop();
  KillTimer(0, t);
  return rc;
}

// A receiver process: its window and the pipe that keeps it alive.
struct Peer {
  pid_t pid = 0;
  int stdinFd = -1;
  HWND hwnd = 0;

  bool Start(const char* flavour) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    std::string a0 = g_self, a1 = "--peer", a2 = flavour;
    char* args[] = {a0.data(), a1.data(), a2.data(), nullptr};
    int rc = posix_spawn(&pid, args[0], &fa, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    stdinFd = in[1];
    if (rc != 0) return false;
    char line[64] = {};
    std::size_t n = 0;
    pollfd p{out[0], POLLIN, 0};
    while (n < sizeof line - 1 && poll(&p, 1, 10000) > 0) {
      if (read(out[0], line + n, 1) != 1 || line[n] == '\n') break;
      ++n;
    }
    close(out[0]);
    hwnd = static_cast<HWND>(std::strtoul(line, nullptr, 10));
    return hwnd != 0;
  }

  ~Peer() {
    if (stdinFd >= 0) close(stdinFd);
    if (pid > 0) {
      for (int i = 0; i < 300 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) usleep(10000);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// ---------------------------------------------------------------------------
// The floor: a raw ping-pong of 8-byte messages between two processes.

void BM_RawUnixStreamPingPong(benchmark::State& state) { bench::StreamPingPong(state, 8); }
// The same with the answer looked at before the read sleeps, as a message
// thread waiting for its answer looks.
void BM_PollingUnixStreamPingPong(benchmark::State& state) { bench::StreamPingPong(state, 8, true); }

// An empty SendMessage to a window of another process and back; the
// receiver runs our own loop or Qt's.
void SendRoundTrip(benchmark::State& state, const char* flavour) {
  Peer peer;
  if (!peer.Start(flavour)) {
    state.SkipWithError("peer did not start");
    return;
  }
  LPARAM i = 0;
  for (auto _ : state) {
    ++i;
    if (SendMessage(peer.hwnd, kEcho, 0, i) != i) {
      state.SkipWithError("wrong answer");
      break;
    }
  }
}

void BM_SendMessageRoundTrip(benchmark::State& state) { SendRoundTrip(state, "own"); }
void BM_SendMessageRoundTripQtReceiver(benchmark::State& state) { SendRoundTrip(state, "qt"); }

// Against its floors as the median of five runs, each timing the blocking
// ping-pong, the polling one (the floor) and then the SendMessage round
// trip, a quarter second each, all on the same two processors.
void BM_SendMessageMedianOfFive(benchmark::State& state) {
  bench::CSharedProcessors cpus(2);
  Peer peer;
  bench::CEchoPeer echo;
  if (!peer.Start("own") || !echo.Start()) {
    state.SkipWithError("peer did not start");
    return;
  }
  LPARAM i = 0;
  bench::MedianOfRuns(
      state, 5, [&] { return bench::SecondsPerRound(0.25, [&] { return echo.RoundTrip(8, true); }); },
      [&] {
        return bench::SecondsPerRound(0.25, [&] {
          ++i;
          return SendMessage(peer.hwnd, kEcho, 0, i) == i;
        });
      },
      [&] { return bench::SecondsPerRound(0.25, [&] { return echo.RoundTrip(8); }); });
}

// kRecords notifications, each to every receiver (as the engine's status
// fan-out), until every receiver has counted them all in order.
class CCollector : public CWindowBase {
 public:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kCounted) {
      ++m_reports;
      if (static_cast<long>(wParam) != kRecords || lParam != 1) m_bad = true;
    }
    return 0;
  }
  int m_reports = 0;
  bool m_bad = false;
};

void FanOut(benchmark::State& state, int batch) {
  const int receivers = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < receivers; ++i) {
    peers.push_back(std::make_unique<Peer>());
    if (!peers.back()->Start("own")) {
      state.SkipWithError("peer did not start");
      return;
    }
  }
  CCollector collector;
  collector.CreateHandle(true);
  std::vector<NOTIFYRECORD> records(static_cast<std::size_t>(batch));
  for (auto _ : state) {
    collector.m_reports = 0;
    for (long r = 0; r < kRecords; r += batch) {
      const long n = std::min<long>(batch, kRecords - r);
      if (batch == 1) {
        for (auto& p : peers) SendNotifyMessage(p->hwnd, kRecord, 0, r);
      } else {
        for (long k = 0; k < n; ++k) records[static_cast<std::size_t>(k)] = NOTIFYRECORD{kRecord, 0, r + k};
        for (auto& p : peers) SendNotifyBatch(p->hwnd, records.data(), static_cast<UINT>(n));
      }
      // Keep the out-queues moving while we produce.
      if ((r / batch) % 64 == 0) PumpMessages();
    }
    for (auto& p : peers) SendNotifyMessage(p->hwnd, kFinish, collector.GetSafeHwnd(), kRecords);
    if (!WaitServingMessages([&] { return collector.m_reports == receivers; }, 600000, WAIT_PUMP_ALL) ||
        collector.m_bad) {
      state.SkipWithError("records lost or out of order");
      break;
    }
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(kRecords) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
  state.counters["deliveries/s"] = benchmark::Counter(
      static_cast<double>(kRecords) * receivers * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_NotifyFanOut(benchmark::State& state) { FanOut(state, 1); }
void BM_NotifyBatchFanOut(benchmark::State& state) { FanOut(state, 256); }

BENCHMARK(BM_RawUnixStreamPingPong)->MinTime(1.0);
BENCHMARK(BM_PollingUnixStreamPingPong)->MinTime(1.0);
BENCHMARK(BM_SendMessageMedianOfFive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendMessageRoundTrip)->MinTime(1.0);
BENCHMARK(BM_SendMessageRoundTripQtReceiver)->MinTime(1.0);
BENCHMARK(BM_NotifyFanOut)->Arg(4)->Arg(16)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NotifyBatchFanOut)->Arg(4)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--peer") == 0) return RunPeer(argc, argv);
  benchmark::Initialize(&argc, argv);
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  g_self = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : argv[0];
  // A namespace of our own: a running suite is not disturbed.
  const std::string ns = "bench" + std::to_string(getpid());
  setenv("VT_IPC_NS", ns.c_str(), 1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveNamespace(ns);
  return 0;
}
