// The question before an Altrivon frame's detected matrices become its
// configured ones: "YES" copies, "NO" does not, and the do-not-ask box
// switches the preference off only with "YES".
#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/base/utilities/Preferences.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/ui/devices/NX_WarnBeforeCopy.h"
#include "editor/ui/families/altrivon/AltrivonCopyWarning.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

TEST(AltrivonCopyWarning, AsksAndKeepsTheDoNotAskChoice) {
  uitest::InitUi();
  setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
  SetProfileFileName("sadira.ini");
  InstallAltrivonCopyWarning();
  // The installed question, taken back to call it here.
  const CNX_AltrivonFrame::CopyWarning ask = CNX_AltrivonFrame::SetCopyWarning(nullptr);
  ASSERT_NE(ask, nullptr);
  struct Case {
    int button;
    bool tick;
    BOOL copy;
    int preference;
  } cases[] = {{IDCANCEL, true, FALSE, 1}, {IDOK, false, TRUE, 1}, {IDOK, true, TRUE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ::WriteProfileInt("Preferences", "WarnOnMatrixCopy", 1);
    uitest::ModalScript script;
    script.Dialog(CNX_WarnBeforeCopy::IDD, [&](CDialog& d) {
      uitest::Tick(d, CNX_WarnBeforeCopy::IDC_DO_NOT_ASK, c.tick);
      if (c.button == IDOK && c.tick) {
        EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath("altrivon-update-configured-matrices.png").c_str()));
      }
      uitest::Click(d, c.button);
    });
    EXPECT_EQ(ask(), c.copy);
    EXPECT_EQ(static_cast<int>(::GetProfileInt("Preferences", "WarnOnMatrixCopy", 1)), c.preference);
  }
}

// The document's preferences are what the preferences dialog shows and
// what every later save writes: a warning switched off in the profile alone
// came back at the next save of the preferences.
TEST(AltrivonCopyWarning, TheDoNotAskChoiceReachesTheDocumentsPreferences) {
  uitest::InitUi();
  setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
  SetProfileFileName(CPreferences::kProfileFile);
  ::WriteProfileInt("Preferences", "WarnOnMatrixCopy", 1);
  CPreferences prefs;
  ASSERT_EQ(prefs.GetWarnOnMatrixCopy(), 1);
  InstallAltrivonCopyWarning([&prefs] { return &prefs; });
  const CNX_AltrivonFrame::CopyWarning ask = CNX_AltrivonFrame::SetCopyWarning(nullptr);
  ASSERT_NE(ask, nullptr);
  uitest::ModalScript script;
  script.Dialog(CNX_WarnBeforeCopy::IDD, [&](CDialog& d) {
    uitest::Tick(d, CNX_WarnBeforeCopy::IDC_DO_NOT_ASK, true);
    uitest::Click(d, IDOK);
  });
  EXPECT_TRUE(ask());
  EXPECT_EQ(prefs.GetWarnOnMatrixCopy(), 0) << "the preferences dialog would show the warning still on";
  EXPECT_EQ(static_cast<int>(::GetProfileInt("Preferences", "WarnOnMatrixCopy", 1)), 0);
  // Any later save of the preferences (the dialog's OK) keeps it off.
  prefs.Save();
  EXPECT_EQ(static_cast<int>(::GetProfileInt("Preferences", "WarnOnMatrixCopy", 1)), 0);
  InstallAltrivonCopyWarning();
  CNX_AltrivonFrame::SetCopyWarning(nullptr);
}

}  // namespace
