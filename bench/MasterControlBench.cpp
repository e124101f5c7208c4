// A master-control frame's whole configuration moved to and from the
// simulated frame (tools/mcsim) over loopback, beside the raw request and
// reply round trips it rests on:
//   - download: CNX_MasterControlCfgDnldManager::Download of a default
//     configuration (the firmware query and every write record);
//   - upload: Upload of the same (the firmware query and every read);
//   - raw: as many 64-byte blocks, each sent on a plain blocking socket and
//     its reply read back whole, to the same simulator in the same run.
// The simulator answers on the real clock; the run uses a folder of its own
// under TMPDIR and ends the simulator.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/BenchSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/ui/qt/QtApp.h"

namespace {

constexpr DWORD kLoopback = 0x0100007F;

std::string g_dir;
int g_port = 0;

// The simulator with its log in the run's folder; its port, 0 on failure.
int StartSimulator(CProcess& process) {
  const std::string config = g_dir + "/mcsim.json";
  std::ofstream(config) << "{\"port\": 0, \"frame\": {\"options\": [99, 105]}}\n";
  ProcessStartOptions options;
  const std::string portFile = g_dir + "/mcsim.port";
  options.stdoutPath = portFile.c_str();
  options.stderrPath = (g_dir + "/mcsim.err").c_str();
  const std::string program = std::string(GetProgramDir().GetString()) + "/mcsim";
  if (!process.Start({CString(program.c_str()), CString(config.c_str())}, options)) return 0;
  for (int i = 0; i < 500; ++i) {
    std::ifstream in(portFile);
    std::string line;
    if (std::getline(in, line) && !line.empty() && in) return std::atoi(line.c_str());
    usleep(10000);
  }
  return 0;
}

// One manager over a fresh channel to the simulator.
struct Link {
  CCfgMasterControl config;
  CNX_MasterControlSocketDnldInterface channel{nullptr};
  CNX_MasterControlCfgDnldManager manager;
  Link() {
    config.SetDefaults();
    channel.Open(kLoopback, g_port, 0);
    manager.Attach(&config, &channel);
  }
};

void BM_McDownload(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  for (auto _ : state) {
    Link link;
    if (link.manager.Download() != CNX_MasterControlCfgDnldManager::kSuccess) state.SkipWithError("download failed");
  }
  state.counters["records"] = static_cast<double>(CNX_MasterControlCfgDnldManager::DownloadSteps().size());
}
BENCHMARK(BM_McDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_McUpload(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  for (auto _ : state) {
    Link link;
    if (link.manager.Upload() != CNX_MasterControlCfgDnldManager::kSuccess) state.SkipWithError("upload failed");
  }
  state.counters["records"] = static_cast<double>(CNX_MasterControlCfgDnldManager::UploadSteps(10).size());
}
BENCHMARK(BM_McUpload)->Unit(benchmark::kMillisecond)->Iterations(3);

// n raw exchanges: a write of code 17 and its 15-byte reply.
void BM_McRawRoundTrips(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(g_port));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
      state.SkipWithError("no connection");
      ::close(fd);
      break;
    }
    char block[64] = "~W0001700004\x00\x02\x01\x02\\00";
    char reply[64];
    for (int i = 0; i < n; ++i) {
      if (::send(fd, block, sizeof block, 0) != static_cast<ssize_t>(sizeof block)) break;
      int got = 0;
      while (got < 15) {
        const ssize_t r = ::recv(fd, reply + got, sizeof reply - static_cast<size_t>(got), 0);
        if (r <= 0) break;
        got += static_cast<int>(r);
      }
    }
    ::close(fd);
  }
}
// The exchanges of a download and of an upload (with the firmware query).
BENCHMARK(BM_McRawRoundTrips)
    ->Arg(static_cast<int>(CNX_MasterControlCfgDnldManager::DownloadSteps().size()) + 1)
    ->Arg(static_cast<int>(CNX_MasterControlCfgDnldManager::UploadSteps(10).size()) + 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  signal(SIGPIPE, SIG_IGN);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  g_dir = bench::MakeTempDir("vt-mcbench-");
  if (g_dir.empty()) return 1;
  uiqt::EnsureUiApplication();
  CProcess simulator;
  g_port = StartSimulator(simulator);
  int rc = 1;
  if (g_port > 0) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rc = 0;
  } else {
    std::fprintf(stderr, "mcsim did not start\n");
  }
  simulator.KillAndWait();
  bench::RemoveTree(g_dir);
  return rc;
}
