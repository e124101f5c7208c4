// Why the router engine did not open, or would not keep, a database at a
// path: the sentence a program's box shows below the path. One reason for
// every program that attaches (the editor, the panel wizard), so that a
// path refused by one is refused in the same words by the others.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/LocalPath.h"
#include "platform/core/String.h"

namespace engine {

// Why the engine cannot keep the path as its database's, or empty when it
// can: it is measured as the engine keeps it (absolute, in its real folder).
inline CString WhyEngineCannotKeep(const char* path) {
  CString why;
  const CString absolute = AbsolutePath(path, &why);
  if (absolute.IsEmpty()) return why;
  const int given = path ? static_cast<int>(std::strlen(path)) : 0;
  if (std::max(given, absolute.GetLength()) > kDatabasePathChars)
    why.Format("The path is longer than the %d characters the router engine keeps.", kDatabasePathChars);
  return why;
}

// Why the engine did not open the database at the path, after a failed
// attach or open (GetEngineLastError tells the engine's part).
inline CString WhyEngineDidNotOpen(const char* path) {
  CString why;
  if (::access(path ? path : "", R_OK) != 0) {
    why = std::strerror(errno);
    why += ".";
  } else if (CString tooLong = WhyEngineCannotKeep(path); !tooLong.IsEmpty()) {
    why = tooLong;
  } else if (GetEngineLastError() == kEngineErrorOtherDatabase) {
    why = "The router engine is running another database.";
  } else {
    why = "The router engine could not be started with it.";
  }
  return why;
}

}  // namespace engine
