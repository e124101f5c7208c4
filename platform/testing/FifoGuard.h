// A FIFO that no program writes, for the tests of readers that must never
// wait on one: after a while the guard opens both of its ends, so that a
// reader (or writer) that waits ends, and says that one waited.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testenv {

class FifoGuard {
 public:
  // Makes the FIFO at the path; its ends are opened after realMs.
  explicit FifoGuard(std::string path, int realMs = 20000);
  ~FifoGuard();
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  bool Made() const { return m_made; }
  // Ends the guard: true when something waited on the FIFO until then.
  bool Waited();

 private:
  std::string m_path;
  bool m_made = false;
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_waited{false};
  std::thread m_guard;
};

}  // namespace testenv
