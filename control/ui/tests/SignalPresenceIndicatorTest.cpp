// The signal presence indicator: its sections, the visible list and the
// pie slices it paints, anticlockwise from three o'clock.
#include <gtest/gtest.h>

#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF WHITE = RGB(255, 255, 255);

using Indicator = CSignalPresenceIndicatorExEx;

// A 40 x 40 white picture the indicator paints into: the disc has radius 10
// around (20, 20).
class Canvas {
 public:
  Canvas() {
    uitest::InitUi();
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateBitmap(40, 40, 1, 32, nullptr);
    old = dc.SelectObject(&bmp);
    CRect all(0, 0, 40, 40);
    dc.FillSolidRect(&all, WHITE);
  }
  ~Canvas() { dc.SelectObject(old); }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
};

// Points 5 pixels from the centre in the middle of each quadrant.
const CPoint UPPER_RIGHT(23, 16), UPPER_LEFT(16, 16), LOWER_LEFT(16, 23), LOWER_RIGHT(23, 23);

}  // namespace

TEST(SignalPresenceIndicator, SectionsKeepTheirColoursAndStates) {
  Indicator::CSignalInfo info;
  EXPECT_EQ(info.crPresent, GREEN);
  EXPECT_EQ(info.crNotPresent, RED);
  EXPECT_EQ(info.nState, -1);

  Indicator ind;
  EXPECT_EQ(ind.AddSection(GREEN, RED, -1), 0);
  EXPECT_EQ(ind.AddSection(BLUE, RGB(0, 0, 0), 1), 1);
  EXPECT_EQ(ind.GetSectionCount(), 2);
  EXPECT_EQ(ind.GetSectionState(1), 1);
  ind.SetSectionState(0, 0);
  EXPECT_EQ(ind.GetSectionState(0), 0);
  ind.SetSectionState(5, 1);  // no such section
  EXPECT_EQ(ind.GetSectionState(5), -1);
  ind.SetSectionColors(1, RED, GREEN);
  COLORREF present = 0, absent = 0;
  ASSERT_TRUE(ind.GetSectionColors(1, &present, &absent));
  EXPECT_EQ(present, RED);
  EXPECT_EQ(absent, GREEN);
  EXPECT_FALSE(ind.GetSectionColors(2, &present, &absent));
  ind.RemoveAllSections();
  EXPECT_EQ(ind.GetSectionCount(), 0);
}

TEST(SignalPresenceIndicator, VisibleListDropsUnknownSections) {
  Indicator ind;
  ind.AddSection(GREEN, RED, 1);
  ind.AddSection(GREEN, RED, 1);
  ind.SetVisibleSections({5, 1, -1, 0, 2, 1});
  std::vector<int> visible;
  ind.GetVisibleSections(visible);
  EXPECT_EQ(visible, (std::vector<int>{1, 0, 1}));
}

TEST(SignalPresenceIndicator, SectionColourFollowsTheState) {
  Indicator ind;
  const struct {
    int state;
    COLORREF colour;
  } cases[] = {{1, BLUE}, {0, RED}, {-1, GetSysColor(COLOR_BTNFACE)}, {2, GetSysColor(COLOR_BTNFACE)}};
  for (const auto& c : cases) {
    ind.RemoveAllSections();
    ind.AddSection(BLUE, RED, c.state);
    EXPECT_EQ(ind.SectionColor(0), c.colour) << c.state;
  }
}

TEST(SignalPresenceIndicator, OneVisibleSectionIsAFullDisc) {
  Indicator ind;
  ind.AddSection(GREEN, RED, 1);
  ind.SetVisibleSections({0});
  Canvas c;
  ind.Draw(&c.dc, CRect(0, 0, 40, 40));
  for (CPoint p : {UPPER_RIGHT, UPPER_LEFT, LOWER_LEFT, LOWER_RIGHT}) EXPECT_EQ(c.At(p.x, p.y), GREEN) << p.x << "," << p.y;
  // The disc fills the middle half only.
  EXPECT_EQ(c.At(5, 20), WHITE);
  EXPECT_EQ(c.At(20, 34), WHITE);
}

TEST(SignalPresenceIndicator, SlicesRunAnticlockwiseFromThreeOClock) {
  Indicator ind;
  ind.AddSection(GREEN, RED, 1);   // present
  ind.AddSection(GREEN, RED, 0);   // not present
  ind.AddSection(BLUE, BLUE, -1);  // unknown
  ind.AddSection(BLUE, BLUE, 2);   // unknown too
  ind.SetVisibleSections({0, 1, 2, 3});
  Canvas c;
  ind.Draw(&c.dc, CRect(0, 0, 40, 40));
  EXPECT_EQ(c.At(UPPER_RIGHT.x, UPPER_RIGHT.y), GREEN);
  EXPECT_EQ(c.At(UPPER_LEFT.x, UPPER_LEFT.y), RED);
  EXPECT_EQ(c.At(LOWER_LEFT.x, LOWER_LEFT.y), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(c.At(LOWER_RIGHT.x, LOWER_RIGHT.y), GetSysColor(COLOR_BTNFACE));

  // The visible order, not the section number, places the slices: two
  // halves, the upper one the first listed.
  ind.SetVisibleSections({1, 0});
  Canvas d;
  ind.Draw(&d.dc, CRect(0, 0, 40, 40));
  EXPECT_EQ(d.At(UPPER_RIGHT.x, UPPER_RIGHT.y), RED);
  EXPECT_EQ(d.At(UPPER_LEFT.x, UPPER_LEFT.y), RED);
  EXPECT_EQ(d.At(LOWER_LEFT.x, LOWER_LEFT.y), GREEN);
  EXPECT_EQ(d.At(LOWER_RIGHT.x, LOWER_RIGHT.y), GREEN);
}

TEST(SignalPresenceIndicator, NothingVisibleDrawsNothing) {
  Indicator ind;
  ind.AddSection(GREEN, RED, 1);
  Canvas c;
  ind.Draw(&c.dc, CRect(0, 0, 40, 40));
  EXPECT_EQ(c.At(20, 20), WHITE);
  // Sections removed after the list was set read as unknown.
  ind.SetVisibleSections({0});
  ind.RemoveAllSections();
  ind.Draw(&c.dc, CRect(0, 0, 40, 40));
  EXPECT_EQ(c.At(20, 20), GetSysColor(COLOR_BTNFACE));
}
