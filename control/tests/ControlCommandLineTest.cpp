// The control program's command-line forms and what the salvo-editor form
// writes into the panel file before the panel opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "control/ControlCommandLine.h"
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
      {empty, PanelFileState::kReadable},  // no PanelStyle: the unknown style's message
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

}  // namespace
