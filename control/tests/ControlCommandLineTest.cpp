// The control program's command-line forms and what the salvo-editor form
// writes into the panel file before the panel opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "control/ControlCommandLine.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"

namespace {

TEST(ControlCommandLineTest, FormsOfTheCommandLine) {
  struct Row {
    const char* name;
    std::vector<CString> args;
    const char* panel;
    int editor, newSalvo;
    const char* salvo;
    unsigned caller;
  } rows[] = {
      {"empty: the default panel beside the program", {}, "/opt/vantrel/singlbus.PAN", 0, 0, "", 0},
      {"one plain parameter", {"/data/Studio A.pan"}, "/data/Studio A.pan", 0, 0, "", 0},
      {"salvo editor for salvo 12", {"/pt", "/data/ed.pan", "ES", "12", "4242"}, "/data/ed.pan", 1, 0, "12", 4242},
      {"salvo editor for a new salvo", {"-PT", "/data/ed.pan", "ES", "N", "77"}, "/data/ed.pan", 1, 1, "-1", 77},
      {"a /pt form without ES is a normal panel", {"/pt", "/data/ed.pan", "XX", "12", "4242"}, "/data/ed.pan", 0, 0,
       "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const ControlCommandLine line = ParseControlCommandLine(r.args, "/opt/vantrel/");
    EXPECT_STREQ(line.panelFilePath, r.panel);
    EXPECT_EQ(line.salvoEditorMode, r.editor);
    EXPECT_EQ(line.newSalvo, r.newSalvo);
    EXPECT_STREQ(line.salvoText, r.salvo);
    EXPECT_EQ(line.callerWindow, r.caller);
  }
}

TEST(ControlCommandLineTest, TheSalvoEditorFormRecordsTheSalvoInThePanelFile) {
  const std::string dir = testenv::MakeTempDir("cmdline");
  const std::string pan = dir + "/ed.pan";
  std::ofstream(pan) << "[SalvoMap]\nLastSelectedSalvoID=3\n";
  auto last = [&] { return static_cast<int>(GetPrivateProfileInt("SalvoMap", "LastSelectedSalvoID", -99, pan.c_str())); };

  RecordSalvoToEdit(ParseControlCommandLine({"/pt", pan.c_str(), "ES", "12", "1"}, dir.c_str()));
  EXPECT_EQ(last(), 12);
  RecordSalvoToEdit(ParseControlCommandLine({"/pt", pan.c_str(), "ES", "N", "1"}, dir.c_str()));
  EXPECT_EQ(last(), -1);
  RecordSalvoToEdit(ParseControlCommandLine({pan.c_str()}, dir.c_str()));
  EXPECT_EQ(last(), -1);
  // A read-only panel file stays as it is, as the editor leaves it.
  std::filesystem::permissions(pan, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  RecordSalvoToEdit(ParseControlCommandLine({"/pt", pan.c_str(), "ES", "7", "1"}, dir.c_str()));
  EXPECT_EQ(last(), -1);
  std::filesystem::remove_all(dir);
}

TEST(ControlCommandLineTest, OnlyARegularTextFileOfAPanelFilesSizeIsReadable) {
  const std::string dir = testenv::MakeTempDir("pancheck");
  const std::string good = dir + "/good.pan", empty = dir + "/empty.pan", binary = dir + "/random.pan",
                    huge = dir + "/huge.pan", locked = dir + "/locked.pan";
  std::ofstream(good) << "[Preferences]\nPanelStyle=SingleBusPanel\n";
  std::ofstream(empty).close();
  {
    std::ofstream f(binary, std::ios::binary);
    const unsigned char bytes[] = {0x7f, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0x3e, 0xff};
    f.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  // A valid panel file padded far past any panel file's size (sparse).
  std::ofstream(huge) << "[Preferences]\nPanelStyle=SingleBusPanel\n";
  std::filesystem::resize_file(huge, static_cast<std::uintmax_t>(kMaxPanelFileBytes) + 1);
  std::ofstream(locked) << "[Preferences]\n";
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const bool asRoot = std::ifstream(locked).good();  // root reads it all the same

  const struct {
    std::string path;
    PanelFileState state;
  } rows[] = {
      {good, PanelFileState::kReadable},
      {empty, PanelFileState::kEmpty},
      {dir + "/missing.pan", PanelFileState::kMissing},
      {dir, PanelFileState::kUnreadable},
      {binary, PanelFileState::kUnreadable},
      {huge, PanelFileState::kTooLarge},
      {locked, asRoot ? PanelFileState::kReadable : PanelFileState::kUnreadable},
  };
  for (const auto& r : rows) EXPECT_EQ(CheckPanelFile(r.path.c_str()), r.state) << r.path;
  EXPECT_EQ(CheckPanelFile(""), PanelFileState::kMissing);
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// Runs in another current folder and goes back, as a user's "cd" does.
class InFolder {
 public:
  explicit InFolder(const std::string& dir) : m_was(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(m_was); }

 private:
  std::filesystem::path m_was;
};

// A relative panel-file name is made absolute where the command line is
// read, so that every later reader and writer names the file the user meant.
TEST(ControlCommandLineTest, ARelativePanelFileIsTakenFromTheCurrentFolder) {
  const std::string dir = testenv::MakeTempDir("cwd");
  std::filesystem::create_directories(dir + "/panels");
  const InFolder here(dir);
  const struct {
    std::vector<CString> args;
    std::string panel;
  } rows[] = {
      {{"Bare.pan"}, dir + "/Bare.pan"},
      {{"./panels/../Bare.pan"}, dir + "/Bare.pan"},
      {{"panels\\Desk.pan"}, dir + "/panels/Desk.pan"},
      {{"/pt", "Bare.pan", "ES", "2", "9"}, dir + "/Bare.pan"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.panel);
    const ControlCommandLine line = ParseControlCommandLine(r.args, "/opt/vantrel");
    EXPECT_EQ(std::string(line.panelFilePath.GetString()), r.panel);
    EXPECT_TRUE(line.refusedPath.IsEmpty());
  }
}

// "pellum /pt Bare.pan ES 2 <h>" writes the salvo into ./Bare.pan, and
// nothing into the configuration folder.
TEST(ControlCommandLineTest, TheSalvoEditorFormOnABareNameWritesThePanelFileOfTheCurrentFolder) {
  const std::string dir = testenv::MakeTempDir("bare");
  std::ofstream(dir + "/Bare.pan") << "[Preferences]\nPanelStyle=SingleBusPanel\n";
  const std::string inConfig = std::string(GetConfigDir().GetString()) + "/Bare.pan";
  {
    const InFolder here(dir);
    RecordSalvoToEdit(ParseControlCommandLine({"/pt", "Bare.pan", "ES", "2", "9"}, "/opt/vantrel"));
  }
  EXPECT_EQ(GetPrivateProfileInt("SalvoMap", "LastSelectedSalvoID", -99, (dir + "/Bare.pan").c_str()), 2u);
  EXPECT_FALSE(std::filesystem::exists(inConfig)) << inConfig;
  std::filesystem::remove_all(dir);
}

// A Windows drive or share path names nothing here: it is refused by name,
// never looked for under the current folder.
TEST(ControlCommandLineTest, AWindowsDrivePathIsRefusedNamingIt) {
  const std::string dir = testenv::MakeTempDir("drive");
  const InFolder here(dir);
  for (const char* path : {"C:\\Panels\\Desk.pan", "\\\\server\\panels\\Desk.pan"}) {
    SCOPED_TRACE(path);
    const ControlCommandLine line = ParseControlCommandLine({"/pt", path, "ES", "2", "9"}, "/opt/vantrel");
    EXPECT_TRUE(line.panelFilePath.IsEmpty());
    EXPECT_STREQ(line.refusedPath, path);
    EXPECT_EQ(std::string(line.pathRefused.GetString()),
              "\"" + std::string(path) + "\" is a Windows drive path; it names nothing on this machine.");
    RecordSalvoToEdit(line);  // nothing to write into
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// A path longer than the system takes is refused with the reason, not cut.
TEST(ControlCommandLineTest, APanelPathLongerThanTheSystemTakesIsRefusedNotCut) {
  const std::string tooLong = "/data/" + std::string(static_cast<size_t>(MaxLocalPathLength()), 'p') + ".pan";
  const ControlCommandLine line = ParseControlCommandLine({tooLong.c_str()}, "/opt/vantrel");
  EXPECT_TRUE(line.panelFilePath.IsEmpty());
  EXPECT_STREQ(line.refusedPath, tooLong.c_str());
  EXPECT_NE(std::string(line.pathRefused.GetString()).find("is longer than the"), std::string::npos)
      << line.pathRefused.GetString();
}

// The default panel beside the program, in whatever case a copy from
// Windows gave it.
TEST(ControlCommandLineTest, TheDefaultPanelIsFoundWhateverItsCase) {
  const std::string dir = testenv::MakeTempDir("default");
  EXPECT_EQ(std::string(DefaultPanelFilePath(dir.c_str()).GetString()), dir + "/singlbus.PAN");
  std::ofstream(dir + "/SINGLBUS.PAN") << "[Preferences]\n";
  EXPECT_EQ(std::string(ParseControlCommandLine({}, (dir + "/").c_str()).panelFilePath.GetString()),
            dir + "/SINGLBUS.PAN");
  std::filesystem::remove_all(dir);
}

}  // namespace
