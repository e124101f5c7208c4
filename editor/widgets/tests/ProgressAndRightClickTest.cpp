/*
 * Drives a progress bar and a right-click list box inside a host window and checks the pixels,
 * texts and messages that come out. Each fixture opens the host first, creates the control as its
 * child and drains the queue, so a test body starts with the control in place. Pixels are read
 * straight from the bar's window, which tells a repaint from a mere change of state. The mouse
 * tests feed input to the list, drain the queue and then look in the host's message log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/widgets/NXRightClickListBox.h"
#include "editor/widgets/ShowProgress.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// ---- progress bar

class ShowProgress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Open(300, 100));
    ASSERT_TRUE(m_bar.Create(WS_VISIBLE, CRect(10, 10, 210, 40), &m_host, 1200));
    uitest::Drain();
  }
  // The bar as it shows now, without a repaint.
  COLORREF At(int x, int y) {
    CClientDC dc(&m_bar);
    return dc.GetPixel(x, y);
  }
  CTestHost m_host;
  CShowProgress m_bar;
};

TEST_F(ShowProgress, StepsDrawTheDonePartAndThePercentage) {
  struct Case {
    int range;
    int step;
    const char* text;
    bool fullBar;
  };
  // Range 0 makes the position itself the fraction.
  const Case cases[] = {{100, 0, "  0%", false}, {100, 50, " 50%", false}, {100, 250, "100%", true},
                        {3, 1, " 33%", false},   {0, 1, "100%", true},       {200, 190, " 95%", false}};
  // One bar serves all cases, so Reset and SetRange clear what the case before left. The step to 1
  // of 3 follows a full bar and must paint the rest colour over it.
  for (const Case& c : cases) {
    m_bar.Reset();
    m_bar.SetRange(c.range);
    m_bar.Step(c.step);
    EXPECT_EQ(m_bar.GetPercentText(), CString(c.text)) << c.step << "/" << c.range;
    // The bar is 200 pixels wide (210 - 10). 190 of 200 ends near x = 190, so x = 197 still shows
    // the rest colour.
    EXPECT_EQ(At(197, 3), c.fullBar ? m_bar.m_crBar : m_bar.m_crRest) << c.step << "/" << c.range;
    if (c.step > 0) {
      EXPECT_EQ(At(2, 3), m_bar.m_crBar);
    }
    // Both parts have a black outline.
    EXPECT_EQ(At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(199, 29), RGB(0, 0, 0));
  }
  EXPECT_EQ(m_bar.m_crBar, GetSysColor(COLOR_ACTIVECAPTION));
  EXPECT_EQ(m_bar.m_crRest, GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(m_bar.m_crText, GetSysColor(COLOR_CAPTIONTEXT));
}

TEST_F(ShowProgress, HalfwayTheBarEndsInTheMiddle) {
  // No range is set, so this also pins the range of a new bar at 100: the edge falls near x = 100,
  // between the two points read.
  m_bar.Step(50);
  EXPECT_EQ(At(98, 3), m_bar.m_crBar);
  EXPECT_EQ(At(102, 3), m_bar.m_crRest);
  // A repaint draws the same.
  EXPECT_EQ(PixelOf(m_bar, 98, 3), m_bar.m_crBar);
  EXPECT_EQ(PixelOf(m_bar, 102, 3), m_bar.m_crRest);
}

TEST_F(ShowProgress, NegativeRangeIsIgnoredAndResetDoesNotRepaint) {
  m_bar.SetRange(40);
  m_bar.SetRange(-5);
  EXPECT_EQ(m_bar.GetRange(), 40);
  m_bar.Step(40);
  m_bar.Reset();
  EXPECT_EQ(m_bar.GetPosition(), 0);
  // The window keeps the full bar although the position is 0. Advance then counts from 0, and 10
  // of the kept range 40 is 25%.
  EXPECT_EQ(At(197, 3), m_bar.m_crBar);
  m_bar.Advance(10);
  EXPECT_EQ(m_bar.GetPercentText(), CString(" 25%"));
}

TEST_F(ShowProgress, StepHandlesWaitingMessages) {
  m_host.Record(WM_USER + 5);
  // Posted, not sent, and the test does not drain the queue afterwards: the message reaches the
  // log only if Step dispatches what is waiting.
  m_host.PostMessage(WM_USER + 5, 1, 2);
  m_bar.Step(1);
  ASSERT_EQ(m_host.m_log.size(), 1u);
  EXPECT_EQ(m_host.m_log[0].wParam, 1u);
}

// ---- right-click list box

class RightClickList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Open(300, 300));
    m_host.Record(CNXRightClickListBox::WM_LIST_RIGHTCLICK);
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(20, 30, 220, 230), &m_host, 321));
    m_list.AddString("Frame 1");
    uitest::Drain();
  }
  // The right-click messages the host got (the list's notifications aside).
  std::vector<HostMessage> RightClicks() const {
    std::vector<HostMessage> out;
    for (const HostMessage& m : m_host.m_log)
      if (m.message == CNXRightClickListBox::WM_LIST_RIGHTCLICK) out.push_back(m);
    return out;
  }
  CTestHost m_host;
  CNXRightClickListBox m_list;
};

TEST_F(RightClickList, ClickInsideSendsTheScreenPointOnce) {
  EXPECT_TRUE(m_list.GetExStyle() & WS_EX_CLIENTEDGE);
  const CPoint at(15, 12);
  uitest::ClickAt(&m_list, at, uitest::Button::Right);
  uitest::Drain();
  const std::vector<HostMessage> clicks = RightClicks();
  ASSERT_EQ(clicks.size(), 1u);
  // 1035 is WM_USER + 11. wParam carries the control's id from Create, lParam the screen point
  // with x in the low word and y in the high word.
  EXPECT_EQ(clicks[0].message, 1035u);
  EXPECT_EQ(clicks[0].wParam, 321u);
  CPoint screen = at;
  m_list.ClientToScreen(&screen);
  EXPECT_EQ(LOWORD(clicks[0].lParam), screen.x);
  EXPECT_EQ(HIWORD(clicks[0].lParam), screen.y);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(RightClickList, ReleaseOutsideSendsNothing) {
  CRect client;
  m_list.GetClientRect(&client);
  // The press captures the mouse, which lets a window hear of a release outside it. That release
  // must give the capture back although nothing is sent.
  uitest::MouseDown(&m_list, CPoint(15, 12), uitest::Button::Right);
  EXPECT_EQ(CWnd::GetCapture(), &m_list);
  uitest::MouseUp(&m_list, CPoint(client.right + 20, 12), uitest::Button::Right);
  uitest::Drain();
  EXPECT_TRUE(RightClicks().empty());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // A release without a press inside sends nothing either.
  uitest::MouseUp(&m_list, CPoint(15, 12), uitest::Button::Right);
  uitest::Drain();
  EXPECT_TRUE(RightClicks().empty());
}

TEST(RightClickListClass, IsMadeByItsClassName) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CNXRightClickListBox)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CListBox)));
}

}  // namespace
