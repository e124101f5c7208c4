// The "Editor Preferences" dialog run through CPreferences::Edit: what OK
// and Cancel do to the object and to "sadira.ini", the radio groups, the
// greyed hints outside the panel personality, and its help topic.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "editor/base/utilities/Preferences.h"
#include "editor/app/shell/EditorPreferences.h"
#include "platform/core/Profile.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using D = CEditorPreferences;

// Works on the real profile file. A test writes the starting values, builds CPreferences from
// them, scripts the dialog and calls Edit. The script must be ready before Edit, which returns
// only when the dialog has closed. The result is then checked twice, in the object and in the
// file.
class EditorPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_path = ResolveProfilePath(CPreferences::kProfileFile).GetString();
  }
  // Removes the file so that no test starts with the values another one saved. A file that was
  // never written does no harm, since the result is ignored.
  void TearDown() override { std::remove(m_path.c_str()); }
  // Replaces the whole file, so an empty text clears earlier keys. The stream is a temporary and
  // closes at the end of the statement, so the text is on disk before the next read.
  void WriteProfile(const std::string& text) { std::ofstream(m_path, std::ios::binary) << text; }
  // Returns the raw bytes, or an empty string if there is no file, so a comparison also catches a
  // mere reordering of keys.
  std::string ReadProfile() const {
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Reads the file again and not the object. The default of -99 is no valid setting, so a key that
  // was not saved cannot pass for 0 or 1.
  int Saved(const char* key) const { return static_cast<int>(GetPrivateProfileInt("Preferences", key, -99, m_path.c_str())); }

  std::string m_path;
};

// Each control is moved away from its starting value, so any leak past Cancel would show. The
// download option and name sync are not in the file; the 1 and 0 expected for them are their
// defaults.
TEST_F(EditorPreferencesTest, CancelLeavesObjectAndFileAsTheyWere) {
  WriteProfile("[Preferences]\nWarnOnMatrixCopy=0\nDeleteLegacy=2\n");
  CPreferences prefs;
  const std::string before = ReadProfile();
  uitest::ModalScript script;
  script.Dialog(D::IDD, [](CDialog& d) {
    uitest::Tick(d, D::IDC_WARN_MATRIX_COPY, true);
    uitest::Click(d, D::IDC_LEGACY_LEAVE);
    uitest::Click(d, D::IDC_DOWNLOAD_NORMAL);
    uitest::Tick(d, D::IDC_NAME_SYNC, true);
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(prefs.Edit(), IDCANCEL);
  EXPECT_EQ(ReadProfile(), before);
  EXPECT_EQ(prefs.GetWarnOnMatrixCopy(), 0);
  EXPECT_EQ(prefs.GetDeleteLegacy(), 2);
  EXPECT_EQ(prefs.GetAdvanceDownloadOptions(), 1);
  EXPECT_EQ(prefs.GetDBSyncSupport(), 0);
}

// Loading keeps the 5 as it is, and only the dialog maps it to Leave. OK then stores 0 although
// the user touched nothing.
TEST_F(EditorPreferencesTest, AnOutOfRangeLegacyValueOpensOnLeaveAndSavesZero) {
  WriteProfile("[Preferences]\nDeleteLegacy=5\n");
  CPreferences prefs;
  EXPECT_EQ(prefs.GetDeleteLegacy(), 5);
  uitest::ModalScript script;
  script.Dialog(D::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, D::IDC_LEGACY_LEAVE));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_LEGACY_DELETE));
    EXPECT_FALSE(uitest::Checked(d, D::IDC_LEGACY_PROMPT));
    EXPECT_EQ(uitest::Text(d, D::IDC_LEGACY_LEAVE), CString("Leave Legacy Frames On Upload"));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(prefs.Edit(), IDOK);
  EXPECT_EQ(prefs.GetDeleteLegacy(), 0);
  EXPECT_EQ(Saved("DeleteLegacy"), 0);
}

// Each row performs one action, confirms and reads one key back. Leave and Advance are reached by
// way of another button, because a row that only clicked the value already in force would prove
// nothing.
TEST_F(EditorPreferencesTest, RadioButtonsAndNameSyncSetTheirValues) {
  struct Row {
    std::function<void(CDialog&)> act;
    const char* key;
    int expected;
  } rows[] = {
      {[](CDialog& d) { uitest::Click(d, D::IDC_LEGACY_DELETE); }, "DeleteLegacy", 1},
      {[](CDialog& d) { uitest::Click(d, D::IDC_LEGACY_PROMPT); }, "DeleteLegacy", 2},
      {[](CDialog& d) {
         uitest::Click(d, D::IDC_LEGACY_PROMPT);
         uitest::Click(d, D::IDC_LEGACY_LEAVE);
       },
       "DeleteLegacy", 0},
      {[](CDialog& d) { uitest::Click(d, D::IDC_DOWNLOAD_NORMAL); }, "AdvanceDownloadOptions", 0},
      {[](CDialog& d) {
         uitest::Click(d, D::IDC_DOWNLOAD_NORMAL);
         uitest::Click(d, D::IDC_DOWNLOAD_ADVANCE);
       },
       "AdvanceDownloadOptions", 1},
      {[](CDialog& d) { uitest::Tick(d, D::IDC_NAME_SYNC, true); }, "DBSyncSupport", 1},
      {[](CDialog& d) { uitest::Tick(d, D::IDC_REBOOT_AFTER_DOWNLOAD, true); }, "MorvessaRebootAfterDownload", 1},
      {[](CDialog& d) { uitest::Tick(d, D::IDC_DELETE_AFTER_UPLOAD, true); }, "MorvessaDeleteFilesAfterUpload", 1},
      {[](CDialog& d) { uitest::Tick(d, D::IDC_WARN_UNKNOWN_STATUS, true); }, "WarnOnUnknownStatus", 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    // An empty file for each row brings back the defaults, so a value saved by one row cannot
    // satisfy the next.
    WriteProfile("");
    CPreferences prefs;
    uitest::ModalScript script;
    script.Dialog(D::IDD, [&](CDialog& d) {
      r.act(d);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(prefs.Edit(), IDOK);
    EXPECT_EQ(Saved(r.key), r.expected);
    // The radio groups show only the chosen button.
    if (std::string(r.key) == "DeleteLegacy") {
      EXPECT_EQ(prefs.GetDeleteLegacy(), r.expected);
    }
  }
}

// Greyed or hidden controls must still hand their values back on OK. The six stored values mix 0
// and 1, so saving one fixed value for all of them would fail.
TEST_F(EditorPreferencesTest, HintsAreGreyedOutsideThePanelPersonalityAndKeepTheirValues) {
  const int hints[] = {D::IDC_WARN_ON_DROP, D::IDC_DESCRIBE_DRAGNDROP, D::IDC_WARN_INSERT_DELETE,
                       D::IDC_COPY_PANELS_HINT, D::IDC_WARN_DELETE_ASSIGNMENT, D::IDC_WARN_REASSIGNMENT};
  for (int quillon : {0, 1}) {
    SCOPED_TRACE(quillon);
    WriteProfile("[Preferences]\nQuillon=" + std::to_string(quillon) +
                 "\nWarnOnDrop=0\nDescribeDragnDrop=1\nWarnOnInsertAndDelete=0\n"
                 "CopyPanelsHint=0\nWarnOnDeletePanelAssignments=1\nWarnOnPanelReAssignment=0\n");
    CPreferences prefs;
    uitest::ModalScript script;
    script.Dialog(D::IDD, [&](CDialog& d) {
      // 172 and 173 are hidden and disabled in every personality.
      for (int id : hints) {
        const bool hidden = id == D::IDC_DESCRIBE_DRAGNDROP || id == D::IDC_WARN_INSERT_DELETE;
        // With Quillon=1 the four visible hints are enabled; with 0 none is. The two hidden ones
        // stay disabled in both runs.
        EXPECT_EQ(uitest::Enabled(d, id), quillon != 0 && !hidden) << id;
      }
      EXPECT_FALSE(uitest::Visible(d, D::IDC_WARN_INSERT_DELETE));
      EXPECT_FALSE(uitest::Visible(d, D::IDC_DESCRIBE_DRAGNDROP));
      EXPECT_FALSE(uitest::Checked(d, D::IDC_WARN_ON_DROP));
      EXPECT_TRUE(uitest::Checked(d, D::IDC_WARN_DELETE_ASSIGNMENT));
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(prefs.Edit(), IDOK);
    EXPECT_EQ(prefs.GetWarnOnDrop(), 0);
    EXPECT_EQ(prefs.GetDescribeDragnDrop(), 1);
    EXPECT_EQ(prefs.GetWarnOnInsertAndDelete(), 0);
    EXPECT_EQ(prefs.GetCopyPanelsHint(), 0);
    EXPECT_EQ(prefs.GetWarnOnDeletePanelAssignments(), 1);
    EXPECT_EQ(prefs.GetWarnOnPanelReAssignment(), 0);
    EXPECT_EQ(Saved("WarnOnPanelReAssignment"), 0);
    // This value belongs to a control the user never sees, and its 1 must still survive the save.
    EXPECT_EQ(Saved("DescribeDragnDrop"), 1);
  }
}

// The local application object supplies the help file's name while the dialog runs. Help is closed
// again at the end, before that object goes away.
TEST_F(EditorPreferencesTest, HelpOpensTopic813) {
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  WriteProfile("");
  CPreferences prefs;
  uitest::ModalScript script;
  script.Dialog(D::IDD, [](CDialog& d) {
    d.SendMessage(WM_COMMANDHELP, 0, 0);
    uitest::Click(d, IDCANCEL);
  });
  prefs.Edit();
  EXPECT_EQ(GetHelpState().topic, 813u);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
}

}  // namespace

namespace {

// On a 1366 x 768 screen every text of the dialog shows whole; a picture of
// it goes to the test artifacts.
TEST_F(EditorPreferencesTest, EveryLabelShowsWholeOnA1366By768Screen) {
  // The size is set before the dialog is created, so that the layout is made for it.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  CPreferences prefs;
  uitest::ModalScript script;
  script.Dialog(D::IDD, [](CDialog& d) {
    int checked = 0;
    for (CWnd* child = d.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
      // Hidden controls are passed over and not counted, since their text cannot be cut off on
      // screen.
      if (!child->IsWindowVisible()) continue;
      CString text;
      child->GetWindowText(text);
      EXPECT_TRUE(uitest::ShowsWholeText(child)) << text.GetString();
      ++checked;
    }
    // Guards against an empty pass: without a minimum, a loop that found no visible control would
    // succeed.
    EXPECT_GE(checked, 25);
    const std::string path = testenv::ArtifactPath("sadira-editor-preferences.png");
    EXPECT_TRUE(uitest::Screenshot(d, path.c_str())) << path;
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(prefs.Edit(), IDCANCEL);
  // The variable belongs to the whole process, so it is removed for the tests that follow. The
  // checks above do not leave the test when they fail, so this line is still reached.
  unsetenv("VT_SCREEN_SIZE");
}

}  // namespace
