// The editor-wide utilities: deleting trees without following links, the
// "lastpath.ini" records, the status-name split and the message pump.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/NX_CategoryNameManager.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Runs the editor's utility functions on real files in temporary folders and in the user data
// folder, and on one real window. Touch makes files and Exists looks at them with lstat, so a
// symbolic link counts as present even when its target is gone. The lastpath.ini tests share a
// fixture that removes the user's copy before and after each test, since the records would
// otherwise carry over. Splitting and comparing are checked as tables of inputs and expected
// results.
bool Exists(const std::string& p) {
  struct stat st {};
  return lstat(p.c_str(), &st) == 0;
}

void Touch(const std::string& p, const char* text = "x") { std::ofstream(p) << text; }

TEST(EditorUtilitiesTest, DeleteFileOrFolderRemovesTreesButNeverFollowsLinks) {
  const std::string dir = testenv::MakeTempDir("del");
  EXPECT_FALSE(DeleteFileOrFolder((dir + "/missing").c_str(), TRUE));
  EXPECT_FALSE(DeleteFileOrFolder("", TRUE));

  // Outside: a folder and a file that links inside the tree point to.
  const std::string outside = dir + "/outside";
  mkdir(outside.c_str(), 0755);
  Touch(outside + "/keep.txt");
  const std::string tree = dir + "/tree";
  mkdir(tree.c_str(), 0755);
  mkdir((tree + "/sub").c_str(), 0755);
  Touch(tree + "/a.txt");
  Touch(tree + "/sub/b.txt");
  // One link lies inside a subfolder and the other at the top of the tree, one to a folder and one
  // to a file, so the delete meets both kinds at different depths.
  ASSERT_EQ(symlink(outside.c_str(), (tree + "/sub/link").c_str()), 0);
  ASSERT_EQ(symlink((outside + "/keep.txt").c_str(), (tree + "/filelink").c_str()), 0);
  EXPECT_TRUE(DeleteFileOrFolder(tree.c_str(), FALSE));
  EXPECT_FALSE(Exists(tree));
  EXPECT_TRUE(Exists(outside + "/keep.txt"));

  // A link given itself (with a trailing separator too) goes; its target stays.
  const std::string link = dir + "/toplink";
  ASSERT_EQ(symlink(outside.c_str(), link.c_str()), 0);
  // With a trailing separator the system resolves the link to the folder behind it, so the path
  // cannot be used as given: the delete would then reach outside.
  EXPECT_TRUE(DeleteFileOrFolder((link + "/").c_str(), TRUE));
  EXPECT_FALSE(Exists(link));
  EXPECT_TRUE(Exists(outside + "/keep.txt"));

  Touch(dir + "/single.txt");
  EXPECT_TRUE(DeleteFileOrFolder((dir + "/single.txt").c_str(), TRUE));
  EXPECT_FALSE(Exists(dir + "/single.txt"));
}

class LastPathTest : public ::testing::Test {
 protected:
  // The result is ignored because the file need not exist yet.
  void SetUp() override { std::remove(GetUserDataFile("lastpath.ini")); }
  void TearDown() override {
    std::remove(GetUserDataFile("lastpath.ini"));
    // Clears what the shipped-file test sets, even if that test stops early, so later tests do not
    // read its program folder.
    unsetenv("VT_PROGRAM_DIR");
  }
};

TEST_F(LastPathTest, RecordsOfTheLastDatabaseAndBackup) {
  CString out;
  GetLastBackupPath(out, "/db/Studio.da4");
  EXPECT_STREQ(out, "/db/Studio.da4") << "no lastpath.ini: the document's path";
  // The variable still holds the path from the call before, so an empty result shows that the
  // reader overwrites it.
  ReadLastDatabasePath(out);
  EXPECT_STREQ(out, "");

  EXPECT_TRUE(WriteLastDatabasePath(""));
  EXPECT_FALSE(Exists(GetUserDataFile("lastpath.ini").GetString())) << "an empty path writes nothing";

  EXPECT_TRUE(WriteLastDatabasePath("/db/Studio.da4"));
  EXPECT_TRUE(WriteLastBackupPath("/backup/Studio"));
  ReadLastDatabasePath(out);
  EXPECT_STREQ(out, "/db/Studio.da4");
  // The fallback differs from the stored record, so the result tells which of the two was used.
  ReadLastBackupPath(out, "/db/Other.da4");
  EXPECT_STREQ(out, "/backup/Studio");
  EXPECT_TRUE(WriteLastBackupPath(""));
  GetLastBackupPath(out, "/db/Other.da4");
  EXPECT_STREQ(out, "/db/Other.da4") << "an empty record: the document's path";

  // A longer record reads as its first 260 characters.
  const std::string longPath = "/" + std::string(300, 'p');
  // The path has 301 characters, the slash and 300 letters. Writing it succeeds, and the limit
  // shows on reading.
  EXPECT_TRUE(WriteLastDatabasePath(longPath.c_str()));
  ReadLastDatabasePath(out);
  EXPECT_EQ(out.GetLength(), 260);
}

TEST_F(LastPathTest, TheDataFolderCopyStartsFromTheShippedFile) {
  const std::string program = testenv::MakeTempDir("prog");
  Touch(program + "/lastpath.ini", "[Paths]\nLastBackup=/shipped\nOther=kept\n");
  setenv("VT_PROGRAM_DIR", program.c_str(), 1);
  CString out;
  // SetUp removed the user's copy, so this value can only come from the shipped file.
  GetLastBackupPath(out, "/doc");
  EXPECT_STREQ(out, "/shipped");
  EXPECT_TRUE(WriteLastDatabasePath("/db/x.da4"));
  // Nothing here writes this key, so finding it after the first write shows that the user's copy
  // began with the shipped contents.
  EXPECT_STREQ(GetPrivateProfileString("Paths", "Other", "", GetLastPathIniPath()), "kept");
  std::ifstream shipped(program + "/lastpath.ini");
  std::string first;
  std::getline(shipped, first);
  EXPECT_EQ(first, "[Paths]");
  EXPECT_STREQ(GetUserPanelsFolder(), (program + "/../userdata/panels").c_str());
  EXPECT_STREQ(GetParametricInfoPath(), (program + "/ParametricInfo.xml").c_str());
}

TEST(EditorUtilitiesTest, SplitTrailingIndexCases) {
  CNX_CategoryNameManager names;
  // The tail is checked one character at a time against these names: "AB" is split off because "A"
  // and "B" are both listed, though "AB" is not.
  for (const char* n : {"A", "B", "C", "1"}) names.Add(n);
  struct Row {
    const char* text;
    const char* stem;
    const char* tail;
  } rows[] = {
      {"Camera AB", "Camera ", "AB"},
      {"Camera 1", "Camera ", "1"},
      {"Studio Cam BC", "Studio Cam ", "BC"},
      {"Camera ", "Camera ", ""},     // ends with a blank
      {"Camera", "Camera", ""},       // no blank
      {"Camera X", "Camera X", ""},   // one character not in the list
      {"Camera AX", "Camera AX", ""}, // the last character is not in the list
      {"Camera XA", "Camera XA", ""}, // a character before it is not
      {"Camera a", "Camera a", ""},   // names compare exactly
      {"", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // Both outputs start with old text, so a row that left one unwritten would fail.
    CString stem = "old", tail = "old";
    SplitTrailingIndex(r.text, &names, stem, tail);
    EXPECT_STREQ(stem, r.stem);
    EXPECT_STREQ(tail, r.tail);
  }
  CString stem, tail;
  // Without a name list nothing is split off, although "A" would be a tail with the list above.
  SplitTrailingIndex("Camera A", nullptr, stem, tail);
  EXPECT_STREQ(stem, "Camera A");
}

TEST(EditorUtilitiesTest, CompareNoCaseFoldsOnlyAsciiLettersAndGivesASign) {
  // A null text compares as an empty one. The "_" row fixes the direction of folding: "_" is 0x5F
  // and "a" is 0x61, which gives -1, while folding to capitals would compare it with 0x41 and give
  // 1.
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"HD-SDI", "hd-sdi", 0},   {"abc", "ABD", -1}, {"Slot", "slot 2", -1}, {"b", "A", 1},
      {"", "", 0},               {nullptr, "", 0},   {"x", nullptr, 1},      {"_", "a", -1},
      // Bytes past ASCII keep their value: no locale folds them.
      {"\xC9", "\xE9", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareNoCase(c.a, c.b), c.expected) << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
}

TEST(EditorUtilitiesTest, PathWithoutExtension) {
  CString out;
  GetPathWithoutExtension("/db/Studio.da4", out);
  EXPECT_STREQ(out, "/db/Studio");
  // The only dot belongs to the folder name; cutting at the last dot of the whole path would leave
  // "/db".
  GetPathWithoutExtension("/db.v2/Studio", out);
  EXPECT_STREQ(out, "/db.v2/Studio");
  GetPathWithoutExtension("a.b.c", out);
  EXPECT_STREQ(out, "a.b");
}

// A window that counts one posted message.
class PostTarget : public CWnd {
 public:
  int count = 0;
  PostTarget() { MapMessage(WM_APP + 7, &PostTarget::OnPosted); }
  LRESULT OnPosted(WPARAM, LPARAM) {
    ++count;
    return 0;
  }
};

TEST(EditorUtilitiesTest, PumpDispatchesAPostedMessageAndReturnsZero) {
  uitest::InitUi();
  PostTarget target;
  ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  target.PostMessage(WM_APP + 7, 0, 0);
  // Posting only queues the message, so the handler has not run until the pump below dispatches
  // it.
  EXPECT_EQ(target.count, 0);
  EXPECT_EQ(PumpEditorMessages(), 0);
  EXPECT_EQ(target.count, 1);
  // The posted message is already taken, so this call shows that the pump returns instead of
  // waiting for another.
  EXPECT_EQ(PumpEditorMessages(), 0);
  target.DestroyWindow();
}

}  // namespace
