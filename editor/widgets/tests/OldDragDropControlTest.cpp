// The older drag-and-drop button: a press checks it and tells the parent,
// a drag asks and drops with the two words of its object, and the space
// bar toggles it.
#include <gtest/gtest.h>

#include "editor/widgets/DragDropControl.h"
#include "editor/widgets/OldDragDropControl.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT ID_FIRST = 800;
constexpr UINT ID_SECOND = 801;

// A destination-like button: drags itself as kind 10 and records what it
// is asked and given.
class CProbeButton : public COldDragDropControl {
 public:
  void GetDragObject(WPARAM* pFirst, LPARAM* pSecond) override {
    *pFirst = 10;
    *pSecond = reinterpret_cast<LPARAM>(this);
  }
  int CanAcceptDrop(WPARAM wFirst, LPARAM lSecond) override {
    asked.emplace_back(wFirst, lSecond);
    return accept;
  }
  int OnDropObject(WPARAM wFirst, LPARAM lSecond) override {
    dropped.emplace_back(wFirst, lSecond);
    return 1;
  }
  void Draw(CDC* pDC, const CRect& rc) override {
    ++draws;
    COldDragDropControl::Draw(pDC, rc);
  }
  std::vector<std::pair<WPARAM, LPARAM>> asked, dropped;
  int accept = 1;
  int draws = 0;
};

class OldDragDropFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(200, 60));
    ASSERT_TRUE(first.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 60, 40), &host, ID_FIRST));
    ASSERT_TRUE(second.Create(nullptr, "", WS_VISIBLE, CRect(70, 10, 120, 40), &host, ID_SECOND));
    uitest::Drain();
  }
  CTestHost host;
  CProbeButton first;
  CProbeButton second;
};

}  // namespace

TEST_F(OldDragDropFixture, PressChecksAndTellsTheParentAtOnce) {
  std::vector<BOOL> checkedAtCommand;
  host.m_onCommand = [&](UINT, UINT) { checkedAtCommand.push_back(first.GetCheck()); };
  uitest::Click(&first);
  // Sent, not posted: the parent has heard before any draining.
  ASSERT_EQ(host.m_commands.size(), 1u);
  EXPECT_EQ(host.m_commands[0], std::make_pair(ID_FIRST, 0u));
  EXPECT_EQ(static_cast<HWND>(host.Messages(WM_COMMAND)[0].lParam), first.m_hWnd);
  // A second click checks again; it never toggles.
  uitest::Click(&first);
  EXPECT_EQ(checkedAtCommand, (std::vector<BOOL>{TRUE, TRUE}));
  EXPECT_TRUE(first.GetCheck());
}

TEST_F(OldDragDropFixture, DragAsksAndDropsWithTheObjectWords) {
  second.accept = 0;  // what it decides is its own business
  uitest::Drag(&first, CPoint(25, 15), &second, CPoint(25, 15), 4);
  ASSERT_FALSE(second.asked.empty());
  for (const auto& a : second.asked) EXPECT_EQ(a, std::make_pair(WPARAM{10}, reinterpret_cast<LPARAM>(&first)));
  EXPECT_FALSE(second.GetLastDropAnswer());
  ASSERT_EQ(second.dropped.size(), 1u);
  EXPECT_EQ(COldDragDropControl::FromDragObject(second.dropped[0].second), &first);
  EXPECT_TRUE(first.asked.empty());
  EXPECT_EQ(first.GetControlState() & COldDragDropControl::ODS_DRAGGING_BIT, 0);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), COldDragDropControl::GetNormalCursor());
}

TEST_F(OldDragDropFixture, CursorShowsCanDropOverAnyButtonOfTheClass) {
  second.accept = 0;
  uitest::MouseDown(&first, CPoint(25, 15));
  uitest::MouseMove(&first, CPoint(85, 15), MK_LBUTTON);  // over the second button
  EXPECT_EQ(GetCursor(), COldDragDropControl::GetCanDropCursor());
  uitest::MouseMove(&first, CPoint(55, 15), MK_LBUTTON);  // over the parent
  EXPECT_EQ(GetCursor(), COldDragDropControl::GetNoDropCursor());
  uitest::MouseMove(&first, CPoint(20, 15), MK_LBUTTON);  // over itself
  EXPECT_EQ(GetCursor(), COldDragDropControl::GetNoDropCursor());
  uitest::MouseUp(&first, CPoint(20, 15));
  EXPECT_TRUE(second.dropped.empty());
}

TEST_F(OldDragDropFixture, ReleaseOutsideEveryWindowDropsNothing) {
  uitest::MouseDown(&first, CPoint(25, 15));
  uitest::MouseUp(&first, CPoint(-500, -500));
  EXPECT_TRUE(second.dropped.empty());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(OldDragDropFixture, DisabledDragStillChecksButSendsNothing) {
  EXPECT_EQ(first.EnableDrag(0), 0);
  EXPECT_EQ(first.EnableDrag(2), 0);
  HCURSOR marker = LoadCursor(nullptr, IDC_WAIT);
  SetCursor(marker);
  uitest::MouseDown(&first, CPoint(25, 15));
  uitest::MouseMove(&first, CPoint(85, 15), MK_LBUTTON);
  EXPECT_EQ(GetCursor(), marker);
  uitest::MouseUp(&first, CPoint(85, 15));
  EXPECT_TRUE(first.GetCheck());
  EXPECT_EQ(host.m_commands.size(), 1u);
  EXPECT_TRUE(second.asked.empty());
  EXPECT_TRUE(second.dropped.empty());
  EXPECT_EQ(GetCursor(), COldDragDropControl::GetNormalCursor());
  EXPECT_EQ(first.EnableDrag(1), 1);
}

TEST_F(OldDragDropFixture, SetCheckRedrawsOnlyOnChange) {
  const int before = first.draws;
  first.SetCheck(FALSE);
  EXPECT_EQ(first.draws, before);
  first.SetCheck(TRUE);
  EXPECT_EQ(first.draws, before + 1);
  first.SendMessage(BM_SETCHECK, 1);
  EXPECT_EQ(first.draws, before + 1);
  EXPECT_EQ(first.SendMessage(BM_SETCHECK, 0), 0);
  EXPECT_FALSE(first.GetCheck());
  EXPECT_EQ(first.draws, before + 2);
}

TEST_F(OldDragDropFixture, SpaceBarTogglesOnceDespiteRepeats) {
  constexpr LPARAM repeat = 1 << 30;
  first.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(first.GetControlState() & COldDragDropControl::ODS_PRESSED_BIT);
  first.SendMessage(WM_KEYUP, VK_SPACE, 1 | repeat | (1u << 31));
  EXPECT_TRUE(first.GetCheck());
  // Held down: the repeats do not press again, the release toggles once.
  first.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
  first.SendMessage(WM_KEYUP, VK_SPACE, 1 | repeat | (1u << 31));
  first.SendMessage(WM_KEYDOWN, VK_SPACE, 1 | repeat);
  EXPECT_FALSE(first.GetControlState() & COldDragDropControl::ODS_PRESSED_BIT);
  first.SendMessage(WM_KEYUP, VK_SPACE, 1 | repeat | (1u << 31));
  EXPECT_TRUE(first.GetCheck());
  EXPECT_EQ(host.m_commands.size(), 3u);
}

TEST_F(OldDragDropFixture, EveryInstanceAnswersTheQuestion) {
  // Whatever the object and whatever the button decides.
  second.accept = 0;
  EXPECT_EQ(second.SendMessage(IsDropRecipientMessage(), 3, 4), DROP_RECIPIENT_ANSWER);
  EXPECT_FALSE(second.GetLastDropAnswer());
  second.accept = 1;
  EXPECT_EQ(second.SendMessage(IsDropRecipientMessage(), 3, 4), DROP_RECIPIENT_ANSWER);
  EXPECT_TRUE(second.GetLastDropAnswer());
  EXPECT_EQ(second.SendMessage(DropObjectMessage(), 3, 4), 0);
  // A default button takes anything and reloads the standard cursors.
  COldDragDropControl plain;
  COldDragDropControl::SetCanDropCursor(LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(plain.CanAcceptDrop(0, 0), 1);
  EXPECT_EQ(COldDragDropControl::GetCanDropCursor(), LoadCursor(nullptr, IDC_CROSS));
  EXPECT_EQ(COldDragDropControl::FromDragObject(12345), nullptr);
  EXPECT_EQ(COldDragDropControl::FromDragObject(reinterpret_cast<LPARAM>(&plain)), &plain);
}

TEST_F(OldDragDropFixture, DefaultFaceIsTheBackgroundColour) {
  COldDragDropControl plain;
  ASSERT_TRUE(plain.Create(nullptr, "", WS_VISIBLE, CRect(130, 10, 180, 40), &host, 802));
  EXPECT_EQ(plain.GetBackgroundColor(), GetSysColor(COLOR_BTNFACE));
  plain.SetBackgroundColor(RGB(10, 20, 30));
  EXPECT_EQ(PixelOf(plain, 25, 15), RGB(10, 20, 30));
}
