// The report lines of the poll and download failure reports.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/panels/PanelReportLines.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/model/panels/XYControlPanel.h"

namespace {

// Builds report lines piece by piece with the Append functions, each of which adds its
// tab-separated columns to the end of the same string. The order of the calls is therefore the
// order of the columns. Names are padded to 14 characters, and ids and numbers to 3.
TEST(PanelReportLines, AFullLine) {
  CXYControlPanel panel;
  panel.ChangePanelModel(6);
  panel.SetPanelName("Desk5");
  panel.SetPanelId(7);
  CString line;
  AppendPanelNameAndId(panel, line);
  EXPECT_EQ(std::string(line), "\tDesk5         \t  7\t");  // 5 characters get 9 blanks
  AppendModelName(TRUE, panel, line);
  AppendReportedModel(panel, 3, 4, line);
  AppendNumber(12, line);
  line += "Found";
  EXPECT_EQ(std::string(line), "\tDesk5         \t  7\tVPX-16x16p\t\tVPX-32x8p\t 12\tFound");
}

// Covers a name that fills its column and the columns that stay empty. Their tabs are still
// written, so later columns keep their place.
TEST(PanelReportLines, EdgeCases) {
  CSingleBusPanel panel;
  panel.SetPanelName("ABCDEFGHIJKLMN");  // 14 characters: no blanks
  CString line;
  AppendPanelNameAndId(panel, line);
  EXPECT_EQ(std::string(line), "\tABCDEFGHIJKLMN\t  0\t");
  CString model;
  AppendModelName(FALSE, panel, model);
  EXPECT_EQ(std::string(model), "\t\t");
  CString ok, multiple;
  // State 4 leaves the reported model blank and state 2 gives the word Multiple, while state 3 in
  // the test above names the model.
  AppendReportedModel(panel, 4, 1, ok);
  AppendReportedModel(panel, 2, 1, multiple);
  EXPECT_EQ(std::string(ok), "\t");
  EXPECT_EQ(std::string(multiple), "Multiple\t");
}

}  // namespace
