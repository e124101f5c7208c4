/*
 * Turns a result code into a short English phrase for log lines; the phrases are string literals,
 * so the returned pointer stays valid for the whole run and must not be freed.
 */
#include "common/RouterDbFileResult.h"

namespace routerdb {

const char* FileResultText(int result) {
  switch (result) {
    case kFileOk: return "done";
    case kFileOpenFailed: return "the file cannot be opened";
    case kFileNotOurs: return "the file is not of this kind";
    case kFileOlderFormat: return "the file has the older V1.00-V3.00 format, which cannot be read";
    case kFileNewerSchema: return "the file was written by a newer program";
    case kFileCorrupt: return "the file is damaged or incomplete";
    case kFileWriteFailed: return "the file could not be written";
    case kFileBadArgument: return "the data cannot be stored";
    case kFilePhysicalOutOfRange: return "a physical index lies past its level's size";
    case kFileIndexOnInvalidLevel: return "a physical index is set on a level where its object is not valid";
    case kFileDestinationX: return "a destination carries the source-only X";
    case kFileStatusNameCount: return "a level's status names do not match its physical inputs";
    case kFileBadConnectionType: return "the connection type is not serial, modem or IP";
    case kFileEmptyCategoryName: return "a category or index name is empty";
    // The parameter is a plain int, so a value outside the enumeration can arrive, such as 1 or
    // -14; it gets this text rather than a null pointer.
    default: return "unknown result";
  }
}

}  // namespace routerdb
