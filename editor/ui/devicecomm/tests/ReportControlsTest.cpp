// The report list's tab stops and the count with its caption.
#include <gtest/gtest.h>

#include <string>

#include "editor/ui/devicecomm/ReportControls.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT kBase = 64100;

class ReportControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    AfxGetResourceTable().AddStrings({{kBase, "No panels"}, {kBase + 1, "panel"}, {kBase + 2, "panels"}});
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Report", WS_POPUP | WS_VISIBLE, CRect(10, 10, 310, 210), nullptr, 0));
    ASSERT_TRUE(count.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(5, 5, 50, 20), &host, 501));
    ASSERT_TRUE(caption.Create("", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(60, 5, 200, 20), &host, 502));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_USETABSTOPS, CRect(5, 30, 290, 190), &host, 503));
  }
  void TearDown() override {
    if (host.m_hWnd) host.DestroyWindow();
  }

  std::string Text(const CWnd& wnd) const {
    CString text;
    wnd.GetWindowText(text);
    return std::string(text);
  }

  CWnd host;
  CStatic count;
  CStatic caption;
  CListBox list;
};

TEST_F(ReportControlsTest, CountsAndCaptions) {
  struct Case {
    int count;
    bool shown;
    const char* caption;
  } cases[] = {{0, false, "No panels"}, {1, true, "panel"}, {2, true, "panels"}};
  for (const Case& c : cases) {
    SetCountAndCaption(c.count, count, caption, kBase);
    EXPECT_EQ(Text(count), std::to_string(c.count));
    EXPECT_EQ(count.IsWindowVisible() != FALSE, c.shown) << c.count;
    EXPECT_EQ(Text(caption), c.caption);
  }
}

TEST_F(ReportControlsTest, TabStopsAreSetOnTheReportList) {
  SetReportTabStops(list);
  list.AddString("\tDesk\t  7\t");
  EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace
