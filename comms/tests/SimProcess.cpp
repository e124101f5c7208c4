/*
 * Runs the simulator as a child process and talks to it over two pipes: commands go to its
 * standard input, and its answers come back line by line through one shared buffer. Start has to
 * return true before Control is of use, because it consumes the greeting that precedes the first
 * answer. Log sends "sync" through Control before it parses the log file, and Received filters
 * what Log returns.
 */
#include "comms/tests/SimProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "comms/Dialect.h"

extern char** environ;

namespace norvex::test {

CSimProcess::~CSimProcess() { Stop(); }

bool CSimProcess::Start(const std::vector<std::string>& args, const std::string& dir, std::string& error) {
  Stop();
  // Text left from an earlier run would otherwise be read as part of the new greeting.
  m_buffer.clear();
  m_port = -1;
  m_ptyPath.clear();
  m_logPath = dir + "/routersim.log";
  std::remove(m_logPath.c_str());
  std::vector<std::string> argv{ROUTERSIM_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("--log");
  argv.push_back(m_logPath);

  // Close-on-exec keeps the child from inheriting the test's pipe ends; the dup2 copies on 0 and 1
  // lose that flag and stay open in it.
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
    error = "pipe failed";
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
  // These pointers reach into the strings of argv, so argv must stay unchanged until the spawn.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  int rc = posix_spawn(&m_pid, argv[0].c_str(), &fa, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  m_in = toChild[1];
  m_out = fromChild[0];
  if (rc != 0) {
    m_pid = -1;
    error = std::string("cannot start routersim: ") + std::strerror(rc);
    return false;
  }
  // "PORT 5001" sets m_port to 5001; a port or path not announced before "READY" stays -1 or
  // empty. The ten seconds apply to each line, not to the whole greeting.
  for (;;) {
    std::string line = ReadLine(10000);
    if (line.empty()) {
      error = "routersim said nothing";
      return false;
    }
    if (line.rfind("PORT ", 0) == 0) m_port = std::stoi(line.substr(5));
    if (line.rfind("PTY ", 0) == 0) m_ptyPath = line.substr(4);
    if (line == "READY") return true;
  }
}

// Bytes after the newline stay in m_buffer for the next call. An empty result can mean timeout,
// end of file, a read error or a blank line.
std::string CSimProcess::ReadLine(int realMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    std::size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || m_out < 0) return {};
    pollfd p{m_out, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the deadline check above ends the
    // loop.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[512];
    ssize_t n = ::read(m_out, buf, sizeof buf);
    if (n <= 0) return {};
    m_buffer.append(buf, static_cast<std::size_t>(n));
  }
}

bool CSimProcess::Control(const std::string& command) const {
  std::string line = command + "\n";
  if (::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return false;
  // Only the first word is echoed: "sync" waits for "OK sync", and other lines before it are
  // dropped.
  std::string word = command.substr(0, command.find(' '));
  for (;;) {
    std::string reply = ReadLine(10000);
    if (reply.empty() || reply.rfind("ERR", 0) == 0) return false;
    if (reply == "OK " + word) return true;
  }
}

void CSimProcess::Stop() {
  if (m_in >= 0) ::close(m_in);
  m_in = -1;
  // The guard matters: kill with -1 would signal every process the test may signal. Resetting the
  // fields makes a second Stop harmless.
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    int status;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  m_pid = -1;
  if (m_out >= 0) ::close(m_out);
  m_out = -1;
}

bool CSimProcess::SyncLog() const {
  if (m_pid <= 0 || m_in < 0) return false;
  // A simulator that has gone has closed its end: writing would raise SIGPIPE.
  pollfd p{m_in, POLLOUT, 0};
  if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
  return Control("sync");
}

std::vector<SimLogLine> CSimProcess::Log() const {
  // The result is ignored so that the log can still be read after Stop.
  SyncLog();
  std::vector<SimLogLine> out;
  std::ifstream in(m_logPath);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, '\t')) f.push_back(field);
    SimLogLine l;
    l.dir = f.empty() ? "" : f[0];
    // A sixth field "t=1500" gives ms 1500. Lines of another shape are still returned, with only
    // dir set.
    if (l.dir == "RX" && (f.size() == 5 || f.size() == 6)) {
      l.conn = f[1];
      l.framing = f[2];
      l.verdict = f[3];
      l.bytes = UnescapeBytes(f[4]);
      if (f.size() == 6 && f[5].compare(0, 2, "t=") == 0) l.ms = std::atoll(f[5].c_str() + 2);
    } else if ((l.dir == "TX" || l.dir == "PN") && f.size() == 3) {
      l.conn = f[1];
      l.bytes = UnescapeBytes(f[2]);
    }
    out.push_back(l);
  }
  return out;
}

std::vector<std::string> CSimProcess::Received() const {
  std::vector<std::string> out;
  for (const SimLogLine& l : Log())
    if (l.dir == "RX") out.push_back(l.bytes);
  return out;
}

}  // namespace norvex::test
