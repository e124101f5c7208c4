// The logical source and destination grids, driven as a user drives them,
// on a small database: 3 destinations and 3 sources on 3 levels, and one
// frame whose level 0 is split over the two halves of an analog stereo
// matrix (components "Left" and "Right").
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_SundralFrame.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/logicaldb/EditLevelsDialog.h"
#include "editor/ui/logicaldb/LogicalGridHooks.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_DropListType.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinationGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSourceGrid.h"
#include "editor/ui/logicaldb/NX_EditSourcePreferences.h"
#include "editor/ui/logicaldb/NX_GridPreferencesDialog.h"
#include "editor/ui/logicaldb/NX_IconDropListType.h"
#include "editor/ui/logicaldb/NX_LogicalDestinationDataSource.h"
#include "editor/ui/logicaldb/NX_LogicalSourceDataSource.h"
#include "editor/ui/logicaldb/NX_PromptForDifferentCase.h"
#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"
#include "editor/widgets/NX_HowMany.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using gridtest::ClickCell;
using gridtest::RightClickCell;
using gridtest::TypeAndEnter;

// Columns as they stand with the default frame: 0 is the name and 1 the icon, then each level
// takes one column, or one per component if it is split. Level 0 fills 2 and 3, so a later level n
// sits in column n + 3.
constexpr int kVideo = 2;   // column of level 0's left half
constexpr int kRight = 3;   // column of level 0's right half
constexpr int kAudio = 4;   // column of level 1
constexpr int kData = 5;    // column of level 2

// Binary mode keeps the line ends as they were written. A file that cannot be opened gives an
// empty string, which a caller cannot tell from an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A frame with an analog stereo matrix of 16 x 16 per half on level 0,
// and with more components when a test asks.
CNX_SundralFrame* StereoFrame(int extraLevel1Components = 0) {
  auto* frame = new CNX_SundralFrame;
  frame->SetFrameID(1);
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(6);
  matrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, 16, 16);
  matrix->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, 16, 16);
  const char* names[] = {"Left", "Right", "Extra", "More"};
  const COLORREF colours[] = {RGB(200, 255, 200), RGB(200, 200, 255), RGB(255, 220, 180), RGB(220, 220, 220)};
  // The name and colour tables hold four entries, so a caller may ask for at most two extra
  // components. The first two go on level 0, the others on level 1.
  for (int i = 0; i < 2 + extraLevel1Components; ++i) {
    auto* component = new CNX_Component;
    component->SetLevel(i < 2 ? 0 : 1);
    component->SetName(names[i]);
    component->SetColor(colours[i]);
    component->SetInputCount(16);
    component->SetOutputCount(16);
    // "Left" starts at port 0 and "Right" at 16, so port p of "Right" is physical port 16 + p. The
    // extra components both start at 0 on their own level.
    component->SetFirstInput(i < 2 ? 16 * i : 0);
    component->SetFirstOutput(i < 2 ? 16 * i : 0);
    for (int p = 0; p < 16; ++p) {
      component->SetInputPort(p, component->GetFirstInput() + p);
      component->SetOutputPort(p, component->GetFirstOutput() + p);
    }
    matrix->GetComponentManager()->AddComponent(component);
  }
  frame->GetMatrixManager()->AddMatrix(matrix);
  return frame;
}

// Entry n of indexes is the physical index on level n. A negative entry clears that level's valid
// bit and writes no index: {2, -1, 2} makes levels 0 and 2 valid and leaves level 1 without an
// assignment. Destinations and sources share the three setters used here, hence the template.
template <class T>
void Name(T* item, const char* name, const std::vector<int>& indexes) {
  item->SetName(name);
  CNXBitFlag valid;
  for (int level = 0; level < static_cast<int>(indexes.size()); ++level) valid.SetBit(level, indexes[level] >= 0);
  item->SetValidLevelFlags(valid);
  for (int level = 0; level < static_cast<int>(indexes.size()); ++level)
    if (indexes[level] >= 0) item->SetPhysicalIndex(level, indexes[level]);
}

// Drives one grid at a time in a host window, over an image that SetUp fills afresh for each test.
// Opening a grid destroys the one before it, so a reference from an earlier Destinations() or
// Sources() call dangles after the next one. Changes to m_image and entries in m_sheet carry over
// from one grid to the next within a test.
class LogicalGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    m_dir = testenv::MakeTempDir("grids");
    m_context.SetLevels({"Video", "Audio", "Data"}, 0x0007);
    // The grid's view files take their folder and base name from this path: the view test finds
    // studio.dgs and studio.ddg next to it.
    m_context.SetDatabasePath(m_dir + "/studio.da4");
    // The image has 16 levels but only bits 0 to 2 are enabled. The disabled levels still get a
    // column, which is why the grid is 19 columns wide with the default frame.
    m_image.SetLevelCount(16);
    m_image.SetLevelEnableFlags(CNXBitFlag(0x0007));
    const char* levels[] = {"Video", "Audio", "Data"};
    const COLORREF colours[] = {RGB(255, 200, 200), RGB(255, 255, 200), RGB(200, 255, 255)};
    // Level 0 needs 32 ports to cover both 16-port halves of the matrix in StereoFrame.
    const int counts[] = {32, 16, 16};
    for (int level = 0; level < 3; ++level) {
      m_image.SetLevelName(level, levels[level]);
      m_image.SetLevelColor(level, colours[level]);
      m_image.SetPhysicalDestinationCount(level, counts[level]);
      m_image.SetPhysicalSourceCount(level, counts[level]);
    }
    m_image.SetLogicalDestinationCount(3);
    m_image.SetLogicalSourceCount(3);
    // Tests lean on two of these values: index 20 puts "MON 2" in the right half of level 0, and
    // -1 leaves "VTR 1" unassigned on level 1.
    Name(m_image.GetLogicalDestination(0), "MON 1", {0, 0, 0});
    Name(m_image.GetLogicalDestination(1), "MON 2", {20, 1, 1});
    Name(m_image.GetLogicalDestination(2), "VTR 1", {2, -1, 2});
    Name(m_image.GetLogicalSource(0), "CAM 1", {0, 0, 0});
    Name(m_image.GetLogicalSource(1), "CAM 2", {1, 1, 1});
    Name(m_image.GetLogicalSource(2), "VTR 1", {2, 2, 2});
    for (const char* index : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"})
      m_image.GetIndexNames().Add(index);
    // "CAM " is left out although two sources begin with it: the naming test expects it to be
    // added as the third category.
    for (const char* category : {"MON ", "VTR "}) m_image.GetCategoryNames().Add(category);
    // The check reads the image, so it comes after the items have their names and indexes.
    m_errors.SetRouterImage(&m_image);
    m_errors.CheckAll();
    m_images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1);
    // The list keeps a copy of each picture, as the system's does.
    for (COLORREF colour : {RGB(0, 0, 255), RGB(0, 160, 0)}) {
      HICON icon = wtest::MakeIcon(32, 32, colour);
      m_images.Add(icon);
      DestroyIcon(icon);
    }
    ASSERT_TRUE(m_host.Open(1300, 660));
  }
  void TearDown() override {
    // The grid is a child window of the host, so it is taken down through its own object before
    // the host goes.
    CloseGrid();
    m_host.DestroyWindow();
  }

  // The page's set-up of a grid, in its order.
  template <class Grid, class Source, class Prefs>
  Grid& OpenGrid(bool withFrame = true, int extraComponents = 0) {
    // This also empties the device list. Without it a second opening would add its frame to the
    // first one's, and the component columns would no longer match the constants above.
    CloseGrid();
    if (withFrame) m_devices.AddDevice(StereoFrame(extraComponents), FALSE);
    auto* prefs = new Prefs(&m_devices);
    // The members own the objects through base-class pointers, while the locals keep the concrete
    // types for the set-up calls below.
    m_prefs.reset(prefs);
    auto* grid = new Grid;
    m_grid.reset(grid);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a reference.
    EXPECT_TRUE(grid->CreateGrid(WS_VISIBLE, CRect(0, 0, 1300, 660), &m_host, CNX_EditGridBase::kGridId));
    grid->SetPreferences(prefs);
    // The source is given the recording sheet, so whatever it reports to the sheet can be read
    // back from m_sheet.
    auto* source = new Source(&m_sheet, &m_image, &m_errors);
    m_source.reset(source);
    source->SetPreferences(prefs);
    source->SetIconImageList(&m_images);
    // The two calls that follow select the source by this index; SetDataSource further down takes
    // the pointer itself.
    const int index = grid->AddDataSource(source);
    grid->SetDefDataSource(index);
    grid->SetGridUsingDataSource(index);
    source->SetupGrid(grid);
    grid->SetDataSource(source);
    uitest::Drain();
    return *grid;
  }
  CNX_EditLogicalDestinationGrid& Destinations(bool withFrame = true, int extra = 0) {
    return OpenGrid<CNX_EditLogicalDestinationGrid, CNX_LogicalDestinationDataSource, CNX_EditDestinationsPreferences>(
        withFrame, extra);
  }
  CNX_EditLogicalSourceGrid& Sources(bool withFrame = true) {
    return OpenGrid<CNX_EditLogicalSourceGrid, CNX_LogicalSourceDataSource, CNX_EditSourcesPreferences>(withFrame);
  }
  // Goes from the user to the used: the window, the grid object, the source it shows, the
  // preferences both were given, and last the devices that the preferences were built on. With no
  // grid open the resets do nothing, so the first OpenGrid and TearDown can call it freely.
  void CloseGrid() {
    if (m_grid) m_grid->DestroyWindow();
    m_grid.reset();
    m_source.reset();
    m_prefs.reset();
    m_devices.RemoveAll();
  }
  CNX_EditLogicalGrid& Grid() { return *m_grid; }
  CString Text(int col, long row) { return m_grid->QuickGetText(col, row); }
  CLogicalDestination* Dest(int n) { return m_image.GetLogicalDestination(n); }
  CLogicalSource* Src(int n) { return m_image.GetLogicalSource(n); }
  // Edits a cell as a user does: a click, the text, Enter; then Esc ends
  // the edit that goes on in the next cell.
  void EditCell(int col, long row, const char* text) {
    ClickCell(*m_grid, col, row);
    // A failed ASSERT ends only this helper; the calling test runs on with its own checks.
    ASSERT_TRUE(m_grid->IsEditing()) << col << "," << row;
    TypeAndEnter(*m_grid, text);
    // Enter may or may not have opened another cell, so Esc is sent only when an editor is there.
    if (m_grid->IsEditing()) uitest::Key(m_grid->GetEditClass(), VK_ESCAPE);
    uitest::Drain();
  }
  // The drop-list button of a cell (the cell becomes current first).
  void ChooseFromList(int col, long row, int position) {
    // The position counts from 0, and in the lists used here entry 0 means "none", so entry n
    // stands for index n - 1.
    m_grid->m_CUGGrid->SetFocus();
    uitest::Drain();
    CRect rc;
    m_grid->GetCellRect(col, row, &rc);
    // Aims at the button near the cell's top right corner. The rectangle is not clipped as in
    // CellCentre, so that corner has to be on screen.
    uitest::ClickAt(m_grid->m_CUGGrid, CPoint(rc.right - 4, rc.top + 6));
    uitest::Drain();
    CUGCell cell;
    m_grid->GetCell(col, row, &cell);
    // The cast goes to the common base of the drop-list types, so the same helper serves the icon
    // column and the level columns.
    auto* type = dynamic_cast<CNX_DropListTypeBase*>(m_grid->GetCellType(cell.GetCellType()));
    ASSERT_TRUE(type);
    CNX_DropListBase* list = type->GetListWindow();
    // A list without a window handle means that the click did not open it.
    ASSERT_TRUE(list->GetSafeHwnd()) << col << "," << row;
    list->SetCurSel(position);
    uitest::Key(list, VK_RETURN);
    uitest::Drain();
  }
  // The items of the menu a right-click on a cell opens (the menu is
  // dismissed).
  std::vector<std::pair<UINT, CString>> MenuOf(int col, long row) {
    std::vector<std::pair<UINT, CString>> items;
    uitest::ModalScript script;
    // The items are copied before the menu is ended, and ending it with 0 chooses no command. If
    // no menu opens, this handler does not run and the result stays empty.
    script.Any([&](ModalInfo& info) {
      items = info.items;
      info.end(0);
    });
    RightClickCell(*m_grid, col, row);
    return items;
  }
  std::vector<CString> MenuTexts(int col, long row) {
    std::vector<CString> texts;
    for (const auto& item : MenuOf(col, row)) texts.push_back(item.second);
    return texts;
  }
  // For commands that open nothing further. When a dialog or message box follows, the test builds
  // its own script, so that one script answers the menu and what comes after it.
  void Choose(int col, long row, UINT command) {
    uitest::ModalScript script;
    script.Menu(command);
    RightClickCell(*m_grid, col, row);
  }

  // Construction follows this order and destruction reverses it: the scope is built on the
  // context, and the grid, declared last, goes before the source, the preferences and the devices.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  std::string m_dir;
  CRouterImage m_image;
  CNX_LogicalDatabaseErrors m_errors;
  CNX_DeviceList m_devices;
  CImageList m_images;
  // The entries pile up over the whole test, across several grids, until a test clears them.
  gridtest::RecordingSheet m_sheet;
  CTestHost m_host;
  std::unique_ptr<CNX_EditDatabasePreferences> m_prefs;
  std::unique_ptr<CNX_LogicalDatabaseDataSource> m_source;
  std::unique_ptr<CNX_EditLogicalGrid> m_grid;
};

TEST_F(LogicalGrids, TwoRowsAnItemWithTheHeadingsAndJoinsOfTheLevels) {
  CNX_EditLogicalDestinationGrid& grid = Destinations();
  // Three items of two rows each make 6 rows. Name, icon, two columns for level 0 and one for each
  // of the other 15 levels make 19 columns.
  EXPECT_EQ(grid.GetNumberRows(), 6);
  EXPECT_EQ(grid.GetNumberCols(), 19);
  // Item n covers rows 2n and 2n + 1, so rows 4 and 5 both belong to the third destination. In the
  // name column the lower row only continues the upper one, while on level 0 it holds the index
  // within the component.
  EXPECT_EQ(m_source->GetCellRole(0, 5), CNX_LogicalDatabaseDataSource::kContinuation);
  EXPECT_EQ(m_source->GetCellRole(0, 4), CNX_LogicalDatabaseDataSource::kDestinationName);
  EXPECT_EQ(m_source->GetCellRole(1, 4), CNX_LogicalDatabaseDataSource::kIcon);
  EXPECT_EQ(m_source->GetCellRole(kVideo, 4), CNX_LogicalDatabaseDataSource::kPhysicalIndex);
  EXPECT_EQ(m_source->GetCellRole(kRight, 5), CNX_LogicalDatabaseDataSource::kComponent);
  struct Case {
    int col;
    long row;
    const char* text;
  };
  // Negative rows are headings: -3 the title, -2 the level, -1 the component; column -1 holds the
  // item's number. Indexes are shown counting from 1 and padded to three characters, so a stored
  // 20 reads " 21", whereas the icon's -1 appears as it is. Dashes stand for a level without an
  // assignment, or for the half that does not hold the index.
  const Case cases[] = {
      {0, -3, "Logical Destinations"}, {kVideo, -3, "Level\\Physical Inputs"}, {0, -2, "Name"}, {1, -2, "Icon"},
      {kVideo, -2, "Video"}, {kVideo, -1, "Left"}, {kRight, -1, "Right"}, {kAudio, -2, "Audio"}, {-1, 4, "  3"},
      {0, 4, "VTR 1"}, {1, 0, " -1"}, {kVideo, 2, " 21"}, {kAudio, 4, "--------"},
      // MON 2's physical destination 21 lies in the right half: its 5th output.
      {kVideo, 3, "--------"}, {kRight, 3, "  5"}, {kVideo, 1, "  1"}, {kRight, 1, "--------"},
  };
  for (const Case& c : cases) EXPECT_STREQ(Text(c.col, c.row), c.text) << c.col << "," << c.row;
  // Joins: the name over both rows, level 0 (expanded) across its two
  // columns on the top row only, level 1 over both rows.
  CRect a, b;
  // Every cell of a join reports the rectangle of the whole join. Equal rectangles therefore prove
  // that two cells are joined, and the height tells how many rows the join covers.
  grid.GetCellRect(0, 3, &a);
  grid.GetCellRect(0, 2, &b);
  EXPECT_EQ(a, b);
  grid.GetCellRect(kRight, 2, &a);
  grid.GetCellRect(kVideo, 2, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Height(), grid.GetDefRowHeight());
  grid.GetCellRect(kAudio, 3, &a);
  grid.GetCellRect(kAudio, 2, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Height(), 2 * grid.GetDefRowHeight());
  // Disabled levels: the name greyed, the cells read-only in effect.
  CUGCell cell;
  // Column 8 is level 5, which lies outside the enabled bits 0 to 2.
  grid.GetCell(8, -2, &cell);
  EXPECT_EQ(cell.GetTextColor(), GetSysColor(COLOR_INACTIVECAPTION));
  uitest::Screenshot(m_host, testenv::ArtifactPath("logical-destinations-grid.png").c_str());

  // "Hide Physical Destinations": level 0's component cells go and its
  // index spans both rows.
  m_prefs->SetHidePhysical(TRUE);
  grid.RedrawAll();
  // Two opposite corners of the block are compared, so equality shows a join of two columns by two
  // rows.
  grid.GetCellRect(kRight, 3, &a);
  grid.GetCellRect(kVideo, 2, &b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Height(), 2 * grid.GetDefRowHeight());
  uitest::Screenshot(m_host, testenv::ArtifactPath("logical-destinations-grid-hidden.png").c_str());
}

TEST_F(LogicalGrids, PhysicalIndexesTypedOrChosen) {
  Destinations();
  // One level at a time here (the linking has its own test).
  m_prefs->SetLinkLevelInputs(FALSE);
  struct Case {
    const char* name;
    int col;
    int item;
    const char* typed;  // null: the drop list's position below
    int position;
    int level;
    bool valid;
    int index;
  };
  // The grid stays open through all cases, so a later case starts from what an earlier one left.
  // Typed numbers count from 1: "5" stores 4. Unassigning clears only the valid flag and keeps the
  // old index, which is why "zero unassigns" still expects 4. "17" exceeds level 2's 16 ports and
  // leaves index 0, while "16" stores 15. In the list, position 9 stores 8.
  const Case cases[] = {
      {"typed number", kAudio, 0, "5", 0, 1, true, 4},
      {"zero unassigns", kAudio, 0, "0", 0, 1, false, 4},
      {"one beyond the count changes nothing", kData, 0, "17", 0, 2, true, 0},
      {"the count itself", kData, 0, "16", 0, 2, true, 15},
      {"chosen from the list", kAudio, 2, nullptr, 9, 1, true, 8},
      {"the first entry unassigns", kData, 2, nullptr, 0, 2, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An item's top row is twice its number; the level columns edited here are joined over both
    // rows.
    if (c.typed) EditCell(c.col, 2L * c.item, c.typed);
    else ChooseFromList(c.col, 2L * c.item, c.position);
    EXPECT_EQ(Dest(c.item)->IsValidOnLevel(c.level), c.valid ? 1 : 0);
    EXPECT_EQ(Dest(c.item)->GetPhysicalIndex(c.level), c.index);
    if (!c.valid) {
      EXPECT_STREQ(Text(c.col, 2L * c.item), "--------");
    }
  }
}

TEST_F(LogicalGrids, LinkLevelInputsCarriesAnIndexToTheHigherLevelsThatHoldIt) {
  // 0x003F enables levels 0 to 5. The three new ones get different sizes so that one of them is
  // too small for the index chosen below.
  m_image.SetLevelEnableFlags(CNXBitFlag(0x003F));
  const int counts[] = {0, 0, 0, 16, 8, 12};
  for (int level = 3; level < 6; ++level) m_image.SetPhysicalDestinationCount(level, counts[level]);
  Destinations();
  // Position 12 is index 11. Level 3 with 16 ports takes it, level 4 with 8 cannot and stays
  // invalid, and level 5 with 12 just can, 11 being its last index.
  ChooseFromList(kData, 0, 12);
  EXPECT_EQ(Dest(0)->GetPhysicalIndex(2), 11);
  EXPECT_EQ(Dest(0)->GetPhysicalIndex(3), 11);
  EXPECT_FALSE(Dest(0)->IsValidOnLevel(4));
  EXPECT_EQ(Dest(0)->GetPhysicalIndex(5), 11);
  // Without the preference only the level chosen changes.
  m_prefs->SetLinkLevelInputs(FALSE);
  // Position 3 is index 2. Level 3 keeps the 11 from the linked change, which shows that nothing
  // was carried over this time.
  ChooseFromList(kData, 0, 3);
  EXPECT_EQ(Dest(0)->GetPhysicalIndex(2), 2);
  EXPECT_EQ(Dest(0)->GetPhysicalIndex(3), 11);
}

TEST_F(LogicalGrids, IconsComeOnlyFromTheList) {
  Destinations();
  // Row 2 is the second destination. Position 2 of the list is picture 1, and position 0 takes the
  // icon away, stored as -1.
  ChooseFromList(1, 2, 2);
  EXPECT_EQ(Dest(1)->GetIcon(), 1);
  ChooseFromList(1, 2, 0);
  EXPECT_EQ(Dest(1)->GetIcon(), -1);
  // The icon cell takes no typing.
  ClickCell(Grid(), 1, 2);
  // The key goes to the grid's own window, as no editor is open that could receive it.
  uitest::Type(Grid().m_CUGGrid, "7");
  EXPECT_FALSE(Grid().IsEditing());
}

TEST_F(LogicalGrids, NamesGetTheirSpaceTheirCategoryAndTheirCompletion) {
  m_prefs.reset();
  Sources();
  // Set after the grid is open: it was given this same object, so the next edit already follows
  // the new values.
  m_prefs->SetAutoGenerateCategories(TRUE);
  m_prefs->SetAddSpacesAutomatically(TRUE);
  // One entry sets off both preferences. The space is put between letters and digits, giving "CAM
  // 12", and the prefix "CAM " becomes a category, the third after "MON " and "VTR ".
  EditCell(0, 0, "CAM12");
  EXPECT_STREQ(Src(0)->GetName(), "CAM 12");
  int id = -1;
  EXPECT_TRUE(m_image.GetCategoryNames().FindByName("CAM ", &id, 1));
  EXPECT_TRUE(m_sheet.Saw("categories 3"));
  // "CA" on the next source: the category and the next number.
  ClickCell(Grid(), 0, 2);
  ASSERT_TRUE(Grid().IsEditing());
  // "CAM 12" from the edit above holds the highest number in the category, so the proposal is 13.
  uitest::Type(Grid().GetEditClass(), "CA");
  EXPECT_STREQ(uitest::Text(Grid().GetEditClass()), "CAM 13");
  int start = 0, end = 0;
  static_cast<CEdit*>(Grid().GetEditClass())->GetSel(start, end);
  // Only the proposed part, characters 2 to 6 of "CAM 13", is selected. The two typed letters stay
  // outside the selection, so further typing replaces the proposal and not the user's text.
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 6);
  uitest::Key(Grid().GetEditClass(), VK_RETURN);
  uitest::Drain();
  EXPECT_STREQ(Src(1)->GetName(), "CAM 13");
  if (Grid().IsEditing()) uitest::Key(Grid().GetEditClass(), VK_ESCAPE);
  // A name that differs from another only in letter case is no duplicate
  // (its category's capitalization is asked about, and kept).
  {
    uitest::ModalScript script;
    script.Dialog(CNX_PromptForDifferentCase::IDD, [](CDialog& d) {
      // A category includes its trailing space, hence the two spaces after "cam" and the one
      // before the question mark.
      EXPECT_STREQ(uitest::Text(d, CNX_NamePrompt::IDC_LOWER_TEXT), "Would you like me to change the name from cam  to CAM ?");
      uitest::Click(d, IDCANCEL);
    });
    // The prompt opens while the entry is being accepted, inside this call, so the script has to
    // exist beforehand. Cancel keeps the lower-case spelling.
    EditCell(0, 4, "cam 12");
  }
  EXPECT_STREQ(Src(2)->GetName(), "cam 12");
}

TEST_F(LogicalGrids, DuplicateAndEmptyNamesAreRefusedAndTheEntryStaysOpen) {
  Destinations();
  struct Case {
    const char* typed;
    const char* caption;
    const char* text;
  };
  // The message counts destinations from 1: "MON 2" is item 1 in the image and destination 2 to
  // the user.
  const Case cases[] = {
      {"MON 2", "Duplicate Name", "The name \"MON 2\" is already assigned to destination 2.\nPlease choose a different name."},
      {"", "Invalid Name", "Logical destination names cannot be empty.\nPlease enter a logical destination name.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ClickCell(Grid(), 0, 0);
    ASSERT_TRUE(Grid().IsEditing());
    {
      uitest::ModalScript script;
      script.MessageBox(c.caption, c.text, IDOK);
      // Typing no characters would leave "MON 1" in the entry. Delete clears it first, which
      // relies on the whole text being selected when the entry opens.
      if (!*c.typed) uitest::Key(Grid().GetEditClass(), VK_DELETE);
      TypeAndEnter(Grid(), c.typed);
    }
    uitest::Drain();
    EXPECT_TRUE(Grid().IsEditing());
    // The source reports 1 for as long as the refused entry is open, and 0 once Escape has ended
    // it. The stored name is untouched throughout.
    EXPECT_EQ(m_source->GetEditing(), 1);
    EXPECT_STREQ(Dest(0)->GetName(), "MON 1");
    // Escape leaves "MON 1", no duplicate: nothing waits to be accepted.
    uitest::Key(Grid().GetEditClass(), VK_ESCAPE);
    uitest::Drain();
    EXPECT_EQ(m_source->GetEditing(), 0);
  }
  // The sources' duplicate text.
  Sources();
  // Row 2 is "CAM 2", so "CAM 1" clashes with the first source. The refused entry is left open at
  // the end; TearDown closes it with the grid.
  ClickCell(Grid(), 0, 2);
  uitest::ModalScript script;
  script.MessageBox("Duplicate Name", "The name \"CAM 1\" is already assigned to source 1.\nPlease choose a different name.",
                    IDOK);
  TypeAndEnter(Grid(), "CAM 1");
}

TEST_F(LogicalGrids, XOnASourceRoutesItToNothing) {
  Sources();
  ClickCell(Grid(), kAudio, 2);
  ASSERT_TRUE(Grid().IsEditing());
  // Letters cannot be typed there; the "X" is pasted.
  Grid().GetEditClass()->SetWindowText("X");
  uitest::Key(Grid().GetEditClass(), VK_RETURN);
  uitest::Drain();
  if (Grid().IsEditing()) uitest::Key(Grid().GetEditClass(), VK_ESCAPE);
  // "Routed to nothing" is index -1 on a level that stays valid. It differs from an unassigned
  // level, whose valid flag is off and whose cell shows dashes instead of "X".
  EXPECT_EQ(Src(1)->GetPhysicalIndex(1), -1);
  EXPECT_TRUE(Src(1)->IsValidOnLevel(1));
  EXPECT_STREQ(Text(kAudio, 2), "X");
  uitest::Screenshot(m_host, testenv::ArtifactPath("logical-sources-grid.png").c_str());
}

TEST_F(LogicalGrids, LettersBeepAndForbiddenCharactersWarn) {
  Destinations();
  ClickCell(Grid(), kAudio, 0);
  ASSERT_TRUE(Grid().IsEditing());
  // The counter is a running total, so only the difference counts.
  const int beeps = BeepCount();
  uitest::Type(Grid().GetEditClass(), "A");
  EXPECT_EQ(BeepCount(), beeps + 1);
  EXPECT_STREQ(uitest::Text(Grid().GetEditClass()), "  1");
  uitest::Key(Grid().GetEditClass(), VK_ESCAPE);
  uitest::Drain();
  ClickCell(Grid(), 0, 2);
  {
    uitest::ModalScript script;
    script.MessageBox("", "Database items cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
    uitest::Type(Grid().GetEditClass(), "~");
    uitest::Drain();
  }
  // The refused character has not replaced the name in the entry either.
  EXPECT_STREQ(uitest::Text(Grid().GetEditClass()), "MON 2");
  uitest::Key(Grid().GetEditClass(), VK_ESCAPE);
}

TEST_F(LogicalGrids, TheItemLimitsAreRefusedWithTheirMessages) {
  struct Case {
    const char* name;
    bool sources;
    int count;
    UINT command;
    const char* message;
  };
  // The lowest counts are one destination and two sources, the highest for destinations is 16383.
  // Each case starts exactly on its limit, so a single further delete or add has to be refused.
  const Case cases[] = {
      {"one destination", false, 1, CNX_EditLogicalDestinationGrid::kDelete,
       "Sorry, you've reached the minimum number of Logical Destinations allowed!"},
      {"two sources", true, 2, CNX_EditLogicalSourceGrid::kDelete,
       "Sorry, you've reached the minimum number of Logical Sources allowed!"},
      {"all destinations", false, 16383, CNX_EditLogicalDestinationGrid::kAdd,
       "Sorry, you've already reached the maximum number of Logical Destinations allowed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is set before the grid opens, so the grid is built with that many items.
    if (c.sources) {
      m_image.SetLogicalSourceCount(c.count);
      Sources();
    } else {
      m_image.SetLogicalDestinationCount(c.count);
      Destinations();
    }
    uitest::ModalScript script;
    // At the limit the command leads straight to the message: no question about deleting and no
    // dialog asking how many comes before it.
    script.Menu(c.command).MessageBox("", c.message, IDOK);
    RightClickCell(Grid(), 0, 0);
    EXPECT_EQ(c.sources ? m_image.GetSourceCount() : m_image.GetDestinationCount(), c.count);
  }
}

TEST_F(LogicalGrids, AddingAndDeleting) {
  CNX_EditLogicalDestinationGrid& grid = Destinations();
  // "Insert After Current Row" changes nothing.
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditLogicalDestinationGrid::kAdd).Dialog(CNX_HowMany::IDD, [](CDialog& d) {
      uitest::Click(d, CNX_HowMany::IDC_INSERT_AFTER);
      uitest::Click(d, IDOK);
    });
    RightClickCell(grid, 0, 0);
  }
  EXPECT_EQ(m_image.GetDestinationCount(), 3);
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditLogicalDestinationGrid::kAdd).Dialog(CNX_HowMany::IDD, [](CDialog& d) {
      // The largest physical count in use less the items: 32 - 3.
      EXPECT_STREQ(uitest::Text(d, CNX_HowMany::IDC_COUNT), "29");
      uitest::Retype(d, CNX_HowMany::IDC_COUNT, "2");
      uitest::Click(d, IDOK);
    });
    RightClickCell(grid, 0, 0);
  }
  // Three items and the two asked for make 5, at two rows each.
  EXPECT_EQ(m_image.GetDestinationCount(), 5);
  EXPECT_EQ(grid.GetNumberRows(), 10);
  // Delete asks first; the current item goes.
  grid.GotoCell(0, 2);
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditLogicalDestinationGrid::kDelete)
        .MessageBox("", "Are you sure you want to delete the currently selected Logical Destination?", IDYES);
    RightClickCell(grid, 0, 2);
  }
  EXPECT_EQ(m_image.GetDestinationCount(), 4);
  // The items behind the deleted one move up, so "VTR 1" goes from 2 to 1.
  EXPECT_STREQ(Dest(1)->GetName(), "VTR 1");
  EXPECT_EQ(grid.GetNumberRows(), 8);
}

// "Print Database" of either grid hands the program's print dialog the
// grid's image and the database's devices.
TEST_F(LogicalGrids, PrintDatabaseGoesToTheProgramsPrintDialog) {
  std::vector<std::pair<const CRouterImage*, const ILevelComponentSource*>> calls;
  // The handler belongs to the program and not to a grid, so one registration serves both grids
  // opened below.
  logicalgrid::SetPrintHandler([&calls](CWnd*, CRouterImage* pImage, const ILevelComponentSource* pDevices) {
    calls.emplace_back(pImage, pDevices);
  });
  Destinations();
  Choose(0, 1, CNX_EditLogicalDestinationGrid::kPrint);
  Sources();
  Choose(kAudio, 0, CNX_EditLogicalSourceGrid::kPrint);
  // The handler holds a reference to the local list, so it must be removed before this test
  // returns.
  logicalgrid::SetPrintHandler({});
  // The pair's type converts the device list to the interface pointer that the handler receives,
  // so like is compared with like.
  const std::pair<const CRouterImage*, const ILevelComponentSource*> expected(&m_image, &m_devices);
  EXPECT_EQ(calls, (std::vector<std::pair<const CRouterImage*, const ILevelComponentSource*>>{expected, expected}));
}

TEST_F(LogicalGrids, TheItemMenusOfBothGrids) {
  Destinations();
  // The menu depends on the column clicked: "Find..." is offered on the name column and not on a
  // level column.
  EXPECT_EQ(MenuTexts(0, 2), (std::vector<CString>{"Add Logical Destinations...", "Delete Logical Destination",
                                                     "Edit Router Size...", "Print Database", "Edit Preferences...",
                                                     "Find...", "Clear Invalid Assignments"}));
  EXPECT_EQ(MenuTexts(kAudio, 4), (std::vector<CString>{"Add Logical Destinations...", "Delete Logical Destination",
                                                          "Edit Router Size...", "Print Database",
                                                          "Edit Preferences...", "Clear Invalid Assignments"}));
  Sources();
  // A level cell of a source adds the two status commands, and "Print Database" comes after them
  // here.
  EXPECT_EQ(MenuTexts(kAudio, 0),
            (std::vector<CString>{"Add Logical Sources...", "Delete Logical Source", "Edit Router Size...",
                                  "Edit Preferences...", "Show Status Names", "Status", "Print Database",
                                  "Clear Invalid Assignments"}));
}

TEST_F(LogicalGrids, LevelHeadingMenusNeedAFrame) {
  Destinations(false);
  const auto items = MenuOf(kAudio, -2);
  // Fatal, because the lines below index into the list. The message is one sentence spread over
  // two menu items.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_STREQ(items[0].second, "This area's popup menu is not enabled until");
  EXPECT_STREQ(items[1].second, " a frame is added to the data base!");
  Destinations(true);
  // The width commands name what was clicked: here the heading of one component, "Right".
  EXPECT_EQ(MenuTexts(kRight, -1),
            (std::vector<CString>{"Save Default Grid View", "Restore Default Grid View", "Hide Video",
                                  "Show All Levels", "Set All Levels to Video's width",
                                  "Set All Components to Video/Right's width",
                                  "Set All Components in Video to Right's width"}));
  // A click on the level's own heading takes the component whose column is under it, "Left" in
  // this case.
  EXPECT_EQ(MenuTexts(kVideo, -2),
            (std::vector<CString>{"Save Default Grid View", "Restore Default Grid View", "Hide Video",
                                  "Show All Levels", "Set All Levels to Video's width",
                                  "Set All Components to Video/Left's width",
                                  "Set All Components in Video to Left's width"}));
  // The grid's own heading gets no menu.
  RightClickCell(Grid(), kVideo, -3);
  EXPECT_EQ(Grid().GetPopupMenu()->GetMenuItemCount(), 0u);
  // Hiding a level and showing every level again.
  Choose(kVideo, -2, CNX_EditLogicalGrid::kHideLevel);
  // Hiding is a width of 0 for both columns of the split level, although only one of them was
  // clicked.
  EXPECT_EQ(Grid().GetColWidth(kVideo), 0);
  EXPECT_EQ(Grid().GetColWidth(kRight), 0);
  // Chosen from the "Audio" heading, since the "Video" columns now have no width to click on.
  Choose(kAudio, -2, CNX_EditLogicalGrid::kShowAllLevels);
  // Each half of a split level gets half the width of an undivided one, rounded down.
  EXPECT_EQ(Grid().GetColWidth(kVideo), Grid().GetColWidth(kAudio) / 2);
}

TEST_F(LogicalGrids, FindByNumberAndByName) {
  CNX_EditLogicalDestinationGrid& grid = Destinations();
  Dest(1)->SetName("ALPHA");
  Dest(2)->SetName("BETA");
  // The search covers the column it was opened from, here the name. The dialog stays open beside
  // the grid, so the loop below can use it again while it moves the current cell.
  Choose(0, 0, CNX_EditLogicalGrid::kFind);
  CNX_SearchLogGridDlg* dlg = grid.GetFindDialog();
  ASSERT_TRUE(dlg);
  CString title;
  dlg->GetWindowText(title);
  EXPECT_STREQ(title, "Searching the Name column");
  struct Case {
    const char* name;
    long from;
    bool byName, down;
    const char* what;
    long found;
  };
  // Numbers count items from 1, so "1" leads to row 0, while "0" and "4" lie outside the three
  // items. Names match on any part and regardless of case: "mon" finds "MON 1" at row 0, and "et"
  // finds "BETA", the third item, at row 4. A result of -1 stands for "not found".
  const Case cases[] = {
      {"number 1", 4, false, true, "1", 0},
      {"number 0", 4, false, true, "0", -1},
      {"number beyond", 0, false, true, "4", -1},
      {"up from row 4", 4, true, false, "mon", 0},
      {"down to beta", 0, true, true, "et", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.GotoCell(0, c.from);
    uitest::ModalScript script;
    // A box is scripted only for the searches that should fail.
    if (c.found < 0) script.MessageBox("", "No items found", IDOK);
    uitest::Click(*dlg, c.byName ? CNX_SearchLogGridDlg::IDC_BY_NAME : CNX_SearchLogGridDlg::IDC_BY_NUMBER);
    // The direction is set for name searches only; a number leads to its item from wherever the
    // current cell is.
    if (c.byName) uitest::Click(*dlg, c.down ? CNX_SearchLogGridDlg::IDC_DOWN : CNX_SearchLogGridDlg::IDC_UP);
    uitest::Retype(*dlg, CNX_SearchLogGridDlg::IDC_FIND_WHAT, c.what);
    uitest::Click(*dlg, CNX_SearchLogGridDlg::IDC_FIND_NEXT);
    // A failed search leaves the current row where it was.
    EXPECT_EQ(grid.GetCurrentRow(), c.found < 0 ? c.from : c.found);
  }
}

TEST_F(LogicalGrids, TheViewFilesAndTheDefaultViewAfterALevelGrew) {
  CNX_EditLogicalDestinationGrid& grid = Destinations();
  // The file is read before anything changes, so it holds the original sizes that are compared
  // further down.
  grid.SaveCurrentView();
  const std::string current = ReadAll(m_dir + "/studio.dgs");
  // The current view read back gives the grid its sizes again, the
  // row-number column's among them.
  m_prefs->SetSideHeadingWidth(60);
  // Moves the row-number column and one level column away from their saved sizes; otherwise the
  // restore below could do nothing and still pass.
  m_source->ApplyPreferences();
  grid.SetColWidth(kAudio, 50);
  grid.RestoreCurrentView();
  EXPECT_EQ(grid.GetSH_Width(), 40);
  EXPECT_EQ(grid.GetColWidth(kAudio), 75);
  // Built from the sizes of the restored grid and compared with the text saved earlier, so it
  // checks both writing and reading back. The total heading height is the title row plus two rows
  // of the second height: 20 + 47 + 47 = 114.
  std::string expected = "SideHeadingWidth = " + std::to_string(grid.GetSH_Width()) +
                         "\nSideHeadingHeight = " + std::to_string(grid.GetDefRowHeight()) +
                         "\nTotalTopHeadingHeight = 114\nTopHeadingHeightRow1 = 20\nTopHeadingHeightRow2 = 47\n"
                         "NameColumnWidth = 120\nIconColumnWidth = " +
                         std::to_string(grid.GetColWidth(1)) + "\nNumber of Columns = 19\n";
  for (int c = 2; c < 19; ++c)
    expected += "ColumnWidth(" + std::to_string(c) + ") = " + std::to_string(grid.GetColWidth(c)) + "\n";
  EXPECT_EQ(current, expected);
  // Half of the 75 of an undivided level, rounded down.
  EXPECT_EQ(grid.GetColWidth(kVideo), 37);

  // The default view, saved from the level heading's menu; then level 1
  // gets a second component (one more column).
  grid.SetColWidth(0, 90);
  Choose(kAudio, -2, CNX_EditLogicalGrid::kSaveDefaultView);
  // A missing file reads as empty too, so this also proves that the file was written.
  EXPECT_FALSE(ReadAll(m_dir + "/studio.ddg").empty());
  // Two components on level 1 split it into two columns, 20 in all against 19 in the saved file.
  // This call destroys the first grid, so its reference must not be used from here on.
  CNX_EditLogicalDestinationGrid& grown = Destinations(true, 2);
  ASSERT_EQ(grown.GetNumberCols(), 20);
  // Each value differs from the saved one, so the checks below can tell what was restored from
  // what stayed.
  grown.SetColWidth(0, 100);
  grown.SetColWidth(8, 44);
  grown.SetTH_Height(150);
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditLogicalGrid::kRestoreDefaultView)
        .MessageBox("", "There has been a change to the Database and the\nsaved configuration does not match the "
                        "active view.\nYou must resave the grid settings for this view!",
                    IDOK);
    RightClickCell(grown, kAudio, -2);
  }
  // The heading and the first two columns came back, the rest stayed. The
  // heading is held to its limits: rows of 10 to 27 % of the grid's height
  // and a total of at least both plus 20.
  CRect rc;
  // The limits depend on the height the grid really has, so it is measured. With 660 pixels a row
  // is max(47, 66) = 66 and the total is max(114, 2 * 66 + 20) = 152.
  grown.GetClientRect(&rc);
  const int row = std::max(47, rc.Height() * 10 / 100);
  EXPECT_EQ(grown.GetTH_Height(), std::max(114, 2 * row + 20));
  // 90 comes from the file, while column 8 keeps the 44 set just before: after a mismatch the
  // level columns are not restored.
  EXPECT_EQ(grown.GetColWidth(0), 90);
  EXPECT_EQ(grown.GetColWidth(8), 44);
  // Without a file the user is told so.
  std::remove((m_dir + "/studio.ddg").c_str());
  uitest::ModalScript script;
  script.Menu(CNX_EditLogicalGrid::kRestoreDefaultView)
      .MessageBox("", "There is no Saved Grid View to Open!\nYou must first save an active view!", IDOK);
  RightClickCell(grown, kAudio, -2);
}

TEST_F(LogicalGrids, EditRouterSizeWritesTheLevelsDialogIntoTheImage) {
  CNX_EditLogicalDestinationGrid& grid = Destinations();
  uitest::ModalScript script;
  // The steps are listed in the order in which the program opens its windows, as each one is met
  // inside the single right-click below.
  script.Menu(CNX_EditLogicalGrid::kEditRouterSize)
      .MessageBox("Edit Levels", "", IDOK)
      .Dialog(CEditLevelsDialog::IDD, [](CDialog& d) {
        EXPECT_STREQ(uitest::Text(d, CEditLevelsDialog::IDC_DESTINATIONS), "3");
        uitest::Retype(d, CEditLevelsDialog::IDC_DESTINATIONS, "4");
        uitest::Screenshot(d, testenv::ArtifactPath("edit-levels-from-grid.png").c_str());
        uitest::Click(d, IDOK);
      });
  RightClickCell(grid, 0, 0);
  // The grid has followed the image: 4 items at two rows each. The sources, which were not
  // retyped, keep their count.
  EXPECT_EQ(m_image.GetDestinationCount(), 4);
  EXPECT_EQ(grid.GetNumberRows(), 8);
  EXPECT_EQ(m_image.GetSourceCount(), 3);
}

// Turning "duplicates as warnings" off in the preferences takes the reused
// sources' warnings away: the pages' warning counter hears of it, as it
// does when the warning box's own switch turns them off.
TEST_F(LogicalGrids, PreferencesThatDropTheWarningsTellTheSheetTheNewCount) {
  // Gives the third source the same indexes as the second, and that reuse is what raises the
  // warnings.
  Name(Src(2), "VTR 1", {1, 1, 1});
  // The item was changed directly in the image and not through a grid, so the check has to be run
  // again by hand.
  m_errors.CheckAll();
  CNX_EditLogicalSourceGrid& grid = Sources();
  // Makes sure that there are warnings to lose; otherwise the zero at the end would prove nothing.
  ASSERT_GT(m_errors.GetWarningCount(), 0);
  // Opening the grid may already have reported counts, so only calls from here on count as
  // evidence.
  m_sheet.calls.clear();
  uitest::ModalScript script;
  script.Menu(CNX_EditLogicalGrid::kEditPreferences).Dialog(CNX_EditSourcePreferences::IDD, [](CDialog& d) {
    uitest::Tick(d, CNX_GridPreferencesDialog::IDC_DUPLICATES_AS_WARNINGS, false);
    uitest::Click(d, IDOK);
  });
  RightClickCell(grid, 0, 0);
  // Nothing left in the script means that the menu and the dialog both really appeared.
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(m_errors.GetWarningCount(), 0);
  EXPECT_TRUE(m_sheet.Saw("warnings 0"));
}

}  // namespace
