// The Vestra ABA panel's download values: its step count, what the
// configuration CRC marks and numbers, the main keys it changes and the
// poll's save and restore, and the check that always passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/link/NX_ErrorList.h"
#include "editor/link/PanelInterface.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/tests/CrcFeed.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

class VestraABAPanelDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(20, 16);
    ctx.SetLevels({"V", "A1"}, 0x3);
    ctx.SetCategoryNames({"CAM", "VTR"});
    ctx.SetIndexNames({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "A", "B", "C", "D"});
    ctx.SetPanelDownloadNames(&names);
  }
  CNX_DownloadNameManager names;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(VestraABAPanelDownloadTest, StepCountCountsTheSetsAsTheyStand) {
  ctx.SetPhysicalSourceCounts({8, 4, 0, 0, 0, 0, 0, 32, 99});
  CNX_VestraABAPanel p;
  ASSERT_EQ(p.GetSourceSet().CountSet(), 20);
  ASSERT_EQ(p.GetDestinationSet().CountSet(), 16);
  // Level 7 counts although the document does not enable it; level 8 does not.
  EXPECT_EQ(p.GetDownloadStepCount(), 318);
  p.SetMainKey(5, 3, 2, 3);
  EXPECT_EQ(p.GetDownloadStepCount(), 318);
}

TEST_F(VestraABAPanelDownloadTest, TheCrcNumbersCategoryKeysAndTheSaveRestoresThem) {
  CNX_VestraABAPanel p;
  const ButtonFunctionTriple before = p.GetMainKey(0);
  ASSERT_EQ(before, (ButtonFunctionTriple{16, 0, 0}));
  p.SaveMainKeys();
  const int nCrc = p.ComputeConfigurationCRC();
  const ButtonFunctionTriple converted = p.GetMainKey(0);
  EXPECT_EQ(converted.code, 16);
  char szName[32] = {};
  ASSERT_TRUE(names.GetName(converted.arg1, szName));
  EXPECT_STREQ(szName, "CAM");
  ASSERT_TRUE(names.GetName(converted.arg2, szName));
  EXPECT_STREQ(szName, "1");
  EXPECT_TRUE(p.GetNameSet().TestBit(converted.arg1));
  EXPECT_TRUE(p.GetNameSet().TestBit(converted.arg2));
  EXPECT_TRUE(p.GetRefusedName().IsEmpty());
  p.RestoreMainKeys();
  EXPECT_EQ(p.GetMainKey(0), before);
  // The same panel and names give the same CRC again; a 16-level panel
  // feeds the same single byte of valid levels.
  EXPECT_EQ(p.ComputeConfigurationCRC(), nCrc);
  p.RestoreMainKeys();
  p.SetLevelCount(16);
  EXPECT_EQ(p.ComputeConfigurationCRC(), nCrc);
}

TEST_F(VestraABAPanelDownloadTest, KeysAddToThePanelsSets) {
  ctx.SetLogicalCounts(20, 30);
  CNX_VestraABAPanel p;
  ASSERT_FALSE(p.GetDestinationSet().TestBit(20));
  p.SetMainKey(40, 3, 20, 2);
  p.SetMainKey(41, 4, 7, 0);
  p.SetMainKey(42, 6, 3, 0);
  p.SetFixedKey(0, 2, 25, 0);
  p.SetWindowKey(1, 0, 4, 300, 0);  // a salvo ID beyond the set marks nothing
  p.ComputeConfigurationCRC();
  EXPECT_TRUE(p.GetDestinationSet().TestBit(20));
  EXPECT_TRUE(p.GetDestinationSet().TestBit(25));
  EXPECT_EQ(p.GetSalvoSet().CountSet(), 1);
  EXPECT_TRUE(p.GetSalvoSet().TestBit(7));
  EXPECT_TRUE(p.GetCommandStringSet().TestBit(3));
  // The name set holds the source and destination names' numbers.
  const int nSourceName = names.AddName("S2");
  EXPECT_TRUE(p.GetNameSet().TestBit(nSourceName));
  const int nDestinationName = names.AddName("D20");
  EXPECT_TRUE(p.GetNameSet().TestBit(nDestinationName));
}

TEST_F(VestraABAPanelDownloadTest, ARefusedNameIsNoted) {
  ctx.SetSourceNames({"SOURCE NAME OF TWENTY-FIVE", "S1"});
  CNX_VestraABAPanel p;
  p.ComputeConfigurationCRC();
  EXPECT_EQ(std::string(p.GetRefusedName()), "SOURCE NAME OF TWENTY-FIVE");
}

TEST_F(VestraABAPanelDownloadTest, TheCheckAlwaysPasses) {
  ctx.SetLogicalCounts(0, 0, FALSE);
  CNX_VestraABAPanel p;
  p.SetMainKey(3, 3, 99, 99);
  p.SetFixedKey(1, 7, 0, 0);
  CNX_ErrorList errors;
  EXPECT_TRUE(p.CheckConfiguration(errors));
  EXPECT_TRUE(p.CheckAllPages(errors));
  EXPECT_EQ(errors.GetCount(), 0);
}

using crc_feed::Arc;
using crc_feed::Byte;
using crc_feed::Bytes;
using crc_feed::Key;
using crc_feed::Map;
using crc_feed::Text;
using crc_feed::Word;

// A small document for the CRCs: two sources and two destinations on two
// levels, one category and one index name, two rows of status names.
class VestraCrcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(2, 2);
    ctx.SetLevels({"V", "A"}, 0x3);
    ctx.SetCategoryNames({"CAM"});
    ctx.SetIndexNames({"1"});
    ctx.SetPhysicalSourceCounts({2, 1});
    ctx.SetStatusName(0, 0, "VTR 1");
    ctx.SetStatusName(0, 1, "VTR 2");
    ctx.SetStatusName(1, 0, "MIC 1");
    ctx.SetPanelDownloadNames(&names);
  }
  // The panel with every key set here, named "P" with comment "C".
  static void SetKeys(CNX_VestraABAPanel& p) {
    p.SetFixedKey(0, 7, 0, 0);
    p.SetFixedKey(1, 2, 1, 0);  // destination 1
    p.SetFixedKey(2, 0, 0, 0);
    p.SetFixedKey(3, 12, 0, 0);
    for (int w = 0; w < 5; ++w) {
      p.SetWindowKey(w, 0, 22, w, 0);
      p.SetWindowKey(w, 1, 23, w, 0);
    }
    for (int k = 0; k < 48; ++k) p.SetMainKey(k, 0, 0, 0);
    p.SetMainKey(0, 16, 0, 0);  // category "CAM", index "1"
    p.SetMainKey(5, 1, 0, 1);   // source 1
    p.SetPanelName("P");
    p.SetPanelComment("C");
  }
  CNX_DownloadNameManager names;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(VestraCrcTest, ConfigurationCrcIsThatOfTheFedBytes) {
  CNX_VestraABAPanel p;
  SetKeys(p);
  Bytes b;
  // Fixed keys, window keys (window 0 half 0, half 1, ...), main keys; the
  // category key carries the download-name numbers of "CAM" (0) and "1" (1).
  Key(b, 7, 0, 0);
  Key(b, 2, 1, 0);
  Key(b, 0, 0, 0);
  Key(b, 12, 0, 0);
  for (int w = 0; w < 5; ++w) {
    Key(b, 22, w, 0);
    Key(b, 23, w, 0);
  }
  Key(b, 16, 0, 1);
  for (int k = 1; k < 48; ++k) {
    if (k == 5) Key(b, 1, 0, 1);
    else Key(b, 0, 0, 0);
  }
  // The maps of sources 0 and 1 and destinations 0 and 1 (the windows').
  for (int n : {0, 1, 0, 1}) Map(b, n, 0x3);
  Byte(b, 0x03);  // valid levels
  Text(b, "P");
  Text(b, "C");
  Word(b, 47);  // panel model
  // Status names: rows 0 and 1, levels 0-7; "--------" for a level the
  // database does not enable. Numbers go on from 2.
  for (int n : {2, 3, 4, 4, 4, 4, 4, 4}) Word(b, n);        // "VTR 1", "MIC 1", "--------"
  for (int n : {5, 6, 4, 4, 4, 4, 4, 4}) Word(b, n);        // "VTR 2", "" (no name)
  for (int n : {7, 8, 9, 10}) Word(b, n);                   // "S0", "S1", "D0", "D1"
  for (const char* name : {"CAM", "1", "VTR 1", "MIC 1", "--------", "VTR 2", "", "S0", "S1", "D0", "D1"})
    Text(b, name);
  for (int w = 0; w < 16; ++w) Byte(b, 2);  // single-bus windows
  // Each window: its status level's low byte, its levels, its destination.
  for (int w = 0; w < 16; ++w) {
    Byte(b, 0);
    Word(b, w < 2 ? 0x3 : 0);
    Word(b, w < 2 ? w : 0xFFFF);
  }
  EXPECT_EQ(p.ComputeConfigurationCRC(), Arc(b));
}

TEST_F(VestraCrcTest, NamesCrcIsThatOfTheFedBytes) {
  ctx.SetPhysicalSource(1, 1, 40);
  ctx.SetDestinationValidLevels(0, 0x1);
  CNX_VestraABAPanel p;
  Bytes b;
  // Each source, then each destination: its number, its name, its map.
  Word(b, 0);
  Text(b, "S0");
  Map(b, 0, 0x3);
  Word(b, 1);
  Text(b, "S1");
  Word(b, 1);
  Word(b, 40);
  for (int l = 2; l < 8; ++l) Word(b, 0xFFFE);
  Word(b, 0);
  Text(b, "D0");
  Map(b, 0, 0x1);
  Word(b, 1);
  Text(b, "D1");
  Map(b, 1, 0x3);
  EXPECT_EQ(p.ComputeNamesCRC(), Arc(b));
}

}  // namespace

namespace {

// A 16-level panel's status rows: the names of levels 8-15 are in the name
// set the CRC fills, so the names table sends them with those of 0-7.
TEST(VestraABAPanelSixteenLevels, StatusNamesOfLevels8To15GoInTheNamesTable) {
  CNX_DownloadNameManager names;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  ctx.SetLogicalCounts(2, 2);
  std::vector<std::string> levels;
  for (int l = 0; l < 16; ++l) levels.push_back("L" + std::to_string(l));
  ctx.SetLevels(levels, 0xFFFF);
  ctx.SetPhysicalSourceCounts(std::vector<int>(16, 1));
  for (int l = 0; l < 16; ++l) ctx.SetStatusName(l, 0, "ST" + std::to_string(l));
  ctx.SetPanelDownloadNames(&names);

  CNX_VestraABAPanel p;
  p.SetLevelCount(16);
  p.GetValidLevelFlags()->SetValue(0xFFFF);
  CPanelInterface channel(nullptr);
  channel.SetLevelCount(16);
  channel.SetBatchMode(1);
  p.ComputeConfigurationCRC();
  ASSERT_EQ(p.SendConfiguration(channel), 0);

  // The lines without "M:<editor address>,".
  std::vector<std::string> sorted;
  for (const std::string& line : channel.GetQueuedLines()) {
    const std::string body = line.substr(line.find(',') + 1);
    if (body.rfind("P", 0) == 0) sorted.push_back(body);
  }
  for (int l = 0; l < 16; ++l) {
    SCOPED_TRACE(l);
    const std::string name = "ST" + std::to_string(l);
    const int n = names.AddName(name.c_str());
    ASSERT_GE(n, 0);
    char number[8];
    std::snprintf(number, sizeof number, "%X", static_cast<unsigned>(n));
    const std::string expected = std::string("P") + number + "," + std::to_string(name.size()) + "," + name + ",";
    EXPECT_NE(std::find(sorted.begin(), sorted.end(), expected), sorted.end()) << "names table lacks " << expected;
  }
}

}  // namespace
