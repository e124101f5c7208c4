#include "engine/service/ServiceConnection.h"

#include <atomic>
#include <chrono>

#include "platform/com/ComError.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Clock.h"

namespace routerservice {

namespace {

constexpr const char* kNoAnswer = "the router service did not answer";
constexpr const char* kClosed = "the router service closed the connection";
constexpr const char* kUnreadable = "the router service sent an answer that could not be read";

std::atomic<unsigned> g_lost{0};

}  // namespace

unsigned LostServiceConnections() { return g_lost.load(); }

HRESULT CServiceConnection::Open(const std::string& host, unsigned port, ServiceInterface iface) {
  m_iface = iface;
  m_buffer.clear();
  const DWORD limit = ScaleTimeout(kAnswerTimeoutMs);
  const int error = m_socket.Connect(host.c_str(), port, limit);
  if (error != 0) return kServiceUnreachable;
  WireMessage hello;
  hello.kind = WireMessage::kHello;
  hello.name = ProgIdOf(iface);
  // The service's secret proves the client is of its user; the name makes
  // this process's objects one client, whose save is one whole.
  std::string secret;
  ReadServiceSecret(port, secret);
  hello.values = {WireValue::Text(secret), WireValue::Text(ServiceClientName())};
  WireMessage answer;
  HRESULT code = S_OK;
  std::string text;
  if (!Exchange(hello, answer, code, text)) {
    Close();
    return code;
  }
  if (answer.kind != WireMessage::kAnswer) {
    Close();
    return answer.kind == WireMessage::kFailure && answer.code == kServiceNotAllowed ? kServiceNotAllowed
                                                                                      : kServiceUnknownProgId;
  }
  return S_OK;
}

void CServiceConnection::Close() {
  m_socket.Close();
  m_buffer.clear();
}

bool CServiceConnection::Exchange(const WireMessage& request, WireMessage& answer, HRESULT& code, std::string& text) {
  if (!m_socket.IsOpen()) {
    code = kServiceClosed;
    text = kClosed;
    return false;
  }
  const DWORD limit = ScaleTimeout(kAnswerTimeoutMs);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
  const std::string frame = EncodeFrame(request);
  if (!m_socket.SendAll(frame.data(), frame.size(), limit)) {
    Close();
    ++g_lost;
    code = kServiceClosed;
    text = kClosed;
    return false;
  }
  char chunk[65536];
  for (;;) {
    std::uint32_t length = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_buffer.data());
    if (PeekFrameLength(bytes, m_buffer.size(), length)) {
      if (length > kMaxFrameBytes) break;
      if (m_buffer.size() >= 4u + length) {
        const bool ok = DecodeMessage(bytes + 4, length, answer);
        m_buffer.erase(0, 4u + length);
        if (!ok) break;
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int n = left.count() <= 0 ? CStreamSocket::kTimedOut
                                    : m_socket.Receive(chunk, sizeof chunk, static_cast<DWORD>(left.count()));
    if (n > 0) {
      m_buffer.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    Close();
    ++g_lost;
    if (n == CStreamSocket::kTimedOut) {
      code = kServiceNoAnswer;
      text = kNoAnswer;
    } else {
      code = kServiceClosed;
      text = kClosed;
    }
    return false;
  }
  // An answer that is not one: the stream cannot be trusted any more.
  Close();
  code = kServiceClosed;
  text = kUnreadable;
  return false;
}

void CServiceConnection::Call(const ServiceOperation& op, const std::vector<WireValue>& sent,
                              std::vector<WireValue>& answered) {
  WireMessage call;
  call.kind = WireMessage::kCall;
  call.name = op.name;
  call.values = sent;
  WireMessage answer;
  HRESULT code = S_OK;
  std::string text;
  if (!Exchange(call, answer, code, text)) throw CComError(code, text, InterfaceName(op.iface));
  if (answer.kind == WireMessage::kFailure) throw CComError(answer.code, answer.name, InterfaceName(op.iface));
  if (!CheckAnswer(op, answer)) {
    Close();
    throw CComError(kServiceClosed, kUnreadable, InterfaceName(op.iface));
  }
  answered = std::move(answer.values);
}

}  // namespace routerservice
