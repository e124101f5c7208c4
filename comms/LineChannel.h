// One open line to the router (a socket or a tty) as a stream of lines:
// non-blocking reads cut at CR or LF, writes that give up after a time-out.
// The same class carries the serial, modem and TCP links, so the engine's
// timer drives them all the same way and no second thread is needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

// One received line, without its terminator.
struct RawLine {
  std::string bytes;     // the first kMaxLineLength + 1 bytes when too long
  bool tooLong = false;  // the rest of it was thrown away
};

// A socket or tty descriptor read and written in lines.
class CLineChannel {
 public:
  CLineChannel() = default;
  ~CLineChannel();
  CLineChannel(const CLineChannel&) = delete;
  CLineChannel& operator=(const CLineChannel&) = delete;

  // Takes ownership of a non-blocking descriptor; sockets are written with
  // send() so a dead peer cannot raise SIGPIPE.
  void Attach(int fd, bool isSocket);
  void Close();
  // Called with (fd, true) once a descriptor is attached and with
  // (fd, false) just before it is closed, for whoever watches it.
  void SetWatcher(std::function<void(int fd, bool attached)> watcher) { m_watcher = std::move(watcher); }
  bool IsOpen() const { return m_fd >= 0; }

  // Writes all bytes, waiting up to realTimeoutMs for room. False when the
  // line is gone or stayed full.
  bool Write(std::string_view bytes, int realTimeoutMs);

  // Waits up to realWaitMs for input (0 = just look), reads what is there,
  // but no more than maxBytes, and appends the complete lines. False when the
  // peer closed the line or it failed; lines read before that are still
  // returned. What is left stays in the descriptor for the next call, so a
  // peer that never stops talking is held back by the line itself.
  bool Read(int realWaitMs, std::vector<RawLine>& lines, std::size_t maxBytes = SIZE_MAX);
  // The last Read stopped at its maxBytes: more may wait in the line.
  bool LastReadFilled() const { return m_filled; }

  // Bytes received that do not yet end a line.
  const std::string& Pending() const { return m_partial; }
  // Forgets a partial line (the modem's "+++" answer has none).
  void DropPending() { m_partial.clear(); m_discarding = false; }

 private:
  void Split(const char* data, std::size_t n, std::vector<RawLine>& lines);

  int m_fd = -1;
  bool m_isSocket = false;
  std::string m_partial;
  bool m_discarding = false;  // inside an over-long line, waiting for its end
  bool m_filled = false;
  std::function<void(int, bool)> m_watcher;
};

}  // namespace norvex
