// The one write path of the programs' own files: the target is replaced
// whole (a new file renamed over it) or left as it was, and no temporary
// file stays either way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// The new file is the old one as the file system keeps it: its mode and
// group stay whatever the umask, a link stays a link and its target gets
// the bytes, and a read-only file is refused by name with nothing written.
TEST(SafeWriteTest, AReplacedFileKeepsItsModeGroupAndLinks) {
  const std::string dir = testenv::MakeTempDir("kept");
  ASSERT_EQ(::mkdir((dir + "/shared").c_str(), 0700), 0);
  const mode_t umaskBefore = ::umask(077);
  struct Row {
    const char* name;
    mode_t mode;
  } rows[] = {{"group.dev", 0660}, {"open.ics", 0644}, {"own.nms", 0600}, {"all.mln", 0666}};
  const gid_t otherGroup = ::getgid() == 100 ? 101 : 100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string path = dir + "/" + r.name;
    ASSERT_TRUE(testenv::WriteFile(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), r.mode), 0);
    ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), otherGroup), 0);
    CString why;
    ASSERT_TRUE(SafeWriteWhole(path.c_str(), "new", 3, &why)) << why.GetString();
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, r.mode);
    EXPECT_EQ(st.st_gid, otherGroup);
    EXPECT_EQ(testenv::ReadFile(path), "new");
  }
  // A new file takes the umask.
  ASSERT_TRUE(SafeWriteWhole((dir + "/new.cmn").c_str(), "x", 1));
  struct stat made {};
  ASSERT_EQ(::stat((dir + "/new.cmn").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0600u);
  ::umask(umaskBefore);

  // A link, relative and in another folder, and a link to a link.
  ASSERT_TRUE(testenv::WriteFile(dir + "/shared/demo.dev", "old"));
  ASSERT_EQ(::symlink("shared/demo.dev", (dir + "/demo.dev").c_str()), 0);
  ASSERT_EQ(::symlink((dir + "/demo.dev").c_str(), (dir + "/current.dev").c_str()), 0);
  for (const char* link : {"demo.dev", "current.dev"}) {
    SCOPED_TRACE(link);
    const std::string path = dir + "/" + link;
    ASSERT_TRUE(SafeWriteWhole(path.c_str(), link, std::char_traits<char>::length(link)));
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testenv::ReadFile(dir + "/shared/demo.dev"), link);
  }
  EXPECT_EQ(FileNames(dir + "/shared"), std::set<std::string>{"demo.dev"});

  // Read-only: no write bit at all, whoever the user is.
  const std::string locked = dir + "/locked.pan";
  ASSERT_TRUE(testenv::WriteFile(locked, "old"));
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  CString why;
  EXPECT_FALSE(SafeWriteWhole(locked.c_str(), "new", 3, &why));
  EXPECT_EQ(std::string(why.GetString()), "cannot write " + locked + ": Permission denied");
  EXPECT_EQ(testenv::ReadFile(locked), "old");
  const std::set<std::string> names = FileNames(dir);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return IsSafeTempName(n.c_str()); }),
            0);
}

// A file that holds passwords is the user's alone when it is made, whatever
// the umask; one that exists keeps the mode it has.
TEST(SafeWriteTest, ASecretsFileIsMadeForItsOwnerAlone) {
  const std::string dir = testenv::MakeTempDir("secrets");
  ASSERT_TRUE(testenv::WriteFile(dir + "/shared.dev", "old"));
  ASSERT_EQ(::chmod((dir + "/shared.dev").c_str(), 0640), 0);
  const mode_t umaskBefore = ::umask(022);
  ASSERT_TRUE(SafeWriteWhole((dir + "/new.dev").c_str(), "logins", 6, nullptr, true));
  ASSERT_TRUE(SafeWriteWhole((dir + "/shared.dev").c_str(), "logins", 6, nullptr, true));
  ASSERT_TRUE(SafeWriteWhole((dir + "/plain.nms").c_str(), "names", 5));
  ASSERT_TRUE(MakeOwnerOnlyFileIfMissing((dir + "/sadira.ini").c_str()));
  ::umask(umaskBefore);
  const struct {
    const char* name;
    mode_t mode;
  } rows[] = {{"new.dev", 0600}, {"shared.dev", 0640}, {"plain.nms", 0644}, {"sadira.ini", 0600}};
  for (const auto& r : rows) {
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/" + r.name).c_str(), &st), 0) << r.name;
    EXPECT_EQ(st.st_mode & 07777, r.mode) << r.name;
  }
  // An existing one is left as it is.
  ASSERT_TRUE(testenv::WriteFile(dir + "/sadira.ini", "[Preferences]\n"));
  ASSERT_TRUE(MakeOwnerOnlyFileIfMissing((dir + "/sadira.ini").c_str()));
  EXPECT_EQ(testenv::ReadFile(dir + "/sadira.ini"), "[Preferences]\n");
}

}  // namespace
