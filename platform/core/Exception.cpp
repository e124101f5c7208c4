/*
 * Builds the exceptions' message texts and throws them by value. GetErrorMessage, GetErrorText and
 * what all draw on the virtual BuildMessage, so a class changes its text everywhere by overriding
 * that one method. For files, ThrowErrno turns an errno into a cause through ErrnoToException, and
 * the cause later picks the wording from a table. Archive exceptions use a table of their own and
 * add the byte offset.
 */
#include "platform/core/Exception.h"

#include <cerrno>
#include <cstring>

// The second name is the direct base and has to agree with the class declaration in the header.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  // Cleared before the buffer check, so the caller gets 0 even when the result is FALSE.
  if (pnHelpContext) *pnHelpContext = 0;
  if (!lpszError || nMaxError == 0) return FALSE;
  CString msg = BuildMessage();
  if (msg.IsEmpty()) {
    lpszError[0] = '\0';
    return FALSE;
  }
  size_t n = static_cast<size_t>(msg.GetLength());
  // Leaves room for the terminator: a buffer of 10 takes 9 characters. The subtraction cannot
  // wrap, since 0 has already returned.
  if (n > nMaxError - 1) n = nMaxError - 1;
  std::memcpy(lpszError, msg.GetString(), n);
  lpszError[n] = '\0';
  return TRUE;
}

CString CException::GetErrorText() const { return BuildMessage(); }

const char* CException::what() const noexcept {
  try {
    // Kept in a member so the returned pointer outlives this call; the next what() on the same
    // object rewrites it. Building the text can throw, which noexcept forbids, hence the fixed
    // literal below.
    m_what = BuildMessage().str();
  } catch (...) {
    return "exception";
  }
  return m_what.c_str();
}

CString CException::BuildMessage() const { return CString("An unknown error occurred."); }

CString CMemoryException::BuildMessage() const { return CString("Out of memory."); }

CString CNotSupportedException::BuildMessage() const { return CString("Operation not supported."); }

CString CInvalidArgException::BuildMessage() const { return CString("Invalid argument."); }

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}

int CFileException::ErrnoToException(int nErrno) {
  // Several errno values share a cause. None maps to endOfFile or notRegularFile, so those must be
  // thrown by naming the cause.
  switch (nErrno) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EXDEV:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
      return accessDenied;
    case EBADF:
      return invalidFile;
    case EBUSY:
      return removeCurrentDir;
    case ENOTEMPTY:
      return directoryFull;
    case ESPIPE:
    case EINVAL:
    case EOVERFLOW:
      return badSeek;
    case EIO:
      return hardIO;
    // The same value as EAGAIN on Linux, so a separate EAGAIN case would not compile there.
    case EWOULDBLOCK:
      return sharingViolation;
    case ENOLCK:
    case EDEADLK:
      return lockViolation;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return diskFull;
    default:
      return genericException;
  }
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  // Keeps the raw errno beside the cause, since EACCES and EROFS both become accessDenied and only
  // the errno tells them apart.
  throw CFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

CString CFileException::BuildMessage() const {
  // Indexed by m_cause, so the entries must stay in the order of the enum in CFileException.
  static const char* const kText[] = {
      "No error occurred",
      "An unknown error occurred while accessing",
      "File not found:",
      "Invalid path:",
      "Too many open files while opening",
      "Access denied:",
      "Invalid file handle for",
      "Cannot remove the current folder:",
      "Folder full while creating",
      "Seek failed on",
      "Hardware I/O error on",
      "Sharing violation on",
      "Lock violation on",
      "Disk full while writing",
      "Attempted to read past the end of",
      "Not a regular file:",
  };
  const int n = static_cast<int>(sizeof kText / sizeof kText[0]);
  // A cause outside the table, such as -1 or 16, gets the generic text.
  const char* text = (m_cause >= 0 && m_cause < n) ? kText[m_cause] : kText[genericException];
  CString msg;
  msg.Format("%s %s.", text, m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString());
  // Skipped for 0 and for the default -1, which carry no system error. ENOENT on a.txt gives "File
  // not found: a.txt." followed by the system's text in brackets.
  if (m_lOsError > 0) msg.AppendFormat(" (%s)", std::strerror(static_cast<int>(m_lOsError)));
  return msg;
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName, LONGLONG nOffset)
    : m_cause(cause), m_strFileName(lpszArchiveName), m_nOffset(nOffset) {}

CString CArchiveException::BuildMessage() const {
  // Follows the order of CArchiveException's own enum, whose numbers differ from the file causes:
  // endOfFile is 3 here and 14 there.
  static const char* const kText[] = {
      "No error occurred",
      "An unexpected error occurred while reading or writing",
      "Attempted to write to the archive while reading",
      "Unexpected end of file while reading",
      "Attempted to read from the archive while writing",
      "Invalid object or class index in",
      "Unexpected object class in",
      "Unsupported schema in",
      "Archive buffer overflow in",
  };
  const int n = static_cast<int>(sizeof kText / sizeof kText[0]);
  const char* text = (m_cause >= 0 && m_cause < n) ? kText[m_cause] : kText[genericException];
  CString msg;
  msg.Format("%s %s", text, m_strFileName.IsEmpty() ? "an archive" : m_strFileName.GetString());
  // Offset 0 is a real position and is shown; only a negative one is left out. The full stop waits
  // until after it, as in "Unexpected end of file while reading a.dat at offset 128."
  if (m_nOffset >= 0) msg.AppendFormat(" at offset %lld", static_cast<long long>(m_nOffset));
  msg += '.';
  return msg;
}

void AfxThrowMemoryException() { throw CMemoryException(); }
void AfxThrowNotSupportedException() { throw CNotSupportedException(); }
void AfxThrowInvalidArgException() { throw CInvalidArgException(); }

// Takes a CFileException cause, not an errno, and passes it on untranslated; ThrowErrno is the one
// that maps.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName, LONGLONG nOffset) {
  throw CArchiveException(cause, lpszArchiveName, nOffset);
}
