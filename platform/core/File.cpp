/*
 * Gives disk files and memory blocks one read, write and seek interface. Opens by path go through
 * OpenRegularFile, which admits regular files alone; CFile::Open then takes the sharing lock,
 * truncates if asked and stores the descriptor last, so a failed open leaves the object closed.
 * CMemFile works on a buffer with a capacity, a file size and a position, and a flag tells whether
 * the block is its own to free. The free functions report through errno, while the classes turn
 * such values into CFileException.
 */
#include "platform/core/File.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/core/Exception.h"

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {

void FillError(CFileException* pError, int nErrno, LPCTSTR lpszFileName) {
  if (!pError) return;
  pError->m_cause = CFileException::ErrnoToException(nErrno);
  pError->m_lOsError = nErrno;
  pError->m_strFileName = lpszFileName;
}

}  // namespace

int OpenRegularFile(const char* path, int flags, mode_t mode) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  int fd;
  do {
    // Without O_NONBLOCK a FIFO's open waits for its other end.
    fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  struct stat st {};
  if (fd < 0) {
    // A FIFO with no reader refuses a writer (ENXIO), as a socket does.
    const int err = errno;
    // The stat call may overwrite errno, so the value from open is kept first. Turning ENXIO into
    // EINVAL gives a FIFO the same code whether it was opened for reading or for writing.
    errno = (err == ENXIO && ::stat(path, &st) == 0 && !S_ISREG(st.st_mode)) ? EINVAL : err;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = err;
    return -1;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  // The flag served the open alone; a caller that did not ask for it gets a descriptor that blocks
  // as usual.
  if (fl >= 0 && !(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

std::FILE* OpenRegularStream(const char* path, const char* mode) {
  if (!mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  // fdopen neither creates nor truncates a file, so the flags must do it: "r+b" gives O_RDWR, "wb"
  // gives O_WRONLY | O_CREAT | O_TRUNC, and "ab" has O_APPEND in place of O_TRUNC.
  const bool plus = std::strchr(mode, '+') != nullptr;
  int flags = plus ? O_RDWR : O_RDONLY;
  if (mode[0] == 'w') flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
  const int fd = OpenRegularFile(path, flags, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

CFile::CFile() = default;

CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(hFile != hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  // The destructor does not run when a constructor throws, so this relies on Open closing its
  // descriptor before it returns FALSE.
  if (!Open(lpszFileName, nOpenFlags, &e)) throw e;
}

CFile::~CFile() {
  // Abort rather than Close, since Close can throw and a destructor must not.
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != hFileNull) Abort();
  if (!lpszFileName || !*lpszFileName) {
    FillError(pError, ENOENT, lpszFileName);
    return FALSE;
  }
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeWrite:
      flags |= O_WRONLY;
      break;
    case modeReadWrite:
      flags |= O_RDWR;
      break;
    default:
      flags |= O_RDONLY;
      break;
  }
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  if (nOpenFlags & osWriteThrough) flags |= O_DSYNC;

  // Truncation waits until the sharing lock is ours, so that a refused open
  // leaves the other holder's file intact.
  const bool truncate = (flags & O_TRUNC) != 0;
  const int fd = OpenRegularFile(lpszFileName, flags & ~O_TRUNC, 0666);
  if (fd < 0) {
    const int err = errno;
    FillError(pError, err, lpszFileName);
    if (pError && err == EINVAL) {
      pError->m_cause = CFileException::notRegularFile;
      pError->m_lOsError = 0;
    }
    return FALSE;
  }
  struct stat st {};
  ::fstat(fd, &st);
  int lockOp = 0;
  // The mask keeps just the share bits: shareDenyWrite, 0x20, gives LOCK_SH, while shareCompat, 0,
  // leaves lockOp at 0 and skips the lock.
  switch (nOpenFlags & 0x70) {
    case shareExclusive:
      lockOp = LOCK_EX;
      break;
    case shareDenyWrite:
    case shareDenyRead:
    case shareDenyNone:
      lockOp = LOCK_SH;
      break;
    default:
      break;
  }
  // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK instead of waiting for its
  // holder.
  if (lockOp && ::flock(fd, lockOp | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    FillError(pError, err, lpszFileName);
    if (pError && err == EWOULDBLOCK) pError->m_cause = CFileException::sharingViolation;
    return FALSE;
  }
  if (truncate && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    FillError(pError, err, lpszFileName);
    return FALSE;
  }
  m_hFile = fd;
  m_bCloseOnDelete = TRUE;
  m_strFileName = lpszFileName;
  return TRUE;
}

void CFile::ThrowErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  BYTE* p = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  // A single read may return less than asked, as on a pipe, so the loop runs until the buffer is
  // full or read gives 0. With nCount 100 and reads of 60, 30 and 0 the result is 90.
  while (done < nCount) {
    ssize_t n = ::read(m_hFile, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    ssize_t n = ::write(m_hFile, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // A write that takes no bytes would repeat forever, so it is reported as a full disk.
    if (n == 0) ThrowErrno(ENOSPC);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
  if (nFrom > end) ThrowErrno(EINVAL);
  off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  struct stat st;
  if (::fstat(m_hFile, &st) != 0) ThrowErrno(errno);
  if (!S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode)) ThrowErrno(ESPIPE);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  if (dwNewLen > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max())) ThrowErrno(EFBIG);
  if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
  if (m_hFile == hFileNull) ThrowErrno(EBADF);
  off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

UINT CFile::GetBufferPtr(UINT /*nCommand*/, UINT /*nCount*/, void** /*ppBufStart*/, void** /*ppBufMax*/) { return 0; }

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // Pipes and terminals cannot be synced; that is not an error.
  if (::fdatasync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  const int fd = m_hFile;
  // The object counts as closed before close runs. A throw below therefore cannot lead the
  // destructor to close the same number again, which another open may have received by then. On
  // Linux the descriptor is gone even after EINTR, hence no error for it.
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
  if (m_hFile == hFileNull) return;
  ::close(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
  const int slash = m_strFileName.ReverseFind('/');
  return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  const int dot = name.ReverseFind('.');
  // Only a dot past the first character starts an extension: "a.tar.gz" gives "a.tar", while
  // ".profile" stays whole.
  return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!lpszFileName || ::unlink(lpszFileName) != 0) CFileException::ThrowErrno(lpszFileName ? errno : ENOENT, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  if (!lpszOldName || !lpszNewName) CFileException::ThrowErrno(ENOENT, lpszOldName);
  if (::rename(lpszOldName, lpszNewName) != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { FreeBuffer(); }

// A borrowed block is dropped without being freed. Afterwards the file can be used again: with a
// null pointer and m_bAutoDelete TRUE, the next GrowFile gets a new block through realloc.
void CMemFile::FreeBuffer() {
  if (m_lpBuffer && m_bAutoDelete) std::free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  if (!lpBuffer && nBufferSize != 0) AfxThrowInvalidArgException();
  // The old block goes first, so lpBuffer must not be a block this file owns.
  FreeBuffer();
  m_nGrowBytes = nGrowBytes;
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* p = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return p;
}

void CMemFile::GrowFile(size_t nNewSize) {
  if (nNewSize <= m_nBufferSize) return;
  // Zero marks a block of fixed size; the throw also keeps it out of the division below.
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // Grow in steps of m_nGrowBytes but at least geometrically, so that many
  // small writes stay linear.
  size_t newSize = m_nBufferSize + m_nBufferSize / 2;
  // For example, a 1024-byte block with steps of 1024 that must hold 1025 bytes first becomes
  // 1536, then rounds up to 2048.
  if (newSize < nNewSize) newSize = nNewSize;
  newSize = (newSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  BYTE* p;
  if (m_bAutoDelete) {
    p = static_cast<BYTE*>(std::realloc(m_lpBuffer, newSize));
    if (!p) AfxThrowMemoryException();
  } else {
    // The caller's block need not come from malloc, so it is copied and left alone rather than
    // passed to realloc. From here on the file owns its block.
    p = static_cast<BYTE*>(std::malloc(newSize));
    if (!p) AfxThrowMemoryException();
    if (m_nFileSize) std::memcpy(p, m_lpBuffer, m_nFileSize);
    m_bAutoDelete = TRUE;
  }
  m_lpBuffer = p;
  m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // Testing the position first keeps the unsigned subtraction below from wrapping after a seek
  // past the end.
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  size_t n = m_nFileSize - m_nPosition;
  if (n > nCount) n = nCount;
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

UINT CMemFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax) {
  if (nCommand == bufferCheck) return bufferDirect;
  if (nCommand != bufferRead) return 0;
  size_t n = m_nPosition < m_nFileSize ? m_nFileSize - m_nPosition : 0;
  if (n > nCount) n = nCount;
  // Past the end the start is clamped to the file size and n is 0, which yields an empty range.
  BYTE* start = m_lpBuffer ? m_lpBuffer + (m_nPosition < m_nFileSize ? m_nPosition : m_nFileSize) : nullptr;
  if (ppBufStart) *ppBufStart = start;
  if (ppBufMax) *ppBufMax = start ? start + n : nullptr;
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  const size_t end = m_nPosition + nCount;
  if (end > m_nBufferSize) GrowFile(end);
  // A write after a seek past the end leaves a gap of zeros.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base;
  switch (nFrom) {
    case begin:
      base = 0;
      break;
    case current:
      base = static_cast<LONGLONG>(m_nPosition);
      break;
    case end:
      base = static_cast<LONGLONG>(m_nFileSize);
      break;
    default:
      CFileException::ThrowErrno(EINVAL, m_strFileName);
  }
  constexpr LONGLONG kMax = std::numeric_limits<UINT>::max();
  // lOff is bounded before it is added, so the sum cannot overflow. With length 10, an offset of
  // -11 from the end gives -1 and throws, while 5 gives 15, which is allowed and takes no memory
  // until a Write.
  if (lOff > kMax || lOff < -kMax || base + lOff < 0 || base + lOff > kMax) {
    throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
  }
  m_nPosition = static_cast<size_t>(base + lOff);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > std::numeric_limits<UINT>::max()) AfxThrowMemoryException();
  const size_t n = static_cast<size_t>(dwNewLen);
  if (n > m_nBufferSize) GrowFile(n);
  // Filling starts at the old length, because bytes cut off by an earlier shrink are still in the
  // block and must read as zeros.
  if (n > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
  m_nFileSize = n;
  if (m_nPosition > n) m_nPosition = n;
}

void CMemFile::Close() { FreeBuffer(); }
