// CServiceConnection: one client object's connection to the router
// service: greeted with the object's ProgID, then one call at a time, each
// waiting up to a minute of program time for its answer. The service keeps
// the object's configuration and current view with the connection, so each
// object has its own. On the service's socket the client first checks that
// the service runs as its own user, before it sends anything; over TCP the
// two prove to each other that they hold the service's secret (read from
// the user's own file, ServiceSecret.h) without sending it
// (ServiceHandshake.h). The hello names this process.
#pragma once

#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSocket.h"

namespace routerservice {

// How many connections of this process the router service has closed or
// left unanswered so far: a caller that sees it grow across a task knows the
// service, not its own input, failed the task.
unsigned LostServiceConnections();

// Why this thread's last request for a router-service object got none, as
// a user reads it in a box (empty when it got one, or nothing is known).
std::string LastServiceRefusal();
void SetServiceRefusal(const std::string& why);

class CServiceConnection {
 public:
  // Connects to the address and greets the service as the interface's
  // ProgID: S_OK, kServiceUnreachable (refused), kServiceNoAnswer (silent),
  // kServiceNotAllowed (a socket of another user, or no proof of the
  // secret either way) or kServiceUnknownProgId (the service serves no such
  // ProgID).
  HRESULT Open(const ServiceEndpoint& at, ServiceInterface iface);
  void Close();

  // One call: the values of the arguments that are sent, in order; the
  // answered values come back in order. Throws CComError (the service's code
  // and text; kServiceNoAnswer, kServiceClosed) naming the interface. After
  // a time-out or a lost connection every later call fails as closed.
  void Call(const ServiceOperation& op, const std::vector<WireValue>& sent, std::vector<WireValue>& answered);

 private:
  // Sends a message and reads the one answer; false with the failure code
  // and text when there is none.
  bool Exchange(const WireMessage& request, WireMessage& answer, HRESULT& code, std::string& text);

  // The TCP handshake after the hello's nonce: false with the code.
  bool ProveTcp(const ServiceEndpoint& at, const std::string& secret, const std::string& nonce,
                const WireMessage& challenge, HRESULT& code);

  CServiceSocket m_socket;
  ServiceInterface m_iface = ServiceInterface::kDevice;
  std::string m_buffer;
};

}  // namespace routerservice
