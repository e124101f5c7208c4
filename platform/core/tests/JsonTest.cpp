// The string literals of the configuration files written for the helper
// programs: what a JSON reader must take back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Json.h"

namespace {

struct JsonCase {
  std::string text;
  const char* literal;
};

TEST(JsonTest, StringLiteralEscapesWhatJsonRequires) {
  const JsonCase cases[] = {
      {"", "\"\""},
      {"/tmp/site/demo/mcsim.log", "\"/tmp/site/demo/mcsim.log\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"tab\there\nline", "\"tab\\u0009here\\u000aline\""},
      {std::string("nul\0end", 7), "\"nul\\u0000end\""},
      {"caf\xc3\xa9 \x7f", "\"caf\xc3\xa9 \x7f\""},
  };
  for (const JsonCase& c : cases) EXPECT_EQ(JsonString(c.text), c.literal) << c.text;
}

}  // namespace
