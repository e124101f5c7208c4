#include "comms/LineChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "comms/Dialect.h"

namespace norvex {

CLineChannel::~CLineChannel() { Close(); }

void CLineChannel::Attach(int fd, bool isSocket) {
  Close();
  m_fd = fd;
  m_isSocket = isSocket;
  if (m_fd >= 0 && m_watcher) m_watcher(m_fd, true);
}

void CLineChannel::Close() {
  if (m_fd >= 0) {
    if (m_watcher) m_watcher(m_fd, false);
    ::close(m_fd);
  }
  m_fd = -1;
  m_partial.clear();
  m_discarding = false;
}

bool CLineChannel::Write(std::string_view bytes, int realTimeoutMs) {
  if (m_fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = m_isSocket ? ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL)
                           : ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{m_fd, POLLOUT, 0};
      int r = ::poll(&p, 1, realTimeoutMs);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool CLineChannel::Read(int realWaitMs, std::vector<RawLine>& lines, std::size_t maxBytes) {
  m_filled = false;
  if (m_fd < 0) return false;
  // A look without a wait reads straight away (the line is non-blocking):
  // an empty line answers EAGAIN, one call as the poll would have been, and
  // a reply is had in that one call rather than in a poll and a read. A
  // hang-up is then seen by the next look, which reads the end of file.
  bool hungUp = false;
  if (realWaitMs != 0) {
    pollfd p{m_fd, POLLIN | POLLRDHUP, 0};
    int r;
    do {
      r = ::poll(&p, 1, realWaitMs);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return false;
    if (r == 0) return true;
    // A peer that has hung up is read to its end, so the loss is seen in
    // this call. Otherwise a read that comes back short has emptied the
    // line: what arrives later wakes the poll again, and asking once more
    // would only cost a system call that answers EAGAIN, on every reply of
    // a take.
    hungUp = (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  }
  char buf[4096];
  std::size_t got = 0;
  while (got < maxBytes) {
    const std::size_t want = std::min(sizeof buf, maxBytes - got);
    ssize_t n = ::read(m_fd, buf, want);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      Split(buf, static_cast<std::size_t>(n), lines);
      if (static_cast<std::size_t>(n) < want && !hungUp) return true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;  // end of file, or the line failed (EIO on a dead tty)
  }
  m_filled = true;
  return true;
}

void CLineChannel::Split(const char* data, std::size_t n, std::vector<RawLine>& lines) {
  for (std::size_t i = 0; i < n; ++i) {
    char c = data[i];
    if (c == '\r' || c == '\n') {
      if (m_discarding) {
        m_discarding = false;
      } else if (!m_partial.empty()) {
        lines.push_back(RawLine{std::move(m_partial), false});
      }
      // A bare terminator (the LF of CR LF, a blank line) ends nothing.
      m_partial.clear();
      continue;
    }
    if (m_discarding) continue;
    m_partial += c;
    if (m_partial.size() > kMaxLineLength) {
      // Keep what was seen for the log, then drop the rest up to its end.
      lines.push_back(RawLine{std::move(m_partial), true});
      m_partial.clear();
      m_discarding = true;
    }
  }
}

}  // namespace norvex
