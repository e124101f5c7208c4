/*
 * Tests a numbered set of 32 x 32 icons: adding, replacing, removing, drawing, loading the default
 * set and storing to a file or archive. Icons are recognised by colour: Fill adds icon i in
 * Shade(i) with a clear corner, and ShadeOf turns an extracted icon back into that i, so order and
 * transparency are checked together. The file tests also read and alter raw bytes, so they depend
 * on the exact layout that the round-trip test spells out. The tests of the default set use the
 * global resource table and clear it when they finish.
 */
#include "editor/widgets/NX_IconsManager.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Gives each small index its own colour, for example Shade(2) = RGB(40, 215, 14). Keep i within 0
// to 12: at 13 the green part would be 255 - 260, below zero.
COLORREF Shade(int i) { return RGB(20 * i, 255 - 20 * i, 7 * i); }
bool CornerClear(int x, int y) { return x < 4 && y < 4; }

class IconsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_dir = testenv::MakeTempDir("ics");
  }
  // Icon i is one shade with a transparent top-left corner.
  static void Fill(CNX_IconsManager& m, int count) {
    // Expecting index i from AddIcon means the manager must be empty when Fill is called.
    for (int i = 0; i < count; ++i) {
      HICON h = wtest::MakeIcon(32, 32, Shade(i), &CornerClear);
      EXPECT_EQ(m.AddIcon(h), i);
      ::DestroyIcon(h);  // the manager keeps its own copy
    }
  }
  // The shade index of an icon, or -1.
  static int ShadeOf(const CNX_IconsManager& m, int n) {
    HICON h = m.ExtractIcon(n);
    if (!h) return -1;
    // Pixel (20, 20) lies in the shaded area and (1, 1) in the clear 4 x 4 corner; an icon with
    // the right colour but an opaque corner therefore gives -1 as well.
    COLORREF c = wtest::IconPixel(h, 20, 20);
    const bool clear = wtest::IconPixel(h, 1, 1) == CLR_INVALID;
    ::DestroyIcon(h);
    for (int i = 0; i < 12; ++i)
      if (c == Shade(i) && clear) return i;
    return -1;
  }
  std::string m_dir;
};

TEST_F(IconsManagerTest, StartsEmptyWithThirtyTwoPixelList) {
  CNX_IconsManager m;
  ASSERT_NE(m.GetImageList(), nullptr);
  int cx = 0, cy = 0;
  m.GetImageList()->GetImageSize(cx, cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);
  EXPECT_EQ(m.GetIconCount(), 0);
  EXPECT_EQ(m.ExtractIcon(0), nullptr);
  EXPECT_EQ(m.AddIcon(nullptr), -1);
}

TEST_F(IconsManagerTest, RemovingMovesLaterIconsDown) {
  CNX_IconsManager m;
  Fill(m, 10);
  ASSERT_TRUE(m.RemoveIcon(3));
  EXPECT_EQ(m.GetIconCount(), 9);
  EXPECT_EQ(ShadeOf(m, 3), 4);  // the former icon 4
  EXPECT_EQ(ShadeOf(m, 8), 9);
  EXPECT_EQ(m.ExtractIcon(9), nullptr);
  EXPECT_EQ(m.ExtractIcon(-1), nullptr);
  EXPECT_FALSE(m.RemoveIcon(9));
  // -1 isn't out of range here: RemoveIcon takes it as all icons, while ExtractIcon refuses it.
  ASSERT_TRUE(m.RemoveIcon(-1));
  EXPECT_EQ(m.GetIconCount(), 0);
}

// The pixels of an icon drawn on white: its transparent corner is white,
// the rest its shade; a number out of range leaves the pixels alone.
TEST_F(IconsManagerTest, IconPixelsAreTheIconOnWhite) {
  CNX_IconsManager m;
  Fill(m, 3);
  std::vector<COLORREF> pixels;
  ASSERT_TRUE(m.GetIconPixels(2, pixels));
  ASSERT_EQ(pixels.size(), 32u * 32u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(pixels[static_cast<size_t>(y) * 32 + x], CornerClear(x, y) ? RGB(255, 255, 255) : Shade(2)) << x << "," << y;
  for (int n : {-1, 3}) {
    std::vector<COLORREF> untouched{1, 2};
    EXPECT_FALSE(m.GetIconPixels(n, untouched));
    EXPECT_EQ(untouched, (std::vector<COLORREF>{1, 2}));
  }
}

TEST_F(IconsManagerTest, ReplaceKeepsNumberAndRefusesOutOfRange) {
  CNX_IconsManager m;
  Fill(m, 3);
  HICON h = wtest::MakeIcon(32, 32, Shade(7), &CornerClear);
  EXPECT_EQ(m.ReplaceIcon(1, h), 1);
  EXPECT_EQ(m.ReplaceIcon(3, h), -1);
  EXPECT_EQ(m.ReplaceIcon(-1, h), -1);
  ::DestroyIcon(h);
  EXPECT_EQ(m.GetIconCount(), 3);
  EXPECT_EQ(ShadeOf(m, 0), 0);
  EXPECT_EQ(ShadeOf(m, 1), 7);
  EXPECT_EQ(ShadeOf(m, 2), 2);
}

TEST_F(IconsManagerTest, IcsFileRoundTripsIconsInOrder) {
  CNX_IconsManager m;
  Fill(m, 5);
  const std::string path = m_dir + "/db.ics";
  ASSERT_TRUE(m.WriteIconFile(path.c_str()));

  // One object written with the archive's object writer: new-class tag,
  // schema 1, the 16-character class name, then the icon stream.
  const Bytes b = wtest::ReadFileBytes(path);
  // The literal is split after \x00 because a hex escape takes as many hex digits as follow, and
  // the C of the class name would be read as one. The head is 2 + 2 + 2 + 16 = 22 bytes, with
  // zeros inside, hence memcmp.
  const char kHead[] = "\xFF\xFF\x01\x00\x10\x00" "CNX_IconsManager";
  ASSERT_GE(b.size(), 22u + 4 + 16);
  EXPECT_EQ(std::memcmp(b.data(), kHead, 22), 0);
  // The size is little-endian. For five icons it is 16 + 5 * 4096 = 20496, which makes a file of
  // 20522 bytes. The top byte is made unsigned before the shift, since a value of 0x80 or more
  // would not fit a signed int.
  const unsigned streamSize = b[22] | (b[23] << 8) | (b[24] << 16) | (unsigned(b[25]) << 24);
  EXPECT_EQ(streamSize, 16u + 5 * 32 * 32 * 4);
  EXPECT_EQ(b.size(), 26u + streamSize);
  EXPECT_EQ(std::memcmp(b.data() + 26, "NXIL\x01\x00", 6), 0);

  std::unique_ptr<CNX_IconsManager> back(CNX_IconsManager::ReadIconFile(path.c_str()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetIconCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ShadeOf(*back, i), i);
    // Every pixel, transparency included, comes back.
    HICON a = m.ExtractIcon(i), c = back->ExtractIcon(i);
    EXPECT_EQ(wtest::IconPixels(a), wtest::IconPixels(c));
    ::DestroyIcon(a);
    ::DestroyIcon(c);
  }
}

TEST_F(IconsManagerTest, EmptyManagerRoundTrips) {
  CNX_IconsManager m;
  const std::string path = m_dir + "/empty.ics";
  ASSERT_TRUE(m.WriteIconFile(path.c_str()));
  std::unique_ptr<CNX_IconsManager> back(CNX_IconsManager::ReadIconFile(path.c_str()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetIconCount(), 0);
}

// One byte to overwrite in a sound file of two icons. The icon stream starts at offset 26, after
// the 22-byte head and the 4-byte size, so its fields are at 26 (tag), 30 (version), 34 (width)
// and 38 (count), low byte first.
struct StreamDamage {
  const char* name;
  size_t at;  // offset in the file
  unsigned char value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamDamage; failures then show the name instead of raw bytes.
void PrintTo(const StreamDamage& d, std::ostream* os) { *os << d.name; }

class IconsManagerBadStream : public IconsManagerTest, public ::testing::WithParamInterface<StreamDamage> {};

// A stream of icons that cannot be read leaves the manager without icons;
// the archive itself is whole, so the manager is still read.
TEST_P(IconsManagerBadStream, LeavesNoIcons) {
  CNX_IconsManager m;
  Fill(m, 2);
  const std::string path = m_dir + "/bad.ics";
  ASSERT_TRUE(m.WriteIconFile(path.c_str()));
  Bytes b = wtest::ReadFileBytes(path);
  b[GetParam().at] = GetParam().value;
  ASSERT_TRUE(wtest::WriteFileBytes(path, b));
  std::unique_ptr<CNX_IconsManager> back(CNX_IconsManager::ReadIconFile(path.c_str()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetIconCount(), 0);
  EXPECT_EQ(back->ExtractIcon(0), nullptr);
}

// The stream holds two icons in 16 + 2 * 4096 = 8208 bytes. A count of 3 needs more than that and
// a count of 1 less, and both are refused, so the count must match the size exactly. Byte 41 is
// the top byte of the count and makes it 0x80000002.
INSTANTIATE_TEST_SUITE_P(Streams, IconsManagerBadStream,
                         ::testing::Values(StreamDamage{"Tag", 26, 'Q'}, StreamDamage{"Version", 30, 2},
                                           StreamDamage{"ZeroWidth", 34, 0}, StreamDamage{"Width", 34, 31},
                                           StreamDamage{"CountHigh", 38, 3}, StreamDamage{"CountLow", 38, 1},
                                           StreamDamage{"CountHuge", 41, 0x80}),
                         [](const ::testing::TestParamInfo<StreamDamage>& i) { return std::string(i.param.name); });

// Unlike damage inside the icon stream, damage to the archive around it gives a null pointer, not
// an empty manager.
TEST_F(IconsManagerTest, BrokenArchivesGiveNoManager) {
  CNX_IconsManager m;
  Fill(m, 2);
  const std::string good = m_dir + "/good.ics";
  ASSERT_TRUE(m.WriteIconFile(good.c_str()));
  const Bytes b = wtest::ReadFileBytes(good);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes stretched = b;
  // Byte 24 is the third byte of the size, so 8208 becomes 0x7F2010, over eight million in a file
  // of 8234 bytes.
  stretched[24] = 0x7F;  // a stream size beyond the file
  Bytes otherClass = b;
  otherClass[6] = 'X';
  const std::vector<Case> cases = {
      {"cut inside the stream", Bytes(b.begin(), b.begin() + 100)},
      {"cut inside the class name", Bytes(b.begin(), b.begin() + 12)},
      {"stream size beyond the file", stretched},
      {"unknown class", otherClass},
      {"empty file", Bytes()},
      {"not an archive", Bytes(64, 0x41)},
  };
  for (const Case& c : cases) {
    const std::string path = m_dir + "/broken.ics";
    ASSERT_TRUE(wtest::WriteFileBytes(path, c.bytes));
    std::unique_ptr<CNX_IconsManager> back(CNX_IconsManager::ReadIconFile(path.c_str()));
    EXPECT_EQ(back, nullptr) << c.name;
  }
  EXPECT_EQ(CNX_IconsManager::ReadIconFile((m_dir + "/missing.ics").c_str()), nullptr);
  EXPECT_FALSE(m.WriteIconFile((m_dir + "/no/such/folder/x.ics").c_str()));
}

// The icon file of a save is a new file renamed over the old one, never the
// old one cut and rewritten: a kill half-way leaves the old icons whole.
TEST_F(IconsManagerTest, AnIcsFileIsReplacedWholeNotRewrittenInPlace) {
  CNX_IconsManager m;
  Fill(m, 2);
  const std::string path = m_dir + "/db.ics";
  ASSERT_TRUE(wtest::WriteFileBytes(path, Bytes(100000, 0x55)));
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(m.WriteIconFile(path.c_str()));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // The old file still exists while its replacement is written, so the two can't share an inode
  // number; an equal number would mean writing in place.
  EXPECT_NE(after.st_ino, before.st_ino);
  std::unique_ptr<CNX_IconsManager> back(CNX_IconsManager::ReadIconFile(path.c_str()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetIconCount(), 2);
  // Nothing but the file itself is left in the folder.
  DIR* dir = opendir(m_dir.c_str());
  ASSERT_NE(dir, nullptr);
  std::set<std::string> names;
  while (const dirent* e = readdir(dir))
    if (e->d_name[0] != '.') names.insert(e->d_name);
  closedir(dir);
  EXPECT_EQ(names, std::set<std::string>{"db.ics"});
}

TEST_F(IconsManagerTest, ArchiveOfTheDocumentStoresAndLoadsTheObject) {
  CNX_IconsManager m;
  Fill(m, 3);
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    // The cast picks the operator that writes a whole object with its class, which is what lets
    // the load below create the right type.
    ar << static_cast<CObject*>(&m);
    // The archive buffers its output, so it must be closed before the memory file is rewound and
    // read.
    ar.Close();
  }
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  CObject* p = nullptr;
  ar >> p;
  std::unique_ptr<CObject> owned(p);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CNX_IconsManager)));
  auto* back = static_cast<CNX_IconsManager*>(p);
  EXPECT_EQ(back->GetIconCount(), 3);
  EXPECT_EQ(ShadeOf(*back, 2), 2);
}

TEST_F(IconsManagerTest, DefaultSetHasFortyThreeDistinctDrawnIcons) {
  CResourceTable& table = CResourceTable::Get();
  table.SetFolder(WIDGETS_ICON_DIR "/..");
  CNX_IconsManager::AddDefaultIconResources(table);
  EXPECT_STREQ(CNX_IconsManager::kDefaultIconNames[0], "IDI_VTR");
  EXPECT_STREQ(CNX_IconsManager::kDefaultIconNames[42], "IDI_PATIENT");

  CNX_IconsManager m;
  Fill(m, 2);
  EXPECT_EQ(m.LoadDefaultIcons(), 43);
  ASSERT_EQ(m.GetIconCount(), 43);  // the old icons are gone
  // A set keeps equal pictures once, so 43 entries at the end prove that no two icons are alike.
  std::set<std::vector<COLORREF>> pictures;
  for (int i = 0; i < 43; ++i) {
    HICON h = m.ExtractIcon(i);
    ASSERT_NE(h, nullptr) << i;
    EXPECT_EQ(::GetIconSize(h).cx, 32);
    const std::vector<COLORREF> px = wtest::IconPixels(h);
    ::DestroyIcon(h);
    ASSERT_EQ(px.size(), 32u * 32u);
    std::set<COLORREF> colours;
    int opaque = 0;
    for (COLORREF c : px)
      if (c != CLR_INVALID) {
        ++opaque;
        colours.insert(c);
      }
    // A pictogram, not a blank: a good part drawn, with a shape of its
    // own or in several colours.
    EXPECT_GT(opaque, 100) << CNX_IconsManager::kDefaultIconNames[i];
    EXPECT_TRUE(colours.size() >= 2 || opaque < 32 * 32) << CNX_IconsManager::kDefaultIconNames[i];
    pictures.insert(px);
  }
  EXPECT_EQ(pictures.size(), 43u);
  table.Clear();
}

TEST_F(IconsManagerTest, DefaultSetWithoutResourcesAddsNothing) {
  // The table is shared, so entries from other tests are dropped first; otherwise icons could
  // still be found.
  CResourceTable::Get().Clear();
  CResourceTable::Get().SetFolder(m_dir.c_str());  // a folder without icons
  CNX_IconsManager m;
  EXPECT_EQ(m.LoadDefaultIcons(), 0);
  EXPECT_EQ(m.GetIconCount(), 0);
  CResourceTable::Get().Clear();
}

}  // namespace
