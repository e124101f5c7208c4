// CNX_SafeFile: whole-file reads with a size cap, and writes that never
// leave half a file (SafeWriteWhole: a synced temporary file renamed over
// the target, the folder synced), so a crash, a kill or a power loss leaves
// either the old file or the new one. While a CNX_SaveSet of the file's
// database is open on the thread, the write waits for the set's commit.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"

class CNX_SafeFile {
 public:
  // routerdb::kFileOk, or kFileWriteFailed (the target is untouched and
  // the temporary file removed). ownerOnly: a file that holds passwords is
  // made readable by its owner alone when it is new.
  static int WriteWhole(const char* path, const void* data, std::size_t size, bool ownerOnly = false);

  // Reads the whole file into out; kFileOpenFailed when it cannot be read,
  // kFileCorrupt when it is larger than maxBytes.
  static int ReadWhole(const char* path, std::vector<BYTE>& out, std::size_t maxBytes);
};
