// The router link: opens the serial line, the modem or the TCP gateway,
// sends takes, locks, protects and free command lines, reads and parses the
// router's lines and hands them to the engine through IEngineSink.
//
// Everything runs on the caller's thread. The descriptor is non-blocking:
// Pump() reads what arrived and drives dialling and reconnecting; the
// engine calls it on its 50 ms timer and whenever the descriptor (handed to
// it through IEngineSink::LineOpened) has something to read. The sends that
// wait for an answer read the line while they wait, so sink calls can
// arrive from inside them too.
//
// A lost serial or TCP line is never given up: the link tries the
// configured reconnects (TCP: the IP retries, a second apart), then goes on
// in the background with a growing pause until the router is back. A modem
// that loses its carrier dials again as often as its settings allow, and
// the link is closed when that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comms/EngineSink.h"
#include "comms/NorvexSettings.h"

namespace norvex {

// Results of the sends.
constexpr int kCommOk = 0;
constexpr int kCommNotOpen = -6;     // no link (closed, dialling, reconnecting)
constexpr int kCommNoAnswer = -73;   // the router did not acknowledge

// One physical crosspoint of a take.
struct TakeItem {
  int level;
  int dst;
  int src;  // -1 or 0xFFFF disconnects
};

// Program-time constants of the link.
constexpr std::uint32_t kReplyTimeoutMs = 2000;     // one try of a take, a command's reply
constexpr int kTakeTries = 3;
constexpr std::uint32_t kConnectTimeoutMs = 3000;   // one TCP connect
constexpr std::uint32_t kReconnectPauseMs = 1000;   // before each configured reconnect attempt
// After the configured attempts the link goes on trying in the background,
// the pause doubling from kReconnectPauseMs up to this.
constexpr std::uint32_t kReconnectPauseMaxMs = 8000;
// A send waiting for its answer reads in slices this long and lets the
// engine serve its other clients between them.
constexpr std::uint32_t kWaitSliceMs = 10;
constexpr std::uint32_t kModemGuardMs = 1000;       // silence around "+++"
// What one turn of the engine's loop takes from a router that never stops
// talking: the rest waits in the line, so timers and clients are served.
constexpr std::size_t kReadBytesPerTurn = 16384;
constexpr std::size_t kLinesPerTurn = 256;

class CLinkImpl;

// The link to one router. The sink must outlive it: closing (also by the
// destructor) still reports to it.
class CNorvexLink {
 public:
  explicit CNorvexLink(IEngineSink& sink);
  ~CNorvexLink();
  CNorvexLink(const CNorvexLink&) = delete;
  CNorvexLink& operator=(const CNorvexLink&) = delete;

  // Opens by the settings' connection type. False (and LinkEvent 2) when the
  // port cannot be opened; a modem link returns true once the port is open
  // and connects later (see IsConnected).
  bool Open(const NorvexSettings& settings);
  // Hangs up a modem, closes the line and the protocol log.
  void Close();
  // A line is open or dialling or reconnecting, or demo mode runs.
  bool IsOpen() const;
  // Lines can flow now (demo counts as connected).
  bool IsConnected() const;
  bool IsDemo() const;

  // Reads and handles what arrived, at most kLinesPerTurn lines and
  // kReadBytesPerTurn bytes a call; advances dialling, the first-answer
  // check and reconnects; then hands the buffered protocol log to its file.
  // Call it often (the engine's timer) and when the line is readable.
  void Pump();
  // The last Pump stopped at its limit with more of the router's words
  // waiting: a router that never stops talking. Whoever pumps on the line's
  // readiness should leave it to the timer's pace until this clears.
  bool HasBacklog() const;

  // Sends the crosspoints, grouping levels that share (dst, src) into one
  // line, and waits for each line's reports. kCommOk, kCommNotOpen or
  // kCommNoAnswer (a level refused by the router, at once, or silence
  // after kTakeTries tries). In demo mode nothing is sent and every crosspoint is
  // reported back at once.
  int CommSendTake(const std::vector<TakeItem>& items, int requester);
  int CommSendTake(std::uint16_t levelMask, int dst, int src, int requester);
  // One lock or protect command; the change comes back as a report.
  // kCommOk when sent; in demo mode nothing is sent and kCommOk returned.
  int CommSendLock(int level, int dst, int owner, bool on);
  int CommSendProtect(int level, int dst, int owner, bool on);

  // A free command line with the framing flags (kFramePrefix, kFrameChecksum,
  // kFrameTableCrc). When expectedPrefix is neither empty nor " ", waits up
  // to kReplyTimeoutMs for a line beginning with it (its first 29
  // characters). 1 when sent (and answered, if asked), else 0. Demo: 0.
  int SendCommand(const char* line, const char* expectedPrefix, int flags);

  // Smoothed command-to-reply time in milliseconds (starts at 100).
  int GetResponseTime() const;
  // Zero-based IP table entry in use; -1 when not on TCP.
  int GetIpIndex() const;
  // The protocol log in use; empty when none.
  std::string GetLogPath() const;

 private:
  std::unique_ptr<CLinkImpl> m_impl;
};

}  // namespace norvex
