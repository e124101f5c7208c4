// The thread list of the Meshline page: the eight cell texts (names from
// the logical database, "OUT"/"IN" inside a combiner system, connectors),
// the error display of a port without a name, and sorting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/tielines/NX_TieLineConnectionSortedList.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace tieline_ui_test;

// Each test gets a fresh list in a host window. Frames 1 and 2 stand alone, while 10 and 11 share
// the system ID 512; the ports 0 to 15 have names, so a higher number serves as a port without
// one.
class ConnectionListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_ctx.SetLevels({"Video", "Audio"}, 0x3);
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) names.push_back("Desk " + std::to_string(i));
    m_ctx.SetDestinationNames(names);
    for (int i = 0; i < 16; ++i) m_ctx.SetStatusName(0, i, "Cam " + std::to_string(i));
    m_devices.AddAltrivon(1, "North", {{0, 0, 16, 0, 16}}, -1, 1);
    m_devices.AddAltrivon(2, "South", {{0, 0, 16, 0, 16}}, -1, 1);
    m_devices.AddAltrivon(10, "Prime", {{0, 0, 16, 0, 16}}, 512, 2);
    m_devices.AddAltrivon(11, "Comb", {{0, 0, 16, 0, 16}}, 512, 3);
    ASSERT_TRUE(m_host.Open(900, 260));
    ASSERT_TRUE(m_list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(8, 8, 892, 200), &m_host,
                              1001));
    // Both error windows are created without WS_VISIBLE, so a test that finds them visible knows
    // that the list showed them.
    ASSERT_TRUE(m_errorFrame.Create("Error", WS_CHILD, CRect(8, 206, 80, 224), &m_host, 1002));
    ASSERT_TRUE(m_errorText.Create("Please check the database's Logical Router Size before continue!", WS_CHILD,
                                   CRect(90, 206, 600, 224), &m_host, 1003));
    // The device list and the error windows are handed over before a test adds its first row, as
    // the row texts and the error display depend on them.
    m_list.SetDeviceList(&m_devices);
    m_list.SetErrorWindow(&m_errorFrame);
    m_list.SetErrorMessageWindow(&m_errorText);
    m_list.CreateColumns();
  }

  // Reads the cells back from the control, so the tests compare what is displayed and not the
  // connection behind it.
  std::vector<std::string> Row(int nRow) {
    std::vector<std::string> texts;
    for (int c = 0; c < CNX_TieLineConnectionSortedList::kColumnCount; ++c)
      texts.push_back(std::string(m_list.GetItemText(nRow, c)));
    return texts;
  }

  // The order matters: m_scope takes m_ctx, so m_ctx is declared first, and members are destroyed
  // in reverse, so m_devices and m_host outlast m_list.
  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  Devices m_devices;
  CTestHost m_host;
  CNX_TieLineConnectionSortedList m_list;
  CStatic m_errorFrame;
  CStatic m_errorText;
};

TEST_F(ConnectionListTest, CellTexts) {
  struct Case {
    const char* name;
    int nSrc, nOutput, nDst, nInput, nSystem;
    std::vector<int> outs, ins;
    std::vector<std::string> texts;
  };
  // Connectors count from 0 but are shown from 1 with three digits, so {0, 11} reads "001 , 012";
  // an end without connectors reads "NA". Inside system 512 the ports lose their database names:
  // output 3 reads "OUT 3" instead of "Desk 3", and from Combiner to Primary both port cells are
  // empty.
  const Case cases[] = {
      {"between frames", 1, 3, 2, 5, -1, {0, 11}, {4},
       {"North", "Video", "Desk 3", "South", "Video", "Cam 5", "001 , 012", "005"}},
      {"an unknown frame", 77, 3, 2, 5, -1, {}, {},
       {"Altrivon 77", "Video", "Desk 3", "South", "Video", "Cam 5", "NA", "NA"}},
      {"Primary to Combiner", 10, 3, 11, 5, 512, {}, {},
       {"Prime", "Video", "OUT 3", "Comb", "Video", "IN 5", "NA", "NA"}},
      {"Combiner to Primary", 11, 3, 10, 5, 512, {}, {}, {"Comb", "Video", "", "Prime", "Video", "", "NA", "NA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = Tie(c.nSrc, 0, c.nOutput, c.nDst, c.nInput);
    // System and connectors are set before AddRow, since the row is read straight after it.
    p->SetCombinerSystemID(c.nSystem);
    for (int k : c.outs) p->GetPhysicalConnectors().AddOutputConnector(k);
    for (int k : c.ins) p->GetPhysicalConnectors().AddInputConnector(k);
    const int nRow = m_list.AddRow(p);
    EXPECT_EQ(Row(nRow), c.texts);
  }
  // Neither the unknown frame nor the empty port cells of the last case count as errors.
  EXPECT_EQ(m_list.HasError(), 0);
  EXPECT_FALSE(m_errorFrame.IsWindowVisible());
  uitest::Drain();
  Picture(m_host, "tieline-thread-list");
}

// The first row has names for both ports and proves that the flag starts at 0; the next one, with
// output 20, raises the flag and shows both windows.
TEST_F(ConnectionListTest, APortWithoutANameShowsTheErrorDisplay) {
  m_list.AddRow(Tie(1, 0, 3, 2, 5));
  EXPECT_EQ(m_list.HasError(), 0);
  // Output 20 has no logical destination on the level.
  const int nRow = m_list.AddRow(Tie(1, 0, 20, 2, 5));
  EXPECT_EQ(Row(nRow)[2], "ERROR");
  EXPECT_EQ(m_list.HasError(), 1);
  EXPECT_TRUE(m_errorFrame.IsWindowVisible());
  EXPECT_TRUE(m_errorText.IsWindowVisible());
  // Input 30 has no source name either.
  EXPECT_EQ(Row(m_list.AddRow(Tie(1, 0, 3, 2, 30)))[5], "ERROR");
  // Nothing in the list clears it.
  m_list.DeleteItem(nRow);
  EXPECT_EQ(m_list.HasError(), 1);
}

// The numbers are picked so that natural and plain text order differ: descending by input gives
// "Cam 12", "Cam 9", "Cam 3", where plain text order would put "Cam 12" last.
TEST_F(ConnectionListTest, SortsByTheFirstSixColumns) {
  m_list.AddRow(Tie(2, 0, 4, 1, 9));
  m_list.AddRow(Tie(1, 0, 7, 2, 3));
  m_list.AddRow(Tie(1, 0, 2, 2, 12));
  auto column = [this](int c) {
    std::vector<std::string> texts;
    for (int i = 0; i < m_list.GetItemCount(); ++i) texts.push_back(std::string(m_list.GetItemText(i, c)));
    return texts;
  };
  m_list.SortByColumn(5, FALSE);
  EXPECT_EQ(column(5), (std::vector<std::string>{"Cam 12", "Cam 9", "Cam 3"}));
  m_list.SortByColumn(2, TRUE);
  EXPECT_EQ(column(2), (std::vector<std::string>{"Desk 2", "Desk 4", "Desk 7"}));
  m_list.SortByColumn(0, TRUE);
  // Two rows come from "North" and tie, so the check looks at the last place, where the single
  // "South" must stand.
  EXPECT_EQ(column(0)[2], "South");
}

}  // namespace
