#include "tools/testclient/TestClientProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

CTestClientProcess::~CTestClientProcess() { Kill(); }

std::string CTestClientProcess::DefaultProgram() {
  const char* override = std::getenv("VT_TESTCLIENT_PATH");
  if (override && *override) return override;
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "engine_testclient";
  buf[n] = 0;
  std::string dir(buf);
  dir.resize(dir.find_last_of('/'));
  return dir + "/engine_testclient";
}

bool CTestClientProcess::Start(const std::vector<std::string>& extraEnv, const std::string& program) {
  Kill();
  // A child that died must not take the test with it when we write to it.
  signal(SIGPIPE, SIG_IGN);
  const std::string path = program.empty() ? DefaultProgram() : program;
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return false;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return false;
  }
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& x : extraEnv) {
    const std::string name = x.substr(0, x.find('=') + 1);
    for (auto it = env.begin(); it != env.end();)
      it = it->compare(0, name.size(), name) == 0 ? env.erase(it) : it + 1;
    env.push_back(x);
  }
  std::vector<char*> envp;
  for (std::string& x : env) envp.push_back(x.data());
  envp.push_back(nullptr);
  std::string arg0 = path;
  char* argv[] = {arg0.data(), nullptr};

  pid_t pid = -1;
  const int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(toChild[0]);
  close(fromChild[1]);
  if (rc != 0) {
    close(toChild[1]);
    close(fromChild[0]);
    return false;
  }
  m_pid = pid;
  m_in = toChild[1];
  m_out = fromChild[0];
  m_buffer.clear();
  std::string hello;
  return ReadLine(&hello, 30000) && hello == "ready";
}

bool CTestClientProcess::ReadLine(std::string* line, int timeoutMs) {
  const long long deadline = NowMs() + timeoutMs;
  for (;;) {
    const size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      *line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return true;
    }
    const long long left = deadline - NowMs();
    if (left <= 0 || m_out < 0) return false;
    pollfd p{m_out, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    char buf[4096];
    const ssize_t n = read(m_out, buf, sizeof buf);
    if (n <= 0) return false;
    m_buffer.append(buf, static_cast<size_t>(n));
  }
}

bool CTestClientProcess::Command(const std::string& line, std::string* answer, int timeoutMs) {
  return Send(line) && ReadLine(answer, timeoutMs);
}

bool CTestClientProcess::Send(const std::string& line) {
  if (m_in < 0) return false;
  const std::string text = line + "\n";
  size_t off = 0;
  while (off < text.size()) {
    const ssize_t n = write(m_in, text.data() + off, text.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    off += static_cast<size_t>(n);
  }
  return true;
}

std::string CTestClientProcess::Call(const std::string& line, int timeoutMs) {
  std::string answer;
  return Command(line, &answer, timeoutMs) ? answer : "<no answer>";
}

int CTestClientProcess::CallInt(const std::string& line, int timeoutMs) {
  std::string answer;
  if (!Command(line, &answer, timeoutMs) || answer.empty()) return INT_MIN;
  char* end = nullptr;
  const long v = std::strtol(answer.c_str(), &end, 10);
  return end == answer.c_str() ? INT_MIN : static_cast<int>(v);
}

bool CTestClientProcess::IsRunning() {
  if (m_pid <= 0) return false;
  int status = 0;
  const pid_t r = waitpid(m_pid, &status, WNOHANG);
  if (r == m_pid) {
    m_pid = -1;
    return false;
  }
  return true;
}

bool CTestClientProcess::WaitExit(int timeoutMs) {
  const long long deadline = NowMs() + timeoutMs;
  while (IsRunning()) {
    if (NowMs() >= deadline) return false;
    usleep(5000);
  }
  return true;
}

void CTestClientProcess::Kill() {
  if (m_in >= 0) close(m_in);
  if (m_out >= 0) close(m_out);
  m_in = m_out = -1;
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
  }
}
