#include "editor/link/NX_SocketTransaction.h"

#include <cstdio>
#include <cstring>

#include "editor/link/NX_CommSocket.h"
#include "editor/link/NX_SocketTransactionOwner.h"
#include "platform/core/Trace.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "platform/win/MessageLoop.h"

CNX_SocketTransaction::CNX_SocketTransaction() = default;

CNX_SocketTransaction::~CNX_SocketTransaction() { Close(); }

int CNX_SocketTransaction::GetBlockSize() const { return m_pOwner && m_pOwner->GetTransferMode() == 1 ? 32 : 64; }

char* CNX_SocketTransaction::FormatAddress(DWORD dwAddress, char* pszBuffer, int nSize) {
  char text[20];
  const int n = std::snprintf(text, sizeof(text), "%d.%d.%d.%d", static_cast<int>(dwAddress & 0xFF),
                              static_cast<int>((dwAddress >> 8) & 0xFF), static_cast<int>((dwAddress >> 16) & 0xFF),
                              static_cast<int>((dwAddress >> 24) & 0xFF));
  if (!pszBuffer || n + 1 > nSize) return nullptr;
  std::memcpy(pszBuffer, text, static_cast<size_t>(n) + 1);
  return pszBuffer;
}

int CNX_SocketTransaction::OpenSocket(const char* pszAddress, int nPort) {
  if (m_pSocket) return 2;
  m_pSocket = new CNX_CommSocket(this);
  if (!m_pSocket->Create(0, FD_ALL_EVENTS)) {
    AfxMessageBox("Socket Creation Failed !", MB_OK);
    delete m_pSocket;
    m_pSocket = nullptr;
    return 3;
  }
  if (m_pSocket->Connect(pszAddress, static_cast<UINT>(nPort))) return 0;
  if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK) return 1;
  AfxMessageBox("Socket Connection Failed !", MB_OK);
  delete m_pSocket;
  m_pSocket = nullptr;
  return 4;
}

int CNX_SocketTransaction::EnsureConnected() {
  char szAddress[16];
  if (!m_pOwner || !HasAddress() || !FormatAddress(m_dwAddress, szAddress, sizeof(szAddress))) return 0;
  m_nState = kConnecting;
  const int nOpen = OpenSocket(szAddress, m_nPort);
  if (nOpen == 0) {
    // Connected at once: no notification needs to say so.
    if (m_nState == kConnecting) m_nState = kConnected;
    return 1;
  }
  if (nOpen == 1 && WaitServingMessages([this] { return m_nState != kConnecting; }, kWaitMs, WAIT_PUMP_ALL) &&
      m_nState == kConnected)
    return 1;
  m_nState = kFailed;
  return 0;
}

void CNX_SocketTransaction::OnConnected(int nErrorCode) {
  m_nState = m_nState == kConnecting && nErrorCode == 0 ? kConnected : kFailed;
}

void CNX_SocketTransaction::ClearExchange() {
  m_nRequestPending = 0;
  m_nRequestLength = 0;
  m_pRequestData = nullptr;
  m_nReplyReceived = 0;
  m_pReplyData = nullptr;
}

BOOL CNX_SocketTransaction::SendBlock() {
  const int nBlock = GetBlockSize();
  if (!m_pSocket || !m_pRequestData || m_nRequestLength > nBlock) return FALSE;
  // One whole block; a shorter request is padded with zero bytes.
  BYTE block[64] = {0};
  std::memcpy(block, m_pRequestData, static_cast<size_t>(m_nRequestLength));
  return m_pSocket->Send(block, nBlock) == nBlock;
}

int CNX_SocketTransaction::Transact(BYTE* pData, int nLength, int nBufferSize, int* pReplyLength) {
  ClearExchange();
  if (m_nState != kConnected && !EnsureConnected()) return kNotConnected;
  if (!pData || nLength < 0 || nLength > GetBlockSize()) {
    TraceChannel("devicecomm", "request of %d bytes not sent: a block holds %d\n", nLength, GetBlockSize());
    MessageBeep(0);
    return kNoReply;
  }
  m_nRequestLength = nLength;
  m_pRequestData = pData;
  m_nRequestPending = 1;
  BOOL bSent = FALSE;
  if (m_nState == kConnected) {
    bSent = SendBlock();
    if (!bSent) MessageBeep(0);
  }
  if (bSent && m_nPostMode == 0)
    WaitServingMessages(
        [this] {
          // Between two turns of the messages, a short wait on the socket
          // itself takes the reply as soon as it is there.
          if (m_nReplyReceived != 2 && m_pSocket) m_pSocket->ReceivePending(kReplyPollMs);
          return m_nReplyReceived == 2;
        },
        kWaitMs, WAIT_PUMP_ALL);
  int nResult = kDone;
  if (m_nPostMode == 0) {
    nResult = kNoReply;
    if (m_nReplyReceived == 2) {
      int nCopy = m_nReplyLength < CNX_CommSocket::kFrameBufferSize ? m_nReplyLength : CNX_CommSocket::kFrameBufferSize;
      if (nCopy > nBufferSize) nCopy = nBufferSize < 0 ? 0 : nBufferSize;
      std::memcpy(pData, m_reply, static_cast<size_t>(nCopy));
      if (pReplyLength) *pReplyLength = nCopy;
      nResult = kDone;
    }
  }
  ClearExchange();
  return nResult;
}

void CNX_SocketTransaction::OnReply(const BYTE* pFrame, int nLength) {
  if (m_nPostMode == 0 && m_nRequestPending) m_nReplyReceived = 2;
  std::memset(m_reply, 0, sizeof(m_reply));
  if (nLength < 0) nLength = 0;
  if (nLength > kReplyBufferSize) nLength = kReplyBufferSize;
  std::memcpy(m_reply, pFrame, static_cast<size_t>(nLength));
  m_nReplyLength = nLength;
  m_pReplyData = m_reply;
  if (m_nPostMode != 0 && m_pOwner) {
    CWnd* pWnd = m_pOwner->GetTransactionWindow();
    if (pWnd && pWnd->GetSafeHwnd()) pWnd->PostMessage(WM_TRANSACTION_REPLY, 0, 0);
  }
}

void CNX_SocketTransaction::GetReply(BYTE* pBuffer, int* pLength) const {
  if (pBuffer) std::memcpy(pBuffer, m_reply, static_cast<size_t>(m_nReplyLength));
  if (pLength) *pLength = m_nReplyLength;
}

void CNX_SocketTransaction::Close() {
  if (m_pSocket) {
    m_pSocket->Close();
    delete m_pSocket;
    m_pSocket = nullptr;
  }
  m_nState = kClosed;
}
