#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/model/xylcd/LCDBuiltInFont.h"
#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "editor/model/xylcd/tests/LCDPictureFixture.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using lcd_test::BlankLegend;
using lcd_test::IconPanel;
using Bytes = std::array<BYTE, PanelLCDDisplayObject::kImageBytes>;

Bytes Picture(PanelLCDDisplayObject legend, const std::function<void(CLCDSurface&)>& draw = {}) {
  IconPanel panel;
  legend.CreateImageBitmap();
  legend.ComposeImage(panel);
  if (draw) draw(const_cast<CLCDSurface&>(*legend.GetImageBitmap()));
  Bytes bytes{};
  legend.GetImageBytes(bytes.data());
  return bytes;
}

// The darkness (0 white, 15 black) of pixel (x, y) in a download form.
int Dark(const Bytes& b, int x, int y) {
  const BYTE v = b[static_cast<size_t>(y * 18 + x / 2)];
  return x % 2 == 0 ? (v & 0x0F) : (v >> 4);
}

// Columns of row y that are black, as a string of '#' and '.'.
std::string Row(const Bytes& b, int y) {
  std::string row;
  for (int x = 0; x < 36; ++x) row += Dark(b, x, y) == 15 ? '#' : '.';
  return row;
}

struct PictureCase {
  const char* name;
  std::function<void(CLCDSurface&)> draw;
  std::function<void(const Bytes&)> check;
};

TEST(LCDLegendImage, DownloadFormOfPictures) {
  const std::vector<PictureCase> cases = {
      {"blank", {}, [](const Bytes& b) {
         for (BYTE v : b) ASSERT_EQ(v, 0x00);
       }},
      {"black top-left", [](CLCDSurface& s) { s.SetPixel(0, 0, CLCDSurface::kBlack); },
       [](const Bytes& b) {
         EXPECT_EQ(b[0], 0x0F);
         EXPECT_EQ(b[1], 0x00);
       }},
      {"black second column", [](CLCDSurface& s) { s.SetPixel(1, 0, CLCDSurface::kBlack); },
       [](const Bytes& b) { EXPECT_EQ(b[0], 0xF0); }},
      {"grey 5 bottom-right", [](CLCDSurface& s) { s.SetPixel(35, 23, CLCDSurface::GreyColour(5)); },
       [](const Bytes& b) { EXPECT_EQ(b[431], 0xA0); }},
      {"built-in line of 8 at x 0 stops after column 35",
       [](CLCDSurface& s) { PanelLCDDisplayObject::DrawBuiltInText(s, 0, 0, "00000000", 8); },
       [](const Bytes& b) { EXPECT_EQ(Row(b, 0), ".##...##...##...##...##...##...##..."); }},
      {"built-in line at x -3 loses 3 columns",
       [](CLCDSurface& s) { PanelLCDDisplayObject::DrawBuiltInText(s, -3, 0, "00", 2); },
       [](const Bytes& b) { EXPECT_EQ(Row(b, 0), "...##..............................."); }},
      {"rows below the picture are not drawn",
       [](CLCDSurface& s) { PanelLCDDisplayObject::DrawBuiltInText(s, 0, 20, "A", 1); },
       [](const Bytes& b) { EXPECT_EQ(Row(b, 23), "####................................"); }},
      {"characters outside the font draw nothing",
       [](CLCDSurface& s) { PanelLCDDisplayObject::DrawBuiltInText(s, 0, 0, "\x1F\x80\xFF", 3); },
       [](const Bytes& b) {
         for (BYTE v : b) ASSERT_EQ(v, 0x00);
       }},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Picture(BlankLegend(), c.draw));
  }
}

TEST(LCDLegendImage, BuiltInGlyphsDrawAsGiven) {
  const struct {
    char c;
    std::array<BYTE, 8> rows;
  } glyphs[] = {
      {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {'!', {0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x20, 0x00}},
      {'0', {0x60, 0x90, 0xB0, 0xD0, 0x90, 0x90, 0x60, 0x00}},
      {'A', {0x60, 0x90, 0x90, 0xF0, 0x90, 0x90, 0x90, 0x00}},
      {'B', {0xE0, 0x90, 0x90, 0xE0, 0x90, 0x90, 0xE0, 0x00}},
  };
  for (const auto& g : glyphs) {
    SCOPED_TRACE(std::string(1, g.c));
    const char text[2] = {g.c, 0};
    const Bytes b = Picture(BlankLegend(), [&](CLCDSurface& s) { PanelLCDDisplayObject::DrawBuiltInText(s, 2, 1, text, 1); });
    for (int r = 0; r < 8; ++r) {
      BYTE drawn = 0;
      for (int c = 0; c < 5; ++c)
        if (Dark(b, 2 + c, 1 + r) == 15) drawn |= static_cast<BYTE>(0x80 >> c);
      EXPECT_EQ(drawn, g.rows[static_cast<size_t>(r)]) << "row " << r;
    }
  }
  // Every glyph of the table keeps to 4 columns and 7 rows.
  for (int code = kLCDFontFirst; code <= kLCDFontLast; ++code) {
    const BYTE* glyph = GetLCDFontGlyph(code);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph[7], 0) << code;
    for (int r = 0; r < 8; ++r) EXPECT_EQ(glyph[r] & 0x0F, 0) << code;
  }
  EXPECT_EQ(GetLCDFontGlyph(0x1F), nullptr);
  EXPECT_EQ(GetLCDFontGlyph(0x80), nullptr);
}

TEST(LCDLegendImage, IconsAndCentredText) {
  PanelLCDDisplayObject icon = BlankLegend();
  icon.showIcon = 1;
  icon.iconX = 4;
  icon.iconY = 3;
  icon.iconSize = 16;
  for (int index : {-1, 65535, 1}) {
    icon.iconIndex = index;
    const Bytes b = Picture(icon);
    for (BYTE v : b) ASSERT_EQ(v, 0x00) << "icon index " << index;
  }
  icon.iconIndex = 0;
  const Bytes b = Picture(icon);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 36; ++x)
      ASSERT_EQ(Dark(b, x, y), x >= 4 && x < 20 && y >= 3 && y < 19 ? 15 : 0) << x << "," << y;

  // Centred built-in text: "AB" alone on line 1 sits at (12, 8).
  PanelLCDDisplayObject text = BlankLegend();
  text.showText = 1;
  text.line1 = "AB";
  const Bytes t = Picture(text);
  EXPECT_EQ(Row(t, 8), ".............##..###................");
  EXPECT_EQ(Row(t, 7), std::string(36, '.'));
  // Opaque background clears its box over the icon.
  text.showIcon = 1;
  text.iconIndex = 0;
  text.iconX = 0;
  text.iconY = 0;
  text.iconSize = 24;
  text.opaque = 1;
  const Bytes o = Picture(text);
  EXPECT_EQ(Dark(o, 11, 7), 0);
  EXPECT_EQ(Dark(o, 10, 7), 15);
}

TEST(LCDLegendImage, PreviewColours) {
  const struct {
    int g, r;
    uint32_t rgb;
  } cases[] = {{15, 0, 0x00FF00}, {0, 15, 0xFF0000}, {15, 15, 0xF59600}, {0, 0, 0x009600}, {2, 0, 0x00A400}};
  IconPanel panel;
  for (const auto& c : cases) {
    EXPECT_EQ(PanelLCDDisplayObject::LedColour(c.g, c.r), c.rgb) << c.g << "," << c.r;
    PanelLCDDisplayObject legend = BlankLegend();
    legend.activeGreen = c.g;
    legend.activeRed = c.r;
    legend.CreateActivePreviewBitmap();
    legend.ComposeActivePreview(panel);
    EXPECT_EQ(legend.GetActivePreviewBitmap()->GetPixel(20, 20), c.rgb);
  }
  // Surfaces are never copied.
  PanelLCDDisplayObject legend = BlankLegend();
  legend.CreateImageBitmap();
  const PanelLCDDisplayObject copy(legend);
  EXPECT_EQ(copy.GetImageBitmap(), nullptr);
  EXPECT_TRUE(copy == legend);
}

TEST(LCDLegendImage, NamedFontDrawsBlackPixelsInsideThePicture) {
  uitest::InitUi();
  PanelLCDDisplayObject legend = BlankLegend();
  legend.fontName = "DejaVu Sans";
  legend.fontSize = 12;
  legend.line1 = "CAM";
  int nBlack = 0;
  for (int show : {1, 0}) {
    legend.showText = show;
    const Bytes b = Picture(legend);
    nBlack = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 36; ++x) {
        const int d = Dark(b, x, y);
        ASSERT_TRUE(d == 0 || d == 15) << x << "," << y;
        nBlack += d == 15;
      }
    }
    if (show) {
      EXPECT_GT(nBlack, 10);
    }
  }
  EXPECT_EQ(nBlack, 0);
}

}  // namespace
