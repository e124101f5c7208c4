#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor/link/PanelInterface.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"
#include "editor/model/xylcd/tests/LCDPictureFixture.h"

namespace {

using lcd_test::BlankLegend;
using lcd_test::IconPanel;
using Bytes = std::array<BYTE, PanelLCDDisplayObject::kImageBytes>;

Bytes Filled(BYTE v) {
  Bytes b;
  b.fill(v);
  return b;
}

TEST(LCDPageDownload, RunLengthLines) {
  Bytes twoThenOne = Filled(0x00);
  twoThenOne[2] = 0x01;
  Bytes seventeen = Filled(0x11);
  std::fill_n(seventeen.begin(), 17, BYTE{0x00});
  Bytes alternating{};
  for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = i % 2 ? 0xFF : 0x00;

  const struct {
    const char* name;
    Bytes bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"all white", Filled(0x00), {"$FA00$B30000"}},
      {"two 00 then 01", twoThenOne, {"#10001$FA00$B00000"}},
      {"seventeen 00", seventeen, {"$1000$FA11$A21111"}},
      {"all black", Filled(0xFF), {"$FAFF$B3FFFF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(PanelLCDPageObject::EncodeImage(c.bytes.data()), c.lines) << c.name;

  // Plain pairs fill lines of 36 characters.
  const std::vector<std::string> lines = PanelLCDPageObject::EncodeImage(alternating.data());
  ASSERT_EQ(lines.size(), 24u);
  std::string all;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 36u);
    all += line;
  }
  std::string expected;
  for (int i = 0; i < 216; ++i) expected += "00FF";
  EXPECT_EQ(all, expected);
}

// A container of nPages pages of nLegends blank legends.
PanelLCDPageContainer Pages(int nPages, int nLegends) {
  PanelLCDPageContainer pages;
  for (int p = 0; p < nPages; ++p) {
    PanelLCDPageObject page;
    page.legends.assign(static_cast<size_t>(nLegends), BlankLegend());
    pages.AddPage(page);
  }
  return pages;
}

std::vector<std::string> FileForm(PanelLCDPageContainer& pages, const LCDPanelSettings& settings = {}) {
  CPanelInterface channel(nullptr);
  channel.SetBatchMode(1);
  IconPanel panel;
  EXPECT_EQ(pages.BuildDownloadCommands(panel, channel, settings), 0);
  return channel.GetQueuedLines();
}

TEST(LCDPageDownload, FileFormOfOnePage) {
  PanelLCDPageContainer pages = Pages(1, 16);
  std::vector<std::string> expected;
  for (int n = 1; n <= 16; ++n) {
    char line[40];
    std::snprintf(line, sizeof line, "M:01,IL%02X,$FA00$B30000,", n);
    expected.push_back(line);
  }
  for (const char* line : {"M:01,IB01,0202020202020202,", "M:01,IB09,0202020202020202,",
                           "M:01,IR01,0F0F0F0F0F0F0F0F,", "M:01,IR09,0F0F0F0F0F0F0F0F,",
                           "M:01,IN01,1111111111111111,", "M:01,ID01,0000000000000000,", "M:01,IC00,10,",
                           "M:01,IM01,0C01,", "M:01,IM02,0C01,"})
    expected.push_back(line);
  EXPECT_EQ(FileForm(pages), expected);
  EXPECT_EQ(pages.CountDownloadSteps(), 30);
}

TEST(LCDPageDownload, NumbersAlarmsAndSettings) {
  // Legend 3 of the third page of 32 is number 68 (44).
  PanelLCDPageContainer pages = Pages(3, 32);
  pages.GetPage(2)->legends[3].code = 30;
  pages.GetPage(2)->legends[3].showText = 1;
  pages.GetPage(2)->legends[3].useDefaultText = 1;
  LCDPanelSettings settings;
  settings.contrast = 0x1F;
  settings.aux1Brightness = 15;
  settings.aux1Background = 0;
  settings.aux2Brightness = 3;
  settings.aux2Background = 2;
  settings.automation = 1;
  const std::vector<std::string> lines = FileForm(pages, settings);
  auto has = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("M:01,IL44,$FA00$B30000,"));
  EXPECT_TRUE(has("M:01,IL60,$FA00$B30000,"));
  EXPECT_FALSE(has("M:01,IL61,$FA00$B30000,"));
  EXPECT_TRUE(has("M:01,IB59,0202020202020202,"));
  EXPECT_TRUE(has("M:01,IN51,1111111111111111,"));
  // Only the alarm key shown with its default text has the flag.
  EXPECT_TRUE(has("M:01,ID41,0001000000000000,"));
  EXPECT_TRUE(has("M:01,IA44,F0,"));
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"M:01,IA44,F0,", "M:01,IC00,1F,", "M:01,IM01,0F00,", "M:01,IM02,0302,"}));
  EXPECT_EQ(pages.CountDownloadSteps(), 96 + 12 + 12 + 6 + 1 + 9);
}

}  // namespace
