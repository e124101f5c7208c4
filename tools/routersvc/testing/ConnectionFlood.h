// CConnectionFlood: routersvcflood as a child process of a test: connections
// to the router service that never greet (some with the start of a long
// call), opened one after another as this user or, when the test runs as
// root, another, until the test stops it, so that a test can check that a
// client greeting meanwhile is served whole.
#pragma once

#include <sys/types.h>

#include <string>

namespace routersvc::test {

class CConnectionFlood {
 public:
  CConnectionFlood() = default;
  ~CConnectionFlood();
  CConnectionFlood(const CConnectionFlood&) = delete;
  CConnectionFlood& operator=(const CConnectionFlood&) = delete;

  // Starts the flood on the service's address (a socket path or
  // "127.0.0.1:PORT"), as that user and group when a user is given; false
  // with the reason. Left alone it ends after kMaxSeconds.
  bool Start(const std::string& address, std::string& error, uid_t user = static_cast<uid_t>(-1), gid_t group = 0);
  pid_t Pid() const { return m_pid; }
  // Stops the flood and waits for its end: its exit code (0: it flooded
  // until it was stopped; 3: it had reached its bounds before; 2: it found
  // no service), -1 when it had to be killed. report gets its last line
  // ("opened N connections; the service closed M of them").
  int Stop(std::string* report = nullptr);

  static constexpr int kMaxSeconds = 180;

 private:
  pid_t m_pid = -1;
  int m_in = -1;
  int m_out = -1;
};

}  // namespace routersvc::test
