// The panels' small modal dialogs, headless: the lock error box's buttons
// and answers, the remote inactivity countdown on a fast clock, and the
// three multiple-destination dialogs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "control/ui/MoveSourceDlg.h"
#include "control/ui/MultDest.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/NXLockError.h"
#include "control/ui/NX_RemoteInactivity.h"
#include "control/ui/VideoSettingsDlg.h"
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Base of the other two fixtures here. GoogleTest builds a new fixture and calls SetUp for each
// test, so InitUi runs before every test and not just once for the program.
class PanelDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

// ---- lock error dialog

TEST_F(PanelDialogsTest, LockErrorButtonsFollowTheCallerAndGiveTheirAnswers) {
  // One row sets up the dialog and also says what must come back. The Override caption goes with
  // the icon, not with the enable flags: both rows with icon 152 expect "Ignore Lock", the row
  // with 36 expects "OverRide".
  struct Case {
    unsigned icon;
    int overrideOn, unlockOn;
    int press;  // control to click
    int answer;
    const char* overrideCaption;
  };
  const Case cases[] = {
      {152, 1, 1, CNXLockError::IDC_OVERRIDE, CNXLockError::kAnswerOverride, "Ignore Lock"},
      {36, 1, 1, CNXLockError::IDC_UNLOCK, CNXLockError::kAnswerUnlock, "OverRide"},
      {152, 0, 0, IDCANCEL, CNXLockError::kAnswerCancel, "Ignore Lock"},
  };
  for (const Case& c : cases) {
    // The loop reuses the same checks, so the id of the clicked control in the trace is what tells
    // a failing row from the others.
    SCOPED_TRACE(c.press);
    CNXLockError dlg;
    dlg.SetMessage("This destination has been LOCKED by Bravo.");
    dlg.SetIcon(c.icon);
    dlg.EnableOverride(c.overrideOn);
    dlg.EnableUnlock(c.unlockOn);
    uitest::ModalScript script;
    // The script has to be registered before DoModal, which does not return until the dialog has
    // ended. The lambda runs in between and must click something that closes the dialog.
    script.Dialog(CNXLockError::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT), "This destination has been LOCKED by Bravo.");
      EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_OVERRIDE), c.overrideCaption);
      EXPECT_EQ(uitest::Enabled(d, CNXLockError::IDC_OVERRIDE), c.overrideOn != 0);
      EXPECT_EQ(uitest::Enabled(d, CNXLockError::IDC_UNLOCK), c.unlockOn != 0);
      uitest::Click(d, c.press);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.GetAnswer(), c.answer);
  }
}

// ---- remote inactivity

class RemoteInactivityTest : public PanelDialogsTest {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so the base version has to be called by hand or
    // InitUi would not run for these tests.
    PanelDialogsTest::SetUp();
    SetTimeScale(0.2);
  }
  // The time scale is set through a free function and belongs to no fixture object, so it would
  // stay at 0.2 for whatever test runs next if it were not put back.
  void TearDown() override { SetTimeScale(1.0); }
  // Replaces the whole ini file, so nothing from an earlier test stays in it. The stream is a
  // temporary that is destroyed at the end of the statement, which flushes and closes the file
  // before a dialog is built.
  static void WriteSharedIni(const char* text) {
    char folder[MAX_PATH] = "";
    GetWindowsDirectory(folder, sizeof folder);
    std::ofstream(std::string(folder) + "/sadira.ini", std::ios::trunc) << text;
  }
};

TEST_F(RemoteInactivityTest, WithoutAnAnswerItCountsNineToOneAndEndsWithOk) {
  // The value 5 differs from the 30 that appears with an empty ini file, so the message text shows
  // that the setting was really read.
  WriteSharedIni("[Preferences]\nRemoteTimeOutInterval=5\n");
  CNX_RemoteInactivity dlg;
  std::vector<std::string> shown;
  // The script's time-out runs on the fast clock too.
  uitest::ModalScript script(100000);
  script.Dialog(CNX_RemoteInactivity::IDD, [&](CDialog& d) {
    EXPECT_STREQ(d.GetTemplate()->caption, "Remote Site Inactive...");
    EXPECT_STREQ(uitest::Text(d, CNX_RemoteInactivity::IDC_MESSAGE),
                 "There has been no activity with the remote system for 5 minute(s). The system will be "
                 "disconnected.");
    // The first value must be stored before the polling starts, because the lambda below compares
    // with shown.back(), which is undefined on an empty vector.
    shown.emplace_back(uitest::Text(d, CNX_RemoteInactivity::IDC_COUNTDOWN).GetString());
    // The dialog ends itself; watch the countdown on the way.
    uitest::WaitFor(
        [&] {
          const std::string now = uitest::Text(d, CNX_RemoteInactivity::IDC_COUNTDOWN).GetString();
          // Polling sees the same text many times, so only a change is recorded. A modal result
          // other than -1 means the dialog has ended and stops the wait.
          if (now != shown.back()) shown.push_back(now);
          return d.GetModalResult() != -1;
        },
        200000);
  });
  const DWORD start = GetTickCount();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const DWORD took = GetTickCount() - start;
  // Ten steps of a second each: never sooner. A loaded machine may serve the
  // ticks late, so the upper bound only catches a countdown far too slow.
  EXPECT_GE(took, 9500u);
  EXPECT_LE(took, 60000u);
  // The numbers are padded to two characters, hence the leading blanks. Going from 10 to 1 takes
  // nine steps; the tenth closes the dialog, so no zero is ever shown.
  const std::vector<std::string> expected = {"10", " 9", " 8", " 7", " 6", " 5", " 4", " 3", " 2", " 1"};
  EXPECT_EQ(shown, expected);
}

TEST_F(RemoteInactivityTest, HangUpEndsWithOkAndCancelWithCancel) {
  // Empties the file so that an interval written by another test cannot replace the default.
  WriteSharedIni("");
  struct Case {
    int button;
    int result;
  };
  for (const Case& c : {Case{CNX_RemoteInactivity::IDC_HANG_UP, IDOK}, Case{CNX_RemoteInactivity::IDC_CANCEL_WAIT, IDCANCEL}}) {
    CNX_RemoteInactivity dlg;
    uitest::ModalScript script;
    script.Dialog(CNX_RemoteInactivity::IDD, [&](CDialog& d) {
      // The default limit of the shared ini file.
      EXPECT_STREQ(uitest::Text(d, CNX_RemoteInactivity::IDC_MESSAGE),
                   "There has been no activity with the remote system for 30 minute(s). The system will be "
                   "disconnected.");
      uitest::Click(d, c.button);
    });
    const DWORD start = GetTickCount();
    EXPECT_EQ(dlg.DoModal(), c.result);
    // A full countdown takes about 10000 ticks, so staying below 5000 shows that the click ended
    // the dialog. The countdown must then still stand at its starting value of 10.
    EXPECT_LT(GetTickCount() - start, 5000u);
    EXPECT_EQ(dlg.GetCountdown(), 10);
  }
}

// ---- multiple destinations

TEST_F(PanelDialogsTest, MultDestKeepsEntryNumbersAndReportsTheChoice) {
  CMultDest dlg;
  dlg.SetTitle("Lock/Unlock Multiple Destinations");
  dlg.SetCheckCaption("Unlock Selected Items");
  dlg.SetLockMode(1);
  // Each call adds one salvo name and a list of destination names. After the four calls the salvos
  // are entries 0 to 3 with names at 1 and 3, and the destinations are entries 0 to 3 with names
  // at 0, 2 and 3.
  dlg.AddEntries("", {"VTR 1", "", "VTR 3", "CAM 4"});
  dlg.AddEntries("Opening", {});
  dlg.AddEntries("", {});
  dlg.AddEntries("Closing", {});
  UINT helpUnchecked = 0, helpChecked = 0;
  uitest::ModalScript script;
  script.Dialog(CMultDest::IDD, [&](CDialog& d) {
    EXPECT_STREQ(uitest::Text(&d), "Lock/Unlock Multiple Destinations");
    EXPECT_STREQ(uitest::Text(d, CMultDest::IDC_CHECK), "Unlock Selected Items");
    EXPECT_FALSE(uitest::Checked(d, CMultDest::IDC_CHECK));
    EXPECT_FALSE(uitest::Visible(d, CMultDest::IDC_ALL_DESTINATIONS));
    auto* salvos = static_cast<CListBox*>(uitest::Item(d, CMultDest::IDC_SALVO_LIST));
    auto* dests = static_cast<CListBox*>(uitest::Item(d, CMultDest::IDC_DEST_LIST));
    // Empty names are left out; the others keep their entry numbers.
    ASSERT_EQ(salvos->GetCount(), 2);
    EXPECT_EQ(salvos->GetItemData(0), 1u);
    EXPECT_EQ(salvos->GetItemData(1), 3u);
    ASSERT_EQ(dests->GetCount(), 3);
    EXPECT_EQ(dests->GetItemData(1), 2u);
    EXPECT_EQ(salvos->GetSelCount(), 0);
    EXPECT_EQ(dests->GetSelCount(), 0);
    // Selection goes by row, the result by entry number: salvo row 1 is entry 3, and destination
    // rows 0 and 2 are entries 0 and 3.
    salvos->SetSel(1);
    dests->SetSel(0);
    dests->SetSel(2);
    // The help topic depends on the check box while the dialog is open, so it is read once before
    // and once after the tick and compared after DoModal.
    helpUnchecked = static_cast<CMultDest&>(d).HelpTopic();
    uitest::Tick(d, CMultDest::IDC_CHECK, true);
    helpChecked = static_cast<CMultDest&>(d).HelpTopic();
    uitest::Click(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  std::vector<unsigned> chosen;
  EXPECT_EQ(dlg.GetChosenSalvos(chosen), 1);
  EXPECT_EQ(chosen, std::vector<unsigned>({3}));
  // The same vector is passed again while it still holds 3. The expected {0, 3} shows that the
  // call replaces the contents and does not append, which would give {3, 0, 3}.
  EXPECT_EQ(dlg.GetChosenDestinations(chosen), 2);
  EXPECT_EQ(chosen, std::vector<unsigned>({0, 3}));
  EXPECT_EQ(dlg.GetChecked(), 1);
  EXPECT_EQ(helpUnchecked, 123u);
  EXPECT_EQ(helpChecked, 124u);
  // The tick from the dialog is still in force here, so lock mode 0 is tested first with the box
  // checked, then unchecked.
  dlg.SetLockMode(0);
  EXPECT_EQ(dlg.HelpTopic(), 1u);
  dlg.SetChecked(0);
  EXPECT_EQ(dlg.HelpTopic(), 125u);
}

class MultipleTakeTest : public PanelDialogsTest {
 protected:
  // Names and numbers are parallel vectors matched by index. With "<Disconnect>" as -1 in row 0, a
  // source's row is its number plus one.
  void Fill(CMultipleTakeDialog& dlg, const char* source, int number) {
    dlg.m_destinationNames = {"MON 1", "MON 2", "REC 3"};
    dlg.m_destinationNumbers = {0, 1, 2};
    dlg.m_sourceNames = {"<Disconnect>", "CAM 1", "VTR 2"};
    dlg.m_sourceNumbers = {-1, 0, 1};
    dlg.m_sourceName = source;
    dlg.m_sourceNumber = number;
  }
};

TEST_F(MultipleTakeTest, ChoosingASourceRetitlesAndOkReportsTheChosenRows) {
  CMultipleTakeDialog dlg;
  Fill(dlg, "VTR", 1);
  uitest::ModalScript script;
  script.Dialog(CMultipleTakeDialog::IDD, [&](CDialog& d) {
    EXPECT_STREQ(uitest::Text(&d), "Take Multiple Destinations to VTR");
    auto* sources = static_cast<CListBox*>(uitest::Item(d, CMultipleTakeDialog::IDC_SOURCE_LIST));
    // The row is found by number, not by name: "VTR" is not in the list, but number 1 belongs to
    // row 2, "VTR 2". The title uses the given name unchanged.
    EXPECT_EQ(sources->GetCurSel(), 2);
    uitest::PickList(d, CMultipleTakeDialog::IDC_SOURCE_LIST, 0);
    EXPECT_STREQ(uitest::Text(&d), "Take Multiple Destinations to <Disconnect>");
    auto* dests = static_cast<CListBox*>(uitest::Item(d, CMultipleTakeDialog::IDC_DEST_LIST));
    dests->SetSel(0);
    dests->SetSel(2);
    uitest::Click(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_sourceNumber, -1);
  EXPECT_STREQ(dlg.m_sourceName, "<Disconnect>");
  EXPECT_EQ(dlg.m_chosenNumbers, std::vector<int>({0, 2}));
  ASSERT_EQ(dlg.m_chosenNames.size(), 2u);
  EXPECT_STREQ(dlg.m_chosenNames[1], "REC 3");
}

TEST_F(MultipleTakeTest, NoSourceSelectsTheFirstRowAndNoDestinationTakesNothing) {
  CMultipleTakeDialog dlg;
  Fill(dlg, "", -1);
  uitest::ModalScript script;
  script.Dialog(CMultipleTakeDialog::IDD, [&](CDialog& d) {
    auto* sources = static_cast<CListBox*>(uitest::Item(d, CMultipleTakeDialog::IDC_SOURCE_LIST));
    EXPECT_EQ(sources->GetCurSel(), 0);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // OK is accepted with no destination selected, so a caller must expect IDOK together with an
  // empty list.
  EXPECT_TRUE(dlg.m_chosenNumbers.empty());
}

TEST_F(PanelDialogsTest, MoveSourceOffersTheNamesAndReportsTheChosenRow) {
  CMoveSourceDlg dlg({"CAM 1", "CAM 2", "VTR 3"});
  EXPECT_EQ(dlg.m_chosen, -1);
  uitest::ModalScript script;
  script.Dialog(CMoveSourceDlg::IDD, [&](CDialog& d) {
    EXPECT_STREQ(uitest::Text(&d), "Move All Destinations on This Source");
    auto* combo = static_cast<CComboBox*>(uitest::Item(d, CMoveSourceDlg::IDC_SOURCE_COMBO));
    EXPECT_EQ(combo->GetCount(), 3);
    // Row 0 is preselected in the box although m_chosen was -1 before the dialog opened.
    EXPECT_EQ(combo->GetCurSel(), 0);
    uitest::PickCombo(d, CMoveSourceDlg::IDC_SOURCE_COMBO, 2);
    uitest::Click(d, IDOK);
  });
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_chosen, 2);
}

TEST_F(PanelDialogsTest, VideoSettingsOffersTheInputsFormatsAndKeepsTheChoice) {
  const std::vector<CString> formats{"640 x 480, 30 fps, YUYV", "1280 x 720, 10 fps, YUYV",
                                     "1280 x 720, 30 fps, MJPEG"};
  // Rows are indexes into formats, and -1 stands for no row. In the second case OK without a pick
  // turns -1 into 0, because the preselected row counts as the choice; in the third, row 0 is
  // picked but Cancel leaves 1.
  struct Case {
    const char* name;
    std::vector<CString> formats;
    int current;
    int selectedAtStart;
    int pick;  // -1: none
    int button;
    int chosen;
  } cases[] = {
      {"the format in use is selected; OK keeps the pick", formats, 1, 1, 2, IDOK, 2},
      {"none chosen yet: the first is selected", formats, -1, 0, -1, IDOK, 0},
      {"Cancel keeps the format in use", formats, 1, 1, 0, IDCANCEL, 1},
      {"an input without formats", {}, -1, -1, -1, IDOK, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVideoSettingsDlg dlg(c.formats, c.current);
    uitest::ModalScript script;
    script.Dialog(CVideoSettingsDlg::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(&d), "Video Settings");
      auto* list = static_cast<CListBox*>(uitest::Item(d, CVideoSettingsDlg::IDC_FORMAT_LIST));
      ASSERT_EQ(list->GetCount(), static_cast<int>(c.formats.size()));
      EXPECT_EQ(list->GetCurSel(), c.selectedAtStart);
      // A negative pick leaves the initial selection alone, which also keeps the case with an
      // empty list from picking a row that does not exist.
      if (c.pick >= 0) uitest::PickList(d, CVideoSettingsDlg::IDC_FORMAT_LIST, c.pick);
      uitest::Click(d, c.button);
    });
    EXPECT_EQ(dlg.DoModal(), c.button);
    EXPECT_EQ(dlg.m_chosen, c.chosen);
  }
}

}  // namespace
