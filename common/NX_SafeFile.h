// CNX_SafeFile: whole-file reads with a size cap, and writes that never
// leave half a file: the bytes go to a temporary file in the same folder,
// are flushed to the disk and then renamed over the target, so a crash or
// a failed write leaves either the old file or the new one.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class CNX_SafeFile {
 public:
  // routerdb::kFileOk, or kFileWriteFailed (the target is untouched and
  // the temporary file removed).
  static int WriteWhole(const char* path, const void* data, std::size_t size);

  // Reads the whole file into out; kFileOpenFailed when it cannot be read,
  // kFileCorrupt when it is larger than maxBytes.
  static int ReadWhole(const char* path, std::vector<BYTE>& out, std::size_t maxBytes);
};
