// The rectangle tracker: its handles outside the rectangle, what a point
// hits, tracking with the mouse (moving, resizing, the button-up), the
// cancel by Escape, and the printer orientation a printer context takes.
#include <gtest/gtest.h>

#include "platform/ui/DC.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Checks the tracker and the printer DC by their results. The fixture gives each tracker test a
// fresh 300 x 200 host window and a 100 x 100 rectangle with outside handles. Tracking tests queue
// the mouse input in a ModalScript before calling Track, since Track returns only when the gesture
// has ended. The orientation test stands apart from the fixture and needs its own InitUi.
class RectTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Tracker", WS_POPUP | WS_VISIBLE, CRect(10, 10, 310, 210), nullptr, 0));
    tracker.m_rect = CRect(100, 50, 200, 150);
    tracker.m_nStyle = CRectTracker::solidLine | CRectTracker::resizeOutside;
  }
  void TearDown() override { host.DestroyWindow(); }
  CWnd host;
  CRectTracker tracker;
};

TEST_F(RectTrackerTest, HandlesLieOutsideAndHitTestFindsThem) {
  CRect handle;
  tracker.GetHandleRect(CRectTracker::hitTopLeft, &handle);
  EXPECT_EQ(handle, CRect(96, 46, 100, 50));
  tracker.GetHandleRect(CRectTracker::hitBottomRight, &handle);
  EXPECT_EQ(handle, CRect(200, 150, 204, 154));
  struct Case {
    CPoint at;
    int hit;
  };
  // Points are picked from the geometry above: (97, 47) lies in the 96..100 by 46..50 handle,
  // while (150, 100) is inside the rectangle, clear of the handles.
  const Case cases[] = {{{97, 47}, CRectTracker::hitTopLeft}, {{202, 152}, CRectTracker::hitBottomRight},
                        {{150, 47}, CRectTracker::hitTop},    {{97, 100}, CRectTracker::hitLeft},
                        {{150, 100}, CRectTracker::hitMiddle}, {{20, 20}, CRectTracker::hitNothing}};
  for (const Case& c : cases) EXPECT_EQ(tracker.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
  CRect whole;
  tracker.GetTrueRect(&whole);
  // The 4-pixel handles and one more pixel on each side: left 100 - 5 = 95, right 200 + 5 = 205.
  EXPECT_EQ(whole, CRect(95, 45, 205, 155));
}

// The steps share one tracker, so each press point depends on the rectangle the step before left.
TEST_F(RectTrackerTest, TrackingMovesAndResizesUntilTheButtonComesUp) {
  {
    uitest::ModalScript script;
    script.Track(CPoint(170, 120));
    EXPECT_TRUE(tracker.Track(&host, CPoint(150, 100)));
  }
  EXPECT_EQ(tracker.m_rect, CRect(120, 70, 220, 170)) << "moved by the mouse's way";
  {
    uitest::ModalScript script;
    script.Track(CPoint(250, 200));
    // After the move the bottom-right handle starts at (220, 170), so this press hits it; the drag
    // of 28 each way takes the corner to (248, 198).
    EXPECT_TRUE(tracker.Track(&host, CPoint(222, 172)));
  }
  EXPECT_EQ(tracker.m_rect, CRect(120, 70, 248, 198)) << "the bottom-right handle resizes";
  {
    uitest::ModalScript script;
    script.Track(CPoint(150, 100));
    EXPECT_FALSE(tracker.Track(&host, CPoint(150, 100))) << "not moved";
  }
  {
    uitest::ModalScript script;
    script.Any([this](ModalInfo& info) {
      EXPECT_EQ(info.kind, ModalKind::Tracker);
      // The drag must be under way before Escape, or there would be no changed rectangle to put
      // back.
      uitest::MouseMove(&host, CPoint(60, 60), MK_LBUTTON);
      uitest::Key(&host, VK_ESCAPE);
    });
    EXPECT_FALSE(tracker.Track(&host, CPoint(150, 100)));
  }
  EXPECT_EQ(tracker.m_rect, CRect(120, 70, 248, 198)) << "Escape puts the rectangle back";
  EXPECT_FALSE(tracker.Track(&host, CPoint(5, 5))) << "a press off the tracker tracks nothing";
}

TEST(PrinterOrientation, LandscapeSettingsTurnThePage) {
  uitest::InitUi();
  for (short orientation : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
    DEVMODE settings;
    settings.dmOrientation = orientation;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC("PDF", "PDF", nullptr, &settings));
    const bool wide = dc.GetDeviceCaps(HORZRES) > dc.GetDeviceCaps(VERTRES);
    // Comparing the two flags also makes portrait fail if its page comes out wide.
    EXPECT_EQ(wide, orientation == DMORIENT_LANDSCAPE);
    dc.DeleteDC();
  }
}

}  // namespace
