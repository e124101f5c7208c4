// The router simulator as a child process of a test: started with pipes on
// its standard input and output, driven by its control commands, killed and
// reaped when the test ends.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace norvex::test {

// One line of the simulator's log (tab-separated fields).
struct SimLogLine {
  std::string dir;      // "RX", "TX", "LK" or "PN" (a line a panel kept; conn is the panel ID)
  std::string conn;
  std::string framing;  // "prefix=0 check=sum cr=1" (RX only)
  std::string verdict;  // what the router did (RX only)
  std::string bytes;    // the wire bytes, unescaped
  long long ms = -1;    // the program time the line came at (RX with --log-times), else -1
};

// A running routersim.
class CSimProcess {
 public:
  CSimProcess() = default;
  ~CSimProcess();
  CSimProcess(const CSimProcess&) = delete;
  CSimProcess& operator=(const CSimProcess&) = delete;

  // Starts it with the arguments (a log file in `dir` is added) and reads
  // its greeting. False with the reason in `error`.
  bool Start(const std::vector<std::string>& args, const std::string& dir, std::string& error);
  // Sends a control command and waits for its "OK".
  bool Control(const std::string& command) const;
  // Kills and reaps it (also done by the destructor).
  void Stop();

  int Port() const { return m_port; }
  pid_t Pid() const { return m_pid; }
  const std::string& PtyPath() const { return m_ptyPath; }
  const std::string& LogPath() const { return m_logPath; }

  // The log as it stands once the simulator has written out everything it
  // handled before (it writes the log just after the replies go out).
  std::vector<SimLogLine> Log() const;
  // The bytes of every received line, in order (modem escapes included).
  std::vector<std::string> Received() const;

 private:
  std::string ReadLine(int realMs) const;
  // Waits until the log holds what the simulator did so far; false when it
  // no longer runs (its file is then complete or as it left it).
  bool SyncLog() const;

  pid_t m_pid = -1;
  int m_in = -1;   // its standard input
  int m_out = -1;  // its standard output
  mutable std::string m_buffer;
  int m_port = -1;
  std::string m_ptyPath;
  std::string m_logPath;
};

}  // namespace norvex::test
