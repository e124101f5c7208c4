// Key picture positions of the ABA panels: pixel and fraction conversion,
// the key rows and blocks of each picture, the hit tests, the stored form
// with its two schemas, and the position files that ship with the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "platform/core/Archive.h"
#include "platform/core/Paths.h"

namespace {

using Desc = std::unique_ptr<CNX_HotSpotDescription>;

// "w3", "k40", "f2", "b1.0" (window 1, button 0) or "" for nothing.
std::string Describe(const CNX_HotSpotDescription* d) {
  if (!d) return "";
  if (const auto* w = dynamic_cast<const CNX_WindowHotSpot*>(d)) return "w" + std::to_string(w->GetWindow());
  if (const auto* b = dynamic_cast<const CNX_WindButnHotSpot*>(d))
    return "b" + std::to_string(b->GetWindow()) + "." + std::to_string(b->GetButton());
  // What is neither a window nor a window button is taken to be a CNX_ButnHotSpot. Function keys
  // share that class with the ordinary keys, so only the kind can tell "f" from "k".
  const auto* k = dynamic_cast<const CNX_ButnHotSpot*>(d);
  return (d->GetKind() == CNX_HotSpotDescription::kFunctionButton ? "f" : "k") + std::to_string(k->GetButton());
}

TEST(ABAHotSpotPositions, PixelsToFractionsAndBack) {
  CNX_1RU_ABAHotSpotPositions positions;
  // The frame is 400 wide and 200 high and does not start at 0, so the offset has to be taken off
  // first: (200 - 100) / 400 = 0.25 and (250 - 100) / 400 = 0.375 across, (150 - 50) / 200 = 0.5
  // down.
  positions.SetFrame(100, 50, 500, 250);
  positions.SetKeyRect(3, CRect(200, 100, 250, 150));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { positions.Serialize(ar); });
  double stored[4];
  // Skips the two-byte schema, the 32 window rectangles and keys 0-2. A rectangle is four doubles,
  // 32 bytes, in the order left, top, right, bottom.
  std::memcpy(stored, bytes.data() + 2 + (32 + 3) * 32, sizeof stored);
  EXPECT_EQ(stored[0], 0.25);
  EXPECT_EQ(stored[1], 0.25);
  EXPECT_EQ(stored[2], 0.375);
  EXPECT_EQ(stored[3], 0.5);
  // Twice the size and at the origin: 0.25 and 0.375 of 800 give 200 and 300, 0.25 and 0.5 of 400
  // give 100 and 200.
  positions.SetFrame(0, 0, 800, 400);
  CRect rc;
  positions.GetKeyRect(3, rc);
  EXPECT_EQ(rc, CRect(200, 100, 300, 200));
}

TEST(ABAHotSpotPositions, ZeroFrameStoresNothing) {
  CNX_1RU_ABAHotSpotPositions positions;
  positions.SetFrame(0, 0, 400, 200);
  positions.SetWindowRect(1, CRect(40, 20, 80, 40));
  // First a frame without width, then one without height. Either would mean a division by zero
  // when pixels are turned into fractions, so the rectangle set meanwhile must be ignored.
  for (const CRect& frame : {CRect(10, 10, 10, 200), CRect(10, 10, 300, 10)}) {
    positions.SetFrame(frame.left, frame.top, frame.right, frame.bottom);
    positions.SetWindowRect(1, CRect(1, 2, 3, 4));
  }
  positions.SetFrame(0, 0, 400, 200);
  CRect rc;
  positions.GetWindowRect(1, rc);
  EXPECT_EQ(rc, CRect(40, 20, 80, 40)) << "the fractions stay finite and unchanged";
}

TEST(ABAHotSpotPositions, ClassesCountsAndCompare) {
  CNX_1RU_ABAHotSpotPositions one;
  CNX_2RU_ABAHotSpotPositions two;
  CNX_2RU_VestraABAHotSpotPositions vestra;
  struct Case {
    const CNX_ABAHotSpotPositions* p;
    int windows, keys, functionSwitch, buttonSwitch;
  };
  const Case cases[] = {{&one, 4, 16, 4, 2}, {&two, 5, 48, 4, 2}, {&vestra, 16, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.p->GetWindowCount(), c.windows);
    EXPECT_EQ(c.p->GetKeyCount(), c.keys);
    EXPECT_EQ(c.p->GetFunctionKeySwitch(), c.functionSwitch);
    EXPECT_EQ(c.p->GetWindowButtonSwitch(), c.buttonSwitch);
  }
  CNX_1RU_ABAHotSpotPositions other;
  other.SetFrame(0, 0, 10, 10);
  other.SetKeyRect(0, CRect(1, 1, 5, 5));
  EXPECT_TRUE(other == one) << "same class, whatever the values";
  EXPECT_TRUE(one != two);
  other = two;
  EXPECT_EQ(other.GetKeyCount(), 16) << "assignment copies nothing";
  // Starts with values other than zero, so that the empty rectangle expected below must have been
  // written by GetHotSpotRect.
  CRect rc(1, 2, 3, 4);
  CNX_HotSpotDescription base;
  std::unique_ptr<CNX_HotSpotDescription> kind5(CNX_HotSpotDescription::CreateDescription(5));
  EXPECT_EQ(kind5, nullptr);
  // A description of a kind no table holds (the base class says kind 0 only
  // through its subclass; build one of kind 5 by reading it).
  CNX_HotSpotDescription odd;
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { odd.Serialize(ar); });
  // The kind follows the two-byte schema word, and this is its low byte.
  bytes[2] = 5;
  LoadFromBytes(bytes, [&](CArchive& ar) { odd.Serialize(ar); });
  ASSERT_EQ(odd.GetKind(), 5);
  one.GetHotSpotRect(odd, rc);
  EXPECT_EQ(rc, CRect(0, 0, 0, 0));
}

// A two-unit object on a frame of 1000 x 500: block A's keys at x 100-275,
// block B's at x 300-440, rows 50 apart from y 100.
void LayOutBlocks(CNX_2RU_ABAHotSpotPositions& p) {
  p.SetFrame(0, 0, 1000, 500);
  // Block A has four rows of nine keys. Key 35 is column 8 of row 3, at x 260-275 and y 250-290,
  // which sets the block's right and bottom edges.
  for (int k = 0; k < 36; ++k) p.SetKeyRect(k, CRect(100 + (k % 9) * 20, 100 + (k / 9) * 50, 115 + (k % 9) * 20, 140 + (k / 9) * 50));
  for (int k = 36; k < 48; ++k) {
    const int i = k - 36;
    // Block B has four rows of three. Key 40 is i = 4, so column 1 of row 1: x 350-390, y 150-190.
    p.SetKeyRect(k, CRect(300 + (i % 3) * 50, 100 + (i / 3) * 50, 340 + (i % 3) * 50, 140 + (i / 3) * 50));
  }
  // The blocks are worked out from the key rectangles, so this must follow any change to them.
  p.Recalculate();
}

TEST(ABAHotSpotPositions, TwoUnitKeyFoundInBlockBOnlyOutsideBlockA) {
  CNX_2RU_ABAHotSpotPositions p;
  LayOutBlocks(p);
  EXPECT_EQ(p.GetBlockA(), CRect(100, 100, 275, 290));
  CRect key40;
  p.GetKeyRect(40, key40);  // (350, 150, 390, 190): outside block A
  // The caller owns the description that a hit test returns; Desc deletes it.
  Desc hit(p.HitKey(key40.CenterPoint().x, key40.CenterPoint().y));
  EXPECT_EQ(Describe(hit.get()), "k40");
  // Widen block A (its last key) over key 40's place: no key is found then.
  p.SetKeyRect(35, CRect(400, 250, 490, 290));
  p.Recalculate();
  Desc inside(p.HitKey(key40.CenterPoint().x, key40.CenterPoint().y));
  EXPECT_EQ(Describe(inside.get()), "") << "block A is searched and has no key there";
  EXPECT_TRUE(p.IsOnKey(key40.CenterPoint().x, key40.CenterPoint().y)) << "IsOnKey tries block B after A";
}

TEST(ABAHotSpotPositions, VestraHasKeyRowsOnlyWithAKeyCount) {
  CNX_2RU_VestraABAHotSpotPositions vestra;
  vestra.SetFrame(0, 0, 800, 200);
  for (int k = 0; k < 16; ++k) vestra.SetKeyRect(k, CRect(10 + (k % 8) * 60, 100 + (k / 8) * 50, 60 + (k % 8) * 60, 140 + (k / 8) * 50));
  vestra.SetFunctionKeyRect(0, CRect(600, 10, 640, 50));
  vestra.Recalculate();
  EXPECT_FALSE(vestra.IsOnKey(35, 120));
  EXPECT_EQ(Desc(vestra.HitKey(35, 120)), nullptr);
  EXPECT_FALSE(vestra.IsOnHotSpot(620, 30)) << "function key switch 0";
  EXPECT_EQ(Describe(Desc(vestra.HitTest(620, 30)).get()), "f0") << "HitTest ignores the switch";
  // The same object written with a key count of 16 and read back.
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { vestra.Serialize(ar); });
  // Position of the four counts, behind the schema word and all 94 rectangles: 32 windows, 48
  // keys, 4 function keys and 10 window keys. The window count comes first, so the key count is 4
  // bytes further on.
  const size_t counts = 2 + (32 + 48 + 4 + 10) * 32;
  bytes[counts + 4] = 16;
  CNX_2RU_VestraABAHotSpotPositions loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  // The key rows depend on the key count, which has just changed from 0 to 16. No SetFrame is
  // needed, as the frame comes with the record.
  loaded.Recalculate();
  EXPECT_EQ(loaded.GetKeyCount(), 16);
  EXPECT_TRUE(loaded.IsOnKey(35, 120));
  EXPECT_EQ(Describe(Desc(loaded.HitTest(35, 120)).get()), "k0");
  EXPECT_EQ(Describe(Desc(loaded.HitTest(95, 170)).get()), "k9");
}

TEST(ABAHotSpotPositions, StoredSchemasAndRefusedRecords) {
  CNX_1RU_ABAHotSpotPositions source;
  source.SetFrame(0, 0, 100, 100);
  for (int w = 0; w < 32; ++w) source.SetWindowRect(w, CRect(w, 0, w + 1, 10));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { source.Serialize(ar); });
  // After the rectangles come 16 bytes of counts, 16 bytes of frame and the subclass's two-byte
  // word, 3044 bytes in all.
  ASSERT_EQ(bytes.size(), 2u + (32 + 48 + 4 + 10) * 32 + 16 + 16 + 2);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[bytes.size() - 2], 1) << "the subclass's own word";

  // Schema 1: five windows only; windows 5-31 keep theirs.
  StoredBytes v1(bytes.begin(), bytes.begin() + 2 + 5 * 32);
  v1.insert(v1.end(), bytes.begin() + 2 + 32 * 32, bytes.end());
  v1[0] = 1;
  CNX_1RU_ABAHotSpotPositions one;
  one.SetFrame(0, 0, 100, 100);
  // Differs from the source's window 7, which is (7, 0, 8, 10), so the check below can tell
  // whether loading touched it.
  one.SetWindowRect(7, CRect(50, 50, 60, 60));
  LoadFromBytes(v1, [&](CArchive& ar) { one.Serialize(ar); });
  CRect rc;
  one.GetWindowRect(4, rc);
  EXPECT_EQ(rc, CRect(4, 0, 5, 10));
  one.GetWindowRect(7, rc);
  EXPECT_EQ(rc, CRect(50, 50, 60, 60));

  // Schema 3 reads nothing more and changes nothing.
  StoredBytes v3 = bytes;
  v3[0] = 3;
  CNX_1RU_ABAHotSpotPositions kept;
  // Unlike the 100 x 100 frame in the record, so a frame taken from it would show.
  kept.SetFrame(1, 2, 3, 4);
  LoadFromBytes(v3, [&](CArchive& ar) { kept.Serialize(ar); });
  EXPECT_EQ(kept.GetFrame(), CRect(1, 2, 3, 4));
  EXPECT_EQ(kept.GetKeyCount(), 16);

  // A window count beyond the table refuses the record; nothing is taken.
  StoredBytes wide = bytes;
  wide[2 + (32 + 48 + 4 + 10) * 32] = 33;
  CNX_1RU_ABAHotSpotPositions refused;
  EXPECT_ANY_THROW(LoadFromBytes(wide, [&](CArchive& ar) { refused.Serialize(ar); }));
  // The count and the empty frame are those of a newly built object, so the exception came before
  // either was changed.
  EXPECT_EQ(refused.GetWindowCount(), 4);
  EXPECT_EQ(refused.GetFrame(), CRect(0, 0, 0, 0));
}

// The shipped pictures' files: every window, key, function key and window
// key is hit at its centre.
TEST(ABAHotSpotPositions, ShippedFilesHitEveryPartAtItsCentre) {
  CNX_1RU_ABAHotSpotPositions one;
  CNX_2RU_ABAHotSpotPositions two;
  CNX_2RU_VestraABAHotSpotPositions vestra;
  struct Case {
    CNX_ABAHotSpotPositions* p;
    const char* file;
    int width;
  };
  const Case cases[] = {{&one, one.kPositionFile, 960}, {&two, two.kPositionFile, 1200}, {&vestra, vestra.kPositionFile, 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(c.p->LoadFile(FindProgramFile(c.file)));
    EXPECT_EQ(c.p->GetFrame().Width(), c.width);
    // Drawn at another size: the parts scale with it.
    const CRect frame = c.p->GetFrame();
    // The frame is also moved away from the origin, so a conversion that forgot the offset would
    // miss. A width of 960 becomes 720, and 1200 becomes 900.
    c.p->SetFrame(10, 20, 10 + frame.Width() * 3 / 4, 20 + frame.Height() * 3 / 4);
    // The hit tests use areas computed for the old frame until this is called.
    c.p->Recalculate();
    CRect rc;
    for (int w = 0; w < c.p->GetWindowCount(); ++w) {
      c.p->GetWindowRect(w, rc);
      EXPECT_TRUE(c.p->IsOnHotSpot(rc.CenterPoint().x, rc.CenterPoint().y)) << w;
      EXPECT_EQ(Describe(Desc(c.p->HitTest(rc.CenterPoint().x, rc.CenterPoint().y)).get()), "w" + std::to_string(w));
    }
    // Runs zero times for the object without keys.
    for (int k = 0; k < c.p->GetKeyCount(); ++k) {
      c.p->GetKeyRect(k, rc);
      EXPECT_TRUE(c.p->IsOnHotSpot(rc.CenterPoint().x, rc.CenterPoint().y)) << k;
      EXPECT_EQ(Describe(Desc(c.p->HitTest(rc.CenterPoint().x, rc.CenterPoint().y)).get()), "k" + std::to_string(k));
    }
    // HitTest ignores the switch, so the loop itself has to leave out a panel whose switch is 0.
    for (int f = 0; c.p->GetFunctionKeySwitch() && f < 4; ++f) {
      c.p->GetFunctionKeyRect(f, rc);
      EXPECT_EQ(Describe(Desc(c.p->HitTest(rc.CenterPoint().x, rc.CenterPoint().y)).get()), "f" + std::to_string(f));
    }
    // The table has ten window keys, two for each of the first five windows, so the loop must stop
    // at five even where there are more windows.
    for (int w = 0; c.p->GetWindowButtonSwitch() && w < std::min(c.p->GetWindowCount(), 5); ++w)
      for (int b = 0; b < 2; ++b) {
        c.p->GetWindowButtonRect(w, b, rc);
        EXPECT_EQ(Describe(Desc(c.p->HitTest(rc.CenterPoint().x, rc.CenterPoint().y)).get()),
                  "b" + std::to_string(w) + "." + std::to_string(b));
      }
    // Two pixels in from the corner of the moved frame at (10, 20).
    EXPECT_EQ(Desc(c.p->HitTest(12, 22)), nullptr) << "the panel's edge hits nothing";
  }
}

}  // namespace
