// CNX_CommSocket: the asynchronous socket beneath a socket transaction. It
// reads one block at a time and hands complete reply frames on:
//   frames (transfer mode 0): "~", "W" or "R", ten header characters whose
//     last three give the payload length N (decimal), N payload bytes, a
//     backslash and two more bytes: 15 + N bytes, N at most 113;
//   panels (transfer mode 1): "~", "C", "F" or "P" and text up to a
//     backslash and "00" that starts within the first 64 characters.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/net/AsyncSocket.h"

class CNX_SocketTransaction;

class CNX_CommSocket : public CAsyncSocket {
 public:
  static constexpr int kFrameBufferSize = 128;
  static constexpr int kMaxPayload = kFrameBufferSize - 15;

  explicit CNX_CommSocket(CNX_SocketTransaction* pTransaction) : m_pTransaction(pTransaction) {}

  // The frame parser of transfer mode 0, one byte at a time.
  void ParseByte(BYTE byValue);
  // One received block, as OnReceive hands it on (nLength bytes of it).
  void HandleBlock(const BYTE* pBlock, int nLength);
  bool IsIdle() const { return m_nParseState == kIdle; }
  // Waits up to nRealMs real milliseconds for bytes and hands them on at
  // once (the socket's watch timer looks only every few milliseconds, too
  // seldom for a long run of exchanges); true when some came. A peer that
  // has closed is not waited for.
  bool ReceivePending(int nRealMs);

 protected:
  void OnConnect(int nErrorCode) override;
  void OnReceive(int nErrorCode) override;

 private:
  enum { kIdle, kAfterTilde, kHeader, kFirstData, kPayload, kTrailer, kTrailerEnd };
  void Reset();
  void Store(BYTE byValue) { m_frame[m_nCount++] = byValue; }

  CNX_SocketTransaction* m_pTransaction;
  BYTE m_frame[kFrameBufferSize] = {0};
  int m_nCount = 0;
  int m_nPayloadLeft = 0;
  int m_nParseState = kIdle;
  bool m_bPeerClosed = false;
};
