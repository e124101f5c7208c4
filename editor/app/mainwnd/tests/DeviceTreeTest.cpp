// The router window's device tree: the kind folders and links the rebuild
// makes, what each item shows in its columns, the parts of a device below
// it, the folders that receive new devices, and links to devices that are
// gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/panels/ControlPanel.h"

namespace router_window {
namespace {

// Whether the lines appear in the outline in this order (others between).
::testing::AssertionResult InOrder(const std::vector<std::string>& outline, const std::vector<std::string>& lines) {
  // The cursor only moves forward, so each wanted line is searched for after the previous match.
  // Lines in between are skipped, which means a passing result does not prove that the tree holds
  // nothing else.
  size_t at = 0;
  for (const std::string& want : lines) {
    while (at < outline.size() && outline[at] != want) ++at;
    if (at == outline.size()) {
      // The whole tree goes into the failure message, because the missing line alone would not
      // show whether it is absent or merely out of order.
      std::string all;
      for (const auto& l : outline) all += "\n  [" + l + "]";
      return ::testing::AssertionFailure() << "missing [" << want << "] in order; the tree:" << all;
    }
    // Stepping past the match keeps one outline line from satisfying two wanted lines, so a line
    // listed twice has to appear twice.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

using DeviceTreeTest = RouterWindowTest;

TEST_F(DeviceTreeTest, WhatTheRebuildShows) {
  struct Case {
    const char* name;
    std::function<void(RouterWindowTest&)> setup;
    // Two spaces of indent stand for one level: a kind folder has none, a device link two, its
    // matrix four and a component six. Columns are joined with " | ", and an empty column before a
    // filled one still keeps its place.
    std::vector<std::string> lines;
    const char* selected;
  } cases[] = {
      {"a frame and a panel get a kind folder each, the last new link selected",
       [](RouterWindowTest& t) {
         t.AddFrame(0x28, "Sundral 8", 8, {MakeMatrix(16, 8, {{"Video", 2, 16, 8}})});
         t.Add<CControlPanel>(0x1F, [](CControlPanel& p) {
           // The ID column pads to three characters, so 5 is expected as "  5".
           p.SetPanelId(5);
           p.SetPanelName("Desk");
         });
       },
       {"Routers", "  Sundral | L2: 16x8 |  | Unknown", "Panels", "  Desk | VPX-ABA-SBp |   5 | Unknown"},
       "Desk"},
      {"a matrix of one component reads its level and size",
       [](RouterWindowTest& t) { t.AddFrame(0x26, "Altrivon 1", 1, {MakeMatrix(16, 8, {{"Video", 2, 16, 8}})}); },
       {"Routers", "    Video | L2: 16x8"},
       "Altrivon 1"},
      {"a partitioned matrix shows its size and its components",
       [](RouterWindowTest& t) {
         // Two components of 16x8 in a 32x16 matrix: the matrix gets its own "[Partitioned]" line
         // with the full size in brackets, and the components move one level deeper. With a single
         // component, as in the case above, the component's name and size stand on the matrix line
         // itself.
         t.AddFrame(0x2A, "Tornel 9", 9, {MakeMatrix(32, 16, {{"A1", 1, 16, 8}, {"A2", 2, 16, 8}})});
       },
       {"Routers", "    [Partitioned] | [32x16]", "      A1 | L1: 16x8", "      A2 | L2: 16x8"},
       "Tornel"},
      {"a Stravel matrix of the custom size reads its counts",
       [](RouterWindowTest& t) {
         CNX_Matrix* m = MakeMatrix(40, 20, {{"S1", 0, 20, 10}, {"S2", 1, 20, 10}});
         // The custom code is set together with explicit counts, and the expected "[40x20]"
         // repeats those counts.
         m->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, 40, 20);
         t.AddFrame(0x4B, "Studio Stravel", 7, {m});
       },
       {"Routers", "    [Partitioned] | [40x20]", "      S1 | L0: 20x10", "      S2 | L1: 20x10"},
       "Studio Stravel"},
      {"an output-monitoring matrix shows its part",
       [](RouterWindowTest& t) {
         CNX_Matrix* m = MakeMatrix(16, 16, {{"AES", 1, 16, 16}});
         m->SetOutputMonitoring(1);
         // The monitoring level is separate from the component's: the matrix line reads L1 while
         // the "OM Matrix" line below it reads L3.
         m->SetOutputMonitoringLevel(3);
         t.AddFrame(0x26, "Altrivon 1", 1, {m});
       },
       {"Routers", "    AES | L1: 16x16", "      OM Matrix | L3: 16x1"},
       "Altrivon 1"},
      {"a frame that discovery added reads so",
       [](RouterWindowTest& t) {
         // The flag is set on the frame that AddFrame returns, before the rebuild, and turns the
         // last column from "Unknown" to "Discovered".
         t.AddFrame(0x28, "Sundral 8", 8, {MakeMatrix(16, 8, {{"Video", 2, 16, 8}})})->SetProvisional(1);
       },
       {"Routers", "  Sundral | L2: 16x8 |  | Discovered"},
       "Sundral"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each case first tears that fixture down
    // and builds a new one. Without this, devices and folders of earlier cases would still be in
    // the tree and could satisfy or upset later expectations.
    TearDown();
    SetUp();
    Open();
    c.setup(*this);
    Rebuild();
    EXPECT_TRUE(InOrder(Outline(), c.lines));
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(DeviceTreeTest, ACombinerMemberShowsOnlyBelowItsSystem) {
  Open();
  Add<CNX_AltrivonCombinerSystem>(0x37, [](CNX_AltrivonCombinerSystem& s) {
    s.SetSystemID(512);
    s.SetSystemName("System 1");
  });
  Add<CNX_AltrivonFrame>(0x26, [](CNX_AltrivonFrame& f) {
    f.SetFrameName(CString("Member"));
    f.SetFrameID(2);
    f.SetTieLineMode(3);
    // The 512 here equals the system's ID above, and this match is what makes the frame a member.
    f.SetCombinerSystemID(512);
  });
  Rebuild();
  const auto outline = Outline();
  // The search is by substring at any depth, so a second link to the member directly under
  // "Routers" would raise the count to 2.
  EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                          [](const std::string& l) { return l.find("Member") != std::string::npos; }),
            1);
  // The member's item is a part of the system's, in "Routers".
  const HTREEITEM member = Find("Member");
  const HTREEITEM system = Tree().GetParentItem(member);
  ASSERT_NE(system, nullptr);
  // A part's item carries the same data as the device item above it, so both lead back to the
  // system's link.
  EXPECT_EQ(Tree().GetItemData(member), Tree().GetItemData(system));
  EXPECT_EQ(Tree().GetItemText(Tree().GetParentItem(system)), CString("Routers"));
}

TEST_F(DeviceTreeTest, PartitionedMatrixAndFolderLook) {
  Open();
  AddFrame(0x2A, "Tornel 9", 9, {MakeMatrix(32, 16, {{"A1", 1, 16, 8}, {"A2", 2, 16, 8}})});
  Rebuild();
  const HTREEITEM partitioned = Find("[Partitioned]");
  for (int column : {0, 1}) EXPECT_EQ(Tree().GetItemColor(partitioned, column), GetSysColor(COLOR_GRAYTEXT));
  const HTREEITEM routers = Find("Routers");
  EXPECT_EQ(Tree().GetItemColor(routers, 0), RGB(30, 30, 130));
  LOGFONT lf{};
  ASSERT_TRUE(Tree().GetItemFont(routers, &lf, 0));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, 16);
  EXPECT_EQ(lf.lfWeight, 800);
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-tree.png").c_str());
}

TEST_F(DeviceTreeTest, TheStatusColumnFollowsDisableStatus) {
  // The flag is set before Open, since the columns are checked on the window as it opens.
  m_app->m_bDisableStatus = 1;
  Open();
  ASSERT_EQ(Tree().GetColumnCount(), 3);
  EXPECT_EQ(Tree().GetColumnHeading(0), CString("Devices"));
  EXPECT_EQ(Tree().GetColumnHeading(1), CString("Type"));
  EXPECT_EQ(Tree().GetColumnHeading(2), CString("ID"));
  // A fresh fixture drops the flag set above, so the second half sees the default with the fourth
  // column.
  TearDown();
  SetUp();
  Open();
  ASSERT_EQ(Tree().GetColumnCount(), 4);
  EXPECT_EQ(Tree().GetColumnHeading(3), CString("Status"));
  EXPECT_EQ(Tree().GetColumnWidth(0), 150);
  EXPECT_EQ(Tree().GetColumnWidth(3), 115);
}

TEST_F(DeviceTreeTest, ARenamedRoutersFolderLeavesNewFramesToANewOne) {
  Open();
  AddFrame(0x28, "Sundral 8", 8, {});
  Rebuild();
  // Sundral is already linked, so it stays in the renamed folder. Tornel arrives when no folder is
  // called "Routers" any more, and the rebuild makes a new one for it.
  uitest::EditTreeLabel(Tree(), Find("Routers"), "Frames");
  EXPECT_TRUE(m_doc->IsModified());
  AddFrame(0x2A, "Tornel 9", 9, {});
  Rebuild();
  EXPECT_TRUE(InOrder(Outline(), {"Frames", "  Sundral |  |  | Unknown", "Routers", "  Tornel |  |  | Unknown"}));
}

TEST_F(DeviceTreeTest, ADeepKMTsFolderTakesANewKMTWhenNoTopLevelOneComesFirst) {
  Open();
  CDeviceTree& tree = DeviceTree();
  CNX_IDManager& ids = tree.GetIDManager();
  CDeviceTree::Node* studio =
      tree.AppendChild(tree.GetRoot(), CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kFolder, "Studio"));
  CDeviceTree::Node* deep =
      tree.AppendChild(studio, CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kFolder, "Rack"));
  tree.AppendChild(deep, CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kFolder, "KMTs"));
  Add<CNX_KMTDevice>(0x3A, [](CNX_KMTDevice& k) { k.SetKMTNumber(3); });
  Rebuild();
  const auto outline = Outline();
  EXPECT_TRUE(InOrder(outline, {"Studio", "  Rack", "    KMTs", "      KMT |  |   3 | Unknown"}));
  // This comparison is exact and the nested folder's line starts with spaces, so only a top-level
  // "KMTs" folder would be counted.
  EXPECT_EQ(std::count(outline.begin(), outline.end(), std::string("KMTs")), 0);
}

TEST_F(DeviceTreeTest, LinksToDevicesThatAreGoneVanish) {
  Open();
  AddFrame(0x28, "Sundral 8", 8, {});
  Rebuild();
  CDeviceTree& tree = DeviceTree();
  // The frame is the only device, so its kind folder is the root's first child.
  CDeviceTree::Node* routers = tree.GetRoot()->firstChild;
  // No device with ID 77 was added, so this link points at nothing. It is counted in the total
  // taken next, and the rebuild must lower that total by exactly one.
  tree.AppendChild(routers, CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kDevice, "77"));
  const int before = tree.GetNodeCount();
  Rebuild();
  EXPECT_EQ(tree.GetNodeCount(), before - 1);
  // Unlike InOrder, this compares the full outline, so a leftover or extra line fails. The frame
  // has no matrices, which leaves its type column empty.
  EXPECT_EQ(Outline(), (std::vector<std::string>{"Routers", "  Sundral |  |  | Unknown"}));
}

}  // namespace
}  // namespace router_window
