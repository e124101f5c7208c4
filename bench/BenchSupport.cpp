#include "bench/BenchSupport.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"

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

namespace {

// What Look returns when nothing came before the look was over.
constexpr ssize_t kNothingYet = -2;

// Reads what the line holds without sleeping, again and again until
// something comes or the real clock reaches `untilNs`: the bytes read, 0 at
// the end of the stream, -1 when the line failed, kNothingYet.
ssize_t Look(int fd, char* buf, std::size_t size, long long untilNs) {
  do {
    const ssize_t n = recv(fd, buf, size, MSG_DONTWAIT);
    if (n >= 0) return n;
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
  } while (RealNowNs() < untilNs);
  return kNothingYet;
}

}  // namespace

bool CEchoPeer::Start() {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return false;
  m_pid = fork();
  if (m_pid == 0) {
    close(sv[0]);
    // A message whose first byte is 1 asks for the looking peer (RoundTrip).
    char buf[256];
    long long answered = 0;
    bool spin = false;
    for (;;) {
      ssize_t n = spin ? Look(sv[1], buf, sizeof buf, RealNowNs() + kAnswerSpinNs) : kNothingYet;
      if (n == kNothingYet) n = read(sv[1], buf, sizeof buf);
      const bool backToBack = RealNowNs() - answered < kAnswerSpinNs;
      if (n <= 0 || write(sv[1], buf, static_cast<size_t>(n)) != n) _exit(0);
      answered = RealNowNs();
      spin = buf[0] == 1 && backToBack && AnswerSpinHelps();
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

namespace {

// Reads `bytes` of an answer (a stream may hand it back in pieces). When
// `look`, the line is read without sleeping for as long as the suite's own
// waiters look at it (kAnswerSpinNs, where AnswerSpinHelps()), then as
// before: the best practice of the code beside the plain blocking read.
bool ReadAnswer(int fd, char* buf, std::size_t bytes, bool look) {
  std::size_t got = 0;
  if (look && AnswerSpinHelps()) {
    const long long until = RealNowNs() + kAnswerSpinNs;
    while (got < bytes) {
      const ssize_t n = Look(fd, buf + got, bytes - got, until);
      if (n == kNothingYet) break;
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
  }
  while (got < bytes) {
    const ssize_t n = read(fd, buf + got, bytes - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool CEchoPeer::RoundTrip(std::size_t bytes, bool look) {
  char buf[256] = {};
  bytes = std::min(bytes, sizeof buf);
  buf[0] = look ? 1 : 0;
  if (write(m_fd, buf, bytes) != static_cast<ssize_t>(bytes)) return false;
  return ReadAnswer(m_fd, buf, bytes, look);
}

void StreamPingPong(benchmark::State& state, std::size_t bytes, bool look) {
  CEchoPeer peer;
  if (!peer.Start()) {
    state.SkipWithError("no echo peer");
    return;
  }
  for (auto _ : state) {
    if (!peer.RoundTrip(bytes, look)) {
      state.SkipWithError("echo peer gone");
      break;
    }
  }
}

bool CTcpEchoPeer::Start() {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (listener >= 0) close(listener);
    return false;
  }
  m_pid = fork();
  if (m_pid == 0) {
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
  if (m_pid < 0) return false;
  m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

void CTcpEchoPeer::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  m_pid = -1;
}

bool CTcpEchoPeer::RoundTrip(bool look) {
  char line[24];
  std::memset(line, 'X', sizeof line);
  if (write(m_fd, line, sizeof line) != static_cast<ssize_t>(sizeof line)) return false;
  return ReadAnswer(m_fd, line, sizeof line, look);
}

void TcpLoopbackPingPong(benchmark::State& state, bool look) {
  CTcpEchoPeer peer;
  if (!peer.Start()) {
    state.SkipWithError("no loopback peer");
    return;
  }
  for (auto _ : state) {
    if (!peer.RoundTrip(look)) {
      state.SkipWithError("loopback peer gone");
      break;
    }
  }
}

double SecondsPerRound(double seconds, const std::function<bool()>& round) {
  const auto t0 = std::chrono::steady_clock::now();
  const auto end = t0 + std::chrono::duration<double>(seconds);
  long rounds = 0;
  std::chrono::steady_clock::time_point now;
  do {
    if (!round()) return -1;
    ++rounds;
    now = std::chrono::steady_clock::now();
  } while (now < end);
  return std::chrono::duration<double>(now - t0).count() / static_cast<double>(rounds);
}

RatioRun MedianRun(std::vector<RatioRun> runs) {
  if (runs.empty()) return {};
  std::sort(runs.begin(), runs.end(),
            [](const RatioRun& a, const RatioRun& b) { return a.figure * b.floor < b.figure * a.floor; });
  return runs[runs.size() / 2];
}

void ReportMedianRun(benchmark::State& state, const std::vector<RatioRun>& runs) {
  if (runs.empty()) return;
  const RatioRun median = MedianRun(runs);
  double lowest = runs.front().figure / runs.front().floor, highest = lowest;
  for (const RatioRun& r : runs) {
    lowest = std::min(lowest, r.figure / r.floor);
    highest = std::max(highest, r.figure / r.floor);
  }
  state.counters["figure_s"] = median.figure;
  state.counters["floor_s"] = median.floor;
  state.counters["ratio"] = median.figure / median.floor;
  state.counters["ratio_min"] = lowest;
  state.counters["ratio_max"] = highest;
  state.counters["runs"] = static_cast<double>(runs.size());
  if (median.blocking > 0) state.counters["blocking_floor_s"] = median.blocking;
}

void MedianOfRuns(benchmark::State& state, int runs, const std::function<double()>& floor,
                  const std::function<double()>& figure, const std::function<double()>& blocking) {
  std::vector<RatioRun> done;
  for (auto _ : state) {
    for (int i = 0; i < runs; ++i) {
      RatioRun run;
      if (blocking) run.blocking = blocking();
      if (blocking && run.blocking <= 0) {
        state.SkipWithError("the blocking floor failed");
        return;
      }
      run.floor = floor();
      run.figure = run.floor > 0 ? figure() : -1;
      if (run.floor <= 0 || run.figure <= 0) {
        state.SkipWithError(run.floor <= 0 ? "the floor failed" : "the figure failed");
        return;
      }
      done.push_back(run);
    }
    // A floor that reads for an answer as long as the look at the line lasts
    // took its two ends in turns on one processor (another program held the
    // other one): that is no floor, and the ratio beside it says nothing.
    if (MedianRun(done).floor * 1e9 >= static_cast<double>(kAnswerSpinNs)) {
      ReportMedianRun(state, done);
      state.SkipWithError("the floor's two ends shared one processor: the machine is too busy for this ratio");
      return;
    }
    state.SetIterationTime(MedianRun(done).figure);
  }
  ReportMedianRun(state, done);
}

namespace {

// Each processor's idle time so far (idle and iowait, in the kernel's
// ticks), by number; empty when /proc/stat cannot be read.
std::vector<unsigned long long> IdleTicks() {
  std::vector<unsigned long long> idle;
  std::ifstream in("/proc/stat");
  std::string line;
  while (std::getline(in, line)) {
    unsigned cpu = 0;
    unsigned long long f[5] = {};
    if (std::sscanf(line.c_str(), "cpu%u %llu %llu %llu %llu %llu", &cpu, &f[0], &f[1], &f[2], &f[3], &f[4]) != 6 ||
        cpu >= CPU_SETSIZE)
      continue;
    if (idle.size() <= cpu) idle.resize(cpu + 1);
    idle[cpu] = f[3] + f[4];
  }
  return idle;
}

// The `count` processors of `allowed` that were idle longest over a fifth
// of a second, in ascending order. Among those that idled alike the
// highest numbers go first: what is pinned by hand mostly takes the lowest
// (a test run on processor 0).
std::vector<int> IdlestProcessors(const cpu_set_t& allowed, int count) {
  const std::vector<unsigned long long> before = IdleTicks();
  usleep(200 * 1000);
  const std::vector<unsigned long long> after = IdleTicks();
  std::vector<std::pair<unsigned long long, int>> idle;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    const std::size_t c = static_cast<std::size_t>(cpu);
    const unsigned long long ticks = c < before.size() && c < after.size() ? after[c] - before[c] : 0;
    idle.push_back({ticks, cpu});
  }
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<int> chosen;
  for (std::size_t i = 0; i < idle.size() && static_cast<int>(i) < count; ++i) chosen.push_back(idle[i].second);
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

}  // namespace

CSharedProcessors::CSharedProcessors(int count) {
  // Whether a waiter spins is settled by the processors it may use when it
  // first asks; a set of one would turn it off, so ask first.
  AnswerSpinHelps();
  CPU_ZERO(&m_shared);
  Saved mine{0, {}};
  if (sched_getaffinity(0, sizeof mine.set, &mine.set) != 0) return;
  // The set is made of processors nothing else keeps busy: one that another
  // program holds (a build, a test pinned to it) leaves the round trip's
  // two ends one processor between them, and each then waits out the
  // other's look at the line, a hundred microseconds a round.
  for (int cpu : IdlestProcessors(mine.set, count)) CPU_SET(cpu, &m_shared);
  if (sched_setaffinity(0, sizeof m_shared, &m_shared) == 0) m_saved.push_back(mine);
}

void CSharedProcessors::Include(pid_t pid) {
  if (m_saved.empty() || pid <= 0) return;
  Saved s{pid, {}};
  if (sched_getaffinity(pid, sizeof s.set, &s.set) == 0 && sched_setaffinity(pid, sizeof m_shared, &m_shared) == 0)
    m_saved.push_back(s);
}

int CSharedProcessors::Size() const { return CPU_COUNT(&m_shared); }

bool CSharedProcessors::Pin(pid_t pid, int index) {
  if (m_saved.empty() || index < 0) return false;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &m_shared) && index-- == 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      return sched_setaffinity(pid, sizeof one, &one) == 0;
    }
  return false;
}

CSharedProcessors::~CSharedProcessors() {
  for (const Saved& s : m_saved) sched_setaffinity(s.pid, sizeof s.set, &s.set);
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
