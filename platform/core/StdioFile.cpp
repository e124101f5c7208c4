/*
 * Puts a read buffer and a write buffer between the caller and one descriptor, and makes them look
 * like a single file position. Filling the read buffer first sends pending writes, and writing
 * first gives back unread bytes, so the two never hold pending data at once. Methods that depend
 * on the real position or length settle or account for the buffers before they use the base class.
 */
#include "platform/core/StdioFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Exception.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// Serves as the read-ahead size, the fill at which writes are sent, and the request size from
// which Read goes straight to the file.
constexpr size_t kBufferSize = 64 * 1024;

}  // namespace

CStdioFile::CStdioFile() = default;

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) throw e;
}

CStdioFile::~CStdioFile() {
  // The base destructor only closes the descriptor; pending text goes out
  // first, and a failure here has no one left to report to.
  if (m_hFile != hFileNull && m_bCloseOnDelete) {
    // An exception that left the destructor would end the program.
    try {
      FlushWrites();
    } catch (...) {
    }
  }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Reopening drops text not yet flushed; Close is the call that keeps it.
  if (m_hFile != hFileNull) Abort();
  m_readBuf.clear();
  m_readPos = 0;
  m_writeBuf.clear();
  return CFile::Open(lpszFileName, nOpenFlags & ~static_cast<UINT>(typeText | typeBinary), pError);
}

bool CStdioFile::FillBuffer() {
  // Pending bytes go out first, so the read starts behind them.
  FlushWrites();
  if (m_readPos < m_readBuf.size()) return true;
  m_readBuf.resize(kBufferSize);
  m_readPos = 0;
  // One read(2) at a time: a pipe must not block waiting for a full buffer.
  UINT n = 0;
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  for (;;) {
    ssize_t r = ::read(m_hFile, m_readBuf.data(), m_readBuf.size());
    if (r < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      // The buffer was sized to 64 KiB before the read; left so, its zero bytes would pass for
      // unread data.
      m_readBuf.clear();
      ThrowErrno(err);
    }
    n = static_cast<UINT>(r);
    break;
  }
  // At the end of the file this leaves an empty buffer, so a later call reads again and sees bytes
  // added since.
  m_readBuf.resize(n);
  return n > 0;
}

int CStdioFile::Peek() {
  if (m_readPos >= m_readBuf.size() && !FillBuffer()) return -1;
  return static_cast<unsigned char>(m_readBuf[m_readPos]);
}

void CStdioFile::FlushWrites() const {
  if (m_writeBuf.empty()) return;
  std::string pending;
  // Emptied before the write, so a failure cannot make the same bytes go out twice, from Close and
  // then the destructor. The qualified CFile::Write keeps the call from landing in this class's
  // buffering Write.
  pending.swap(m_writeBuf);
  const_cast<CStdioFile*>(this)->CFile::Write(pending.data(), static_cast<UINT>(pending.size()));
}

// Gives back the bytes read ahead, so that the descriptor's position is the
// caller's position again before a write or a seek.
void CStdioFile::DropReadAhead() {
  size_t unread = m_readBuf.size() - m_readPos;
  m_readBuf.clear();
  m_readPos = 0;
  // After a fill of 65536 bytes with 100 consumed, this steps back 65436. With nothing unread
  // there is no seek, which a pipe would refuse.
  if (unread > 0) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

BOOL CStdioFile::ReadString(CString& rString) {
  std::string line;
  bool any = false;
  for (;;) {
    if (m_readPos >= m_readBuf.size() && !FillBuffer()) break;
    any = true;
    const char* start = m_readBuf.data() + m_readPos;
    size_t avail = m_readBuf.size() - m_readPos;
    const void* nl = std::memchr(start, '\n', avail);
    if (!nl) {
      line.append(start, avail);
      m_readPos = m_readBuf.size();
      continue;
    }
    size_t len = static_cast<size_t>(static_cast<const char*>(nl) - start);
    line.append(start, len);
    m_readPos += len + 1;
    // Tested on the joined line, so a "\r\n" split between two fills is still recognised.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rString = CString(std::move(line));
    return TRUE;
  }
  rString = CString(std::move(line));
  return any ? TRUE : FALSE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT n = 0;
  bool any = false;
  while (n + 1 < nMax) {
    int c = Peek();
    if (c < 0) break;
    any = true;
    ++m_readPos;
    // Peek may refill the buffer here and reset m_readPos, which is why '\r' was consumed before
    // the call. A '\r' without '\n' behind it is kept.
    if (c == '\r' && Peek() == '\n') {
      ++m_readPos;
      c = '\n';
    }
    lpsz[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return any ? lpsz : nullptr;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (!lpsz) AfxThrowInvalidArgException();
  Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    if (m_readPos >= m_readBuf.size()) {
      // Large reads skip the buffer.
      if (nCount - done >= kBufferSize) {
        FlushWrites();
        UINT n = CFile::Read(out + done, nCount - done);
        // May be short of nCount: the loop does not go round again after a direct read.
        return done + n;
      }
      if (!FillBuffer()) break;
    }
    size_t take = std::min<size_t>(nCount - done, m_readBuf.size() - m_readPos);
    std::memcpy(out + done, m_readBuf.data() + m_readPos, take);
    m_readPos += take;
    done += static_cast<UINT>(take);
  }
  return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  // The descriptor stands behind the bytes read ahead; without the step back the new bytes would
  // land too far on.
  if (!m_readBuf.empty()) DropReadAhead();
  m_writeBuf.append(static_cast<const char*>(lpBuf), nCount);
  if (m_writeBuf.size() >= kBufferSize) FlushWrites();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  FlushWrites();
  if (nFrom == current) {
    // The descriptor is ahead of the caller by the unread bytes.
    lOff -= static_cast<LONGLONG>(m_readBuf.size() - m_readPos);
  }
  m_readBuf.clear();
  m_readPos = 0;
  return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetLength() const {
  // Bytes still in the buffer count towards the length.
  FlushWrites();
  return CFile::GetLength();
}

ULONGLONG CStdioFile::GetPosition() const {
  ULONGLONG pos = CFile::GetPosition();
  // One of the two terms is always zero: 65536 read with 65436 unread gives 100, and 10 bytes
  // pending at 100 give 110.
  return pos - (m_readBuf.size() - m_readPos) + m_writeBuf.size();
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  FlushWrites();
  if (!m_readBuf.empty()) DropReadAhead();
  CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
  FlushWrites();
  CFile::Flush();
}

void CStdioFile::Close() {
  if (m_hFile == hFileNull) return;
  try {
    FlushWrites();
  } catch (...) {
    // FlushWrites has already emptied m_writeBuf, so the read side is all that is left to clear
    // before the caller gets the exception.
    CFile::Abort();
    m_readBuf.clear();
    m_readPos = 0;
    throw;
  }
  m_readBuf.clear();
  m_readPos = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_readBuf.clear();
  m_readPos = 0;
  m_writeBuf.clear();
  CFile::Abort();
}
