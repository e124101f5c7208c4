// CFile: unbuffered binary file over a POSIX descriptor; CMemFile: the same
// interface over a growable memory block. Archives read and write through
// either. Failures throw CFileException, except Open, which returns FALSE
// and fills the caller's exception record.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

#include <sys/types.h>

#include <cstdio>

class CFileException;

// Opens a path as open(2) does with the flags (close-on-exec added), and
// never waits on what is not a file of data: a FIFO with no writer, a
// device or a socket is refused with errno EINVAL, a folder with EISDIR,
// and nothing of it stays open. Every reader of the suite's files opens
// through here, so that a FIFO put where a file belongs cannot hang it.
int OpenRegularFile(const char* path, int flags, mode_t mode = 0666);
// The same for stdio: fopen's modes ("rb", "wb", "ab", "r+b"...), null and
// errno as OpenRegularFile gives them.
std::FILE* OpenRegularStream(const char* path, const char* mode);

// A file on disk (or any descriptor: pipes work, without seeking).
class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
  enum BufferCommand { bufferRead, bufferWrite, bufferCommit, bufferCheck };
  enum BufferFlags { bufferDirect = 0x01 };
  static constexpr int hFileNull = -1;

  CFile();
  // Takes over an open descriptor (closed by Close and the destructor).
  explicit CFile(int hFile);
  // Opens or throws CFileException.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Sharing: shareExclusive takes an exclusive lock on the file and the
  // other share modes a shared one, so an exclusive open and any other
  // sharing open exclude each other (Open fails with sharingViolation);
  // the deny-read and deny-write distinctions are not enforced. shareCompat
  // (no share flag) takes no lock at all. Truncation by modeCreate happens
  // only once the lock is held. Descriptors are never inherited by child
  // processes. Opening a folder fails with accessDenied, and a FIFO, a
  // device or a socket with notRegularFile.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  // Bytes read; fewer than nCount only at end of file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetPosition() const;
  // In-place access for archives. bufferCheck: bufferDirect if the file's
  // bytes can be read where they are. bufferRead: up to nCount of the next
  // bytes, [*ppBufStart, *ppBufMax), the position moved past them; their
  // count is returned (0 at the end), and the next bufferRead continues
  // right after them in memory. A plain file has no such access (0).
  virtual UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr);
  // Commits written data to the disk.
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();

  virtual CString GetFilePath() const { return m_strFileName; }
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }
  // Last path component.
  virtual CString GetFileName() const;
  // Last path component without its extension.
  virtual CString GetFileTitle() const;

  int GetHandle() const { return m_hFile; }
  BOOL IsOpen() const { return m_hFile != hFileNull; }

  static void Remove(LPCTSTR lpszFileName);
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

  int m_hFile = hFileNull;

 protected:
  [[noreturn]] void ThrowErrno(int nErrno) const;

  BOOL m_bCloseOnDelete = FALSE;
  CString m_strFileName;
};

// A file in memory. By default it owns a block that grows in steps of
// nGrowBytes; Attach lends it a caller's block instead.
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  // Same as Attach(lpBuffer, nBufferSize, nGrowBytes).
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // Uses the caller's block. With nGrowBytes 0 the file is the whole block
  // (length nBufferSize) and cannot grow: a write past its end throws
  // CMemoryException. Otherwise the file starts empty and, once it outgrows
  // the block, moves to a block of its own; the caller's block stays the
  // caller's either way.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the current block to the caller (release it with free()) and
  // leaves the file empty. May return nullptr for an empty file.
  BYTE* Detach();

  // The file's bytes (GetLength() of them), valid until the next write.
  const BYTE* GetData() const { return m_lpBuffer; }

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  // Reading in place: an archive loading from a memory file reads its
  // block directly, so the file must not be written, attached or closed
  // while an archive loads from it.
  UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

 protected:
  void GrowFile(size_t nNewSize);
  void FreeBuffer();

  UINT m_nGrowBytes;
  size_t m_nPosition = 0;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  BOOL m_bAutoDelete = TRUE;  // we allocated m_lpBuffer
};
