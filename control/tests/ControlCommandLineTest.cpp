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

}  // namespace
