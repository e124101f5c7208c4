// A helper program started by a test to play another process of the suite:
// its stdin and stdout are pipes (commands in, one-line answers out), every
// read has a time-out, and the process is killed and reaped when the object
// goes, so no test leaves a child behind.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace testpeer {

// The path of a helper program built beside the running test program.
inline std::string HelperPath(const char* name) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return name;
  buf[n] = 0;
  std::string dir(buf);
  dir.resize(dir.rfind('/') + 1);
  return dir + name;
}

class PeerProcess {
 public:
  PeerProcess() = default;
  ~PeerProcess() { Kill(); }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Starts the program (a name without '/' is looked up in PATH); `env`
  // entries ("NAME=value") override the inherited environment.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
      close(in[0]);
      close(in[1]);
      return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      bool overridden = false;
      for (const std::string& o : env)
        if (entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0) overridden = true;
      if (!overridden) envStore.push_back(entry);
    }
    for (const std::string& o : env) envStore.push_back(o);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    int rc = posix_spawnp(&m_pid, args[0], &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
      close(in[1]);
      close(out[0]);
      m_pid = 0;
      return false;
    }
    m_in = in[1];
    m_out = out[0];
    return true;
  }

  // The next line the peer printed, waiting at most timeoutMs real time.
  bool ReadLine(std::string* line, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      std::size_t nl = m_buffer.find('\n');
      if (nl != std::string::npos) {
        *line = m_buffer.substr(0, nl);
        m_buffer.erase(0, nl + 1);
        return true;
      }
      if (m_out < 0) return false;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{m_out, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      ssize_t n = read(m_out, buf, sizeof buf);
      if (n <= 0) {
        close(m_out);
        m_out = -1;
        continue;
      }
      m_buffer.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Reads lines until one starts with `prefix`; returns the rest of it.
  bool Expect(const std::string& prefix, std::string* rest = nullptr, int timeoutMs = 5000) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadLine(&line, static_cast<int>(left.count()))) return false;
      if (line.compare(0, prefix.size(), prefix) == 0) {
        if (rest) *rest = line.substr(std::min(line.size(), prefix.size() + 1));
        return true;
      }
    }
  }

  bool WriteLine(const std::string& line) {
    if (m_in < 0) return false;
    std::string data = line + "\n";
    return write(m_in, data.data(), data.size()) == static_cast<ssize_t>(data.size());
  }

  // Sends a command and returns the answer line.
  std::string Ask(const std::string& command, int timeoutMs = 5000) {
    std::string line;
    if (!WriteLine(command) || !ReadLine(&line, timeoutMs)) return "<no answer>";
    return line;
  }

  // Waits for the process to end by itself; false on time-out.
  bool WaitExit(int timeoutMs, int* status = nullptr) {
    if (m_pid <= 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      int st = 0;
      pid_t r = waitpid(m_pid, &st, WNOHANG);
      if (r == m_pid) {
        m_pid = 0;
        if (status) *status = st;
        CloseFds();
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      usleep(2000);
    }
  }

  // SIGKILL, then reap.
  void Kill() {
    if (m_pid > 0) {
      kill(m_pid, SIGKILL);
      int st = 0;
      waitpid(m_pid, &st, 0);
      m_pid = 0;
    }
    CloseFds();
  }

  // SIGKILL without reaping: the process stays a zombie until Kill().
  void KillNoReap() {
    if (m_pid > 0) kill(m_pid, SIGKILL);
  }

  pid_t Pid() const { return m_pid; }

 private:
  void CloseFds() {
    if (m_in >= 0) close(m_in);
    if (m_out >= 0) close(m_out);
    m_in = m_out = -1;
  }

  pid_t m_pid = 0;
  int m_in = -1;
  int m_out = -1;
  std::string m_buffer;
};

}  // namespace testpeer
