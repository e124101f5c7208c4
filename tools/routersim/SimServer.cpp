#include "tools/routersim/SimServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pty.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "comms/Dialect.h"
#include "tools/routersim/ScriptTable.h"

namespace routersim {
namespace {

std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// Program milliseconds since the simulator started: real time divided by
// the scale the test runs its clock at (VT_TIME_SCALE), as the suite's own
// clock counts.
double TimeScale() {
  static const double scale = [] {
    const char* env = std::getenv("VT_TIME_SCALE");
    double v = env && *env ? std::strtod(env, nullptr) : 1.0;
    if (!(v > 0.0)) v = 1.0;
    return v < 0.001 ? 0.001 : v > 1000.0 ? 1000.0 : v;
  }();
  return scale;
}

double ProgramMs() {
  static const std::uint64_t start = NowMs();
  return static_cast<double>(NowMs() - start) / TimeScale();
}

// Real milliseconds of a span of program milliseconds.
std::uint64_t RealMs(int programMs) {
  return static_cast<std::uint64_t>(static_cast<double>(programMs) * TimeScale() + 0.5);
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

const char* CheckName(norvex::CheckKind k) {
  switch (k) {
    case norvex::CheckKind::kNone: return "none";
    case norvex::CheckKind::kChecksum: return "sum";
    case norvex::CheckKind::kTableCrc: return "crc";
  }
  return "?";
}

// Longest line the simulator keeps; longer input is cut into pieces.
constexpr std::size_t kMaxRawLine = 4096;
// Unread input kept per connection, and lines handled per connection a round.
constexpr std::size_t kInCap = 64 * 1024;
constexpr int kLinesPerRound = 64;
// Replies waiting for a connection before its commands wait too; past the
// hard cap (broadcasts it never reads) it is closed.
constexpr std::size_t kOutSoftCap = 256 * 1024;
constexpr std::size_t kOutHardCap = 16 * 1024 * 1024;

}  // namespace

CSimServer::CSimServer(const SimOptions& options)
    : m_options(options), m_model(options.levels, options.destinations) {}

CSimServer::~CSimServer() {
  for (auto& c : m_conns)
    if (c->fd >= 0) ::close(c->fd);
  if (m_listenFd >= 0) ::close(m_listenFd);
  if (m_ptySlave >= 0) ::close(m_ptySlave);
  if (m_epoll >= 0) ::close(m_epoll);
  if (m_log) std::fclose(m_log);
}

bool CSimServer::Start(std::string& error) {
  ProgramMs();  // the log's times count from here
  if (!m_options.scriptPath.empty() && !m_model.Script().Load(m_options.scriptPath, error)) return false;
  if (!m_options.devicesPath.empty() && !m_model.Devices().Load(m_options.devicesPath, error)) return false;
  m_model.Files().SetRoot(m_options.filesPath);
  m_model.SetSalvoFile(m_options.salvosPath);
  m_model.PrepareDeviceFolders();
  if (!m_options.logPath.empty()) {
    m_log = std::fopen(m_options.logPath.c_str(), "ab");
    if (!m_log) {
      error = "cannot write " + m_options.logPath + ": " + std::strerror(errno);
      return false;
    }
  }
  if (m_options.tcpPort >= 0) {
    if (!Listen(m_options.tcpPort, error)) return false;
    Say("PORT " + std::to_string(m_port));
  }
  if (m_options.pty) {
    int master = -1;
    char name[256] = {0};
    if (openpty(&master, &m_ptySlave, name, nullptr, nullptr) != 0) {
      error = std::string("openpty: ") + std::strerror(errno);
      return false;
    }
    // The simulator keeps the slave open too: the line then never hangs up
    // when the link closes it, and it starts raw, so nothing is echoed back
    // before the link sets its own modes.
    termios tio{};
    tcgetattr(m_ptySlave, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_ptySlave, TCSANOW, &tio);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(m_ptySlave, F_SETFD, FD_CLOEXEC);
    SetNonBlocking(master);
    auto c = std::make_unique<Conn>();
    c->id = 0;
    c->fd = master;
    c->pty = true;
    c->modem = m_options.modem;
    c->dataMode = !m_options.modem;
    m_conns.push_back(std::move(c));
    Say(std::string("PTY ") + name);
  }
  Say("READY");
  return true;
}

bool CSimServer::Listen(int port, std::string& error) {
  m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sa.sin_port = htons(static_cast<uint16_t>(port));
  if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(m_listenFd, 16) != 0) {
    error = std::string("cannot listen: ") + std::strerror(errno);
    ::close(m_listenFd);
    m_listenFd = -1;
    return false;
  }
  socklen_t len = sizeof sa;
  getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&sa), &len);
  SetNonBlocking(m_listenFd);
  m_listenWatched = false;
  m_port = ntohs(sa.sin_port);
  return true;
}

void CSimServer::Say(const std::string& text) {
  // What a command did is on the wire and in the log before its answer.
  FlushAll();
  std::string line = text + "\n";
  ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
  (void)n;
}

void CSimServer::LogLine(const std::string& text) {
  if (!m_log) return;
  std::fputs(text.c_str(), m_log);
  std::fputc('\n', m_log);
  // Flushed once a round, right after the replies went out (so the file
  // write is not in the reply's way), and before every answer on standard
  // output: tests read the log while the simulator runs, and ask "sync"
  // first when they read it after a reply.
}

CSimServer::Conn* CSimServer::FindConn(int id) {
  for (auto& c : m_conns)
    if (c->id == id && c->fd >= 0) return c.get();
  return nullptr;
}

namespace {

// The poll set's keys beside the connections' ids.
constexpr std::uint64_t kControlKey = ~0ull;
constexpr std::uint64_t kListenKey = ~0ull - 1;

bool Watch(int epoll, int op, int fd, std::uint32_t events, std::uint64_t key) {
  epoll_event ev{};
  ev.events = events;
  ev.data.u64 = key;
  return epoll_ctl(epoll, op, fd, &ev) == 0;
}

}  // namespace

int CSimServer::Run() {
  SetNonBlocking(STDIN_FILENO);
  // The poll set lasts from round to round: a connection's entry changes
  // only when what it waits for does.
  m_epoll = epoll_create1(EPOLL_CLOEXEC);
  if (m_epoll < 0) return 1;
  // Standard input that cannot be watched (a regular file) is always
  // readable, as poll() has it.
  const bool controlAlways = !Watch(m_epoll, EPOLL_CTL_ADD, STDIN_FILENO, EPOLLIN, kControlKey);
  epoll_event events[64];
  while (!m_quit) {
    if (m_listenFd >= 0 && !m_listenWatched)
      m_listenWatched = Watch(m_epoll, EPOLL_CTL_ADD, m_listenFd, EPOLLIN, kListenKey);
    int timeout = controlAlways ? 0 : 200;
    for (auto& c : m_conns) {
      std::uint32_t want = c->out.empty() ? 0u : static_cast<std::uint32_t>(EPOLLOUT);
      if (c->in.size() < kInCap && Backlog(*c) < kOutSoftCap) want |= EPOLLIN;
      if (c->watched != static_cast<int>(want) &&
          Watch(m_epoll, c->watched < 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, c->fd, want,
                static_cast<std::uint64_t>(c->id)))
        c->watched = static_cast<int>(want);
      c->revents = 0;
      if (Ready(*c)) timeout = 0;  // input waits for its turn
    }
    std::uint64_t now = NowMs();
    for (const Delayed& d : m_delayed)
      timeout = std::min<int>(timeout, d.due <= now ? 0 : static_cast<int>(d.due - now));
    int n = epoll_wait(m_epoll, events, 64, timeout);
    if (n < 0 && errno != EINTR) return 1;
    bool control = controlAlways, listen = false;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t key = events[i].data.u64;
      if (key == kControlKey)
        control = true;
      else if (key == kListenKey)
        listen = true;
      else if (Conn* c = FindConn(static_cast<int>(key)))
        c->revents |= events[i].events;
    }

    if (control) ReadControl();
    // A control command may have closed or reopened the listener meanwhile.
    if (listen && m_listenFd >= 0) Accept();
    // Connections accepted this round were not waited for: they found nothing.
    for (std::size_t i = 0; i < m_conns.size(); ++i) {
      Conn& c = *m_conns[i];
      const std::uint32_t re = c.revents;
      if (c.fd < 0 || !re) continue;
      if (re & (EPOLLIN | EPOLLHUP | EPOLLERR)) ReadConn(c);
      if (c.fd >= 0 && (re & EPOLLOUT)) Flush(c);
    }
    // One share of each connection's lines a round, in turn.
    for (std::size_t i = 0; i < m_conns.size(); ++i)
      if (m_conns[i]->fd >= 0 && Ready(*m_conns[i])) Serve(*m_conns[i], false);

    if (!m_delayed.empty()) {
      now = NowMs();
      std::vector<Delayed> due;
      auto it =
          std::stable_partition(m_delayed.begin(), m_delayed.end(), [now](const Delayed& d) { return d.due > now; });
      due.assign(it, m_delayed.end());
      m_delayed.erase(it, m_delayed.end());
      for (const Delayed& d : due) {
        m_delayedBytes -= d.bytes.size();
        Conn* own = d.broadcast ? nullptr : FindConn(d.connId);
        if (own) own->delayed -= d.bytes.size();
        Deliver(d.connId, d.broadcast, d.bytes);
      }
    }

    FlushAll();
    m_conns.erase(std::remove_if(m_conns.begin(), m_conns.end(), [](const auto& c) { return c->fd < 0; }),
                  m_conns.end());
  }
  return 0;
}

void CSimServer::Accept() {
  for (;;) {
    int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto c = std::make_unique<Conn>();
    c->id = m_nextId++;
    c->fd = fd;
    LogLine("LK\t" + std::to_string(c->id) + "\tconnected");
    m_conns.push_back(std::move(c));
  }
}

void CSimServer::CloseConn(Conn& c) {
  if (c.fd < 0) return;
  ::close(c.fd);
  c.fd = -1;
  LogLine("LK\t" + std::to_string(c.id) + "\tclosed");
  auto gone = std::remove_if(m_delayed.begin(), m_delayed.end(),
                             [&c](const Delayed& d) { return !d.broadcast && d.connId == c.id; });
  for (auto it = gone; it != m_delayed.end(); ++it) m_delayedBytes -= it->bytes.size();
  m_delayed.erase(gone, m_delayed.end());
  c.delayed = 0;
  c.in.clear();
  c.out.clear();
}

void CSimServer::ReadConn(Conn& c) {
  if (c.in.size() >= kInCap) return;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(c.fd, buf, std::min(sizeof buf, kInCap - c.in.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
      // The pty never ends (the simulator holds the slave); a socket does,
      // after what it sent before is handled.
      if (!c.pty) {
        Serve(c, true);
        CloseConn(c);
      }
      return;
    }
    c.in.append(buf, static_cast<std::size_t>(n));
    return;
  }
}

bool CSimServer::Ready(const Conn& c) const { return !c.in.empty() && Backlog(c) < kOutSoftCap; }

void CSimServer::Serve(Conn& c, bool all) {
  std::size_t i = 0;
  int handled = 0;
  auto more = [&] { return all || (handled < kLinesPerRound && Backlog(c) < kOutSoftCap); };
  for (; i < c.in.size() && c.fd >= 0 && more(); ++i) {
    char ch = c.in[i];
    if (c.discarding) {
      if (ch == '\r' || ch == '\n') c.discarding = false;
      continue;
    }
    c.partial += ch;
    if (ch == '\r' || ch == '\n') {
      std::string raw;
      raw.swap(c.partial);
      // The LF of a CR LF pair carries nothing; a lone CR is a command.
      if (raw != "\n") {
        HandleLine(c, raw);
        ++handled;
      }
      continue;
    }
    if (c.modem && c.dataMode && c.partial == "+++") {
      c.partial.clear();
      c.dataMode = false;
      LogLine("RX\t" + std::to_string(c.id) + "\tprefix=0 check=none cr=0\tescape\t+++");
      ModemSay(c, "OK");
      continue;
    }
    if (c.partial.size() > kMaxRawLine) {
      std::string raw;
      raw.swap(c.partial);
      c.discarding = true;
      HandleLine(c, raw);
      ++handled;
    }
  }
  c.in.erase(0, i);
}

void CSimServer::HandleLine(Conn& c, const std::string& raw) {
  if (c.modem && !c.dataMode) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    LogLine("RX\t" + std::to_string(c.id) + "\tprefix=0 check=none cr=" + (raw.back() == '\r' ? "1" : "0") +
            "\tmodem\t" + norvex::EscapeBytes(raw));
    HandleModemCommand(c, line);
    return;
  }
  std::string forInspect = raw;
  if (!forInspect.empty() && forInspect.back() == '\n') forInspect.pop_back();
  norvex::FrameInfo fi = norvex::InspectCommand(forInspect);
  std::string verdict;
  std::vector<Reply> replies;
  // A silence armed for a line: that line is the first not answered.
  if (!m_silent && !m_silenceFrom.empty() && CScriptTable::PatternMatches(m_silenceFrom, fi.body)) {
    m_silent = true;
    m_silenceFrom.clear();
  }
  // An outage armed for a line: the router goes away as that line comes,
  // every connection cut and no new one taken, until "listen on".
  if (!m_outageFrom.empty() && CScriptTable::PatternMatches(m_outageFrom, fi.body)) {
    m_outageFrom.clear();
    LogLine("RX\t" + std::to_string(c.id) + "\tprefix=0 check=none cr=0\toutage\t" + norvex::EscapeBytes(raw));
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
    for (auto& conn : m_conns)
      if (!conn->pty) CloseConn(*conn);
    return;
  }
  if (m_silent) {
    verdict = "silent";
  } else if (fi.body.empty()) {
    verdict = "empty";
  } else if (norvex::Command cmd; m_swallowDst >= 0 && norvex::ParseCommand(fi.body, cmd) &&
                                  cmd.kind == norvex::Command::kTake && cmd.dst == m_swallowDst) {
    verdict = "swallowed";
  } else {
    replies = m_model.Handle(fi.body, verdict);
    // A file data packet ends in hexadecimal digits, so its last two or four
    // may happen to be a valid check of the rest. When the packet read so is
    // dropped, it came without a check: it is read again whole.
    if (verdict == "file data dropped" && fi.check != norvex::CheckKind::kNone) {
      std::string whole = forInspect;
      if (!whole.empty() && whole.back() == '\r') whole.pop_back();
      if (fi.prefix) whole.erase(0, 2);
      replies = m_model.Handle(whole, verdict);
      fi.check = norvex::CheckKind::kNone;
    }
  }
  std::string line = "RX\t" + std::to_string(c.id);
  line += fi.prefix ? "\tprefix=1 check=" : "\tprefix=0 check=";
  line += CheckName(fi.check);
  line += fi.cr ? " cr=1\t" : " cr=0\t";
  line += verdict;
  line += '\t';
  norvex::AppendEscapedBytes(line, raw);
  if (m_options.logTimes) line += "\tt=" + std::to_string(static_cast<long long>(ProgramMs()));
  LogLine(line);
  for (const Reply& r : replies) Emit(c, r);
}

void CSimServer::HandleModemCommand(Conn& c, const std::string& line) {
  std::string up;
  for (char ch : line) up += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (up.empty()) return;
  if (up.rfind("AT", 0) != 0) {
    ModemSay(c, "ERROR");
    return;
  }
  if (up.rfind("ATD", 0) == 0) {
    if (m_busy > 0) {
      --m_busy;
      ModemSay(c, "BUSY");
    } else if (m_noAnswer > 0) {
      --m_noAnswer;  // the call rings out; the caller gives up by itself
    } else {
      ModemSay(c, "CONNECT 9600");
      c.dataMode = true;
    }
    return;
  }
  ModemSay(c, "OK");  // ATH, ATZ, init strings: all fine
}

void CSimServer::ModemSay(Conn& c, const char* word) {
  Append(c, std::string("\r\n") + word + "\r\n");
}

void CSimServer::Emit(Conn& c, const Reply& reply) {
  std::string bytes = norvex::FrameReply(reply.text);
  if (m_corruptNext) {
    m_corruptNext = false;
    // Turn the checksum's last digit into a different one.
    char& d = bytes[bytes.size() - 2];
    d = d == '0' ? '1' : '0';
  }
  if (reply.delayMs > 0 && !reply.broadcast) {
    QueueLater(c, bytes, RealMs(reply.delayMs) + static_cast<std::uint64_t>(m_delayMs));
    return;
  }
  Queue(&c, reply.broadcast, bytes);
}

void CSimServer::QueueLater(Conn& c, const std::string& bytes, std::uint64_t realMs) {
  if (m_delayedBytes + bytes.size() > kOutHardCap) {
    LogLine("LK\t" + std::to_string(c.id) + "\tdelay queue full, reply dropped");
    return;
  }
  m_delayed.push_back(Delayed{NowMs() + realMs, c.id, false, bytes});
  m_delayedBytes += bytes.size();
  c.delayed += bytes.size();
}

void CSimServer::Queue(Conn* c, bool broadcast, const std::string& bytes) {
  int id = c ? c->id : -1;
  if (m_delayMs > 0) {
    if (m_delayedBytes + bytes.size() > kOutHardCap) {
      LogLine("LK\t" + std::to_string(id) + "\tdelay queue full, reply dropped");
      return;
    }
    m_delayed.push_back(Delayed{NowMs() + static_cast<std::uint64_t>(m_delayMs), id, broadcast, bytes});
    m_delayedBytes += bytes.size();
    if (c && !broadcast) c->delayed += bytes.size();
    return;
  }
  Deliver(id, broadcast, bytes);
}

void CSimServer::Deliver(int connId, bool broadcast, const std::string& bytes) {
  if (broadcast) {
    Broadcast(bytes);
    return;
  }
  if (Conn* c = FindConn(connId)) Append(*c, bytes);
}

void CSimServer::Broadcast(const std::string& bytes) {
  for (auto& c : m_conns)
    if (c->fd >= 0 && c->dataMode) Append(*c, bytes);
}

void CSimServer::Append(Conn& c, const std::string& bytes) {
  if (c.fd < 0) return;
  if (c.out.size() + bytes.size() > kOutHardCap) {
    LogLine("LK\t" + std::to_string(c.id) + "\toutput queue full");
    CloseConn(c);
    return;
  }
  if (m_log) {
    std::string line = "TX\t" + std::to_string(c.id) + "\t";
    norvex::AppendEscapedBytes(line, bytes);
    LogLine(line);
  }
  // Sent at the end of the round (FlushAll), with the log that tells it.
  c.out += bytes;
}

void CSimServer::FlushAll() {
  for (auto& c : m_conns)
    if (c->fd >= 0 && !c->out.empty()) Flush(*c);
  if (m_log) std::fflush(m_log);
}

void CSimServer::Flush(Conn& c) {
  while (!c.out.empty() && c.fd >= 0) {
    ssize_t n = c.pty ? ::write(c.fd, c.out.data(), c.out.size())
                      : ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      c.out.erase(0, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (!c.pty) CloseConn(c);
    return;
  }
}

void CSimServer::ReadControl() {
  char buf[4096];
  bool ended = false;
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      ended = true;
      break;
    }
    m_control.append(buf, static_cast<std::size_t>(n));
  }
  std::size_t nl;
  while (!m_quit && (nl = m_control.find('\n')) != std::string::npos) {
    std::string line = m_control.substr(0, nl);
    m_control.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) Control(line);
  }
  // Whoever started us is gone: the commands it sent are done, then we go.
  if (ended) m_quit = true;
}

void CSimServer::Control(const std::string& line) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  std::string rest;
  std::size_t sp = line.find(' ');
  if (sp != std::string::npos) rest = line.substr(sp + 1);
  auto number = [&in](int& v) { return static_cast<bool>(in >> v); };
  int a = 0, b = 0, c = 0;

  if (cmd == "silence" && rest.compare(0, 5, "from ") == 0 && rest.size() > 5) {
    m_silenceFrom = rest.substr(5);
  } else if (cmd == "outage" && rest.compare(0, 5, "from ") == 0 && rest.size() > 5 && m_options.tcpPort >= 0) {
    m_outageFrom = rest.substr(5);
  } else if (cmd == "silence") {
    m_silent = rest != "off";
    m_silenceFrom.clear();
  } else if (cmd == "delay" && number(a)) {
    m_delayMs = std::max(0, a);
  } else if (cmd == "drop") {
    for (auto& conn : m_conns)
      if (!conn->pty) CloseConn(*conn);
  } else if (cmd == "listen" && m_options.tcpPort >= 0 && (rest == "on" || rest == "off")) {
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
    std::string error;
    if (rest == "on" && !Listen(m_port, error)) {
      Say("ERR " + error);
      return;
    }
  } else if (cmd == "corrupt") {
    m_corruptNext = true;
  } else if (cmd == "send" && !rest.empty()) {
    Queue(nullptr, true, norvex::FrameReply(rest));
  } else if (cmd == "sendraw" && !rest.empty()) {
    Queue(nullptr, true, norvex::UnescapeBytes(rest));
  } else if (cmd == "signal" && number(a) && number(b) && number(c)) {
    if (a < 0 || a >= m_options.levels || b < 0 || b >= m_options.destinations) {
      Say("ERR no such source");
      return;
    }
    Reply r = m_model.SetSignal(a, b, c);
    Queue(nullptr, true, norvex::FrameReply(r.text));
  } else if (cmd == "script" && m_model.Script().AddRule(rest)) {
  } else if ((cmd == "device" || cmd == "device+" || cmd == "slot" || cmd == "caret" ||
              CMorvessaFrames::IsFrameLine(cmd) || CStravelFrames::IsFrameLine(cmd)) &&
             m_model.Devices().AddLine(line)) {
    m_model.PrepareDeviceFolders();
  } else if (CAltrivonFrames::IsFrameLine(cmd)) {
    std::vector<std::string> log;
    if (!m_model.Devices().Altrivon().AddLine(line, &log)) {
      Say("ERR " + line);
      return;
    }
    for (const std::string& l : log) LogLine(l);
  } else if (cmd == "store" && m_model.Files().AddLine(line)) {
  } else if (cmd == "panel") {
    std::vector<std::string> log, send;
    if (!m_model.Panels().Control(rest, log, send)) {
      Say("ERR " + line);
      return;
    }
    for (const std::string& l : log) LogLine(l);
    for (const std::string& l : send) Queue(nullptr, true, norvex::FrameReply(l));
  } else if (cmd == "busy" && number(a)) {
    m_busy = a;
  } else if (cmd == "noanswer" && number(a)) {
    m_noAnswer = a;
  } else if (cmd == "carrier") {
    for (auto& conn : m_conns) {
      if (conn->modem && conn->dataMode) {
        Append(*conn, "\r\nNO CARRIER\r\n");
        conn->dataMode = false;
      }
    }
  } else if (cmd == "hold") {
    std::string kind, state;
    int owner = 0;
    if (!(in >> kind) || (kind != "lock" && kind != "protect") || !number(a) || !number(b) || !(in >> owner) ||
        !(in >> state) || (state != "on" && state != "off") || a < 0 || a >= m_options.levels || b < 0 ||
        b >= m_options.destinations || owner < 0 || owner > 0xFFFF) {
      Say("ERR " + line);
      return;
    }
    std::string verdict;
    m_model.Handle(norvex::FormatLockCommand(kind == "lock" ? 'L' : 'P', a, b, owner, state == "on"), verdict);
    LogLine("LK\t-\thold " + verdict);
  } else if (cmd == "swallow" && (rest == "off" || number(a))) {
    m_swallowDst = rest == "off" ? -1 : a;
  } else if (cmd == "sync") {
    // Nothing to do: the answer comes after the log is on disk.
  } else if (cmd == "quit") {
    m_quit = true;
  } else {
    Say("ERR " + line);
    return;
  }
  Say("OK " + cmd);
}

}  // namespace routersim
