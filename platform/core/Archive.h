// CArchive: the binary stream that model classes serialise themselves to,
// buffered over a CFile. The byte layout is the one of the class library
// the stored files were first written with: little-endian integers,
// length-prefixed strings and the tagged object stream (classes and objects
// numbered in one map, back-references for objects and classes already
// written).
//
//   CFile f;  f.Open(path, CFile::modeCreate | CFile::modeWrite);
//   CArchive ar(&f, CArchive::store);
//   ar << wSchema << m_strName << m_pChild;
//   ar.Close();
//
// Loading checks every read: a truncated or corrupt archive throws
// CArchiveException (cause endOfFile, badIndex, badClass, badSchema or
// genericException, with the byte offset of the failing read). Counts and
// lengths read from the file are checked against the bytes left before
// anything is allocated for them.
//
// Integer widths: BYTE, char, bool 1 byte; WORD, short 2; int, UINT, LONG,
// DWORD, BOOL and float 4; LONGLONG, ULONGLONG, double 8. On this platform
// `long` is LONGLONG (8 bytes): give 32-bit stored fields LONG or DWORD.
#pragma once

#include <bit>
#include <cstring>
#include <type_traits>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFile;
class CObject;
class CDocument;
struct CRuntimeClass;

static_assert(std::endian::native == std::endian::little, "the archive writes host order as little-endian");

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // The archive reads or writes pFile from its current position. lpBuf, if
  // given, is used as the buffer (nBufSize bytes) and stays the caller's.
  // Without one, a file that offers its bytes in place (a memory file) is
  // loaded from where they are instead of through a buffer.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Closes (flushes) unless bNoFlushOnDelete was given or it was closed.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_lpBufCur == m_lpBufMax; }
  CFile* GetFile() const { return m_pFile; }

  // The schema of the object being loaded; reading it resets it to -1
  // (so a class hierarchy reads it only once).
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Byte offset in the file of the next read or write.
  LONGLONG GetOffset() const { return m_nBufFileOffset + (m_lpBufCur - m_lpBufStart); }

  // ---- raw bytes
  // Bytes read; fewer than nMax only at the end of the file.
  UINT Read(void* lpBuf, UINT nMax);
  // Reads exactly nCount bytes or throws endOfFile.
  void EnsureRead(void* lpBuf, UINT nCount);
  void Write(const void* lpBuf, UINT nCount);
  // Storing: writes the buffer to the file. Loading: gives the unread
  // buffered bytes back to the file (seeks back when it can).
  void Flush();
  void Close();
  // Drops the archive without flushing and without throwing.
  void Abort();

  // ---- text lines
  // Writes the text without a terminator or line end.
  void WriteString(LPCTSTR lpsz);
  // Reads one line ("\n" or "\r\n" ends it and is dropped); FALSE at the
  // end of the file when nothing was read.
  BOOL ReadString(CString& rString);
  // Reads up to nMax - 1 characters of one line into lpsz (which holds
  // nMax); the line end is dropped. nullptr at the end of the file.
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

  // ---- counts: 16 bits, or 0xFFFF and 32 bits
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);
  // Throws endOfFile unless nCount items of at least nMinItemSize bytes each
  // can still be in the file (checked when the file's length is known).
  void CheckCount(ULONGLONG nCount, UINT nMinItemSize);
  // Bytes known to remain (buffered plus rest of the file), or -1.
  LONGLONG GetBytesRemaining() const;

  // ---- the object stream
  void WriteObject(const CObject* pOb);
  // The object (nullptr for a stored null), created by its class name and
  // loaded with its Serialize; a back-reference returns the object loaded
  // before. Throws badClass when the object is not of pClassRefRequested.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  void WriteClass(const CRuntimeClass* pClassRef);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  // WriteClass when storing, ReadClass (schema into GetObjectSchema) when loading.
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Numbers an object (for example the document) as if it had been written,
  // so that later pointers to it are stored as references.
  void MapObject(const CObject* pOb);
  // Tuning hints of the class library; nothing to tune here.
  void SetStoreParams(UINT = 2053, UINT = 128) {}
  void SetLoadParams(UINT = 1024) {}

  // ---- values
  CArchive& operator<<(BYTE v) { return StoreRaw(v); }
  CArchive& operator<<(char v) { return StoreRaw(v); }
  CArchive& operator<<(signed char v) { return StoreRaw(v); }
  CArchive& operator<<(bool v) { return StoreRaw(static_cast<BYTE>(v ? 1 : 0)); }
  CArchive& operator<<(WORD v) { return StoreRaw(v); }
  CArchive& operator<<(short v) { return StoreRaw(v); }
  CArchive& operator<<(int v) { return StoreRaw(v); }
  CArchive& operator<<(unsigned v) { return StoreRaw(v); }
  CArchive& operator<<(LONGLONG v) { return StoreRaw(v); }
  CArchive& operator<<(ULONGLONG v) { return StoreRaw(v); }
  CArchive& operator<<(long long v) { return StoreRaw(static_cast<LONGLONG>(v)); }
  CArchive& operator<<(unsigned long long v) { return StoreRaw(static_cast<ULONGLONG>(v)); }
  CArchive& operator<<(float v) { return StoreRaw(v); }
  CArchive& operator<<(double v) { return StoreRaw(v); }
  // A literal goes out as a string, not as a pointer turned bool.
  CArchive& operator<<(const char* psz);
  // Any other pointer that is not an object would silently go out as a
  // bool: refuse it at compile time.
  template <class T>
    requires(!std::is_base_of_v<CObject, T> && !std::is_same_v<T, char>)
  CArchive& operator<<(const T*) = delete;

  CArchive& operator>>(BYTE& v) { return LoadRaw(v); }
  CArchive& operator>>(char& v) { return LoadRaw(v); }
  CArchive& operator>>(signed char& v) { return LoadRaw(v); }
  CArchive& operator>>(bool& v);
  CArchive& operator>>(WORD& v) { return LoadRaw(v); }
  CArchive& operator>>(short& v) { return LoadRaw(v); }
  CArchive& operator>>(int& v) { return LoadRaw(v); }
  CArchive& operator>>(unsigned& v) { return LoadRaw(v); }
  CArchive& operator>>(LONGLONG& v) { return LoadRaw(v); }
  CArchive& operator>>(ULONGLONG& v) { return LoadRaw(v); }
  CArchive& operator>>(long long& v) { return LoadRaw(v); }
  CArchive& operator>>(unsigned long long& v) { return LoadRaw(v); }
  CArchive& operator>>(float& v) { return LoadRaw(v); }
  CArchive& operator>>(double& v) { return LoadRaw(v); }

  friend CArchive& operator<<(CArchive& ar, const CString& s);
  friend CArchive& operator>>(CArchive& ar, CString& s);
  friend CArchive& operator<<(CArchive& ar, const CObject* pOb);
  friend CArchive& operator>>(CArchive& ar, CObject*& pOb);
  friend CArchive& operator>>(CArchive& ar, const CObject*& pOb);

  // Throws CArchiveException with this archive's name; nOffset -1 means
  // the current offset.
  [[noreturn]] void ThrowArchiveException(int cause, LONGLONG nOffset = -1) const;

  CDocument* m_pDocument = nullptr;
  CString m_strFileName;

 private:
  struct ObjectMaps;

  template <class T>
  CArchive& StoreRaw(T v) {
    if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T) || IsLoading()) MakeRoom(sizeof(T));
    std::memcpy(m_lpBufCur, &v, sizeof(T));
    m_lpBufCur += sizeof(T);
    return *this;
  }
  template <class T>
  CArchive& LoadRaw(T& v) {
    if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < sizeof(T) || IsStoring()) FillBuffer(sizeof(T));
    std::memcpy(&v, m_lpBufCur, sizeof(T));
    m_lpBufCur += sizeof(T);
    return *this;
  }

  // Storing: flushes so that nBytes fit (throws readOnly when loading).
  void MakeRoom(UINT nBytes);
  // Loading: makes nBytes available in the buffer or throws endOfFile
  // (writeOnly when storing).
  void FillBuffer(UINT nBytes);
  void WriteBuffer();
  // Loading, the buffer empty: starts it again at the current offset with
  // the file's next bytes; their count (0 at the end).
  UINT FillEmptyBuffer();
  void ReadStringBody(CString& s, ULONGLONG nLength, bool bWide);
  ObjectMaps& Maps();
  void CheckMapCount();
  void FreeMaps();

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nBufSize;
  BOOL m_bUserBuf;
  BYTE* m_lpBufStart;
  BYTE* m_lpBufCur;
  BYTE* m_lpBufMax;
  LONGLONG m_nBufFileOffset = 0;  // file offset of m_lpBufStart
  // Loading a file that is already in memory: the buffer is the file's own
  // block (GetBufferPtr), nothing is copied.
  bool m_bDirect = false;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  ObjectMaps* m_pMaps = nullptr;
};
