/*
 * Checks the text that FormatBuildStamp assembles from a name, a version, a date and a time,
 * followed by g_szBuildNotice. One overload takes the date and time as arguments, so its output
 * can be compared exactly; the other supplies them itself, so the test checks their form. The
 * result is the full length even when the buffer is too short.
 */
#include "editor/widgets/BuildStamp.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

TEST(BuildStamp, FiveLinesEndedByLineFeedAndCarriageReturn) {
  char out[256];
  const int n = FormatBuildStamp("Vantrel", "Version 6.16.003 [Release]", "Mar  4 2026", "10:20:30", out, sizeof out);
  const std::string want = std::string("Vantrel\n\rVersion 6.16.003 [Release]\n\rDate: Mar  4 2026, Time: 10:20:30\n\r") +
                           g_szBuildNotice + "\n\r";
  EXPECT_EQ(std::string(out), want);
  EXPECT_EQ(n, static_cast<int>(want.size()));
}

TEST(BuildStamp, CarriesThisBuildsDateAndTime) {
  char out[256];
  FormatBuildStamp("Vantrel", "Version 1", out, sizeof out);
  // The compiler's forms, "Mmm dd yyyy" and "hh:mm:ss", of the day the
  // library was built (not necessarily the day this test was).
  const std::string head = "Vantrel\n\rVersion 1\n\rDate: ";
  const std::string got(out);
  ASSERT_EQ(got.compare(0, head.size(), head), 0) << got;
  const std::string date = got.substr(head.size(), 11), rest = got.substr(head.size() + 11);
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const size_t month = months.find(date.substr(0, 3));
  // A find alone would accept letters that straddle two months, such as "anF" at index 1. A
  // multiple of 3 means a whole month name.
  EXPECT_TRUE(month != std::string::npos && month % 3 == 0) << date;
  // Index 4, the tens of the day, is not tested because it is a space for days below 10.
  EXPECT_TRUE(date[3] == ' ' && date[6] == ' ' && std::isdigit(static_cast<unsigned char>(date[5])) &&
              std::isdigit(static_cast<unsigned char>(date[10])))
      << date;
  ASSERT_EQ(rest.compare(0, 8, ", Time: "), 0) << rest;
  const std::string time = rest.substr(8, 8);
  EXPECT_TRUE(time[2] == ':' && time[5] == ':' && std::isdigit(static_cast<unsigned char>(time[0]))) << time;
  EXPECT_EQ(rest.substr(16), std::string("\n\r") + g_szBuildNotice + "\n\r");
}

TEST(BuildStamp, ShortBufferIsCutAndTerminated) {
  char out[12];
  std::memset(out, 'x', sizeof out);
  const int n = FormatBuildStamp("Vantrel", "Version 1", "D", "T", out, sizeof out);
  // Twelve bytes hold 11 characters and the terminator: 7 for the name, 2 for the line end and 2
  // of the version.
  EXPECT_STREQ(out, "Vantrel\n\rVe");
  EXPECT_GT(n, 11);
  // Null texts count as empty, which takes off 7 + 9 = 16 characters. A null buffer of size 0
  // gives the length without writing.
  EXPECT_EQ(FormatBuildStamp(nullptr, nullptr, "D", "T", nullptr, 0), n - 16);
}

}  // namespace
