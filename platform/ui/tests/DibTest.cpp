// Bitmap files are read bit for bit: every depth with its colour table,
// both row orders, run-length compression, and the refusals of broken files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing/TestEnv.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dib.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Builds a bitmap file: header, colour table, rows as given (bottom row
// first unless topDown).
std::vector<BYTE> MakeBmp(int w, int h, int bpp, const std::vector<COLORREF>& palette, const std::vector<BYTE>& bits,
                          bool topDown = false, DWORD compression = BI_RGB, DWORD clrUsed = 0) {
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = w;
  ih.biHeight = topDown ? -h : h;
  ih.biPlanes = 1;
  ih.biBitCount = static_cast<WORD>(bpp);
  ih.biCompression = compression;
  ih.biSizeImage = compression == BI_RGB ? 0 : static_cast<DWORD>(bits.size());
  ih.biClrUsed = clrUsed ? clrUsed : static_cast<DWORD>(palette.size());
  std::vector<BYTE> table;
  for (COLORREF c : palette) {
    table.push_back(GetBValue(c));
    table.push_back(GetGValue(c));
    table.push_back(GetRValue(c));
    table.push_back(0);
  }
  fh.bfType = BITMAP_SIGNATURE;
  fh.bfOffBits = static_cast<DWORD>(sizeof fh + sizeof ih + table.size());
  fh.bfSize = static_cast<DWORD>(fh.bfOffBits + bits.size());
  std::vector<BYTE> out(sizeof fh + sizeof ih);
  std::memcpy(out.data(), &fh, sizeof fh);
  std::memcpy(out.data() + sizeof fh, &ih, sizeof ih);
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

constexpr COLORREF R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255), K = RGB(0, 0, 0), W = RGB(255, 255, 255);

struct DepthCase {
  const char* name;
  int bpp;
  std::vector<COLORREF> palette;
  std::vector<BYTE> bits;  // 3 x 2 pixels, bottom row first, rows padded to 4 bytes
  COLORREF expected[2][3];  // top row first
};

class DibDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DibDepthTest, ReadsEveryPixelThroughItsColourTable) {
  const DepthCase& c = GetParam();
  auto file = MakeBmp(3, 2, c.bpp, c.palette, c.bits);
  CDib dib;
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size())) << c.name;
  EXPECT_EQ(dib.GetWidth(), 3);
  EXPECT_EQ(dib.GetHeight(), 2);
  EXPECT_EQ(dib.GetBitCount(), c.bpp);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dib.GetPixel(x, y), c.expected[y][x]) << c.name << " at " << x << "," << y;
  // The device bitmap made from it shows the same picture.
  uitest::InitUi();
  CBitmap bmp;
  ASSERT_TRUE(bmp.Attach(dib.CreateBitmap()));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dc.GetPixel(x, y), c.expected[y][x]) << c.name;
  dc.SelectObject(old);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, DibDepthTest,
    ::testing::Values(
        // 1 bit: bottom row 1 0 1, top row 0 1 1.
        DepthCase{"bpp1", 1, {K, W}, {0xA0, 0, 0, 0, 0x60, 0, 0, 0}, {{K, W, W}, {W, K, W}}},
        // 4 bits: bottom row 0 1 2, top row 2 2 0.
        DepthCase{"bpp4", 4, {R, G, B}, {0x01, 0x20, 0, 0, 0x22, 0x00, 0, 0}, {{B, B, R}, {R, G, B}}},
        // 8 bits: bottom row 2 1 0, top row 1 1 2.
        DepthCase{"bpp8", 8, {R, G, B}, {2, 1, 0, 0, 1, 1, 2, 0}, {{G, G, B}, {B, G, R}}},
        // 24 bits, stored blue, green, red.
        DepthCase{"bpp24",
                  24,
                  {},
                  {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 1, 2, 3, 0, 0, 0},
                  {{W, K, RGB(3, 2, 1)}, {R, G, B}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dib, TopDownFilesKeepTheirRowOrder) {
  auto file = MakeBmp(1, 2, 8, {R, G}, {0, 0, 0, 0, 1, 0, 0, 0}, /*topDown=*/true);
  CDib dib;
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  EXPECT_TRUE(dib.IsTopDown());
  EXPECT_EQ(dib.GetPixel(0, 0), R);
  EXPECT_EQ(dib.GetPixel(0, 1), G);
}

TEST(Dib, RunLengthEncodedBitsExpand) {
  // Bottom row: three of colour 1; top row: an absolute run 0 1 0 ... then end.
  std::vector<BYTE> rle = {3, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 1};
  auto file = MakeBmp(3, 2, 8, {R, G}, rle, false, BI_RLE8);
  CDib dib;
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  uitest::InitUi();
  CBitmap bmp;
  ASSERT_TRUE(bmp.Attach(dib.CreateBitmap()));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  EXPECT_EQ(dc.GetPixel(0, 1), G);
  EXPECT_EQ(dc.GetPixel(2, 1), G);
  EXPECT_EQ(dc.GetPixel(0, 0), R);
  EXPECT_EQ(dc.GetPixel(1, 0), G);
  dc.SelectObject(old);
}

// GetPixel decodes a compressed picture once and keeps it: the pixels read
// are those of the bits read last, never of a picture read before.
TEST(Dib, DecodedPixelsFollowTheBitsReadLast) {
  // Bottom row: three of colour 1; top row: an absolute run 0 1 0, then end.
  const std::vector<BYTE> first = {3, 1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 1};
  // Bottom row: colour 0, 0, 1; top row: three of colour 1.
  const std::vector<BYTE> second = {2, 0, 1, 1, 0, 0, 3, 1, 0, 1};
  const COLORREF firstPixels[2][3] = {{R, G, R}, {G, G, G}};
  const COLORREF secondPixels[2][3] = {{G, G, G}, {R, R, G}};
  CDib dib;
  auto file = MakeBmp(3, 2, 8, {R, G}, first, false, BI_RLE8);
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dib.GetPixel(x, y), firstPixels[y][x]) << x << "," << y;
  file = MakeBmp(3, 2, 8, {R, G}, second, false, BI_RLE8);
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dib.GetPixel(x, y), secondPixels[y][x]) << x << "," << y;
  // A picture that cannot be decoded answers CLR_INVALID every time, and a
  // cleared one too.
  file = MakeBmp(3, 2, 8, {R, G}, second, false, BI_RLE4);
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  EXPECT_EQ(dib.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(dib.GetPixel(2, 1), CLR_INVALID);
  dib.Clear();
  EXPECT_EQ(dib.GetPixel(0, 0), CLR_INVALID);
}

TEST(Dib, ColourCountZeroMeansAFullTable) {
  std::vector<COLORREF> pal(16, K);
  pal[15] = W;
  auto file = MakeBmp(2, 1, 4, pal, {0xF0, 0, 0, 0});
  // A writer may leave the count at 0 for a full table.
  std::memset(file.data() + 14 + 32, 0, 4);
  CDib dib;
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  EXPECT_EQ(dib.GetColorCount(), 16);
  EXPECT_EQ(dib.GetPixel(0, 0), W);
  EXPECT_EQ(dib.GetPixel(1, 0), K);
}

TEST(Dib, BrokenFilesAreRefused) {
  auto good = MakeBmp(1, 1, 24, {}, {1, 2, 3, 0});
  CDib dib;
  ASSERT_TRUE(dib.ReadFromMemory(good.data(), good.size()));
  auto noSignature = good;
  noSignature[0] = 'X';
  EXPECT_FALSE(dib.ReadFromMemory(noSignature.data(), noSignature.size()));
  EXPECT_FALSE(dib.IsValid());
  auto core = good;
  core[14] = 12;  // the old 12-byte header
  EXPECT_FALSE(dib.ReadFromMemory(core.data(), core.size()));
  auto shortBits = good;
  shortBits.pop_back();
  shortBits.pop_back();
  EXPECT_FALSE(dib.ReadFromMemory(shortBits.data(), shortBits.size()));
  EXPECT_FALSE(dib.Read("/no/such/file.bmp"));
}

TEST(Dib, WrittenFilesReadBackTheSame) {
  auto file = MakeBmp(3, 2, 4, {R, G, B}, {0x01, 0x20, 0, 0, 0x22, 0x00, 0, 0});
  CDib a;
  ASSERT_TRUE(a.ReadFromMemory(file.data(), file.size()));
  std::string path = testenv::MakeTempDir("dib") + "/copy.bmp";
  ASSERT_TRUE(a.Write(path.c_str()));
  CDib b;
  ASSERT_TRUE(b.Read(path.c_str()));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(a.GetPixel(x, y), b.GetPixel(x, y));
  uitest::InitUi();
  CBitmap bmp;
  ASSERT_TRUE(bmp.LoadFromFile(path.c_str()));
  EXPECT_EQ(bmp.GetSize(), CSize(3, 2));
}

TEST(Dib, StretchDIBitsDrawsStoredBitsUpright) {
  uitest::InitUi();
  auto file = MakeBmp(1, 2, 8, {R, G}, {0, 0, 0, 0, 1, 0, 0, 0});
  CDib dib;
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size()));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap target;
  target.CreateBitmap(2, 4, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&target);
  StretchDIBits(dc, 0, 0, 2, 4, 0, 0, 1, 2, dib.GetBits(), dib.GetInfo(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(dc.GetPixel(0, 0), G);
  EXPECT_EQ(dc.GetPixel(1, 3), R);
  dc.SelectObject(old);
}

// Bytes of a little-endian field.
void Put32(std::vector<BYTE>& b, size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); }

// A V4 (108-byte) or V5 (124-byte) header with bit-field masks: the masks
// sit inside the header at byte 40 and no table follows.
std::vector<BYTE> MakeMaskedBmp(DWORD headerSize) {
  // 2 x 2 at 32 bits: red, green (bottom row), blue, white (top row).
  const DWORD pixels[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
  std::vector<BYTE> b(14 + headerSize + sizeof pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<DWORD>(b.size()));
  Put32(b, 10, 14 + headerSize);
  Put32(b, 14, headerSize);
  Put32(b, 18, 2);
  Put32(b, 22, 2);
  b[26] = 1;
  b[28] = 32;
  Put32(b, 30, BI_BITFIELDS);
  Put32(b, 54, 0x00FF0000);
  Put32(b, 58, 0x0000FF00);
  Put32(b, 62, 0x000000FF);
  std::memcpy(b.data() + 14 + headerSize, pixels, sizeof pixels);
  return b;
}

TEST(Dib, LongHeadersKeepTheirBitFieldMasksInside) {
  for (DWORD headerSize : {108u, 124u}) {
    auto file = MakeMaskedBmp(headerSize);
    if (headerSize == 108) {
      ASSERT_EQ(file.size(), 138u);
    }
    CDib dib;
    ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size())) << headerSize;
    // Nothing beyond the header and bits is kept, so a read past them is
    // caught by the address sanitizer.
    EXPECT_EQ(dib.GetPixel(0, 1), R) << headerSize;
    EXPECT_EQ(dib.GetPixel(1, 1), G) << headerSize;
    EXPECT_EQ(dib.GetPixel(0, 0), B) << headerSize;
    EXPECT_EQ(dib.GetPixel(1, 0), W) << headerSize;
    uitest::InitUi();
    CBitmap bmp;
    ASSERT_TRUE(bmp.Attach(dib.CreateBitmap())) << headerSize;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    EXPECT_EQ(dc.GetPixel(0, 1), R) << headerSize;
    EXPECT_EQ(dc.GetPixel(1, 0), W) << headerSize;
    dc.SelectObject(old);
  }
}

// 1,086 bytes: a full 256-colour table and eight bytes of runs that claim
// 32767 x 32767 pixels. Refused before anything is allocated for them.
TEST(Dib, RunLengthFileClaimingGiantSizeIsRefused) {
  std::vector<COLORREF> pal(256, K);
  auto file = MakeBmp(1, 1, 8, pal, {2, 1, 0, 0, 2, 1, 0, 1}, false, BI_RLE8);
  Put32(file, 18, 32767);
  Put32(file, 22, 32767);
  ASSERT_EQ(file.size(), 1086u);
  CDib dib;
  EXPECT_FALSE(dib.ReadFromMemory(file.data(), file.size()));
  EXPECT_FALSE(dib.IsValid());
  // The limit itself still loads.
  auto edge = MakeBmp(1, 1, 8, pal, {2, 1, 0, 0, 2, 1, 0, 1}, false, BI_RLE8);
  Put32(edge, 18, 8192);
  Put32(edge, 22, 4096);
  EXPECT_TRUE(dib.ReadFromMemory(edge.data(), edge.size()));
  Put32(edge, 22, 4097);
  EXPECT_FALSE(dib.ReadFromMemory(edge.data(), edge.size()));
}

struct ShortImageCase {
  int bpp;
  std::vector<COLORREF> palette;
  std::vector<BYTE> rows;  // 3 x 2, bottom row first, padded
};

// The header's image size smaller than the rows need: the rows are read in
// full when the file holds them, the file is refused when it does not, and
// no pixel is read from outside the bits.
TEST(Dib, ImageSizeSmallerThanTheRowsNeed) {
  const ShortImageCase cases[] = {
      {1, {K, W}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
      {4, {K, W}, {0x10, 0x10, 0, 0, 0x01, 0x00, 0, 0}},
      {8, {K, W}, {1, 0, 1, 0, 0, 1, 0, 0}},
  };
  for (const ShortImageCase& c : cases) {
    auto file = MakeBmp(3, 2, c.bpp, c.palette, c.rows);
    Put32(file, 34, 4);  // one row of the two
    CDib dib;
    ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size())) << c.bpp;
    EXPECT_EQ(dib.GetBitsSize(), 8u) << c.bpp;
    EXPECT_EQ(dib.GetPixel(0, 1), W) << c.bpp;
    EXPECT_EQ(dib.GetPixel(1, 1), K) << c.bpp;
    EXPECT_EQ(dib.GetPixel(1, 0), W) << c.bpp;
    auto cut = file;
    cut.erase(cut.end() - 4, cut.end());
    Put32(cut, 2, static_cast<DWORD>(cut.size()));
    EXPECT_FALSE(dib.ReadFromMemory(cut.data(), cut.size())) << c.bpp;
  }
}

// A bit-field file whose header is shorter than the masked one (52 bytes)
// but whose colour count leaves less than the three masks behind it: the
// masks are the twelve bytes after the header, and a file that ends before
// them is refused. Nothing is read beyond what was kept.
TEST(Dib, ShortBitFieldHeadersReadTwelveBytesOfMasks) {
  for (DWORD headerSize : {40u, 48u, 50u, 51u}) {
    // 2 x 1 at 32 bits with the masks swapped round: blue is the top byte.
    const DWORD pixels[2] = {0xFF000000, 0x0000FF00};
    std::vector<BYTE> b(14 + headerSize + 12 + sizeof pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<DWORD>(b.size()));
    Put32(b, 10, 14 + headerSize + 12);
    Put32(b, 14, headerSize);
    Put32(b, 18, 2);
    Put32(b, 22, 1);
    b[26] = 1;
    b[28] = 32;
    Put32(b, 30, BI_BITFIELDS);
    Put32(b, 46, 1);  // one colour
    Put32(b, 14 + headerSize, 0x00FF0000);
    Put32(b, 14 + headerSize + 4, 0x0000FF00);
    Put32(b, 14 + headerSize + 8, 0xFF000000);
    std::memcpy(b.data() + 14 + headerSize + 12, pixels, sizeof pixels);
    CDib dib;
    ASSERT_TRUE(dib.ReadFromMemory(b.data(), b.size())) << headerSize;
    EXPECT_EQ(dib.GetPixel(0, 0), B) << headerSize;
    EXPECT_EQ(dib.GetPixel(1, 0), G) << headerSize;
    uitest::InitUi();
    CBitmap bmp;
    EXPECT_TRUE(bmp.Attach(dib.CreateBitmap())) << headerSize;
    // The file ends inside the masks.
    std::vector<BYTE> cut(b.begin(), b.begin() + 14 + headerSize + 4);
    Put32(cut, 2, static_cast<DWORD>(cut.size()));
    Put32(cut, 10, 0);
    EXPECT_FALSE(dib.ReadFromMemory(cut.data(), cut.size())) << headerSize;
  }
}

}  // namespace
