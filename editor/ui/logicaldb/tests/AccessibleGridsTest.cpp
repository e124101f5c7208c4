// The logical database's grids as a screen reader reads them: the demo's
// Sources as a table of its 24 sources with their names and level
// numbers, and the status names of a full-size database answered for any
// cell without walking the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/RouterImage.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_EditLogicalSourceGrid.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesGrid.h"
#include "editor/ui/logicaldb/NX_LogicalSourceDataSource.h"
#include "editor/ui/logicaldb/NX_StatusNamesDataSource.h"
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoSite.h"

namespace {

class AccessibleGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    ASSERT_TRUE(m_host.Open(1300, 660));
  }
  void TearDown() override {
    if (m_grid) m_grid->DestroyWindow();
    m_host.DestroyWindow();
  }
  CTestHost m_host;
  CRouterImage m_image;
  gridtest::RecordingSheet m_sheet;
  std::unique_ptr<CUGCtrl> m_grid;
};

TEST_F(AccessibleGrids, TheDemosSourcesReadAsATableOfItsSourcesWithNamesAndLevelNumbers) {
  demosite::BuildImage(m_image);
  CNX_DeviceList devices;
  CNX_EditSourcesPreferences prefs(&devices);
  CNX_LogicalDatabaseErrors errors;
  errors.SetRouterImage(&m_image);
  errors.CheckAll();
  auto* grid = new CNX_EditLogicalSourceGrid;
  m_grid.reset(grid);
  ASSERT_TRUE(grid->CreateGrid(WS_VISIBLE, CRect(0, 0, 1300, 660), &m_host, CNX_EditGridBase::kGridId));
  grid->SetPreferences(&prefs);
  CNX_LogicalSourceDataSource source(&m_sheet, &m_image, &errors);
  source.SetPreferences(&prefs);
  const int index = grid->AddDataSource(&source);
  grid->SetDefDataSource(index);
  grid->SetGridUsingDataSource(index);
  source.SetupGrid(grid);
  grid->SetDataSource(&source);
  uitest::Drain();

  ASSERT_EQ(uitest::AccessibleRowCount(grid), demosite::kSources);
  const uitest::AccessibleNode tree = uitest::ReadAccessible(grid);
  ASSERT_EQ(tree.role, "Table");
  // The columns as headed: the name first, then the levels by name.
  int nameCol = -1;
  int levelCol[3] = {-1, -1, -1};
  const char* levels[] = {"Video", "Audio 1", "Audio 2"};
  for (int c = 0; c < uitest::AccessibleColumnCount(grid); ++c) {
    const std::string heading = uitest::AccessibleColumnHeading(grid, c);
    if (heading == "Logical Sources Name" && nameCol < 0) nameCol = c;
    // Each level's column is headed by the heading over the levels and
    // the level's name.
    for (int k = 0; k < 3; ++k)
      if (heading == std::string("Level\\Physical Inputs ") + levels[k] && levelCol[k] < 0) levelCol[k] = c;
  }
  std::string headings;
  for (int c = 0; c < uitest::AccessibleColumnCount(grid); ++c) headings += uitest::AccessibleColumnHeading(grid, c) + "|";
  ASSERT_GE(nameCol, 0) << headings << "\n" << uitest::DumpAccessible(tree);
  for (int k = 0; k < 3; ++k) ASSERT_GE(levelCol[k], 0) << levels[k] << "\n" << uitest::DumpAccessible(tree);
  // Every source, the last one off the screen too: its name, and the
  // physical number on each level it has (the demo numbers them in list
  // order, from 1 as the grid shows them).
  struct Row {
    int source;
    const char* name;
    bool video;
    bool audio;
  } rows[] = {{0, "CAM 1", true, true}, {12, "CG 1", true, false}, {22, "MIC 1", false, true},
              {23, "CD 1", false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(uitest::AccessibleCell(grid, r.source, nameCol).name, r.name);
    const std::string number = std::to_string(r.source + 1);
    const std::string video = uitest::AccessibleCell(grid, r.source, levelCol[0]).name;
    const std::string audio = uitest::AccessibleCell(grid, r.source, levelCol[1]).name;
    // The level's number alone: a component's port is a cell of its own.
    if (r.video) EXPECT_EQ(video, number) << headings;
    else EXPECT_EQ(video.find(number), std::string::npos) << video;
    if (r.audio) EXPECT_EQ(audio, number) << headings;
    else EXPECT_EQ(audio.find(number), std::string::npos) << audio;
  }
  // What is on screen is the table's children: the first source's name
  // among them.
  EXPECT_NE(uitest::FindAccessible(tree, "Cell", "CAM 1"), nullptr) << uitest::DumpAccessible(tree);
  uitest::Screenshot(m_host, testenv::ArtifactPath("logicaldb-accessible-sources.png").c_str());
}

TEST_F(AccessibleGrids, FullSizeStatusNamesAnswerAnyCellWithoutWalkingTheGrid) {
  m_image.SetLevelCount(16);
  m_image.SetLevelEnableFlags(CNXBitFlag(0xFFFF));
  for (int level = 0; level < 16; ++level) {
    m_image.SetPhysicalSourceCount(level, 16383);
    m_image.GetStatusNames().SetCount(level, 16383);
  }
  m_image.GetStatusNames().SetName(15, 16382, "LAST ONE");
  m_image.GetStatusNames().SetName(7, 8000, "MIDDLE");
  CNX_EditStatusNamesPreferences prefs;
  auto* grid = new CNX_EditStatusNamesGrid;
  m_grid.reset(grid);
  ASSERT_TRUE(grid->CreateGrid(WS_VISIBLE, CRect(0, 0, 1100, 640), &m_host, CNX_EditGridBase::kGridId));
  grid->SetPreferences(&prefs);
  CNX_StatusNamesDataSource source(grid, &m_image);
  source.SetPreferences(&prefs);
  const int index = grid->AddDataSource(&source);
  grid->SetDefDataSource(index);
  grid->SetGridUsingDataSource(index);
  source.SetupGrid(grid);
  grid->SetDataSource(&source);
  grid->SetSheet(&m_sheet);
  uitest::Drain();

  EXPECT_EQ(uitest::AccessibleRowCount(grid), 16383);
  EXPECT_EQ(uitest::AccessibleColumnCount(grid), 16);
  EXPECT_EQ(uitest::AccessibleCell(grid, 16382, 15).name, "LAST ONE");
  EXPECT_EQ(uitest::AccessibleCell(grid, 8000, 7).name, "MIDDLE");
  // Only what is on screen is a child: a reader walking the tree is not
  // handed a quarter of a million cells.
  const uitest::AccessibleNode tree = uitest::ReadAccessible(grid);
  EXPECT_LT(tree.children.size(), 2000u);
  EXPECT_EQ(grid->GetTopRow(), 0) << "reading moved nothing";
}

}  // namespace
