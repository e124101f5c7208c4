/*
 * Verifies how a path is split into folder, title and extension and put together again when one
 * part is replaced. Both slash and backslash separate, a drive letter simply stays in the folder,
 * and nothing here needs the path to exist. Setters return 1, or 0 when a part or the resulting
 * whole would be too long, and then the old path stands.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/NX_FilePath.h"

namespace {

TEST(NX_FilePathTest, SplitsOnEitherSeparatorWithoutDrives) {
  struct Case {
    const char* path;
    const char* folderPath;
    const char* title;
    const char* ext;
    const char* fileName;
  };
  // The last separator ends the folder and the last dot after it starts the extension, so
  // "file.tar.gz" has the title "file.tar" and the dot in "a.b/c" counts for nothing. The
  // separator itself is dropped from the folder, except for the root "/".
  const Case cases[] = {
      {"/data/db/router.da4", "/data/db", "router", ".da4", "router.da4"},
      {"C:\\Sys\\file.tar.gz", "C:\\Sys", "file.tar", ".gz", "file.tar.gz"},
      {"mixed\\dir/name.ini", "mixed\\dir", "name", ".ini", "name.ini"},
      {"name", "", "name", "", "name"},
      {"/file.txt", "/", "file", ".txt", "file.txt"},
      {"dir/sub\\", "dir/sub", "", "", ""},
      {"a.b/c", "a.b", "c", "", "c"},
  };
  for (const Case& c : cases) {
    CNX_FilePath p(c.path);
    EXPECT_STREQ(p.GetFullPath(), c.path);
    EXPECT_STREQ(p.GetDrive(), "") << c.path;
    EXPECT_STREQ(p.GetFolderPath(), c.folderPath) << c.path;
    EXPECT_STREQ(p.GetFolder(), c.folderPath) << c.path;
    EXPECT_STREQ(p.GetTitle(), c.title) << c.path;
    EXPECT_STREQ(p.GetExtension(), c.ext) << c.path;
    EXPECT_STREQ(p.GetFileName(), c.fileName) << c.path;
  }
}

TEST(NX_FilePathTest, PathLimitAcceptsTwoHundredFiftyNineAndKeepsOldValueBeyond) {
  const std::string folder = "/" + std::string(200, 'f') + "/";
  // The folder has 202 characters, so 53 n's and the four of ".ext" bring the path to exactly 259.
  const std::string ok = folder + std::string(259 - folder.size() - 4, 'n') + ".ext";
  ASSERT_EQ(ok.size(), 259u);
  const std::string tooLong = ok + "x";

  CNX_FilePath p("/old/place.da4");
  EXPECT_EQ(p.SetPath(tooLong.c_str()), 0);
  EXPECT_STREQ(p.GetFullPath(), "/old/place.da4");
  EXPECT_EQ(p.SetPath(ok.c_str()), 1);
  EXPECT_EQ(std::string(p.GetFullPath()), ok);

  // A constructor has no earlier value to keep, so an overlong path leaves the object empty.
  CNX_FilePath q(tooLong.c_str());
  EXPECT_STREQ(q.GetFullPath(), "");
}

TEST(NX_FilePathTest, PartSettersRefuseTextsThatDoNotFit) {
  const std::string part255(255, 'p');
  const std::string part256(256, 'p');
  struct Case {
    const char* what;
    int (CNX_FilePath::*set)(const char*);
  };
  const Case cases[] = {{"extension", &CNX_FilePath::SetExtension},
                        {"folder", &CNX_FilePath::SetFolder},
                        {"title", &CNX_FilePath::SetTitle}};
  for (const Case& c : cases) {
    CNX_FilePath p("/a/b.c");
    EXPECT_EQ((p.*c.set)(part256.c_str()), 0) << c.what;
    EXPECT_STREQ(p.GetFullPath(), "/a/b.c") << c.what;
  }
  // Parts that fit their fields but would push the whole path to 260.
  CNX_FilePath p("/a/b.c");
  EXPECT_EQ(p.SetTitle(part255.c_str()), 0);  // 3 + 255 + 2
  // 3 + 250 + 2 = 255 characters fit.
  ASSERT_EQ(p.SetTitle(std::string(250, 't').c_str()), 1);
  // Ten characters, a separator, the title and ".c" would make 10 + 1 + 250 + 2 = 263, so "/a"
  // stays the folder. The longer extension below then gives 3 + 250 + 3 = 256.
  EXPECT_EQ(p.SetFolder(std::string(10, 'd').c_str()), 0);
  EXPECT_EQ(p.SetExtension(".cc"), 1);
  EXPECT_EQ(std::string(p.GetFullPath()).size(), 256u);
}

TEST(NX_FilePathTest, NameFromAnotherPathOrBareName) {
  CNX_FilePath p("/opt/vantrel/bin/sadira");
  EXPECT_EQ(p.SetNameFrom("selectmatrix.ini"), 1);
  EXPECT_STREQ(p.GetFullPath(), "/opt/vantrel/bin/selectmatrix.ini");
  // Only the file name is taken from the other path; its folder is ignored and this object's
  // folder stays.
  EXPECT_EQ(p.SetNameFrom("C:\\other\\dir\\editlog.ini"), 1);
  EXPECT_STREQ(p.GetFullPath(), "/opt/vantrel/bin/editlog.ini");
  EXPECT_EQ(p.SetNameFrom(std::string(260, 'x').c_str()), 0);
  EXPECT_EQ(p.SetExtension(".gpi"), 1);
  EXPECT_STREQ(p.GetFullPath(), "/opt/vantrel/bin/editlog.gpi");
  EXPECT_EQ(p.SetFolder("/srv"), 1);
  EXPECT_STREQ(p.GetFullPath(), "/srv/editlog.gpi");
  // A separator is put in before "sub", but the backslash at its end already serves as one, so no
  // second is added before the file name.
  EXPECT_EQ(p.AppendToFolder("sub\\"), 1);
  EXPECT_STREQ(p.GetFullPath(), "/srv/sub\\editlog.gpi");
}

TEST(NX_FilePathTest, SamePathIsExactTextAndClearEmptiesEverything) {
  CNX_FilePath a("/db/Router.da4");
  CNX_FilePath b("/db/router.da4");
  CNX_FilePath c("/db/Router.da4");
  EXPECT_FALSE(a.IsSamePath(b));
  EXPECT_TRUE(a.IsSamePath(c));
  a.Clear();
  EXPECT_STREQ(a.GetFullPath(), "");
  EXPECT_STREQ(a.GetFileName(), "");
  EXPECT_STREQ(a.GetFolderPath(), "");
  EXPECT_STREQ(a.GetExtension(), "");
}

}  // namespace
