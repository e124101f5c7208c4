// A loopback router that never stops talking: once the link connects, it
// fills the socket with one line over and over until it is destroyed or
// the link goes away. Used by the link's flood tests and the engine's flood
// benchmark.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace norvex::test {

class FloodPeer {
 public:
  explicit FloodPeer(std::string line);
  ~FloodPeer();
  FloodPeer(const FloodPeer&) = delete;
  FloodPeer& operator=(const FloodPeer&) = delete;

  int Port() const { return m_port; }
  // Bytes written so far; the socket is full once this stops growing.
  std::size_t Sent() const { return m_sent; }

 private:
  void Run();

  std::string m_line;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<std::size_t> m_sent{0};
  std::thread m_thread;
};

// Waits (up to four seconds) until the peer can write no more: the link's
// socket is full.
void WaitSocketFull(const FloodPeer& peer);

}  // namespace norvex::test
