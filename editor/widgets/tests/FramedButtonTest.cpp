// The framed button's sides, the lamp button's disc and the coloured
// static text.
#include <gtest/gtest.h>

#include "editor/widgets/ColorStaticST.h"
#include "editor/widgets/FramedButton.h"
#include "editor/widgets/IOCardButton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace testcolor;

class FramedFixture : public ::testing::Test {
 protected:
  // A fatal check in SetUp stops the test body from running, so the tests can take the host as an
  // open parent for their controls.
  void SetUp() override { ASSERT_TRUE(host.Open(200, 100)); }
  CTestHost host;
};

}  // namespace

TEST(FramedButtonDefaults, StartValues) {
  CFramedButton f;
  EXPECT_EQ(f.GetFrameStyle(), 0);
  EXPECT_EQ(f.GetFrameWidth(), 1);
  // COLORREF keeps blue in the high byte of its three, so 0x800000 is dark blue (0, 0, 128), not
  // dark red.
  EXPECT_EQ(f.GetFrameColor(), static_cast<COLORREF>(0x800000));
  CIOCardButton lamp;
  EXPECT_EQ(lamp.GetOutlineWidth(), 2);
  EXPECT_EQ(lamp.GetFillColor(), GetSysColor(COLOR_BTNFACE));
}

// Which sides each style draws: top, bottom, left, right.
TEST_F(FramedFixture, StylesDrawTheirSides) {
  CFramedButton f;
  ASSERT_TRUE(f.Create("", WS_VISIBLE, CRect(10, 10, 50, 40), &host, 501));  // 40 x 30
  f.SetColor(CButtonST::BTNST_COLOR_BK_OUT, WHITE);
  f.SetFramePen(1, RED);
  // Several numbers share one look: 1 and 6 leave out the top, 2 and 3 the bottom, 4 and 5 both.
  // Style 9 is stored as given but draws the closed frame of style 0.
  const struct {
    int style;
    bool top, bottom, left, right;
  } cases[] = {
      {1, false, true, true, true},  {6, false, true, true, true},  {2, true, false, true, true},
      {3, true, false, true, true},  {4, false, false, true, true}, {5, false, false, true, true},
      {0, true, true, true, true},   {9, true, true, true, true},
  };
  for (const auto& c : cases) {
    f.SetFrameStyle(c.style);
    EXPECT_EQ(f.GetFrameStyle(), c.style);
    // The probes sit mid-side, away from the corners, so a neighbouring side cannot colour them.
    // In a 40 x 30 button the last row is 29 and the last column 39.
    EXPECT_EQ(PixelOf(f, 20, 0) == RED, c.top) << "style " << c.style;
    EXPECT_EQ(PixelOf(f, 20, 29) == RED, c.bottom) << "style " << c.style;
    EXPECT_EQ(PixelOf(f, 0, 15) == RED, c.left) << "style " << c.style;
    EXPECT_EQ(PixelOf(f, 39, 15) == RED, c.right) << "style " << c.style;
    EXPECT_EQ(PixelOf(f, 20, 15), WHITE) << "style " << c.style;
  }
}

TEST_F(FramedFixture, ClosedFrameIgnoresTheLineWidth) {
  CFramedButton f;
  ASSERT_TRUE(f.Create("", WS_VISIBLE, CRect(10, 10, 50, 40), &host, 501));
  f.SetColor(CButtonST::BTNST_COLOR_BK_OUT, WHITE);
  f.SetFramePen(4, RED);
  f.SetFrameStyle(0);
  EXPECT_EQ(PixelOf(f, 0, 15), RED);
  // With a pen of 4 the closed frame still covers column 0 alone.
  EXPECT_EQ(PixelOf(f, 1, 15), WHITE);
  f.SetFrameStyle(4);  // an open style draws with the width
  EXPECT_EQ(PixelOf(f, 1, 15), RED);
}

TEST_F(FramedFixture, LampIsAFilledDiscWithABlackOutline) {
  CIOCardButton lamp;
  ASSERT_TRUE(lamp.Create("", WS_VISIBLE, CRect(60, 10, 100, 50), &host, 502));  // 40 x 40
  lamp.SetColor(CButtonST::BTNST_COLOR_BK_OUT, WHITE);
  lamp.SetFillColor(GREEN);
  EXPECT_EQ(PixelOf(lamp, 20, 20), GREEN);
  // The corner of the square lies outside the disc: (1, 1) is about 27 pixels from the centre, the
  // radius about 20.
  EXPECT_EQ(PixelOf(lamp, 1, 1), WHITE);
  EXPECT_EQ(PixelOf(lamp, 20, 0), BLACK);
  EXPECT_EQ(PixelOf(lamp, 0, 20), BLACK);
  lamp.SetFillColor(RED);
  EXPECT_EQ(PixelOf(lamp, 20, 20), RED);
}

TEST_F(FramedFixture, ColouredTextAnswersTheColourQuestion) {
  CColorStaticST note;
  ASSERT_TRUE(note.Create("Pick an identifier", WS_VISIBLE | SS_LEFT, CRect(10, 60, 190, 80), &host, 503));
  EXPECT_EQ(note.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
  note.SetTextColor(RGB(0, 0, 255));
  CDC dc;
  // An information context is enough here, since the message only sets colours in it and nothing
  // is painted.
  ASSERT_TRUE(dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr));
  auto brush = reinterpret_cast<HBRUSH>(
      host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), static_cast<LPARAM>(note.m_hWnd)));
  ASSERT_NE(brush, nullptr);
  // The answer comes in two parts: the returned brush fills the control, while the text and
  // background colours are left in the DC. The background must match the brush, or the text would
  // stand in a differently coloured box.
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetBkColor(), GetSysColor(COLOR_BTNFACE));
  LOGBRUSH lb{};
  ASSERT_TRUE(GetObject(brush, sizeof lb, &lb));
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
  // The value -1 is no colour but takes the control back to the system's button text colour.
  note.SetTextColor(static_cast<COLORREF>(-1));
  EXPECT_EQ(note.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
}
