/*
 * Feeds ReadBitmapFile with BMP files built byte by byte and checks the packed block it returns,
 * or the null it returns for a bad file. A BmpSpec goes through MakeBmp to become the file's
 * bytes, WriteFixture puts those on disk, and the reader gets the path. A packed block is the file
 * without its 14-byte file header: information header, colour table, bits. The tests hand each
 * block they receive to FreeBitmapData. The last test holds the same blocks against the image that
 * CNX_DIBitmap loads.
 */
#include "editor/widgets/BitmapFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/widgets/NX_DIBitmap.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Bytes = std::vector<BYTE>;

// Callers name T explicitly, as in Put<DWORD>, because T alone decides how many bytes are
// overwritten. There is no bounds check: at plus the size of T must lie within b. The copy by
// memcpy also suits offsets such as 2 and 10, which are not aligned for a DWORD.
template <class T>
void Put(Bytes& b, std::size_t at, T v) {
  std::memcpy(b.data() + at, &v, sizeof v);
}

struct BmpSpec {
  LONG width = 4;
  LONG height = 2;
  WORD bits = 8;
  DWORD colorsUsed = 0;   // header value
  DWORD tableEntries = 256;  // entries actually written
  DWORD imageSize = 0;    // header value
  bool offsetZero = false;
  // Changes the number written in the header and nothing else; MakeBmp still lays out 40 bytes for
  // it.
  DWORD headerSize = 40;
  bool writeBits = true;  // false: the headers and table only
};

// A BMP file: file header, information header, colour table, pixel bits
// (rows padded to 4 bytes, each byte its own index).
Bytes MakeBmp(const BmpSpec& s) {
  // Widened before the sign is turned, so a top-down height of -2 gives 2 rows and the lowest LONG
  // would not overflow.
  const ULONGLONG rows = s.height < 0 ? -static_cast<LONGLONG>(s.height) : s.height;
  // Bits per row rounded up to whole 32-bit units: 4 pixels of 24 bits are 96 bits, so 12 bytes,
  // and 4 pixels of 8 bits are 4 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(s.bits) * s.width + 31) / 32) * 4;
  const std::size_t pixels = s.writeBits ? stride * rows : 0;
  const std::size_t table = static_cast<std::size_t>(s.tableEntries) * 4;
  Bytes b(14 + 40 + table + pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put<DWORD>(b, 2, static_cast<DWORD>(b.size()));
  Put<DWORD>(b, 10, s.offsetZero ? 0 : static_cast<DWORD>(14 + 40 + table));
  Put<DWORD>(b, 14, s.headerSize);
  Put<LONG>(b, 18, s.width);
  Put<LONG>(b, 22, s.height);
  Put<WORD>(b, 26, 1);
  Put<WORD>(b, 28, s.bits);
  Put<DWORD>(b, 34, s.imageSize);
  Put<DWORD>(b, 46, s.colorsUsed);
  for (std::size_t i = 0; i < table; ++i) b[54 + i] = static_cast<BYTE>(i * 7);
  // The remainder by 251 keeps the pattern out of step with 256-byte and 400-byte strides, so a
  // piece of the big picture read twice or left out shows up in the comparison.
  for (std::size_t i = 0; i < pixels; ++i) b[54 + table + i] = static_cast<BYTE>(i % 251);
  return b;
}

std::string WriteFixture(const Bytes& bytes, const char* name) {
  const std::string path = testenv::MakeTempDir("bmp") + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    // Empty input still leaves a file of length zero, since opening for writing creates it.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// Offsets count from the information header, 14 less than in the file: the image size is at 20
// here and at 34 in MakeBmp.
DWORD HeaderWord(const BitmapData& d, std::size_t at) {
  DWORD v;
  std::memcpy(&v, d.data() + at, sizeof v);
  return v;
}

TEST(BitmapFile, AcceptedFilesAsPackedBlocks) {
  struct Case {
    const char* what;
    BmpSpec spec;
    DWORD colors;     // in the stored header
    DWORD imageSize;  // in the stored header
  };
  BmpSpec eight;
  BmpSpec twentyFour;
  twentyFour.bits = 24;
  twentyFour.tableEntries = 0;
  BmpSpec sized = eight;
  sized.imageSize = 8;
  BmpSpec noOffset = eight;
  noOffset.offsetZero = true;
  BmpSpec topDown = eight;
  topDown.height = -2;
  BmpSpec sixteen;
  sixteen.bits = 16;
  sixteen.tableEntries = 0;
  BmpSpec thirtyTwo = sixteen;
  thirtyTwo.bits = 32;
  BmpSpec used = eight;
  used.colorsUsed = 16;
  used.tableEntries = 16;
  BmpSpec big;
  big.width = 400;
  big.height = 200;
  big.bits = 8;  // 80000 bytes of bits, read in pieces
  const Case cases[] = {
      {"8 bits, colour count 0", eight, 256, 8},
      {"24 bits", twentyFour, 0, 24},
      {"image size given", sized, 256, 8},
      {"bits offset 0", noOffset, 256, 8},
      {"top-down", topDown, 256, 8},
      {"16 bits, colour count 0", sixteen, 0, 16},
      {"32 bits, colour count 0", thirtyTwo, 0, 32},
      {"16 colours used", used, 16, 8},
      {"more than 32767 bytes", big, 256, 80000},
  };
  // The stored header may differ from the file's, because the reader fills in zeros: the plain
  // 8-bit file has colour count 0 and image size 0, and its block says 256 and 8. That block is 40
  // + 256 * 4 + 8 = 1072 bytes long.
  for (const Case& c : cases) {
    const Bytes file = MakeBmp(c.spec);
    BitmapData* data = ReadBitmapFile(WriteFixture(file, "fixture.bmp").c_str());
    ASSERT_NE(data, nullptr) << c.what;
    EXPECT_EQ(HeaderWord(*data, 32), c.colors) << c.what;
    EXPECT_EQ(HeaderWord(*data, 20), c.imageSize) << c.what;
    EXPECT_EQ(data->size(), 40u + c.colors * 4 + c.imageSize) << c.what;
    // The colour table and bits are the file's, in order.
    EXPECT_TRUE(std::equal(data->begin() + 40, data->end(), file.begin() + 54)) << c.what;
    FreeBitmapData(data);
  }
}

TEST(BitmapFile, RefusedFiles) {
  BmpSpec core;
  core.headerSize = 12;
  BmpSpec tooMany;
  // One entry more than an 8-bit pixel can index. The table really holds 257 entries, so the count
  // is the one thing wrong.
  tooMany.colorsUsed = 257;
  tooMany.tableEntries = 257;
  BmpSpec twoGigabytes;
  twoGigabytes.imageSize = 0x80000000u;
  BmpSpec wide;
  // A row of this width takes 8589934588 bytes, which does not fit in 32 bits, so the row size has
  // to be worked out in a wider type.
  wide.width = 0x7FFFFFFF;
  wide.bits = 32;
  wide.tableEntries = 0;
  wide.height = 1;
  wide.writeBits = false;
  Bytes shortOne = MakeBmp(BmpSpec());
  shortOne.resize(shortOne.size() - 1);
  Bytes notBm = MakeBmp(BmpSpec());
  notBm[0] = 'X';
  const Bytes tiny = {'B', 'M', 0, 0, 0};
  // A header whose image size fits the file but not its own rows: a
  // picture of 100000 x 100000 pixels with 8 bytes of bits, and one of
  // 4 x 2 whose rows need 8 bytes with an image size of 4.
  BmpSpec hugeSpec;
  hugeSpec.width = 100000;
  hugeSpec.height = 100000;
  hugeSpec.imageSize = 8;
  hugeSpec.writeBits = false;
  Bytes huge = MakeBmp(hugeSpec);
  huge.resize(huge.size() + 8, 0);
  // MakeBmp wrote the file size before the 8 bytes were added. It is brought up to date so that
  // the refusal must come from the rows, which would need 100000 * 100000 bytes.
  Put<DWORD>(huge, 2, static_cast<DWORD>(huge.size()));
  BmpSpec shortRowsSpec;
  shortRowsSpec.imageSize = 4;
  Bytes shortRows = MakeBmp(shortRowsSpec);
  shortRows.resize(shortRows.size() - 4);
  Put<DWORD>(shortRows, 2, static_cast<DWORD>(shortRows.size()));
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"fewer than 14 bytes", tiny},
      {"not BM", notBm},
      {"core header", MakeBmp(core)},
      {"257 colours", MakeBmp(tooMany)},
      {"a header claiming 2 GB", MakeBmp(twoGigabytes)},
      {"a width beyond the file", MakeBmp(wide)},
      {"a file that ends early", shortOne},
      {"empty file", Bytes()},
      {"a picture larger than any drawn", huge},
      {"an image size short of its rows", shortRows},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBitmapFile(WriteFixture(c.bytes, "bad.bmp").c_str()), nullptr) << c.what;
  }
  EXPECT_EQ(ReadBitmapFile((testenv::MakeTempDir("bmp") + "/missing.bmp").c_str()), nullptr);
  EXPECT_EQ(ReadBitmapFile(nullptr), nullptr);
}

// The packed block is what the editor's bitmap class reads from the same
// files.
TEST(BitmapFile, AgreesWithTheEditorsBitmapClass) {
  uitest::InitUi();
  BmpSpec eight;
  BmpSpec twentyFour;
  twentyFour.bits = 24;
  twentyFour.tableEntries = 0;
  BmpSpec noOffset = eight;
  noOffset.offsetZero = true;
  BmpSpec used = eight;
  used.colorsUsed = 16;
  used.tableEntries = 16;
  for (const BmpSpec& spec : {eight, twentyFour, noOffset, used}) {
    const std::string path = WriteFixture(MakeBmp(spec), "same.bmp");
    BitmapData* data = ReadBitmapFile(path.c_str());
    ASSERT_NE(data, nullptr);
    CNX_DIBitmap picture(path.c_str());
    ASSERT_TRUE(picture.Load());
    // Compares whole blocks, header included, so both readers must fill in the colour count and
    // image size alike.
    EXPECT_EQ(*data, picture.GetImage()) << spec.bits;
    FreeBitmapData(data);
  }
}

}  // namespace
