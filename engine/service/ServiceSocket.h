// Where the router service listens, and a blocking connection to it: a
// Unix-domain socket (the service's own, in the user's runtime folder, by
// default) or a TCP address for a service on another machine. Every wait
// takes a real-time limit in milliseconds.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/core/WinTypes.h"

namespace routerservice {

// The service's address: a socket path, or a host and port.
struct ServiceEndpoint {
  std::string socketPath;
  std::string host;
  unsigned port = 0;
  bool Tcp() const { return socketPath.empty(); }
  // As a message names it: the path, or "host:port".
  std::string Text() const;
};

// Reads an address as VT_ROUTER_SERVICE gives it: a socket path ("/..." or
// "unix:/...") or "host:PORT"; false when it is neither.
bool ParseServiceAddress(const std::string& text, ServiceEndpoint& at);

// A blocking connection to the service (or, in the tests, to anything that
// listens at an endpoint).
class CServiceSocket {
 public:
  static constexpr int kClosed = 0;
  static constexpr int kError = -1;
  static constexpr int kTimedOut = -2;

  CServiceSocket() = default;
  ~CServiceSocket();
  CServiceSocket(const CServiceSocket&) = delete;
  CServiceSocket& operator=(const CServiceSocket&) = delete;

  // Connects within the limit; 0, or the errno of the failure.
  int Connect(const ServiceEndpoint& at, DWORD realMs);
  // The same for an address as ParseServiceAddress reads it (EINVAL when it
  // is none).
  int Connect(const std::string& address, DWORD realMs);
  // The user id of the process at the other end of a Unix-domain socket;
  // false on TCP, where the kernel does not know it.
  bool PeerUid(uid_t& uid) const;
  // Sends every byte; false when the connection failed or the limit passed.
  bool SendAll(const void* data, std::size_t size, DWORD realMs);
  // Waits up to the limit for bytes: their number, kClosed, kError or
  // kTimedOut.
  int Receive(void* buffer, std::size_t size, DWORD realMs);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  bool m_local = false;
};

}  // namespace routerservice
