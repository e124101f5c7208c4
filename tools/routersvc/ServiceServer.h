// CServiceServer: the router service's process: the store, a listener on
// 127.0.0.1 only, one connection per client object (greeted with its
// ProgID, then one call after another, each call one transaction of the
// store), the call log, and the control lines on standard input that tests
// use:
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
// "PORT <n>" and "READY" at start. The service ends, closing the database
// cleanly, when standard input closes or on SIGTERM. A frame that is not a
// message closes that connection only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/routersvc/CallContext.h"
#include "tools/routersvc/CallLog.h"
#include "tools/routersvc/ServiceStore.h"

namespace routersvc {

struct ServerOptions {
  std::string databasePath;
  int tcpPort = 0;  // 0: any free port
  std::string logPath;
};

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
  // The answer to a call longer than a call may be.
  std::string RefuseLongCall(ConnectionState& state, const std::string& name, std::size_t bytes);
  // One control line; the reply line (without its end).
  std::string HandleControl(const std::string& line);

  CServiceStore& Store() { return m_store; }
  int Port() const { return m_port; }

 private:
  struct Pending {
    int remaining;
    HRESULT code;
    std::string text;
  };
  struct Connection;

  std::string Fail(ConnectionState& state, const routerservice::ServiceOperation* op, const std::string& name,
                   const std::vector<routerservice::WireValue>& args, HRESULT code, const std::string& text);
  void ServeConnection(Connection& c);
  bool FlushConnection(Connection& c);

  CServiceStore m_store;
  CCallLog m_log;
  int m_listener = -1;
  int m_port = 0;
  std::int64_t m_seq = 0;
  std::map<std::string, std::vector<Pending>> m_failures;
  std::map<std::string, unsigned> m_delays;
  std::vector<std::unique_ptr<Connection>> m_connections;
};

}  // namespace routersvc
