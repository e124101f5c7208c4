// The status box and the status push button: text replacement without
// traces, the etched frame, the forwarded clicks, and the highlighted
// colours.
#include <gtest/gtest.h>

#include "control/ui/StatusControl.h"
#include "control/ui/StatusPushbutton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

bool Dark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// The rightmost column (from x0 on) that holds a dark pixel, -1 for none,
// as the control's picture is now.
int LastInkColumn(CWnd& w, int x0) {
  CRect rc;
  w.GetClientRect(&rc);
  CClientDC dc(&w);
  int last = -1;
  for (int x = x0; x < rc.right - 2; ++x)
    for (int y = 2; y < rc.bottom - 2; ++y)
      if (Dark(dc.GetPixel(x, y))) last = x;
  return last;
}

class StatusFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(240, 100));
    ASSERT_TRUE(status.Create(nullptr, "CAM 1", WS_VISIBLE, CRect(10, 10, 190, 30), &host, 601));
    uitest::Drain();
  }
  CTestHost host;
  CStatusControl status;
};

}  // namespace

TEST_F(StatusFixture, KeepsTheTextAndCoversItsAreaWithAnEtchedFrame) {
  EXPECT_EQ(status.GetText(), CString("CAM 1"));
  EXPECT_TRUE(status.HasFrame());
  ASSERT_NE(status.GetFrame(), nullptr);
  EXPECT_EQ(status.GetFrame()->GetStyle() & SS_TYPEMASK, SS_ETCHEDFRAME);
  EXPECT_TRUE(status.GetFrame()->IsWindowVisible());
  CRect frame;
  status.GetFrame()->GetClientRect(&frame);
  EXPECT_EQ(frame.Size(), CSize(180, 20));
  status.MoveWindow(10, 10, 120, 24);
  status.GetFrame()->GetClientRect(&frame);
  EXPECT_EQ(frame.Size(), CSize(120, 24));
  EXPECT_EQ(status.GetBackgroundColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(PixelOf(status, 3, 3), GetSysColor(COLOR_BTNFACE));
}

TEST_F(StatusFixture, ShorterTextLeavesNoTraceOfTheLonger) {
  status.SetText("WWWWWWWWWWWWWWWWWWWW");
  const int longEnd = LastInkColumn(status, 0);
  ASSERT_GT(longEnd, 100);
  status.SetText("I");
  // At once, before any repaint: drawn over with the padding.
  EXPECT_LT(LastInkColumn(status, 0), 20);
  EXPECT_EQ(status.GetText(), CString("I"));
  CString window;
  status.GetWindowText(window);
  EXPECT_EQ(window, CString("I"));
  // And the same after a repaint.
  PixelOf(status, 0, 0);
  EXPECT_LT(LastInkColumn(status, 0), 20);
  // The text starts 5 pixels in from the box's inner edge.
  status.SetText("W");
  PixelOf(status, 0, 0);
  EXPECT_EQ(LastInkColumn(status, 0) >= 6, true);
  CClientDC dc(&status);
  for (int x = 0; x < 6; ++x)
    for (int y = 2; y < 18; ++y) EXPECT_FALSE(Dark(dc.GetPixel(x, y))) << x << "," << y;
}

// A status too wide for its box under the box's font is drawn smaller and
// whole; one that fits keeps the font.
TEST_F(StatusFixture, ATextWiderThanTheBoxIsDrawnSmallerToFit) {
  CFont font;
  ASSERT_TRUE(font.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans"));
  status.MoveWindow(10, 10, 80, 32);
  status.SetFont(&font);
  EXPECT_EQ(status.DrawnFontHeight("IN 1"), 24);
  status.SetText("Disconnect");
  const int fitted = status.DrawnFontHeight("Disconnect");
  EXPECT_LT(fitted, 24);
  EXPECT_GE(fitted, CStatusControl::kMinFittedFontHeight);
  PixelOf(status, 0, 0);  // painted again
  // The last letter's ink ends inside the box, before its right margin.
  const int last = LastInkColumn(status, 0);
  EXPECT_GT(last, 40);
  EXPECT_LE(last, 80 - 1 - CStatusControl::TEXT_MARGIN);
}

TEST_F(StatusFixture, ForwardsLeftClicksToTheParent) {
  host.Record(WM_LBUTTONDOWN);
  host.Record(WM_LBUTTONUP);
  uitest::ClickAt(&status, CPoint(7, 5));
  ASSERT_EQ(host.m_log.size(), 2u);
  EXPECT_EQ(host.m_log[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(host.m_log[1].message, WM_LBUTTONUP);
  for (const auto& m : host.m_log) EXPECT_EQ(m.lParam, MAKELPARAM(7, 5));
  EXPECT_TRUE(host.m_log[0].wParam & MK_LBUTTON);
}

TEST(StatusPushbutton, HighlightNeedsBothFlags) {
  CStatusPushbutton b;
  const COLORREF face = GetSysColor(COLOR_BTNFACE), text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF hiFace = GetSysColor(COLOR_HIGHLIGHT), hiText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const struct {
    BOOL allowed, highlighted;
    COLORREF face, text;
  } cases[] = {{0, 0, face, text}, {1, 0, face, text}, {0, 1, face, text}, {1, 1, hiFace, hiText}};
  for (const auto& c : cases) {
    b.SetHighlightAllowed(c.allowed);
    b.SetHighlighted(c.highlighted);
    EXPECT_EQ(b.CurrentFaceColor(), c.face) << c.allowed << c.highlighted;
    EXPECT_EQ(b.CurrentTextColor(), c.text) << c.allowed << c.highlighted;
  }
  EXPECT_EQ(b.SetFaceColor(RGB(1, 2, 3)), face);
  EXPECT_EQ(b.SetFaceColor(RGB(4, 5, 6)), RGB(1, 2, 3));
  EXPECT_EQ(b.SetTextColor(RGB(7, 8, 9)), text);
}

TEST(StatusPushbutton, DrawsFocusHighlightAndFace) {
  CTestHost host;
  ASSERT_TRUE(host.Open(200, 80));
  CStatusPushbutton b;
  ASSERT_TRUE(b.Create("Take", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &host, 602));
  b.SetFaceColor(RGB(255, 255, 0));
  EXPECT_EQ(PixelOf(b, 6, 6), RGB(255, 255, 0));
  EXPECT_EQ(PixelOf(b, 0, 0), GetSysColor(COLOR_BTNFACE));
  b.SetHighlightAllowed(TRUE);
  b.SetHighlighted(TRUE);
  EXPECT_EQ(PixelOf(b, 6, 6), GetSysColor(COLOR_HIGHLIGHT));

  // A focused button has a black rim.
  CDC mem;
  mem.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(80, 30, 1, 32, nullptr);
  CBitmap* old = mem.SelectObject(&bmp);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = 602;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ODS_FOCUS;
  dis.hwndItem = b.m_hWnd;
  dis.hDC = mem.m_hDC;
  dis.rcItem = CRect(0, 0, 80, 30);
  b.DrawItem(&dis);
  EXPECT_EQ(mem.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(mem.GetPixel(40, 6), GetSysColor(COLOR_HIGHLIGHT));
  mem.SelectObject(old);
}
