/*
 * Tests the debug trace's fixed-size record, its registered message number and the path from
 * SendDebugTrace to a trace sink, which gathers text in a global string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/DebugTrace.h"
#include "platform/core/Trace.h"

namespace {

std::string g_traced;
void Capture(const char* text) { g_traced += text; }

TEST(DebugTraceTest, RecordIsTwoHundredFiftySixBytesWithTheTextCut) {
  char record[kDebugTraceRecordBytes];
  // 300 characters are cut to 255, leaving the last byte for the terminator.
  const std::string longText(300, 'x');
  BuildDebugTraceRecord(longText.c_str(), record);
  EXPECT_EQ(std::string(record), std::string(255, 'x'));
  BuildDebugTraceRecord("short", record);
  EXPECT_STREQ(record, "short");
  // The buffer still held the x's, so this shows the tail is zeroed.
  for (DWORD i = 5; i < kDebugTraceRecordBytes; ++i) ASSERT_EQ(record[i], 0) << i;
  BuildDebugTraceRecord(nullptr, record);
  EXPECT_STREQ(record, "");
}

TEST(DebugTraceTest, RegisteredMessageIsStable) {
  const UINT msg = RegisterDebugTraceMessage();
  EXPECT_GE(msg, 0xC000u);
  EXPECT_EQ(RegisterDebugTraceMessage(), msg);
}

TEST(DebugTraceTest, LinesReachThePlatformTrace) {
  setenv("VT_TRACE", "debug", 1);
  // Reloaded after each environment change, so the debug setting doesn't outlast the test.
  ReloadTraceSettings();
  SetTraceSink(&Capture);
  g_traced.clear();
  SendDebugTrace("*** Level #3 Tie Line OUTs List:");
  SendDebugTrace(nullptr);
  SetTraceSink(nullptr);
  unsetenv("VT_TRACE");
  ReloadTraceSettings();
  EXPECT_NE(g_traced.find("*** Level #3 Tie Line OUTs List:"), std::string::npos);
}

}  // namespace
