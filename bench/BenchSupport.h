// What the benchmarks share: a private folder under TMPDIR, the removal of a
// private namespace's shared objects, the raw floors that sit beside the
// suite's own figures (a stream-socket ping-pong between two processes, a
// TCP loopback round trip), and a process's resident memory.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <string>

namespace bench {

// A new folder "<TMPDIR or /tmp>/<prefix>XXXXXX"; empty on failure.
std::string MakeTempDir(const char* prefix);
// Removes the folder and what is in it.
void RemoveTree(const std::string& dir);
// Unlinks the shared-memory objects of the private namespace (vt.<ns>.*).
void RemoveNamespace(const std::string& ns);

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
  // peer is gone.
  bool RoundTrip(std::size_t bytes);

 private:
  int m_fd = -1;
  pid_t m_pid = -1;
};

// Runs the ping-pong of `bytes` over a stream socket pair as the state's
// iterations.
void StreamPingPong(benchmark::State& state, std::size_t bytes);
// A TCP round trip of a short line over loopback between two processes,
// Nagle off as the router link has it.
void TcpLoopbackPingPong(benchmark::State& state);

// Resident memory of a process in MiB (0 when it cannot be read).
double ResidentMiB(pid_t pid);
// The highest resident size of this process so far, in MiB.
double PeakResidentMiB();

}  // namespace bench
