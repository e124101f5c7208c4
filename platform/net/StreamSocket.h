// CStreamSocket: a blocking TCP connection for a program that waits for
// each answer in place (a request and its reply, with a time-out), unlike
// CAsyncSocket, whose notifications need a running message loop. Every wait
// takes a real-time limit in milliseconds.
#pragma once

#include <cstddef>

#include "platform/core/WinTypes.h"

class CStreamSocket {
 public:
  // Results of Receive besides a byte count.
  static constexpr int kClosed = 0;
  static constexpr int kError = -1;
  static constexpr int kTimedOut = -2;

  CStreamSocket() = default;
  ~CStreamSocket();
  CStreamSocket(const CStreamSocket&) = delete;
  CStreamSocket& operator=(const CStreamSocket&) = delete;

  // Connects to a dotted IPv4 address and port within the limit; 0, or the
  // socket error (WSAECONNREFUSED, WSAETIMEDOUT, WSAEINVAL ...).
  int Connect(const char* lpszAddress, UINT nPort, DWORD dwRealMs);
  // Sends every byte; false when the connection failed or the limit passed.
  bool SendAll(const void* data, std::size_t size, DWORD dwRealMs);
  // Waits up to the limit for bytes: their number, kClosed when the peer
  // closed the connection, kError or kTimedOut.
  int Receive(void* buffer, std::size_t size, DWORD dwRealMs);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};
