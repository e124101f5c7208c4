// What a download of an XY-family panel needs and sends: the memory
// estimate, the CRCs and step counts, the placeholder of unknown panels.
#include <gtest/gtest.h>

#include "editor/panels/NX_CommandList.h"
#include "editor/panels/NX_CommandString.h"
#include "editor/panels/NX_UnkownDevice.h"
#include "editor/panels/XYControlPanel.h"
#include "editor/shell/support/NX_EditorContextFixture.h"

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

TEST_F(XYPanelDownloadTest, UnknownPanelsSendNothing) {
  CNX_UnkownDevice unknown;
  EXPECT_FALSE(unknown.IsDownloadable());
  EXPECT_EQ(unknown.Download(nullptr), 0);
}

}  // namespace
