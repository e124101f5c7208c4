/*
 * Moves values, strings and object graphs between memory and a CFile through one buffer. Storing
 * collects bytes until the buffer is full and then writes them; loading refills it on demand, or
 * reads the file's own memory when the file offers it. Objects and classes are numbered in the
 * order they are met, and a repeat is stored as its number, so the loading side must number in
 * exactly the same order. Errors leave as exceptions, and Close must be called by whoever wants to
 * see those of the last flush.
 */
#include "platform/core/Archive.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <cstdint>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"

namespace {

// Tags of the object stream.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
// A tag with this bit names a class already numbered, one without it an object: class 5 is stored
// as 0x8005, object 5 as 0x0005.
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Announces that a 32-bit tag follows. Short tags stop below it, because class index 0x7FFF would
// give 0xFFFF, which means a new class.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps each index clear of bit 31, which marks a class in the 32-bit tag.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

constexpr UINT kMinBufSize = 16;
// A file read in place hands over the rest of its bytes at once.
constexpr UINT kDirectWindow = std::numeric_limits<UINT>::max();
// Strings longer than the known rest of the file are refused up front; when
// the rest is unknown (a pipe) they are read in pieces of this size so that
// a bogus length cannot allocate more than the data that really arrives.
constexpr UINT kStringChunk = 1u << 20;

// Index of each pointer written: open addressing with linear probing, as
// storing a large model looks up every object once and inserts most.
class PointerIndexMap {
 public:
  // 0 when the pointer has no index yet.
  DWORD Find(const void* key) const {
    if (m_slots.empty()) return 0;
    for (size_t i = Hash(key) & m_mask;; i = (i + 1) & m_mask) {
      if (m_slots[i].key == key) return m_slots[i].value;
      if (!m_slots[i].key) return 0;
    }
  }
  // key is not null and not in the map.
  void Insert(const void* key, DWORD value) {
    // At most half the slots are ever used, so a probe always reaches an empty one and Find ends.
    // With 64 slots the 33rd insert needs 66 > 64 and doubles the table to 128.
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    Place(key, value);
    ++m_count;
  }

 private:
  struct Slot {
    const void* key;
    DWORD value;
  };
  // Aligned pointers share their low bits, and the mask keeps just the low bits, so the high ones
  // are mixed down to spread the slots.
  static size_t Hash(const void* p) {
    std::uint64_t x = reinterpret_cast<std::uintptr_t>(p);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    return static_cast<size_t>(x);
  }
  // Neither counts nor grows, which lets Grow use it to put the old entries back.
  void Place(const void* key, DWORD value) {
    size_t i = Hash(key) & m_mask;
    while (m_slots[i].key) i = (i + 1) & m_mask;
    m_slots[i] = {key, value};
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    // The size starts at 64 and doubles, so it stays a power of two, as the mask needs. Entries
    // must be placed anew because their slot depends on the mask.
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{nullptr, 0});
    m_mask = m_slots.size() - 1;
    for (const Slot& s : old) {
      if (s.key) Place(s.key, s.value);
    }
  }

  std::vector<Slot> m_slots;
  size_t m_mask = 0;
  size_t m_count = 0;
};

}  // namespace

// Numbering of the classes and objects written or read so far.
struct CArchive::ObjectMaps {
  // Storing: index of each class record and object written.
  PointerIndexMap store;
  DWORD storeCount = 1;  // index 0 is the null pointer
  // Loading: entry i is what index i refers to.
  struct Entry {
    // A CRuntimeClass when isClass is set, otherwise a CObject or null. Test isClass before
    // casting, since the index comes from the file.
    void* p;
    UINT schema;  // stored schema, for class entries
    bool isClass;
  };
  std::vector<Entry> load;
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf) : m_pFile(pFile), m_nMode(nMode) {
  if (!pFile) AfxThrowInvalidArgException();
  if (IsLoading() && !lpBuf && (pFile->GetBufferPtr(CFile::bufferCheck) & CFile::bufferDirect)) {
    // No buffer of its own: the first fill points it at the file's bytes.
    m_bDirect = true;
    m_nBufSize = std::max<UINT>(nBufSize > 0 ? static_cast<UINT>(nBufSize) : 0, kMinBufSize);
    m_lpBufStart = nullptr;
    // The bytes belong to the file, so the destructor must not free them.
    m_bUserBuf = TRUE;
  } else if (lpBuf && nBufSize >= static_cast<int>(kMinBufSize)) {
    m_nBufSize = static_cast<UINT>(nBufSize);
    m_lpBufStart = static_cast<BYTE*>(lpBuf);
    m_bUserBuf = TRUE;
  } else {
    m_nBufSize = std::max<UINT>(nBufSize > 0 ? static_cast<UINT>(nBufSize) : 0, kMinBufSize);
    m_lpBufStart = static_cast<BYTE*>(std::malloc(m_nBufSize));
    if (!m_lpBufStart) AfxThrowMemoryException();
    m_bUserBuf = FALSE;
  }
  m_lpBufCur = m_lpBufStart;
  // Between m_lpBufCur and m_lpBufMax lie the unread bytes when loading and the free room when
  // storing. A loading archive therefore starts with nothing there, which makes the first read
  // fill the buffer.
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
  m_strFileName = pFile->GetFilePath();
  try {
    m_nBufFileOffset = static_cast<LONGLONG>(pFile->GetPosition());
  } catch (CFileException&) {
    m_nBufFileOffset = 0;  // a pipe: offsets count from here
  }
}

CArchive::~CArchive() {
  // After Close or Abort m_pFile is null and nothing is flushed a second time.
  if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (...) {
      // A destructor cannot report; callers who care call Close themselves.
    }
  }
  if (!m_bUserBuf) std::free(m_lpBufStart);
  FreeMaps();
}

// Hands the schema out once: a second call without another class read in between returns UINT -1.
UINT CArchive::GetObjectSchema() {
  UINT n = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return n;
}

// A negative offset stands for the archive's current one.
void CArchive::ThrowArchiveException(int cause, LONGLONG nOffset) const {
  AfxThrowArchiveException(cause, m_strFileName, nOffset < 0 ? GetOffset() : nOffset);
}

// ------------------------------------------------------------ buffering

void CArchive::WriteBuffer() {
  if (!m_pFile) ThrowArchiveException(CArchiveException::genericException);
  const UINT n = static_cast<UINT>(m_lpBufCur - m_lpBufStart);
  if (n) m_pFile->Write(m_lpBufStart, n);
  // m_nBufFileOffset is the file offset of m_lpBufStart, so it moves on whenever the buffer starts
  // again.
  m_nBufFileOffset += n;
  m_lpBufCur = m_lpBufStart;
}

// The requested size needs no look: emptying the buffer frees all of it, and that is at least 16
// bytes.
void CArchive::MakeRoom(UINT /*nBytes*/) {
  if (IsLoading()) ThrowArchiveException(CArchiveException::readOnly);
  WriteBuffer();
}

// Ensures that nBytes lie in one piece at m_lpBufCur, or throws endOfFile. With a buffer of its
// own, nBytes must not exceed the buffer's size.
void CArchive::FillBuffer(UINT nBytes) {
  if (IsStoring()) ThrowArchiveException(CArchiveException::writeOnly);
  if (!m_pFile) ThrowArchiveException(CArchiveException::genericException);
  const size_t unread = static_cast<size_t>(m_lpBufMax - m_lpBufCur);
  if (unread >= nBytes) return;
  if (m_bDirect) {
    if (unread == 0) {
      FillEmptyBuffer();
    } else {
      // The value runs past the bytes handed over so far; the next ones
      // follow them in memory.
      void* start = nullptr;
      void* max = nullptr;
      // Only the end moves: m_lpBufStart and its file offset stay, so offsets counted from them
      // remain right.
      if (m_pFile->GetBufferPtr(CFile::bufferRead, kDirectWindow, &start, &max)) m_lpBufMax = static_cast<BYTE*>(max);
    }
    if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < nBytes) ThrowArchiveException(CArchiveException::endOfFile);
    return;
  }
  if (m_lpBufCur != m_lpBufStart) {
    // The unread tail goes to the front so that a value split across two reads becomes contiguous.
    // With 3 bytes left of 16 and 4 wanted, the 3 are moved and up to 13 more are read behind
    // them.
    std::memmove(m_lpBufStart, m_lpBufCur, unread);
    m_nBufFileOffset += m_lpBufCur - m_lpBufStart;
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + unread;
  }
  m_lpBufMax += m_pFile->Read(m_lpBufMax, m_nBufSize - static_cast<UINT>(unread));
  if (static_cast<size_t>(m_lpBufMax - m_lpBufCur) < nBytes) ThrowArchiveException(CArchiveException::endOfFile);
}

UINT CArchive::FillEmptyBuffer() {
  m_nBufFileOffset += m_lpBufCur - m_lpBufStart;
  if (m_bDirect) {
    void* start = nullptr;
    void* max = nullptr;
    const UINT n = m_pFile->GetBufferPtr(CFile::bufferRead, kDirectWindow, &start, &max);
    if (n) {
      m_lpBufStart = m_lpBufCur = static_cast<BYTE*>(start);
      m_lpBufMax = static_cast<BYTE*>(max);
    } else {
      m_lpBufStart = m_lpBufCur = m_lpBufMax;
    }
    return n;
  }
  m_lpBufCur = m_lpBufMax = m_lpBufStart;
  const UINT n = m_pFile->Read(m_lpBufStart, m_nBufSize);
  m_lpBufMax += n;
  return n;
}

// Returns fewer bytes than asked at the end of the file instead of throwing; EnsureRead is the
// variant that throws.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (IsStoring()) ThrowArchiveException(CArchiveException::writeOnly);
  if (nMax == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  if (!m_pFile) ThrowArchiveException(CArchiveException::genericException);
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = std::min<UINT>(nMax, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
  if (done) std::memcpy(out, m_lpBufCur, done);  // a file read in place has no buffer before its first fill
  m_lpBufCur += done;
  if (done == nMax) return done;

  // The buffer is empty now; start it again at the current offset.
  const UINT rest = nMax - done;
  // A remainder at least as large as the buffer goes straight to the caller's memory. The buffer
  // is left empty, and the offset counts these bytes because they never pass through it.
  if (!m_bDirect && rest >= m_nBufSize) {
    m_nBufFileOffset += m_lpBufCur - m_lpBufStart;
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
    const UINT got = m_pFile->Read(out + done, rest);
    m_nBufFileOffset += got;
    return done + got;
  }
  FillEmptyBuffer();
  const UINT take = std::min<UINT>(rest, static_cast<UINT>(m_lpBufMax - m_lpBufCur));
  if (take) std::memcpy(out + done, m_lpBufCur, take);
  m_lpBufCur += take;
  return done + take;
}

void CArchive::EnsureRead(void* lpBuf, UINT nCount) {
  // Taken before reading, so that the exception names where the item starts and not where the data
  // ran out.
  const LONGLONG at = GetOffset();
  if (Read(lpBuf, nCount) != nCount) ThrowArchiveException(CArchiveException::endOfFile, at);
}

void CArchive::Write(const void* lpBuf, UINT nCount) {
  if (IsLoading()) ThrowArchiveException(CArchiveException::readOnly);
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  if (nCount <= static_cast<UINT>(m_lpBufMax - m_lpBufCur)) {
    std::memcpy(m_lpBufCur, lpBuf, nCount);
    m_lpBufCur += nCount;
    return;
  }
  // The buffered bytes must reach the file before a large block is written past the buffer, or the
  // order in the file would change.
  WriteBuffer();
  if (nCount >= m_nBufSize) {
    m_pFile->Write(lpBuf, nCount);
    m_nBufFileOffset += nCount;
  } else {
    std::memcpy(m_lpBufCur, lpBuf, nCount);
    m_lpBufCur += nCount;
  }
}

void CArchive::Flush() {
  if (!m_pFile) return;
  if (IsStoring()) {
    WriteBuffer();
    return;
  }
  const LONGLONG unread = m_lpBufMax - m_lpBufCur;
  // Must be computed before the pointers are reset, as it depends on them. Seeking back by the
  // unread bytes puts the file where the archive's reader stands, not where the buffer ended.
  const LONGLONG offset = GetOffset();
  if (unread > 0) {
    try {
      m_pFile->Seek(-unread, CFile::current);
    } catch (CFileException&) {
      // Not seekable: the unread bytes are lost to the file's next reader.
    }
  }
  m_lpBufCur = m_lpBufMax = m_lpBufStart;
  m_nBufFileOffset = offset;
}

void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

// Lets go of the file without writing: bytes still buffered are dropped, and the destructor will
// not flush them.
void CArchive::Abort() {
  m_pFile = nullptr;
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// Unread buffered bytes plus what the file has left: with length 100, position 64 and 10 bytes
// unread the answer is 46. It is -1 when storing, after Close, or when the file cannot tell.
LONGLONG CArchive::GetBytesRemaining() const {
  if (IsStoring() || !m_pFile) return -1;
  const LONGLONG buffered = m_lpBufMax - m_lpBufCur;
  try {
    const ULONGLONG len = m_pFile->GetLength();
    const ULONGLONG pos = m_pFile->GetPosition();
    return buffered + static_cast<LONGLONG>(len > pos ? len - pos : 0);
  } catch (CFileException&) {
    return -1;
  }
}

void CArchive::CheckCount(ULONGLONG nCount, UINT nMinItemSize) {
  if (nCount == 0 || nMinItemSize == 0) return;
  const LONGLONG rest = GetBytesRemaining();
  // Dividing avoids the overflow that nCount * nMinItemSize could have. With 100 bytes left and
  // items of at least 8, a count of 12 passes and 13 throws. An unknown rest lets any count
  // through.
  if (rest >= 0 && nCount > static_cast<ULONGLONG>(rest) / nMinItemSize) {
    ThrowArchiveException(CArchiveException::endOfFile);
  }
}

// ------------------------------------------------------------ text lines

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz) Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

BOOL CArchive::ReadString(CString& rString) {
  if (IsStoring()) ThrowArchiveException(CArchiveException::writeOnly);
  rString.Empty();
  std::string line;
  bool any = false;
  for (;;) {
    if (m_lpBufCur == m_lpBufMax) {
      if (!m_pFile || FillEmptyBuffer() == 0) break;
    }
    BYTE* p = m_lpBufCur;
    while (p < m_lpBufMax && *p != '\n' && *p != '\r') ++p;
    line.append(reinterpret_cast<const char*>(m_lpBufCur), static_cast<size_t>(p - m_lpBufCur));
    // Set even when no character was added, so an empty line returns TRUE and only the end of the
    // data returns FALSE. A last line without a line end is still returned.
    any = true;
    if (p == m_lpBufMax) {
      m_lpBufCur = p;
      continue;
    }
    const BYTE end = *p;
    m_lpBufCur = p + 1;
    if (end == '\r') {
      // "\r\n" is one line end; look ahead, refilling if needed.
      if (m_lpBufCur == m_lpBufMax && m_pFile) FillEmptyBuffer();
      if (m_lpBufCur < m_lpBufMax && *m_lpBufCur == '\n') ++m_lpBufCur;
    }
    break;
  }
  rString = std::move(line);
  return any ? TRUE : FALSE;
}

// nMax includes the terminator. A longer line is cut and its rest stays for the next call: "hello"
// with nMax 4 gives "hel", then "lo". An nMax of 1 reads nothing and returns null.
LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) return nullptr;
  UINT n = 0;
  bool any = false;
  BYTE ch = 0;
  while (n + 1 < nMax) {
    if (Read(&ch, 1) != 1) break;
    any = true;
    if (ch == '\n') break;
    if (ch == '\r') {
      BYTE next = 0;
      // A one-byte Read always goes through the buffer, which holds at least 16 bytes, so stepping
      // back by one is possible after a refill.
      if (m_lpBufCur == m_lpBufMax) {
        if (Read(&next, 1) == 1) {
          if (next != '\n') --m_lpBufCur;  // the byte is still in the buffer
        }
      } else if (*m_lpBufCur == '\n') {
        ++m_lpBufCur;
      }
      break;
    }
    lpsz[n++] = static_cast<char>(ch);
  }
  lpsz[n] = '\0';
  return any ? lpsz : nullptr;
}

// ------------------------------------------------------------ counts

DWORD_PTR CArchive::ReadCount() {
  WORD w = 0;
  *this >> w;
  // 0xFFFF is not a count but the sign that a 32-bit count follows.
  if (w != 0xFFFF) return w;
  DWORD dw = 0;
  *this >> dw;
  return dw;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  // 65534 takes two bytes; 65535 would look like the escape, so it is written as 0xFFFF plus a
  // DWORD, six bytes in all.
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
    return;
  }
  if (dwCount > 0xFFFFFFFFu) ThrowArchiveException(CArchiveException::genericException);
  *this << static_cast<WORD>(0xFFFF);
  *this << static_cast<DWORD>(dwCount);
}

// ------------------------------------------------------------ strings

CArchive& CArchive::operator<<(const char* psz) { return *this << CString(psz); }

CArchive& CArchive::operator>>(bool& v) {
  BYTE b = 0;
  *this >> b;
  v = b != 0;
  return *this;
}

// The length prefix grows with the string: 10 characters take one byte, 300 take 0xFF and a WORD,
// and 70000 take 0xFF, 0xFFFF and a DWORD, seven bytes before the text.
CArchive& operator<<(CArchive& ar, const CString& s) {
  const DWORD n = static_cast<DWORD>(s.GetLength());
  if (n < 0xFF) {
    ar << static_cast<BYTE>(n);
  } else {
    ar << static_cast<BYTE>(0xFF);
    // 0xFFFE marks a UTF-16 string, so it is never a length.
    if (n < 0xFFFE) {
      ar << static_cast<WORD>(n);
    } else {
      ar << static_cast<WORD>(0xFFFF);
      ar << n;
    }
  }
  ar.Write(s.GetString(), n);
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
  bool wide = false;
  ULONGLONG n = 0;
  BYTE b = 0;
  WORD w = 0;
  ar >> b;
  if (b < 0xFF) {
    // Most strings are short and already buffered: no offset to remember
    // for an error that cannot happen.
    if (static_cast<size_t>(ar.m_lpBufMax - ar.m_lpBufCur) >= b) {
      s.SetString(reinterpret_cast<const char*>(ar.m_lpBufCur), b);
      ar.m_lpBufCur += b;
      return ar;
    }
    n = b;
  } else {
    ar >> w;
    if (w == 0xFFFE) {
      // A string written by a UTF-16 build: the length follows again and
      // counts 16-bit characters.
      wide = true;
      // The wide length goes through the same steps from the byte on: five characters are stored
      // as 0xFF, 0xFFFE, 5 and then ten bytes.
      ar >> b;
      if (b < 0xFF) {
        ar.ReadStringBody(s, b, true);
        return ar;
      }
      ar >> w;
    }
    if (w < 0xFFFE) {
      n = w;
    } else {
      DWORD dw = 0;
      ar >> dw;
      // The largest DWORD is one more escape, followed by a 64-bit length.
      if (dw < 0xFFFFFFFF) {
        n = dw;
      } else {
        ar >> n;
      }
    }
  }
  ar.ReadStringBody(s, n, wide);
  return ar;
}

void CArchive::ReadStringBody(CString& s, ULONGLONG nLength, bool bWide) {
  const LONGLONG at = GetOffset();
  // Halving the int range keeps the byte count of a wide string within int as well: 1073741823
  // characters make 2147483646 bytes, so the casts below lose nothing.
  const ULONGLONG maxChars = static_cast<ULONGLONG>(std::numeric_limits<int>::max()) / 2;
  if (nLength > maxChars) ThrowArchiveException(CArchiveException::endOfFile, at);
  const ULONGLONG nBytes = bWide ? nLength * 2 : nLength;
  const size_t buffered = static_cast<size_t>(m_lpBufMax - m_lpBufCur);
  if (!bWide && nBytes <= buffered) {
    s.SetString(reinterpret_cast<const char*>(m_lpBufCur), static_cast<int>(nBytes));
    m_lpBufCur += nBytes;
    return;
  }
  LONGLONG rest = -1;
  // Asking the file for its length is needed only when the buffer does not hold the whole string.
  // A length beyond the rest is refused before anything is allocated.
  if (nBytes > buffered) {
    rest = GetBytesRemaining();
    if (rest >= 0 && nBytes > static_cast<ULONGLONG>(rest)) ThrowArchiveException(CArchiveException::endOfFile, at);
  }
  // Read in pieces unless the whole length is known to be there.
  std::string bytes;
  ULONGLONG done = 0;
  while (done < nBytes) {
    const UINT piece = rest >= 0 ? static_cast<UINT>(nBytes - done)
                                 : static_cast<UINT>(std::min<ULONGLONG>(nBytes - done, kStringChunk));
    bytes.resize(static_cast<size_t>(done + piece));
    if (Read(bytes.data() + done, piece) != piece) ThrowArchiveException(CArchiveException::endOfFile, at);
    done += piece;
  }
  if (!bWide) {
    s = std::move(bytes);
    return;
  }
  // UTF-16 to Latin-1; a character outside Latin-1 (a surrogate pair
  // counts as one) becomes '?'.
  std::string out;
  out.reserve(static_cast<size_t>(nLength));
  // Each character is two bytes, low byte first: 0x41 0x00 becomes 'A'.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned c = static_cast<BYTE>(bytes[i]) | (static_cast<unsigned>(static_cast<BYTE>(bytes[i + 1])) << 8);
    if (c <= 0xFF) {
      out += static_cast<char>(c);
      continue;
    }
    out += '?';
    // A high surrogate skips its partner only if a low one really follows, so 0xD83D 0xDE00 gives
    // one '?'. Otherwise the next unit is converted on its own.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const unsigned lo = static_cast<BYTE>(bytes[i + 2]) | (static_cast<unsigned>(static_cast<BYTE>(bytes[i + 3])) << 8);
      if (lo >= 0xDC00 && lo <= 0xDFFF) i += 2;
    }
  }
  s = std::move(out);
}

// ------------------------------------------------------------ object stream

CArchive::ObjectMaps& CArchive::Maps() {
  if (!m_pMaps) {
    m_pMaps = new ObjectMaps;
    // Entry 0 is the null pointer, so the null tag resolves like any other reference and the first
    // real entry gets index 1, as when storing.
    if (IsLoading()) m_pMaps->load.push_back({nullptr, 0, false});
  }
  return *m_pMaps;
}

void CArchive::FreeMaps() {
  delete m_pMaps;
  m_pMaps = nullptr;
}

void CArchive::CheckMapCount() {
  const size_t n = IsLoading() ? Maps().load.size() : Maps().storeCount;
  if (n >= nMaxMapCount) ThrowArchiveException(CArchiveException::badIndex);
}

// Numbers an object that does not pass through WriteObject or ReadObject, so that references to it
// can be stored as an index. Both directions must call it at the same point, or later indexes
// shift.
void CArchive::MapObject(const CObject* pOb) {
  ObjectMaps& m = Maps();
  if (IsStoring()) {
    if (!pOb || m.store.Find(pOb)) return;
    CheckMapCount();
    m.store.Insert(pOb, m.storeCount++);
  } else {
    CheckMapCount();
    m.load.push_back({const_cast<CObject*>(pOb), 0, false});
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (IsLoading()) ThrowArchiveException(CArchiveException::readOnly);
  if (!pClassRef || !pClassRef->IsSerializable()) ThrowArchiveException(CArchiveException::badClass);
  ObjectMaps& m = Maps();
  if (const DWORD nClassIndex = m.store.Find(pClassRef)) {
    if (nClassIndex < wBigObjectTag) {
      *this << static_cast<WORD>(wClassTag | nClassIndex);
    } else {
      *this << wBigObjectTag;
      *this << static_cast<DWORD>(dwBigClassTag | nClassIndex);
    }
    return;
  }
  *this << wNewClassTag;
  pClassRef->Store(*this);
  // The class is numbered after its record is written and before its object, matching the order in
  // which ReadClass and ReadObject add their entries.
  CheckMapCount();
  m.store.Insert(pClassRef, m.storeCount++);
}

void CArchive::WriteObject(const CObject* pOb) {
  if (IsLoading()) ThrowArchiveException(CArchiveException::readOnly);
  ObjectMaps& m = Maps();
  if (!pOb) {
    *this << wNullTag;
    return;
  }
  if (const DWORD nObIndex = m.store.Find(pOb)) {
    if (nObIndex < wBigObjectTag) {
      *this << static_cast<WORD>(nObIndex);
    } else {
      *this << wBigObjectTag;
      *this << nObIndex;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  CheckMapCount();
  // Numbered before Serialize, so that a cycle leading back here writes an index instead of
  // recursing forever. The first object stored gets 2, after its class 1; a second one of that
  // class is written with tag 0x8001 and gets 3.
  m.store.Insert(pOb, m.storeCount++);
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class, or null with the index in *pObTag when the stream holds an object reference.
// Errors report the offset of the tag.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (IsStoring()) ThrowArchiveException(CArchiveException::writeOnly);
  ObjectMaps& m = Maps();
  const LONGLONG at = GetOffset();
  WORD wTag = 0;
  *this >> wTag;
  DWORD obTag;
  if (wTag == wBigObjectTag) {
    *this >> obTag;
  } else {
    // Widens a short tag to the 32-bit form by moving the class bit to bit 31: 0x8005 becomes
    // 0x80000005 and 0x0005 stays 5.
    obTag = (static_cast<DWORD>(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
  }
  if (!(obTag & dwBigClassTag)) {
    // An object reference where a class was expected.
    if (!pObTag) ThrowArchiveException(CArchiveException::badIndex, at);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef;
  UINT nSchema;
  if (wTag == wNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (!pClassRef || !pClassRef->IsSerializable() || !pClassRef->m_pfnCreateObject) {
      ThrowArchiveException(CArchiveException::badClass, at);
    }
    // A stored schema that differs from the class's own is accepted only if the class is marked
    // versionable; its Serialize then has to tell the formats apart.
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) {
      ThrowArchiveException(CArchiveException::badSchema, at);
    }
    CheckMapCount();
    m.load.push_back({pClassRef, nSchema, true});
  } else {
    const DWORD nClassIndex = obTag & ~dwBigClassTag;
    if (nClassIndex == 0 || nClassIndex >= m.load.size() || !m.load[nClassIndex].isClass) {
      ThrowArchiveException(CArchiveException::badIndex, at);
    }
    pClassRef = static_cast<CRuntimeClass*>(m.load[nClassIndex].p);
    nSchema = m.load[nClassIndex].schema;
  }
  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
    ThrowArchiveException(CArchiveException::badClass, at);
  }
  if (pSchema) {
    *pSchema = nSchema;
  } else {
    // Without pSchema the stored schema waits in m_nObjectSchema, where GetObjectSchema picks it
    // up.
    m_nObjectSchema = nSchema;
  }
  if (pObTag) *pObTag = obTag;
  return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  const LONGLONG at = GetOffset();
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  ObjectMaps& m = Maps();
  if (!pClassRef) {
    // The index comes from the file, so it must lie within the entries read so far and must not
    // name a class.
    if (obTag >= m.load.size() || m.load[obTag].isClass) ThrowArchiveException(CArchiveException::badIndex, at);
    CObject* pOb = static_cast<CObject*>(m.load[obTag].p);
    if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) {
      ThrowArchiveException(CArchiveException::badClass, at);
    }
    // Repeated references return the same pointer, so several reads can yield one object; deleting
    // the result of each would free it twice.
    return pOb;
  }
  CheckMapCount();
  CObject* pOb = pClassRef->CreateObject();
  if (!pOb) ThrowArchiveException(CArchiveException::badClass, at);
  // Numbered before it loads, so that references to it from inside its
  // own data resolve.
  const size_t index = m.load.size();
  m.load.push_back({pOb, 0, false});
  // Objects nested in this one set their own schema while they load, so the enclosing object's
  // value is put back afterwards, on failure too.
  const UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // Nobody holds the half-loaded object yet: free it (and what its
    // destructor owns) instead of leaking it.
    m.load[index].p = nullptr;
    m_nObjectSchema = nSchemaSave;
    delete pOb;
    throw;
  }
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring()) {
    WriteClass(pClassRef);
  } else {
    ReadClass(pClassRef);
  }
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  // No class is requested, so an object of any class is accepted; AfxReadObject is the way to have
  // it checked.
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClass) { return ar.ReadObject(pClass); }
