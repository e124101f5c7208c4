#include "tools/routersvc/testing/ConnectionFlood.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace routersvc::test {

CConnectionFlood::~CConnectionFlood() { Stop(); }

bool CConnectionFlood::Start(const std::string& address, std::string& error, uid_t user, gid_t group) {
  Stop();
  // Bounded in count as well as in time, whatever the test does.
  std::vector<std::string> argv{ROUTERSVC_FLOOD_PATH, address, "5000000", std::to_string(kMaxSeconds)};
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  int toChild[2], fromChild[2];
  if (::pipe2(toChild, O_CLOEXEC) != 0) {
    error = std::string("pipe failed: ") + std::strerror(errno);
    return false;
  }
  if (::pipe2(fromChild, O_CLOEXEC) != 0) {
    error = std::string("pipe failed: ") + std::strerror(errno);
    ::close(toChild[0]);
    ::close(toChild[1]);
    return false;
  }
  // fork rather than posix_spawn: the child takes the other user's ids
  // before it runs the flood. Only calls that are safe after a fork.
  m_pid = ::fork();
  if (m_pid == 0) {
    if (::dup2(toChild[0], 0) < 0 || ::dup2(fromChild[1], 1) < 0) ::_exit(126);
    if (user != static_cast<uid_t>(-1) && (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
      ::_exit(125);
    ::execv(cargv[0], cargv.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  m_in = toChild[1];
  m_out = fromChild[0];
  if (m_pid < 0) {
    error = std::string("fork failed: ") + std::strerror(errno);
    Stop();
    return false;
  }
  return true;
}

int CConnectionFlood::Stop(std::string* report) {
  if (m_in >= 0) ::close(m_in);
  m_in = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const auto left = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
  };
  std::string text;
  while (m_out >= 0) {
    pollfd p{m_out, POLLIN, 0};
    char buffer[512];
    const ssize_t n = ::poll(&p, 1, left()) == 1 ? ::read(m_out, buffer, sizeof buffer) : 0;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(m_out);
      m_out = -1;
    } else {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  int code = -1;
  if (m_pid > 0) {
    int status = 0;
    for (;;) {
      const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
      if (done == m_pid) {
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        break;
      }
      if (done < 0 && errno != EINTR) break;
      if (left() == 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
        break;
      }
      ::usleep(5000);
    }
  }
  m_pid = -1;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  if (report) *report = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  return code;
}

}  // namespace routersvc::test
