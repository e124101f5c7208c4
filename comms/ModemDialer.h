// Dialling a Hayes modem on the serial line: the init string, ATD with the
// dial mode and number, waiting for CONNECT, redials with pauses, and the
// settle time after connecting. It runs as a state machine on the engine's
// timer, so the engine keeps serving its clients while the modem dials.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace norvex {

// Deadlines are compared as signed differences so the tick count may wrap.
inline bool DeadlineReached(std::uint32_t now, std::uint32_t deadline) {
  return static_cast<std::int32_t>(now - deadline) >= 0;
}

// What the dialler needs from the link that owns the serial line.
class IModemLine {
 public:
  virtual ~IModemLine() = default;
  virtual bool ModemWrite(std::string_view bytes) = 0;
  virtual void ModemEvent(int code, long lParam) = 0;
  virtual void ModemLog(const char* tag, std::string_view text) = 0;
};

// Drives one dial-up until the data connection is up or every try failed.
class CModemDialer {
 public:
  struct Config {
    std::string init;         // sent first when not empty
    std::string dialMode = "T";
    std::string phone;
    int maxRetries = 0;       // redials after the first attempt
    std::uint32_t waitMs = 45000;       // for CONNECT
    std::uint32_t pauseMs = 0;          // between attempts
    std::uint32_t afterConnectMs = 0;   // settle time after CONNECT
    std::uint32_t commandMs = 2000;     // for OK to the init string
  };
  enum class State { kIdle, kInit, kDialing, kPause, kSettling, kConnected, kFailed };

  explicit CModemDialer(IModemLine& line) : m_line(line) {}

  void Start(const Config& config, std::uint32_t now);
  // A line from the modem while dialling.
  void OnLine(std::string_view line, std::uint32_t now);
  // Time passing: deadlines, pauses, the settle time.
  void OnTick(std::uint32_t now);
  void Reset() { m_state = State::kIdle; }

  State GetState() const { return m_state; }
  int Attempt() const { return m_attempt; }
  // The modem's last result line ("BUSY", "NO CARRIER", ...).
  const std::string& LastResult() const { return m_lastResult; }

  // True for the result words that end a dial attempt without a connection.
  static bool IsFailureResult(std::string_view line);

 private:
  void BeginAttempt(std::uint32_t now);
  void Dial(std::uint32_t now);
  void AttemptFailed(std::uint32_t now, const char* why);

  IModemLine& m_line;
  Config m_config;
  State m_state = State::kIdle;
  int m_attempt = 0;
  std::uint32_t m_deadline = 0;
  std::string m_lastResult;
};

}  // namespace norvex
