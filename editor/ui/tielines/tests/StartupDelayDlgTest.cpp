// The "Frame Startup Delay" dialog: the rows it opens with, what a typed
// delay becomes, sorting, and what OK and Cancel leave in the connections
// manager's start-up list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/tielines/NX_TielineAdvDlg.h"
#include "editor/ui/tielines/NX_TielineFrameStartupInfo.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace tieline_ui_test;
using Dlg = CNX_TielineAdvDlg;

// Frame 10 enters the start-up list before frame 2, the reverse of the sorted order, so a test can
// tell sorted rows from rows in the manager's order.
class StartupDelayDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { uitest::InitUi(); }
  // No window of a test is left over.
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }
  void SetUp() override {
    m_devices.AddAltrivon(10, "Frame 10", {{0, 0, 8, 0, 8}});
    m_devices.AddAltrivon(2, "Frame 2", {{0, 8, 8, 8, 8}});
    m_manager.BuildConnections(&m_devices, FALSE);
    m_manager.SetStartupEntry(10, 0, 1);
    m_manager.SetStartupEntry(2, -1, 1);
  }

  // Gives each row as "name|delay" in display order. The cast is needed because the script hands
  // over the dialog as its base class.
  static std::vector<std::string> Rows(CDialog& d) {
    auto& list = static_cast<Dlg&>(d).GetFrameList();
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows.push_back(std::string(list.GetItemText(i, 0)) + "|" + std::string(list.GetItemText(i, 1)));
    return rows;
  }

  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  Devices m_devices;
  CNX_TieLineConnectionsManager m_manager;
};

TEST_F(StartupDelayDlgTest, OpensSortedWithTheFirstRowsDelay) {
  Dlg dlg(&m_devices, &m_manager);
  // The script is set up before DoModal, which does not return until the dialog closes; the
  // callback therefore does the checks and clicks the closing button itself.
  uitest::ModalScript script;
  script.Dialog(Dlg::IDD, [](CDialog& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, CString("Frame Startup Delay"));
    // Natural order: "Frame 2" before "Frame 10".
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"Frame 2|-1", "Frame 10|0"}));
    // The edit shows the delay of "Frame 2", the first row after sorting, although the manager's
    // first entry is frame 10 with 0.
    EXPECT_EQ(uitest::Text(d, Dlg::IDC_DELAY), CString("-1"));
    auto& list = static_cast<Dlg&>(d).GetFrameList();
    // The delay column puts -1 before 0, descending the other way round.
    list.SortByColumn(1, FALSE);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"Frame 10|0", "Frame 2|-1"}));
    list.SortByColumn(1, TRUE);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"Frame 2|-1", "Frame 10|0"}));
    Picture(d, "tieline-startup-delay");
    uitest::Click(d, IDCANCEL);
  });
  dlg.DoModal();
}

TEST_F(StartupDelayDlgTest, TypedDelaysAreCleanedAndBounded) {
  struct Case {
    const char* typed;
    const char* shown;
    int stored;
  };
  // "5-" loses its minus because that is not the first character, "-5" is raised to -1 and "1201"
  // lowered to 1200. "-" and the empty text stay as they are and store 0.
  const Case cases[] = {
      {"12a3", "123", 123}, {"5-", "5", 5},          {"-5", "-1", -1},  {"-", "-", 0},
      {"1201", "1200", 1200}, {"0012", "0012", 12}, {"", "", 0},        {"-1", "-1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A new manager per case keeps one result from leaking into the next. Frame 2 starts at 7, a
    // value that no case expects, so a change that was never stored would fail the check.
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&m_devices, FALSE);
    manager.SetStartupEntry(10, 0, 1);
    manager.SetStartupEntry(2, 7, 1);
    Dlg dlg(&m_devices, &manager);
    uitest::ModalScript script;
    script.Dialog(Dlg::IDD, [&c](CDialog& d) {
      // The whole text arrives at once, as pasted.
      d.SetDlgItemText(Dlg::IDC_DELAY, c.typed);
      EXPECT_EQ(uitest::Text(d, Dlg::IDC_DELAY), CString(c.shown));
      EXPECT_EQ(Rows(d)[0], std::string("Frame 2|") + std::to_string(c.stored));
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(manager.GetStartupDelay(2), c.stored);
    // The typed delay goes to the selected row, so the other frame must keep its 0 through OK.
    EXPECT_EQ(manager.GetStartupDelay(10), 0);
  }
}

// The typed 30 reaches the row object and its cell, but Cancel does not run the copy in OnOK, so
// the manager still has -1 for frame 2.
TEST_F(StartupDelayDlgTest, CancelKeepsTheListAndAClickShowsTheRow) {
  Dlg dlg(&m_devices, &m_manager);
  uitest::ModalScript script;
  script.Dialog(Dlg::IDD, [](CDialog& d) {
    auto& list = static_cast<Dlg&>(d).GetFrameList();
    d.SetDlgItemText(Dlg::IDC_DELAY, "30");
    EXPECT_EQ(Rows(d)[0], "Frame 2|30");
    // A click on the second row shows its delay.
    CRect row;
    // The bounds cover the whole row, so their centre is a point inside row 1, which is "Frame 10"
    // with delay 0.
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    uitest::ClickAt(&list, row.CenterPoint());
    EXPECT_EQ(uitest::Text(d, Dlg::IDC_DELAY), CString("0"));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(m_manager.GetStartupDelay(2), -1);
  EXPECT_EQ(m_manager.GetStartupDelay(10), 0);
}

TEST_F(StartupDelayDlgTest, AnEmptyListDisablesTheEdit) {
  // This manager never builds connections or gets an entry, so the dialog opens without rows.
  CNX_TieLineConnectionsManager empty;
  Dlg dlg(&m_devices, &empty);
  uitest::ModalScript script;
  script.Dialog(Dlg::IDD, [](CDialog& d) {
    EXPECT_FALSE(uitest::Enabled(d, Dlg::IDC_DELAY));
    EXPECT_TRUE(Rows(d).empty());
    uitest::Click(d, IDOK);
  });
  // OK must still close the dialog; with no rows its loop stores nothing, and the start-up list
  // stays empty.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(empty.GetStartupList().empty());
}

}  // namespace
