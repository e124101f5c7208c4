// The editor preferences: what each profile text reads as, and the exact
// lines Save writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "editor/base/utilities/Preferences.h"
#include "platform/core/Profile.h"

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { m_path = ResolveProfilePath(CPreferences::kProfileFile).GetString(); }
  void TearDown() override { std::remove(m_path.c_str()); }
  void WriteProfile(const std::string& text) { std::ofstream(m_path, std::ios::binary) << text; }
  std::string ReadProfile() const {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string m_path;
};

TEST_F(PreferencesTest, ProfileTextsAndWhatTheyReadAs) {
  auto num = [](int v) {
    CString s;
    s.Format("%d", v);
    return s;
  };
  struct Row {
    const char* profile;
    std::function<CString(const CPreferences&)> get;
    const char* expected;
  } rows[] = {
      {"[Preferences]\nFunctionKeyADefault=40\n", [&](const CPreferences& p) { return num(p.GetFunctionKeyADefault()); }, "8"},
      {"[Preferences]\nFunctionKeyADefault=6\n", [&](const CPreferences& p) { return num(p.GetFunctionKeyADefault()); }, "8"},
      {"[Preferences]\nFunctionKeyADefault=7\n", [&](const CPreferences& p) { return num(p.GetFunctionKeyADefault()); }, "7"},
      {"[Preferences]\nFunctionKeyADefault=39\n", [&](const CPreferences& p) { return num(p.GetFunctionKeyADefault()); }, "39"},
      {"[Preferences]\nFunctionKeyBDefault=40\n", [&](const CPreferences& p) { return num(p.GetFunctionKeyBDefault()); }, "9"},
      {"[Preferences]\nFunctionKeyBDefault=12\n", [&](const CPreferences& p) { return num(p.GetFunctionKeyBDefault()); }, "12"},
      {"", [&](const CPreferences& p) { return num(p.GetFunctionKeyADefault()); }, "8"},
      {"", [&](const CPreferences& p) { return num(p.GetFunctionKeyBDefault()); }, "9"},
      {"", [&](const CPreferences& p) { return num(p.GetWarnOnDrop()); }, "1"},
      {"", [&](const CPreferences& p) { return num(p.GetWarnOnUnknownStatus()); }, "0"},
      {"", [&](const CPreferences& p) { return num(p.GetAdvanceDownloadOptions()); }, "1"},
      {"", [&](const CPreferences& p) { return num(p.GetPhysicalPerInputCard()); }, "8"},
      {"", [&](const CPreferences& p) { return num(p.GetPhysicalPerOutputCard()); }, "8"},
      {"", [&](const CPreferences& p) { return num(p.GetExportSalvos()); }, "0"},
      {"", [](const CPreferences& p) { return p.GetMorvessaFileSysPrefix(); }, "devfs:/"},
      {"", [](const CPreferences& p) { return p.GetNonPersistentDir(); }, "ramfs2:"},
      {"", [](const CPreferences& p) { return p.GetPersistentDir(); }, "vflash:"},
      {"[Stravel]\nPersistentDir=flash2:\nEnableSNMP=1\n", [](const CPreferences& p) { return p.GetPersistentDir(); }, "flash2:"},
      {"[Stravel]\nEnableSNMP=1\n", [&](const CPreferences& p) { return num(p.GetEnableSNMP()); }, "1"},
      {"[Stravel]\nReboot=1\n", [&](const CPreferences& p) { return num(p.GetStravelReboot()); }, "1"},
      {"[Preferences]\nDBSyncSupport=1\nLCDPanelDelay=250\n", [&](const CPreferences& p) { return num(p.GetLCDPanelDelay()); }, "250"},
      {"[Preferences]\nReboot=1\n", [&](const CPreferences& p) { return num(p.GetStravelReboot()); }, "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.profile);
    WriteProfile(r.profile);
    const CPreferences prefs;
    EXPECT_STREQ(r.get(prefs), r.expected);
  }
}

TEST_F(PreferencesTest, SaveWritesTheNineteenValuesInTheirOrder) {
  WriteProfile("");
  CPreferences prefs;
  prefs.SetWarnOnDrop(0);
  prefs.SetFunctionKeyADefault(12);
  prefs.SetFunctionKeyBDefault(50);  // outside 7..39: the default
  prefs.SetDeleteLegacy(2);
  prefs.SetDBSyncSupport(1);
  prefs.SetExportSalvos(1);  // never saved
  prefs.SetPersistentDir("x:");
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadProfile(),
            "[Preferences]\n"
            "EnableAdvanced=1\n"
            "DescribeDragnDrop=1\n"
            "WarnOnDrop=0\n"
            "WarnOnInsertAndDelete=1\n"
            "AllowCommands=1\n"
            "AllowLocalSalvos=1\n"
            "WarnOnDeletePanelAssignments=1\n"
            "WarnOnPanelReAssignment=1\n"
            "CopyPanelsHint=1\n"
            "FunctionKeyADefault=12\n"
            "FunctionKeyBDefault=9\n"
            "DeleteLegacy=2\n"
            "WarnOnMatrixCopy=1\n"
            "WarnOnUnknownStatus=0\n"
            "MorvessaRebootAfterDownload=0\n"
            "MorvessaDeleteFilesAfterDownload=0\n"
            "MorvessaDeleteFilesAfterUpload=0\n"
            "AdvanceDownloadOptions=1\n"
            "DBSyncSupport=1\n");
  // What was saved reads back.
  const CPreferences again;
  EXPECT_EQ(again.GetFunctionKeyADefault(), 12);
  EXPECT_EQ(again.GetDeleteLegacy(), 2);
  EXPECT_EQ(again.GetExportSalvos(), 0);
}

}  // namespace
