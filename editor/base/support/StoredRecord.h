// Support for the records the editor stores in a database's files (".dev",
// ".nms", ".CMN", "butncolr.dat", ...) and in its program-folder files.
//
// Schema words. Every record writes its schema (or version) word first and
// reads the range of words it knows. Read on its own, a record that meets a
// word it does not accept reads nothing more and stays as it was; the
// caller carries on from just after the word. Inside a database file that
// would leave the rest of the file misread, so such files are read in
// strict mode, where the same record raises a CArchiveException (cause
// badSchema) whose text names the class, the field and the byte offset:
//
//   void CCard::Serialize(CArchive& ar) {
//     ...
//     LONG nVersion = 0;
//     if (!ReadVersion32(ar, nVersion, 1, 4, "CCard")) return;  // not accepted
//     ...
//   }
//
//   CStrictArchiveScope strict(ar);   // the file readers, for the whole load
//
// Counts and lengths. Every count, length, index and kind read from a file
// is checked before it is used: one above the class's room, a kind without
// a class or an index outside its table refuses the record in every mode
// (badIndex, naming class and field); a count that cannot fit in the bytes
// left is endOfFile. A text longer than its field is read whole and cut to
// the field, and a fixed byte array stored shorter or longer is padded or
// cut, so the stream stays aligned. The readers below do exactly that for
// the hand-written forms the records use.
//
// Files. ReadStoredFile reads a whole file in strict mode into whatever the
// caller loads (normally a fresh object that replaces the open one only on
// success); WriteStoredFile writes through a temporary file, so a failed
// write leaves the old file.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CObject;
struct CRuntimeClass;

// ---- strict mode

// Marks an archive as a database file's archive for the life of the scope.
class CStrictArchiveScope {
 public:
  explicit CStrictArchiveScope(CArchive& ar);
  ~CStrictArchiveScope();
  CStrictArchiveScope(const CStrictArchiveScope&) = delete;
  CStrictArchiveScope& operator=(const CStrictArchiveScope&) = delete;

 private:
  const CArchive* m_pArchive;
};

BOOL IsStrictArchive(const CArchive& ar);

// ---- errors

// Throws CArchiveException(nCause) whose text reads, for example,
// "Unsupported schema in CCard version (in sample.dev) at offset 12.".
[[noreturn]] void ThrowRecordError(const CArchive& ar, int nCause, LPCTSTR lpszClass, LPCTSTR lpszField,
                                   LONGLONG nOffset);

// A value read at nOffset that the record does not accept: FALSE when the
// archive is lenient (the record stops reading), badSchema when strict.
// For schema words and for the counts a record's rules say "end the record".
BOOL StopRecord(const CArchive& ar, LPCTSTR lpszClass, LPCTSTR lpszField, LONGLONG nOffset);

// TRUE when nFirst <= nValue <= nLast; otherwise StopRecord.
BOOL CheckSchema(const CArchive& ar, LONGLONG nValue, LONGLONG nFirst, LONGLONG nLast, LPCTSTR lpszClass,
                 LPCTSTR lpszField, LONGLONG nOffset);

// Reads a 16-bit schema word and checks it against nFirst..nLast.
BOOL ReadSchema16(CArchive& ar, WORD& wSchema, UINT nFirst, UINT nLast, LPCTSTR lpszClass,
                  LPCTSTR lpszField = "schema");
// The same for a record of a fixed size, nRecordBytes with the word: a word
// outside the range is no error in any mode. Nothing of the record is read
// (it keeps its values) and its other bytes are passed over, so the stream
// stays aligned. FALSE then; a record cut short by the end is endOfFile.
BOOL ReadSchema16Sized(CArchive& ar, WORD& wSchema, UINT nFirst, UINT nLast, UINT nRecordBytes);
// Reads a 32-bit version word and checks it against nFirst..nLast.
BOOL ReadVersion32(CArchive& ar, LONG& nVersion, LONG nFirst, LONG nLast, LPCTSTR lpszClass,
                   LPCTSTR lpszField = "version");

// Refuses (badIndex, every mode) a count, index or kind outside 0..nMax.
void CheckIndexBound(const CArchive& ar, LONGLONG nValue, LONGLONG nMax, LPCTSTR lpszClass, LPCTSTR lpszField,
                     LONGLONG nOffset);

// ---- counts
// A 16-bit count (read unsigned) checked against 0..nMax and against the
// bytes left (nMinItemSize bytes per element). Returns the count.
int ReadCount16(CArchive& ar, UINT nMax, LPCTSTR lpszClass, LPCTSTR lpszField, UINT nMinItemSize = 1);
// The same for a 32-bit signed count (a negative count is refused).
int ReadCount32(CArchive& ar, UINT nMax, LPCTSTR lpszClass, LPCTSTR lpszField, UINT nMinItemSize = 1);

// ---- word arrays written by hand: i32 count, then count 16-bit words
void WriteWordArray(CArchive& ar, const std::vector<WORD>& words);
// More than nMax words refuses the record.
void ReadWordArray(CArchive& ar, std::vector<WORD>& words, UINT nMax, LPCTSTR lpszClass, LPCTSTR lpszField);

// ---- texts of one 16-bit word per character: w16 n, then n words
// Each character goes out as its code sign-extended from 8 bits; reading
// keeps the low byte of each word.
void WriteWideText(CArchive& ar, const CString& text);
// Reads the whole text and keeps its first nMaxChars characters.
void ReadWideText(CArchive& ar, CString& text, UINT nMaxChars, LPCTSTR lpszClass, LPCTSTR lpszField);

// ---- texts with a 32-bit length: i32 n, then n bytes
void WriteText32(CArchive& ar, const CString& text);
// Reads the whole text and keeps its first nMaxChars characters; a
// negative length refuses the record.
void ReadText32(CArchive& ar, CString& text, UINT nMaxChars, LPCTSTR lpszClass, LPCTSTR lpszField);

// ---- counted strings (the class library's form) into fixed fields
// Reads the string and cuts it to nMaxChars characters.
void ReadStringCut(CArchive& ar, CString& text, UINT nMaxChars);
// Reads the string into a field of nFieldSize bytes: at most
// nFieldSize - 1 characters and the terminator; the rest of the field is
// zero.
void ReadStringField(CArchive& ar, char* pField, std::size_t nFieldSize);

// ---- fixed byte arrays in the byte-array form: count, then the bytes
void WriteFixedBytes(CArchive& ar, const BYTE* pBytes, std::size_t nSize);
// A stored array shorter than nSize is padded with byFill, a longer one
// cut (its extra bytes are read and dropped).
void ReadFixedBytes(CArchive& ar, BYTE* pBytes, std::size_t nSize, BYTE byFill);

// ---- object records owned by the reader
// Reads one object record of (a class derived from) pClass and hands it
// over; the caller owns it. A stored null or a reference back to an
// object read before refuses the record (badIndex): owned objects are
// never shared, and the slot is numbered empty so that no later reference
// can reach the object once its owner has let it go.
CObject* ReadOwnedObject(CArchive& ar, const CRuntimeClass* pClass, LPCTSTR lpszClass, LPCTSTR lpszField);

// ---- whole records and files
using StoredBytes = std::vector<BYTE>;

// The bytes that fnStore writes to a fresh archive.
StoredBytes StoreToBytes(const std::function<void(CArchive&)>& fnStore);
// Loads from the bytes (strict when bStrict); returns the offset reached.
// Archive errors propagate.
LONGLONG LoadFromBytes(const StoredBytes& bytes, const std::function<void(CArchive&)>& fnLoad,
                       BOOL bStrict = FALSE);

// Result codes of the file helpers.
enum StoredFileResult {
  kStoredFileOk = 0,
  kStoredFileOpenFailed = -1,   // cannot be opened or read (or written)
  kStoredFileDamaged = -2,      // an archive error: bad schema, count, end of file
  kStoredFileTooLarge = -3,     // larger than the reader allows
};

// Reads the whole file (at most nMaxBytes) in strict mode through fnLoad.
// On a damaged file the archive error's text goes to *pError when given.
int ReadStoredFile(LPCTSTR lpszPath, const std::function<void(CArchive&)>& fnLoad, std::size_t nMaxBytes,
                   CString* pError = nullptr);
// The same for a file's bytes already in memory (kStoredFileOk or
// kStoredFileDamaged); lpszName names them in the archive's errors.
int ReadStoredBytes(const BYTE* pData, std::size_t nBytes, const std::function<void(CArchive&)>& fnLoad,
                    CString* pError = nullptr, LPCTSTR lpszName = nullptr);
// Writes what fnStore stores to the file; the old file stays when the
// write fails.
// ownerOnly: the file holds passwords (the device file's frame logins) and
// is made readable by its owner alone when it is new.
int WriteStoredFile(LPCTSTR lpszPath, const std::function<void(CArchive&)>& fnStore, bool ownerOnly = false);
