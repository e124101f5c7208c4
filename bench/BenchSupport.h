// What the benchmarks share: a private folder under TMPDIR, the removal of a
// private namespace's shared objects, the raw floors that sit beside the
// suite's own figures (a stream-socket ping-pong between two processes, a
// TCP loopback round trip, each read blocking or looked at first as the
// suite's waiters do), and a process's resident memory.
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// A new folder "<TMPDIR or /tmp>/<prefix>XXXXXX"; empty on failure.
std::string MakeTempDir(const char* prefix);
// Removes the folder and what is in it.
void RemoveTree(const std::string& dir);
// Unlinks the shared-memory objects of the private namespace (vt.<ns>.*).
void RemoveNamespace(const std::string& ns);

// A folder made by MakeTempDir and removed, with what is in it, when the
// object goes: a member declared before a process that writes there.
class CTempDir {
 public:
  explicit CTempDir(const char* prefix) : m_path(MakeTempDir(prefix)) {}
  ~CTempDir() { RemoveTree(m_path); }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

// A benchmark that runs the engine does it in a namespace and a folder of
// its own, so a running suite or a user's profile is never touched.
struct PrivateRun {
  std::string ns;   // "<nsPrefix><pid>"
  std::string dir;  // a new folder under TMPDIR
};
// Makes the folder and points VT_IPC_NS, VT_PROGRAM_DIR, XDG_CONFIG_HOME and
// XDG_DATA_HOME at the run; false when the folder cannot be made.
bool StartPrivateRun(const char* nsPrefix, const char* dirPrefix, PrivateRun& run);
// Removes the namespace's shared objects and the folder.
void EndPrivateRun(const PrivateRun& run);

// A child process that echoes what it reads on a stream socket pair: the
// floor of a cross-process request. Close() ends it.
class CEchoPeer {
 public:
  CEchoPeer() = default;
  ~CEchoPeer() { Close(); }
  CEchoPeer(const CEchoPeer&) = delete;
  CEchoPeer& operator=(const CEchoPeer&) = delete;
  bool Start();
  void Close();
  // One message of `bytes` (at most 256) there and back; false when the
  // peer is gone. `look`: both sides look at the line before they sleep, as
  // the message layer's do (kAnswerSpinNs in Clock.h): the caller for its
  // answer, the peer, once it has answered a message that came back to
  // back, for the next one.
  bool RoundTrip(std::size_t bytes, bool look = false);

 private:
  int m_fd = -1;
  pid_t m_pid = -1;
};

// Runs the ping-pong of `bytes` over a stream socket pair as the state's
// iterations; `look` as for CEchoPeer::RoundTrip.
void StreamPingPong(benchmark::State& state, std::size_t bytes, bool look = false);
// A TCP round trip of a short line over loopback between two processes,
// Nagle off as the router link has it; `look` as for CEchoPeer::RoundTrip.
void TcpLoopbackPingPong(benchmark::State& state, bool look = false);

// A child process that echoes what it reads on a TCP connection over
// loopback, Nagle off on both ends as the router link has it. Close() ends it.
class CTcpEchoPeer {
 public:
  CTcpEchoPeer() = default;
  ~CTcpEchoPeer() { Close(); }
  CTcpEchoPeer(const CTcpEchoPeer&) = delete;
  CTcpEchoPeer& operator=(const CTcpEchoPeer&) = delete;
  bool Start();
  void Close();
  // A line of 24 bytes (a take line and its report are about this long)
  // there and back; false when the peer is gone; `look` as for
  // CEchoPeer::RoundTrip.
  bool RoundTrip(bool look = false);
  pid_t Pid() const { return m_pid; }

 private:
  int m_fd = -1;
  pid_t m_pid = -1;
};

// Ratios that vary from run to run are taken as the median of several runs
// in one process, each run timing its floor and then its figure.
struct RatioRun {
  double figure = 0;  // seconds per round
  double floor = 0;   // seconds per round
  double blocking = 0;  // the same floor read blocking, when timed beside it
};
// Runs `round` over and over for about `seconds` (at least once); the
// seconds per round, or -1 when a round failed.
double SecondsPerRound(double seconds, const std::function<bool()>& round);
// The run whose ratio figure/floor is the median (of an odd count, the
// middle one); every run must have both halves.
RatioRun MedianRun(std::vector<RatioRun> runs);
// Reports the median run: counters figure_s, floor_s and ratio of that
// run, and the lowest and highest ratio of all (ratio_min, ratio_max); with
// a blocking floor timed beside, blocking_floor_s of that run.
void ReportMedianRun(benchmark::State& state, const std::vector<RatioRun>& runs);
// The state's one iteration (Iterations(1), UseManualTime) as `runs` runs,
// each timing blocking() when given, floor() and then figure() (seconds per
// round, negative on failure); the iteration's time is the median run's
// figure, its counters those of ReportMedianRun.
void MedianOfRuns(benchmark::State& state, int runs, const std::function<double()>& floor,
                  const std::function<double()>& figure, const std::function<double()>& blocking = {});

// The processors a ratio's floor and figure share while the object lives:
// the `count` of those this thread may run on that were idle longest over a
// fifth of a second before it was made (all of them when it may run on
// fewer). Unpinned, the two processes of a round trip land on other
// processors in each run, and a cache line takes from 50 to 250 ns between
// two of them, so a floor and a figure timed apart differ by where they ran
// as much as by what they do. This thread and what it starts meanwhile run
// on the set; Include() moves a process started before into it. At the end
// everything gets back the processors it had.
class CSharedProcessors {
 public:
  explicit CSharedProcessors(int count);
  ~CSharedProcessors();
  CSharedProcessors(const CSharedProcessors&) = delete;
  CSharedProcessors& operator=(const CSharedProcessors&) = delete;
  // The main thread of another process.
  void Include(pid_t pid);
  // How many processors the set has.
  int Size() const;
  // Puts a process (0: this thread) on the set's `index`-th processor
  // alone, so that each hop of a figure runs between the same two
  // processors as the floor's hop it is set against; false when the set
  // has no such processor. Include() must have taken another process in
  // first for it to get its processors back at the end.
  bool Pin(pid_t pid, int index);

 private:
  struct Saved {
    pid_t pid;  // 0: this thread
    cpu_set_t set;
  };
  cpu_set_t m_shared;
  std::vector<Saved> m_saved;
};

// Resident memory of a process in MiB (0 when it cannot be read).
double ResidentMiB(pid_t pid);
// The highest resident size of this process so far, in MiB.
double PeakResidentMiB();

}  // namespace bench
