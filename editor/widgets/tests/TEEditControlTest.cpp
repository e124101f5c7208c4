// The coloured edit control: no colour paints as a plain edit (read-only
// grey included), a colour paints the background, a second colour
// replaces the first with exactly one brush.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "editor/widgets/TEEditControl.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace testcolor;

class TEEditFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Open(200, 100)); }

  // What the parent answers to the edit's colour question.
  HBRUSH Ask(CWnd& edit, UINT message, CDC& dc) {
    return reinterpret_cast<HBRUSH>(
        host.SendMessage(message, reinterpret_cast<WPARAM>(dc.m_hDC), static_cast<LPARAM>(edit.m_hWnd)));
  }

  CTestHost host;
};

TEST_F(TEEditFixture, ColourStates) {
  struct Case {
    const char* name;
    DWORD style;
    int colours;  // how many colours are set: none, one (red), two (red, then white)
    COLORREF pixel;
  };
  const Case cases[] = {
      {"plain, no colour", 0, 0, WHITE},
      {"read-only, no colour", ES_READONLY, 0, GetSysColor(COLOR_BTNFACE)},
      {"read-only, one colour", ES_READONLY, 1, RED},
      {"read-only, two colours", ES_READONLY | ES_MULTILINE, 2, WHITE},
  };
  int id = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTEEditControl edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | c.style, CRect(10, 10, 150, 60), &host, id++));
    CDC dc;
    ASSERT_TRUE(dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr));
    const UINT message = (c.style & ES_READONLY) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    EXPECT_EQ(edit.CtlColor(&dc, CTLCOLOR_EDIT), nullptr);
    HBRUSH first = nullptr;
    if (c.colours >= 1) {
      edit.SetBackgroundColour(RED);
      first = Ask(edit, message, dc);
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(dc.GetBkColor(), RED);
    }
    if (c.colours >= 2) {
      edit.SetBackgroundColour(WHITE);
      HBRUSH second = Ask(edit, message, dc);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(dc.GetBkColor(), WHITE);
      LOGBRUSH lb{};
      ASSERT_TRUE(GetObject(second, sizeof lb, &lb));
      EXPECT_EQ(lb.lbColor, WHITE);
      EXPECT_EQ(edit.GetBackgroundColour(), WHITE);
    }
    EXPECT_EQ(edit.HasBackgroundColour(), c.colours > 0 ? TRUE : FALSE);
    uitest::Drain();
    const QColor pixel = uitest::Grab(edit).pixelColor(70, 25);
    EXPECT_EQ(RGB(pixel.red(), pixel.green(), pixel.blue()), c.pixel);
  }
}

}  // namespace
