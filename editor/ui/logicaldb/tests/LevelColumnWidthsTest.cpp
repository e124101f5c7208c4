// The demo's Sources and Destinations grids with the demo's devices: a
// level with many components once shared the 75 pixels of a level among
// them, and its component row showed "1:" and "2(" for its port numbers.
// Every cell the grids show, headings included (a component's name over its
// column, the level's name over the level), must fit its column (or its
// joined block), and stand out from the colour it is drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/RouterImage.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinationGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSourceGrid.h"
#include "editor/ui/logicaldb/NX_LogicalDestinationDataSource.h"
#include "editor/ui/logicaldb/NX_LogicalSourceDataSource.h"
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/DC.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCellType.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/DemoSite.h"

namespace {

class LevelColumnWidths : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    m_context.SetLogicalCounts(demosite::kSources, demosite::kDestinations);
    m_context.SetLevels({"Video", "Audio 1", "Audio 2"}, (1u << demosite::kLevels) - 1);
    m_scope = std::make_unique<CNX_EditorContextScope>(m_context);
    demosite::BuildImage(m_image);
    demosite::BuildDemoDevices(m_devices);
    m_errors.SetRouterImage(&m_image);
    m_errors.CheckAll();
    // The sheet's grid on a 1366x768 screen.
    ASSERT_TRUE(m_host.Open(1000, 620));
  }
  void TearDown() override {
    if (m_grid) m_grid->DestroyWindow();
    m_host.DestroyWindow();
    m_scope.reset();
  }

  // The grid of the kind with its data source set up as the page does.
  template <class Grid, class Source>
  void Open(CNX_EditDatabasePreferences& prefs, std::unique_ptr<Source>& source) {
    prefs.SetDefaults();
    auto* grid = new Grid;
    m_grid.reset(grid);
    ASSERT_TRUE(grid->CreateGrid(WS_VISIBLE, CRect(0, 0, 1000, 620), &m_host, CNX_EditGridBase::kGridId));
    grid->SetPreferences(&prefs);
    source = std::make_unique<Source>(&m_sheet, &m_image, &m_errors);
    source->SetPreferences(&prefs);
    const int index = grid->AddDataSource(source.get());
    grid->SetDefDataSource(index);
    grid->SetGridUsingDataSource(index);
    source->SetupGrid(grid);
    grid->SetDataSource(source.get());
    uitest::Drain();
  }

  // The heading cells, and the data cells of shown level columns, whose
  // text is cut: "col,row 'text' needs N has M" per cell.
  std::string CutCells() {
    // The first few name the fault; the count says how far it goes.
    constexpr int kShown = 8;
    std::string cut;
    int count = 0;
    CClientDC dc(m_grid.get());
    for (long row = -m_grid->GetTH_NumberRows(); row < m_grid->GetNumberRows(); ++row) {
      for (int col = row < 0 ? 0 : 2; col < m_grid->GetNumberCols(); ++col) {
        if (m_grid->GetColWidth(col) <= 0) continue;
        CUGCell cell;
        if (m_grid->GetCell(col, row, &cell) != UG_SUCCESS) continue;
        BOOL origin = FALSE;
        int joinCol = 0;
        long joinRow = 0;
        // Only the origin of a joined block draws it.
        if (cell.GetJoinInfo(&origin, &joinCol, &joinRow) && !origin && (joinCol != 0 || joinRow != 0)) continue;
        if (cell.GetTextString().IsEmpty()) continue;
        CSize needed(0, 0);
        m_grid->TypeOf(cell)->GetBestSize(&dc, &needed, &cell);
        CRect rect;
        m_grid->GetCellRect(col, row, &rect);
        int width = rect.Width();
        // A heading joined across columns has their widths.
        if (row < 0 && origin && joinCol > 0) {
          width = 0;
          for (int c = col; c <= col + joinCol; ++c) width += m_grid->GetColWidth(c);
        }
        if (needed.cx > width && ++count <= kShown)
          cut += std::to_string(col) + "," + std::to_string(row) + " '" + cell.GetTextString().GetString() +
                 "' needs " + std::to_string(needed.cx) + " has " + std::to_string(width) + "\n";
      }
    }
    if (count > kShown) cut += "... " + std::to_string(count) + " cells in all\n";
    return cut;
  }

  // The heading cells whose text stands out from their colour (a level's or
  // a component's) by less than the contrast that reads well, 4.5 to 1 of
  // relative luminance: "col,row 'text'" per cell.
  std::string UnreadableHeadings() {
    auto luminance = [](COLORREF c) {
      auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) + 0.0722 * linear(GetBValue(c));
    };
    std::string faint;
    for (long row = -m_grid->GetTH_NumberRows(); row < 0; ++row) {
      for (int col = 0; col < m_grid->GetNumberCols(); ++col) {
        CUGCell cell;
        if (m_grid->GetCell(col, row, &cell) != UG_SUCCESS || cell.GetTextString().IsEmpty() ||
            !cell.IsSet(CUGCell::kBackColor))
          continue;
        const COLORREF text = cell.IsSet(CUGCell::kTextColor) ? cell.GetTextColor() : RGB(0, 0, 0);
        const double a = luminance(text) + 0.05, b = luminance(cell.GetBackColor()) + 0.05;
        if (std::max(a, b) / std::min(a, b) < 4.5)
          faint += std::to_string(col) + "," + std::to_string(row) + " '" + cell.GetTextString().GetString() + "'\n";
      }
    }
    return faint;
  }

  CNX_EditorContextFixture m_context;
  std::unique_ptr<CNX_EditorContextScope> m_scope;
  CTestHost m_host;
  CRouterImage m_image;
  CNX_DeviceList m_devices;
  CNX_LogicalDatabaseErrors m_errors;
  gridtest::RecordingSheet m_sheet;
  std::unique_ptr<CUGCtrl> m_grid;
};

TEST_F(LevelColumnWidths, EveryCellOfTheDemosSourcesFitsItsColumn) {
  CNX_EditSourcesPreferences prefs(&m_devices);
  std::unique_ptr<CNX_LogicalSourceDataSource> source;
  Open<CNX_EditLogicalSourceGrid>(prefs, source);
  // The demo's video level has many components: the level's 75 pixels
  // alone cannot show them.
  ASSERT_GE(prefs.GetLevelColumnCount(0), 4);
  EXPECT_EQ(CutCells(), "");
  EXPECT_EQ(UnreadableHeadings(), "");
  uitest::Screenshot(m_host, testenv::ArtifactPath("logicaldb-level-widths-sources.png").c_str());
}

TEST_F(LevelColumnWidths, EveryCellOfTheDemosDestinationsFitsItsColumn) {
  CNX_EditDestinationsPreferences prefs(&m_devices);
  std::unique_ptr<CNX_LogicalDestinationDataSource> source;
  Open<CNX_EditLogicalDestinationGrid>(prefs, source);
  ASSERT_GE(prefs.GetLevelColumnCount(0), 4);
  EXPECT_EQ(CutCells(), "");
  EXPECT_EQ(UnreadableHeadings(), "");
  uitest::Screenshot(m_host, testenv::ArtifactPath("logicaldb-level-widths-destinations.png").c_str());
}

// A hidden level stays hidden, and a level width wider than the digits
// is kept as the user left it.
TEST_F(LevelColumnWidths, HiddenAndWideColumnsKeepTheirWidths) {
  CNX_EditSourcesPreferences prefs(&m_devices);
  std::unique_ptr<CNX_LogicalSourceDataSource> source;
  Open<CNX_EditLogicalSourceGrid>(prefs, source);
  const int video = prefs.GetFirstLevelColumn(0);
  const int audio = prefs.GetFirstLevelColumn(1);
  for (int c = 0; c < prefs.GetLevelColumnCount(0); ++c) prefs.GetColumn(video + c)->SetWidth(0);
  prefs.GetColumn(audio)->SetWidth(300);
  source->ApplyPreferences();
  for (int c = 0; c < prefs.GetLevelColumnCount(0); ++c) EXPECT_EQ(m_grid->GetColWidth(video + c), 0) << c;
  EXPECT_EQ(m_grid->GetColWidth(audio), 300);
}

}  // namespace
