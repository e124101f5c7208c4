// The platform's exceptions. They are thrown BY VALUE and caught by reference
// at the platform boundary, where the system turns them into its result
// codes:
//
//   try { ar >> value; }
//   catch (CArchiveException& e) { ... e.m_cause, e.m_nOffset ... }
//
// The TRY / CATCH / AND_CATCH / END_CATCH macros give the familiar form with
// a pointer variable (CATCH(CFileException, e) { e->m_cause ... }); Delete()
// is accepted and does nothing, because nothing was allocated.
//
// Every class also derives from std::exception, so a catch-all at a thread
// or process boundary sees them with a readable what().
#pragma once

#include <exception>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/String.h"

// Base of the platform's exceptions.
class CException : public CObject, public std::exception {
  DECLARE_DYNAMIC(CException)
 public:
  CException() = default;
  explicit CException(BOOL /*bAutoDelete*/) {}
  ~CException() override = default;

  // Fills lpszError with the message (truncated to nMaxError - 1 chars);
  // FALSE when there is no message.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  // The message as a string.
  CString GetErrorText() const;
  // Kept so that code written for heap-thrown exceptions compiles.
  void Delete() {}

  const char* what() const noexcept override;

 protected:
  // The message text of this exception.
  virtual CString BuildMessage() const;

 private:
  mutable std::string m_what;
};

// Ran out of memory (also: an archive object that could not be created).
class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 protected:
  CString BuildMessage() const override;
};

// The operation is not supported by this object (for example writing a
// class that is not serialisable to an archive).
class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 protected:
  CString BuildMessage() const override;
};

// A caller passed an argument that is out of range (an index past an
// array's end, a null buffer).
class CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 protected:
  CString BuildMessage() const override;
};

// A file operation failed: cause, the errno behind it and the file's path.
class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none = 0,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
    notRegularFile,  // a FIFO, a device or a socket where a file belongs
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);

  // Cause for an errno value.
  static int ErrnoToException(int nErrno);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr) {
    ThrowErrno(static_cast<int>(lOsError), lpszFileName);
  }

  int m_cause;
  LONG m_lOsError;  // errno, or -1
  CString m_strFileName;

 protected:
  CString BuildMessage() const override;
};

// Reading or writing an archive failed: a truncated or corrupt archive, an
// unknown class, an index out of range. m_nOffset is the byte offset in the
// file where the failing read or write started (-1 when unknown).
class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none = 0,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
    bufferFull,
  };

  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr, LONGLONG nOffset = -1);

  int m_cause;
  CString m_strFileName;
  LONGLONG m_nOffset;

 protected:
  CString BuildMessage() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr, LONGLONG nOffset = -1);

#define TRY try
#define CATCH(class_name, e)          \
  catch (class_name & e##_caught_) {  \
    [[maybe_unused]] class_name* e = &e##_caught_;
#define AND_CATCH(class_name, e)      \
  }                                   \
  catch (class_name & e##_caught_) {  \
    [[maybe_unused]] class_name* e = &e##_caught_;
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW_LAST() throw
#define DELETE_EXCEPTION(e) ((void)(e))
