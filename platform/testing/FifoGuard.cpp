/*
 * Runs a thread that checks m_done about every 10 ms and, past the deadline, opens the FIFO
 * repeatedly until Waited stops it; the destructor stops it the same way.
 */
#include "platform/testing/FifoGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace testenv {

FifoGuard::FifoGuard(std::string path, int realMs) : m_path(std::move(path)) {
  m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
  if (!m_made) return;
  m_guard = std::thread([this, realMs] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    while (!m_done) {
      if (std::chrono::steady_clock::now() > deadline) {
        // Both ends at once: a reader and a writer that wait are let go.
        m_waited = true;
        // O_RDWR lets this open succeed on Linux without another end present.
        const int fd = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fd >= 0) ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

FifoGuard::~FifoGuard() { Waited(); }

bool FifoGuard::Waited() {
  // Set before the join, since the thread's loop ends only on this flag.
  m_done = true;
  if (m_guard.joinable()) m_guard.join();
  return m_waited;
}

}  // namespace testenv
