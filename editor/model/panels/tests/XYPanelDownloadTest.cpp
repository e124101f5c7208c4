// What a download of an XY-family panel needs and sends: the memory
// estimate, the CRCs and step counts, an IDE panel's progress, the
// placeholder of unknown panels.
#include <gtest/gtest.h>

#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_UnkownDevice.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/tests/CrcFeed.h"
#include "editor/model/panels/tests/PanelDownloadStandIns.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class XYPanelDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(40, 40);
    ctx.SetLevels({"V", "A"}, 0x3);
  }

  // An XY panel of the model with every key empty, no name and the new comment.
  static void ClearKeys(CXYControlPanel& p, int nModel) {
    p.ChangePanelModel(nModel);
    for (int b = 0; b <= 2; ++b) {
      for (int i = 0; i < CControlPanel::kKeyCount; ++i) p.SetButtonFunction(b, i, {0, 0, 0});
    }
  }

  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

// The names CRC: the physical numbers on every level of the panel of the
// distinct sources of Source keys, the destinations of Destination keys,
// the sources of Source Alarm keys and the destinations of Destination
// Alarm keys, in that order, each set ascending; keys beyond the model's
// key counts do not count.
TEST_F(XYPanelDownloadTest, NamesCrcIsThatOfTheFedBytes) {
  CXYControlPanel p;
  ClearKeys(p, 1);  // 32 source and 32 destination keys
  p.SetButtonFunction(2, 0, {1, 0, 3});
  p.SetButtonFunction(2, 1, {1, 0, 1});
  p.SetButtonFunction(2, 2, {1, 0, 3});    // source 3 again
  p.SetButtonFunction(2, 3, {31, 0, 2});   // a source alarm
  p.SetButtonFunction(2, 40, {1, 0, 8});   // beyond the source keys
  p.SetButtonFunction(1, 0, {2, 4, 0});
  p.SetButtonFunction(1, 5, {2, 1, 0});
  p.SetButtonFunction(1, 6, {32, 0, 0});   // a destination alarm
  ctx.SetPhysicalSource(1, 3, 40);
  ctx.SetPhysicalDestination(0, 4, 17);
  crc_feed::Bytes b;
  const auto levels = [&](int nLevel0, int nOthers) {
    crc_feed::Word(b, nLevel0);
    for (int l = 1; l < 8; ++l) crc_feed::Word(b, nOthers);
  };
  levels(1, 1);  // source 1
  crc_feed::Word(b, 3);  // source 3: 40 on level 1
  crc_feed::Word(b, 40);
  for (int l = 2; l < 8; ++l) crc_feed::Word(b, 3);
  levels(1, 1);   // destination 1
  levels(17, 4);  // destination 4: 17 on level 0
  levels(2, 2);   // source alarm 2
  levels(0, 0);   // destination alarm 0
  ASSERT_EQ(p.GetLevelCount(), 8);
  EXPECT_EQ(p.ComputeNamesCRC(), crc_feed::Arc(b));
}

TEST_F(XYPanelDownloadTest, MemoryEstimate) {
  CXYControlPanel p;
  ClearKeys(p, 1);
  EXPECT_STREQ(p.GetPanelName(), "");
  EXPECT_STREQ(p.GetComment(), "New Panel");
  EXPECT_EQ(p.GetMemoryEstimate(), 360);
  EXPECT_TRUE(p.FitsPanelMemory());

  CNX_CommandList commands;
  auto* pCommand = new CNX_CommandString;
  ASSERT_TRUE(pCommand->SetHexText("0102AB"));
  commands.Add(pCommand);
  ctx.SetCommandList(&commands);
  ctx.AddLocalSalvo(9, "first", 4);
  ctx.AddLocalSalvo(9, "second with the same ID", 100);

  p.SetPanelName("STUDIO");  // 6
  p.SetButtonFunction(2, 0, {1, 0, 3});
  p.SetButtonFunction(2, 1, {1, 0, 3});    // the same source again
  p.SetButtonFunction(2, 2, {1, 0, 4});    // 2 sources: 24
  p.SetButtonFunction(2, 3, {31, 0, 3});   // a source alarm's source: 12
  p.SetButtonFunction(2, 4, {4, 9, 0});    // 4 entries: 28
  p.SetButtonFunction(2, 5, {4, 9, 0});
  p.SetButtonFunction(2, 6, {4, 77, 0});   // no such salvo: 8
  p.SetButtonFunction(2, 7, {6, 0, 0});    // 3 bytes: 11
  p.SetButtonFunction(2, 8, {6, 5, 0});    // no such command: nothing
  p.SetButtonFunction(2, 40, {1, 0, 9});   // beyond the model's 32 source keys
  p.SetButtonFunction(1, 0, {2, 7, 0});
  p.SetButtonFunction(1, 1, {32, 8, 0});   // destinations: 24
  EXPECT_EQ(p.GetMemoryEstimate(), 360 + 6 + 24 + 12 + 28 + 8 + 11 + 24);
  ctx.SetCommandList(nullptr);
}

// An IDE panel's progress counts its LCD legends (of its pages, or of one
// page of its current legends) and, unless only the legends go, the
// configuration files' step and the keys; other models their key steps.
TEST_F(XYPanelDownloadTest, AnIdePanelsProgressFollowsItsPagesAndMode) {
  uitest::InitUi();
  panels_test::CFixedLegends legends;  // two steps a page
  CPanelLCDDownload* pPrevious = SetPanelLCDDownload(&legends);
  CNX_DownloadableDeviceInterface channel(nullptr);
  struct {
    const char* name;
    int nModel, nPages, nDownloadMode;
    int nExtra;  // beyond the key steps; -1: the legends alone
  } cases[] = {
      {"not an IDE model", 6, 2, 0, 0},
      {"IDE without pages", 57, 0, 0, 1 + 2},
      {"IDE with two pages", 57, 2, 0, 1 + 4},
      {"IDE, legends only", 57, 2, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CXYControlPanel p;
    p.ChangePanelModel(c.nModel);
    for (int i = 0; i < c.nPages; ++i) p.GetLCDPages().AddPage(PanelLCDPageObject());
    channel.SetPanelDownloadMode(c.nDownloadMode);
    const int nKeys = p.GetDownloadStepCount();
    EXPECT_EQ(p.GetProgressStepCount(channel), c.nExtra < 0 ? 2 * c.nPages : nKeys + c.nExtra);
  }
  SetPanelLCDDownload(pPrevious);
}

TEST_F(XYPanelDownloadTest, UnknownPanelsSendNothing) {
  CNX_UnkownDevice unknown;
  EXPECT_FALSE(unknown.IsDownloadable());
  EXPECT_EQ(unknown.Download(nullptr), 0);
}

}  // namespace

namespace {

class XYPhysicalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.SetLogicalCounts(40, 40);
    ctx.SetLevels({"V", "A"}, 0x3);
  }
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
};

TEST_F(XYPhysicalTest, KeysGoWhereTheModelsHardwareHasThem) {
  // Model 3: source keys 0-31 in bank 1, 32-63 in bank 2; destination key 0
  // on source key 0's place, which a valid source key 0 takes over.
  CXYControlPanel p;
  p.ChangePanelModel(3);
  for (int i = 0; i < 64; ++i) p.SetButtonFunction(2, i, {1, 0, i % 40});
  p.SetButtonFunction(1, 0, {2, 5, 0});
  CNXPhysicalPanel physical(ctx);
  p.FillPhysicalPanel(physical);
  EXPECT_EQ(physical.GetKey(1, 0), (ButtonFunctionTriple{1, 0, 0}));
  EXPECT_EQ(physical.GetKey(1, 31), (ButtonFunctionTriple{1, 0, 31}));
  EXPECT_EQ(physical.GetKey(2, 0), (ButtonFunctionTriple{1, 0, 32}));
  EXPECT_EQ(physical.GetKey(2, 31), (ButtonFunctionTriple{1, 0, 23}));
  p.SetButtonFunction(2, 0, {1, 0, 99});  // out of the database: dropped
  CNXPhysicalPanel second(ctx);
  p.FillPhysicalPanel(second);
  EXPECT_EQ(second.GetKey(1, 0), (ButtonFunctionTriple{2, 5, 0}));

  // Dual-bus model 7: source keys of each bus switch that bus's destination.
  CXYControlPanel dual;
  dual.ChangePanelModel(7);
  dual.SetButtonFunction(1, 0, {2, 6, 0});
  dual.SetButtonFunction(1, 1, {2, 9, 0});
  dual.SetButtonFunction(2, 3, {1, 0, 12});
  dual.SetButtonFunction(2, 35, {1, 0, 13});
  dual.SetButtonFunction(2, 36, {7, 0, 0});
  CNXPhysicalPanel bus(ctx);
  dual.FillPhysicalPanel(bus);
  EXPECT_EQ(bus.GetKey(2, 3), (ButtonFunctionTriple{3, 6, 12}));
  EXPECT_EQ(bus.GetKey(2, 19), (ButtonFunctionTriple{3, 9, 13}));
  EXPECT_EQ(bus.GetKey(2, 20), (ButtonFunctionTriple{7, 0, 0}));
  EXPECT_EQ(bus.GetPanelModel(), 7);
}

TEST_F(XYPhysicalTest, AnUnreadableWildFileGivesMinusTwo) {
  const std::string dir = testenv::MakeTempDir("wild");
  ctx.SetDatabasePath(dir + "/db.rdb");
  CXYControlPanel p;
  p.SetPanelId(4);
  const int nCrc = p.ComputeConfigurationCRC();
  EXPECT_GE(nCrc, 0);
  EXPECT_GT(p.GetDownloadStepCount(), 0);
  p.SetWildMapping(1);
  EXPECT_EQ(p.ComputeConfigurationCRC(), -2);
  EXPECT_EQ(p.GetDownloadStepCount(), -2);
  // Firmware 0: short key records in the CRC, long ones in the steps; 266
  // is the last firmware of short records, 267 the first of long ones.
  p.SetWildMapping(0);
  p.SetFirmwareVersion(267);
  EXPECT_NE(p.ComputeConfigurationCRC(), nCrc);
  p.SetFirmwareVersion(266);
  EXPECT_EQ(p.ComputeConfigurationCRC(), nCrc);
  p.SetFirmwareVersion(0);
  EXPECT_EQ(p.ComputeConfigurationCRC(), nCrc);
}

}  // namespace
