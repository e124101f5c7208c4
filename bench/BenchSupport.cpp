#include "bench/BenchSupport.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bench {

std::string MakeTempDir(const char* prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back(0);
  return mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

bool StartPrivateRun(const char* nsPrefix, const char* dirPrefix, PrivateRun& run) {
  run.ns = nsPrefix + std::to_string(getpid());
  run.dir = MakeTempDir(dirPrefix);
  if (run.dir.empty()) return false;
  setenv("VT_IPC_NS", run.ns.c_str(), 1);
  setenv("VT_PROGRAM_DIR", run.dir.c_str(), 1);
  setenv("XDG_CONFIG_HOME", run.dir.c_str(), 1);
  setenv("XDG_DATA_HOME", run.dir.c_str(), 1);
  return true;
}

void EndPrivateRun(const PrivateRun& run) {
  RemoveNamespace(run.ns);
  RemoveTree(run.dir);
}

void RemoveTree(const std::string& dir) {
  std::error_code ec;
  if (!dir.empty()) std::filesystem::remove_all(dir, ec);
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

bool CEchoPeer::Start() {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  m_pid = fork();
  if (m_pid == 0) {
    close(sv[0]);
    char buf[256];
    for (;;) {
      const ssize_t n = read(sv[1], buf, sizeof buf);
      if (n <= 0 || write(sv[1], buf, static_cast<size_t>(n)) != n) _exit(0);
    }
  }
  close(sv[1]);
  m_fd = sv[0];
  return m_pid > 0;
}

void CEchoPeer::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  if (m_pid > 0) waitpid(m_pid, nullptr, 0);
  m_pid = -1;
}

bool CEchoPeer::RoundTrip(std::size_t bytes) {
  char buf[256] = {};
  bytes = std::min(bytes, sizeof buf);
  if (write(m_fd, buf, bytes) != static_cast<ssize_t>(bytes)) return false;
  // A stream may hand the answer back in pieces.
  for (std::size_t got = 0; got < bytes;) {
    const ssize_t n = read(m_fd, buf, bytes - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

void StreamPingPong(benchmark::State& state, std::size_t bytes) {
  CEchoPeer peer;
  if (!peer.Start()) {
    state.SkipWithError("no echo peer");
    return;
  }
  for (auto _ : state) {
    if (!peer.RoundTrip(bytes)) {
      state.SkipWithError("echo peer gone");
      break;
    }
  }
}

void TcpLoopbackPingPong(benchmark::State& state) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listener >= 0) close(listener);
    state.SkipWithError("no loopback listener");
    return;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int c = accept(listener, nullptr, nullptr);
    const int one = 1;
    setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    char buf[256];
    for (;;) {
      const ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0 || write(c, buf, static_cast<size_t>(n)) != n) _exit(0);
    }
  }
  close(listener);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    state.SkipWithError("loopback connect failed");
  } else {
    // A take line and its report are about this long.
    char line[24];
    std::memset(line, 'X', sizeof line);
    for (auto _ : state) {
      if (write(fd, line, sizeof line) != static_cast<ssize_t>(sizeof line)) break;
      std::size_t got = 0;
      while (got < sizeof line) {
        const ssize_t n = read(fd, line + got, sizeof line - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      if (got != sizeof line) {
        state.SkipWithError("loopback peer gone");
        break;
      }
    }
  }
  close(fd);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
}

double ResidentMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

double PeakResidentMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  return 0;
}

}  // namespace bench
