#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/core/LocalPath.h"
#include "platform/testing/TestEnv.h"

namespace {

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// The current folder for the length of a test.
class InFolder {
 public:
  explicit InFolder(const std::string& dir) {
    char buf[4096];
    m_old = getcwd(buf, sizeof buf) ? buf : "/";
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~InFolder() { EXPECT_EQ(chdir(m_old.c_str()), 0); }

 private:
  std::string m_old;
};

TEST(LocalPathTest, LexicalFormTakesDotsAndBothSeparators) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/a/b/../c", "/a/c"},          {"a\\b\\..\\..\\c", "c"},      {"/../x", "/x"},
      {"../db", "../db"},             {"./x/./y/", "x/y"},           {"a//b///c", "a/b/c"},
      {"..\\Panels\\salvo.pan", "../Panels/salvo.pan"}, {"/", "/"},  {".", "."},
      {"a/..", "."},                  {"/Studio \xc3\x9c/../d", "/d"}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(LexicallyNormalPath(c.in), c.out) << c.in;
}

TEST(LocalPathTest, WindowsDrivesAndSharesAreKnownByTheirForm) {
  struct Case {
    const char* path;
    bool windows;
  } cases[] = {
      {"C:\\Router\\Data", true}, {"c:/x", true},   {"D:", true},        {"C:relative", true},
      {"\\\\server\\share", true}, {"/\\server", true}, {"//usr/lib", false}, {"/data/C:", false},
      {"relative", false},        {"", false},      {"1:\\x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWindowsDrivePath(c.path), c.windows) << c.path;
}

TEST(LocalPathTest, FindsAFileWhateverTheCaseOfAnyPart) {
  const std::string dir = testenv::MakeTempDir("case");
  ASSERT_EQ(mkdir((dir + "/Panels").c_str(), 0700), 0);
  Touch(dir + "/demo.dev");
  Touch(dir + "/Panels/Salvo.PAN");
  Touch(dir + "/both.ics");
  Touch(dir + "/Both.ics");
  struct Case {
    std::string asked;
    std::string found;
  } cases[] = {
      {dir + "/demo.dev", dir + "/demo.dev"},
      {dir + "/DEMO.DEV", dir + "/demo.dev"},
      {dir + "/Demo.Dev", dir + "/demo.dev"},
      {dir + "/panels/salvo.pan", dir + "/Panels/Salvo.PAN"},
      {dir + "/PANELS/../demo.DEV", dir + "/demo.dev"},
      // The exact spelling wins; among others the first in byte order.
      {dir + "/Both.ics", dir + "/Both.ics"},
      {dir + "/BOTH.ICS", dir + "/Both.ics"},
      {dir + "/demo.nms", ""},
      {dir + "/nofolder/demo.dev", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(FindFileAnyCase(c.asked.c_str()), c.found.c_str()) << c.asked;
}

TEST(LocalPathTest, WritesKeepAnExistingSpellingElseTheGivenOne) {
  const std::string dir = testenv::MakeTempDir("write");
  ASSERT_EQ(mkdir((dir + "/Data").c_str(), 0700), 0);
  Touch(dir + "/Data/DEMO.DEV");
  // An existing file is replaced under the name it has.
  EXPECT_STREQ(CompanionFile((dir + "/Data/DEMO.DA4").c_str(), ".dev"), (dir + "/Data/DEMO.DEV").c_str());
  // A new one is written as spelt, in its folder's real spelling.
  EXPECT_STREQ(CompanionFile((dir + "/data/DEMO.DA4").c_str(), ".nms"), (dir + "/Data/DEMO.nms").c_str());
  EXPECT_STREQ(MatchFileCase((dir + "/none/x.GPI").c_str()), (dir + "/none/x.GPI").c_str());
}

// A companion found under another spelling is this file's only while no
// other file of this kind owns that spelling: two databases of one folder
// whose names differ in case keep their own companions.
TEST(LocalPathTest, ACompanionOfAnotherFileBesideItIsNotTaken) {
  const std::string dir = testenv::MakeTempDir("companions");
  for (const char* name : {"Studio.da4", "Studio.ics", "Studio.mln", "studio.da4", "studio.dev", "studio.CMN",
                           "DEMO.DA4", "demo.dev", "Work.da4", "work"})
    Touch(dir + "/" + name);
  struct Case {
    const char* database;
    const char* extension;
    const char* companion;
  } cases[] = {
      {"studio.da4", ".ics", "studio.ics"},  // Studio.ics is Studio.da4's
      {"studio.da4", ".mln", "studio.mln"},
      {"Studio.da4", ".ics", "Studio.ics"},
      {"Studio.da4", ".dev", "Studio.dev"},  // studio.dev is studio.da4's
      {"studio.da4", ".cmn", "studio.CMN"},  // the extension's case is free
      {"STUDIO.da4", ".ics", "STUDIO.ics"},  // both spellings are owned
      {"DEMO.DA4", ".dev", "demo.dev"},      // no "demo.da4": a Windows copy's
      {"demo.da4", ".dev", "demo.dev"},
      {"Work.da4", "", "work"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CompanionFile((dir + "/" + c.database).c_str(), c.extension), (dir + "/" + c.companion).c_str())
        << c.database << " " << c.extension;
  }
}

// ".." after a linked folder goes where the file system goes: to the
// parent of the link's target, not back over the link's name.
TEST(LocalPathTest, DotDotAfterALinkedFolderIsTakenOnDisk) {
  const std::string dir = testenv::MakeTempDir("dotdot");
  for (const char* folder : {"/real", "/real/inner", "/real/d1", "/x", "/x/d1"})
    ASSERT_EQ(mkdir((dir + folder).c_str(), 0700), 0) << folder;
  Touch(dir + "/real/d1/demo.da4");
  Touch(dir + "/x/d1/other.da4");
  ASSERT_EQ(symlink((dir + "/real/inner").c_str(), (dir + "/x/inner").c_str()), 0);
  InFolder here(dir);
  struct Case {
    std::string asked;
    std::string found;
  } cases[] = {
      {dir + "/x/inner/../d1/demo.da4", dir + "/real/d1/demo.da4"},
      {dir + "/x/inner/../D1/DEMO.DA4", dir + "/real/d1/demo.da4"},
      {dir + "/x/inner/../d1/other.da4", ""},
      {dir + "/x/d1/../d1/other.da4", dir + "/x/d1/other.da4"},  // no link: the text's spelling stays
      {"x/inner/../d1/demo.da4", dir + "/real/d1/demo.da4"},
  };
  for (const Case& c : cases) EXPECT_STREQ(FindFileAnyCase(c.asked.c_str()), c.found.c_str()) << c.asked;
  EXPECT_STREQ(AbsolutePath("x/inner/../d1/demo.da4"), (dir + "/real/d1/demo.da4").c_str());
  // A new file is written where the folder is on disk.
  EXPECT_STREQ(MatchFileCase((dir + "/x/inner/../d1/new.da4").c_str()), (dir + "/real/d1/new.da4").c_str());
  // A panel file in the linked folder names one database however it is reached.
  CString out;
  EXPECT_TRUE(ResolveStoredPath("..\\d1\\demo.da4", (dir + "/x/inner").c_str(), out));
  EXPECT_STREQ(out, (dir + "/real/d1/demo.da4").c_str());
}

TEST(LocalPathTest, StoredPathsResolveAgainstTheFolderThatHoldsThem) {
  const std::string dir = testenv::MakeTempDir("stored");
  ASSERT_EQ(mkdir((dir + "/db").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((dir + "/Panels").c_str(), 0700), 0);
  Touch(dir + "/db/demo.da4");
  const std::string panels = dir + "/Panels";
  const std::string longName(MaxLocalPathLength(), 'x');
  struct Case {
    std::string stored;
    bool ok;
    std::string out;
    std::string why;
  } cases[] = {
      {"..\\db", true, dir + "/db", ""},
      {"..\\DB\\Demo.DA4", true, dir + "/db/demo.da4", ""},
      {"salvo.pan", true, panels + "/salvo.pan", ""},
      {".\\", true, panels, ""},
      {dir + "/db", true, dir + "/db", ""},
      {"C:\\Router\\Data", false, "", "\"C:\\Router\\Data\" is a Windows drive path; it names nothing on this machine."},
      {"\\\\server\\share\\db", false, "",
       "\"\\\\server\\share\\db\" is a Windows drive path; it names nothing on this machine."},
      {"", false, "", "No path was given."},
      {"/" + longName, false, "", ""},
  };
  for (const Case& c : cases) {
    CString out = "stale", why;
    EXPECT_EQ(ResolveStoredPath(c.stored.c_str(), panels.c_str(), out, &why), c.ok) << c.stored;
    EXPECT_STREQ(out, c.out.c_str()) << c.stored;
    if (!c.why.empty()) {
      EXPECT_STREQ(why, c.why.c_str()) << c.stored;
    }
    if (!c.ok) {
      EXPECT_FALSE(why.IsEmpty()) << c.stored;
    }
  }
  // Never cut: the long one is refused with a message that says so.
  CString out, why;
  EXPECT_FALSE(ResolveStoredPath(("/" + longName).c_str(), panels.c_str(), out, &why));
  EXPECT_NE(why.Find("is longer than the"), -1) << why.GetString();
}

TEST(LocalPathTest, ACommandLinePathIsMadeAbsoluteOnce) {
  const std::string dir = testenv::MakeTempDir("cmd");
  Touch(dir + "/MatrixPanel.pan");
  InFolder here(dir);
  EXPECT_STREQ(AbsolutePath("MatrixPanel.pan"), (dir + "/MatrixPanel.pan").c_str());
  EXPECT_STREQ(AbsolutePath("./sub/../matrixpanel.PAN"), (dir + "/MatrixPanel.pan").c_str());
  EXPECT_STREQ(AbsolutePath("New.pan"), (dir + "/New.pan").c_str());
  EXPECT_STREQ(AbsoluteFolderOf("MatrixPanel.pan"), dir.c_str());
  // A name that holds a '\' is a legal name here, given by the shell as
  // it is; a path that names no such file keeps the separator rule.
  Touch(dir + "/back\\slash.pan");
  EXPECT_STREQ(AbsolutePath("back\\slash.pan"), (dir + "/back\\slash.pan").c_str());
  EXPECT_STREQ(AbsolutePath((dir + "/./back\\slash.pan").c_str()), (dir + "/back\\slash.pan").c_str());
  EXPECT_STREQ(AbsolutePath("sub\\New.pan"), (dir + "/sub/New.pan").c_str());
  CString why;
  EXPECT_STREQ(AbsolutePath("C:\\Panels\\a.pan", &why), "");
  EXPECT_STREQ(why, "\"C:\\Panels\\a.pan\" is a Windows drive path; it names nothing on this machine.");
}

TEST(LocalPathTest, OneFileUnderTwoSpellingsIsTheSameFile) {
  const std::string dir = testenv::MakeTempDir("same");
  ASSERT_EQ(mkdir((dir + "/a").c_str(), 0700), 0);
  Touch(dir + "/a/demo.da4");
  ASSERT_EQ(symlink((dir + "/a").c_str(), (dir + "/link").c_str()), 0);
  InFolder here(dir);
  EXPECT_TRUE(IsSameFile((dir + "/a/demo.da4").c_str(), (dir + "/link/demo.da4").c_str()));
  EXPECT_TRUE(IsSameFile("./a/demo.da4", (dir + "/a/./demo.da4").c_str()));
  EXPECT_TRUE(IsSameFile((dir + "/link/new.da4").c_str(), (dir + "/a/new.da4").c_str()));
  // Case counts on Linux: another spelling is another file.
  Touch(dir + "/a/DEMO.da4");
  EXPECT_FALSE(IsSameFile((dir + "/a/demo.da4").c_str(), (dir + "/a/DEMO.da4").c_str()));
  EXPECT_FALSE(IsSameFile((dir + "/a/x.da4").c_str(), (dir + "/a/y.da4").c_str()));
}

TEST(LocalPathTest, APathShowsInTheCodePageOfLabels) {
  struct Case {
    const char* path;
    const char* label;
  } cases[] = {
      {"/home/u/Studio \xc3\x9c/demo.da4", "/home/u/Studio \xdc/demo.da4"},
      {"/x/\xe2\x82\xac", "/x/?"},             // beyond Latin-1
      {"/x/Studio \xdc", "/x/Studio \xdc"},     // not UTF-8: kept
      {"/plain/demo.da4", "/plain/demo.da4"},
  };
  for (const Case& c : cases) EXPECT_STREQ(PathAsLabel(c.path), c.label) << c.path;
}

}  // namespace
