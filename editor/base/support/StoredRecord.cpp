/*
 * Moves the editor's stored records between archives, byte vectors and whole files, and turns bad
 * input into errors that name class, field and offset. The readers take the offset before a value,
 * read it, then check it through CheckSchema or CheckIndexBound, so an error points at the value
 * itself. Schema checks end in StopRecord, which asks the shared list of strict archives whether
 * to throw or return FALSE; bounds on counts throw in either mode. The file functions at the end
 * wrap a caller's load or store function in a memory file and an archive.
 */
#include "editor/base/support/StoredRecord.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"

// ------------------------------------------------------------ strict mode

namespace {

// The archives read in strict mode. An archive is used by one thread, but
// readers on several threads may each have one, hence the lock.
std::mutex g_strictLock;
// Holds one entry per live scope, not per archive, so an archive may appear twice. Use it only
// with g_strictLock held.
std::vector<const CArchive*> g_strict;

}  // namespace

CStrictArchiveScope::CStrictArchiveScope(CArchive& ar) : m_pArchive(&ar) {
  std::lock_guard<std::mutex> lock(g_strictLock);
  g_strict.push_back(m_pArchive);
}

// Searches from the back and removes a single entry, so with two nested scopes on one archive the
// inner one's end leaves it strict. A reverse iterator's base() lies one element further on, hence
// std::next: for {A, B, A} the last A is erased, not the end position.
CStrictArchiveScope::~CStrictArchiveScope() {
  std::lock_guard<std::mutex> lock(g_strictLock);
  const auto it = std::find(g_strict.rbegin(), g_strict.rend(), m_pArchive);
  if (it != g_strict.rend()) g_strict.erase(std::next(it).base());
}

BOOL IsStrictArchive(const CArchive& ar) {
  std::lock_guard<std::mutex> lock(g_strictLock);
  return std::find(g_strict.begin(), g_strict.end(), &ar) != g_strict.end();
}

// ------------------------------------------------------------ errors

void ThrowRecordError(const CArchive& ar, int nCause, LPCTSTR lpszClass, LPCTSTR lpszField, LONGLONG nOffset) {
  // A negative nOffset means "where the archive stands now"; pass the offset taken before the read
  // to point at the value instead.
  CString where;
  where.Format("%s %s", lpszClass ? lpszClass : "record", lpszField ? lpszField : "field");
  if (!ar.m_strFileName.IsEmpty()) where.AppendFormat(" (in %s)", ar.m_strFileName.GetString());
  AfxThrowArchiveException(nCause, where, nOffset < 0 ? ar.GetOffset() : nOffset);
}

BOOL StopRecord(const CArchive& ar, LPCTSTR lpszClass, LPCTSTR lpszField, LONGLONG nOffset) {
  if (IsStrictArchive(ar)) ThrowRecordError(ar, CArchiveException::badSchema, lpszClass, lpszField, nOffset);
  return FALSE;
}

// Both 16-bit and 32-bit callers widen to LONGLONG, so a stored word 0xFFFF compares as 65535
// while a negative version stays negative.
BOOL CheckSchema(const CArchive& ar, LONGLONG nValue, LONGLONG nFirst, LONGLONG nLast, LPCTSTR lpszClass,
                 LPCTSTR lpszField, LONGLONG nOffset) {
  if (nValue >= nFirst && nValue <= nLast) return TRUE;
  return StopRecord(ar, lpszClass, lpszField, nOffset);
}

// On a lenient refusal wSchema still holds the rejected word; callers must go by the return value.
BOOL ReadSchema16(CArchive& ar, WORD& wSchema, UINT nFirst, UINT nLast, LPCTSTR lpszClass, LPCTSTR lpszField) {
  const LONGLONG at = ar.GetOffset();
  ar >> wSchema;
  return CheckSchema(ar, wSchema, nFirst, nLast, lpszClass, lpszField, at);
}

BOOL ReadSchema16Sized(CArchive& ar, WORD& wSchema, UINT nFirst, UINT nLast, UINT nRecordBytes) {
  ar >> wSchema;
  if (wSchema >= nFirst && wSchema <= nLast) return TRUE;
  // What is left after the schema word, or 0 if the record is no longer than that word. A 600-byte
  // record leaves 598, skipped in steps of 256, 256 and 86.
  UINT nRest = nRecordBytes > sizeof(WORD) ? nRecordBytes - static_cast<UINT>(sizeof(WORD)) : 0;
  BYTE skip[256];
  while (nRest > 0) {
    const UINT step = std::min<UINT>(nRest, sizeof skip);
    ar.EnsureRead(skip, step);
    nRest -= step;
  }
  return FALSE;
}

BOOL ReadVersion32(CArchive& ar, LONG& nVersion, LONG nFirst, LONG nLast, LPCTSTR lpszClass, LPCTSTR lpszField) {
  const LONGLONG at = ar.GetOffset();
  ar >> nVersion;
  return CheckSchema(ar, nVersion, nFirst, nLast, lpszClass, lpszField, at);
}

void CheckIndexBound(const CArchive& ar, LONGLONG nValue, LONGLONG nMax, LPCTSTR lpszClass, LPCTSTR lpszField,
                     LONGLONG nOffset) {
  if (nValue < 0 || nValue > nMax) ThrowRecordError(ar, CArchiveException::badIndex, lpszClass, lpszField, nOffset);
}

// ------------------------------------------------------------ counts

int ReadCount16(CArchive& ar, UINT nMax, LPCTSTR lpszClass, LPCTSTR lpszField, UINT nMinItemSize) {
  // The room is checked before the bytes left, so a count that fails both reports badIndex, not
  // endOfFile.
  const LONGLONG at = ar.GetOffset();
  WORD w = 0;
  ar >> w;
  CheckIndexBound(ar, w, nMax, lpszClass, lpszField, at);
  ar.CheckCount(w, nMinItemSize);
  return w;
}

int ReadCount32(CArchive& ar, UINT nMax, LPCTSTR lpszClass, LPCTSTR lpszField, UINT nMinItemSize) {
  const LONGLONG at = ar.GetOffset();
  LONG n = 0;
  ar >> n;
  CheckIndexBound(ar, n, nMax, lpszClass, lpszField, at);
  // CheckIndexBound has already refused negative counts, so this cast cannot turn -1 into a huge
  // number.
  ar.CheckCount(static_cast<ULONGLONG>(n), nMinItemSize);
  return n;
}

// ------------------------------------------------------------ word arrays

void WriteWordArray(CArchive& ar, const std::vector<WORD>& words) {
  ar << static_cast<LONG>(words.size());
  for (WORD w : words) ar << w;
}

void ReadWordArray(CArchive& ar, std::vector<WORD>& words, UINT nMax, LPCTSTR lpszClass, LPCTSTR lpszField) {
  // The count is checked against the bytes left before the vector is sized, so a damaged count
  // cannot ask for gigabytes.
  const int n = ReadCount32(ar, nMax, lpszClass, lpszField, sizeof(WORD));
  std::vector<WORD> read(static_cast<std::size_t>(n));
  for (WORD& w : read) ar >> w;
  // Swapped in only when each word has been read; if a read throws, the caller's array is
  // unchanged.
  words.swap(read);
}

// ------------------------------------------------------------ texts

namespace {

// Reads n bytes of which the first nKeep are kept in text.
void ReadBytesCut(CArchive& ar, CString& text, ULONGLONG n, UINT nKeep) {
  // With n = 10 and nKeep = 3, three bytes are kept and the loop below reads off the other seven,
  // leaving the archive at the next field.
  const ULONGLONG keep = std::min<ULONGLONG>(n, nKeep);
  std::string kept(static_cast<std::size_t>(keep), '\0');
  if (keep) ar.EnsureRead(kept.data(), static_cast<UINT>(keep));
  BYTE skip[256];
  for (ULONGLONG rest = n - keep; rest > 0;) {
    const UINT step = static_cast<UINT>(std::min<ULONGLONG>(rest, sizeof skip));
    ar.EnsureRead(skip, step);
    rest -= step;
  }
  // A stored text ends at its first zero byte, as a character field would.
  kept.resize(std::strlen(kept.c_str()));
  text = kept.c_str();
}

}  // namespace

void WriteWideText(CArchive& ar, const CString& text) {
  // The length is stored in one WORD, so longer texts are cut to 65535 characters.
  const int n = std::min(text.GetLength(), 0xFFFF);
  ar << static_cast<WORD>(n);
  // The signed char step makes the extension independent of the platform's char: 0xE9 becomes -23
  // and is stored as the word 0xFFE9.
  for (int i = 0; i < n; ++i) ar << static_cast<short>(static_cast<signed char>(text[i]));
}

void ReadWideText(CArchive& ar, CString& text, UINT nMaxChars, LPCTSTR lpszClass, LPCTSTR lpszField) {
  const int n = ReadCount16(ar, 0xFFFF, lpszClass, lpszField, sizeof(WORD));
  std::string kept;
  kept.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), nMaxChars));
  for (int i = 0; i < n; ++i) {
    WORD w = 0;
    ar >> w;
    // Words past nMaxChars are still read, only not kept, so that the archive ends up after the
    // text.
    if (static_cast<UINT>(i) < nMaxChars) kept.push_back(static_cast<char>(w & 0xFF));
  }
  kept.resize(std::strlen(kept.c_str()));
  text = kept.c_str();
}

void WriteText32(CArchive& ar, const CString& text) {
  ar << static_cast<LONG>(text.GetLength());
  if (text.GetLength()) ar.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
}

void ReadText32(CArchive& ar, CString& text, UINT nMaxChars, LPCTSTR lpszClass, LPCTSTR lpszField) {
  // This limit lets through any non-negative length; the bytes left in the archive are the real
  // bound.
  const int n = ReadCount32(ar, 0x7FFFFFFF, lpszClass, lpszField, 1);
  ReadBytesCut(ar, text, static_cast<ULONGLONG>(n), nMaxChars);
}

void ReadStringCut(CArchive& ar, CString& text, UINT nMaxChars) {
  CString read;
  ar >> read;
  if (static_cast<UINT>(read.GetLength()) > nMaxChars) read = read.Left(static_cast<int>(nMaxChars));
  text = read;
}

void ReadStringField(CArchive& ar, char* pField, std::size_t nFieldSize) {
  CString read;
  ar >> read;
  // Tested after the read, so the string is consumed even when there is no field to fill.
  if (!pField || nFieldSize == 0) return;
  std::memset(pField, 0, nFieldSize);
  // One byte stays zero as terminator: ten characters into a 5-byte field copy four.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(read.GetLength()), nFieldSize - 1);
  std::memcpy(pField, read.GetString(), n);
}

// ------------------------------------------------------------ byte arrays

void WriteFixedBytes(CArchive& ar, const BYTE* pBytes, std::size_t nSize) {
  ar.WriteCount(nSize);
  if (nSize) ar.Write(pBytes, static_cast<UINT>(nSize));
}

void ReadFixedBytes(CArchive& ar, BYTE* pBytes, std::size_t nSize, BYTE byFill) {
  const ULONGLONG n = ar.ReadCount();
  ar.CheckCount(n, 1);
  // For a 4-byte field, a stored count of 2 keeps 2 and fills 2 with byFill; a count of 6 keeps 4
  // and skips 2.
  const std::size_t keep = static_cast<std::size_t>(std::min<ULONGLONG>(n, nSize));
  if (keep) ar.EnsureRead(pBytes, static_cast<UINT>(keep));
  if (keep < nSize) std::memset(pBytes + keep, byFill, nSize - keep);
  BYTE skip[256];
  for (ULONGLONG rest = n - keep; rest > 0;) {
    const UINT step = static_cast<UINT>(std::min<ULONGLONG>(rest, sizeof skip));
    ar.EnsureRead(skip, step);
    rest -= step;
  }
}

// ------------------------------------------------------------ records and files

StoredBytes StoreToBytes(const std::function<void(CArchive&)>& fnStore) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    fnStore(ar);
    // Close flushes the archive's buffer into the memory file, so it must come before GetData and
    // GetLength.
    ar.Close();
  }
  return StoredBytes(file.GetData(), file.GetData() + file.GetLength());
}

LONGLONG LoadFromBytes(const StoredBytes& bytes, const std::function<void(CArchive&)>& fnLoad, BOOL bStrict) {
  // CMemFile wants writable memory, so the const input is copied.
  StoredBytes copy(bytes);
  CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
  CArchive ar(&file, CArchive::load);
  try {
    if (bStrict) {
      CStrictArchiveScope strict(ar);
      fnLoad(ar);
    } else {
      fnLoad(ar);
    }
  } catch (...) {
    ar.Abort();
    throw;
  }
  // Taken before the archive is aborted. Bytes left unread are no error here; a caller that cares
  // compares this offset with the size.
  const LONGLONG offset = ar.GetOffset();
  ar.Abort();
  return offset;
}

int ReadStoredFile(LPCTSTR lpszPath, const std::function<void(CArchive&)>& fnLoad, std::size_t nMaxBytes,
                   CString* pError) {
  StoredBytes bytes;
  const int rc = CNX_SafeFile::ReadWhole(lpszPath, bytes, nMaxBytes);
  // ReadWhole reports a file above nMaxBytes as kFileCorrupt. In this case and the next *pError is
  // left untouched.
  if (rc == routerdb::kFileCorrupt) return kStoredFileTooLarge;
  if (rc != routerdb::kFileOk) return kStoredFileOpenFailed;
  return ReadStoredBytes(bytes.data(), bytes.size(), fnLoad, pError, lpszPath);
}

int ReadStoredBytes(const BYTE* pData, std::size_t nBytes, const std::function<void(CArchive&)>& fnLoad,
                    CString* pError, LPCTSTR lpszName) {
  // The archive reads in place: the memory file neither copies nor frees.
  CMemFile file(nBytes ? const_cast<BYTE*>(pData) : nullptr, static_cast<UINT>(nBytes));
  CArchive ar(&file, CArchive::load);
  // Must precede the load, since ThrowRecordError takes the name from the archive.
  if (lpszName) ar.m_strFileName = lpszName;
  try {
    // Inside the try block, so the scope has left the strict list before a handler runs.
    // Exceptions not derived from CException pass through to the caller.
    CStrictArchiveScope strict(ar);
    fnLoad(ar);
  } catch (CArchiveException& e) {
    ar.Abort();
    if (pError) *pError = e.GetErrorText();
    return kStoredFileDamaged;
  } catch (CException& e) {
    ar.Abort();
    if (pError) *pError = e.GetErrorText();
    return kStoredFileDamaged;
  }
  ar.Abort();
  return kStoredFileOk;
}

int WriteStoredFile(LPCTSTR lpszPath, const std::function<void(CArchive&)>& fnStore, bool ownerOnly) {
  // The record is built in memory first; if fnStore throws, the file on disk has not been touched.
  const StoredBytes bytes = StoreToBytes(fnStore);
  const int rc = CNX_SafeFile::WriteWhole(lpszPath, bytes.data(), bytes.size(), ownerOnly);
  return rc == routerdb::kFileOk ? kStoredFileOk : kStoredFileOpenFailed;
}

// ------------------------------------------------------------ owned objects

CObject* ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass, LPCTSTR lpszClass, LPCTSTR lpszField) {
  const LONGLONG at = ar.GetOffset();
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ar.ReadClass(pClass, &nSchema, &obTag);
  if (!pClassRef) ThrowRecordError(ar, CArchiveException::badIndex, lpszClass, lpszField, at);
  // Held by unique_ptr so that the object is freed if Serialize throws.
  std::unique_ptr<CObject> pOb(pClassRef->CreateObject());
  if (!pOb) ThrowRecordError(ar, CArchiveException::badClass, lpszClass, lpszField, at);
  // Takes the object's number before Serialize runs, because objects nested in it are numbered
  // after it; a later call would shift the numbers that stored references rely on.
  ar.MapObject(nullptr);
  ar.SetObjectSchema(nSchema);
  pOb->Serialize(ar);
  ar.SetObjectSchema(static_cast<UINT>(-1));
  return pOb.release();
}
