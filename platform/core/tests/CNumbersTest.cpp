#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/CNumbers.h"
#include "platform/core/Clock.h"
#include "platform/testing/CommaLocale.h"

namespace {

TEST(CNumbersTest, ReadsAndPrintsTheCFormUnderACommaLocale) {
  testenv::CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no de_DE locale could be made here";
  // The locale is in force: the C library would read "-6.5" as -6.
  ASSERT_EQ(std::atof("-6.5"), -6.0);
  struct Case {
    const char* text;
    bool ok;
    double value;
    const char* rest;
  } cases[] = {
      {"-6.5", true, -6.5, ""},   {"  +0.25dB", true, 0.25, "dB"}, {"1e3,", true, 1000.0, ","},
      {"-5,89", true, -5.0, ",89"}, {"abc", false, 0.0, "abc"},   {"", false, 0.0, ""},
  };
  for (const Case& c : cases) {
    double v = 0;
    const char* end = nullptr;
    EXPECT_EQ(ParseCDouble(c.text, &v, &end), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_STREQ(end, c.rest) << c.text;
  }
  EXPECT_EQ(CAtof("-6.5"), -6.5);
  CString s;
  s.Format("%.2f|%g|%.15g", -5.89, 0.5, 1.25);
  EXPECT_STREQ(s, "-5.89|0.5|1.25");
}

TEST(CNumbersTest, TheTimeScaleReachesChildrenInTheCForm) {
  testenv::CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no de_DE locale could be made here";
  const double before = GetTimeScale();
  SetTimeScale(0.5);
  EXPECT_STREQ(std::getenv("VT_TIME_SCALE"), "0.5");
  SetTimeScale(before);
}

}  // namespace
