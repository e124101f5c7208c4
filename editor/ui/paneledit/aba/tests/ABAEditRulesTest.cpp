// The windowless rules of the single-unit ABA panel editor: the function
// sets of each model, the drop rule, keys dropped onto keys, the free
// category key, the Chop firmware and the hot-spot file of the picture
// page.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/ABAHotSpotFile.h"
#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/ui/paneledit/aba/ABAEditRules.h"
#include "editor/ui/paneledit/aba/ABAKeyBank.h"
#include "platform/core/Paths.h"
#include "platform/testing/TestEnv.h"

namespace {

// The rules take the panel's keys as the assignments page hands them over.
struct BankOf {
  explicit BankOf(CNX_ABAPanel& panel) : bank(panel) {}
  // The temporary in a call such as CheckDrop(BankOf(panel), ...) lives until the whole expression
  // ends, so the bank it refers to outlasts that call. The reference must not be kept beyond it.
  operator ABAKeyBank&() { return bank; }
  ABAPanelKeyBank bank;
};

using Def = CNX_ButtonDefinition;
using abaedit::DropAnswer;
using abaedit::DropKind;

class ABAEditRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Names are built from a category and an index: "VTR1" is category 1 and index "1", "SAT1" is
    // category 2. The test of the free category key counts on these positions.
    m_context.SetCategoryNames({"CAM", "VTR", "SAT"});
    m_context.SetIndexNames({"A", "B", "C", "1", "2", "3", "4", "5", "D", "E", "F", "6", "7", "8", "9", "0"});
    m_context.SetSourceNames({"CAM1", "CAM2", "VTR1"});
    m_context.SetDestinationNames({"MON1", "SAT1"});
  }
  CNX_EditorContextFixture m_context;
  // Declared after m_context, so it is made from a finished fixture and destroyed before it.
  CNX_EditorContextScope m_scope{m_context};
};

// A 24-bit picture as the drawing tool writes it.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<unsigned char> bytes;
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The file header and the info header take 54 bytes together, and offset 28 holds the bits per
    // pixel. Shorter files and other depths are turned down before any field is read.
    if (bytes.size() < 54 || bytes[28] != 24) return false;
    auto get32 = [&](size_t at) {
      return static_cast<int>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    // Width and height are little-endian 32-bit fields. A negative height would mean rows stored
    // top down, which Pixel does not handle, so Load accepts positive sizes alone.
    width = get32(18);
    height = get32(22);
    return width > 0 && height > 0;
  }
  unsigned Pixel(int x, int y) const {
    // Each row is padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16. Rows lie
    // bottom up, so y = 0 is the last row of the file. Callers must stay inside width and height,
    // as nothing is checked here.
    const size_t row = static_cast<size_t>((width * 3 + 3) & ~3);
    const size_t at = 54 + static_cast<size_t>(height - 1 - y) * row + static_cast<size_t>(x) * 3;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16;
  }
};

// Returns the codes missing from the set, in the order of the list, so that a failed comparison
// names the codes that differ.
std::vector<int> Cleared(const CNXTag& set, std::initializer_list<int> codes) {
  std::vector<int> out;
  for (int code : codes)
    if (!set.TestBit(code)) out.push_back(code);
  return out;
}

TEST_F(ABAEditRulesTest, EachModelOffersItsFunctions) {
  const struct {
    int model;
    std::vector<int> refused;  // of Destination (2) and Crosspoint (3)
  } cases[] = {{34, {3}}, {43, {3}}, {35, {}}, {42, {}}, {36, {2, 3}}, {44, {2, 3}}};
  // Models come in pairs with the same refusals: 34 and 43 lack code 3, 36 and 44 lack 2 and 3, 35
  // and 42 lack neither. The keys of a disabled window follow the same split.
  for (const auto& c : cases) {
    CNXTag keys, disabled;
    abaedit::BuildFunctionSets(c.model, keys, disabled);
    EXPECT_EQ(Cleared(keys, {2, 3}), c.refused) << c.model;
    EXPECT_EQ(Cleared(disabled, {2, 3}), c.refused) << c.model;
    // Always out of both; Lock, Protect and Window Clear only out of a
    // disabled window's key; Page stays in both.
    EXPECT_EQ(Cleared(keys, {5, 13, 14, 15, 17, 22, 27, 33, 37}), (std::vector<int>{5, 13, 14, 15, 17, 22, 27, 33, 37}));
    EXPECT_EQ(Cleared(keys, {9, 10, 23, 26, 38, 39}), std::vector<int>{});
    // Codes 34 and 37 are asked for but not expected back: both are in the disabled window's set,
    // although 37 is missing from the ordinary one.
    EXPECT_EQ(Cleared(disabled, {9, 10, 23, 34, 37}), (std::vector<int>{9, 10, 23}));
    EXPECT_TRUE(disabled.TestBit(Def::kPage));
  }
}

TEST_F(ABAEditRulesTest, TheDropRuleFollowsTheTable) {
  CNX_ABAPanel panel;
  // Keys 0 to 3 are the states the rule tells apart: assigned, empty, an index without a category,
  // and an index with one. A row's index picks one of them when its source is a key.
  panel.SetKeyDefinition(0, {Def::kSource, 0, 1});
  panel.SetKeyDefinition(1, {Def::kNone, -1, -1});
  panel.SetKeyDefinition(2, {Def::kCategoryIndex, -1, 3});  // no category
  panel.SetKeyDefinition(3, {Def::kCategoryIndex, 1, 3});
  const struct {
    DropKind source;
    int index;
    DropKind target;
    bool ctrl;
    DropAnswer answer;
  } cases[] = {
      {DropKind::DatabaseDestinations, 0, DropKind::PanelDestinations, false, DropAnswer::Move},
      {DropKind::DatabaseDestinations, 0, DropKind::DestinationButton, false, DropAnswer::Move},
      {DropKind::DatabaseDestinations, 0, DropKind::Trash, false, DropAnswer::Refuse},
      {DropKind::PanelDestinations, 0, DropKind::Trash, false, DropAnswer::Move},
      {DropKind::DatabaseSources, 0, DropKind::PanelDestinations, false, DropAnswer::Refuse},
      {DropKind::PanelSources, 0, DropKind::DatabaseSources, false, DropAnswer::Move},
      {DropKind::Categories, 0, DropKind::Key, false, DropAnswer::Move},
      {DropKind::Categories, 0, DropKind::Trash, false, DropAnswer::Refuse},
      {DropKind::DestinationButton, 0, DropKind::Trash, false, DropAnswer::Move},
      {DropKind::Trash, 0, DropKind::Key, false, DropAnswer::Refuse},
      {DropKind::Key, 0, DropKind::Key, false, DropAnswer::Move},
      {DropKind::Key, 0, DropKind::Key, true, DropAnswer::Copy},
      {DropKind::Key, 0, DropKind::Trash, true, DropAnswer::Move},
      {DropKind::Key, 1, DropKind::Key, false, DropAnswer::Refuse},
      {DropKind::Key, 1, DropKind::Trash, false, DropAnswer::Refuse},
      {DropKind::Key, 2, DropKind::Key, false, DropAnswer::Refuse},
      {DropKind::Key, 2, DropKind::Trash, false, DropAnswer::Move},
      {DropKind::Key, 3, DropKind::Key, false, DropAnswer::Move},
  };
  // Ctrl turns a move between keys into a copy, yet a drop into the trash stays a move. Key 1 is
  // empty and can go nowhere; key 2, with an index but no category, can go into the trash but not
  // onto a key.
  for (const auto& c : cases)
    EXPECT_EQ(abaedit::CheckDrop(BankOf(panel), c.source, c.index, c.target, c.ctrl), c.answer)
        << static_cast<int>(c.source) << "/" << c.index << " onto " << static_cast<int>(c.target);
}

TEST_F(ABAEditRulesTest, KeysOntoKeysSwapOrCopy) {
  CNX_ABAPanel panel;
  panel.SetKeyDefinition(0, {Def::kSource, 0, 1});
  panel.SetKeyDefinition(1, {Def::kSalvo, 2, 0});
  // Without Ctrl the two definitions change places whole.
  EXPECT_TRUE(abaedit::DropKeyOntoKey(BankOf(panel), 0, 1, false));
  EXPECT_EQ(panel.GetKeyDefinition(1), (ButtonFunctionTriple{Def::kSource, 0, 1}));
  EXPECT_EQ(panel.GetKeyDefinition(0), (ButtonFunctionTriple{Def::kSalvo, 2, 0}));
  // With Ctrl key 5 is overwritten and key 1 keeps its definition.
  EXPECT_TRUE(abaedit::DropKeyOntoKey(BankOf(panel), 1, 5, true));
  EXPECT_EQ(panel.GetKeyDefinition(5), (ButtonFunctionTriple{Def::kSource, 0, 1}));
  EXPECT_EQ(panel.GetKeyDefinition(1), (ButtonFunctionTriple{Def::kSource, 0, 1}));
  // Two category keys trade categories and keep the index labels of their places.
  panel.SetKeyDefinition(2, {Def::kCategoryIndex, 0, 7});
  panel.SetKeyDefinition(3, {Def::kCategoryIndex, 1, 9});
  EXPECT_TRUE(abaedit::DropKeyOntoKey(BankOf(panel), 2, 3, false));
  // Category 0 arrives on key 3 beside that key's own index 9. Key 2 keeps index 7 and ends with
  // category -1, so category 1 is on neither key afterwards.
  EXPECT_EQ(panel.GetKeyDefinition(3), (ButtonFunctionTriple{Def::kCategoryIndex, 0, 9}));
  EXPECT_EQ(panel.GetKeyDefinition(2), (ButtonFunctionTriple{Def::kCategoryIndex, -1, 7}));
}

TEST_F(ABAEditRulesTest, AFreeCategoryKeyPassesOverAssignedKeys) {
  CNX_ABAPanel panel;
  // Salvo keys count as taken, so a key is free here just when a later line makes it so.
  for (int k = 0; k < 16; ++k) panel.SetKeyDefinition(k, {Def::kSalvo, 1, 0});
  panel.SetKeyDefinition(0, {Def::kSource, 0, 1});
  panel.SetKeyDefinition(1, {Def::kCategoryIndex, 2, 4});
  // Key 1 does not count either, because its index key already has a category.
  EXPECT_EQ(abaedit::FindFreeCategoryKey(BankOf(panel)), -1);
  panel.SetKeyDefinition(6, {Def::kCategoryIndex, -1, 4});
  panel.SetKeyDefinition(9, {Def::kNone, -1, -1});
  // Keys 6 and 9 are both free now, one with an index and no category, the other empty; the lower
  // number wins.
  EXPECT_EQ(abaedit::FindFreeCategoryKey(BankOf(panel)), 6);
  // "VTR1" belongs to category 1, which no key carries yet.
  EXPECT_EQ(abaedit::EnsureCategoryKey(BankOf(panel), "VTR1"), 6);
  EXPECT_EQ(panel.GetKeyCategory(6), 1);
  // Gives -1 although key 9 is still free: category 1 sits on key 6 since the call before, and a
  // category takes no second key.
  EXPECT_EQ(abaedit::EnsureCategoryKey(BankOf(panel), "VTR1"), -1);
  // "SAT1" has category 2 on key 1 already.
  EXPECT_EQ(abaedit::EnsureCategoryKey(BankOf(panel), "SAT1"), -1);
  EXPECT_EQ(panel.GetKeyDefinition(0), (ButtonFunctionTriple{Def::kSource, 0, 1}));
}

TEST_F(ABAEditRulesTest, ChopWarnsUnlessTheFirmwareHasIt) {
  // No warning needs both mode 2 and firmware from 0x0311 on. The high byte is the major number
  // and the low byte the minor one, so 0x0311 is 3.17 (0x11 is 17) and 0x0310, which warns, is
  // 3.16. Firmware 0 warns too.
  const struct {
    int mode, firmware;
    bool warns;
  } cases[] = {{0, 0x0400, true}, {2, 0x0311, false}, {2, 0x0310, true}, {2, 0x0400, false}, {2, 0, true}};
  for (const auto& c : cases) {
    CNX_ABAPanel panel;
    panel.SetTransferMode(c.mode);
    panel.SetFirmwareVersion(c.firmware);
    EXPECT_EQ(abaedit::ChopNeedsWarning(panel), c.warns) << c.mode << " " << c.firmware;
  }
}

TEST_F(ABAEditRulesTest, TheHotSpotFileReadsWithOrWithoutItsHighlightedKey) {
  const std::string shipped = FindProgramFile("hspos1ru.dat").GetString();
  std::unique_ptr<CNX_HotSpotDescription> pHighlight;
  CNX_1RU_ABAHotSpotPositions positions;
  // The positions must load for the rest to make sense, so this stops the test on failure. The
  // shipped file has no highlighted key.
  ASSERT_EQ(abahotspots::ReadFile(shipped.c_str(), positions, pHighlight), abahotspots::ReadResult::PositionsOnly);
  EXPECT_EQ(pHighlight, nullptr);
  // The page's own form: the positions, the kind and the key.
  const std::string path = testenv::ArtifactPath("hspos1ru-page.dat");
  CNX_WindButnHotSpot key;
  key.SetWindow(2);
  key.SetButton(1);
  ASSERT_TRUE(abahotspots::WriteFile(path.c_str(), positions, key));
  // Reads into a fresh object and not into the one just written from.
  CNX_1RU_ABAHotSpotPositions again;
  ASSERT_EQ(abahotspots::ReadFile(path.c_str(), again, pHighlight), abahotspots::ReadResult::WithHighlight);
  ASSERT_NE(pHighlight, nullptr);
  EXPECT_TRUE(*pHighlight == key);
  // A damaged positions record reads as a missing file; a damaged tail as
  // no highlighted key.
  std::vector<BYTE> bytes = StoreToBytes([&](CArchive& ar) { positions.Serialize(ar); });
  // Kept before the extra byte is added, so that the cut record below starts from the same bytes.
  const std::vector<BYTE> positionsOnly = bytes;
  // One byte after the record is too short for a kind and a key, so the positions are still taken
  // and the tail is dropped.
  bytes.push_back(3);
  EXPECT_EQ(abahotspots::ReadBytes(bytes.data(), bytes.size(), again, pHighlight),
            abahotspots::ReadResult::PositionsOnly);
  // pHighlight still held the key of the earlier read, so this also shows that reading clears an
  // old highlight.
  EXPECT_EQ(pHighlight, nullptr);
  // Forty bytes end inside the positions record.
  EXPECT_EQ(abahotspots::ReadBytes(positionsOnly.data(), 40, again, pHighlight), abahotspots::ReadResult::Missing);
}

TEST_F(ABAEditRulesTest, EveryHotSpotLiesOnADrawnPartOfItsPictures) {
  // The single-unit editor's front in both colourings, and the Vestra
  // editor's (sixteen windows, five with keys, fourteen drawn keys).
  CNX_1RU_ABAHotSpotPositions one;
  CNX_2RU_VestraABAHotSpotPositions vestra;
  const struct {
    CNX_ABAHotSpotPositions* positions;
    const char* file;
    std::vector<const char*> pictures;
    int windows, windowKeys, keys;
  } cases[] = {{&one, "hspos1ru.dat", {"Lvls1ru.BMP", "Lvl_sc.BMP"}, 4, 4, 16},
               {&vestra, "hsposvs.dat", {"Lvlsvs.BMP"}, 16, 5, 14}};
  for (const auto& c : cases) {
    CNX_ABAHotSpotPositions& positions = *c.positions;
    std::unique_ptr<CNX_HotSpotDescription> pHighlight;
    // Fills the positions the checks below use, so a missing file ends the test here. A
    // highlighted key in the file would do no harm.
    ASSERT_NE(abahotspots::ReadFile(FindProgramFile(c.file), positions, pHighlight), abahotspots::ReadResult::Missing)
        << c.file;
    for (const char* file : c.pictures) {
      Bitmap picture;
      ASSERT_TRUE(picture.Load(FindProgramFile(file).GetString())) << file;
      // With a frame of the picture's own size at 0,0 the rectangles are in picture pixels, and
      // their centres can go straight to Pixel. Recalculate must follow SetFrame, since it works
      // out the rectangles for the new frame.
      positions.SetFrame(0, 0, picture.width, picture.height);
      positions.Recalculate();
      // The panel's background colour is its corner's; every hot spot's
      // centre shows a drawn part instead.
      const unsigned background = picture.Pixel(0, 0);
      // Gathers 32 spots for the single unit (4 windows, 8 window keys, 16 keys, 4 function keys)
      // and 44 for the Vestra front (16, 10, 14 and 4).
      std::vector<CRect> spots;
      for (int w = 0; w < c.windows; ++w) {
        CRect rc;
        positions.GetWindowRect(w, rc);
        spots.push_back(rc);
        // Windows from windowKeys on have no keys of their own: on the Vestra front windows 5 to
        // 15 add just their rectangle.
        for (int h = 0; h < 2 && w < c.windowKeys; ++h) {
          positions.GetWindowButtonRect(w, h, rc);
          spots.push_back(rc);
        }
      }
      for (int k = 0; k < c.keys; ++k) {
        CRect rc;
        positions.GetKeyRect(k, rc);
        spots.push_back(rc);
      }
      for (int k = 0; k < 4; ++k) {
        CRect rc;
        positions.GetFunctionKeyRect(k, rc);
        spots.push_back(rc);
      }
      for (const CRect& rc : spots) {
        // Checked before the centre is used, because an empty rectangle has no meaningful pixel.
        ASSERT_FALSE(rc.IsRectEmpty()) << file;
        EXPECT_NE(picture.Pixel(rc.CenterPoint().x, rc.CenterPoint().y), background) << file;
      }
      // Every hot spot is found where it lies.
      for (const CRect& rc : spots) {
        // The caller owns what HitTest returns, hence the unique_ptr. The check asks that
        // something is hit at the centre, not that it is this very spot.
        std::unique_ptr<CNX_HotSpotDescription> pHit(positions.HitTest(rc.CenterPoint().x, rc.CenterPoint().y));
        EXPECT_NE(pHit, nullptr) << file << " " << rc.left << "," << rc.top;
      }
    }
  }
}

}  // namespace
