// CNX_SocketTransaction: one request and its reply at a time between the
// editor and a master-control frame or panel over TCP. The request goes out
// as one block (64 bytes for frames, 32 for panels, as the owner's transfer
// mode says); the reply frame comes back through CNX_CommSocket. In wait
// mode the caller waits (pumping messages) for the reply; in post mode the
// owner's window is told with message 1474 and fetches it with GetReply.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"

class CNX_CommSocket;
class CNX_SocketTransactionOwner;

class CNX_SocketTransaction {
 public:
  // Sent to the owner's window (both parameters 0) when a reply arrived.
  static constexpr UINT WM_TRANSACTION_REPLY = 0x0400 + 450;  // WM_USER + 450
  enum { kClosed = 0, kFailed = 2, kConnecting = 3, kConnected = 4 };
  // Transact's results.
  enum { kDone = 0, kNoReply = 1, kNotConnected = 2 };
  static constexpr int kReplyBufferSize = 256;
  // How long a connection and a reply may take (program time).
  static constexpr DWORD kWaitMs = 3000;
  // The longest real wait on the socket between two turns of the messages.
  static constexpr int kReplyPollMs = 10;

  CNX_SocketTransaction();
  ~CNX_SocketTransaction();
  CNX_SocketTransaction(const CNX_SocketTransaction&) = delete;
  CNX_SocketTransaction& operator=(const CNX_SocketTransaction&) = delete;

  void SetOwner(CNX_SocketTransactionOwner* pOwner) { m_pOwner = pOwner; }
  CNX_SocketTransactionOwner* GetOwner() const { return m_pOwner; }
  // IPv4, first octet in the low byte.
  void SetAddress(DWORD dwAddress) { m_dwAddress = dwAddress; }
  DWORD GetAddress() const { return m_dwAddress; }
  void SetPort(int nPort) { m_nPort = nPort; }
  int GetPort() const { return m_nPort; }
  void SetPostMode(int nMode) { m_nPostMode = nMode; }
  int GetPostMode() const { return m_nPostMode; }
  void ClearAddress() {
    m_dwAddress = 0;
    m_nPort = 0;
  }
  BOOL HasAddress() const { return m_dwAddress != 0 || m_nPort != 0; }
  void SetState(int nState) { m_nState = nState; }
  int GetState() const { return m_nState; }

  int GetBlockSize() const;
  // "%d.%d.%d.%d", low byte first; null (buffer untouched) when it does not
  // fit with its terminator.
  static char* FormatAddress(DWORD dwAddress, char* pszBuffer, int nSize);

  // 1 when connected (connecting first when needed), else 0.
  int EnsureConnected();
  // One exchange: kDone, kNoReply or kNotConnected. In wait mode the reply
  // replaces the start of the data buffer, as much of it as the buffer's
  // nBufferSize bytes hold, and the length copied is given back.
  int Transact(BYTE* pData, int nLength, int nBufferSize, int* pReplyLength);
  // The last reply frame and its length.
  void GetReply(BYTE* pBuffer, int* pLength) const;
  void Close();

  // From the socket.
  void OnConnected(int nErrorCode);
  void OnReply(const BYTE* pFrame, int nLength);

 private:
  // 0 connected, 1 under way, 2 a socket exists, 3 not created, 4 refused.
  int OpenSocket(const char* pszAddress, int nPort);
  BOOL SendBlock();
  void ClearExchange();

  CNX_CommSocket* m_pSocket = nullptr;
  DWORD m_dwAddress = 0;
  int m_nPort = 0;
  int m_nPostMode = 0;
  CNX_SocketTransactionOwner* m_pOwner = nullptr;
  int m_nState = kClosed;
  int m_nRequestPending = 0;
  int m_nRequestLength = 0;
  const BYTE* m_pRequestData = nullptr;
  int m_nReplyReceived = 0;
  int m_nReplyLength = 0;
  BYTE* m_pReplyData = nullptr;
  BYTE m_reply[kReplyBufferSize] = {0};
};
