// Result codes of the router database's file readers and writers. The
// engine logs the text and reports a failed load as "RTTE_InitError" 4.
#pragma once

namespace routerdb {

enum FileResult {
  kFileOk = 0,
  kFileOpenFailed = -1,     // missing or unreadable
  kFileNotOurs = -2,        // does not start with the format's magic
  kFileOlderFormat = -3,    // a "V1.00" to "V3.00" file: no layout is known
  kFileNewerSchema = -4,    // written by a newer program
  kFileCorrupt = -5,        // truncated, altered, or a count or index out of range
  kFileWriteFailed = -6,    // the old file is left as it was
  kFileBadArgument = -7,    // the caller's data cannot be stored (nothing written)
};

// A short English text for logs.
const char* FileResultText(int result);

}  // namespace routerdb
