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
  // Records that each read well but do not fit together (the ".da4" reader).
  kFilePhysicalOutOfRange = -8,   // a physical index past its level's size
  kFileIndexOnInvalidLevel = -9,  // a physical index on a level where the object is not valid
  kFileDestinationX = -10,        // a destination with the source-only "X"
  kFileStatusNameCount = -11,     // status names that differ from the level's inputs
  kFileBadConnectionType = -12,   // a connection type other than serial, modem or IP
  kFileEmptyCategoryName = -13,   // a category or index name that is empty
};

// A short English text for logs.
const char* FileResultText(int result);

}  // namespace routerdb
