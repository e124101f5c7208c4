#include "tools/routersvc/testing/RouterServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/service/ServiceSecret.h"

extern char** environ;

namespace routersvc::test {

namespace {

// A reader of the log's JSON: objects, arrays, numbers, strings, null.
class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : m_text(text) {}

  bool Value(LogValue& v) {
    Skip();
    if (Take("null")) {
      v.type = LogValue::kNull;
      return true;
    }
    if (Peek() == '"') {
      v.type = LogValue::kText;
      return String(v.text);
    }
    if (Peek() == '[') {
      ++m_at;
      Skip();
      v.type = LogValue::kInts;
      if (Peek() == ']') {
        ++m_at;
        return true;
      }
      for (;;) {
        Skip();
        if (Peek() == '"') {
          v.type = LogValue::kTexts;
          std::string s;
          if (!String(s)) return false;
          v.texts.push_back(s);
        } else {
          std::int64_t n = 0;
          if (!Number(n)) return false;
          v.ints.push_back(n);
        }
        Skip();
        if (Peek() == ',') {
          ++m_at;
          continue;
        }
        if (Peek() == ']') {
          ++m_at;
          return true;
        }
        return false;
      }
    }
    v.type = LogValue::kInt;
    return Number(v.number);
  }

  bool String(std::string& out) {
    if (Peek() != '"') return false;
    ++m_at;
    out.clear();
    while (m_at < m_text.size() && m_text[m_at] != '"') {
      char ch = m_text[m_at++];
      if (ch == '\\' && m_at < m_text.size()) {
        const char e = m_text[m_at++];
        if (e == 'u' && m_at + 4 <= m_text.size()) {
          ch = static_cast<char>(std::strtol(m_text.substr(m_at, 4).c_str(), nullptr, 16));
          m_at += 4;
        } else {
          ch = e;
        }
      }
      out += ch;
    }
    return m_at++ < m_text.size();
  }

  bool Number(std::int64_t& n) {
    Skip();
    const char* start = m_text.c_str() + m_at;
    char* end = nullptr;
    n = std::strtoll(start, &end, 10);
    if (end == start) return false;
    m_at += static_cast<std::size_t>(end - start);
    return true;
  }

  bool Take(const char* word) {
    Skip();
    const std::size_t n = std::strlen(word);
    if (m_text.compare(m_at, n, word) != 0) return false;
    m_at += n;
    return true;
  }

  char Peek() {
    Skip();
    return m_at < m_text.size() ? m_text[m_at] : '\0';
  }

 private:
  void Skip() {
    while (m_at < m_text.size() && m_text[m_at] == ' ') ++m_at;
  }

  const std::string& m_text;
  std::size_t m_at = 0;
};

bool ReadValues(JsonReader& in, std::vector<LogValue>& out) {
  if (!in.Take("[")) return false;
  if (in.Take("]")) return true;
  for (;;) {
    LogValue v;
    if (!in.Value(v)) return false;
    out.push_back(v);
    if (in.Take(",")) continue;
    return in.Take("]");
  }
}

}  // namespace

bool ParseLoggedCall(const std::string& line, LoggedCall& call) {
  JsonReader in(line);
  if (!in.Take("{")) return false;
  for (;;) {
    std::string key;
    if (!in.String(key) || !in.Take(":")) return false;
    LogValue v;
    bool ok = true;
    if (key == "args") {
      ok = ReadValues(in, call.args);
    } else if (key == "out") {
      ok = ReadValues(in, call.out);
    } else {
      ok = in.Value(v);
      if (key == "seq") call.seq = v.number;
      if (key == "progId") call.progId = v.text;
      if (key == "operation") call.operation = v.text;
      if (key == "position") call.position = v.type == LogValue::kNull ? -1 : static_cast<int>(v.number);
      if (key == "configuration") call.configuration = v.number;
      if (key == "result") call.result = v.number;
      if (key == "error") call.error = v.text;
    }
    if (!ok) return false;
    if (in.Take(",")) continue;
    return in.Take("}");
  }
}

CRouterServiceProcess::~CRouterServiceProcess() { Stop(); }

bool CRouterServiceProcess::Start(const std::string& dir, std::string& error, const std::string& database) {
  Stop();
  m_buffer.clear();
  m_database = database.empty() ? dir + "/routersvc.sqlite" : database;
  m_log = dir + "/routersvc.log";
  m_port = -1;
  m_socket = m_tcp ? std::string() : m_defaultSocket ? routerservice::DefaultServiceSocketPath(true) : dir + "/routersvc.socket";
  std::vector<std::string> argv{ROUTERSVC_PATH, "--db", m_database, "--log", m_log};
  if (m_tcp)
    argv.insert(argv.end(), {"--tcp", "0"});
  else if (!m_defaultSocket)
    argv.insert(argv.end(), {"--socket", m_socket});
  int toChild[2], fromChild[2];
  if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
    error = "pipe failed";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  m_errors = m_keepErrors ? dir + "/routersvc.err" : std::string();
  m_errorsOwed = m_keepErrors;
  if (m_keepErrors) posix_spawn_file_actions_addopen(&actions, 2, m_errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  const int rc = ::posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  m_in = toChild[1];
  m_out = fromChild[0];
  if (rc != 0) {
    m_pid = -1;
    error = std::string("cannot start routersvc: ") + std::strerror(rc);
    return false;
  }
  for (;;) {
    const std::string line = ReadLine(30000);
    if (line.empty()) {
      error = "routersvc did not get ready";
      Stop();
      return false;
    }
    if (line.rfind("PORT ", 0) == 0) m_port = std::atoi(line.c_str() + 5);
    if (line == "READY") break;
  }
  m_address = m_tcp ? "127.0.0.1:" + std::to_string(m_port) : m_socket;
  ::setenv("VT_ROUTER_SERVICE", m_address.c_str(), 1);
  return true;
}

std::string CRouterServiceProcess::ReadLine(int realMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    const std::size_t nl = m_buffer.find('\n');
    if (nl != std::string::npos) {
      std::string line = m_buffer.substr(0, nl);
      m_buffer.erase(0, nl + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0 || m_out < 0) return {};
    pollfd p{m_out, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    const ssize_t n = ::read(m_out, buffer, sizeof buffer);
    if (n <= 0) return {};
    m_buffer.append(buffer, static_cast<std::size_t>(n));
  }
}

bool CRouterServiceProcess::Control(const std::string& line) {
  const std::string text = line + "\n";
  if (m_in < 0 || ::write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
  return ReadLine(30000) == "OK";
}

void CRouterServiceProcess::Kill() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
  }
  Stop();
}

int CRouterServiceProcess::Stop() {
  ::unsetenv("VT_ROUTER_SERVICE");
  // A service a test held still goes on before it is told to end: a
  // SIGCONT that came as it ended would cancel the stop its leak check
  // asks of it, and the check would wait for that stop for ever.
  if (m_pid > 0) ::kill(m_pid, SIGCONT);
  if (m_in >= 0) ::close(m_in);
  m_in = -1;
  int code = -1;
  if (m_pid > 0) {
    // The service's own end takes moments; the leak check of a sanitized
    // build after it stops every thread and waits for them, which on a core
    // shared with busy tests has taken over half a minute.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    int status = 0;
    for (;;) {
      const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
      if (done == m_pid) break;
      if (done < 0 && errno != EINTR) break;
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
        break;
      }
      ::usleep(5000);
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A service that was killed leaves its secret or its socket behind.
  if (m_port > 0) {
    const std::string secret = routerservice::ServiceSecretPath(static_cast<unsigned>(m_port));
    if (!secret.empty()) ::unlink(secret.c_str());
  }
  if (!m_socket.empty()) ::unlink(m_socket.c_str());
  m_pid = -1;
  if (m_out >= 0) ::close(m_out);
  m_out = -1;
  if (m_errorsOwed) {
    // What the service said belongs in the test's output all the same.
    const std::string errors = Errors();
    std::fwrite(errors.data(), 1, errors.size(), stderr);
    m_errorsOwed = false;
  }
  return code;
}

std::string CRouterServiceProcess::Errors() const {
  std::ifstream in(m_errors, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool CRouterServiceProcess::WaitForError(const std::string& text, int realMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    if (Errors().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::usleep(20000);
  }
}

std::vector<LoggedCall> CRouterServiceProcess::Calls() const {
  std::vector<LoggedCall> calls;
  std::ifstream in(m_log);
  std::string line;
  while (std::getline(in, line)) {
    LoggedCall call;
    if (ParseLoggedCall(line, call)) calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<LoggedCall> CRouterServiceProcess::Calls(const std::string& operation) const {
  std::vector<LoggedCall> out;
  for (LoggedCall& call : Calls())
    if (call.operation == operation) out.push_back(std::move(call));
  return out;
}

int RunRouterService(const std::vector<std::string>& args, std::string& errorText) {
  std::vector<std::string> argv{ROUTERSVC_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  int fromChild[2], toChild[2];
  if (::pipe2(fromChild, O_CLOEXEC) != 0 || ::pipe2(toChild, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 2);
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fromChild[1]);
  ::close(toChild[0]);
  // A service that does start ends as soon as its input closes.
  ::close(toChild[1]);
  if (rc != 0) {
    ::close(fromChild[0]);
    return -1;
  }
  errorText.clear();
  char buffer[512];
  for (ssize_t n; (n = ::read(fromChild[0], buffer, sizeof buffer)) > 0;) errorText.append(buffer, static_cast<std::size_t>(n));
  ::close(fromChild[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace routersvc::test
