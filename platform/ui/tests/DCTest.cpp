// Drawing follows the system's pixel rules: which pixels shapes and lines
// cover, how raster operations and monochrome conversions combine pixels,
// how text is measured, broken and placed, and what printing writes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/testing/TestEnv.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory context with a colour bitmap filled with one colour.
struct Canvas {
  // Members are destroyed in reverse order, so the bitmap goes before the context; the destructor
  // therefore selects the old bitmap back first, and the bitmap is no longer in use when it is
  // deleted.
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  Canvas(int w, int h, COLORREF fill = kWhite) {
    uitest::InitUi();
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateBitmap(w, h, 1, 32, nullptr);
    old = dc.SelectObject(&bmp);
    // Besides clearing the pixels, this leaves the fill as the context's background colour, so a
    // test that depends on another one sets it after building the canvas.
    dc.FillSolidRect(0, 0, w, h, fill);
  }
  ~Canvas() { dc.SelectObject(old); }
  COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
  // Columns of the canvas that hold a pixel other than the fill colour.
  int RightmostInk(int w, int h, COLORREF fill = kWhite) {
    // Stays -1 when no pixel differs from the fill; otherwise the result is the largest column
    // found in any row, counted from 0.
    int right = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (At(x, y) != fill) right = std::max(right, x);
    return right;
  }
};

TEST(DCShapes, RectangleCoversLeftTopButNotRightBottom) {
  Canvas c(10, 10);
  c.dc.SelectStockObject(BLACK_PEN);
  c.dc.SelectStockObject(NULL_BRUSH);
  // The right and bottom bounds are exclusive: from 2 to 6 the outline runs through columns and
  // rows 2 to 5, so (5, 5) is its last corner and (6, 6) is untouched.
  c.dc.Rectangle(2, 2, 6, 6);
  EXPECT_EQ(c.At(2, 2), kBlack);
  EXPECT_EQ(c.At(5, 5), kBlack);
  EXPECT_EQ(c.At(5, 2), kBlack);
  EXPECT_EQ(c.At(6, 6), kWhite);
  EXPECT_EQ(c.At(6, 2), kWhite);
  EXPECT_EQ(c.At(3, 3), kWhite) << "a null brush leaves the inside";
}

TEST(DCShapes, NullPenRectangleIsOnePixelSmaller) {
  Canvas c(10, 10);
  c.dc.SelectStockObject(NULL_PEN);
  c.dc.SelectStockObject(BLACK_BRUSH);
  // With a visible pen this call would reach column and row 4. Without one the fill stops one
  // pixel earlier and covers 1 to 3.
  c.dc.Rectangle(1, 1, 5, 5);
  EXPECT_EQ(c.At(1, 1), kBlack);
  EXPECT_EQ(c.At(3, 3), kBlack);
  EXPECT_EQ(c.At(4, 3), kWhite);
  EXPECT_EQ(c.At(3, 4), kWhite);
}

TEST(DCShapes, LinesLeaveOutTheirEndPoint) {
  Canvas c(10, 10);
  c.dc.SelectStockObject(BLACK_PEN);
  c.dc.MoveTo(0, 0);
  c.dc.LineTo(5, 0);
  EXPECT_EQ(c.At(4, 0), kBlack);
  EXPECT_EQ(c.At(5, 0), kWhite);
  EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(5, 0));
  // No MoveTo comes before this line, so it starts at (5, 0), the point the first line left out,
  // and paints it.
  c.dc.LineTo(5, 5);
  EXPECT_EQ(c.At(5, 0), kBlack) << "the next line starts where the last one stopped";
  EXPECT_EQ(c.At(5, 5), kWhite);
}

TEST(DCShapes, XorPenDrawnTwiceRestores) {
  Canvas c(10, 10, RGB(10, 200, 30));
  CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
  c.dc.SelectObject(&pen);
  // The pen's bits are combined with the pixel by exclusive or. Red 10 becomes 245 under 255 on
  // the first pass and 10 again on the second, and the other channels follow the same way.
  c.dc.SetROP2(R2_XORPEN);
  for (int i = 0; i < 2; ++i) {
    // LineTo moves the current position, so each pass has to return to the start to cover the same
    // pixels; otherwise the second line would not undo the first.
    c.dc.MoveTo(1, 5);
    c.dc.LineTo(8, 5);
  }
  EXPECT_EQ(c.At(3, 5), RGB(10, 200, 30));
}

TEST(DCShapes, FocusRectDrawnTwiceRestores) {
  Canvas c(20, 20, RGB(50, 60, 70));
  CRect r(2, 2, 15, 12);
  c.dc.DrawFocusRect(&r);
  // One changed pixel along the top edge is enough here, because a focus rectangle is dotted and
  // some pixels of the edge may keep their colour.
  bool changed = false;
  for (int x = 2; x < 15; ++x) changed = changed || c.At(x, 2) != RGB(50, 60, 70);
  EXPECT_TRUE(changed);
  c.dc.DrawFocusRect(&r);
  for (int x = 2; x < 15; ++x) EXPECT_EQ(c.At(x, 2), RGB(50, 60, 70));
}

TEST(DCShapes, FillSolidRectMakesItsColourTheBackground) {
  Canvas c(4, 4);
  c.dc.FillSolidRect(0, 0, 2, 2, RGB(1, 2, 3));
  EXPECT_EQ(c.dc.GetBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(c.At(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(c.At(2, 2), kWhite);
}

TEST(DCShapes, Draw3dRectPutsColoursOnTheirEdges) {
  Canvas c(10, 10);
  // The third and fourth arguments are a width and a height, unlike Rectangle's right and bottom.
  // Starting at 1 with size 6, the frame covers 1 to 6, so (6, 6) is its last pixel.
  c.dc.Draw3dRect(1, 1, 6, 6, RGB(255, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(c.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(c.At(1, 5), RGB(255, 0, 0));
  EXPECT_EQ(c.At(6, 1), RGB(0, 0, 255));
  EXPECT_EQ(c.At(6, 6), RGB(0, 0, 255));
  EXPECT_EQ(c.At(3, 3), kWhite);
}

// One raster operation on one pixel: source S, destination D, brush P.
struct RopCase {
  const char* name;
  DWORD rop;
  COLORREF expected;
};

constexpr COLORREF S = RGB(0xF0, 0x0F, 0x33);
constexpr COLORREF D = RGB(0xAA, 0x55, 0x0F);
constexpr COLORREF P = RGB(0xCC, 0x33, 0xFF);
// A COLORREF keeps its top byte zero, but ~ on a DWORD sets it. S is 0x00330FF0, so ~S is
// 0xFFCCF00F, and the mask leaves 0xCCF00F, which GetPixel can match.
constexpr COLORREF Bits(DWORD v) { return v & 0xFFFFFF; }

class RasterOpTest : public ::testing::TestWithParam<RopCase> {};

TEST_P(RasterOpTest, CombinesSourceDestinationAndBrushBitwise) {
  const RopCase& rc = GetParam();
  Canvas src(4, 4, S);
  Canvas dst(4, 4, D);
  CBrush brush(P);
  dst.dc.SelectObject(&brush);
  // The 2 by 2 block starts at (1, 1), which leaves (0, 0) outside to show that the operation
  // stays in bounds. The source is passed for each case, even for codes such as PATCOPY or
  // DSTINVERT that don't use it.
  dst.dc.BitBlt(1, 1, 2, 2, &src.dc, 0, 0, rc.rop);
  EXPECT_EQ(dst.At(1, 1), rc.expected) << rc.name;
  EXPECT_EQ(dst.At(0, 0), D) << "outside the rectangle nothing changes";
}

// Expected values are worked out from the same three colours. For SRCINVERT, red is 0xF0 ^ 0xAA =
// 0x5A and blue is 0x33 ^ 0x0F = 0x3C. The lambda turns each name into a test name suffix, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RasterOpTest,
    ::testing::Values(RopCase{"SRCCOPY", SRCCOPY, S}, RopCase{"SRCPAINT", SRCPAINT, Bits(S | D)},
                      RopCase{"SRCAND", SRCAND, Bits(S & D)}, RopCase{"SRCINVERT", SRCINVERT, Bits(S ^ D)},
                      RopCase{"SRCERASE", SRCERASE, Bits(S & ~D)}, RopCase{"NOTSRCCOPY", NOTSRCCOPY, Bits(~S)},
                      RopCase{"NOTSRCERASE", NOTSRCERASE, Bits(~(S | D))}, RopCase{"MERGECOPY", MERGECOPY, Bits(P & S)},
                      RopCase{"MERGEPAINT", MERGEPAINT, Bits(~S | D)}, RopCase{"PATCOPY", PATCOPY, P},
                      RopCase{"PATPAINT", PATPAINT, Bits(P | ~S | D)}, RopCase{"PATINVERT", PATINVERT, Bits(P ^ D)},
                      RopCase{"DSTINVERT", DSTINVERT, Bits(~D)}, RopCase{"BLACKNESS", BLACKNESS, 0},
                      RopCase{"WHITENESS", WHITENESS, 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DCBlits, ColourToMonochromeMakesTheBackgroundColourWhite) {
  Canvas src(3, 1, RGB(9, 9, 9));
  src.dc.SetPixel(1, 0, RGB(200, 0, 0));
  // The background colour that decides the conversion is read from the source context, not from
  // the monochrome one. Pixels equal to it become white and the rest black, so the red pixel at 1
  // turns black.
  src.dc.SetBkColor(RGB(9, 9, 9));
  CDC mono;
  mono.CreateCompatibleDC(nullptr);
  CBitmap bits;
  // One plane with one bit per pixel; selecting this bitmap is what makes the context report a
  // depth of 1 below.
  bits.CreateBitmap(3, 1, 1, 1, nullptr);
  CBitmap* old = mono.SelectObject(&bits);
  mono.BitBlt(0, 0, 3, 1, &src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(mono.GetPixel(0, 0), kWhite);
  EXPECT_EQ(mono.GetPixel(1, 0), kBlack);
  EXPECT_EQ(mono.GetDeviceCaps(BITSPIXEL), 1);
  mono.SelectObject(old);
}

TEST(DCBlits, MonochromeToColourUsesTextAndBackgroundColours) {
  CDC mono;
  uitest::InitUi();
  mono.CreateCompatibleDC(nullptr);
  // Rows of such a bitmap are padded to 16 bits, so three pixels need two bytes. The highest bit
  // is the leftmost pixel: 0x40 is 0100 0000.
  const BYTE bits[2] = {0x40, 0x00};  // pixel 1 set (white), pixels 0 and 2 clear (black)
  CBitmap mask;
  mask.CreateBitmap(3, 1, 1, 1, bits);
  CBitmap* old = mono.SelectObject(&mask);
  Canvas dst(3, 1);
  // In this direction the colours come from the destination context: clear bits take its text
  // colour and set bits its background colour.
  dst.dc.SetTextColor(RGB(255, 0, 0));
  dst.dc.SetBkColor(RGB(0, 0, 255));
  dst.dc.BitBlt(0, 0, 3, 1, &mono, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 0, 255));
  mono.SelectObject(old);
}

TEST(DCBlits, StretchBltWithNegativeWidthMirrors) {
  Canvas src(2, 1);
  src.dc.SetPixel(0, 0, RGB(255, 0, 0));
  src.dc.SetPixel(1, 0, RGB(0, 255, 0));
  Canvas dst(4, 1);
  // A width of -4 from x = 3 runs leftwards through columns 3 to 0. The red source pixel is
  // stretched over 3 and 2, the green one over 1 and 0.
  dst.dc.StretchBlt(3, 0, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(dst.At(3, 0), RGB(255, 0, 0));
}

TEST(DCBlits, TransparentBltSkipsTheKeyColour) {
  Canvas src(2, 1, RGB(255, 0, 255));
  src.dc.SetPixel(1, 0, RGB(0, 0, 0));
  Canvas dst(2, 1, RGB(7, 7, 7));
  dst.dc.TransparentBlt(0, 0, 2, 1, &src.dc, 0, 0, 2, 1, RGB(255, 0, 255));
  EXPECT_EQ(dst.At(0, 0), RGB(7, 7, 7));
  EXPECT_EQ(dst.At(1, 0), kBlack);
}

TEST(DCText, DialogFontHasTheFixedBaseUnits) {
  uitest::InitUi();
  LONG bu = GetDialogBaseUnits();
  // The low word holds the horizontal base unit and the high word the vertical one.
  EXPECT_EQ(LOWORD(bu), 6);
  EXPECT_EQ(HIWORD(bu), 13);
  CDC dc;
  dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CFont f;
  // The size is in tenths of a point, so 80 is 8 points, or about 11 pixels at 96 to the inch. The
  // height of 13 checked below also includes the internal leading.
  f.CreatePointFont(80, "MS Sans Serif");
  dc.SelectObject(&f);
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  EXPECT_EQ(tm.tmHeight, 13);
}

TEST(DCText, FaceNamesMapToBundledFaces) {
  struct Case {
    const char* face;
    // The last entry shows the fallback: a name that isn't known gets the same face as Arial.
    const char* bundled;
  } cases[] = {{"MS Sans Serif", "DejaVu Sans Condensed"}, {"Tahoma", "DejaVu Sans Condensed"},
               {"Arial", "DejaVu Sans"},                   {"Courier New", "DejaVu Sans Mono"},
               {"Times New Roman", "DejaVu Serif"},        {"No Such Face", "DejaVu Sans"}};
  for (const auto& c : cases) EXPECT_EQ(MapFontFace(c.face), CString(c.bundled)) << c.face;
  uitest::InitUi();
  CDC dc;
  dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CFont mono;
  mono.CreatePointFont(100, "Courier New");
  dc.SelectObject(&mono);
  // The narrowest and widest letters are compared because a proportional face would give them
  // clearly different widths.
  EXPECT_EQ(dc.GetTextExtent("iiii").cx, dc.GetTextExtent("WWWW").cx) << "a fixed face keeps every width";
}

TEST(DCText, LineBreaksOfEveryKindMakeLines) {
  uitest::InitUi();
  CDC dc;
  dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  struct Case {
    const char* text;
    int lines;
  } cases[] = {{"one", 1}, {"a\nb", 2}, {"a\r\nb", 2}, {"a\rb", 2}, {"a\n\rb", 2}, {"a\n\nb", 3}, {"a\r\n\r\nb\n", 4}};
  for (const auto& c : cases) {
    // DT_CALCRECT draws nothing and writes the measured size back into the rectangle, so each case
    // starts with a fresh one.
    CRect r(0, 0, 500, 0);
    int h = dc.DrawText(c.text, -1, &r, DT_CALCRECT);
    EXPECT_EQ(h, c.lines * tm.tmHeight) << c.text;
    EXPECT_EQ(r.Height(), c.lines * tm.tmHeight) << c.text;
  }
  CRect single(0, 0, 500, 0);
  EXPECT_EQ(dc.DrawText("a\nb", -1, &single, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
}

TEST(DCText, WordBreakWrapsBetweenWords) {
  uitest::InitUi();
  CDC dc;
  dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // Wide enough for the wider of the two expected lines, with 2 pixels to spare, but too narrow
  // for a third word. The text must therefore break after "beta".
  CSize word(std::max(dc.GetTextExtent("alpha beta").cx, dc.GetTextExtent("gamma delta").cx), 0);
  CRect r(0, 0, word.cx + 2, 0);
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  int h = dc.DrawText("alpha beta gamma delta", -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, 2 * tm.tmHeight);
  EXPECT_LE(r.Width(), word.cx + 2);
}

TEST(DCText, PrefixesAreHiddenAndDoubledAmpersandsStay) {
  uitest::InitUi();
  CDC dc;
  dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // Each call overwrites its rectangle with the measured width, so the three cases can't share
  // one. GetTextExtent gives ampersands no special meaning, which makes it the yardstick for what
  // DrawText should leave visible.
  CRect a(0, 0, 500, 0), b(0, 0, 500, 0), c(0, 0, 500, 0);
  dc.DrawText("&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.Width(), dc.GetTextExtent("File").cx);
  dc.DrawText("&File", -1, &b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(b.Width(), dc.GetTextExtent("&File").cx);
  dc.DrawText("A&&B", -1, &c, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(c.Width(), dc.GetTextExtent("A&B").cx);
}

TEST(DCText, EndEllipsisKeepsTextInsideItsRectangle) {
  Canvas c(200, 20);
  c.dc.SetBkMode(TRANSPARENT);
  CRect r(0, 0, 40, 20);
  // DT_NOCLIP matters here: with clipping, no ink could pass column 40 in either drawing, and the
  // shortening by the ellipsis could not be told apart from a cut.
  c.dc.DrawText("A rather long caption", -1, &r, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
  EXPECT_LT(c.RightmostInk(200, 20), 40);
  Canvas d(200, 20);
  d.dc.SetBkMode(TRANSPARENT);
  d.dc.DrawText("A rather long caption", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(d.RightmostInk(200, 20), 40) << "without the ellipsis the text runs on";
}

TEST(DCText, RightAlignedTextEndsAtItsPoint) {
  Canvas c(100, 20);
  c.dc.SetBkMode(TRANSPARENT);
  c.dc.SetTextAlign(TA_RIGHT | TA_TOP);
  c.dc.TextOut(60, 2, "Wide");
  int right = c.RightmostInk(100, 20);
  // The reference point is an exclusive right end, so the ink stops before 60. The lower bound of
  // 55 leaves a few columns for the blank space at the side of the last letter.
  EXPECT_LT(right, 60);
  EXPECT_GE(right, 55);
}

TEST(DCText, OpaqueTextFillsItsCellWithTheBackground) {
  Canvas c(60, 20);
  c.dc.SetBkMode(OPAQUE);
  c.dc.SetBkColor(RGB(0, 255, 0));
  c.dc.TextOut(0, 0, "ab");
  CSize ext = c.dc.GetTextExtent("ab");
  // Counted along the bottom row of the cell, where "ab" has no descenders, so the background
  // should show through. More than half is asked for rather than the full width.
  int green = 0;
  for (int x = 0; x < ext.cx; ++x)
    if (c.At(x, ext.cy - 1) == RGB(0, 255, 0)) ++green;
  EXPECT_GT(green, ext.cx / 2);
  EXPECT_EQ(c.At(ext.cx + 2, 1), kWhite);
}

TEST(DCPrint, PrinterContextWritesAPdf) {
  uitest::InitUi();
  std::string path = testenv::MakeTempDir("pdf") + "/page.pdf";
  CDC dc;
  ASSERT_TRUE(dc.CreateDC("PDF", "PDF", path.c_str(), nullptr));
  EXPECT_TRUE(dc.IsPrinting());
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
  DOCINFO di{};
  di.cbSize = sizeof di;
  di.lpszDocName = "Test";
  ASSERT_GT(dc.StartDoc(&di), 0);
  ASSERT_GT(dc.StartPage(), 0);
  // Coordinates are device pixels at 300 to the inch, so 100 is a third of an inch from the edge.
  dc.TextOut(100, 100, "Printed text");
  dc.Rectangle(100, 200, 600, 400);
  dc.EndPage();
  dc.StartPage();
  dc.TextOut(100, 100, "Second page");
  dc.EndPage();
  dc.EndDoc();
  std::ifstream in(path, std::ios::binary);
  // Filled with five zero characters first, so a missing or shorter file leaves some of them in
  // place and the comparison fails.
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

// A context reports the display it shows on, whatever surface it draws to:
// programs pick their layouts and fonts by the screen's width and dots per
// inch, asked of a window's context as often as of the screen's. Only a
// printer reports its own page.
TEST(DCDeviceCaps, EveryContextButAPrintersDescribesTheScreen) {
  uitest::InitUi();
  // Set before the window and the contexts are created, and removed at the end so that later tests
  // in the same process don't inherit this screen size.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "caps", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
  struct Caps {
    int horzRes, vertRes, logPixelsX, logPixelsY, horzSizeMm;
  };
  // Taking a const reference lets the cases pass a temporary CClientDC or CWindowDC, which lives
  // until the five values have been read.
  const auto capsOf = [](const CDC& dc) {
    return Caps{dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(LOGPIXELSX),
                dc.GetDeviceCaps(LOGPIXELSY), dc.GetDeviceCaps(HORZSIZE)};
  };
  const struct {
    const char* kind;
    // The lambdas hold the window by reference and build their contexts only when called, so the
    // loop below must run before the window is destroyed.
    std::function<Caps()> read;
  } cases[] = {
      {"the screen's information context",
       [&] {
         CDC dc;
         dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
         return capsOf(dc);
       }},
      {"a client context of no window", [&] { return capsOf(CClientDC(nullptr)); }},
      {"a window's client area", [&] { return capsOf(CClientDC(&top)); }},
      {"a window's whole area", [&] { return capsOf(CWindowDC(&top)); }},
      {"a bitmap in a memory context made for a window's",
       [&] {
         CClientDC window(&top);
         CDC memory;
         memory.CreateCompatibleDC(&window);
         CBitmap bitmap;
         // The size of 40 by 30 differs from the screen on purpose: a context that answered from
         // its selected bitmap would report a width of 40 instead of 1366.
         bitmap.CreateCompatibleBitmap(&window, 40, 30);
         CBitmap* old = memory.SelectObject(&bitmap);
         const Caps caps = capsOf(memory);
         // The values are read while the bitmap is selected, and the old one is put back before
         // the bitmap is destroyed on return.
         memory.SelectObject(old);
         return caps;
       }},
      {"a memory context with its first 1 x 1 bitmap",
       [&] {
         CDC memory;
         memory.CreateCompatibleDC(nullptr);
         return capsOf(memory);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Caps caps = c.read();
    EXPECT_EQ(caps.horzRes, 1366);
    EXPECT_EQ(caps.vertRes, 768);
    EXPECT_EQ(caps.logPixelsX, 96);
    EXPECT_EQ(caps.logPixelsY, 96);
    // 1366 / 96 * 25.4 is 361.4, reported as whole millimetres.
    EXPECT_EQ(caps.horzSizeMm, 361) << "1366 pixels at 96 to the inch";
  }
  CDC printer;
  ASSERT_TRUE(printer.CreateDC("PDF", "PDF", nullptr, nullptr));
  const Caps page = capsOf(printer);
  EXPECT_EQ(page.logPixelsX, 300);
  EXPECT_EQ(page.logPixelsY, 300);
  EXPECT_GT(page.horzRes, 2000) << "the printable width of an A4 page at 300 to the inch";
  // A4 paper is 210 mm wide, which is 2480 pixels at 300 to the inch. The printable width may be
  // smaller by the margins but not larger.
  EXPECT_LE(page.horzRes, 2480);
  EXPECT_GT(page.vertRes, page.horzRes) << "a portrait page";
  printer.DeleteDC();
  top.DestroyWindow();
  unsetenv("VT_SCREEN_SIZE");
}

// A document started without a file goes to the user's own data folder, not
// to the shared temporary one: there a link planted under the document's
// name would have taken the printout wherever it points.
TEST(DCPrint, ADocumentWithoutAFileIsPrintedInTheUsersOwnFolder) {
  uitest::InitUi();
  const std::string shared = testenv::MakeTempDir("shared");
  const std::string victim = testenv::MakeTempDir("victim") + "/precious.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before anything reads it.
  std::ofstream(victim) << "keep me";
  // The link bears the file name expected for the document "Key Caps", with the space turned into
  // an underscore. Under any other name it would not be in the way, and the test would prove
  // nothing.
  ASSERT_EQ(symlink(victim.c_str(), (shared + "/Key_Caps.pdf").c_str()), 0);
  const char* oldTmp = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer returned by getenv. Afterwards oldTmp is only
  // compared with null, to tell an unset variable from an empty one.
  const std::string keep = oldTmp ? oldTmp : "";
  setenv("TMPDIR", shared.c_str(), 1);
  CDC dc;
  // With no output file given here, the name has to come from the title passed to StartDoc.
  ASSERT_TRUE(dc.CreateDC("PDF", "PDF", nullptr, nullptr));
  ASSERT_GT(dc.StartDoc("Key Caps"), 0);
  ASSERT_GT(dc.StartPage(), 0);
  dc.TextOut(100, 100, "Printed text");
  dc.EndPage();
  dc.EndDoc();
  dc.DeleteDC();
  // Restored only after the context is deleted, so the whole print job runs with TMPDIR pointing
  // at the folder that holds the link.
  if (oldTmp)
    setenv("TMPDIR", keep.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::ifstream planted(victim);
  std::string text;
  std::getline(planted, text);
  EXPECT_EQ(text, "keep me");
  // XDG_DATA_HOME must be set in the test environment, since a std::string can't be built from a
  // null pointer.
  const std::string printed = std::string(std::getenv("XDG_DATA_HOME")) + "/vantrel/Key_Caps.pdf";
  EXPECT_EQ(std::string(DefaultPrintFile("Key Caps")), printed);
  std::ifstream in(printed, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  // Removed so that a file left by this run can't satisfy the check in a later one.
  std::remove(printed.c_str());
}

}  // namespace
