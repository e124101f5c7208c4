// CRouterServiceProcess: the router service (routersvc) as a child process
// of a test: started on a socket in the test's folder (or, asked for, on a
// free loopback port) with its database and call log there,
// VT_ROUTER_SERVICE pointed at it, driven by its
// control lines, and ended (its input closed, then killed if it lingers)
// when the test is done. The log's calls come back parsed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace routersvc::test {

// One value of a logged call: null (an empty column), an integer, a text,
// or an array of integers or texts.
struct LogValue {
  enum Type { kNull, kInt, kText, kInts, kTexts };
  Type type = kNull;
  std::int64_t number = 0;
  std::string text;
  std::vector<std::int64_t> ints;
  std::vector<std::string> texts;
};

struct LoggedCall {
  std::int64_t seq = 0;
  std::string progId;
  std::string operation;
  int position = -1;  // -1 for null
  std::int64_t configuration = 0;
  std::vector<LogValue> args;
  std::vector<LogValue> out;
  std::int64_t result = 0;
  std::string error;
};

// Parses one line of the log; false when it is not one.
bool ParseLoggedCall(const std::string& line, LoggedCall& call);

class CRouterServiceProcess {
 public:
  CRouterServiceProcess() = default;
  ~CRouterServiceProcess();
  CRouterServiceProcess(const CRouterServiceProcess&) = delete;
  CRouterServiceProcess& operator=(const CRouterServiceProcess&) = delete;

  // Whether the next Start listens on TCP (with its handshake) rather than
  // on the socket.
  void UseTcp(bool tcp = true) { m_tcp = tcp; }
  // Whether the next Start on a socket takes the service's own, in the
  // user's runtime folder, rather than one in the test's folder.
  void UseDefaultSocket(bool own = true) { m_defaultSocket = own; }
  // Whether the next Start sends the service's standard error to a file in
  // its folder, for a test that waits for its lines, rather than to the
  // test's own; Stop copies what the file holds to the test's.
  void KeepErrors(bool keep = true) { m_keepErrors = keep; }
  // Starts the service on the database (dir/routersvc.sqlite when none is
  // given) with its log in dir, waits for "READY" and sets
  // VT_ROUTER_SERVICE. False with the reason.
  bool Start(const std::string& dir, std::string& error, const std::string& database = std::string());
  // Sends a control line and waits for its "OK".
  bool Control(const std::string& line);
  // Closes the service's input and waits for it to end (killing it after
  // a generous wait); its exit code. VT_ROUTER_SERVICE is unset.
  int Stop();
  // Kills the service at once (SIGKILL), as a crash would, and cleans up
  // after it.
  void Kill();

  pid_t Pid() const { return m_pid; }
  // The TCP port; -1 on the socket.
  int Port() const { return m_port; }
  // Where clients reach it, as VT_ROUTER_SERVICE says: the socket's path or
  // "127.0.0.1:PORT".
  const std::string& Address() const { return m_address; }
  const std::string& DatabasePath() const { return m_database; }
  const std::string& LogPath() const { return m_log; }

  // What the service wrote on its standard error so far (KeepErrors).
  std::string Errors() const;
  // Waits until the service has written the text on its standard error
  // (KeepErrors); false past realMs.
  bool WaitForError(const std::string& text, int realMs) const;

  // Every logged call, or those of one operation, in order.
  std::vector<LoggedCall> Calls() const;
  std::vector<LoggedCall> Calls(const std::string& operation) const;

 private:
  std::string ReadLine(int realMs);

  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
  int m_port = -1;
  bool m_tcp = false;
  bool m_defaultSocket = false;
  bool m_keepErrors = false;
  // The file of the service's standard error, and whether Stop still owes
  // the test its copy.
  std::string m_errors;
  bool m_errorsOwed = false;
  std::string m_address;
  std::string m_socket;
  std::string m_buffer;
  std::string m_database;
  std::string m_log;
};

// Runs routersvc with the arguments to its end (the refusals at start):
// its exit code, with what it wrote on standard error. The service that
// does start ends at once, its input being closed.
int RunRouterService(const std::vector<std::string>& args, std::string& errorText);

}  // namespace routersvc::test
