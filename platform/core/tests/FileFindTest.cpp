/*
 * Drives CFileFind, MatchFileWildcard and FindFileNoCase against real files, checking
 * Windows-style name matching on a POSIX file system. The fixture fills a folder before each of
 * its tests, and Find turns one pattern into the ordered list of names it yields. Two tests step a
 * CFileFind by hand to inspect the current entry and the absolute paths built from a relative
 * pattern. The matcher is also tried on bare strings, without touching the disk. FindFile must
 * come first, and an entry can be read only after FindNextFile has loaded it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/FileFind.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

using testenv::WriteFile;

// A folder of files named the way files arrive from Windows machines.
class FileFindTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::MakeTempDir("find");
    // Each file holds its own name as text, so its length follows from the name: "Studio.da4" is
    // 10 bytes, which a later test expects from GetLength.
    for (const char* name : {"a.txt", "B.TXT", "c.ini", "noext", "Studio.da4", "Studio.ics", "x.tar.gz"})
      WriteFile(dir_ + "/" + name, name);
    mkdir((dir_ + "/Sub").c_str(), 0755);
    WriteFile(dir_ + "/Sub/File.ini", "[S]\n");
  }

  // FindFile only tells whether a first match exists; FindNextFile loads it and tells whether
  // another follows. The name is therefore taken after the call even when it returned FALSE, or
  // the last match would be lost.
  std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    CFileFind ff;
    BOOL more = ff.FindFile(pattern.c_str());
    while (more) {
      more = ff.FindNextFile();
      names.push_back(ff.GetFileName().str());
    }
    return names;
  }

  // Has no trailing slash, so the tests add "/" or "\\" themselves. The exact lists and the count
  // of 10 need a folder that holds nothing else.
  std::string dir_;
};

using Names = std::vector<std::string>;

TEST_F(FileFindTest, WildcardsMatchTheWindowsWay) {
  struct Case {
    const char* pattern;
    Names names;
  } cases[] = {
      {"*.txt", {"a.txt", "B.TXT"}},  // without regard to case, sorted by name
      {"*.*", {".", "..", "a.txt", "B.TXT", "c.ini", "noext", "Studio.da4", "Studio.ics", "Sub", "x.tar.gz"}},
      {"*", {".", "..", "a.txt", "B.TXT", "c.ini", "noext", "Studio.da4", "Studio.ics", "Sub", "x.tar.gz"}},
      {"*.", {".", "..", "noext", "Sub"}},
      {"?.ini", {"c.ini"}},
      {"studio.*", {"Studio.da4", "Studio.ics"}},
      {"noext.*", {"noext"}},
      {"*.gz", {"x.tar.gz"}},
      {"*.tar", {}},
      {"S*", {"Studio.da4", "Studio.ics", "Sub"}},
      {"c.ini", {"c.ini"}},   // no wildcard: that one file...
      {"C.INI", {}},          // ...spelled exactly
      {"Sub", {"Sub"}},
      {"nothing*", {}},
  };
  // Comparing vectors checks order as well as content: "a.txt" comes before "B.TXT", though 'B' is
  // the smaller byte.
  for (const Case& c : cases) EXPECT_EQ(Find(dir_ + "/" + c.pattern), c.names) << c.pattern;
  EXPECT_EQ(Find(dir_ + "\\Sub\\*.ini"), Names{"File.ini"});
  // A missing folder, or a pattern with nothing after its last slash, gives an empty list rather
  // than an error.
  EXPECT_EQ(Find(dir_ + "/missing/*.*"), Names{});
  EXPECT_EQ(Find(dir_ + "/"), Names{});
}

TEST_F(FileFindTest, TheCurrentEntryDescribesItself) {
  struct utimbuf when{1234567890, 1234567890};
  ASSERT_EQ(utime((dir_ + "/Studio.da4").c_str(), &when), 0);
  chmod((dir_ + "/c.ini").c_str(), 0444);
  CFileFind ff;
  ASSERT_TRUE(ff.FindFile((dir_ + "\\*.*").c_str()));
  int seen = 0;
  BOOL more = TRUE;
  while (more) {
    more = ff.FindNextFile();
    ++seen;
    std::string name = ff.GetFileName().str();
    // The pattern used a backslash, yet the path comes back with a forward slash.
    EXPECT_STREQ(ff.GetFilePath(), (dir_ + "/" + name).c_str());
    EXPECT_STREQ(ff.GetRoot(), dir_.c_str());
    EXPECT_EQ(ff.IsDots(), name == "." || name == "..") << name;
    EXPECT_EQ(ff.IsDirectory(), name == "." || name == ".." || name == "Sub") << name;
    if (name == "Studio.da4") {
      EXPECT_STREQ(ff.GetFileTitle(), "Studio");
      EXPECT_EQ(ff.GetLength(), 10u);
      EXPECT_EQ(ff.GetLastWriteTime(), 1234567890);
      time_t t = 0;
      EXPECT_TRUE(ff.GetLastWriteTime(t));
      EXPECT_EQ(t, 1234567890);
    }
    if (name == "x.tar.gz") {
      EXPECT_STREQ(ff.GetFileTitle(), "x.tar");
    }
    // Permission bits do not hold root back, so the read-only result is checked only for other
    // users.
    if (name == "c.ini" && geteuid() != 0) {
      EXPECT_TRUE(ff.IsReadOnly());
    }
    if (name == "a.txt") {
      EXPECT_FALSE(ff.IsReadOnly());
    }
  }
  // Seven files, "Sub", "." and ".." make 10.
  EXPECT_EQ(seen, 10);
  EXPECT_FALSE(ff.FindNextFile());  // past the end: nothing changes
  ff.Close();
  EXPECT_STREQ(ff.GetFileName(), "");
}

TEST_F(FileFindTest, ARelativePatternGivesAbsolutePaths) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  CFileFind ff;
  // Results are stored and checked only after the old working directory is back. A failing ASSERT
  // leaves the test at once and would strand later tests in the temporary folder.
  bool found = ff.FindFile("Sub/*.ini");
  if (found) ff.FindNextFile();
  std::string path = ff.GetFilePath().str();
  CFileFind cwd;
  bool any = cwd.FindFile();  // "*.*" here
  ASSERT_EQ(chdir(old), 0);
  ASSERT_TRUE(found);
  char real[4096];
  ASSERT_NE(realpath(dir_.c_str(), real), nullptr);
  // getcwd may report the folder with symbolic links resolved, so either spelling of it is
  // accepted.
  EXPECT_TRUE(path == dir_ + "/Sub/File.ini" || path == std::string(real) + "/Sub/File.ini") << path;
  EXPECT_TRUE(any);
}

TEST(FileWildcardTest, MatchTable) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "", true},           {"*", "abc", true},        {"a*c", "abbbc", true},     {"a*c", "abcd", false},
      {"?", "a", true},          {"?", "", false},          {"??", "a", false},         {"*.*", "noext", true},
      {"*.", "noext", true},     {"*.", "x.y", false},      {"A*.PAN", "a1.pan", true}, {"*a*a*", "banana", true},
      {"*.pan", "x.pan.bak", false}, {"\xC9*", "\xE9t\xE9", true},  // Latin-1 letters fold too
  };
  // The pattern must cover the whole name: "a*c" fails on "abcd" because of the final 'd'. "*.*"
  // needs no dot at all, while "*." takes only names without one.
  for (const Case& c : cases) EXPECT_EQ(MatchFileWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(FileFindTest, FindingANameWithoutRegardToCase) {
  WriteFile(dir_ + "/Sub/file.ini", "lower");  // two spellings: the exact one wins
  struct Case {
    const char* name;
    std::string found;
  } cases[] = {
      {"SUB/FILE.INI", dir_ + "/Sub/File.ini"},
      {"sub\\file.ini", dir_ + "/Sub/file.ini"},
      {"Sub/File.ini", dir_ + "/Sub/File.ini"},
      {"studio.DA4", dir_ + "/Studio.da4"},
      {"./noext", dir_ + "/noext"},
      {"missing.ini", ""},
      {"sub/missing/x", ""},
      {"", ""},
  };
  // The answer carries the spelling on disk, with forward slashes and no "./". "SUB/FILE.INI"
  // equals neither spelling exactly and gives "File.ini"; a name with no match gives an empty
  // string.
  for (const Case& c : cases) EXPECT_STREQ(FindFileNoCase(dir_.c_str(), c.name), c.found.c_str()) << c.name;
  EXPECT_STREQ(FindFileNoCase("/no/such", "x"), "");
}

}  // namespace
