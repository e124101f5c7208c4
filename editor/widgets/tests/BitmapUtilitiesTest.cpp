/*
 * Tests the widgets' bitmap helpers on small pictures whose results can be worked out by hand: the
 * CCeXDib pixel store, area resampling, and the path from a picture file to a scaled bitmap or an
 * icon. Pictures come from colour functions that BmpFile turns into 24-bit files, and results are
 * read back as stored bytes, cloned pixels or pixels drawn on a canvas. Row order matters
 * throughout, because stored bits start with the bottom row while the test functions count from
 * the top. Tests that draw or make icons start the UI harness first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/widgets/CeXDib.h"
#include "editor/widgets/CloneBitmap.h"
#include "editor/widgets/IconFile.h"
#include "editor/widgets/PictureScaler.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Icons.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// ---- CCeXDib

TEST(CeXDib, LineWidthsAndSizes) {
  struct Case {
    DWORD width;
    WORD bits;
    DWORD line;
    DWORD palette;
  };
  // Lines are padded to 4 bytes: 10 pixels of 24 bits are 30 bytes, stored as 32, and 10 pixels of
  // 1 bit need 2 bytes, stored as 4. The palette has 4 bytes for each of 2^bits colours up to 8
  // bits, so 64 at 4 bits, and none above.
  const Case cases[] = {{10, 8, 12, 1024}, {10, 24, 32, 0}, {10, 1, 4, 8}, {3, 4, 4, 64}, {1, 32, 4, 0}, {7, 16, 16, 0}};
  for (const Case& c : cases) {
    CCeXDib dib;
    ASSERT_NE(dib.Create(c.width, 2, c.bits), nullptr) << c.bits;
    EXPECT_EQ(dib.GetLineWidth(), c.line) << c.width << "x" << c.bits;
    EXPECT_EQ(dib.GetPaletteSize(), c.palette) << c.bits;
    EXPECT_EQ(dib.GetSize(), 40 + c.palette + 2 * c.line) << c.bits;
    if (c.palette) {
      EXPECT_EQ(dib.GetBits(), reinterpret_cast<BYTE*>(dib.GetPalette()) + c.palette);
    }
    EXPECT_EQ(dib.GetHeader().biSize, 40u);
    EXPECT_EQ(dib.GetHeader().biSizeImage, 2 * c.line);
  }
}

TEST(CeXDib, ImpossibleSizesAndDepthsMakeNothing) {
  CCeXDib dib;
  EXPECT_EQ(dib.Create(0, 5, 8), nullptr);
  EXPECT_EQ(dib.Create(5, 0, 8), nullptr);
  EXPECT_EQ(dib.Create(5, 5, 7), nullptr);
  EXPECT_EQ(dib.Create(100000, 100000, 32), nullptr);
  EXPECT_EQ(dib.GetBits(), nullptr);
  EXPECT_EQ(dib.GetSize(), 0u);
  // These calls have no expectations. With no image behind the object they must return without
  // writing anything, and the test passes by getting past them.
  dib.Clear(3);
  dib.SetPixelIndex(0, 0, 1);
  dib.SetPaletteIndex(0, 1, 2, 3);
}

TEST(CeXDib, BlendPaletteMovesEntriesTowardTheColour) {
  struct Case {
    long percent;
    BYTE r, g, b;
  };
  // Entry (10, 20, 30) toward the colour (200, 100, 0).
  const Case cases[] = {{0, 10, 20, 30}, {50, 105, 60, 15}, {100, 200, 100, 0}, {150, 200, 100, 0}};
  for (const Case& c : cases) {
    CCeXDib dib;
    ASSERT_NE(dib.Create(4, 4, 8), nullptr);
    for (int i = 0; i < 256; ++i) dib.SetPaletteIndex(static_cast<BYTE>(i), 10, 20, 30);
    dib.BlendPalette(RGB(200, 100, 0), c.percent);
    const RGBQUAD* pal = dib.GetPalette();
    // The first and last entries stand for the whole palette, which catches a loop that starts
    // late or stops early.
    for (int i : {0, 255}) {
      EXPECT_EQ(pal[i].rgbRed, c.r) << c.percent;
      EXPECT_EQ(pal[i].rgbGreen, c.g) << c.percent;
      EXPECT_EQ(pal[i].rgbBlue, c.b) << c.percent;
      EXPECT_EQ(pal[i].rgbReserved, 0);
    }
  }
}

TEST(CeXDib, PaletteIndexBeyondTheEntriesIsIgnored) {
  CCeXDib dib;
  ASSERT_NE(dib.Create(4, 1, 1), nullptr);
  dib.SetPaletteIndex(0, 0, 0, 0);
  dib.SetPaletteIndex(1, 255, 255, 255);
  const std::vector<BYTE> before(dib.GetBits(), dib.GetBits() + dib.GetHeader().biSizeImage);
  // A 1-bit image has entries 0 and 1, and its bits follow the palette directly. Entry 2 would
  // therefore land on the 4 bytes of the single pixel line, which is why the bits are compared
  // before and after.
  dib.SetPaletteIndex(2, 9, 9, 9);
  EXPECT_EQ(std::vector<BYTE>(dib.GetBits(), dib.GetBits() + dib.GetHeader().biSizeImage), before);
  EXPECT_EQ(dib.GetPalette()[1].rgbRed, 255);
}

TEST(CeXDib, PixelRowsCountFromTheTop) {
  CCeXDib dib;
  ASSERT_NE(dib.Create(3, 2, 8), nullptr);
  dib.Clear(0);
  dib.SetPixelIndex(1, 0, 7);   // top row: stored last
  dib.SetPixelIndex(2, 1, 9);   // bottom row: stored first
  // Column 3 would fall in the padding byte of a 3-pixel row, which is stored as 4 bytes. The
  // expected bytes keep a 0 there.
  dib.SetPixelIndex(3, 0, 5);   // outside
  dib.SetPixelIndex(0, 2, 5);   // outside
  const BYTE* bits = dib.GetBits();
  const std::vector<BYTE> rows(bits, bits + 8);
  EXPECT_EQ(rows, (std::vector<BYTE>{0, 0, 9, 0, 0, 7, 0, 0}));
}

TEST(CeXDib, CloneCopiesPaletteAndPixels) {
  CCeXDib a, b;
  ASSERT_NE(a.Create(5, 3, 8), nullptr);
  a.Clear(4);
  a.SetPaletteIndex(4, 1, 2, 3);
  b.Clone(&a);
  ASSERT_EQ(b.GetSize(), a.GetSize());
  EXPECT_EQ(b.GetWidth(), 5u);
  EXPECT_EQ(b.GetPalette()[4].rgbGreen, 2);
  // Lines are 8 bytes for 5 pixels, so byte 14 is padding in the second stored line. Finding 4
  // there shows that Clear fills whole lines and Clone copies them whole.
  EXPECT_EQ(b.GetBits()[14], 4);
  b.Free();
  EXPECT_EQ(b.GetBits(), nullptr);
  EXPECT_EQ(b.GetWidth(), 0u);
}

TEST(CeXDib, DrawsThroughItsPalette) {
  uitest::InitUi();
  CCeXDib dib;
  ASSERT_NE(dib.Create(2, 2, 8), nullptr);
  dib.SetPaletteIndex(0, 0, 0, 255);
  dib.SetPaletteIndex(1, 255, 0, 0);
  dib.Clear(0);
  dib.SetPixelIndex(0, 0, 1);
  // The green ground is in neither palette entry, so a pixel that the drawing missed or wrongly
  // touched can be told apart.
  wtest::Canvas canvas(10, 10, RGB(0, 255, 0));
  dib.Draw(&canvas.dc(), 5, 5);
  EXPECT_EQ(canvas.At(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(6, 5), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(6, 6), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(4, 4), RGB(0, 255, 0));
  // Later draws show later pixels.
  dib.SetPixelIndex(1, 1, 1);
  dib.Draw(&canvas.dc(), 0, 0);
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
}

// ---- resampling

NX_ScaleImage Grey(WORD w, WORD h, const std::vector<int>& values) {
  NX_ScaleImage img;
  img.Allocate(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = img.Pixel(x, y);
      p[0] = p[1] = p[2] = static_cast<BYTE>(values[static_cast<size_t>(y * w + x)]);
    }
  return img;
}

// Reads the middle channel alone, which is enough for images made by Grey. Mixed-up channels would
// not show here and have their own test.
std::vector<int> Values(const NX_ScaleImage& img) {
  std::vector<int> out;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) out.push_back(img.Pixel(x, y)[1]);
  return out;
}

// Each target pixel is the average of the source area it covers, weighted by overlap. Going from 3
// pixels to 2, each target covers 1.5 sources: (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 =
// 150. In two directions the area is 2.25, so a centre of 90 gives 90 * 0.25 / 2.25 = 10 and a
// corner of 90 gives 40.
TEST(Resampling, AreaAveragesRoundedToTheNearest) {
  struct Case {
    const char* what;
    WORD sw, sh;
    std::vector<int> src;
    WORD dw, dh;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"halving a row", 4, 1, {10, 20, 30, 40}, 2, 1, {15, 35}},
      {"a straddling middle pixel", 3, 1, {0, 90, 180}, 2, 1, {30, 150}},
      {"columns", 1, 3, {0, 90, 180}, 1, 2, {30, 150}},
      {"a centre spread to four", 3, 3, {0, 0, 0, 0, 90, 0, 0, 0, 0}, 2, 2, {10, 10, 10, 10}},
      {"a corner kept", 3, 3, {90, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 2, {40, 0, 0, 0}},
      {"rounding up at one half", 2, 1, {0, 1}, 1, 1, {1}},
      {"same size", 2, 2, {1, 2, 3, 4}, 2, 2, {1, 2, 3, 4}},
      {"enlarging", 2, 1, {0, 90}, 3, 1, {0, 45, 90}},
      {"full white stays white", 3, 3, {255, 255, 255, 255, 255, 255, 255, 255, 255}, 2, 2, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    NX_ScaleImage src = Grey(c.sw, c.sh, c.src), dst;
    // The target's own size sets the scale, so it has to be allocated before the call.
    dst.Allocate(c.dw, c.dh);
    ASSERT_TRUE(ResampleImage(src, dst)) << c.what;
    EXPECT_EQ(Values(dst), c.expected) << c.what;
  }
}

TEST(Resampling, ChannelsAreKeptApart) {
  NX_ScaleImage src, dst;
  src.Allocate(2, 1);
  src.Pixel(0, 0)[0] = 100;  // blue
  src.Pixel(1, 0)[2] = 200;  // red
  dst.Allocate(1, 1);
  ASSERT_TRUE(ResampleImage(src, dst));
  EXPECT_EQ(dst.Pixel(0, 0)[0], 50);
  EXPECT_EQ(dst.Pixel(0, 0)[1], 0);
  EXPECT_EQ(dst.Pixel(0, 0)[2], 100);
  // Two pixels of 3 bytes are 6, padded to 8.
  EXPECT_EQ(src.stride, 8);
}

TEST(Resampling, EmptyImagesAreRefused) {
  NX_ScaleImage empty, dst;
  dst.Allocate(2, 2);
  EXPECT_FALSE(ResampleImage(empty, dst));
  EXPECT_FALSE(ResampleImage(dst, empty));
}

// ---- pictures and icons

// A 24-bit bitmap file: pixel colours from a function, top row first.
std::vector<unsigned char> BmpFile(int w, int h, COLORREF (*color)(int x, int y)) {
  // Rounds the row up to a multiple of 4 by clearing the two low bits: a width of 3 gives 9 bytes,
  // stored as 12.
  const int stride = (3 * w + 3) & ~3;
  const int image = stride * h;
  std::vector<unsigned char> f(54 + static_cast<size_t>(image), 0);
  auto put32 = [&](size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<unsigned>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<unsigned>(w));
  put32(22, static_cast<unsigned>(h));
  f[26] = 1;
  f[28] = 24;
  put32(34, static_cast<unsigned>(image));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = color(x, y);
      // Row y of the picture goes to line h - 1 - y of the file, because a positive height means
      // the bottom row is stored first.
      unsigned char* p = &f[54 + static_cast<size_t>(h - 1 - y) * stride + static_cast<size_t>(x) * 3];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return f;
}

class PictureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_dir = testenv::MakeTempDir("pictures");
  }
  std::string Path(const char* name) const { return m_dir + "/" + name; }
  std::string m_dir;
};

// Red with white 4 x 4 corners.
COLORREF WhiteCorners(int x, int y) {
  // The 64 x 64 picture is halved on its way to the icon, so each 4 x 4 corner becomes 2 x 2. That
  // is why (1, 1) is expected transparent and (2, 0), just past the corner, red.
  const bool cornerX = x < 4 || x >= 60, cornerY = y < 4 || y >= 60;
  return cornerX && cornerY ? RGB(255, 255, 255) : RGB(255, 0, 0);
}

TEST_F(PictureFiles, WhiteCornersBecomeTransparent) {
  const std::string path = Path("corners.bmp");
  ASSERT_TRUE(wtest::WriteFileBytes(path, BmpFile(64, 64, &WhiteCorners)));
  CCloneBitmap clone;
  HICON icon = clone.IconFromPictureFile(path.c_str());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(GetIconSize(icon).cx, 32);
  EXPECT_EQ(GetIconSize(icon).cy, 32);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}, std::pair{1, 1}})
    EXPECT_EQ(wtest::IconPixel(icon, x, y), CLR_INVALID) << x << "," << y;
  EXPECT_EQ(wtest::IconPixel(icon, 16, 16), RGB(255, 0, 0));
  EXPECT_EQ(wtest::IconPixel(icon, 2, 0), RGB(255, 0, 0));
  DestroyIcon(icon);
  // The caller-facing name does the same.
  HICON again = clone.LoadIconFromImage(path.c_str());
  EXPECT_NE(again, nullptr);
  DestroyIcon(again);
}

// The content decides and not the extension: text named .bmp, a valid icon file, an empty file and
// a missing one are all refused, by the icon and the bitmap loader alike.
TEST_F(PictureFiles, FilesThatAreNoBitmapPicturesGiveNoIcon) {
  const std::string text = Path("notes.bmp");
  ASSERT_TRUE(wtest::WriteFileBytes(text, std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', '\n'}));
  const std::string ico = Path("red.ico");
  HICON red = wtest::MakeIcon(32, 32, RGB(255, 0, 0));
  ASSERT_EQ(SaveIconFile(red, ico.c_str()), 1);
  DestroyIcon(red);
  const std::string empty = Path("empty.jpg");
  ASSERT_TRUE(wtest::WriteFileBytes(empty, {}));

  for (const std::string& path : {text, ico, empty, Path("missing.gif")}) {
    CCloneBitmap clone;
    EXPECT_EQ(clone.IconFromPictureFile(path.c_str()), nullptr) << path;
    EXPECT_EQ(LoadPictureFile(path.c_str()), nullptr) << path;
  }
  CCloneBitmap clone;
  EXPECT_EQ(clone.IconFromPictureFile(nullptr), nullptr);
}

COLORREF HalfBlackHalfWhite(int x, int) { return x < 32 ? RGB(0, 0, 0) : RGB(255, 255, 255); }

TEST_F(PictureFiles, ScaleBitmapShrinksBySize) {
  const std::string path = Path("halves.bmp");
  ASSERT_TRUE(wtest::WriteFileBytes(path, BmpFile(64, 16, &HalfBlackHalfWhite)));
  HBITMAP picture = LoadPictureFile(path.c_str());
  ASSERT_NE(picture, nullptr);
  // Scaling makes a new bitmap and leaves the source usable, as the later calls on it show. The
  // caller deletes both.
  HBITMAP scaled = ScaleBitmap(picture, 32, 8);
  ASSERT_NE(scaled, nullptr);
  CCloneBitmap clone;
  ASSERT_EQ(clone.CloneFrom(scaled), 1);
  EXPECT_EQ(clone.GetWidth(), 32);
  EXPECT_EQ(clone.GetHeight(), 8);
  const DWORD* px = clone.GetPixels();
  EXPECT_EQ(px[0], 0x000000u);
  // Pixels 15 and 16 are either side of the colour edge. Halving puts the edge from column 32
  // exactly on 16, so no grey may appear between them. Each row is alike, so the bottom-up order
  // does not matter here.
  EXPECT_EQ(px[15], 0x000000u);
  EXPECT_EQ(px[16], 0xFFFFFFu);
  EXPECT_EQ(px[7 * 32 + 31], 0xFFFFFFu);
  EXPECT_EQ(ScaleBitmap(picture, 0, 8), nullptr);
  // Both sides fit in 16 bits, but their product is over four thousand million pixels. The call
  // has to return null for it.
  EXPECT_EQ(ScaleBitmap(picture, 65535, 65535), nullptr);
  EXPECT_EQ(ScaleBitmap(nullptr, 32, 32), nullptr);
  ::DeleteObject(picture);
  ::DeleteObject(scaled);
}

COLORREF Quadrants(int x, int y) { return x < 16 ? (y < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255)) : RGB(255, 255, 255); }

TEST(CloneBitmap, MakeIconNeeds32By32AndKeysOnTheValue) {
  uitest::InitUi();
  // The fourth byte of each pixel stays 0, and CreateBitmap takes the rows from the top. The clone
  // turns them over, so the red top-left pixel is found at index 31 * 32.
  std::vector<BYTE> bgra(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const COLORREF c = Quadrants(x, y);
      BYTE* p = &bgra[(static_cast<size_t>(y) * 32 + x) * 4];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  CBitmap source;
  ASSERT_TRUE(source.CreateBitmap(32, 32, 1, 32, bgra.data()));
  CCloneBitmap clone;
  EXPECT_EQ(clone.MakeIcon(0xFFFFFF), nullptr);  // nothing cloned yet
  ASSERT_EQ(clone.CloneFrom(source), 1);
  // Pixels are 0x00RRGGBB, bottom row first: red sits in the top rows.
  EXPECT_EQ(clone.GetPixels()[31 * 32 + 0], 0xFF0000u);
  EXPECT_EQ(clone.GetPixels()[0], 0x0000FFu);

  HICON keyedBlue = clone.MakeIcon(0x0000FF);
  ASSERT_NE(keyedBlue, nullptr);
  EXPECT_EQ(wtest::IconPixel(keyedBlue, 0, 31), CLR_INVALID);
  EXPECT_EQ(wtest::IconPixel(keyedBlue, 0, 0), RGB(255, 0, 0));
  // White stays opaque under a blue key: the value passed in decides, and white is not transparent
  // by itself.
  EXPECT_EQ(wtest::IconPixel(keyedBlue, 20, 5), RGB(255, 255, 255));
  DestroyIcon(keyedBlue);

  CBitmap small;
  ASSERT_TRUE(small.CreateBitmap(16, 16, 1, 32, nullptr));
  ASSERT_EQ(clone.CloneFrom(small), 1);
  // A 16 x 16 clone is held correctly but gives no icon, because the size must be 32 x 32.
  EXPECT_EQ(clone.MakeIcon(0xFFFFFF), nullptr);
  // A source whose size cannot be read leaves the copy as it was.
  EXPECT_EQ(clone.CloneFrom(nullptr), 0);
  EXPECT_EQ(clone.GetWidth(), 16);
}

}  // namespace
