/*
 * Turns a line of text into one fixed-size, zero-padded record and logs that record as a string on
 * the platform trace.
 */
#include "common/DebugTrace.h"

#include <cstring>

#include "common/RouterDbDefs.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/Trace.h"

UINT RegisterDebugTraceMessage() {
  static const UINT message = RegisterMessageName("WM_UserDebug");
  return message;
}

void BuildDebugTraceRecord(const char* text, char record[kDebugTraceRecordBytes]) {
  std::memset(record, 0, kDebugTraceRecordBytes);
  // The limit leaves the last zeroed byte alone, so LogLine finds a terminator.
  routerdb::CopyBounded(record, static_cast<int>(kDebugTraceRecordBytes) - 1, text);
}

void SendDebugTrace(const char* text) {
  char record[kDebugTraceRecordBytes];
  BuildDebugTraceRecord(text, record);
  LogLine("debug", record);
}
