// The Vestra ABA panel's download values: its step count, what the
// configuration CRC marks and numbers, the main keys it changes and the
// poll's save and restore, and the check that always passes.
#include <gtest/gtest.h>

#include <string>

#include "editor/link/NX_ErrorList.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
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

}  // namespace
