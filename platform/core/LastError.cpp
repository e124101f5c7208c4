/*
 * Keeps one error code per thread and turns codes into fixed English sentences. The text depends
 * only on the code passed in, so FormatSystemMessage neither reads nor changes the stored one.
 */
#include "platform/core/LastError.h"

#include "platform/core/String.h"

namespace {
// Thread-local, so a failure in one thread cannot overwrite the code another is about to read.
// Each thread starts at ERROR_SUCCESS.
thread_local DWORD t_lastError = ERROR_SUCCESS;
}  // namespace

// Reading does not reset the code; it stays until the same thread sets another.
DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

CString FormatSystemMessage(DWORD code) {
  switch (code) {
    // NO_ERROR has the same value, 0, and is answered here; a case of its own would be a duplicate
    // label.
    case ERROR_SUCCESS: return "The operation completed successfully.";
    case ERROR_INVALID_FUNCTION: return "Incorrect function.";
    case ERROR_FILE_NOT_FOUND: return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return "The system cannot find the path specified.";
    case ERROR_TOO_MANY_OPEN_FILES: return "The system cannot open the file.";
    case ERROR_ACCESS_DENIED: return "Access is denied.";
    case ERROR_INVALID_HANDLE: return "The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough memory resources are available to process this command.";
    case ERROR_OUTOFMEMORY: return "Not enough memory resources are available to complete this operation.";
    case ERROR_SHARING_VIOLATION:
      return "The process cannot access the file because it is being used by another process.";
    case ERROR_FILE_EXISTS: return "The file exists.";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.";
    case ERROR_BROKEN_PIPE: return "The pipe has been ended.";
    case ERROR_INSUFFICIENT_BUFFER: return "The data area passed to a system call is too small.";
    case ERROR_INVALID_NAME: return "The filename, directory name, or volume label syntax is incorrect.";
    case ERROR_ALREADY_EXISTS: return "Cannot create a file when that file already exists.";
    case ERROR_FILENAME_EXCED_RANGE: return "The filename or extension is too long.";
    case ERROR_NO_MORE_ITEMS: return "No more data is available.";
    case ERROR_NOT_OWNER: return "Attempt to release mutex not owned by caller.";
    case ERROR_INVALID_WINDOW_HANDLE: return "Invalid window handle.";
    case ERROR_TIMEOUT: return "This operation returned because the timeout period expired.";
    case ERROR_NOT_FOUND: return "Element not found.";
    // A code without a case still gives a sentence with its number: 7 becomes "Unknown error 7."
    default: {
      CString text;
      // %lu reads an unsigned long, so the cast makes the argument match whatever the width of
      // DWORD.
      text.Format("Unknown error %lu.", static_cast<unsigned long>(code));
      return text;
    }
  }
}
