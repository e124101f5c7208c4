// The live parametric settings sheet, its clean-switch and quiet-switch
// pages, against the simulated Morvessa frame 5: which pages show and
// which refreshes at once, the exact lines each action sends and what the
// pages show of the answers.
#include <gtest/gtest.h>

#include <cstdio>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/morvessa/NX_MorvessaSourceTiming.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricCS.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricMain.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricQS.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "editor/ui/families/morvessa/tests/MorvessaLiveFixture.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiStyles.h"

namespace morvessa_live {
namespace {

using CS = CNX_MorvessaParametricCS;
using QS = CNX_MorvessaParametricQS;
using List = CNX_MorvessaSrcTimingSortedList;

// The lines carry port numbers in upper-case hexadecimal without padding: source 9 is "9", source
// 10 is "A", source 15 is "F".
std::string Hex(int n) {
  char s[16];
  std::snprintf(s, sizeof s, "%X", n);
  return s;
}

// The texts of a timing list's rows, in list order.
std::vector<std::vector<std::string>> Rows(List& list) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < List::kColumnCount; ++c) row.emplace_back(list.GetItemText(i, c).GetString());
    rows.push_back(row);
  }
  return rows;
}

// Puts the check state in front of each text, so that one string comparison covers the order, the
// wording and the check mark of a destination.
std::vector<std::string> Destinations(CCheckListBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString s;
    list.GetText(i, s);
    out.emplace_back(std::string(list.GetCheck(i) ? "[x] " : "[ ] ") + s.GetString());
  }
  return out;
}

// Pins what a row shows before anything is read: enabled, no level name, zero numbers and "---" in
// the last four columns. A copy equals its source until its item ID changes, so two rows with the
// same visible texts can still compare as different.
TEST(MorvessaTimingRow, ANewRowAndItsCopiesAsTheListShowsThem) {
  CNX_MorvessaSourceTiming row;
  std::vector<std::string> texts;
  for (int c = 0; c < List::kColumnCount; ++c) texts.emplace_back(List::GetCellText(row, c).GetString());
  EXPECT_EQ(texts, (std::vector<std::string>{"ENABLE", "", "0", "0", "---", "---", "---", "---"}));
  CNX_MorvessaSourceTiming copy(row);
  EXPECT_TRUE(copy == row);
  copy.SetID(7);
  EXPECT_TRUE(copy != row) << "the item ID counts";
}

TEST_F(LiveSettingsTest, TheCleanSwitchPageComesFirstAndItsRefreshAsksInOrder) {
  Start();
  // A failed ASSERT inside Start returns from Start alone; without this check the test would go on
  // with a frame or an engine that is not there.
  if (HasFatalFailure()) return;
  // Counted before the sheet opens, so that Lines(before) holds what its opening refresh asks and
  // nothing from the start-up.
  const size_t before = Lines().size();
  Run([&](CNX_MorvessaParametricMain& sheet) {
    ASSERT_NE(sheet.GetCleanSwitchPage(), nullptr);
    ASSERT_NE(sheet.GetQuietSwitchPage(), nullptr);
    ASSERT_NE(sheet.GetTransitionPage(), nullptr);
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetCleanSwitchPage());
    CS& page = *sheet.GetCleanSwitchPage();
    // One matching matrix: selected in a disabled list.
    EXPECT_EQ(Selected(page.Combo(CS::IDC_MATRIX_LIST)), "0");
    EXPECT_FALSE(uitest::Enabled(page, CS::IDC_MATRIX_LIST));
    // Four reads for the whole matrix come first, in the order 13, 10, 12, 11; then follows one
    // signal query for each of the 16 sources.
    std::vector<std::string> expected = {"E?s,0,,13:I5", "E?s,0,,10:I5", "E?s,0,,12:I5", "E?s,0,,11:I5"};
    // The number in front of the source changes from 0 to 1 at source 8, where the rows change
    // from "VIDEO" to "AUDIO", while the source keeps counting through: i = 10 gives
    // "E?s,1,A,1:I5".
    for (int i = 0; i < 16; ++i) expected.push_back((i < 8 ? "E?s,0," : "E?s,1,") + Hex(i) + ",1:I5");
    EXPECT_EQ(Lines(before), expected);
    const auto rows = Rows(page.GetList());
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"ENABLE", "VIDEO", "1", "1", "32", "64", "Yes", "Present"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Disable", "VIDEO", "2", "2", "---", "---", "---", "Present"}));
    // The frame does hold times for this source, 34 and 66; the next test shows them once its
    // signal is unknown instead of lost.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"ENABLE", "VIDEO", "3", "3", "---", "---", "No", "Lost"}));
    EXPECT_EQ(rows[8], (std::vector<std::string>{"ENABLE", "AUDIO", "9", "9", "40", "72", "No", "Present"}));
    EXPECT_FALSE(uitest::Checked(page, CS::IDC_BYPASS)) << "option 10 has no bypass";
    EXPECT_FALSE(uitest::Visible(page, CS::IDC_BYPASS));
    Picture(sheet, "morvessa-clean-switch.png");
    // Sorting by "Level" puts "AUDIO" first.
    page.GetList().SortByColumn(List::kLevel, TRUE);
    // The rows are read again after the sort, and looking at both ends shows that the two levels
    // are not mixed there.
    EXPECT_EQ(Rows(page.GetList())[0][1], "AUDIO");
    EXPECT_EQ(Rows(page.GetList())[15][1], "VIDEO");
  });
}

// A signal the frame no longer answers for on a later refresh is unknown,
// not the "Present" or "Lost" the first refresh saw.
TEST_F(LiveSettingsTest, ASignalReadThatFailsOnALaterRefreshShowsUnknown) {
  Start();
  if (HasFatalFailure()) return;
  Run([&](CNX_MorvessaParametricMain& sheet) {
    // The opening refresh has to end before the rules below are set, or it could already run into
    // them and the first "Present" and "Lost" would not be seen.
    WaitIdle(sheet);
    CS& page = *sheet.GetCleanSwitchPage();
    ASSERT_EQ(Rows(page.GetList())[0][7], "Present");
    ASSERT_EQ(Rows(page.GetList())[2][7], "Lost");
    // Nothing follows the arrow, so the signal queries of sources 0 and 2 get no answer from here
    // on. The other reads still work, which keeps the rest of the two rows filled.
    for (const char* rule : {"script E?s,0,0,1:I5 =>", "script E?s,0,2,1:I5 =>"}) ASSERT_TRUE(m_sim.Control(rule));
    uitest::Click(page, CS::IDC_REFRESH);
    WaitIdle(sheet);
    const auto rows = Rows(page.GetList());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"ENABLE", "VIDEO", "1", "1", "32", "64", "Yes", "---"}));
    // Source 1 has no rule and serves as the control: its signal is read as before.
    EXPECT_EQ(rows[1][7], "Present");
    // Only a lost signal hides the times.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"ENABLE", "VIDEO", "3", "3", "34", "66", "No", "---"}));
  });
}

TEST_F(LiveSettingsTest, AFrameOfQuietSwitchMatricesOnlyShowsTheQuietSwitchPageAndRefreshesIt) {
  Start();
  if (HasFatalFailure()) return;
  // Both matrices of the fixture go, and two quiet-switch ones (options 5 and 4) take their places
  // as numbers 0 and 1. With no clean-switch option left, the sheet has a single page, which is
  // also the one that refreshes on opening.
  m_frame.GetMatrixManager()->RemoveAll();
  m_frame.GetMatrixManager()->AddMatrix(MakeMatrix(2, 16, 5, {{1, 16}}));
  m_frame.GetMatrixManager()->AddMatrix(MakeMatrix(2, 16, 4, {{1, 16}}));
  Run([&](CNX_MorvessaParametricMain& sheet) {
    EXPECT_EQ(sheet.GetPageCount(), 1);
    ASSERT_NE(sheet.GetQuietSwitchPage(), nullptr);
    QS& page = *sheet.GetQuietSwitchPage();
    EXPECT_EQ(Items(page.Combo(QS::IDC_MATRIX_LIST)), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(uitest::Enabled(page, QS::IDC_MATRIX_LIST));
    // Matrix 0 holds no values: the defaults, never those of matrix 1.
    EXPECT_STREQ(uitest::Text(page, QS::IDC_REFERENCE_STATUS), "Unknown ");
    EXPECT_STREQ(uitest::Text(page, QS::IDC_FADE_VALUE), "0 unit ");
    EXPECT_EQ(page.GetDestinations().GetCount(), 0);
  });
}

TEST_F(LiveSettingsTest, QuietSwitchDestinationsListInTextOrderAndSetWritesEachToItsOwn) {
  Start();
  if (HasFatalFailure()) return;
  Run([&](CNX_MorvessaParametricMain& sheet) {
    // The switch of pages must wait for the clean-switch refresh to end, since the sheet refuses
    // to leave a page that is still refreshing.
    WaitIdle(sheet);
    ASSERT_TRUE(sheet.SetActivePage(sheet.GetQuietSwitchPage()));
    QS& page = *sheet.GetQuietSwitchPage();
    WaitForLine("E?d,1,,30:I5");
    // Seeing the query line shows that the page's refresh is under way; this second wait is for
    // its end. Waiting for idle alone could return before the refresh had begun.
    WaitIdle(sheet);
    EXPECT_STREQ(uitest::Text(page, QS::IDC_REFERENCE_STATUS), "Parity error ");
    EXPECT_STREQ(uitest::Text(page, QS::IDC_REFERENCE_FREQUENCY), "48 kHz ");
    // Ten units of 5.3 ms each at 48 kHz make 53.00 ms. The same ten goes out as "A" when the page
    // is set.
    EXPECT_STREQ(uitest::Text(page, QS::IDC_FADE_VALUE), "53.00 ms ");
    const auto destinations = Destinations(page.GetDestinations());
    // Sixteen outputs less the silent one. The assertion also guards the indexes used below.
    ASSERT_EQ(destinations.size(), 15u) << "destination 10 did not answer";
    EXPECT_EQ(destinations[0], "[x] Destination 1   [Level: AUDIO, Level Output: 0]");
    // Text order puts 11 right after 1, as 10 is missing here and 2 sorts later. The name counts
    // from one and the level output from zero, so destination 11 is output 10.
    EXPECT_EQ(destinations[1], "[x] Destination 11   [Level: AUDIO, Level Output: 10]");
    EXPECT_EQ(destinations[2], "[ ] Destination 12   [Level: AUDIO, Level Output: 11]");
    Picture(sheet, "morvessa-quiet-switch.png");
    // The user checks destination 12 and sets.
    CRect rc;
    page.GetDestinations().GetItemRect(2, &rc);
    // Eight pixels in from the row's left edge, at half its height, is where the check box takes
    // the click.
    uitest::ClickAt(&page.GetDestinations(), CPoint(rc.left + 8, rc.CenterPoint().y));
    const size_t before = Lines().size();
    uitest::Click(page, QS::IDC_SET);
    const auto sent = Lines(before);
    // One line for the fade value and one for each of the 15 listed destinations.
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0], "E:x,5,1,33,A");
    EXPECT_EQ(sent[1], "E:d,5,1,0,30,1");
    // The second list row writes to output A (10), not to its list position 1: the row's own
    // output number counts. The checked destination 12 likewise goes to B (11).
    EXPECT_EQ(sent[2], "E:d,5,1,A,30,1");
    EXPECT_EQ(sent[3], "E:d,5,1,B,30,1");
    // Destination 10, output 9, gave no answer and is not in the list, so no value may be written
    // for it.
    for (const std::string& l : sent) EXPECT_EQ(l.find("E:d,5,1,9,"), std::string::npos) << l;
    EXPECT_STREQ(uitest::Text(page, QS::IDC_STATUS), " ");
  });
}

// Frequency codes 5 and 7 have a length per unit, 5.3 and 8 ms by these results, and give
// milliseconds with two decimals. Codes 2 and 8 leave the position in units, with the plural from
// 2 on and "0 unit" for zero.
TEST(MorvessaQuietSwitchTexts, FadeValuesAndReferenceCodes) {
  struct Case {
    int position;
    int frequency;
    const char* text;
  } cases[] = {{1, 2, "1 unit "}, {2, 2, "2 units "}, {0, 8, "0 unit "}, {10, 5, "53.00 ms "}, {10, 7, "80.00 ms "}};
  for (const Case& c : cases)
    EXPECT_STREQ(QS::FadeText(c.position, QS::MillisecondsPerUnit(c.frequency)), c.text) << c.position;
  EXPECT_STREQ(QS::ReferenceStatusText(6), "Biphase encoding error ");
  // Codes outside the table, 9 here and -1 for the frequency, give "Unknown " instead of reading
  // past its ends.
  EXPECT_STREQ(QS::ReferenceStatusText(9), "Unknown ");
  EXPECT_STREQ(QS::ReferenceFrequencyText(6), "44.1 kHz ");
  EXPECT_STREQ(QS::ReferenceFrequencyText(-1), "Unknown ");
}

TEST_F(LiveSettingsTest, AutoTimingAnsweredNoWritesTheFlagsStartsNothingAndRefreshesAfterThePause) {
  Start();
  if (HasFatalFailure()) return;
  Run(
      [&](CNX_MorvessaParametricMain& sheet) {
        WaitIdle(sheet);
        CS& page = *sheet.GetCleanSwitchPage();
        // The user disables the first row (source 1).
        page.GetList().SetItemState(-1, 0, LVIS_SELECTED);
        // The selection of every row was cleared just before with index -1, so Disable reaches row
        // 0 alone.
        page.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        uitest::Click(page, CS::IDC_DISABLE);
        EXPECT_EQ(Rows(page.GetList())[0][0], "Disable");
        const size_t before = Lines().size();
        uitest::Click(page, CS::IDC_AUTO_TIMING);
        const auto sent = Lines(before);
        // Sixteen flag writes and at least the first query of the refresh. The later queries may
        // or may not have arrived yet, hence no exact count.
        ASSERT_GE(sent.size(), 17u);
        // Source 0 was just disabled by the user and source 1 was disabled from the start, so both
        // are written as 0; source 2 is enabled and written as 1.
        EXPECT_EQ(sent[0], "E:s,5,0,0,13,0");
        EXPECT_EQ(sent[1], "E:s,5,0,1,13,0");
        EXPECT_EQ(sent[2], "E:s,5,0,2,13,1");
        EXPECT_EQ(sent[16], "E?s,0,,13:I5") << "the refresh follows the pause";
        // This is the line that would start the timing; the answer No has to keep it back although
        // the flags were written.
        for (const std::string& l : sent) EXPECT_NE(l, "E:x,5,0,14,1");
      },
      [](uitest::ModalScript& s) {
        s.MessageBox("Source Auto Timing", "Do you want to auto time these included sources?", IDNO);
      });
}

TEST_F(LiveSettingsTest, BypassRouterShowsTheFramesStateAndYesSwitchesProcessingOff) {
  Start();
  if (HasFatalFailure()) return;
  // The option decides whether the page shows the bypass box, so it is changed before the sheet is
  // built; the fixture's option 10 has none.
  m_frame.GetMatrixManager()->GetMatrix(0)->SetModuleOption(13);
  Run(
      [&](CNX_MorvessaParametricMain& sheet) {
        WaitIdle(sheet);
        CS& page = *sheet.GetCleanSwitchPage();
        ASSERT_TRUE(uitest::Visible(page, CS::IDC_BYPASS));
        ASSERT_TRUE(uitest::Enabled(page, CS::IDC_BYPASS));
        EXPECT_FALSE(uitest::Checked(page, CS::IDC_BYPASS));
        size_t before = Lines().size();
        // The script answers the question of this click with No and that of the second click with
        // Yes.
        uitest::Click(page, CS::IDC_BYPASS);
        EXPECT_FALSE(uitest::Checked(page, CS::IDC_BYPASS)) << "No: the frame's state";
        // Even after No the state is asked again, so the box follows the frame and not the click.
        EXPECT_EQ(Lines(before), (std::vector<std::string>{"E?e,0,0,4B,0:I5"}));
        before = Lines().size();
        uitest::Click(page, CS::IDC_BYPASS);
        EXPECT_TRUE(uitest::Checked(page, CS::IDC_BYPASS));
        // Yes writes 0, processing off, and reads it back. The box is checked when the frame
        // answers 0, so checked means that processing is off.
        EXPECT_EQ(Lines(before), (std::vector<std::string>{"E:e,5,0,0,4B,0,0", "E?e,0,0,4B,0:I5"}));
      },
      [](uitest::ModalScript& s) {
        s.MessageBox("Bypass Change",
                     "This will disable all Morvessa processing and will effect all outputs. Do you wish to continue?",
                     IDNO)
            .MessageBox("Bypass Change",
                        "This will disable all Morvessa processing and will effect all outputs. Do you wish to "
                        "continue?",
                        IDYES);
      });
}

TEST_F(LiveSettingsTest, LeavingAPageDuringItsRefreshIsRefused) {
  Start();
  if (HasFatalFailure()) return;
  Run(
      [&](CNX_MorvessaParametricMain& sheet) {
        CS& page = *sheet.GetCleanSwitchPage();
        // The user clicks the other tab while the refresh waits for the
        // frame.
        static NMHDR changing;
        // The message carries the address of this structure and is handled later than the post, so
        // the structure is static and not a temporary.
        changing.hwndFrom = sheet.GetTabControl()->m_hWnd;
        changing.idFrom = AFX_IDC_TAB_CONTROL;
        changing.code = TCN_SELCHANGING;
        // Posted, not sent: the message waits in the queue until the refresh started by the next
        // click pumps messages. Sent, it would be handled at once, with no refresh running to
        // refuse it.
        sheet.PostMessage(WM_NOTIFY, AFX_IDC_TAB_CONTROL, reinterpret_cast<LPARAM>(&changing));
        uitest::Click(page, CS::IDC_REFRESH);
        EXPECT_EQ(sheet.GetActivePage(), &page);
      },
      [](uitest::ModalScript& s) {
        s.MessageBox("Parametric Control", "Updating clean switch parameter status.  Please wait...", IDOK);
      });
}

}  // namespace
}  // namespace morvessa_live
