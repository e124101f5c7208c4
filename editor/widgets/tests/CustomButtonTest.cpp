// The custom button: click and right-click order, the press that moves out
// and back, the checked state, the painting of its bevel, face, bitmap and
// caption, and the choice of its content layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/widgets/CustomButton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The button's child id, which the parent gets back in WM_COMMAND and as wParam of the button's
// own messages.
constexpr UINT ID_KEY = 301;
using namespace testcolor;

// A solid square icon of one colour.
HICON SolidIcon(int size, COLORREF cr) {
  std::vector<BYTE> bits(static_cast<size_t>(size * size * 4));
  for (size_t i = 0; i < bits.size(); i += 4) {
    // A 32-bit pixel is stored as blue, green, red, alpha; 255 makes it opaque.
    bits[i] = GetBValue(cr);
    bits[i + 1] = GetGValue(cr);
    bits[i + 2] = GetRValue(cr);
    bits[i + 3] = 255;
  }
  // Rows of a one-bit bitmap are padded to 16 bits: for size 32 that is 2 words, or 4 bytes, a row
  // and 128 bytes in all. Zero bits mark the whole square as part of the icon.
  std::vector<BYTE> mask(static_cast<size_t>((size + 15) / 16 * 2 * size), 0);
  ICONINFO ii{TRUE, 0, 0, CreateBitmap(size, size, 1, 1, mask.data()), CreateBitmap(size, size, 1, 32, bits.data())};
  HICON icon = CreateIconIndirect(&ii);
  // CreateIconIndirect copies both bitmaps, so they are released here, while the icon itself is
  // the caller's to destroy.
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  return icon;
}

// Holds one button, 80 by 50, in a host window that records what its child sends. Positions given
// to the mouse helpers and to PixelOf are in the button's client coordinates.
class CustomButtonFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(240, 120));
    ASSERT_TRUE(key.Create(nullptr, "", WS_VISIBLE, CRect(10, 10, 90, 60), &host, ID_KEY));
    uitest::Drain();
  }

  CPoint Centre() {
    CRect rc;
    key.GetClientRect(&rc);
    return rc.CenterPoint();
  }

  int Width() {
    CRect rc;
    key.GetClientRect(&rc);
    return rc.Width();
  }

  int Height() {
    CRect rc;
    key.GetClientRect(&rc);
    return rc.Height();
  }

  // The host is declared first so that it is destroyed last, after the button that lives in it.
  CTestHost host;
  CCustomButton key;
};

// Rows of the window that hold pixels of a colour, as bands of adjacent
// rows with the first and last column they reach.
struct Band {
  // All four bounds are inclusive: a band one row high has top equal to bottom.
  int top, bottom, left, right;
};
// Repaints the window, then scans the area row by row. Adjacent rows with ink join one band and a
// row without ink ends it, so ink in rows 5 to 12 and 15 to 22 gives two bands. This is how the
// tests count lines of caption.
std::vector<Band> InkBands(CWnd& wnd, COLORREF ink, const CRect& area) {
  // RDW_UPDATENOW paints before the call returns; without it the pixels read below could be those
  // of the previous state.
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  CClientDC dc(&wnd);
  std::vector<Band> bands;
  bool inBand = false;
  for (int y = area.top; y < area.bottom; ++y) {
    // -1 means that no ink has been found in this row yet.
    int left = -1, right = -1;
    for (int x = area.left; x < area.right; ++x) {
      // A blended pixel such as 60, 60, 255 counts as ink, but a paler 128, 128, 255 does not.
      // Greys fail as well, since their three parts are equal, and this is why a disabled caption
      // yields no band.
      COLORREF c = dc.GetPixel(x, y);
      // Anti-aliased text: mostly the ink's hue.
      if (GetBValue(c) > 128 && GetRValue(c) < 100 && GetGValue(c) < 100 && c != WHITE) {
        if (left < 0) left = x;
        right = x;
      }
      (void)ink;
    }
    if (left >= 0) {
      // The first inked row comes here with inBand false, so bands.back() below never meets an
      // empty vector.
      if (!inBand) bands.push_back(Band{y, y, left, right});
      Band& b = bands.back();
      b.bottom = y;
      b.left = std::min(b.left, left);
      b.right = std::max(b.right, right);
      inBand = true;
    } else {
      inBand = false;
    }
  }
  return bands;
}
// Parents match these messages by number, so a changed value would break handlers without an error
// from the compiler.
TEST(CustomButtonMessages, HaveTheirNumbers) {
  EXPECT_EQ(WM_CUSTOMBUTTON_RCLICK, 1035u);
  EXPECT_EQ(WM_CUSTOMBUTTON_DRAWCAPTION, 1374u);
}

// The handler reads the check state while the command is being delivered. Toggling after the
// command would give FALSE, TRUE instead of TRUE, FALSE.
TEST_F(CustomButtonFixture, ClickTogglesBeforeTheParentHearsOfIt) {
  std::vector<BOOL> checkAtCommand;
  host.m_onCommand = [&](UINT id, UINT code) {
    EXPECT_EQ(id, ID_KEY);
    EXPECT_EQ(code, 0u);
    checkAtCommand.push_back(key.GetCheck());
  };
  uitest::Click(&key);
  uitest::Drain();
  uitest::Click(&key);
  uitest::Drain();
  EXPECT_EQ(checkAtCommand, (std::vector<BOOL>{TRUE, FALSE}));
  ASSERT_FALSE(host.Messages(WM_COMMAND).empty());
  // As with a standard control, lParam carries the handle of the button that sent the command.
  EXPECT_EQ(static_cast<HWND>(host.Messages(WM_COMMAND)[0].lParam), key.m_hWnd);
}

TEST_F(CustomButtonFixture, PressMovedOutGivesNoClickUnlessItComesBack) {
  // Thirty pixels past the right edge, in the button's own coordinates.
  const CPoint outside(Width() + 30, 5);
  uitest::MouseDown(&key, Centre());
  EXPECT_TRUE(key.GetButtonState() & CCustomButton::CBS_PRESSED);
  uitest::MouseMove(&key, outside, MK_LBUTTON);
  // Leaving the button clears the pressed state though the mouse button is still held, so the
  // release that follows neither toggles nor sends a command.
  EXPECT_FALSE(key.GetButtonState() & CCustomButton::CBS_PRESSED);
  uitest::MouseUp(&key, outside);
  uitest::Drain();
  EXPECT_TRUE(host.m_commands.empty());
  EXPECT_FALSE(key.GetCheck());

  uitest::MouseDown(&key, Centre());
  uitest::MouseMove(&key, outside, MK_LBUTTON);
  uitest::MouseMove(&key, Centre(), MK_LBUTTON);
  // The press was kept while the pointer was outside, so coming back restores it without a new
  // button-down.
  EXPECT_TRUE(key.GetButtonState() & CCustomButton::CBS_PRESSED);
  uitest::MouseUp(&key, Centre());
  uitest::Drain();
  EXPECT_EQ(host.m_commands.size(), 1u);
  EXPECT_TRUE(key.GetCheck());
  // Both the pressed and the captured flag must be cleared by the release, or later mouse moves
  // would still be taken for part of this press.
  EXPECT_EQ(key.GetButtonState() & (CCustomButton::CBS_PRESSED | CCustomButton::CBS_CAPTURED), 0u);
}

TEST_F(CustomButtonFixture, RightClickMessageArrivesBeforeTheCommand) {
  host.Record(WM_CUSTOMBUTTON_RCLICK);
  const CPoint at(5, 6);
  uitest::ClickAt(&key, at, uitest::Button::Right);
  uitest::Drain();
  // Exactly two entries, so the size is asserted before they are indexed.
  ASSERT_EQ(host.m_log.size(), 2u);
  EXPECT_EQ(host.m_log[0].message, WM_CUSTOMBUTTON_RCLICK);
  EXPECT_EQ(host.m_log[1].message, WM_COMMAND);
  // The message reports the point in screen coordinates, x in the low word of lParam and y in the
  // high word, so the client point is converted before comparing.
  CPoint screen = at;
  key.ClientToScreen(&screen);
  EXPECT_EQ(host.m_log[0].wParam, ID_KEY);
  EXPECT_EQ(LOWORD(host.m_log[0].lParam), screen.x);
  EXPECT_EQ(HIWORD(host.m_log[0].lParam), screen.y);
  // A right click toggles the check state just as a left click does.
  EXPECT_TRUE(key.GetCheck());
}

// One stroke of the space bar gives a single command and a single toggle, and leaves no pressed
// state behind.
TEST_F(CustomButtonFixture, SpaceBarClicksOnRelease) {
  uitest::Key(&key, VK_SPACE);
  uitest::Drain();
  EXPECT_EQ(host.m_commands.size(), 1u);
  EXPECT_TRUE(key.GetCheck());
  EXPECT_FALSE(key.GetButtonState() & CCustomButton::CBS_PRESSED);
}

TEST_F(CustomButtonFixture, CheckMessageSetsTheStateWithoutACommand) {
  EXPECT_EQ(key.SendMessage(BM_SETCHECK, 1), 0);
  EXPECT_TRUE(key.GetCheck());
  EXPECT_EQ(key.SendMessage(BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
  key.SendMessage(BM_SETCHECK, 0);
  EXPECT_FALSE(key.GetCheck());
  // Pending messages are run first, so a command that had been posted would be seen by the check
  // below.
  uitest::Drain();
  EXPECT_TRUE(host.m_commands.empty());
}

TEST_F(CustomButtonFixture, FaceShowsTheCheckedState) {
  key.SetFaceColor(BLUE);
  key.SetCheckedFaceColor(RED);
  // The point 6, 6 lies inside the frame and the bevel, on the plain face.
  EXPECT_EQ(PixelOf(key, 6, 6), BLUE);
  key.SetCheck(TRUE);
  EXPECT_EQ(PixelOf(key, 6, 6), RED);
  // Sets the face for both states. The button is still checked here, so white replaces the checked
  // red.
  key.SetFaceColors(WHITE);
  EXPECT_EQ(PixelOf(key, 6, 6), WHITE);
  EXPECT_EQ(PixelOf(key, 0, 0), RGB(0, 0, 0));  // the black frame
}

TEST_F(CustomButtonFixture, BevelRaisedSunkenAndPressed) {
  // The bevel is probed at half height: column 0 is the frame, column 1 the left bevel and w - 2
  // the right one.
  const int w = Width(), h = Height();
  // Raised: white at the upper left, grey at the lower right.
  EXPECT_EQ(PixelOf(key, 1, h / 2), WHITE);
  EXPECT_EQ(PixelOf(key, w - 2, h / 2), GREY);
  // Disabled and sunken when disabled: the colours swap.
  key.EnableButton(FALSE);
  EXPECT_FALSE(key.IsButtonEnabled());
  EXPECT_FALSE(key.IsWindowEnabled());
  EXPECT_EQ(PixelOf(key, 1, h / 2), GREY);
  EXPECT_EQ(PixelOf(key, w - 2, h / 2), WHITE);
  key.SetSunkenWhenDisabled(FALSE);
  // The button is still disabled; clearing the option alone brings back the raised look.
  EXPECT_EQ(PixelOf(key, w - 2, h / 2), GREY);
  key.EnableButton(TRUE);
  // Pressed: only the upper-left bevel, grey.
  uitest::MouseDown(&key, Centre());
  EXPECT_EQ(PixelOf(key, 1, h / 2), GREY);
  // While pressed the right bevel is not drawn, and the face colour shows in its place.
  EXPECT_EQ(PixelOf(key, w - 2, h / 2), key.GetCurrentFaceColor());
  uitest::MouseUp(&key, Centre());
  // Without the bevel the face reaches the frame.
  key.SetDrawBevel(FALSE);
  // The release above was a click and toggled the check state, so the expected colour is asked of
  // the button instead of being fixed here.
  EXPECT_EQ(PixelOf(key, 1, h / 2), key.GetCurrentFaceColor());
}

TEST_F(CustomButtonFixture, DisabledCaptionIsGrey) {
  key.SetFaceColors(WHITE);
  key.SetTextColor(BLUE);
  key.SetText("MMMM");
  CRect all(0, 0, Width(), Height());
  // The strokes of an M run from top to bottom, so a line of them has no empty row and forms one
  // band.
  EXPECT_EQ(InkBands(key, BLUE, all).size(), 1u);
  key.EnableButton(FALSE);
  EXPECT_TRUE(InkBands(key, BLUE, all).empty());
  // Some pixel of the caption is the mid grey.
  key.RedrawWindow();
  CClientDC dc(&key);
  bool grey = false;
  // The margin of 5 leaves out the bevel, which has grey of its own and would satisfy the search
  // without any caption.
  for (int y = 5; y < Height() - 5 && !grey; ++y)
    for (int x = 5; x < Width() - 5 && !grey; ++x) grey = dc.GetPixel(x, y) == GREY;
  EXPECT_TRUE(grey);
}

TEST_F(CustomButtonFixture, WrapAtBlankDrawsTwoCentredLines) {
  key.SetFaceColors(WHITE);
  key.SetTextColor(BLUE);
  key.SetWrapAtBlank(TRUE);
  key.SetText("A BBBB");
  // The area inside frame and bevel: 3 pixels in from the left, top and right and 6 up from the
  // bottom. Ink is sought here alone.
  CRect content(3, 3, Width() - 3, Height() - 6);
  auto bands = InkBands(key, BLUE, content);
  // Two bands mean two lines with at least one empty row between them. The count is asserted
  // because both are indexed next.
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_LT(bands[0].bottom, bands[1].top);
  // The short first word over the longer second, both centred.
  EXPECT_LT(bands[0].right - bands[0].left, bands[1].right - bands[1].left);
  const int mid = (content.left + content.right) / 2;
  // Centres are compared within 2 pixels, since halving odd widths and the space around glyphs
  // shift them a little.
  for (const Band& b : bands) EXPECT_NEAR((b.left + b.right) / 2, mid, 2);
  // The pair is centred vertically in the content.
  EXPECT_NEAR((bands[0].top + bands[1].bottom) / 2, (content.top + content.bottom) / 2, 3);

  key.SetWrapAtBlank(FALSE);
  EXPECT_EQ(InkBands(key, BLUE, content).size(), 1u);
}

TEST_F(CustomButtonFixture, ParentMayDrawTheCaption) {
  key.SetFaceColors(WHITE);
  key.SetTextColor(BLUE);
  key.SetText("KEY");
  CString offered;
  bool hadRect = false, hadDC = false;
  // The handler captures this by reference. A nonzero answer tells the button that the parent has
  // drawn the caption, and 0 leaves the drawing to the button.
  LRESULT answer = 1;
  host.Handle(WM_CUSTOMBUTTON_DRAWCAPTION, [&](WPARAM w, LPARAM l) -> LRESULT {
    EXPECT_EQ(w, ID_KEY);
    auto* rec = reinterpret_cast<CustomButtonCaption*>(l);
    // The text is copied out while the message is being handled; of the other two pointers only
    // their presence is noted.
    offered = rec->pszText;
    hadRect = rec->pRect != nullptr;
    hadDC = rec->pDC != nullptr;
    return answer;
  });
  CRect all(0, 0, Width(), Height());
  // The repaint inside InkBands is what sends the message, so the values noted by the handler can
  // be checked only after it.
  EXPECT_TRUE(InkBands(key, BLUE, all).empty());
  EXPECT_EQ(offered, CString("KEY"));
  EXPECT_TRUE(hadRect);
  EXPECT_TRUE(hadDC);
  answer = 0;
  // The same handler now answers 0, and the caption appears.
  EXPECT_EQ(InkBands(key, BLUE, all).size(), 1u);
}

TEST_F(CustomButtonFixture, BitmapPlacementAndFit) {
  CBitmap bmp;
  std::vector<BYTE> bits(10 * 5 * 4);
  for (size_t i = 0; i < bits.size(); i += 4) {
    bits[i] = 0;
    bits[i + 1] = 0;
    bits[i + 2] = 255;
    bits[i + 3] = 255;
  }
  ASSERT_TRUE(bmp.CreateBitmap(10, 5, 1, 32, bits.data()));
  key.SetFaceColors(WHITE);
  key.SetBitmap(&bmp, 10, 5, SRCCOPY);
  key.SetBitmapPlacement(0, 0, 50, 50);
  // The 150 is out of range, and the 10, 10 before it must not be taken either: they would move
  // the picture away from the upper left corner probed below.
  key.SetBitmapPlacement(10, 10, 150, 10);  // ignored as a whole
  // Content size by the same insets, 3 + 3 across and 3 + 6 down. A client of 80 by 50 gives 74 by
  // 41.
  const int cw = Width() - 6, ch = Height() - 9;
  // Fit mode 1: the upper-left quarter of the content (height + 3).
  EXPECT_EQ(PixelOf(key, 3 + 1, 3 + 1), RED);
  // With those numbers the probe is at 38, 24, just inside the right and lower edge of the
  // quarter; the next one, at x 43, is past it.
  EXPECT_EQ(PixelOf(key, 3 + cw / 2 - 2, 3 + ch / 2 + 1), RED);
  EXPECT_EQ(PixelOf(key, 3 + cw / 2 + 3, 3 + 1), WHITE);
  // Scaled to fit, centred: the middle is red, the left edge is face.
  EXPECT_EQ(key.SetBitmapFitMode(2), 1);
  // Both setters return the former setting: fit mode 1 above, not centred here.
  EXPECT_FALSE(key.SetBitmapCentred(TRUE));
  EXPECT_EQ(PixelOf(key, 3 + cw / 2, 3 + ch / 2), RED);
  // The smaller ratio keeps the proportions. For 74 by 41 it is 7.4 and not 8.2, so the picture is
  // 73 wide, starts at x 3 + 37 - 36 = 4, and the last probe, at x 2, lies to its left.
  const double s = std::min(cw / 10.0, ch / 5.0);
  const int bw = static_cast<int>(10 * s - 1);
  EXPECT_EQ(PixelOf(key, 3 + (cw / 2 - bw / 2) - 2, 3 + ch / 2), WHITE);
}

// The first blank is replaced by a line break and later ones stay, as in "B C". A leading blank
// therefore leaves an empty first line.
TEST(CustomButtonText, BreakAtFirstBlank) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"ONE TWO", "ONE\n\rTWO"}, {"NOBLANK", "NOBLANK"}, {"A B C", "A\n\rB C"}, {" LEAD", "\n\rLEAD"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CCustomButton::BreakAtFirstBlank(c.in), CString(c.out)) << c.in;
  // Any caption up to 253 characters is broken; a longer one is not.
  std::string longest = std::string(200, 'X') + " " + std::string(52, 'Y');
  ASSERT_EQ(longest.size(), 253u);
  CString broken = CCustomButton::BreakAtFirstBlank(longest.c_str());
  // 200 + 1 + 52 is 253 characters. One blank becomes the two characters of the break, which makes
  // 254.
  EXPECT_EQ(broken.GetLength(), 254);
  EXPECT_EQ(broken.Find("\n\r"), 200);
  std::string tooLong = longest + "Y";
  // At 254 characters the caption comes back whole, with its blank still in place.
  EXPECT_EQ(CCustomButton::BreakAtFirstBlank(tooLong.c_str()), CString(tooLong.c_str()));
}

// The layout choice against the measured caption, in fonts of 11 and 22
// pixels.
TEST(CustomButtonLayout, ChoosesByWhatFits) {
  // There is no fixture here to start the user interface, so the test does it before creating
  // fonts.
  uitest::InitUi();
  CFont small, large;
  // A negative height asks for the height of the characters, not of the whole cell with its
  // leading.
  ASSERT_TRUE(small.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif"));
  ASSERT_TRUE(large.CreateFont(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif"));
  HICON icon = SolidIcon(32, RED);
  CDC dc;
  // An information context is enough, as text is measured here and nothing is painted.
  ASSERT_TRUE(dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr));

  struct Case {
    const char* caption;
    bool icon;
    bool wrap;
    CFont* font;
    int width, height;
    int layout;
  };
  // The icon is 32 pixels high. A height of 60 leaves room for a line under it, while 30 cannot
  // hold even the icon, and 40 leaves 8 pixels, too few for the two lines of "LONG NAME".
  const Case cases[] = {
      {"", true, false, &small, 80, 50, CCustomButton::LAYOUT_ICON},
      {"", false, false, &small, 80, 50, CCustomButton::LAYOUT_NOFIT},
      {"KEY", false, false, &small, 80, 20, CCustomButton::LAYOUT_LINE},
      {"A MUCH LONGER NAME", false, false, &small, 40, 20, CCustomButton::LAYOUT_NOFIT},
      {"LONG NAME", false, true, &small, 45, 40, CCustomButton::LAYOUT_LINES},
      {"KEY", true, false, &small, 80, 60, CCustomButton::LAYOUT_ICON_CAPTION},
      // The icon does not fit with the caption: it is dropped.
      {"KEY", true, false, &small, 80, 30, CCustomButton::LAYOUT_LINE},
      {"LONG NAME", true, true, &small, 45, 40, CCustomButton::LAYOUT_LINES},
      // From 20 pixels up the caption alone goes on one line whatever fits.
      {"KEY", true, false, &large, 80, 40, CCustomButton::LAYOUT_NOFIT},
  };
  for (const Case& c : cases) {
    // A new button for each case, so that no icon or caption is carried over from the one before.
    CCustomButton key;
    key.SetText(c.caption);
    if (c.icon) key.SetIcon(icon);
    key.SetWrapAtBlank(c.wrap);
    // ChooseLayout measures with the font selected in the context it is given, so the font must be
    // selected before the call.
    CFont* old = dc.SelectObject(c.font);
    EXPECT_EQ(key.ChooseLayout(&dc, CRect(0, 0, c.width, c.height)), c.layout)
        << c.caption << " " << c.width << "x" << c.height << " icon " << c.icon;
    // Puts the former font back, so neither test font is still selected when it is destroyed.
    dc.SelectObject(old);
  }
  // The buttons that were given the icon went out of scope inside the loop, so none refers to it
  // any more.
  DestroyIcon(icon);
}

TEST(CustomButtonLayout, SizeSlackWidensWhatFits) {
  uitest::InitUi();
  CDC dc;
  ASSERT_TRUE(dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr));
  CCustomButton key;
  key.SetText("SLACK");
  const CSize ext = dc.GetTextExtent("SLACK");
  // Four pixels narrower than the measured text but exactly as high, so width alone decides.
  const CRect tight(0, 0, ext.cx - 4, ext.cy);
  EXPECT_EQ(key.ChooseLayout(&dc, tight), CCustomButton::LAYOUT_NOFIT);
  key.SetSizeSlack(4, 0);
  // The slack of 4 makes up for the missing 4 pixels, and an exact fit counts as fitting.
  EXPECT_EQ(key.ChooseLayout(&dc, tight), CCustomButton::LAYOUT_LINE);
}

// The result is 1 when the caption fits the button as it stands and 0 when it does not. An empty
// caption fits, and with wrapping on, a caption of two words may use two lines.
TEST_F(CustomButtonFixture, MeasureCaptionTellsWhetherTheNameFits) {
  EXPECT_EQ(key.MeasureCaption(), 1);  // empty
  key.SetText("KEY");
  EXPECT_EQ(key.MeasureCaption(), 1);
  key.SetText("A NAME FAR TOO LONG FOR THIS KEY");
  EXPECT_EQ(key.MeasureCaption(), 0);
  key.SetWrapAtBlank(TRUE);
  key.SetText("TWO WORDS");
  EXPECT_EQ(key.MeasureCaption(), 1);
}


// A key as a screen reader reads it: a button named by its caption (a
// caption on two lines read as one), lit while checked, the change
// announced, and pressed from the reader as a click.
TEST_F(CustomButtonFixture, AKeyReadsAsAButtonNamedByItsCaptionAndLitWhileChecked) {
  key.SetText("CAM\r\n1");
  // The checked face must differ from the normal one, or the button would not read as checked
  // later on.
  key.SetCheckedFaceColor(RGB(255, 200, 0));
  uitest::AccessibleNode node = uitest::ReadAccessible(&key);
  EXPECT_EQ(node.role, "PushButton");
  EXPECT_EQ(node.name, "CAM 1");
  EXPECT_FALSE(node.Has("checked"));
  {
    // The recorder is created before the change, so that it is listening when SetCheck announces
    // it.
    uitest::AccessibleEvents events;
    key.SetCheck(TRUE);
    EXPECT_TRUE(events.Saw("StateChanged PushButton 'CAM 1'")) << ::testing::PrintToString(events.Lines());
  }
  node = uitest::ReadAccessible(&key);
  EXPECT_TRUE(node.Has("checked"));
  EXPECT_TRUE(node.Has("active"));
  key.EnableButton(FALSE);
  EXPECT_TRUE(uitest::ReadAccessible(&key).Has("disabled"));
}

// A key reads checked only while it is drawn lit: the panel sheets check
// every key once and light them by their colours, so a checked key whose
// faces are one colour looks, and reads, unlit.
TEST_F(CustomButtonFixture, AKeyReadsCheckedOnlyWhileItIsDrawnInItsLitColour) {
  // Only a checked button whose two faces differ counts as lit. The last case has the bright
  // colour but has it for both states, so it reads unchecked like the first.
  struct Case {
    const char* name;
    COLORREF face, checkedFace;
    BOOL check;
    bool checked;
  } cases[] = {
      {"checked, one face for both", RGB(0, 128, 0), RGB(0, 128, 0), TRUE, false},
      {"checked, the lit face", RGB(0, 128, 0), RGB(255, 255, 0), TRUE, true},
      {"not checked, a lit face kept for the check", RGB(0, 128, 0), RGB(255, 255, 0), FALSE, false},
      {"checked, relit by the owner's colours", RGB(255, 255, 0), RGB(255, 255, 0), TRUE, false},
  };
  key.SetText("VTR 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One button serves all the cases, so both colours and the check state are set anew each time.
    key.SetFaceColor(c.face);
    key.SetCheckedFaceColor(c.checkedFace);
    key.SetCheck(c.check);
    const uitest::AccessibleNode node = uitest::ReadAccessible(&key);
    EXPECT_EQ(node.Has("checked"), c.checked);
    // The two states go together: a lit button has both and an unlit one has neither.
    EXPECT_EQ(node.Has("active"), c.checked);
    EXPECT_EQ(node.name, "VTR 1");
  }
}

}  // namespace
