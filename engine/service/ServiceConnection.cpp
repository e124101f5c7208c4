/*
 * Runs one client object's connection to the router service. Open connects, checks who is at the
 * other end (the socket's user id, or over TCP a proof of the shared secret), and sends the hello
 * that names the object; Call then sends operations. Both work through Exchange, which sends one
 * frame and waits for one reply, keeping surplus bytes in m_buffer. Nothing here locks, so callers
 * must run one exchange at a time. Open reports failure by result code and a refusal text kept per
 * thread, Call by throwing CComError.
 */
#include "engine/service/ServiceConnection.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/service/ServiceHandshake.h"
#include "engine/service/ServiceSecret.h"
#include "platform/com/ComError.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/net/PeerTrust.h"

namespace routerservice {

namespace {

constexpr const char* kNoAnswer = "the router service did not answer";
constexpr const char* kClosed = "the router service closed the connection";
constexpr const char* kUnreadable = "the router service sent an answer that could not be read";

// Counted for the whole process: connections that Exchange drops because a send failed, the time
// ran out or receiving ended.
std::atomic<unsigned> g_lost{0};
// One text per thread, so a failed Open on another thread does not replace the reason this thread
// is about to read.
thread_local std::string g_refusal;

// "the router service closed the connection" as a sentence of a box.
std::string Sentence(std::string text) {
  // toupper is undefined for negative values other than EOF, hence the step through unsigned char.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text + ".";
}

}  // namespace

unsigned LostServiceConnections() { return g_lost.load(); }

std::string LastServiceRefusal() { return g_refusal; }
void SetServiceRefusal(const std::string& why) { g_refusal = why; }

HRESULT CServiceConnection::Open(const ServiceEndpoint& at, ServiceInterface iface) {
  m_iface = iface;
  // Bytes left from an earlier connection would otherwise be read as the start of the first
  // answer.
  m_buffer.clear();
  const DWORD limit = ScaleTimeout(kAnswerTimeoutMs);
  if (const int err = m_socket.Connect(at, limit); err != 0) {
    SetServiceRefusal("The router service at " + at.Text() + " cannot be reached: " + std::strerror(err) + ".");
    return kServiceUnreachable;
  }
  std::string secret;
  // The secret is read before the hello goes out, so without one the service receives nothing.
  if (at.Tcp() && !ReadServiceSecret(at.port, secret)) {
    TraceChannel("routerservice", "%s: no secret of the router service at %s in %s: nothing sent\n",
                 ProgIdOf(iface), at.Text().c_str(), ServiceSecretPath(at.port).c_str());
    SetServiceRefusal("There is no secret of the router service at " + at.Text() + " in " +
                      ServiceSecretPath(at.port) + ": nothing was sent.");
    Close();
    return kServiceNotAllowed;
  }
  if (!at.Tcp()) {
    // Whoever listens at the path must be this user's own service.
    uid_t uid = 0;
    // Fails closed: a peer whose user id cannot be read is refused like one with a different id.
    if (!m_socket.PeerUid(uid) || uid != ::geteuid()) {
      TraceChannel("routerservice", "%s: the router service at %s runs as user id %u, not as this user: nothing sent\n",
                   ProgIdOf(iface), at.Text().c_str(), static_cast<unsigned>(uid));
      SetServiceRefusal("The router service at " + at.Text() + " runs as user id " + std::to_string(uid) +
                        ", not as this user: nothing was sent.");
      Close();
      return kServiceNotAllowed;
    }
  }
  WireMessage hello;
  hello.kind = WireMessage::kHello;
  hello.name = ProgIdOf(iface);
  // The name makes this process's objects one client, whose save is one
  // whole; over TCP the nonce asks the service to prove itself.
  const std::string nonce = at.Tcp() ? NewServiceNonce() : std::string();
  // The service reads these by position, so the empty first text holds its place; the nonce, when
  // there is one, comes third.
  hello.values = {WireValue::Text(std::string()), WireValue::Text(ServiceClientName())};
  if (at.Tcp()) hello.values.push_back(WireValue::Text(nonce));
  WireMessage answer;
  HRESULT code = S_OK;
  std::string text;
  if (!Exchange(hello, answer, code, text)) {
    SetServiceRefusal(Sentence(text));
    Close();
    return code;
  }
  // A failure reply skips the proof and is sorted out below. ProveTcp sets the refusal text
  // itself, so just the code is passed on.
  if (answer.kind == WireMessage::kAnswer && at.Tcp() && !ProveTcp(at, secret, nonce, answer, code)) {
    Close();
    return code;
  }
  if (answer.kind != WireMessage::kAnswer) {
    // A refused greeting is told apart from other replies, which are reported as an object the
    // service does not have.
    const bool refused = answer.kind == WireMessage::kFailure && answer.code == kServiceNotAllowed;
    SetServiceRefusal(refused ? "The router service at " + at.Text() + " refused this program's greeting."
                              : "The router service at " + at.Text() + " serves no " + ProgIdOf(iface) + ".");
    Close();
    return refused ? kServiceNotAllowed : kServiceUnknownProgId;
  }
  SetServiceRefusal(std::string());
  return S_OK;
}

// Second half of the TCP greeting. The challenge carries the service's nonce first and its proof
// over our nonce second; ours is sent after theirs has matched. The caller closes the connection
// on false.
bool CServiceConnection::ProveTcp(const ServiceEndpoint& at, const std::string& secret, const std::string& nonce,
                                  const WireMessage& challenge, HRESULT& code) {
  // A missing value or one of another type reads as an empty text, so a short challenge fails the
  // test below without an index out of range.
  const auto text = [&challenge](std::size_t i) {
    return i < challenge.values.size() && challenge.values[i].type == WireValue::kText ? challenge.values[i].text
                                                                                         : std::string();
  };
  const std::string theirs = text(0);
  if (nonce.empty() || theirs.empty() || !SameProof(text(1), ServiceProof(secret, true, nonce))) {
    TraceChannel("routerservice", "%s: %s did not prove it holds the router service's secret: nothing more sent\n",
                 ProgIdOf(m_iface), at.Text().c_str());
    SetServiceRefusal(at.Text() + " did not prove it holds the router service's secret: nothing more was sent.");
    code = kServiceNotAllowed;
    return false;
  }
  WireMessage proof;
  proof.kind = WireMessage::kHello;
  proof.name = ProgIdOf(m_iface);
  // The flag is false for this side's proof and true for the service's, and each side's proof
  // covers the nonce the other side chose.
  proof.values = {WireValue::Text(ServiceProof(secret, false, theirs))};
  WireMessage answer;
  std::string why;
  if (!Exchange(proof, answer, code, why)) {
    SetServiceRefusal(Sentence(why));
    return false;
  }
  if (answer.kind == WireMessage::kAnswer) return true;
  SetServiceRefusal("The router service at " + at.Text() + " did not take this program's proof of its secret.");
  code = answer.kind == WireMessage::kFailure && answer.code == kServiceNotAllowed ? kServiceNotAllowed
                                                                                    : kServiceUnknownProgId;
  return false;
}

void CServiceConnection::Close() {
  m_socket.Close();
  m_buffer.clear();
}

// True means that a well-formed message arrived, which may be a failure reply, so the caller must
// look at its kind. On false the connection is closed, and code and text say why.
bool CServiceConnection::Exchange(const WireMessage& request, WireMessage& answer, HRESULT& code, std::string& text) {
  if (!m_socket.IsOpen()) {
    code = kServiceClosed;
    text = kClosed;
    return false;
  }
  const DWORD limit = ScaleTimeout(kAnswerTimeoutMs);
  // Fixed once, before the send, so an answer arriving in pieces does not extend the wait: with a
  // limit of 1000 ms and 700 ms gone, the next Receive gets at most 300.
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
    // Taken anew on each pass, because appending to m_buffer can move its bytes.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_buffer.data());
    if (PeekFrameLength(bytes, m_buffer.size(), length)) {
      // Tested before the body is complete, so an oversized length is not waited for or collected.
      if (length > kMaxFrameBytes) break;
      if (m_buffer.size() >= 4u + length) {
        const bool ok = DecodeMessage(bytes + 4, length, answer);
        // Removes exactly one frame; bytes after it stay for the next exchange.
        m_buffer.erase(0, 4u + length);
        if (!ok) break;
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int n = left.count() <= 0 ? CServiceSocket::kTimedOut
                                    : m_socket.Receive(chunk, sizeof chunk, static_cast<DWORD>(left.count()));
    if (n > 0) {
      m_buffer.append(chunk, static_cast<std::size_t>(n));
      continue;
    }
    // Closing matters after a timeout too: replies carry no request number, so a late one would be
    // taken as the answer to the next call.
    Close();
    ++g_lost;
    if (n == CServiceSocket::kTimedOut) {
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

// answered changes on success alone. A failure reply is a normal end of the exchange and leaves
// the connection open for further calls, while an answer that does not fit the operation closes
// it.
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
