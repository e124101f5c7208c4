// CServiceServer: the router service's process: the store, a listener (a
// Unix-domain socket in the user's runtime folder, only the user's own
// processes let in; or a TCP port, on which a client proves it holds the
// service's secret, ServiceHandshake.h), one connection per client object
// (greeted with its ProgID and the name of its client process, then
// one call after another, each call one transaction of the store), the call
// log, and the control lines on standard input that tests use.
//
// A save is whole or not at all: PrepareSave opens the save of its client
// (every connection of that process), whose calls then run in one
// transaction on a database connection of their own, each call a savepoint
// of it; ReportConfigurationEvent commits it. When the connection that
// prepared the save ends first, or the service ends, nothing of it is kept.
// Until the commit every other client reads the configuration as it was;
// another client's write meanwhile is refused, and another client's
// PrepareSave waits its turn (up to kSaveWaitMs of program time, then it is
// refused as busy). The save holds the database's write lock from
// PrepareSave on, so another program writing the same database file waits
// for it too, as this service waits for that program's writes (up to
// kBusyTimeoutMs); what still finds the database taken fails with
// kServiceBusy and a reason in words.
//
// The service guards itself, each with a line on standard error: a
// connection must greet within kHelloWaitMs of program time and may send no
// more than kMaxHelloBytes before it has, and a refused hello closes it. At
// most kMaxUngreeted connections of one peer wait for their hello at a time
// (the peer: the client's process on the socket; on TCP the user whose
// process holds the other end when that is on this machine, else the
// peer's address), and at most kMaxUngreetedInAll of all peers (fewer when
// the limit on open files leaves less room): a new connection past either
// is refused at once, never an older one closed in its place, so that
// connections which never greet, however fast they come, cannot keep out a
// client whose hello is on its way; a connection taken ends only for what
// it does itself. A peer's refusals are said at once, then at most once a
// second with how many there were since. The listener is taken
// kAcceptsPerRound connections a round, so that a flood of them does not
// hold up the connections already taken. At most kMaxConnections greeted
// connections, with at most kMaxBufferedBytes of unread calls in all. A
// connection whose unread answers pass kMaxPendingBytes, or that has any
// while those of all connections pass kMaxPendingInAll, is not served
// further until it reads (said the first time), and is dropped when it
// stays so for kPendingWaitMs; a client that has read all its answers is
// always served.
//
// Stale secret files, of services on ports nothing listens on any more, are
// removed at start, and so is a socket at the service's path that nothing
// listens on; a socket a service still listens on is left to it (the
// start fails).
//
// The control lines:
//
//   FAIL <operation> <n> <code> <text>   the n-th next call of that
//                                        operation fails with the code and
//                                        text, and runs nothing
//   ITEM <alarm type> <category> <number>
//                                        adds an alarm category item
//   DELAY <operation> <ms>               every later call of that operation
//                                        first waits ms of program time (0
//                                        ends the wait): a slow service
//
// each answered "OK" (or "ERR <reason>") on standard output, after
// "SOCKET <path>" (or "PORT <n>" on TCP) and "READY" at start. The service
// ends, closing the database cleanly, when standard input closes or on
// SIGTERM. A frame that is not a message closes that connection only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/service/ServiceOperations.h"
#include "tools/routersvc/CallContext.h"
#include "tools/routersvc/CallLog.h"
#include "tools/routersvc/ServiceStore.h"

namespace routersvc {

struct ServerOptions {
  std::string databasePath;
  std::string logPath;
  // Listens on a Unix-domain socket: the path, or the user's own
  // (DefaultServiceSocketPath) when empty. Otherwise on TCP (what an
  // in-process server of the fuzz target takes).
  bool useSocket = false;
  std::string socketPath;
  std::string tcpAddress = "127.0.0.1";
  int tcpPort = 0;  // 0: any free port
  // On TCP: the service writes a secret for its port (ServiceSecret.h) and
  // lets in only a client that proves it holds it.
  bool requireSecret = false;
};

constexpr std::size_t kMaxConnections = 64;
// How long a client's PrepareSave waits for another client's save to end
// (program time), well inside the minute a client waits for an answer.
constexpr unsigned kSaveWaitMs = 30000;
constexpr std::size_t kMaxBufferedBytes = 64u * 1024u * 1024u;
constexpr std::size_t kMaxPendingBytes = 80u * 1024u * 1024u;
constexpr std::size_t kMaxPendingInAll = 2 * kMaxPendingBytes;
// Connections that wait for their hello: of one peer, and of all.
constexpr std::size_t kMaxUngreeted = 8;
constexpr std::size_t kMaxUngreetedInAll = 256;
// New connections taken from the listener between two turns of the others.
constexpr std::size_t kAcceptsPerRound = 16;
constexpr unsigned kHelloWaitMs = 5000;
constexpr unsigned kPendingWaitMs = 30000;
// How many bytes of answers one connection gets in one turn before the
// other connections get theirs.
constexpr std::size_t kTurnBytes = 1024u * 1024u;
// A hello is a short ProgID and a few texts (a nonce or a proof, the
// client's name), none longer than a call's text may be: its whole frame is no longer.
constexpr std::size_t kMaxHelloBytes = 4 + 1 + 2 + 255 + 4 + 4 + 4 * (1 + 4 + routerservice::kMaxTextBytes);

class CServiceServer {
 public:
  CServiceServer();
  ~CServiceServer();
  CServiceServer(const CServiceServer&) = delete;
  CServiceServer& operator=(const CServiceServer&) = delete;

  // Opens the store and the listener; false with the exit code (2 for a
  // refused database, 1 otherwise) and the reason.
  bool Start(const ServerOptions& options, int& exitCode, std::string& error);
  // Serves until standard input closes or SIGTERM; the exit code.
  int Run();

  // One message of a greeted or new connection, as the server answers it
  // (also what the fuzz target drives): the answer frame, empty when the
  // connection is to be closed.
  std::string HandleMessage(ConnectionState& state, bool& greeted, const routerservice::WireMessage& message);
  // The connection of that state has ended: a save it prepared and did not
  // report is rolled back.
  void EndConnection(const ConnectionState& state);
  // True while a save is open.
  bool Saving() const { return m_saving; }
  // The answer to a call longer than a call may be.
  std::string RefuseLongCall(ConnectionState& state, const std::string& name, std::size_t bytes);
  // One control line; the reply line (without its end).
  std::string HandleControl(const std::string& line);

  CServiceStore& Store() { return m_store; }
  int Port() const { return m_port; }
  const std::string& SocketPath() const { return m_socketPath; }

 private:
  struct Pending {
    int remaining;
    HRESULT code;
    std::string text;
  };
  struct Connection;
  // A peer's refusals since its last line on standard error (real time).
  struct Refusals {
    long long lineNs = 0;
    std::size_t more = 0;
    std::string why;
  };

  std::string Fail(ConnectionState& state, const routerservice::ServiceOperation* op, const std::string& name,
                   const std::vector<routerservice::WireValue>& args, HRESULT code, const std::string& text);
  void ServeConnection(Connection& c);
  // Serves what the connection has unread and writes what it can of the
  // answers; false when the connection was dropped.
  bool ServeAndFlush(Connection& c);
  // Closes connections whose hello or whose reader is overdue.
  void DropOverdue();
  // Takes up to kAcceptsPerRound new connections, so that a flood of them
  // waits its turn behind the connections already taken (the kernel's
  // queue holds the rest), and looks up their peers together.
  void AcceptRound();
  // Takes a new connection of that peer (on the socket: its process, found
  // here), or refuses it when its peer (or every peer) has as many waiting
  // for their hello as it may.
  void Accept(int fd, std::string peer);
  // Closes a new connection at once, saying so (at most once a second a
  // peer, ReportRefusals).
  void Refuse(int fd, const std::string& peer, const std::string& why);
  // Closes a connection that never greeted; on TCP it is reset rather than
  // closed in turn, so that it leaves no socket behind waiting out its last
  // packets: a flood of them would swell the kernel's table that the peers
  // of new connections are looked up in.
  void CloseUngreeted(int fd);
  // Says how many of each peer's connections were refused since its last
  // line, a second on.
  void ReportRefusals();
  std::size_t CountUngreetedOf(const std::string& peer) const;
  // Opens the listener; false with the reason.
  bool Listen(const ServerOptions& options, std::string& error);
  // Removes the socket this service made, if it is still the one there.
  void RemoveOwnSocket();
  std::size_t CountGreeted(bool greeted) const;
  bool FlushConnection(Connection& c);
  std::string Greet(ConnectionState& state, bool& greeted, const routerservice::WireMessage& message);
  // True while the call is a PrepareSave that must wait for another
  // client's save (starting its wait).
  bool WaitsForTheSave(Connection& c, const routerservice::WireMessage& message);
  // Serves the connections whose wait ended (the save ended, or their time
  // is up).
  void ServeWaiting();
  int PollTimeout() const;
  void RollbackSave(const char* why);
  void EndSave();
  void Drop(Connection& c, const std::string& why);
  std::size_t BufferedBytes() const;
  // The answers of all connections not yet sent.
  std::size_t UnsentBytes() const;
  // Whether the connection's calls wait until it reads its answers.
  bool HeldBack(const Connection& c) const;

  CServiceStore m_store;
  CCallLog m_log;
  int m_listener = -1;
  int m_port = 0;
  std::int64_t m_seq = 0;
  std::map<std::string, std::vector<Pending>> m_failures;
  std::map<std::string, unsigned> m_delays;
  std::vector<std::unique_ptr<Connection>> m_connections;
  std::size_t m_maxUngreetedInAll = kMaxUngreetedInAll;
  std::map<std::string, Refusals> m_refusals;
  std::string m_databasePath;
  std::string m_secret;
  std::string m_secretPath;
  // The socket this service made (removed at its end), and its inode.
  std::string m_socketPath;
  unsigned long m_socketInode = 0;
  // The saves' database connection (opened at the first save and kept), and
  // the open save: its client and the state of the connection that
  // prepared it.
  std::unique_ptr<CServiceStore> m_save;
  bool m_saving = false;
  std::string m_saveClient;
  const ConnectionState* m_saveOwner = nullptr;
};

}  // namespace routersvc
