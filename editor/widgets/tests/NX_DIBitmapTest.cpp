/*
 * Builds BMP files byte by byte, loads them through CNX_DIBitmap and compares the drawn pixels
 * with the description they came from. A Picture is turned into file bytes by Encode, stored by
 * the fixture's Write and loaded; Expected computes each colour from the same Picture, so file and
 * expectation cannot drift apart. The refusal tests damage one good file and demand an empty
 * object that draws nothing. Later tests cover stretching, the transparent colour taken from the
 * top-left pixel, reuse of the mask, and reloading.
 */
#include "editor/widgets/NX_DIBitmap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Byte offsets of the fields a corrupt file changes.
constexpr size_t kBfSize = 2, kBfOffBits = 10, kBiSize = 14, kBiWidth = 18, kBiBitCount = 28, kBiCompression = 30,
                 kBiSizeImage = 34, kBiClrUsed = 46;

// Writes the low byte first, as BMP files store numbers, whatever the machine's own byte order.
// The buffer must already reach beyond the position; nothing here extends it.
void Put16(Bytes& b, size_t at, unsigned v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}
void Put32(Bytes& b, size_t at, unsigned v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
// Shortens a file to n bytes.
void Cut(Bytes& b, size_t n) {
  // Only ever shortens; a file already at or below n bytes is left as it is.
  if (b.size() > n) b.erase(b.begin() + static_cast<std::ptrdiff_t>(n), b.end());
}
// The top byte is made unsigned before the shift, since a promoted int with a value of 128 or more
// would be shifted into its sign bit.
unsigned Get32(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (unsigned(b[at + 3]) << 24); }

// What a test file holds: depth, size, palette and pixels by position
// (row 0 on top), written with a header of the given size.
struct Picture {
  // The defaults give a 5 x 3 picture. Five pixels end in mid-byte at 1 and 4 bits and need row
  // padding at every depth used here, so stride mistakes become visible.
  int bits = 8;
  int width = 5;
  int height = 3;
  // 40 is the plain information header; the tests also use 108 (V4) and 124 (V5).
  unsigned headerSize = 40;
  bool topDown = false;
  std::vector<COLORREF> palette;  // fewer entries than 2^bits are written with a colours-used count
  std::function<unsigned(int x, int y)> pixel;  // an index, or a COLORREF for 24 bits
};

// The channels run differently, so swapped channels or a shifted table show up. Entry 3 is (3,
// 252, 111), entry 7 is (7, 248, 3) because 259 wraps to 3.
COLORREF PaletteColor(int i) { return RGB(i, 255 - i, (i * 37) & 0xFF); }

Picture Indexed(int bits, int colors) {
  Picture p;
  p.bits = bits;
  for (int i = 0; i < colors; ++i) p.palette.push_back(PaletteColor(i));
  // The count is captured by value because the function outlives this call. With 16 colours, pixel
  // (4, 2) has index 4 + 4 = 8.
  p.pixel = [colors](int x, int y) { return static_cast<unsigned>((x + 2 * y) % colors); };
  return p;
}

Picture TrueColor() {
  Picture p;
  p.bits = 24;
  // Stays within a byte for the 5 x 3 default: red reaches 160, green 160, and blue falls from 200
  // to 160. Larger pictures would need another formula.
  p.pixel = [](int x, int y) { return static_cast<unsigned>(RGB(40 * x, 80 * y, 200 - 10 * x)); };
  return p;
}

COLORREF Expected(const Picture& p, int x, int y) {
  unsigned v = p.pixel(x, y);
  return p.bits <= 8 ? p.palette[v] : v;
}

Bytes Encode(const Picture& p) {
  // Rows are padded to whole 32-bit units. Five pixels of 24 bits are 120 bits, (120 + 31) / 32 =
  // 4 units, so 16 bytes; at 1 bit they still take 4 bytes.
  const unsigned stride = ((p.bits * p.width + 31) / 32) * 4;
  const unsigned image = stride * p.height;
  const unsigned colors = static_cast<unsigned>(p.palette.size());
  // Pixels follow the 14-byte file header, the information header and the table: with 256 colours
  // and a plain header, 14 + 40 + 1024 = 1078.
  const unsigned offBits = 14 + p.headerSize + colors * 4;
  Bytes b(offBits + image, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, kBfSize, static_cast<unsigned>(b.size()));
  Put32(b, kBfOffBits, offBits);
  Put32(b, kBiSize, p.headerSize);
  Put32(b, kBiWidth, static_cast<unsigned>(p.width));
  // A negative height marks rows stored from the top down.
  Put32(b, 22, static_cast<unsigned>(p.topDown ? -p.height : p.height));
  Put16(b, 26, 1);
  Put16(b, kBiBitCount, static_cast<unsigned>(p.bits));
  // The colour count only when the table is short; the image size left 0.
  if (p.bits <= 8 && colors != (1u << p.bits)) Put32(b, kBiClrUsed, colors);
  for (unsigned i = 0; i < colors; ++i) {
    size_t at = 14 + p.headerSize + i * 4;
    // Table entries are stored blue, green, red, and a fourth byte that stays 0 from the initial
    // fill.
    b[at] = GetBValue(p.palette[i]);
    b[at + 1] = GetGValue(p.palette[i]);
    b[at + 2] = GetRValue(p.palette[i]);
  }
  for (int y = 0; y < p.height; ++y) {
    // Bottom-up files hold the lowest row first, so with three rows picture row 0 goes to file row
    // 2.
    const int fileRow = p.topDown ? y : p.height - 1 - y;
    unsigned char* row = &b[offBits + stride * fileRow];
    for (int x = 0; x < p.width; ++x) {
      const unsigned v = p.pixel(x, y);
      switch (p.bits) {
        // The leftmost pixel takes the highest bit, and at 4 bits the high half of the byte.
        // Pixels are merged with OR, which relies on the buffer starting out as zeros.
        case 1: row[x / 8] |= static_cast<unsigned char>((v & 1) << (7 - x % 8)); break;
        case 4: row[x / 2] |= static_cast<unsigned char>((x & 1) ? (v & 15) : (v & 15) << 4); break;
        case 8: row[x] = static_cast<unsigned char>(v); break;
        default:
          row[3 * x] = GetBValue(v);
          row[3 * x + 1] = GetGValue(v);
          row[3 * x + 2] = GetRValue(v);
      }
    }
  }
  return b;
}

class DIBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_dir = testenv::MakeTempDir("dib");
  }
  // Calls without a name share one file, so a second Write replaces the first. The reload test
  // depends on this.
  std::string Write(const Bytes& b, const char* name = "pic.bmp") {
    std::string path = m_dir + "/" + name;
    EXPECT_TRUE(wtest::WriteFileBytes(path, b));
    return path;
  }
  // Loads the file and checks size and every pixel drawn at its own size.
  void ExpectPicture(const Picture& p, const std::string& path) {
    CNX_DIBitmap dib(path.c_str());
    // A fatal assertion leaves only this helper, not the calling test, so callers that need a
    // loaded picture assert it again themselves.
    ASSERT_TRUE(dib.Load());
    EXPECT_TRUE(dib.IsLoaded());
    CSize size;
    dib.GetSize(size);
    EXPECT_EQ(size, CSize(p.width, p.height));
    // Two pixels larger each way than the picture, which is painted at (1, 1); this leaves a
    // border that must keep the canvas colour.
    wtest::Canvas canvas(p.width + 2, p.height + 2, RGB(1, 2, 3));
    // The rectangle is far larger than the picture, but FALSE asks for the picture's own size, so
    // only its origin counts.
    dib.Paint(&canvas.dc(), CRect(1, 1, 40, 40), FALSE);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) EXPECT_EQ(canvas.At(1 + x, 1 + y), Expected(p, x, y)) << x << "," << y;
    EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
  }
  std::string m_dir;
};

struct DepthCase {
  int bits;
  int colors;  // 0: true colour
  unsigned headerSize;
};

// Found by gtest through argument-dependent lookup to print readable parameters, so it has to stay
// in the namespace of DepthCase.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.bits << " bits, " << c.colors << " colours, header " << c.headerSize; }

class DIBitmapDepths : public DIBitmapTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DIBitmapDepths, LoadsPixelsPaletteAndFilledInHeader) {
  const DepthCase& c = GetParam();
  Picture p = c.colors ? Indexed(c.bits, c.colors) : TrueColor();
  p.headerSize = c.headerSize;
  const std::string path = Write(Encode(p));
  ExpectPicture(p, path);

  CNX_DIBitmap dib(path.c_str());
  ASSERT_TRUE(dib.Load());
  // The colour count and image size the file left at 0 are written back.
  const auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(dib.GetImage().data());
  EXPECT_EQ(h->biSize, c.headerSize);
  EXPECT_EQ(h->biClrUsed, static_cast<DWORD>(c.colors));
  // Here 5 and the 3 below are the default width and height of Picture, which these cases leave
  // unchanged.
  const DWORD stride = ((c.bits * 5 + 31) / 32) * 4;
  EXPECT_EQ(h->biSizeImage, stride * 3);
  EXPECT_EQ(dib.GetImage().size(), c.headerSize + c.colors * 4u + stride * 3);
  if (c.colors) {
    ASSERT_NE(dib.GetPalette(), nullptr);
    EXPECT_EQ(dib.GetPalette()->GetEntryCount(), c.colors);
    PALETTEENTRY last{};
    // Asking for the last entry catches a table that was read one entry short or from a shifted
    // start.
    dib.GetPalette()->GetPaletteEntries(static_cast<UINT>(c.colors - 1), 1, &last);
    EXPECT_EQ(RGB(last.peRed, last.peGreen, last.peBlue), PaletteColor(c.colors - 1));
    EXPECT_EQ(last.peFlags, 0);
  } else {
    EXPECT_EQ(dib.GetPalette(), nullptr);  // 24 bits: no palette
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DIBitmapDepths,
                         ::testing::Values(DepthCase{1, 2, 40}, DepthCase{4, 16, 40}, DepthCase{8, 256, 40},
                                           DepthCase{8, 3, 40},  // a short table with its count
                                           DepthCase{24, 0, 40}, DepthCase{8, 256, 108}, DepthCase{4, 16, 124},
                                           DepthCase{24, 0, 124}),
                         [](const ::testing::TestParamInfo<DepthCase>& i) {
                           // gtest requires suffixes that are unique and alphanumeric; the short
                           // table gives Bits8Colors3Header40. Two cases equal in all three values
                           // would collide.
                           return "Bits" + std::to_string(i.param.bits) + "Colors" + std::to_string(i.param.colors) +
                                  "Header" + std::to_string(i.param.headerSize);
                         });

TEST_F(DIBitmapTest, TopDownRowsAndZeroFileSizeFieldLoad) {
  Picture p = TrueColor();
  p.topDown = true;
  Bytes b = Encode(p);
  Put32(b, kBfSize, 0);  // many writers leave it 0
  ExpectPicture(p, Write(b));
}

TEST_F(DIBitmapTest, BitFieldsMasksBehindPlainHeaderAndInsideV5Header) {
  // 16 bits per pixel, 5-6-5: pure red, green and blue pixels.
  const unsigned masks[3] = {0xF800, 0x07E0, 0x001F};
  const COLORREF colors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (unsigned headerSize : {40u, 124u}) {
    // Behind a plain header the three masks take 12 extra bytes. A V5 header already contains them
    // at the same file offset, 14 + 40 = 54, so one loop writes both layouts.
    const unsigned table = headerSize == 40 ? 12 : 0;
    const unsigned stride = 8;  // 3 pixels of 2 bytes, padded
    Bytes b(14 + headerSize + table + stride, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, kBfSize, static_cast<unsigned>(b.size()));
    Put32(b, kBfOffBits, 14 + headerSize + table);
    Put32(b, kBiSize, headerSize);
    Put32(b, kBiWidth, 3);
    Put32(b, 22, 1);
    Put16(b, 26, 1);
    Put16(b, kBiBitCount, 16);
    Put32(b, kBiCompression, BI_BITFIELDS);
    for (int i = 0; i < 3; ++i) Put32(b, 14 + 40 + i * 4, masks[i]);  // behind the plain header or inside V5
    for (int x = 0; x < 3; ++x) Put16(b, 14 + headerSize + table + x * 2, masks[x]);
    // The path string is gone after this statement while Load runs later, so the test relies on
    // the object holding its own copy of the name.
    CNX_DIBitmap dib(Write(b).c_str());
    ASSERT_TRUE(dib.Load()) << headerSize;
    wtest::Canvas canvas(3, 1, RGB(1, 2, 3));
    dib.Paint(&canvas.dc(), CRect(0, 0, 3, 1), TRUE);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.At(x, 0), colors[x]) << headerSize << " pixel " << x;
  }
}

TEST_F(DIBitmapTest, RunLengthEightBitsLoads) {
  // 4 x 2: bottom row 4 x index 1, top row 2 x index 2 then 2 x index 0.
  const Bytes runs = {4, 1, 0, 0, 2, 2, 2, 0, 0, 1};
  Bytes b(14 + 40 + 3 * 4, 0);
  b[0] = 'B';
  b[1] = 'M';
  // Must be taken before the runs are appended: the size now, 14 + 40 + 12 = 66, is where the
  // pixel data will start. The file size is set after the append, at 76.
  Put32(b, kBfOffBits, static_cast<unsigned>(b.size()));
  Put32(b, kBiSize, 40);
  Put32(b, kBiWidth, 4);
  Put32(b, 22, 2);
  Put16(b, 26, 1);
  Put16(b, kBiBitCount, 8);
  Put32(b, kBiCompression, BI_RLE8);
  // Unlike plain rows, the length of run-length data cannot be worked out from width and height,
  // so the field must be filled; a compressed file without it is refused.
  Put32(b, kBiSizeImage, static_cast<unsigned>(runs.size()));
  Put32(b, kBiClrUsed, 3);
  const COLORREF pal[3] = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    b[54 + i * 4] = GetBValue(pal[i]);
    b[55 + i * 4] = GetGValue(pal[i]);
    b[56 + i * 4] = GetRValue(pal[i]);
  }
  b.insert(b.end(), runs.begin(), runs.end());
  Put32(b, kBfSize, static_cast<unsigned>(b.size()));
  CNX_DIBitmap dib(Write(b).c_str());
  ASSERT_TRUE(dib.Load());
  wtest::Canvas canvas(4, 2, RGB(9, 9, 9));
  dib.Paint(&canvas.dc(), CRect(0, 0, 4, 2), FALSE);
  EXPECT_EQ(canvas.At(0, 0), pal[2]);
  EXPECT_EQ(canvas.At(3, 0), pal[0]);
  EXPECT_EQ(canvas.At(2, 1), pal[1]);
}

struct Corruption {
  const char* name;
  std::function<void(Bytes&)> damage;
};

void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class DIBitmapCorrupt : public DIBitmapTest, public ::testing::WithParamInterface<Corruption> {};

// Every bad file is refused cleanly: nothing loaded, nothing drawn.
TEST_P(DIBitmapCorrupt, IsRefusedAndDrawsNothing) {
  // Sound before the damage: 1078 bytes up to the pixels plus three rows of 8, 1102 in all.
  Bytes b = Encode(Indexed(8, 256));
  GetParam().damage(b);
  CNX_DIBitmap dib(Write(b).c_str());
  EXPECT_FALSE(dib.Load());
  EXPECT_FALSE(dib.IsLoaded());
  // Starts at an impossible value so that GetSize has to write 0, 0 itself.
  CSize size(-1, -1);
  dib.GetSize(size);
  EXPECT_EQ(size, CSize(0, 0));
  EXPECT_TRUE(dib.GetImage().empty());
  EXPECT_EQ(dib.GetPalette(), nullptr);
  wtest::Canvas canvas(8, 8, RGB(7, 7, 7));
  dib.Paint(&canvas.dc(), CRect(0, 0, 8, 8), TRUE);
  dib.Draw(&canvas.dc(), CRect(0, 0, 8, 8));
  EXPECT_TRUE(canvas.Untouched());
}

// Each entry aims at one check. Entries that cut the file and still want a later check reached
// also zero the file-size field, since 0 is accepted there and a stale size would be refused
// first. ColorTableBeyondFile switches to 24 bits so that the palette limit of the depth does not
// apply. Moving the pixel offset by 4 leaves 20 bytes where 24 are needed, and 0xFFFFFFFB is a
// width of -5.
INSTANTIATE_TEST_SUITE_P(
    Files, DIBitmapCorrupt,
    ::testing::Values(
        Corruption{"NoSignature", [](Bytes& b) { b[0] = 'M'; b[1] = 'B'; }},
        Corruption{"CoreHeader", [](Bytes& b) { Put32(b, kBiSize, 12); }},
        Corruption{"UnknownHeaderSize", [](Bytes& b) { Put32(b, kBiSize, 64); }},
        Corruption{"HeaderBeyondFile", [](Bytes& b) { Put32(b, kBiSize, 124); Cut(b, 14 + 100); Put32(b, kBfSize, 0); }},
        Corruption{"TruncatedPixels", [](Bytes& b) { Cut(b, b.size() - 3); Put32(b, kBfSize, 0); }},
        Corruption{"CutBelowHeader", [](Bytes& b) { Cut(b, 30); }},
        Corruption{"CutBelowSizeField", [](Bytes& b) { Cut(b, 16); }},
        Corruption{"FileSizeFieldBeyondFile", [](Bytes& b) { Put32(b, kBfSize, static_cast<unsigned>(b.size()) + 1); }},
        Corruption{"ImageSizeBeyondFile", [](Bytes& b) { Put32(b, kBiSizeImage, 100000); }},
        Corruption{"ImageSizeBelowRows", [](Bytes& b) { Put32(b, kBiSizeImage, 8); }},
        Corruption{"ColorsBeyondDepth", [](Bytes& b) { Put32(b, kBiClrUsed, 257); }},
        Corruption{"ColorTableBeyondFile", [](Bytes& b) { Put16(b, kBiBitCount, 24); Put32(b, kBiClrUsed, 100000); }},
        Corruption{"BitsOffsetBeyondFile", [](Bytes& b) { Put32(b, kBfOffBits, static_cast<unsigned>(b.size()) + 10); }},
        Corruption{"BitsOffsetInsideHeaders", [](Bytes& b) { Put32(b, kBfOffBits, 20); }},
        Corruption{"BitsOffsetLeavesTooFewBytes", [](Bytes& b) { Put32(b, kBfOffBits, Get32(b, kBfOffBits) + 4); }},
        Corruption{"ZeroWidth", [](Bytes& b) { Put32(b, kBiWidth, 0); }},
        Corruption{"NegativeWidth", [](Bytes& b) { Put32(b, kBiWidth, 0xFFFFFFFB); }},
        Corruption{"HugeWidth", [](Bytes& b) { Put32(b, kBiWidth, 0x7FFFFFFF); }},
        Corruption{"ZeroHeight", [](Bytes& b) { Put32(b, 22, 0); }},
        Corruption{"OddBitCount", [](Bytes& b) { Put16(b, kBiBitCount, 7); }},
        Corruption{"CompressedWithoutSize", [](Bytes& b) { Put32(b, kBiCompression, BI_RLE8); }},
        Corruption{"UnknownCompression", [](Bytes& b) { Put32(b, kBiCompression, 4); }},
        Corruption{"Empty", [](Bytes& b) { b.clear(); }},
        // A few bytes of runs that claim 32767 x 32767 pixels.
        Corruption{"RunLengthSizeBomb",
                   [](Bytes& b) {
                     // The claim comes to about 1.07 billion pixels, a gigabyte at 8 bits, backed
                     // by a field of only 8 bytes.
                     Put32(b, kBiCompression, BI_RLE8);
                     Put32(b, kBiWidth, 32767);
                     Put32(b, 22, 32767);
                     Put32(b, kBiSizeImage, 8);
                   }}),
    [](const ::testing::TestParamInfo<Corruption>& i) { return std::string(i.param.name); });

TEST_F(DIBitmapTest, MissingFileAndOverlongNameAreRefused) {
  CNX_DIBitmap missing((m_dir + "/none.bmp").c_str());
  EXPECT_FALSE(missing.Load());
  EXPECT_FALSE(missing.IsLoaded());

  // The content is valid, so a refusal below can only be due to the length of the name.
  const Bytes b = Encode(Indexed(4, 16));
  std::string dir = m_dir + "/";
  // Pads the name so that directory, name and the four characters of the extension make exactly
  // one more than the limit. The temporary directory must be shorter than the limit, as the
  // subtraction is unsigned.
  std::string name(CNX_DIBitmap::kMaxFileName + 1 - dir.size() - 4, 'x');
  std::string path = Write(b, (name + ".bmp").c_str());
  ASSERT_EQ(path.size(), static_cast<size_t>(CNX_DIBitmap::kMaxFileName + 1));
  EXPECT_FALSE(CNX_DIBitmap(path.c_str()).Load());
  // One character less is a name the object keeps.
  std::string shorter = Write(b, (name.substr(1) + ".bmp").c_str());
  EXPECT_TRUE(CNX_DIBitmap(shorter.c_str()).Load());
}

TEST_F(DIBitmapTest, PaintStretchesOrKeepsOwnSize) {
  Picture p = Indexed(1, 2);
  CNX_DIBitmap dib(Write(Encode(p)).c_str());
  ASSERT_TRUE(dib.Load());
  wtest::Canvas canvas(12, 8, RGB(1, 2, 3));
  // The 10 x 6 target doubles a 5 x 3 picture, so each source pixel covers a 2 x 2 block and
  // halving the target position finds it again.
  dib.Paint(&canvas.dc(), CRect(1, 1, 11, 7), TRUE);  // twice the size
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.At(1 + x, 1 + y), Expected(p, x / 2, y / 2)) << x << "," << y;

  wtest::Canvas plain(12, 8, RGB(1, 2, 3));
  dib.Paint(&plain.dc(), CRect(2, 2, 12, 8), FALSE);
  // The bottom-right pixel of the unstretched picture; the next column and the next row must still
  // show the canvas.
  EXPECT_EQ(plain.At(2 + 4, 2 + 2), Expected(p, 4, 2));
  EXPECT_EQ(plain.At(2 + 5, 2), RGB(1, 2, 3));  // nothing right of the picture
  EXPECT_EQ(plain.At(2, 2 + 3), RGB(1, 2, 3));  // nor below it
}

TEST_F(DIBitmapTest, DrawLeavesTopLeftColourTransparentInsideToo) {
  // Index 0 at the top-left corner and again at (3, 1); other pixels 1 or 2.
  Picture p = Indexed(8, 3);
  // Index 0 appears at just two places, so the check separates transparency by colour from
  // transparency of the corner alone.
  p.pixel = [](int x, int y) -> unsigned {
    if ((x == 0 && y == 0) || (x == 3 && y == 1)) return 0;
    return 1 + (x + y) % 2;
  };
  CNX_DIBitmap dib(Write(Encode(p)).c_str());
  ASSERT_TRUE(dib.Load());
  const COLORREF back = RGB(10, 200, 30);
  wtest::Canvas canvas(9, 7, back);
  dib.Draw(&canvas.dc(), CRect(2, 2, 7, 5));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // A pixel of the corner's colour must let the canvas through wherever it lies; all others
      // are drawn opaque.
      const COLORREF want = p.pixel(x, y) == 0 ? back : Expected(p, x, y);
      EXPECT_EQ(canvas.At(2 + x, 2 + y), want) << x << "," << y;
    }
  EXPECT_EQ(canvas.At(1, 1), back);
  EXPECT_EQ(canvas.At(7, 5), back);
}

TEST_F(DIBitmapTest, MaskIsRebuiltOnlyWhenTheRectangleChanges) {
  Picture p = Indexed(4, 16);
  CNX_DIBitmap dib(Write(Encode(p)).c_str());
  ASSERT_TRUE(dib.Load());
  wtest::Canvas canvas(30, 30, RGB(0, 0, 0));
  // Loading builds no mask; the first Draw does.
  EXPECT_EQ(dib.GetMaskBuildCount(), 0);
  dib.Draw(&canvas.dc(), CRect(0, 0, 10, 6));
  dib.Draw(&canvas.dc(), CRect(0, 0, 10, 6));
  EXPECT_EQ(dib.GetMaskBuildCount(), 1);
  EXPECT_EQ(dib.GetMaskRect(), CRect(0, 0, 10, 6));
  dib.Draw(&canvas.dc(), CRect(0, 0, 15, 9));  // another size
  EXPECT_EQ(dib.GetMaskBuildCount(), 2);
  // Position belongs to the comparison as well as size, so moving the picture also costs a
  // rebuild.
  dib.Draw(&canvas.dc(), CRect(5, 5, 20, 14));  // same size, another place
  EXPECT_EQ(dib.GetMaskBuildCount(), 3);
  EXPECT_EQ(dib.GetMaskRect(), CRect(5, 5, 20, 14));
  // Stretched three times, the picture keeps its transparent corner.
  wtest::Canvas fresh(30, 30, RGB(0, 0, 0));
  // Another canvas with the unchanged rectangle: the existing mask is reused, so it may not depend
  // on the device context it was built for.
  dib.Draw(&fresh.dc(), CRect(5, 5, 20, 14));
  EXPECT_EQ(dib.GetMaskBuildCount(), 3);
  EXPECT_EQ(fresh.At(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(fresh.At(7, 7), RGB(0, 0, 0));
  // At three times the size, offset (8, 5) falls into source pixel (2, 1). Likewise (7, 7) above
  // is offset (2, 2), still inside the block of the transparent corner, whose own palette colour
  // would be green.
  EXPECT_EQ(fresh.At(5 + 8, 5 + 5), Expected(p, 2, 1));
}

// A picture window that paints a background and the picture over it.
class CPictureWnd : public CWnd {
 public:
  // Only borrows the picture, which must live as long as the window can be painted.
  explicit CPictureWnd(CNX_DIBitmap* pDib) : m_pDib(pDib) {}
  // Reports the background as done, leaving all of it to OnPaint, where the fill has to come
  // before the transparent picture.
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnPaint() override {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 60, 40, RGB(10, 200, 30));
    m_pDib->Draw(&dc, CRect(10, 10, 20, 16));
  }
  CNX_DIBitmap* m_pDib;
};

TEST_F(DIBitmapTest, DrawsTransparentlyInAWindowsPaint) {
  Picture p = Indexed(8, 3);
  CNX_DIBitmap dib(Write(Encode(p)).c_str());
  ASSERT_TRUE(dib.Load());
  CTestHost host;
  ASSERT_TRUE(host.Open(100, 80));
  CPictureWnd wnd(&dib);
  ASSERT_TRUE(wnd.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 40), &host, 1));
  // Twice the size: top-left pixel colour (index 0) is transparent.
  EXPECT_EQ(PixelOf(wnd, 10, 10), RGB(10, 200, 30));
  // At double size, offset 2 is source pixel 1 with index 1, and offset (8, 4) is pixel (4, 2)
  // with index 8 % 3 = 2; both are opaque.
  EXPECT_EQ(PixelOf(wnd, 10 + 2, 10), Expected(p, 1, 0));
  EXPECT_EQ(PixelOf(wnd, 10 + 8, 10 + 4), Expected(p, 4, 2));
  EXPECT_EQ(PixelOf(wnd, 25, 10), RGB(10, 200, 30));
  // Destroyed while the picture and the host window still exist.
  wnd.DestroyWindow();
}

TEST_F(DIBitmapTest, ReloadReplacesThePicture) {
  const std::string path = Write(Encode(Indexed(8, 256)));
  CNX_DIBitmap dib(path.c_str());
  ASSERT_TRUE(dib.Load());
  // The file turns bad: the second load leaves the object empty.
  Bytes bad = Encode(Indexed(8, 256));
  // 60 bytes keep both headers, 54 bytes, but only 6 bytes of the colour table, so the failure
  // comes after a plausible start.
  Cut(bad, 60);
  // Goes to the same default name, so the object finds the damaged bytes under the path it was
  // given.
  Write(bad);
  EXPECT_FALSE(dib.Load());
  EXPECT_FALSE(dib.IsLoaded());
}

}  // namespace
