#include "editor/widgets/IconFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Icons.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Left half red, right half blue, a transparent 4 x 4 top-left corner and
// one off-palette pixel that must snap to the nearest of the 16 colours.
COLORREF Halves(int x, int y) {
  if (x == 20 && y == 10) return RGB(250, 250, 10);  // nearest: yellow
  return x < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255);
}
bool Corner(int x, int y) { return x < 4 && y < 4; }

class IconFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_dir = testenv::MakeTempDir("ico");
  }
  std::string m_dir;
};

TEST_F(IconFileTest, WritesOneSixteenColourImageWithExactHeaders) {
  HICON icon = wtest::MakeIcon(32, 32, &Halves, &Corner);
  const std::string path = m_dir + "/halves.ico";
  ASSERT_EQ(SaveIconFile(icon, path.c_str()), 1);
  ::DestroyIcon(icon);
  const Bytes b = wtest::ReadFileBytes(path);
  // 22 bytes of directory, 40 of header, 64 of palette, 512 of colour
  // bits and 128 of mask bits.
  ASSERT_EQ(b.size(), 766u);
  const unsigned char head[] = {
      0x00, 0x00, 0x01, 0x00, 0x01, 0x00,                          // reserved, type 1, one image
      0x20, 0x20, 0x10, 0x00, 0x01, 0x00, 0x00, 0x00,              // 32 x 32, 16 colours, 1 plane, bit count 0
      0xE8, 0x02, 0x00, 0x00, 0x16, 0x00, 0x00, 0x00,              // 744 bytes at offset 22
      0x28, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00,              // header size 40, width 32
      0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00,              // height 64, 1 plane, 4 bits
      0x00, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00,              // no compression, 640 bytes of bits
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
  };
  ASSERT_EQ(std::memcmp(b.data(), head, sizeof head), 0);
  // The palette: the 16 standard colours as blue, green, red, 0.
  const unsigned char palette[64] = {
      0, 0, 0, 0,   0, 0, 128, 0,   0, 128, 0, 0,   0, 128, 128, 0,   128, 0, 0, 0,   128, 0, 128, 0,
      128, 128, 0, 0,   192, 192, 192, 0,   128, 128, 128, 0,   0, 0, 255, 0,   0, 255, 0, 0,   0, 255, 255, 0,
      255, 0, 0, 0,   255, 0, 255, 0,   255, 255, 0, 0,   255, 255, 255, 0};
  EXPECT_EQ(std::memcmp(b.data() + 62, palette, 64), 0);

  // Colour bits bottom row first, 16 bytes a row: red is 9, blue 12.
  const unsigned char* bits = b.data() + 126;
  const unsigned char* bottom = bits;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bottom[i], 0x99) << i;
  for (int i = 8; i < 16; ++i) EXPECT_EQ(bottom[i], 0xCC) << i;
  const unsigned char* top = bits + 31 * 16;
  EXPECT_EQ(top[0], 0x00);  // transparent pixels are black
  EXPECT_EQ(top[1], 0x00);
  EXPECT_EQ(top[2], 0x99);
  const unsigned char* row10 = bits + (31 - 10) * 16;
  EXPECT_EQ(row10[10], 0xBC);  // the off-palette pixel became yellow (11)
  // Mask bits, 4 bytes a row: 1 where transparent.
  const unsigned char* mask = b.data() + 126 + 512;
  EXPECT_EQ(mask[0], 0x00);
  const unsigned char* maskTop = mask + 31 * 4;
  EXPECT_EQ(maskTop[0], 0xF0);
  EXPECT_EQ(maskTop[1], 0x00);
  EXPECT_EQ(mask[28 * 4], 0xF0);
  EXPECT_EQ(mask[27 * 4], 0x00);
}

TEST_F(IconFileTest, FileReadsBackAsTheSameIcon) {
  HICON icon = wtest::MakeIcon(32, 32, &Halves, &Corner);
  const std::string path = m_dir + "/back.ico";
  ASSERT_EQ(SaveIconFile(icon, path.c_str()), 1);
  HICON back = ::LoadIconFromFile(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(wtest::IconPixel(back, 0, 0), CLR_INVALID);
  EXPECT_EQ(wtest::IconPixel(back, 4, 4), RGB(255, 0, 0));
  EXPECT_EQ(wtest::IconPixel(back, 31, 31), RGB(0, 0, 255));
  EXPECT_EQ(wtest::IconPixel(back, 20, 10), RGB(255, 255, 0));
  ::DestroyIcon(back);
  ::DestroyIcon(icon);
}

TEST_F(IconFileTest, OtherSizesKeepTheirRowsAndReplaceTheFile) {
  const std::string path = m_dir + "/small.ico";
  ASSERT_TRUE(wtest::WriteFileBytes(path, Bytes(5000, 0xAA)));
  HICON icon = wtest::MakeIcon(16, 16, RGB(0, 128, 0));
  ASSERT_EQ(SaveIconFile(icon, path.c_str()), 1);
  ::DestroyIcon(icon);
  const Bytes b = wtest::ReadFileBytes(path);
  // 40 + 64 + 8 x 16 colour bytes + 4 x 16 mask bytes.
  ASSERT_EQ(b.size(), 22u + 296u);
  EXPECT_EQ(b[6], 16);
  EXPECT_EQ(b[7], 16);
  EXPECT_EQ(b[14], 296 & 0xFF);
  EXPECT_EQ(b[15], 296 >> 8);
  EXPECT_EQ(b[22 + 8], 32);           // twice the height
  EXPECT_EQ(b[22 + 20], (128 + 64) & 0xFF);  // colour plus mask bytes
  EXPECT_EQ(b[126], 0x22);            // dark green is 2
}

TEST_F(IconFileTest, RefusesMissingIconAndUnwritablePath) {
  EXPECT_EQ(SaveIconFile(nullptr, (m_dir + "/x.ico").c_str()), 0);
  HICON icon = wtest::MakeIcon(32, 32, RGB(0, 0, 0));
  EXPECT_EQ(SaveIconFile(icon, (m_dir + "/no/such/folder/x.ico").c_str()), 0);
  EXPECT_EQ(SaveIconFile(icon, nullptr), 0);
  ::DestroyIcon(icon);
}

}  // namespace
