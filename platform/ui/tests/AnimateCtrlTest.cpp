// The animation control: opening by resource id or file, playing a frame
// range on the program clock with and without end, stopping, and refusals.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "platform/ui/AnimateCtrl.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Each test drives one animation control inside a visible parent window and checks it two ways: by
// the frame number it reports and by the colour grabbed from its centre. SetUp ties the file
// three.gif to id 4321, so the control can open it by number as well as by path. Frames advance
// while the harness waits, so the tests wait for a state instead of expecting it right after Play.
class AnimateCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 60),
                                  nullptr, 0));
    ASSERT_TRUE(m_anim.Create(WS_CHILD | WS_VISIBLE | ACS_CENTER, CRect(0, 0, 40, 40), &m_parent, 7));
    CResourceTable::Get().SetFolder(UI_TEST_RESOURCES);
    CResourceTable::Get().AddFile(CResourceTable::Kind::Other, 4321, "three.gif");
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  // The colour of the frame shown, from its centre pixel.
  QRgb Shown() { return uitest::Grab(m_anim).pixel(20, 20); }

  CWnd m_parent;
  CAnimateCtrl m_anim;
};

TEST_F(AnimateCtrlTest, PlaysARangeWithoutEndOnTheProgramClock) {
  // The last argument is the repeat count, where -1 means without end; 0xFFFF as the end of the
  // range means up to the last frame.
  EXPECT_FALSE(m_anim.Play(0, 0xFFFF, static_cast<UINT>(-1))) << "nothing open";
  EXPECT_EQ(m_anim.GetCurrentFrame(), -1);
  ASSERT_TRUE(m_anim.Open(4321u));
  EXPECT_EQ(m_anim.GetFrameCount(), 3);
  EXPECT_EQ(m_anim.GetCurrentFrame(), 0);
  EXPECT_EQ(QColor(Shown()), QColor(255, 0, 0));
  ASSERT_TRUE(m_anim.Play(1, 0xFFFF, static_cast<UINT>(-1)));
  EXPECT_TRUE(m_anim.IsPlaying());
  EXPECT_EQ(m_anim.GetCurrentFrame(), 1);
  // The range 1..2 comes round again and again; frame 0 never shows.
  int wraps = 0;
  int last = 1;
  ASSERT_TRUE(uitest::WaitFor([&] {
    const int now = m_anim.GetCurrentFrame();
    EXPECT_NE(now, 0);
    // A number lower than the one before means the range jumped from 2 back to 1.
    if (now < last) ++wraps;
    last = now;
    return wraps >= 2;
  }, 5000));
  EXPECT_TRUE(m_anim.Stop());
  EXPECT_FALSE(m_anim.IsPlaying());
  const int stopped = m_anim.GetCurrentFrame();
  // A tick left over from the stopped play would show here as a changed frame.
  uitest::Drain(200);
  EXPECT_EQ(m_anim.GetCurrentFrame(), stopped);
}

TEST_F(AnimateCtrlTest, ACountedPlayEndsOnItsLastFrame) {
  ASSERT_TRUE(m_anim.Open(4321u));
  // Frames 0, 1, 2 run twice, so the play rests on 2, the blue one.
  ASSERT_TRUE(m_anim.Play(0, 2, 2));
  ASSERT_TRUE(uitest::WaitFor([&] { return !m_anim.IsPlaying(); }, 5000));
  EXPECT_EQ(m_anim.GetCurrentFrame(), 2);
  EXPECT_EQ(QColor(Shown()), QColor(0, 0, 255));
  EXPECT_FALSE(m_anim.Play(2, 1, 1)) << "an empty range";
}

TEST_F(AnimateCtrlTest, OpenRefusesWhatItCannotRead) {
  EXPECT_FALSE(m_anim.Open(9999u));
  EXPECT_FALSE(m_anim.Open(UI_TEST_RESOURCES "/router.ico.missing"));
  EXPECT_TRUE(m_anim.Open(UI_TEST_RESOURCES "/three.gif"));
  EXPECT_TRUE(m_anim.Close());
  EXPECT_EQ(m_anim.GetFrameCount(), 0);
  EXPECT_FALSE(m_anim.IsPlaying());
}

}  // namespace
