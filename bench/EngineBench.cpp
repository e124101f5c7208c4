// The engine's request channel and bulk exchange, with a real host:
//   - the round trip of GetSourceName beside a raw Unix-socket ping-pong
//     between two processes measured in the same run (the floor);
//   - pull and push of a full-size logical database (16383 sources and
//     destinations on 16 levels, names of 20 characters, status names on
//     every input) through the twelve bulk calls and the level calls.
// The run uses a private namespace and folders, and ends its host.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/RouterImage.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "tools/testclient/QuillonExchange.h"
#include "tools/testclient/RecordingWindow.h"
#include "tools/testclient/TestDatabase.h"

namespace {

int g_echoFd = -1;
pid_t g_echoPid = -1;
CRecordingWindow* g_window = nullptr;
HWND g_key = 0;

// The floor: a 32-byte request and its answer over a SEQPACKET pair.
void StartEcho() {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) return;
  g_echoPid = fork();
  if (g_echoPid == 0) {
    close(sv[0]);
    char buf[64];
    for (;;) {
      const ssize_t n = read(sv[1], buf, sizeof buf);
      if (n <= 0) _exit(0);
      if (write(sv[1], buf, static_cast<size_t>(n)) != n) _exit(0);
    }
  }
  close(sv[1]);
  g_echoFd = sv[0];
}

void BM_RawSocketPingPong(benchmark::State& state) {
  char buf[64] = {};
  for (auto _ : state) {
    if (write(g_echoFd, buf, 32) != 32 || read(g_echoFd, buf, sizeof buf) != 32) {
      state.SkipWithError("echo peer gone");
      break;
    }
  }
}
BENCHMARK(BM_RawSocketPingPong);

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

void BM_PushFullDatabase(benchmark::State& state) {
  const CRouterImage& image = FullImage();
  for (auto _ : state) {
    if (testclient::PushDatabase(image, g_key) != 0) {
      state.SkipWithError("push refused");
      break;
    }
  }
}
BENCHMARK(BM_PushFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PullFullDatabase(benchmark::State& state) {
  if (testclient::PushDatabase(FullImage(), g_key) != 0) state.SkipWithError("push refused");
  for (auto _ : state) {
    CRouterImage image;
    if (!testclient::PullDatabase(image, g_key)) {
      state.SkipWithError("pull failed");
      break;
    }
    if (image.GetSourceCount() != 16383) state.SkipWithError("pulled the wrong database");
  }
}
BENCHMARK(BM_PullFullDatabase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Removes the shared-memory objects of the private namespace.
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
  StartEcho();
  const std::string ns = "bench" + std::to_string(getpid());
  char dir[] = "/tmp/vt-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  setenv("VT_IPC_NS", ns.c_str(), 1);
  setenv("VT_PROGRAM_DIR", dir, 1);
  setenv("XDG_CONFIG_HOME", dir, 1);
  setenv("XDG_DATA_HOME", dir, 1);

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
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      rc = 0;
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    ReleaseWriteToken(g_key);
    CloseEngineSession(g_key);
    // The host ends after the last detach; wait for it before the
    // namespace goes.
    for (int i = 0; i < 500; ++i) {
      engine::SharedSection* s = engine::Section();
      engine::SectionLock lock(s);
      if (engine::EffectiveEngineState(*s) == engine::kEngineNone) break;
      usleep(10000);
    }
  }
  if (g_echoFd >= 0) close(g_echoFd);
  if (g_echoPid > 0) waitpid(g_echoPid, nullptr, 0);
  RemoveNamespace(ns);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rc;
}
