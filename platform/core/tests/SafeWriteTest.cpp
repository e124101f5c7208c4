// The one write path of the programs' own files: the target is replaced
// whole (a new file renamed over it) or left as it was, and no temporary
// file stays either way.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

#include "platform/core/SafeWrite.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::FileNames;

TEST(SafeWriteTest, TemporaryNamesAreKnownByTheirExactShape) {
  struct Row {
    const char* name;
    bool temp;
    const char* target;
  } rows[] = {
      {"demo.dev.tmp43f30b95f5d5e78b", true, "demo.dev"},
      {"DEMO.ICS.tmp0000000000000000", true, "DEMO.ICS"},
      {"demo.dev.tmp43F30B95F5D5E78B", false, ""},  // made only in lower case
      {"demo.dev.tmp43f30b95f5d5e78", false, ""},   // 15 digits
      {"demo.dev.tmq43f30b95f5d5e78b", false, ""},
      {".tmp43f30b95f5d5e78b", false, ""},
      {"demo.tmp", false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CString target;
    EXPECT_EQ(IsSafeTempName(r.name, &target), r.temp);
    if (r.temp) {
      EXPECT_EQ(std::string(target.GetString()), r.target);
    }
  }
  const CString made = SafeTempNameFor("/db/demo.dev");
  CString target;
  EXPECT_TRUE(IsSafeTempName(made.Mid(4), &target)) << made.GetString();
  EXPECT_EQ(std::string(target.GetString()), "demo.dev");
}

TEST(SafeWriteTest, TheTargetIsReplacedByANewFileNotRewritten) {
  const std::string dir = testenv::MakeTempDir("safe");
  const std::string target = dir + "/demo.ics";
  ASSERT_TRUE(testenv::WriteFile(target, "the old icons, longer than the new ones"));
  // A reader that holds the old file keeps reading the old bytes.
  struct stat before {};
  ASSERT_EQ(::stat(target.c_str(), &before), 0);
  ASSERT_TRUE(SafeWriteWhole(target.c_str(), "new", 3));
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(testenv::ReadFile(target), "new");
  EXPECT_EQ(FileNames(dir), std::set<std::string>{"demo.ics"});
}

TEST(SafeWriteTest, AWriteThatCannotBeMadeSaysWhichFileAndWhy) {
  const std::string dir = testenv::MakeTempDir("safe");
  CString why;
  EXPECT_FALSE(SafeWriteWhole((dir + "/missing/demo.dev").c_str(), "x", 1, &why));
  const std::string text = why.GetString();
  EXPECT_EQ(text.rfind("cannot create " + dir + "/missing/demo.dev.tmp", 0), 0u) << text;
  EXPECT_NE(text.find(": No such file or directory"), std::string::npos) << text;
  EXPECT_TRUE(FileNames(dir).empty());
}

}  // namespace
