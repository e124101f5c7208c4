#include "editor/link/TelnetClient.h"

#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace {

constexpr unsigned char IAC = 255;
constexpr unsigned char DONT = 254;
constexpr unsigned char DO = 253;
constexpr unsigned char WONT = 252;
constexpr unsigned char WILL = 251;
constexpr unsigned char SB = 250;
constexpr unsigned char SE = 240;

// The options the client accepts: echo and suppress go-ahead.
bool Accepted(unsigned char option) { return option == 1 || option == 3; }

}  // namespace

CTelnetClient::CTelnetClient() = default;

CTelnetClient::~CTelnetClient() {
  m_rawLines.clear();
  m_lines.clear();
  m_pending.clear();
}

void CTelnetClient::Close() {
  CSocket::Close();
  m_closedByPeer = false;
}

CString CTelnetClient::PopLine() {
  if (m_lines.empty()) return CString();
  CString line = m_lines.front();
  m_lines.pop_front();
  return line;
}

void CTelnetClient::Notify(Callback fn) const {
  if (fn && m_userData) fn(m_userData);
}

void CTelnetClient::OnReceive(int) {
  // Give the rest of a burst a moment to arrive.
  ::Sleep(1);
  char buffer[kReadSize + 1] = {};
  int n = Receive(buffer, kReadSize);
  if (n < 0) return;
  ProcessRead(buffer, n);
}

void CTelnetClient::OnConnect(int nErrorCode) {
  if (nErrorCode == 0) Notify(m_onConnected);
}

void CTelnetClient::OnSend(int nErrorCode) {
  if (nErrorCode == 0) Notify(m_onSent);
}

void CTelnetClient::OnClose(int) {
  m_closedByPeer = true;
  Notify(m_onClosed);
}

void CTelnetClient::ProcessRead(const char* data, int length) {
  // The text ends at the first zero byte.
  const size_t total = data && length > 0 ? static_cast<size_t>(length) : 0;
  std::string text(data ? data : "", data ? strnlen(data, total) : 0);
  if (text.size() < total)
    TraceChannel("devicecomm", "telnet: %zu bytes after a zero byte ignored\n", total - text.size());
  if (text.size() >= static_cast<size_t>(kReadSize) && text.find("\r\n") == std::string::npos)
    TraceChannel("devicecomm", "telnet: a line longer than %d bytes arrives in pieces\n", kReadSize);
  m_rawLines.clear();
  size_t start = 0;
  bool split = false;
  for (;;) {
    size_t crlf = text.find("\r\n", start);
    if (crlf == std::string::npos) break;
    m_rawLines.push_back(text.substr(start, crlf - start));
    start = crlf + 2;
    split = true;
  }
  if (!split || start < text.size()) m_rawLines.push_back(text.substr(start));

  // The owner may close or reuse the client from its callback: work on a copy.
  std::vector<std::string> raw;
  raw.swap(m_rawLines);
  size_t dropped = 0;
  for (const std::string& line : raw) {
    m_pending.clear();
    std::string lineText = ParseLine(line);
    m_lines.emplace_back(lineText.c_str());
    while (m_lines.size() > kMaxLines) {
      m_lines.pop_front();
      ++dropped;
    }
    Notify(m_onLine);
    std::string answer = BuildAnswer();
    m_pending.clear();
    if (!answer.empty() && IsOpen()) Send(answer.data(), static_cast<int>(answer.size()));
  }
  if (dropped) TraceChannel("devicecomm", "telnet: %zu unread lines dropped (at most %zu are kept)\n", dropped, kMaxLines);
}

std::string CTelnetClient::ParseLine(const std::string& raw) {
  std::string text;
  const size_t n = raw.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    if (c != IAC) {
      text.push_back(raw[i]);
      ++i;
      continue;
    }
    if (i + 1 >= n) break;  // an IAC that ends the line: dropped
    unsigned char verb = static_cast<unsigned char>(raw[i + 1]);
    if (verb >= WILL && verb <= DONT) {
      size_t len = i + 3 <= n ? 3 : n - i;
      m_pending.push_back(raw.substr(i, len));
      i += len;
    } else if (verb == SB) {
      size_t se = raw.find(static_cast<char>(SE), i + 2);
      if (se == std::string::npos) {
        TraceChannel("devicecomm", "telnet: a subnegotiation without its end\n");
        m_pending.push_back(raw.substr(i));
        i = n;
      } else {
        m_pending.push_back(raw.substr(i, se - i));
        i = se + 1;
      }
    } else if (verb == IAC) {
      text.push_back(static_cast<char>(IAC));
      i += 2;
    } else {
      i += 2;  // a two-byte command (GA, NOP, AYT...): dropped
    }
  }
  return text;
}

std::string CTelnetClient::BuildAnswer() const {
  std::string answer;
  for (const std::string& cmd : m_pending) {
    if (cmd.size() < 3) continue;
    const unsigned char verb = static_cast<unsigned char>(cmd[1]);
    const unsigned char option = static_cast<unsigned char>(cmd[2]);
    unsigned char reply = 0;
    switch (verb) {
      case WILL: reply = Accepted(option) ? DO : DONT; break;
      case WONT: reply = DONT; break;
      case DO: reply = Accepted(option) ? WILL : WONT; break;
      case DONT: reply = WONT; break;
      case SB:
        // Only the options we take are described; any other asks nothing of us.
        if (Accepted(option) && cmd.size() >= 4 && cmd[3] == '1') {
          const char sub[] = {static_cast<char>(IAC), static_cast<char>(SB), static_cast<char>(option), '0',
                              static_cast<char>(IAC), static_cast<char>(SE)};
          answer.append(sub, sizeof sub);
        }
        continue;
      default: continue;
    }
    answer.push_back(static_cast<char>(IAC));
    answer.push_back(static_cast<char>(reply));
    answer.push_back(static_cast<char>(option));
  }
  if (!answer.empty()) answer += "\r\n";
  return answer;
}
