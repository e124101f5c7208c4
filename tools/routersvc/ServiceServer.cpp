#include "tools/routersvc/ServiceServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "engine/service/ServiceHandshake.h"
#include "engine/service/ServiceSecret.h"
#include "engine/service/ServiceSocket.h"
#include "platform/core/Clock.h"
#include "platform/net/PeerTrust.h"
#include "tools/routersvc/OperationHandlers.h"
#include "tools/routersvc/ServiceSchema.h"

namespace routersvc {

using routerservice::ServiceOperation;
using routerservice::WireMessage;
using routerservice::WireValue;

namespace {

int g_signalPipe[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
  (void)n;
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The readable reasons of a call that found the database taken.
constexpr const char kAnotherProgram[] = "another program is saving to the router service; try again";
constexpr const char kAnotherSave[] = "another client is saving to the router service; try again";

// Removes the secret files of services that are gone: a service listens on
// its port before it writes its secret and until it ends, so a file whose
// port can be bound has no service behind it (killed, or ended without its
// clean-up). The port stays bound while the file goes, so that no service
// starting meanwhile loses its fresh secret.
void RemoveStaleSecrets(int ownPort) {
  const std::string own = routerservice::ServiceSecretPath(static_cast<unsigned>(ownPort), true);
  const std::size_t slash = own.rfind('/');
  if (own.empty() || slash == std::string::npos) return;
  const std::string folder = own.substr(0, slash);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || name.substr(dot) != ".secret" ||
        name.find_first_not_of("0123456789") != dot || dot > 5)
      continue;
    const long port = std::strtol(name.c_str(), nullptr, 10);
    if (port <= 0 || port > 65535 || port == ownPort) continue;
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) continue;
    const int one = 1;
    ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Every address at once: a service bound to another loopback address
    // (--bind 127.0.0.2) holds the port against this bind too.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      const std::string path = folder + "/" + name;
      if (::unlink(path.c_str()) == 0)
        std::fprintf(stderr, "routersvc: removed %s: no service listens on port %ld any more\n", path.c_str(), port);
    }
    ::close(probe);
  }
  ::closedir(dir);
}

// Who is at the other end of each new TCP connection, for the limit on the
// connections that wait for their hello: the user whose process holds the
// other end when it is on this machine (the kernel's tables name the user,
// not the process; a user's processes share what one of them could open
// alone), else the peer's address. One look at the tables for them all.
std::string AddressOf(int fd) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  char text[INET6_ADDRSTRLEN] = "unknown";
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    if (address.ss_family == AF_INET)
      ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
      ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
  }
  return std::string("address ") + text;
}

std::vector<std::string> TcpPeersOf(const std::vector<int>& fds) {
  const std::vector<std::optional<uid_t>> users = LocalTcpPeerUserIds(fds);
  std::vector<std::string> peers;
  for (std::size_t i = 0; i < fds.size(); ++i)
    peers.push_back(users[i] ? "user " + std::to_string(*users[i]) : AddressOf(fds[i]));
  return peers;
}

// How many connections may wait for their hello in all: kMaxUngreetedInAll,
// as far as the limit on open files leaves room for them beside the greeted
// connections and the service's own files (the limit is raised towards its
// hard limit when that helps), so that accepting never runs out of
// descriptors.
std::size_t UngreetedRoom() {
  constexpr rlim_t kOwnFiles = 32;
  const rlim_t wanted = kMaxUngreetedInAll + kMaxConnections + kOwnFiles;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
    return kMaxUngreetedInAll;
  if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > limit.rlim_cur) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit.rlim_cur = raised.rlim_cur;
    if (limit.rlim_cur >= wanted) return kMaxUngreetedInAll;
  }
  const rlim_t taken = kMaxConnections + kOwnFiles;
  const std::size_t room =
      limit.rlim_cur > taken + kMaxUngreeted ? static_cast<std::size_t>(limit.rlim_cur - taken) : kMaxUngreeted;
  std::fprintf(stderr, "routersvc: at most %zu connections wait for their hello in all: the limit on open files is %llu\n",
               room, static_cast<unsigned long long>(limit.rlim_cur));
  return room;
}

// A peer's refusals are said at most this often (real time: it bounds what
// a flood writes, whatever the clock's scale).
constexpr long long kRefusalLineNs = 1000LL * 1000 * 1000;
// Peers whose refusals are told apart; those beyond share one tally.
constexpr std::size_t kMaxTalliedPeers = 64;
constexpr const char kFurtherPeers[] = "further peers";

std::string FailureFrame(HRESULT code, const std::string& text) {
  WireMessage m;
  m.kind = WireMessage::kFailure;
  m.code = code;
  m.name = text;
  return routerservice::EncodeFrame(m);
}

}  // namespace

struct CServiceServer::Connection {
  int fd = -1;
  bool greeted = false;
  ConnectionState state;
  // Who is at the other end (TcpPeersOf, or the process on the socket).
  std::string peer;
  std::string in;
  // The answers not yet sent: out from sent on.
  std::string out;
  std::size_t sent = 0;
  std::size_t Unsent() const { return out.size() - sent; }
  // A call too long to take: the bytes still to drop, its name and length.
  std::size_t discard = 0;
  std::string longName;
  std::size_t longBytes = 0;
  // A save prepared while another client's is open waits for it (its
  // frame stays unread) until this moment of program time.
  bool waiting = false;
  DWORD waitUntil = 0;
  // Until it has greeted, the moment of program time its hello is due by.
  DWORD helloBy = 0;
  // Its hello was refused: closed once the refusal is written.
  bool closing = false;
  // Its unread answers passed the cap at this moment of program time;
  // told once on standard error.
  bool over = false;
  DWORD overSince = 0;
  bool toldOver = false;
  // Its turn ended with whole calls still unread: served again after the
  // others have had theirs.
  bool more = false;
};

CServiceServer::CServiceServer() = default;

CServiceServer::~CServiceServer() {
  for (auto& c : m_connections) ::close(c->fd);
  if (m_listener >= 0) ::close(m_listener);
  if (m_saving) m_save->RollbackSave();
  m_save.reset();
  if (!m_secretPath.empty()) ::unlink(m_secretPath.c_str());
  RemoveOwnSocket();
  m_log.Close();
  m_store.Close();
}

bool CServiceServer::Start(const ServerOptions& options, int& exitCode, std::string& error) {
  for (const ServiceOperation& op : routerservice::AllOperations()) {
    if (!AllHandlers().Find(op.iface, op.name)) {
      exitCode = 1;
      error = "no handler for " + op.name;
      return false;
    }
  }
  std::string message;
  const CServiceStore::OpenResult opened = m_store.Open(options.databasePath, message);
  if (opened != CServiceStore::OpenResult::kOpened && opened != CServiceStore::OpenResult::kCreated) {
    exitCode = 2;
    error = message;
    return false;
  }
  if (!options.logPath.empty() && !m_log.Open(options.logPath)) {
    exitCode = 1;
    error = "cannot write the log " + options.logPath;
    return false;
  }
  m_seq = m_log.LastSeq();
  m_maxUngreetedInAll = UngreetedRoom();
  if (!Listen(options, error)) {
    exitCode = 1;
    return false;
  }
  SetNonBlocking(m_listener);
  m_databasePath = options.databasePath;
  if (options.useSocket) {
    RemoveStaleSecrets(0);
  } else if (options.requireSecret) {
    RemoveStaleSecrets(m_port);
    if (!routerservice::WriteServiceSecret(static_cast<unsigned>(m_port), m_secret, error)) {
      exitCode = 1;
      return false;
    }
    m_secretPath = routerservice::ServiceSecretPath(static_cast<unsigned>(m_port));
  }
  return true;
}

bool CServiceServer::Listen(const ServerOptions& options, std::string& error) {
  if (!options.useSocket) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(options.tcpPort));
    const std::string where = options.tcpAddress + ":" + std::to_string(options.tcpPort);
    if (::inet_pton(AF_INET, options.tcpAddress.c_str(), &address.sin_addr) != 1) {
      error = "cannot listen on " + where + ": not an IPv4 address";
      return false;
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, SOMAXCONN) != 0) {
      error = "cannot listen on " + where + ": " + std::strerror(errno);
      return false;
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    return true;
  }
  const std::string path = options.socketPath.empty() ? routerservice::DefaultServiceSocketPath(true) : options.socketPath;
  if (path.empty()) {
    error = "no runtime folder of this user's own (mode 0700) for the service's socket";
    return false;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    error = "cannot listen on " + path + ": the path is longer than a socket's may be (" +
            std::to_string(sizeof address.sun_path - 1) + " bytes)";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      error = "cannot listen on " + path + ": a file that is not a socket is there";
      return false;
    }
    // A service that still listens keeps its socket; one that is gone left
    // it behind.
    routerservice::CServiceSocket probe;
    routerservice::ServiceEndpoint at;
    at.socketPath = path;
    const int refused = probe.Connect(at, 2000);
    if (refused == 0 || refused == ETIMEDOUT || refused == EAGAIN) {
      error = "a router service already listens on " + path + "; this one does not start";
      return false;
    }
    if (::unlink(path.c_str()) != 0) {
      error = "cannot remove the stale socket " + path + ": " + std::strerror(errno);
      return false;
    }
    std::fprintf(stderr, "routersvc: removed %s: no service listens on it any more\n", path.c_str());
  }
  m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The socket is made closed to others from the first, not opened after.
  const mode_t mask = ::umask(0177);
  const bool bound = m_listener >= 0 && ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(m_listener, SOMAXCONN) != 0) {
    error = "cannot listen on " + path + ": " + std::strerror(errno);
    if (bound) ::unlink(path.c_str());
    return false;
  }
  if (::lstat(path.c_str(), &st) == 0) m_socketInode = static_cast<unsigned long>(st.st_ino);
  m_socketPath = path;
  return true;
}

void CServiceServer::RemoveOwnSocket() {
  if (m_socketPath.empty()) return;
  // Only the socket this service made: a later service may have taken the
  // path.
  struct stat st {};
  if (::lstat(m_socketPath.c_str(), &st) == 0 && static_cast<unsigned long>(st.st_ino) == m_socketInode)
    ::unlink(m_socketPath.c_str());
  m_socketPath.clear();
}

std::string CServiceServer::Fail(ConnectionState& state, const ServiceOperation* op, const std::string& name,
                                 const std::vector<WireValue>& args, HRESULT code, const std::string& text) {
  CallRecord r;
  r.seq = ++m_seq;
  r.progId = routerservice::ProgIdOf(state.iface);
  r.operation = name;
  r.position = op ? op->position : -1;
  r.configuration = state.configuration;
  r.args = &args;
  r.result = code;
  r.error = text;
  m_log.Write(r);
  return FailureFrame(code, text);
}

std::string CServiceServer::Greet(ConnectionState& state, bool& greeted, const WireMessage& message) {
  if (greeted) return {};
  const auto text = [&message](std::size_t i) {
    return i < message.values.size() && message.values[i].type == WireValue::kText ? message.values[i].text
                                                                                     : std::string();
  };
  if (!m_secret.empty()) {
    // Over TCP neither side sends the secret: the service proves the
    // client's nonce and challenges it with its own.
    if (state.challenge.empty()) {
      const std::string nonce = text(2);
      if (nonce.size() < 16 || nonce.size() > 128) {
        std::fprintf(stderr, "routersvc: refused a client that did not ask for the service's challenge (%s)\n",
                     message.name.c_str());
        return FailureFrame(routerservice::kServiceNotAllowed,
                            "the client did not take the router service's challenge");
      }
      if (!routerservice::InterfaceOfProgId(message.name, state.iface))
        return FailureFrame(routerservice::kServiceUnknownProgId, "unknown ProgID " + message.name);
      state.client = text(1);
      state.challenge = routerservice::NewServiceNonce();
      WireMessage challenge;
      challenge.kind = WireMessage::kAnswer;
      challenge.values = {WireValue::Text(state.challenge),
                          WireValue::Text(routerservice::ServiceProof(m_secret, true, nonce))};
      return routerservice::EncodeFrame(challenge);
    }
    const std::string expected = routerservice::ServiceProof(m_secret, false, state.challenge);
    state.challenge.clear();
    if (!SameProof(text(0), expected)) {
      std::fprintf(stderr, "routersvc: refused a client that did not prove it holds the service's secret (%s)\n",
                   routerservice::ProgIdOf(state.iface));
      return FailureFrame(routerservice::kServiceNotAllowed,
                          "the client did not prove it holds the router service's secret");
    }
    greeted = true;
    WireMessage answer;
    answer.kind = WireMessage::kAnswer;
    return routerservice::EncodeFrame(answer);
  }
  if (!routerservice::InterfaceOfProgId(message.name, state.iface))
    return FailureFrame(routerservice::kServiceUnknownProgId, "unknown ProgID " + message.name);
  state.client = text(1);
  greeted = true;
  WireMessage answer;
  answer.kind = WireMessage::kAnswer;
  return routerservice::EncodeFrame(answer);
}

void CServiceServer::RollbackSave(const char* why) {
  if (!m_saving) return;
  if (m_save->HasWrites())
    std::fprintf(stderr, "routersvc: the save of %s was not reported: %s, nothing of it kept\n",
                 m_saveClient.c_str(), why);
  m_save->RollbackSave();
  EndSave();
}

void CServiceServer::EndSave() {
  m_store.SetBusyTimeout(kBusyTimeoutMs);
  m_saving = false;
  m_saveClient.clear();
  m_saveOwner = nullptr;
}

void CServiceServer::EndConnection(const ConnectionState& state) {
  if (m_saving && m_saveOwner == &state) RollbackSave("the connection that prepared it ended");
}

std::string CServiceServer::HandleMessage(ConnectionState& state, bool& greeted, const WireMessage& message) {
  if (message.kind == WireMessage::kHello) return Greet(state, greeted, message);
  if (message.kind != WireMessage::kCall || !greeted) return {};
  const ServiceOperation* op = routerservice::FindOperation(state.iface, message.name);
  if (!op)
    return Fail(state, nullptr, message.name, message.values, routerservice::kServiceUnknownOperation,
                message.name + ": unknown operation");
  if (const auto delay = m_delays.find(op->name); delay != m_delays.end()) Sleep(delay->second);
  auto pending = m_failures.find(op->name);
  if (pending != m_failures.end()) {
    std::vector<Pending>& list = pending->second;
    for (Pending& p : list) --p.remaining;
    auto hit = std::find_if(list.begin(), list.end(), [](const Pending& p) { return p.remaining <= 0; });
    if (hit != list.end()) {
      const Pending injected = *hit;
      list.erase(hit);
      return Fail(state, op, op->name, message.values, injected.code, injected.text);
    }
  }
  const std::string refusal = routerservice::CheckCall(*op, message);
  if (!refusal.empty()) return Fail(state, op, op->name, message.values, routerservice::kServiceRefused, refusal);

  const bool ownSave = m_saving && !state.client.empty() && state.client == m_saveClient;
  if (op->iface == routerservice::ServiceInterface::kEngineConfiguration && op->name == "PrepareSave" &&
      !state.client.empty()) {
    if (m_saving && !ownSave)
      return Fail(state, op, op->name, message.values, routerservice::kServiceBusy,
                  "PrepareSave: " + std::string(kAnotherSave));
    // A save prepared anew drops what its client's earlier one wrote.
    RollbackSave("its client prepared a new save");
    try {
      // The saves' own connection of the database, kept from the first.
      if (!m_save) {
        auto save = std::make_unique<CServiceStore>();
        std::string why;
        if (save->Open(m_databasePath, why) != CServiceStore::OpenResult::kOpened) throw CStoreError(why);
        m_save = std::move(save);
      }
      m_save->BeginSave();
    } catch (const CStoreError& failed) {
      if (failed.Busy())
        return Fail(state, op, op->name, message.values, routerservice::kServiceBusy,
                    op->name + ": " + kAnotherProgram);
      return Fail(state, op, op->name, message.values, routerservice::kServiceStoreFailed,
                  op->name + ": the database failed: " + failed.what());
    }
    m_saving = true;
    m_saveClient = state.client;
    m_saveOwner = &state;
    // The calls on the other connection must not wait for the save's lock:
    // this process holds it and would only wait for itself.
    m_store.SetBusyTimeout(0);
  }
  const bool inSave = m_saving && !state.client.empty() && state.client == m_saveClient;
  CServiceStore& store = inSave ? *m_save : m_store;
  const ConnectionState before = state;
  std::unique_ptr<CCallContext> context;
  // A call outside a save runs deferred; when another program's write came
  // between its reads and its write, it runs once more holding the write
  // lock from its start.
  for (bool immediate = false;; immediate = true) {
    context = std::make_unique<CCallContext>(store, state, *op, message);
    try {
      store.Begin(immediate);
      (*AllHandlers().Find(op->iface, op->name))(*context);
      store.Commit();
      break;
    } catch (const CRefusal& refused) {
      store.Rollback();
      state = before;
      return Fail(state, op, op->name, message.values, refused.Code(), refused.what());
    } catch (const CStoreError& failed) {
      store.Rollback();
      state = before;
      if (m_saving && !inSave)
        return Fail(state, op, op->name, message.values, routerservice::kServiceBusy,
                    op->name + ": another client's save is under way; nothing was stored");
      if (failed.Busy() && !inSave && !immediate) continue;
      if (failed.Busy())
        return Fail(state, op, op->name, message.values, routerservice::kServiceBusy,
                    op->name + ": " + kAnotherProgram);
      return Fail(state, op, op->name, message.values, routerservice::kServiceStoreFailed,
                  op->name + ": the database failed: " + failed.what());
    }
  }
  if (inSave && op->iface == routerservice::ServiceInterface::kEngineConfiguration &&
      op->name == "ReportConfigurationEvent") {
    // The save's closing event: all of it becomes the configuration at once.
    try {
      m_save->CommitSave();
    } catch (const CStoreError& failed) {
      m_save->RollbackSave();
      EndSave();
      return Fail(state, op, op->name, message.values, routerservice::kServiceStoreFailed,
                  op->name + ": the save could not be committed: " + failed.what());
    }
    EndSave();
    m_store.ReloadCounters();
  }
  WireMessage answer;
  answer.kind = WireMessage::kAnswer;
  answer.values = context->Answers();
  CallRecord r;
  r.seq = ++m_seq;
  r.progId = routerservice::ProgIdOf(state.iface);
  r.operation = op->name;
  r.position = op->position;
  r.configuration = state.configuration;
  r.args = &message.values;
  r.out = &answer.values;
  m_log.Write(r);
  return routerservice::EncodeFrame(answer);
}

std::string CServiceServer::RefuseLongCall(ConnectionState& state, const std::string& name, std::size_t bytes) {
  const ServiceOperation* op = routerservice::FindOperation(state.iface, name);
  return Fail(state, op, name, {}, routerservice::kServiceRefused,
              name + ": the call has " + std::to_string(bytes) + " bytes, more than " +
                  std::to_string(routerservice::kMaxCallBytes));
}

std::string CServiceServer::HandleControl(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word == "FAIL") {
    std::string operation;
    Pending p{};
    if (!(in >> operation >> p.remaining >> p.code) || p.remaining < 1) return "ERR FAIL <operation> <n> <code> <text>";
    std::getline(in >> std::ws, p.text);
    m_failures[operation].push_back(p);
    return "OK";
  }
  if (word == "DELAY") {
    std::string operation;
    long ms = -1;
    if (!(in >> operation >> ms) || ms < 0 || ms > 600000) return "ERR DELAY <operation> <ms>";
    if (ms == 0)
      m_delays.erase(operation);
    else
      m_delays[operation] = static_cast<unsigned>(ms);
    return "OK";
  }
  if (word == "ITEM") {
    // The category may hold blanks: the alarm type first, the number last.
    int alarmType = 0;
    if (!(in >> alarmType)) return "ERR ITEM <alarm type> <category> <number>";
    std::string rest;
    std::getline(in >> std::ws, rest);
    const std::size_t blank = rest.find_last_of(' ');
    if (blank == std::string::npos) return "ERR ITEM <alarm type> <category> <number>";
    char* end = nullptr;
    const long number = std::strtol(rest.c_str() + blank + 1, &end, 10);
    if (*end) return "ERR ITEM <alarm type> <category> <number>";
    try {
      m_store.Begin();
      m_store.Query("INSERT INTO category_items(id, alarm_type, category, number) VALUES(?, ?, ?, ?)")
          .Bind(1, m_store.NextId())
          .Bind(2, alarmType)
          .Bind(3, rest.substr(0, blank))
          .Bind(4, number)
          .Run();
      m_store.Commit();
    } catch (const CStoreError& e) {
      m_store.Rollback();
      return std::string("ERR ") + e.what();
    }
    return "OK";
  }
  return "ERR unknown command " + word;
}

bool CServiceServer::FlushConnection(Connection& c) {
  bool open = true;
  while (c.sent < c.out.size()) {
    const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (n > 0) {
      c.sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    open = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    break;
  }
  // What was sent leaves the buffer once it is half of it: moving the rest
  // up after every send cost a client catching up on many answers the
  // whole buffer per send (the kernel takes a few hundred kilobytes at a
  // time), and the other clients their turns meanwhile.
  if (c.sent == c.out.size()) {
    c.out.clear();
    c.sent = 0;
    if (c.out.capacity() > 4 * kTurnBytes) std::string().swap(c.out);
  } else if (c.sent >= c.out.size() / 2) {
    c.out.erase(0, c.sent);
    c.sent = 0;
  }
  return open;
}

bool CServiceServer::WaitsForTheSave(Connection& c, const WireMessage& message) {
  if (!m_saving || !c.greeted || message.kind != WireMessage::kCall || c.state.client.empty() ||
      c.state.client == m_saveClient || c.state.iface != routerservice::ServiceInterface::kEngineConfiguration ||
      message.name != "PrepareSave")
    return false;
  const DWORD now = GetTickCount();
  if (!c.waiting) {
    c.waiting = true;
    c.waitUntil = now + kSaveWaitMs;
  }
  // Past its time the call is answered: refused as busy.
  return static_cast<std::int32_t>(c.waitUntil - now) > 0;
}

void CServiceServer::ServeWaiting() {
  for (auto& owned : m_connections) {
    Connection& c = *owned;
    if (!c.waiting || c.fd < 0) continue;
    if (m_saving && static_cast<std::int32_t>(c.waitUntil - GetTickCount()) > 0) continue;
    ServeAndFlush(c);
  }
}

// The real milliseconds the service may sleep in poll: until the first
// waiting save's time, hello or reader's time is up, or for ever.
int CServiceServer::PollTimeout() const {
  const DWORD now = GetTickCount();
  std::int64_t first = -1;
  const auto until = [&](DWORD moment) {
    const std::int64_t left = std::max<std::int32_t>(1, static_cast<std::int32_t>(moment - now));
    if (first < 0 || left < first) first = left;
  };
  for (const auto& c : m_connections) {
    if (c->fd < 0) continue;
    if (c->more && !HeldBack(*c)) return 0;
    if (c->waiting) until(c->waitUntil);
    if (!c->greeted) until(c->helloBy);
    if (c->over) until(c->overSince + kPendingWaitMs);
  }
  std::int64_t real = first < 0 ? -1 : static_cast<std::int64_t>(ScaleTimeout(static_cast<DWORD>(first)));
  // The refusals' next lines are due in real time.
  const long long nowNs = RealNowNs();
  for (const auto& [peer, tally] : m_refusals) {
    const std::int64_t left = std::max<long long>(1, (tally.lineNs + kRefusalLineNs - nowNs + 999999) / 1000000);
    if (real < 0 || left < real) real = left;
  }
  return static_cast<int>(real);
}

// Takes every whole frame the connection has; clears fd to close it.
void CServiceServer::ServeConnection(Connection& c) {
  c.more = false;
  std::size_t turn = 0;
  for (;;) {
    // Past the caps on unread answers nothing more is answered until the
    // client reads.
    if (c.closing || HeldBack(c)) return;
    if (c.discard > 0) {
      const std::size_t drop = std::min(c.discard, c.in.size());
      c.in.erase(0, drop);
      c.discard -= drop;
      if (c.discard > 0) return;
      c.out += RefuseLongCall(c.state, c.longName, c.longBytes);
      continue;
    }
    std::uint32_t length = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.in.data());
    if (!routerservice::PeekFrameLength(bytes, c.in.size(), length)) return;
    if (length > routerservice::kMaxFrameBytes || (!c.greeted && 4u + length > kMaxHelloBytes)) {
      c.fd = -1;
      return;
    }
    if (length > routerservice::kMaxCallBytes) {
      // Only the name is read; the rest is dropped as it comes.
      const std::size_t need = std::min<std::size_t>(length, 3 + 0xFFFF);
      const std::string name = routerservice::PeekCallName(bytes + 4, std::min(c.in.size() - 4, need));
      if (name.empty()) {
        if (c.in.size() - 4 >= need || !c.greeted) c.fd = -1;
        return;
      }
      c.longName = name;
      c.longBytes = length;
      c.discard = 4 + static_cast<std::size_t>(length);
      continue;
    }
    if (c.in.size() < 4u + length) return;
    WireMessage message;
    const bool ok = routerservice::DecodeMessage(bytes + 4, length, message);
    if (ok && WaitsForTheSave(c, message)) return;
    c.in.erase(0, 4u + length);
    c.waiting = false;
    if (!ok) {
      c.fd = -1;
      return;
    }
    if (!c.greeted && message.kind == WireMessage::kHello && CountGreeted(true) >= kMaxConnections) {
      std::fprintf(stderr, "routersvc: refused a connection: %zu connections are open already\n",
                   CountGreeted(true));
      c.fd = -1;
      return;
    }
    const std::string answer = HandleMessage(c.state, c.greeted, message);
    if (answer.empty()) {
      c.fd = -1;
      return;
    }
    c.out += answer;
    // One client's batch of calls does not keep the others waiting: its
    // turn ends after so many answers or bytes of them.
    turn += answer.size();
    if (turn >= kTurnBytes) {
      c.more = true;
      return;
    }
    // A hello that was neither greeted nor challenged was refused.
    if (message.kind == WireMessage::kHello && !c.greeted && c.state.challenge.empty()) {
      c.closing = true;
      c.in.clear();
      return;
    }
  }
}

bool CServiceServer::ServeAndFlush(Connection& c) {
  for (;;) {
    const int fd = c.fd;
    const std::size_t unread = c.in.size();
    const bool blocked = HeldBack(c);
    ServeConnection(c);
    if (c.in.empty() && c.in.capacity() > 1024 * 1024) std::string().swap(c.in);
    if (c.fd < 0) {
      c.fd = fd;
      Drop(c, {});
      return false;
    }
    if (!FlushConnection(c)) {
      Drop(c, {});
      return false;
    }
    if (c.closing && c.Unsent() == 0) {
      Drop(c, {});
      return false;
    }
    const bool over = HeldBack(c);
    if (over && !c.over) {
      c.overSince = GetTickCount();
      // Once for the connection: a client reading slowly goes over and
      // back under the cap with every answer.
      if (!c.toldOver && c.Unsent() > kMaxPendingBytes)
        std::fprintf(stderr, "routersvc: stops serving a connection (%s) until it reads: %zu bytes of its answers wait\n",
                     c.state.client.c_str(), c.Unsent());
      else if (!c.toldOver)
        std::fprintf(stderr,
                     "routersvc: stops serving a connection (%s) until it reads: %zu bytes of its answers wait, %zu "
                     "of all connections'\n",
                     c.state.client.c_str(), c.Unsent(), UnsentBytes());
      c.toldOver = true;
    }
    c.over = over;
    // What the client read made room: its calls still unread are served.
    if (over || c.more || c.waiting || c.in.empty() || (!blocked && c.in.size() == unread)) return true;
  }
}

std::size_t CServiceServer::CountGreeted(bool greeted) const {
  std::size_t n = 0;
  for (const auto& c : m_connections) n += c->fd >= 0 && c->greeted == greeted ? 1 : 0;
  return n;
}

std::size_t CServiceServer::CountUngreetedOf(const std::string& peer) const {
  std::size_t n = 0;
  for (const auto& c : m_connections) n += c->fd >= 0 && !c->greeted && c->peer == peer ? 1 : 0;
  return n;
}

void CServiceServer::CloseUngreeted(int fd) {
  if (m_socketPath.empty()) {
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  }
  ::close(fd);
}

void CServiceServer::Refuse(int fd, const std::string& peer, const std::string& why) {
  CloseUngreeted(fd);
  // A line at once, then at most one a second while the peer's refusals go
  // on (ReportRefusals), so that a flood cannot fill the log.
  const std::string& key = m_refusals.size() < kMaxTalliedPeers || m_refusals.count(peer) ? peer : kFurtherPeers;
  const auto [tally, added] = m_refusals.try_emplace(key);
  tally->second.why = why;
  if (added) {
    tally->second.lineNs = RealNowNs();
    std::fprintf(stderr, "routersvc: refused a connection of %s: %s\n", key.c_str(), why.c_str());
  } else {
    ++tally->second.more;
  }
}

void CServiceServer::ReportRefusals() {
  const long long now = RealNowNs();
  for (auto it = m_refusals.begin(); it != m_refusals.end();) {
    Refusals& tally = it->second;
    if (now - tally.lineNs < kRefusalLineNs) {
      ++it;
    } else if (tally.more == 0) {
      it = m_refusals.erase(it);
    } else {
      std::fprintf(stderr, "routersvc: refused %zu more connections of %s in the last %lld ms: %s\n", tally.more,
                   it->first.c_str(), (now - tally.lineNs) / 1000000, tally.why.c_str());
      tally.more = 0;
      tally.lineNs = now;
      ++it;
    }
  }
}

void CServiceServer::AcceptRound() {
  std::vector<int> taken;
  while (taken.size() < kAcceptsPerRound) {
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) break;
    taken.push_back(fd);
  }
  const std::vector<std::string> peers = m_socketPath.empty() ? TcpPeersOf(taken) : std::vector<std::string>(taken.size());
  for (std::size_t i = 0; i < taken.size(); ++i) Accept(taken[i], peers[i]);
}

void CServiceServer::Accept(int fd, std::string peer) {
  if (!m_socketPath.empty()) {
    // The socket's mode keeps other users out; the peer's user id is
    // checked too, so that a mode loosened by hand lets no one in.
    uid_t uid = static_cast<uid_t>(-1);
    pid_t pid = 0;
    if (!PeerUserId(fd, uid, &pid) || uid != ::geteuid()) {
      std::fprintf(stderr, "routersvc: refused a connection of user id %u (process %d): the service serves its own user alone\n",
                   static_cast<unsigned>(uid), static_cast<int>(pid));
      ::close(fd);
      return;
    }
    peer = "process " + std::to_string(pid);
  }
  // The newest connection is the one refused, never an older one in its
  // place: the older one may be a client whose hello is on its way (on TCP
  // a challenge's round trip away), whom a peer opening connections faster
  // would otherwise keep out. Each peer has a share of its own, so that one
  // peer's connections cannot use up another's.
  const std::size_t waiting = CountGreeted(false);
  if (waiting >= m_maxUngreetedInAll) {
    Refuse(fd, peer, std::to_string(waiting) + " connections of all peers wait for their hello");
    return;
  }
  if (CountUngreetedOf(peer) >= kMaxUngreeted) {
    Refuse(fd, peer, std::to_string(kMaxUngreeted) + " of its connections wait for their hello");
    return;
  }
  const int one = 1;
  if (m_socketPath.empty()) ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto c = std::make_unique<Connection>();
  c->fd = fd;
  c->peer = std::move(peer);
  c->helloBy = GetTickCount() + kHelloWaitMs;
  m_connections.push_back(std::move(c));
}

void CServiceServer::DropOverdue() {
  const DWORD now = GetTickCount();
  for (auto& owned : m_connections) {
    Connection& c = *owned;
    if (c.fd < 0) continue;
    if (!c.greeted && static_cast<std::int32_t>(now - c.helloBy) >= 0)
      Drop(c, "it did not greet within " + std::to_string(kHelloWaitMs) + " ms");
    else if (c.over && now - c.overSince >= kPendingWaitMs)
      Drop(c, "it does not read its answers (" + std::to_string(c.Unsent()) + " bytes wait)");
  }
}

std::size_t CServiceServer::UnsentBytes() const {
  std::size_t total = 0;
  for (const auto& c : m_connections)
    if (c->fd >= 0) total += c->Unsent();
  return total;
}

bool CServiceServer::HeldBack(const Connection& c) const {
  return c.Unsent() > kMaxPendingBytes || (c.Unsent() > 0 && UnsentBytes() > kMaxPendingInAll);
}

std::size_t CServiceServer::BufferedBytes() const {
  std::size_t total = 0;
  for (const auto& c : m_connections)
    if (c->greeted) total += c->in.size();
  return total;
}

// Closes the connection (with a line on standard error when it is dropped
// for a reason) and rolls back a save it prepared.
void CServiceServer::Drop(Connection& c, const std::string& why) {
  if (!why.empty())
    std::fprintf(stderr, "routersvc: dropped a connection (%s): %s\n",
                 c.greeted ? c.state.client.c_str() : ("not greeted, of " + c.peer).c_str(), why.c_str());
  // A refused hello's answer is still on its way.
  if (c.fd >= 0 && !c.greeted && !c.closing)
    CloseUngreeted(c.fd);
  else if (c.fd >= 0)
    ::close(c.fd);
  c.fd = -1;
  c.in.clear();
  c.out.clear();
  c.sent = 0;
  EndConnection(c.state);
}

int CServiceServer::Run() {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  if (!m_socketPath.empty())
    std::printf("SOCKET %s\nREADY\n", m_socketPath.c_str());
  else
    std::printf("PORT %d\nREADY\n", m_port);
  std::fflush(stdout);
  std::string control;
  bool running = true;
  while (running) {
    std::vector<pollfd> fds;
    fds.push_back({m_listener, POLLIN, 0});
    fds.push_back({0, POLLIN, 0});
    fds.push_back({g_signalPipe[0], POLLIN, 0});
    for (const auto& c : m_connections) {
      const bool reads = !c->closing && !HeldBack(*c);
      fds.push_back({c->fd, static_cast<short>((reads ? POLLIN : 0) | (c->Unsent() == 0 ? 0 : POLLOUT)), 0});
    }
    if (::poll(fds.data(), fds.size(), PollTimeout()) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[2].revents) break;
    if (fds[1].revents) {
      char buffer[4096];
      const ssize_t n = ::read(0, buffer, sizeof buffer);
      if (n <= 0) break;
      control.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = control.find('\n')) != std::string::npos;) {
        std::string line = control.substr(0, nl);
        control.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::printf("%s\n", HandleControl(line).c_str());
        std::fflush(stdout);
      }
    }
    for (std::size_t i = 3; i < fds.size(); ++i) {
      Connection& c = *m_connections[i - 3];
      const short events = fds[i].revents;
      if (c.fd < 0 || (!events && !c.more)) continue;
      const bool reads = (fds[i].events & POLLIN) != 0;
      if (!reads && (events & (POLLHUP | POLLERR))) {
        Drop(c, {});
        continue;
      }
      if (reads && (events & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[65536];
        // Before its hello a connection is read no further than a hello.
        const std::size_t room = c.greeted ? sizeof buffer : std::min(sizeof buffer, kMaxHelloBytes + 1 - c.in.size());
        const ssize_t n = ::recv(c.fd, buffer, room, 0);
        if (n > 0) {
          if (c.greeted && BufferedBytes() + static_cast<std::size_t>(n) > kMaxBufferedBytes) {
            Drop(c, "the unread calls of all connections would pass " + std::to_string(kMaxBufferedBytes) + " bytes");
            continue;
          }
          c.in.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          Drop(c, {});
          continue;
        }
      }
      ServeAndFlush(c);
    }
    ServeWaiting();
    DropOverdue();
    // New connections after the others, whose ends and overdue hellos make
    // room first.
    if (fds[0].revents & POLLIN) AcceptRound();
    ReportRefusals();
    std::erase_if(m_connections, [](const std::unique_ptr<Connection>& c) { return c->fd < 0; });
  }
  for (auto& c : m_connections) ::close(c->fd);
  m_connections.clear();
  RollbackSave("the service ended");
  m_save.reset();
  ::close(m_listener);
  m_listener = -1;
  RemoveOwnSocket();
  m_log.Close();
  m_store.Close();
  return 0;
}

}  // namespace routersvc
