#include "comms/ModemDialer.h"

#include "comms/EngineSink.h"

namespace norvex {
namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

bool CModemDialer::IsFailureResult(std::string_view line) {
  return line == "BUSY" || line == "NO CARRIER" || line == "NO ANSWER" || line == "NO DIALTONE" ||
         line == "NO DIAL TONE" || line == "ERROR";
}

void CModemDialer::Start(const Config& config, std::uint32_t now) {
  m_config = config;
  if (m_config.dialMode != "P") m_config.dialMode = 'T';
  m_attempt = 0;
  m_lastResult.clear();
  BeginAttempt(now);
}

void CModemDialer::BeginAttempt(std::uint32_t now) {
  ++m_attempt;
  m_line.ModemEvent(kLinkDialing, m_attempt);
  if (m_config.init.empty()) {
    Dial(now);
    return;
  }
  std::string init = m_config.init;
  if (!init.empty() && init.back() == '\r') init.pop_back();
  m_line.ModemLog("TX", init);
  if (!m_line.ModemWrite(init + "\r")) {
    AttemptFailed(now, "cannot write to the modem");
    return;
  }
  m_state = State::kInit;
  m_deadline = now + m_config.commandMs;
}

void CModemDialer::Dial(std::uint32_t now) {
  std::string cmd = "ATD" + m_config.dialMode + m_config.phone;
  m_line.ModemLog("TX", cmd);
  if (!m_line.ModemWrite(cmd + "\r")) {
    AttemptFailed(now, "cannot write to the modem");
    return;
  }
  m_state = State::kDialing;
  m_deadline = now + m_config.waitMs;
}

void CModemDialer::AttemptFailed(std::uint32_t now, const char* why) {
  m_line.ModemLog("LK", std::string("dial attempt ") + std::to_string(m_attempt) + " failed: " + why);
  if (m_attempt > m_config.maxRetries) {
    m_state = State::kFailed;
    return;
  }
  m_state = State::kPause;
  m_deadline = now + m_config.pauseMs;
}

void CModemDialer::OnLine(std::string_view line, std::uint32_t now) {
  m_line.ModemLog("RX", line);
  switch (m_state) {
    case State::kInit:
      if (line == "OK") {
        Dial(now);
      } else if (IsFailureResult(line)) {
        m_lastResult = line;
        AttemptFailed(now, "the modem refused the init string");
      }
      break;  // echoes and other chatter are ignored
    case State::kDialing:
      if (StartsWith(line, "CONNECT")) {
        m_lastResult = line;
        m_state = State::kSettling;
        m_deadline = now + m_config.afterConnectMs;
        OnTick(now);
      } else if (IsFailureResult(line)) {
        m_lastResult = line;
        AttemptFailed(now, m_lastResult.c_str());
      }
      break;
    default:
      break;
  }
}

void CModemDialer::OnTick(std::uint32_t now) {
  switch (m_state) {
    case State::kInit:
      if (DeadlineReached(now, m_deadline)) AttemptFailed(now, "no answer to the init string");
      break;
    case State::kDialing:
      if (DeadlineReached(now, m_deadline)) {
        // Any character aborts a dial in progress.
        m_line.ModemWrite("\r");
        AttemptFailed(now, "no CONNECT in time");
      }
      break;
    case State::kPause:
      if (DeadlineReached(now, m_deadline)) BeginAttempt(now);
      break;
    case State::kSettling:
      if (DeadlineReached(now, m_deadline)) m_state = State::kConnected;
      break;
    default:
      break;
  }
}

}  // namespace norvex
