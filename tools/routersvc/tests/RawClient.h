// CRawClient: a connection to the router service of another client
// process, spoken to frame by frame, for the tests that need what the
// client objects never send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceHandshake.h"
#include "engine/service/ServiceSecret.h"
#include "engine/service/ServiceSocket.h"

namespace routersvc::test {

// A connection of another client process, spoken to frame by frame.
class CRawClient {
 public:
  // Connects to the address (a socket path or "127.0.0.1:PORT") and greets
  // as the ProgID; over TCP it takes the challenge and proves the secret
  // given (none: a proof of the empty secret). The last answer.
  routerservice::WireMessage Open(const std::string& address, const std::string& progId, const std::string& secret,
                                  const std::string& client = "process other") {
    routerservice::ServiceEndpoint at;
    if (!routerservice::ParseServiceAddress(address, at) || m_socket.Connect(at, 10000) != 0) return {};
    routerservice::WireMessage hello;
    hello.kind = routerservice::WireMessage::kHello;
    hello.name = progId;
    hello.values = {routerservice::WireValue::Text(std::string()), routerservice::WireValue::Text(client)};
    if (!at.Tcp()) return Exchange(hello);
    const std::string nonce = routerservice::NewServiceNonce();
    hello.values.push_back(routerservice::WireValue::Text(nonce));
    const routerservice::WireMessage challenge = Exchange(hello);
    if (challenge.kind != routerservice::WireMessage::kAnswer || challenge.values.empty()) return challenge;
    hello.values = {routerservice::WireValue::Text(routerservice::ServiceProof(secret, false, challenge.values[0].text))};
    return Exchange(hello);
  }
  routerservice::WireMessage Call(const std::string& name, std::vector<routerservice::WireValue> values) {
    routerservice::WireMessage call;
    call.kind = routerservice::WireMessage::kCall;
    call.name = name;
    call.values = std::move(values);
    return Exchange(call);
  }
  // True when the service has closed the connection.
  bool Closed(DWORD realMs = 30000) {
    char byte;
    const int n = m_socket.Receive(&byte, 1, realMs);
    return n <= 0 && n != routerservice::CServiceSocket::kTimedOut;
  }
  // Reads whatever comes until the service closes the connection or
  // realMs pass without a byte: the bytes read; ended says which.
  std::size_t ReadToEnd(DWORD realMs, bool& ended) {
    std::size_t total = 0;
    std::vector<char> buffer(1 << 20);
    for (;;) {
      const int n = m_socket.Receive(buffer.data(), buffer.size(), realMs);
      if (n <= 0) {
        ended = n != routerservice::CServiceSocket::kTimedOut;
        return total;
      }
      total += static_cast<std::size_t>(n);
    }
  }
  routerservice::CServiceSocket& Socket() { return m_socket; }

 private:
  routerservice::WireMessage Exchange(const routerservice::WireMessage& message) {
    routerservice::WireMessage answer;
    answer.kind = routerservice::WireMessage::kHello;  // none: not an answer of the service
    const std::string frame = routerservice::EncodeFrame(message);
    if (!m_socket.SendAll(frame.data(), frame.size(), 10000)) return answer;
    std::string in;
    char buffer[4096];
    for (;;) {
      std::uint32_t length = 0;
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(in.data());
      if (routerservice::PeekFrameLength(bytes, in.size(), length) && in.size() >= 4 + length) {
        routerservice::DecodeMessage(bytes + 4, length, answer);
        return answer;
      }
      const int n = m_socket.Receive(buffer, sizeof buffer, 30000);
      if (n <= 0) return answer;
      in.append(buffer, static_cast<std::size_t>(n));
    }
  }
  routerservice::CServiceSocket m_socket;
};

// The secret of the service on that port, as a client of its user reads it
// (none for a service on its socket, port -1).
inline std::string SecretOf(int port) {
  std::string secret;
  if (port > 0) routerservice::ReadServiceSecret(static_cast<unsigned>(port), secret);
  return secret;
}

}  // namespace routersvc::test
