// The border colour of a squeeze effect: the user's hue, saturation and
// lightness to R, G, B and the frame's 10-bit Y'CbCr in both forms, the
// way back for records without a choice, and the rounding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/model/mastercontrol/McSqueezeColour.h"

namespace {

using Colour = McSqueezeColour;

TEST(McSqueezeColour, ChoicesGiveRgbAndBothYCbCrForms) {
  struct Case {
    int hue, sat, lum;
    int r, g, b;
    int y601, cr601, cb601;
    int y709, cr709, cb709;
  } cases[] = {
      // the default border colour
      {347, 75, 25, 2500, 2500, 10000, 356, 456, 844, 332, 480, 848},
      // black and white
      {0, 0, 0, 0, 0, 0, 64, 512, 512, 64, 512, 512},
      {0, 0, 100, 10000, 10000, 10000, 940, 512, 512, 940, 512, 512},
      // saturation 0: a grey of 100 x lightness
      {200, 0, 40, 4000, 4000, 4000, -1, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hue) + "/" + std::to_string(c.sat) + "/" + std::to_string(c.lum));
    int r = -1;
    int g = -1;
    int b = -1;
    Colour::HueSatLumToRgb(c.hue, c.sat, c.lum, r, g, b);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
    if (c.y601 < 0) continue;
    int y = 0;
    int cr = 0;
    int cb = 0;
    Colour::RgbToYCbCr601(r, g, b, y, cr, cb);
    EXPECT_EQ(y, c.y601);
    EXPECT_EQ(cr, c.cr601);
    EXPECT_EQ(cb, c.cb601);
    Colour::RgbToYCbCr709(r, g, b, y, cr, cb);
    EXPECT_EQ(y, c.y709);
    EXPECT_EQ(cr, c.cr709);
    EXPECT_EQ(cb, c.cb709);
  }
}

TEST(McSqueezeColour, HueTablesFollowTheirPieces) {
  int r = 0;
  int g = 0;
  int b = 0;
  // Full saturation, no lightness: the tables themselves.
  Colour::HueSatLumToRgb(241, 100, 0, r, g, b);
  EXPECT_EQ(b, 233);
  Colour::HueSatLumToRgb(282, 100, 0, r, g, b);
  EXPECT_EQ(b, 9769);
  Colour::HueSatLumToRgb(0, 100, 0, r, g, b);
  EXPECT_EQ(r, 1768);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 10000);
  EXPECT_EQ(Colour::RedOfHue(359), 136 * 12);
  EXPECT_EQ(Colour::GreenOfHue(105), 159);
  EXPECT_EQ(Colour::GreenOfHue(284), 10000 - 158);
}

TEST(McSqueezeColour, RecordsWithoutAChoiceReadBack) {
  int hue = -1;
  float chroma = -1.0f;
  float minimum = -1.0f;
  // Y' below 4 (8-bit 0): black.
  Colour::RgbToHueSatLum(3, 512, 512, Colour::kBt601, hue, chroma, minimum);
  EXPECT_EQ(hue, 0);
  EXPECT_EQ(Colour::RoundValue(chroma * 100.0), 0);
  EXPECT_EQ(Colour::RoundValue(minimum * 100.0), 0);
  // A grey has no hue.
  Colour::RgbToHueSatLum(502, 512, 512, Colour::kBt601, hue, chroma, minimum);
  EXPECT_EQ(hue, 0);
  EXPECT_EQ(Colour::RoundValue(chroma * 100.0), 0);
  EXPECT_EQ(Colour::RoundValue(minimum * 100.0), 50);
  // The default colour comes back near its choice (the forms round).
  Colour::RgbToHueSatLum(356, 456, 844, Colour::kBt601, hue, chroma, minimum);
  EXPECT_NEAR(Colour::RoundValue(chroma * 100.0), 75, 2);
  EXPECT_NEAR(Colour::RoundValue(minimum * 100.0), 25, 2);
  // An unknown standard leaves the outputs.
  float fr = 0.5f;
  float fg = 0.5f;
  float fb = 0.5f;
  Colour::YCbCrToRgb(100, 100, 100, 3, fr, fg, fb);
  EXPECT_EQ(fr, 0.5f);
  EXPECT_EQ(Colour::StandardOf(5), Colour::kBt601);
  EXPECT_EQ(Colour::StandardOf(6), Colour::kBt709);
}

TEST(McSqueezeColour, RoundValueRoundsHalvesDown) {
  const std::pair<double, int> cases[] = {{2.5, 2}, {2.51, 3}, {0.0, 0}, {359.7, 360}, {-2.7, -2}};
  for (const auto& c : cases) EXPECT_EQ(Colour::RoundValue(c.first), c.second) << c.first;
}

TEST(McSqueezeColour, DefaultEffectsAreTheConfigurationsOwn) {
  CCfgMasterControl cfg;
  cfg.SetDefaults();
  McEffect effects[CCfgMasterControl::kEffects];
  cfg.GetEffects(effects);
  for (int e = 0; e < CCfgMasterControl::kEffects; ++e) {
    const McEffect expected = Colour::DefaultEffect(e);
    EXPECT_EQ(std::memcmp(&effects[e], &expected, sizeof(McEffect)), 0) << e;
  }
  const McEffect first = Colour::DefaultEffect(0);
  EXPECT_STREQ(first.name, "SQZ B-RT");
  EXPECT_EQ(first.channelA.stages[1].squeezeH, 35);
  EXPECT_EQ(first.channelA.stages[1].posH, 50);
  EXPECT_EQ(first.channelA.stages[1].posV, 15);
  EXPECT_EQ(first.segmentCount, 2);
  EXPECT_STREQ(Colour::DefaultEffect(15).name, "Effect16");
  EXPECT_EQ(Colour::DefaultEffect(15).channelA.enabled, 0);
}

}  // namespace
