/*
 * Turns the bytes of a device connection into whole reply frames for the transaction. OnReceive
 * reads one block and HandleBlock picks the way: with a block size of 32 a frame must lie whole
 * within one block, else ParseByte builds it byte by byte and keeps its state between blocks.
 * Complete frames go to OnReply; a malformed one is dropped and the search for a "~" starts again.
 */
#include "editor/link/NX_CommSocket.h"

#include <poll.h>
#include <sys/socket.h>

#include <cstring>

#include "editor/link/NX_SocketTransaction.h"
#include "platform/core/Trace.h"
#include "platform/ui/MessageBox.h"

void CNX_CommSocket::Reset() {
  m_nCount = 0;
  m_nPayloadLeft = 0;
  m_nParseState = kIdle;
}

void CNX_CommSocket::ParseByte(BYTE byValue) {
  switch (m_nParseState) {
    case kIdle:
      if (byValue == '~') {
        Reset();
        Store(byValue);
        m_nParseState = kAfterTilde;
      }
      return;
    case kAfterTilde:
      if (byValue == 'W' || byValue == 'R') {
        Store(byValue);
        m_nParseState = kHeader;
      } else {
        Reset();
      }
      return;
    case kHeader:
      Store(byValue);
      if (m_nCount == 12) m_nParseState = kFirstData;
      return;
    case kFirstData: {
      Store(byValue);
      // The length field: positions 9 to 11, decimal as far as digits go.
      int nLength = 0;
      // Example: "005" gives 5. The byte at index 12 is already the first data byte, so counting 5
      // more ends on index 17, which must be the backslash; with two unchecked trailer bytes the
      // frame is 20 bytes long. With length 0 the backslash itself stands at index 12.
      for (int i = 9; i < 12 && m_frame[i] >= '0' && m_frame[i] <= '9'; ++i) nLength = nLength * 10 + (m_frame[i] - '0');
      if (nLength > kMaxPayload) {
        TraceChannel("devicecomm", "reply frame with payload length %d dropped\n", nLength);
        Reset();
      } else if (nLength > 0) {
        m_nPayloadLeft = nLength;
        m_nParseState = kPayload;
      } else if (byValue == '\\') {
        m_nParseState = kTrailer;
      } else {
        Reset();
      }
      return;
    }
    case kPayload:
      Store(byValue);
      if (--m_nPayloadLeft > 0) return;
      if (byValue == '\\')
        m_nParseState = kTrailer;
      else
        Reset();
      return;
    case kTrailer:
      Store(byValue);
      m_nParseState = kTrailerEnd;
      return;
    case kTrailerEnd:
      Store(byValue);
      // The frame is lent from m_frame, so Reset comes after the call.
      if (m_pTransaction) m_pTransaction->OnReply(m_frame, m_nCount);
      Reset();
      return;
    default:
      Reset();
      return;
  }
}

void CNX_CommSocket::HandleBlock(const BYTE* pBlock, int nLength) {
  const bool bTilde = nLength > 0 && std::memchr(pBlock, '~', static_cast<size_t>(nLength)) != nullptr;
  const int nMode = m_pTransaction && m_pTransaction->GetBlockSize() == 32 ? 1 : 0;
  if (nMode == 1) {
    if (!bTilde) return;
    const int t = static_cast<int>(static_cast<const BYTE*>(std::memchr(pBlock, '~', static_cast<size_t>(nLength))) - pBlock);
    if (t + 1 >= nLength || (pBlock[t + 1] != 'C' && pBlock[t + 1] != 'F' && pBlock[t + 1] != 'P')) return;
    // "~F21" carries a frame's address as four raw bytes, which may read as
    // the end mark ("\\00" is 5C 30 30): the search starts after them.
    int nFrom = t;
    if (t + 3 < nLength && pBlock[t + 1] == 'F' && pBlock[t + 2] == '2' && pBlock[t + 3] == '1') nFrom = t + 8;
    for (int i = nFrom; i < t + 64 && i + 2 < nLength; ++i) {
      if (pBlock[i] == '\\' && pBlock[i + 1] == '0' && pBlock[i + 2] == '0') {
        // The reply runs from the "~" through the end mark: t = 2 and i = 12 give 13 bytes.
        if (m_pTransaction) m_pTransaction->OnReply(pBlock + t, i + 3 - t);
        return;
      }
    }
    return;
  }
  // A block without a "~" starts no frame; it may go on with one.
  if (!bTilde && m_nParseState == kIdle) return;
  for (int i = 0; i < nLength; ++i) ParseByte(pBlock[i]);
}

bool CNX_CommSocket::ReceivePending(int nRealMs) {
  if (m_bPeerClosed || !IsOpen()) return false;
  pollfd p{GetSocketHandle(), POLLIN, 0};
  if (::poll(&p, 1, nRealMs) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return false;
  char c;
  // The peek leaves the byte for OnReceive. As poll has just reported the socket, getting no byte
  // here is taken as the peer's end, and while that flag stands later calls return false at once.
  if (::recv(GetSocketHandle(), &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) {
    m_bPeerClosed = true;
    return false;
  }
  OnReceive(0);
  return true;
}

void CNX_CommSocket::OnConnect(int nErrorCode) {
  if (m_pTransaction) m_pTransaction->OnConnected(nErrorCode);
}

void CNX_CommSocket::OnReceive(int nErrorCode) {
  BYTE block[kFrameBufferSize] = {0};
  // Receive may write up to this many bytes, so a block size must not exceed kFrameBufferSize.
  const int nBlock = m_pTransaction ? m_pTransaction->GetBlockSize() : 64;
  const int n = nErrorCode ? SOCKET_ERROR : Receive(block, nBlock);
  if (n == SOCKET_ERROR) {
    if (!nErrorCode && GetLastError() == WSAEWOULDBLOCK) return;
    AfxMessageBox("Can't Read the Received Packet !", MB_OK);
    return;
  }
  if (n > 0) HandleBlock(block, n);
}
