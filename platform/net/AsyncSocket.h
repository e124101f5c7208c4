// CAsyncSocket and CSocket: an event-driven TCP socket whose notifications
// (connect completed, data to read, ready to send, closed by the peer)
// arrive as virtual calls on the message thread, the way the socket window
// messages arrived. The socket is non-blocking; a watch timer of the message
// loop looks at it every few milliseconds, so the notifications need a loop
// that runs (a modal dialog, a pump, RunMessageLoop).
#pragma once

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

// Socket error codes, as the Windows socket layer numbered them.
constexpr int WSAEINVAL = 10022;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;

// Network events a socket may be notified of.
constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;
constexpr long FD_ALL_EVENTS = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

constexpr int SOCKET_ERROR = -1;

class CAsyncSocket : public CObject {
 public:
  CAsyncSocket();
  ~CAsyncSocket() override;
  CAsyncSocket(const CAsyncSocket&) = delete;
  CAsyncSocket& operator=(const CAsyncSocket&) = delete;

  // A stream socket (the only kind the suite uses), bound to the local port
  // (0: any) when it is not 0. FALSE with GetLastError set on failure.
  BOOL Create(UINT nSocketPort = 0, long lEvent = FD_ALL_EVENTS);
  // Connects to a dotted IPv4 or an IPv6 address. TRUE when connected at
  // once; FALSE with GetLastError() == WSAEWOULDBLOCK while the connection
  // is under way (OnConnect tells the outcome), any other error otherwise.
  BOOL Connect(const char* lpszHostAddress, UINT nHostPort);
  // The bytes sent, or SOCKET_ERROR.
  virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
  // The bytes read, 0 when the peer has closed, or SOCKET_ERROR.
  virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
  virtual void Close();

  BOOL IsOpen() const { return m_fd >= 0; }
  int GetSocketHandle() const { return m_fd; }

  // The error of the last failed call on this thread.
  static int GetLastError();

 protected:
  virtual void OnReceive(int nErrorCode);
  virtual void OnSend(int nErrorCode);
  virtual void OnOutOfBandData(int nErrorCode);
  virtual void OnAccept(int nErrorCode);
  virtual void OnConnect(int nErrorCode);
  virtual void OnClose(int nErrorCode);

 private:
  friend struct SocketWatch;
  void Watch();
  void Unwatch();
  // One look at the socket; calls the notifications that are due.
  void Poll();

  int m_fd = -1;
  long m_lEvent = 0;
  bool m_bConnecting = false;
  bool m_bConnected = false;
  bool m_bWriteReported = false;
  UINT_PTR m_nTimer = 0;
};

// The blocking flavour's name; the suite uses it event-driven like its base.
class CSocket : public CAsyncSocket {
 public:
  CSocket() = default;
};
