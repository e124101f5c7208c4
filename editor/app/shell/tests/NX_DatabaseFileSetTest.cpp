// The database's file set: copies under a new name, the backup archive and
// its extraction under another title, the same file under two spellings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/NX_FilePath.h"
#include "editor/app/shell/NX_DatabaseFileSet.h"
#include "editor/link/tests/TestArchives.h"
#include "platform/core/Paths.h"
#include "platform/testing/TestEnv.h"

namespace {

using Set = CNX_DatabaseFileSet;

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A database "A" with every file but the ones left out, and a subfolder.
std::string MakeDatabase(const std::string& dir, const std::string& title, const std::vector<std::string>& leaveOut = {}) {
  for (int i = 0; i < Set::kExtensionCount; ++i) {
    const std::string ext = Set::Extension(i);
    bool skip = false;
    for (const auto& l : leaveOut) skip = skip || l == ext;
    if (!skip) Write(dir + "/" + title + ext, title + ext);
  }
  CreateFolderPath((dir + "/" + title + "/maps").c_str());
  Write(dir + "/" + title + "/notes.txt", "notes");
  Write(dir + "/" + title + "/maps/m1", "map");
  return dir + "/" + title + ".da4";
}

std::string ZipListing(const std::string& zip) {
  std::string out;
  FILE* p = ::popen(("unzip -Z1 '" + zip + "'").c_str(), "r");
  char line[512];
  while (p && fgets(line, sizeof line, p)) out += line;
  if (p) ::pclose(p);
  return out;
}

TEST(DatabaseFileSetTest, CopyRenamesEveryFileAndTheSubfolder) {
  const std::string dir = testenv::MakeTempDir("dbset");
  const CNX_FilePath ref(MakeDatabase(dir, "A").c_str());
  const CNX_FilePath target((dir + "/new/B.da4").c_str());
  std::vector<std::string> lines;
  ASSERT_TRUE(Set::CopySet(ref, target, "Copy %s", [&](const CString& a, const CString&) { lines.push_back(a.GetString()); }));
  for (int i = 0; i < Set::kExtensionCount; ++i)
    EXPECT_EQ(Read(dir + "/new/B" + Set::Extension(i)), std::string("A") + Set::Extension(i));
  EXPECT_EQ(Read(dir + "/new/B/maps/m1"), "map");
  EXPECT_EQ(Read(dir + "/new/B/notes.txt"), "notes");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Copy A.cmn");
}

TEST(DatabaseFileSetTest, ArchiveHoldsTheSetFlatAndTheSubfolderUnderItsTitle) {
  const std::string dir = testenv::MakeTempDir("dbset");
  const CNX_FilePath ref(MakeDatabase(dir, "A", {".mln"}).c_str());
  std::vector<std::string> lines;
  ASSERT_EQ(Set::ZipSet(ref, [&](const CString& a, const CString&) { lines.push_back(a.GetString()); }, "t.zip"), 0);
  const std::string zip = dir + "/Backup.zip";
  EXPECT_TRUE(devicecomm_test::UnzipTestPasses(zip));
  EXPECT_EQ(ZipListing(zip),
            "A.cmn\nA.dev\nA.gpi\nA.nms\nA.slv\nA.da4\nA.ics\nA.ofx\nA.sgs\nA.dgs\nA/maps/m1\nA/notes.txt\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Adding file, A.cmn to :");
}

// A database often sits in a folder named after it ("Studio/Studio.da4"),
// and any folder above may carry its title too: the archive still holds the
// subfolder's files under "<title>/" alone, and a restore through the
// archive gives back the very tree the disk had.
TEST(DatabaseFileSetTest, ArchiveOfADatabaseInAFolderNamedAfterItsTitle) {
  for (const char* folders : {"/Studio", "/Studio/x/Studio", "/Studiox/Studio"}) {
    const std::string dir = testenv::MakeTempDir("dbset") + folders;
    CreateFolderPath(dir.c_str());
    const CNX_FilePath ref(MakeDatabase(dir, "Studio", {".mln"}).c_str());
    ASSERT_EQ(Set::ZipSet(ref, nullptr, ""), 0) << folders;
    EXPECT_EQ(ZipListing(dir + "/Backup.zip"),
              "Studio.cmn\nStudio.dev\nStudio.gpi\nStudio.nms\nStudio.slv\nStudio.da4\nStudio.ics\nStudio.ofx\n"
              "Studio.sgs\nStudio.dgs\nStudio/maps/m1\nStudio/notes.txt\n")
        << folders;
    CString error;
    const std::string out = dir + "/restored";
    ASSERT_EQ(Set::ExtractSet((dir + "/Backup.zip").c_str(), out.c_str(), "Studio", error), 0) << error.GetString();
    EXPECT_EQ(Read(out + "/Studio/maps/m1"), "map") << folders;
    EXPECT_EQ(Read(out + "/Studio/notes.txt"), "notes") << folders;
    EXPECT_FALSE(Exists(out + "/Studio/Studio")) << folders;
  }
}

TEST(DatabaseFileSetTest, ArchiveNeedsTheFiveNeededFiles) {
  for (const char* missing : {".cmn", ".dev", ".nms", ".slv"}) {
    const std::string dir = testenv::MakeTempDir("dbset");
    const CNX_FilePath ref(MakeDatabase(dir, "A", {missing}).c_str());
    EXPECT_EQ(Set::ZipSet(ref, nullptr, ""), -1) << missing;
    EXPECT_FALSE(Exists(dir + "/Backup.zip")) << missing;
    // A plain copy takes what is there.
    EXPECT_TRUE(Set::CopySet(ref, CNX_FilePath((dir + "/c/C.da4").c_str()), nullptr, nullptr)) << missing;
  }
}

// The engine writes the salvo and command files as ".SLV" and ".CMN": they
// belong to the set all the same, keep their spelling through a copy, an
// archive and a restore, and go with the set.
TEST(DatabaseFileSetTest, ExtensionsInCapitalsBelongToTheSet) {
  const std::string dir = testenv::MakeTempDir("dbset");
  const CNX_FilePath ref(MakeDatabase(dir, "A", {".slv", ".cmn"}).c_str());
  Write(dir + "/A.SLV", "salvos");
  Write(dir + "/A.CMN", "commands");
  ASSERT_TRUE(Set::CopySet(ref, CNX_FilePath((dir + "/c/C.da4").c_str()), nullptr, nullptr));
  EXPECT_EQ(Read(dir + "/c/C.SLV"), "salvos");
  EXPECT_EQ(Read(dir + "/c/C.CMN"), "commands");
  ASSERT_EQ(Set::ZipSet(ref, nullptr, ""), 0);
  EXPECT_EQ(ZipListing(dir + "/Backup.zip"),
            "A.CMN\nA.dev\nA.gpi\nA.nms\nA.SLV\nA.da4\nA.mln\nA.ics\nA.ofx\nA.sgs\nA.dgs\nA/maps/m1\nA/notes.txt\n");
  CString error;
  ASSERT_EQ(Set::ExtractSet((dir + "/Backup.zip").c_str(), (dir + "/x").c_str(), "X", error), 0);
  CreateFolderPath((dir + "/r").c_str());
  ASSERT_TRUE(Set::RestoreSet(CNX_FilePath((dir + "/x/X.da4").c_str()), CNX_FilePath((dir + "/r/R.da4").c_str()),
                              nullptr, error))
      << error.GetString();
  EXPECT_EQ(Read(dir + "/r/R.SLV"), "salvos");
  Set::DeleteSet(ref);
  for (const char* name : {"/A.SLV", "/A.CMN", "/A.da4", "/A/maps/m1"}) EXPECT_FALSE(Exists(dir + name)) << name;
}

TEST(DatabaseFileSetTest, ExtractionRenamesToTheTargetTitle) {
  const std::string dir = testenv::MakeTempDir("dbset");
  const CNX_FilePath ref(MakeDatabase(dir, "A").c_str());
  ASSERT_EQ(Set::ZipSet(ref, nullptr, ""), 0);
  CString error;
  const std::string out = dir + "/restore";
  ASSERT_EQ(Set::ExtractSet((dir + "/Backup.zip").c_str(), out.c_str(), "B", error), 0) << error.GetString();
  for (int i = 0; i < Set::kExtensionCount; ++i)
    EXPECT_EQ(Read(out + "/B" + Set::Extension(i)), std::string("A") + Set::Extension(i));
  EXPECT_EQ(Read(out + "/B/maps/m1"), "map");
  EXPECT_FALSE(Exists(out + "/A.da4"));
}

TEST(DatabaseFileSetTest, UnsafeArchivesAreRefusedWhole) {
  const struct {
    const char* what;
    std::vector<devicecomm_test::ArchiveEntry> entries;
  } cases[] = {
      {"parent step", {{"A.da4", "1"}, {"../x", "bad"}}},
      {"absolute name", {{"A.da4", "1"}, {"/tmp/x", "bad"}}},
      {"link", {{"A.da4", "1"}, {"A/x", "/etc/passwd", true}}},
  };
  for (const auto& c : cases) {
    const std::string dir = testenv::MakeTempDir("dbset");
    ASSERT_TRUE(devicecomm_test::MakeZip(dir + "/in.zip", c.entries)) << c.what;
    CString error;
    EXPECT_NE(Set::ExtractSet((dir + "/in.zip").c_str(), (dir + "/out").c_str(), "B", error), 0) << c.what;
    EXPECT_FALSE(Exists(dir + "/out/B.da4")) << c.what;
    EXPECT_FALSE(Exists(dir + "/x")) << c.what;
  }
}

TEST(DatabaseFileSetTest, SameFileUnderAnotherSpelling) {
  const std::string dir = testenv::MakeTempDir("dbset");
  const std::string db = MakeDatabase(dir, "A");
  ASSERT_EQ(::symlink(dir.c_str(), (dir + "/ln").c_str()), 0);
  EXPECT_TRUE(Set::IsSameFile(db.c_str(), (dir + "/./A.da4").c_str()));
  EXPECT_TRUE(Set::IsSameFile(db.c_str(), (dir + "/ln/A.da4").c_str()));
  EXPECT_TRUE(Set::IsSameFile((dir + "/Z.da4").c_str(), (dir + "/ln/./Z.da4").c_str()));
  EXPECT_FALSE(Set::IsSameFile(db.c_str(), (dir + "/B.da4").c_str()));
}

// A target set that came from Windows ("R.DEV", "r.Nms") is written into
// the files it has, never beside them; a set that holds a file under two
// spellings loses both with the set.
TEST(DatabaseFileSetTest, FilesOfTheTargetAreFoundWhateverTheirCase) {
  const std::string dir = testenv::MakeTempDir("dbset");
  const CNX_FilePath ref(MakeDatabase(dir, "A").c_str());
  CreateFolderPath((dir + "/r").c_str());
  Write(dir + "/r/R.DEV", "old");
  Write(dir + "/r/r.Nms", "old");
  CString error;
  ASSERT_TRUE(Set::RestoreSet(ref, CNX_FilePath((dir + "/r/R.da4").c_str()), nullptr, error)) << error.GetString();
  EXPECT_EQ(Read(dir + "/r/R.DEV"), "A.dev");
  EXPECT_EQ(Read(dir + "/r/r.Nms"), "A.nms");
  EXPECT_FALSE(Exists(dir + "/r/R.dev"));
  EXPECT_FALSE(Exists(dir + "/r/R.nms"));

  Write(dir + "/A.DEV", "second spelling");
  Set::DeleteSet(ref);
  for (const char* name : {"/A.dev", "/A.DEV", "/A.da4"}) EXPECT_FALSE(Exists(dir + name)) << name;
}

// The work folder is found whatever its case, as the other files are
// ("demo/" of "Demo.Da4"), but never another database's of its folder.
TEST(DatabaseFileSetTest, TheWorkFolderIsFoundWhateverItsCase) {
  const std::string dir = testenv::MakeTempDir("dbset");
  Write(dir + "/Demo.Da4", "db");
  CreateFolderPath((dir + "/demo/Pindral_13").c_str());
  Write(dir + "/demo/Pindral_13/studio.html", "page");
  const CNX_FilePath ref((dir + "/Demo.Da4").c_str());
  EXPECT_TRUE(Set::SubfolderHasFiles(ref));

  struct Case {
    const char* what;
    std::vector<std::string> present;  // in the target's folder before the copy
    const char* target;
    const char* workFolder;  // where the page is to land
  } cases[] = {
      {"a new name", {}, "New.da4", "New"},
      {"its folder in another case", {"new/"}, "New.da4", "new"},
      {"another database's folder", {"new.da4", "new/"}, "New.da4", "New"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string to = testenv::MakeTempDir("target");
    for (const std::string& name : c.present) {
      if (name.back() == '/') CreateFolderPath((to + "/" + name).c_str());
      else Write(to + "/" + name, "another");
    }
    ASSERT_TRUE(Set::CopyForNewName(ref, CNX_FilePath((to + "/" + c.target).c_str())));
    EXPECT_EQ(Read(to + "/" + c.workFolder + "/Pindral_13/studio.html"), "page");
    for (const std::string& name : c.present) {
      if (name.back() == '/' && name != std::string(c.workFolder) + "/") {
        EXPECT_FALSE(Exists(to + "/" + name + "Pindral_13")) << name;
      }
    }
  }
}

}  // namespace
