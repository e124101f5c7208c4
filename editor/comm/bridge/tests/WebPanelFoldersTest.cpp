// The web-panel folders: the database's folder copied into the
// configuration's shared folder by the save and back by the load, the
// folders emptied first, read-only files and missing parents included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "platform/testing/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The parent folders are made first because an ofstream creates the file but no folder, and its
// failure to open would go unnoticed here.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// The files below a folder, relative, with their texts.
std::set<std::string> Files(const fs::path& folder) {
  // The set sorts the entries, so the expected lists do not depend on the order in which the file
  // system yields them.
  std::set<std::string> out;
  // A missing folder gives the same empty set as an empty one; a test that cares must ask for the
  // folder itself.
  if (!fs::exists(folder)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders are skipped, so an empty subfolder leaves no trace in the result.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file images/key.png holding "png" becomes "images/key.png=png", which checks name and
    // content in one comparison.
    out.insert(fs::relative(entry.path(), folder).string() + "=" + text);
  }
  return out;
}

// Removes a folder whatever its permissions.
void RemoveAll(const fs::path& folder) {
  // The calls taking an error code report failures through it instead of throwing, so the clean-up
  // goes on with what it can reach.
  std::error_code ec;
  if (!fs::exists(folder, ec)) return;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The walk yields only what lies below the folder, so the folder itself needs its rights added
  // separately.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(folder, ec);
}

// Gives each test a temporary tree holding both sides of the copy, with the wrapper steered to it
// through an environment variable.
class WebPanelFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("webpanels");
    // The common data folder and its parents do not exist yet.
    m_common = m_dir / "machine" / "common";
    setenv("VT_COMMON_DATA_DIR", m_common.c_str(), 1);
    m_database = m_dir / "Studio";
    // The path expected for configuration 7; the first test checks it against the wrapper's own
    // answer, and the other comparisons rest on it.
    m_configuration = m_common / "Tolvan/QVS/Files/Panels/Vistrel/Config7";
  }
  void TearDown() override {
    RemoveAll(m_dir);
    unsetenv("VT_COMMON_DATA_DIR");
  }

  // Each call builds a new wrapper, so a load cannot lean on anything a previous save kept in
  // memory.
  int Save() { return OrmistoDeviceListWrapper(7, m_database.c_str()).SaveWebPanelFolders(); }
  int Load() { return OrmistoDeviceListWrapper(7, m_database.c_str()).LoadWebPanelFolders(); }

  fs::path m_dir, m_common, m_database, m_configuration;
};

TEST_F(WebPanelFoldersTest, TheSaveCreatesTheMissingParentsAndCopiesTheDatabaseFolder) {
  Write(m_database / "index.html", "<p>desk</p>");
  Write(m_database / "images/key.png", "png");
  EXPECT_EQ(OrmistoDeviceListWrapper::GetConfigurationFolder(7), m_configuration.c_str());
  EXPECT_EQ(Save(), 1);
  EXPECT_THAT(Files(m_configuration), ElementsAre("images/key.png=png", "index.html=<p>desk</p>"));
  EXPECT_THAT(Files(m_database), ElementsAre("images/key.png=png", "index.html=<p>desk</p>")) << "the source stays";
}

TEST_F(WebPanelFoldersTest, EachSideIsEmptiedBeforeTheCopyReadOnlyFilesIncluded) {
  // The two flags say which folders exist beforehand, save picks the direction, and the two sets
  // are what both sides must hold afterwards.
  struct Case {
    const char* what;
    bool databaseFolder;
    bool configurationFolder;
    bool save;
    std::set<std::string> configuration;
    std::set<std::string> database;
  } cases[] = {
      {"a save without a database folder leaves an empty configuration folder", false, true, true, {}, {}},
      {"a save replaces the configuration folder's files", true, true, true, {"new.html=new"}, {"new.html=new"}},
      {"a load without a configuration folder leaves an empty database folder", true, false, false, {}, {}},
      {"a load replaces the database folder's files", true, true, false, {"old/page.html=old"}, {"old/page.html=old"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The helper is needed between cases too, since a load leaves the read-only source folder of
    // the case before in place.
    RemoveAll(m_dir / "machine");
    RemoveAll(m_database);
    if (c.databaseFolder) Write(m_database / "new.html", "new");
    if (c.configurationFolder) {
      // A read-only file in a read-only folder.
      Write(m_configuration / "old/page.html", "old");
      fs::permissions(m_configuration / "old/page.html", fs::perms::owner_read);
      fs::permissions(m_configuration / "old", fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_EQ(c.save ? Save() : Load(), 1);
    // Files cannot tell an empty folder from a missing one, so the target's existence is checked
    // on its own.
    EXPECT_TRUE(fs::is_directory(c.save ? m_configuration : m_database));
    EXPECT_EQ(Files(m_configuration), c.configuration);
    EXPECT_EQ(Files(m_database), c.database);
  }
}

TEST_F(WebPanelFoldersTest, DeleteFolderTreeAnswersWhetherTheFolderWent) {
  EXPECT_EQ(OrmistoDeviceListWrapper::DeleteFolderTree((m_dir / "missing").c_str()), 0);
  Write(m_dir / "tree/a/b/c.txt", "c");
  Write(m_dir / "tree/d.txt", "d");
  fs::permissions(m_dir / "tree/d.txt", fs::perms::owner_read);
  // The link is made while its target does not exist; the next line creates the target with a file
  // that must survive.
  fs::create_symlink(m_database, m_dir / "tree/link");
  Write(m_database / "kept.txt", "kept");
  EXPECT_EQ(OrmistoDeviceListWrapper::DeleteFolderTree((m_dir / "tree").c_str()), 1);
  EXPECT_FALSE(fs::exists(m_dir / "tree"));
  EXPECT_THAT(Files(m_database), ElementsAre("kept.txt=kept")) << "a link is removed, never followed";
}

}  // namespace
