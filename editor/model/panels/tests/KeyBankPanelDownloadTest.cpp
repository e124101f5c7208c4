// The configuration and names CRCs and the download step counts of the
// 16x1 SBA and 12x2 panels: the bytes each feeds, listed by hand for small
// panels, and what the keys add to the used sets and counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/tests/CrcFeed.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

using crc_feed::Arc;
using crc_feed::Bytes;
using crc_feed::Key;
using crc_feed::Map;
using crc_feed::Text;
using crc_feed::Word;

// The document's two levels hold every number (the fixture's physical
// numbers are the logical ones).
constexpr unsigned kHeldLevels = 0x3;

class KeyBankPanelDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLevels({"V", "A"}, 0x3);
    ctx.SetLogicalCounts(20, 12);
  }

  // A 16x1 SBA panel with every key None, named "P" with comment "C".
  static void Clear(CNX_16x1SBA& p) {
    for (int b = 0; b < 3; ++b) {
      for (int k = 0; k < CNX_16x1SBA::GetBankKeyCount(b); ++k) p.SetButtonDefinition(b, k, CNX_ButtonDefinition(0, 0, 0));
    }
    p.UpdateValidLevels();
    p.SetPanelName("P");
    p.SetPanelComment("C");
  }
  static void Set(CNX_16x1SBA& p, int b, int k, int code, int a1, int a2) {
    p.SetButtonDefinition(b, k, CNX_ButtonDefinition(code, a1, a2));
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(KeyBankPanelDownloadTest, SbaConfigurationCrcFeedsTheKeysMapsLevelsTextsSalvosAndModel) {
  ctx.AddLocalSalvo(7, "Seven");
  ctx.AddLocalSalvoEntry(0, 0x103, 0x21, 0x42);
  CNX_16x1SBA p;
  Clear(p);
  Set(p, 1, 0, 1, 0, 3);
  Set(p, 1, 1, 4, 7, 0);
  Set(p, 1, 2, 4, 9, 0);  // a salvo ID no local salvo has
  Set(p, 2, 0, 2, 5, 0);

  Bytes b;
  for (int k = 0; k < 4; ++k) Key(b, 0, 0, 0);
  Key(b, 1, 0, 3);
  Key(b, 4, 7, 0);
  Key(b, 4, 9, 0);
  for (int k = 3; k < 16; ++k) Key(b, 0, 0, 0);
  Map(b, 3, kHeldLevels);
  Map(b, 5, kHeldLevels);  // the destination key's, alone: no Destination or crosspoint key
  b.push_back(0x03);
  Text(b, "P");
  Text(b, "C");
  b.push_back(0x03);  // salvo 7: the low byte of its level bits
  Word(b, 0x21);
  Word(b, 0x42);
  Word(b, 41);
  EXPECT_EQ(p.ComputeConfigurationCRC(), Arc(b));
  EXPECT_EQ(p.GetDestinationKeyCount(), 0);
  EXPECT_EQ(p.GetCrosspointKeyCount(), 0);

  // A 16-level panel feeds its valid levels as a word.
  p.SetLevelCount(16);
  Bytes w(b.begin(), b.begin() + static_cast<long>(20 * 5 + 32));
  Word(w, 0x0003);
  w.insert(w.end(), b.begin() + static_cast<long>(20 * 5 + 33), b.end());
  EXPECT_EQ(p.ComputeConfigurationCRC(), Arc(w));
}

TEST_F(KeyBankPanelDownloadTest, SbaDestinationMapsAndWorkCounts) {
  struct Case {
    const char* name;
    void (*arrange)(CNX_16x1SBA&);
    std::vector<int> sources;       // maps fed, in order
    std::vector<int> destinations;  // maps fed, in order
    int destinationKeys, crosspointKeys;
  };
  const Case cases[] = {
      {"a Destination key: every used destination, the destination key's among them",
       [](CNX_16x1SBA& p) {
         Set(p, 1, 0, 2, 7, 0);
         Set(p, 2, 0, 2, 0, 0);
       },
       {}, {0, 7}, 2, 0},
      {"a crosspoint key to 7 and the destination key on 7",
       [](CNX_16x1SBA& p) {
         Set(p, 1, 0, 3, 7, 2);
         Set(p, 2, 0, 2, 7, 0);
       },
       {2}, {7}, 1, 1},
      {"auxiliary key 0 a Destination key: the destination key is left out",
       [](CNX_16x1SBA& p) {
         Set(p, 0, 0, 2, 4, 0);
         Set(p, 2, 0, 2, 9, 0);
       },
       {}, {4}, 1, 0},
      {"no destination at all", [](CNX_16x1SBA&) {}, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_16x1SBA p;
    Clear(p);
    c.arrange(p);
    Bytes b;
    for (int bank = 0; bank <= 1; ++bank) {
      for (int k = 0; k < CNX_16x1SBA::GetBankKeyCount(bank); ++k) {
        const CNX_ButtonDefinition* key = p.GetButtonDefinition(bank, k);
        Key(b, key->GetFunctionCode(), key->GetArg1(), key->GetArg2());
      }
    }
    for (int s : c.sources) Map(b, s, kHeldLevels);
    for (int d : c.destinations) Map(b, d, kHeldLevels);
    b.push_back(0x03);
    Text(b, "PC");
    Word(b, 41);
    EXPECT_EQ(p.ComputeConfigurationCRC(), Arc(b));
    EXPECT_EQ(p.GetDestinationKeyCount(), c.destinationKeys);
    EXPECT_EQ(p.GetCrosspointKeyCount(), c.crosspointKeys);
  }
}

TEST_F(KeyBankPanelDownloadTest, SbaStepCountsAndNamesCrc) {
  ctx.AddLocalSalvo(7, "Seven");
  ctx.AddLocalSalvoEntry(0, 1, 0, 0);
  ctx.AddLocalSalvoEntry(0, 1, 1, 1);
  ctx.AddLocalSalvoEntry(0, 1, 2, 2);
  CNX_16x1SBA p;
  // Default keys: Panel Enable, Lock, two breakaway keys, sixteen Source
  // keys and the destination key (not counted without a Destination key).
  EXPECT_EQ(p.GetDownloadStepCount(), 20 + 16 + 1 + 4);
  Set(p, 2, 0, 2, 5, 0);
  EXPECT_EQ(p.GetDownloadStepCount(), 41);
  Set(p, 1, 0, 2, 5, 0);
  Set(p, 1, 1, 2, 6, 0);
  Set(p, 1, 2, 4, 7, 0);
  Set(p, 1, 3, 4, 9, 0);
  // 20 keys, 12 sources, two destinations, three salvo entries (salvo 9 is none).
  EXPECT_EQ(p.GetDownloadStepCount(), 20 + 12 + 2 + 3 + 4);
  EXPECT_EQ(p.GetUsedSets().salvos.CountSet(), 2);

  // The names CRC: the used sources' maps, then the destination key's map
  // when no Destination key is among the keys.
  CNX_16x1SBA q;
  Clear(q);
  Set(q, 1, 3, 17, 0, 4);
  Set(q, 2, 0, 2, 6, 0);
  Bytes b;
  Map(b, 4, kHeldLevels);
  Map(b, 6, kHeldLevels);
  EXPECT_EQ(q.ComputeNamesCRC(), Arc(b));
  Set(q, 1, 4, 3, 8, 1);
  Bytes x;
  Map(x, 1, kHeldLevels);
  Map(x, 4, kHeldLevels);
  Map(x, 6, kHeldLevels);
  Map(x, 8, kHeldLevels);
  EXPECT_EQ(q.ComputeNamesCRC(), Arc(x));
}

TEST_F(KeyBankPanelDownloadTest, PanelsKeepTheirOwnUsedSets) {
  CNX_16x1SBA a;
  CNX_16x1SBA b;
  Clear(a);
  Set(a, 1, 0, 1, 0, 3);
  a.ComputeConfigurationCRC();
  b.ComputeConfigurationCRC();
  EXPECT_EQ(a.GetUsedSets().sources.CountSet(), 1);
  EXPECT_EQ(b.GetUsedSets().sources.CountSet(), 16);
  CNX_16x1SBA c(a);
  EXPECT_EQ(c.GetUsedSets().sources.CountSet(), 0);
}

TEST_F(KeyBankPanelDownloadTest, HDConfigurationCrcCoversTheKeyTableOfTheRows) {
  CNX_HD12x2Panel p;
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < CNX_HD12x2Panel::GetBankKeyCount(b); ++k)
      p.SetButtonDefinition(b, k, CNX_ButtonDefinition(0, 0, 0));
  }
  p.UpdateValidLevels();
  p.SetPanelName("P");
  p.SetPanelComment("C");
  Bytes none(66 * 5, 0);
  none.push_back(0x03);
  Text(none, "PC");
  Word(none, 45);
  EXPECT_EQ(p.ComputeConfigurationCRC(), Arc(none));

  // Function key 1, breakaway key 3 (bottom row) and crosspoint keys 0 and
  // 23 at their entries; a Dual Locks key marks both destinations.
  p.SetButtonDefinition(0, 1, CNX_ButtonDefinition(28, 9, 2));
  p.SetButtonDefinition(0, 3, CNX_ButtonDefinition(14, 1, 0));
  p.SetButtonDefinition(1, 0, CNX_ButtonDefinition(3, 0, 4));
  p.SetButtonDefinition(1, 23, CNX_ButtonDefinition(18, 1, 11));
  p.UpdateValidLevels();
  Bytes b;
  Key(b, 0, 0, 0);
  Key(b, 28, 9, 2);
  for (int i = 0; i < 32; ++i) Key(b, 0, 0, 0);
  Key(b, 0, 0, 0);  // breakaway key 2
  Key(b, 0, 0, 0);
  Key(b, 3, 0, 4);
  for (int i = 1; i < 12 + 2; ++i) Key(b, 0, 0, 0);
  Key(b, 14, 1, 0);
  Key(b, 0, 0, 0);
  for (int i = 12; i < 23; ++i) Key(b, 0, 0, 0);
  Key(b, 18, 1, 11);
  Key(b, 0, 0, 0);
  Key(b, 0, 0, 0);
  Map(b, 4, kHeldLevels);
  Map(b, 11, kHeldLevels);
  Map(b, 0, kHeldLevels);
  Map(b, 1, kHeldLevels);
  Map(b, 2, kHeldLevels);
  Map(b, 9, kHeldLevels);
  b.push_back(0x01);  // the breakaway key's level
  Text(b, "PC");
  Word(b, 45);
  EXPECT_EQ(p.ComputeConfigurationCRC(), Arc(b));

  // The step count marks no Dual Locks destinations: four keys, two
  // sources, two destinations.
  EXPECT_EQ(p.GetDownloadStepCount(), 4 + 2 + 2 + 6);
  // The names CRC: source maps, then destination maps.
  Bytes n;
  Map(n, 4, kHeldLevels);
  Map(n, 11, kHeldLevels);
  Map(n, 0, kHeldLevels);
  Map(n, 1, kHeldLevels);
  EXPECT_EQ(p.ComputeNamesCRC(), Arc(n));
}

}  // namespace
