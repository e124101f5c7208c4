// The status names grid, driven as a user drives it: levels 0 and 1 hold 8
// and 16 status names, the other levels none.
#include <gtest/gtest.h>

#include <memory>

#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesGrid.h"
#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"
#include "editor/ui/logicaldb/NX_StatusNamesDataSource.h"
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using gridtest::ClickCell;
using gridtest::RightClickCell;
using gridtest::TypeAndEnter;

// These texts must match the message boxes exactly. kComma names the comma, while the text shown
// for a tilde during typing does not: a comma can be typed and is refused only when the edit ends.
const char kInvalid[] = "Status names cannot be empty.\nThe status name has been reverted to the last known value.";
const char kComma[] = "Database items cannot contain ~, \\, ,, or any non-printable ASCII characters.";

// Sets up a router image, a data source over it and a visible grid in a host window, so that the
// tests can use real clicks and keys and then look into the image for the outcome.
class StatusNamesGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    m_image.SetLevelCount(16);
    // Bits 0 and 1 enable Video and Audio. Data gets a name below but stays disabled, which gives
    // the tests a greyed column.
    m_image.SetLevelEnableFlags(CNXBitFlag(0x0003));
    m_image.SetLevelName(0, "Video");
    m_image.SetLevelName(1, "Audio");
    m_image.SetLevelName(2, "Data");
    m_image.SetLevelColor(0, RGB(255, 200, 200));
    m_image.SetLevelColor(1, RGB(200, 200, 255));
    m_image.SetPhysicalSourceCount(0, 8);
    m_image.SetPhysicalSourceCount(1, 16);
    m_image.SetLogicalSourceCount(3);
    const char* names[] = {"CAM 1", "CAM 2", "VTR 1"};
    // The physical inputs of the three sources on level 0; level 1 uses the same numbers plus 8.
    // "VTR 1" is thus input 5 on Video and input 13 on Audio.
    const int inputs[] = {0, 1, 5};
    for (int s = 0; s < 3; ++s) {
      CLogicalSource* src = m_image.GetLogicalSource(s);
      src->SetName(names[s]);
      src->SetValidLevelFlags(CNXBitFlag(0x0003));
      src->SetPhysicalIndex(0, inputs[s]);
      src->SetPhysicalIndex(1, inputs[s] + 8);
    }
    // Gives the linked status names the names of the sources assigned to them, so it has to follow
    // the loop above. Inputs without a source stay empty.
    m_image.RefreshLinkedStatusNames();

    ASSERT_TRUE(m_host.Open(1100, 640));
    ASSERT_TRUE(m_grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 1100, 640), &m_host, CNX_EditGridBase::kGridId));
    m_grid.SetPreferences(&m_prefs);
    m_source = std::make_unique<CNX_StatusNamesDataSource>(&m_grid, &m_image);
    m_source->SetPreferences(&m_prefs);
    const int index = m_grid.AddDataSource(m_source.get());
    m_grid.SetDefDataSource(index);
    m_grid.SetGridUsingDataSource(index);
    m_source->SetupGrid(&m_grid);
    m_grid.SetDataSource(m_source.get());
    m_grid.SetSheet(&m_sheet);
    uitest::Drain();
  }
  // The grid is a child of the host window, so it is destroyed first.
  void TearDown() override {
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
  }
  CString Name(int level, int input) { return m_image.GetStatusNames().GetName(level, input); }
  // A failed ASSERT_TRUE leaves only this helper, not the test that called it; the test goes on
  // with its next line.
  void Edit(int level, long input) {
    ClickCell(m_grid, level, input);
    ASSERT_TRUE(m_grid.IsEditing()) << level << "," << input;
  }
  // Works on a find dialog that is already open, so the caller has to choose Find from the menu
  // first. The direction applies to a search by name only; a search by number ignores it.
  void Find(bool byName, const char* what, bool down = true) {
    CNX_SearchLogGridDlg* dlg = m_grid.GetFindDialog();
    ASSERT_TRUE(dlg);
    uitest::Click(*dlg, byName ? CNX_SearchLogGridDlg::IDC_BY_NAME : CNX_SearchLogGridDlg::IDC_BY_NUMBER);
    if (byName) uitest::Click(*dlg, down ? CNX_SearchLogGridDlg::IDC_DOWN : CNX_SearchLogGridDlg::IDC_UP);
    uitest::Retype(*dlg, CNX_SearchLogGridDlg::IDC_FIND_WHAT, what);
    uitest::Click(*dlg, CNX_SearchLogGridDlg::IDC_FIND_NEXT);
    uitest::Drain();
  }

  CRouterImage m_image;
  CNX_EditStatusNamesPreferences m_prefs;
  gridtest::RecordingSheet m_sheet;
  CTestHost m_host;
  // Declared before the grid, so it is destroyed after it: the grid is given a raw pointer to this
  // data source.
  std::unique_ptr<CNX_StatusNamesDataSource> m_source;
  CNX_EditStatusNamesGrid m_grid;
};

TEST_F(StatusNamesGrid, SixteenRowsAndTheCellsBeyondALevelsNamesAreGreyAndFixed) {
  // The rows follow the level with the most names, 16 on level 1 against 8 on level 0. There is a
  // column for each of the 16 levels, enabled or not.
  EXPECT_EQ(m_grid.GetNumberRows(), 16);
  EXPECT_EQ(m_grid.GetNumberCols(), 16);
  const COLORREF inactive = GetSysColor(COLOR_INACTIVECAPTION);
  struct Case {
    int level;
    long row;
    const char* text;
    bool editable;
  };
  // Level 0 has 8 names, so row 7 is empty but editable and row 8 shows dashes. Row 9 of level 1
  // reads "CAM 2" because that source uses input 1 + 8 there. Level 2 has no names, so even its
  // row 0 is fixed.
  const Case cases[] = {
      {0, 0, "CAM 1", true},      {0, 5, "VTR 1", true},     {0, 7, "", true},
      {0, 8, "--------", false},  {0, 15, "--------", false}, {1, 9, "CAM 2", true},
      {1, 15, "", true},          {2, 0, "--------", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << "," << c.row);
    EXPECT_STREQ(m_grid.QuickGetText(c.level, c.row), c.text);
    EXPECT_EQ(m_source->IsEditable(c.level, c.row), c.editable ? 1 : 0);
    CUGCell cell;
    m_grid.GetCell(c.level, c.row, &cell);
    if (!c.editable) {
      EXPECT_EQ(cell.GetBackColor(), inactive);
    }
    ClickCell(m_grid, c.level, c.row);
    EXPECT_EQ(m_grid.IsEditing(), c.editable ? TRUE : FALSE);
    // The editor is closed before the next case, whose click would otherwise end an edit still
    // under way.
    if (m_grid.IsEditing()) uitest::Key(m_grid.GetEditClass(), VK_ESCAPE);
    uitest::Drain();
  }
  // The headings: level names on their colours, the disabled level greyed.
  EXPECT_STREQ(m_grid.QuickGetText(0, -1), "Video");
  CUGCell heading;
  m_grid.GetCell(2, -1, &heading);
  EXPECT_EQ(heading.GetBackColor(), inactive);
  // Row headings count from one and are padded to three characters, so row 8 reads "  9".
  EXPECT_STREQ(m_grid.QuickGetText(-1, 8), "  9");
  uitest::Screenshot(m_host, testenv::ArtifactPath("status-names-grid.png").c_str());
}

TEST_F(StatusNamesGrid, EditingAName) {
  struct Case {
    const char* name;
    const char* typed;
    const char* message;  // null: none
    const char* stored;
    long editing;  // the row edited after Enter: the same one, or on below
  };
  // Edits start in row 1, so an editing value of 2 means Enter moved on below and 1 means the
  // editor stayed. The nine letters typed first are cut to eight; the tilde is dropped with a
  // warning while the letters around it are kept.
  const Case cases[] = {
      {"ninth character", "ABCDEFGHI", nullptr, "ABCDEFGH", 2},
      {"comma refused at the end", "A,B", kComma, "CAM 2", 1},
      {"empty name reverted", "", kInvalid, "CAM 2", 2},
      {"tilde refused while typing", "X~Y", "Database items cannot contain ~, \\, or any non-printable ASCII characters.",
       "XY", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the dirty mark links the name again, and the refresh then brings back "CAM 2".
    // Without both, a case would start from the text stored by the one before.
    m_image.GetStatusNames().SetDirty(0, 1, 0);
    m_image.RefreshLinkedStatusNames();
    Edit(0, 1);
    {
      // The script has to stand before the first key, because the tilde's warning comes up during
      // typing and not at Enter.
      uitest::ModalScript script;
      if (c.message) script.MessageBox("", c.message, IDOK);
      // Typing replaces the old name, but the case with nothing to type needs Delete to empty the
      // cell.
      if (!*c.typed) uitest::Key(m_grid.GetEditClass(), VK_DELETE);
      // Typed one at a time, as a user does (a warning waits for its answer).
      for (const char* p = c.typed; *p; ++p) {
        const char one[2] = {*p, 0};
        uitest::Type(m_grid.GetEditClass(), one);
        uitest::Drain();
      }
      uitest::Key(m_grid.GetEditClass(), VK_RETURN);
      uitest::Drain();
    }
    // A refused text keeps the editor on its cell; otherwise it goes on
    // below. Esc leaves it.
    uitest::Drain();
    EXPECT_TRUE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.GetCurrentRow(), c.editing);
    uitest::Key(m_grid.GetEditClass(), VK_ESCAPE);
    uitest::Drain();
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_STREQ(Name(0, 1), c.stored);
    // Only a name that really changed is marked dirty; a refused or reverted text leaves "CAM 2"
    // linked.
    EXPECT_EQ(m_image.GetStatusNames().IsDirty(0, 1), CString(c.stored) == "CAM 2" ? 0 : 1);
  }
}

TEST_F(StatusNamesGrid, AnEditedNameIsUnlinkedUntilTheMenuLinksItAgain) {
  Edit(1, 8);
  TypeAndEnter(m_grid, "MIC 7");
  EXPECT_STREQ(Name(1, 8), "MIC 7");
  EXPECT_EQ(m_image.GetStatusNames().IsDirty(1, 8), 1);
  CUGCell cell;
  m_grid.GetCell(1, 8, &cell);
  // The bitmap marks a cell whose name no longer follows its source.
  EXPECT_TRUE(cell.GetBitmap());
  // The refresh when the page shows again keeps the user's name.
  m_image.RefreshLinkedStatusNames();
  EXPECT_STREQ(Name(1, 8), "MIC 7");
  {
    uitest::ModalScript script;
    // Answering the menu with 0 chooses nothing; the menu is opened only so that its check mark
    // can be read afterwards.
    script.Menu(0);
    RightClickCell(m_grid, 1, 8);
  }
  EXPECT_FALSE(m_grid.GetPopupMenu()->GetMenuState(CNX_EditStatusNamesGrid::kLink, MF_BYCOMMAND) & MF_CHECKED);
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditStatusNamesGrid::kLink);
    RightClickCell(m_grid, 1, 8);
  }
  // Input 8 on level 1 belongs to the source "CAM 1", so linking puts that name back and clears
  // the dirty mark.
  EXPECT_STREQ(Name(1, 8), "CAM 1");
  EXPECT_EQ(m_image.GetStatusNames().IsDirty(1, 8), 0);
  // The cell object is used a second time, so it is emptied first; a bitmap left from the earlier
  // read could pass for the grid's answer.
  cell.ClearAll();
  m_grid.GetCell(1, 8, &cell);
  EXPECT_FALSE(cell.GetBitmap());
  {
    uitest::ModalScript script;
    script.Menu(0);
    RightClickCell(m_grid, 1, 8);
  }
  EXPECT_TRUE(m_grid.GetPopupMenu()->GetMenuState(CNX_EditStatusNamesGrid::kLink, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(StatusNamesGrid, FindByNameAndByNumber) {
  ClickCell(m_grid, 1, 1);
  // The click opened the editor, so Esc closes it before the menu is used.
  uitest::Key(m_grid.GetEditClass(), VK_ESCAPE);
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditStatusNamesGrid::kFind);
    RightClickCell(m_grid, 1, 1);
  }
  ASSERT_TRUE(m_grid.GetFindDialog());
  CString title;
  m_grid.GetFindDialog()->GetWindowText(title);
  // The title names the column that was clicked, level 1.
  EXPECT_STREQ(title, "Searching the Audio column");
  struct Case {
    const char* name;
    long from;
    bool byName, down;
    const char* what;
    long found;  // -1: "No items found"
  };
  // Names match on any part and in either case: "am 2" from row 0 lands on "CAM 2" in row 9. The
  // search starts beyond the current row and does not wrap, so "cam" upward from row 0 finds
  // nothing. Numbers count from one: "16" is row 15, while "0" and "17" lie outside.
  const Case cases[] = {
      {"up from row 1", 1, true, false, "cam", 0},      {"up finds nothing above row 0", 0, true, false, "cam", -1},
      {"down from the last row", 15, true, true, "CAM", -1}, {"down to the next", 0, true, true, "am 2", 9},
      {"number 16", 3, false, true, "16", 15},            {"number 0", 3, false, true, "0", -1},
      {"number beyond the rows", 3, false, true, "17", -1},
  };
  // Level 1: inputs 8, 9 and 13 carry CAM 1, CAM 2 and VTR 1; put CAM 1 in row 0.
  m_image.GetStatusNames().SetName(1, 0, "CAM 1");
  // Marked as an edited name would be, so that a refresh would not replace it.
  m_image.GetStatusNames().SetDirty(1, 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_grid.GotoCell(1, c.from);
    uitest::ModalScript script;
    if (c.found < 0) script.MessageBox("", "No items found", IDOK);
    Find(c.byName, c.what, c.down);
    // A search that finds nothing leaves the current cell where it was.
    EXPECT_EQ(m_grid.GetCurrentRow(), c.found < 0 ? c.from : c.found);
    EXPECT_EQ(m_grid.GetCurrentCol(), 1);
  }
  m_grid.CloseFindDialog();
  EXPECT_FALSE(m_grid.GetFindDialog());
}

TEST_F(StatusNamesGrid, SizesStayWithinTheirLimitsAndColumnsFollowEachOther) {
  CRect head;
  m_grid.GetCellRect(1, -1, &head);
  // The drag would widen the column from 75 to 400, but the width stops at 300, and all sixteen
  // columns take it.
  uitest::Drag(m_grid.m_CUGTopHdg, CPoint(head.right - 1, head.CenterPoint().y), m_grid.m_CUGTopHdg,
               CPoint(head.right - 1 + 325, head.CenterPoint().y), 6);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(m_grid.GetColWidth(c), 300) << c;
  // The widths have just changed, so the heading's rectangle is read again before its edge is
  // grabbed.
  m_grid.GetCellRect(1, -1, &head);
  // This asks for a width of about 10 and is held at 50.
  uitest::Drag(m_grid.m_CUGTopHdg, CPoint(head.right - 1, head.CenterPoint().y), m_grid.m_CUGTopHdg,
               CPoint(head.left + 10, head.CenterPoint().y), 6);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(m_grid.GetColWidth(c), 50) << c;
  // The heading between 25 and 70, the side heading up to 500, rows 20 to 300.
  m_grid.GetCellRect(1, -1, &head);
  // The lower edge of the heading is pulled down to 200, but the height stops at 70.
  uitest::Drag(m_grid.m_CUGTopHdg, CPoint(head.CenterPoint().x, m_grid.GetTH_Height() - 1), m_grid.m_CUGTopHdg,
               CPoint(head.CenterPoint().x, 200), 4);
  EXPECT_EQ(m_grid.GetTH_Height(), 70);
  uitest::Drag(m_grid.m_CUGSideHdg, CPoint(m_grid.GetSH_Width() - 1, 5), m_grid.m_CUGSideHdg, CPoint(2, 5), 4);
  EXPECT_EQ(m_grid.GetSH_Width(), 25);
  const int row = m_grid.GetDefRowHeight();
  // Pulls the lower edge of the first row up to 2; the height stops at 20 and applies to the
  // default row height.
  uitest::Drag(m_grid.m_CUGSideHdg, CPoint(10, row - 1), m_grid.m_CUGSideHdg, CPoint(10, 2), 4);
  EXPECT_EQ(m_grid.GetDefRowHeight(), 20);

  // The layout goes into the preferences; Restore Grid Defaults brings the
  // defaults back and the page's note with them.
  m_grid.SaveLayout();
  // Column 15 was never dragged itself, so its stored 50 shows that the shared width was saved for
  // the last column too.
  EXPECT_EQ(m_prefs.GetColumnWidth(15), 50);
  EXPECT_EQ(m_prefs.GetTopHeadingHeight(), 70);
  EXPECT_EQ(m_prefs.GetSideHeadingWidth(), 25);
  EXPECT_EQ(m_prefs.GetDefaultRowHeight(), 20);
  {
    uitest::ModalScript script;
    script.Menu(CNX_EditStatusNamesGrid::kRestoreDefaults);
    RightClickCell(m_grid, 0, 0);
  }
  // Restoring resets the preferences as well as the grid, so the layout saved above does not come
  // back.
  EXPECT_TRUE(m_prefs == CNX_EditStatusNamesPreferences());
  EXPECT_EQ(m_grid.GetColWidth(4), 75);
  EXPECT_EQ(m_grid.GetTH_Height(), 20);
  EXPECT_TRUE(m_sheet.Saw("note"));
}

TEST_F(StatusNamesGrid, ARowHeadingClickMakesTheRowCurrentAndMarksIt) {
  // Column -1 is the side heading, so this clicks the heading of row 6 and not one of its cells.
  ClickCell(m_grid, -1, 6);
  EXPECT_EQ(m_grid.GetCurrentRow(), 6);
  CUGCell cell;
  m_grid.GetCell(-1, 6, &cell);
  EXPECT_EQ(cell.GetCellTypeEx(), UGCT_HEADINGCURRENT);
  cell.ClearAll();
  m_grid.GetCell(-1, 5, &cell);
  // The neighbouring row has no cell type set at all, so the mark belongs to the current row and
  // not to every heading.
  EXPECT_FALSE(cell.IsSet(CUGCell::kCellTypeEx));
}

}  // namespace
