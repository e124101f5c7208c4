// The drop-list cell types of the logical grids, driven in a small grid as
// a user drives them: the list's size, the button that closes the list it
// just opened, the button only on the current cell, the "no icon" picture
// and the identification as the kit's standard drop list.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <memory>
#include <vector>

#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_DropListType.h"
#include "editor/ui/logicaldb/NX_EditGridBase.h"
#include "editor/ui/logicaldb/NX_IconDropListType.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGDataSource.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr COLORREF kIconColour = RGB(0, 0, 255);

// Column 0: text lists whose label holds as many items as the row says;
// column 1: icons by number.
class ListSource : public CUGDataSource {
 public:
  std::vector<int> itemCounts{20, 3, 5};
  std::vector<int> icons{99, 0, -1};
  int textType = -1;
  int iconType = -1;
  std::vector<CString> stored;

  long GetNumRows() override { return static_cast<long>(itemCounts.size()); }
  int GetNumCols() override { return 2; }
  int GetCell(int col, long row, CUGCell* cell) override {
    if (row < 0 || col < 0 || row >= GetNumRows()) return 1;
    cell->SetCellTypeEx(CNX_DropListTypeBase::kButtonOnCurrentOnly);
    if (col == 0) {
      CString label;
      for (int i = 0; i < itemCounts[static_cast<size_t>(row)]; ++i) {
        CString item;
        item.Format("%3d\n", i + 1);
        label += item;
      }
      cell->SetCellType(textType);
      cell->SetLabelText(label);
      cell->SetText(m_text[static_cast<size_t>(row)]);
    } else {
      CString text;
      text.Format("%3d", icons[static_cast<size_t>(row)]);
      cell->SetCellType(iconType);
      cell->SetLabelText("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
      cell->SetText(text);
    }
    return 0;
  }
  int SetCell(int col, long row, CUGCell* cell) override {
    if (col == 0) m_text[static_cast<size_t>(row)] = cell->GetText();
    stored.push_back(cell->GetText());
    return 0;
  }

 private:
  std::vector<CString> m_text{"", "", ""};
};

class ListGrid : public CNX_EditGridBase {
 public:
  ListGrid() : CNX_EditGridBase(0) {}
  void FindNext(CNX_SearchLogGridDlg&) override {}
  int OnCellTypeNotify(long ID, int col, long row, long msg, long param) override {
    notices.push_back({ID, col, row, msg});
    if (msg == UGCT_DROPLISTSTART && addItem) reinterpret_cast<CStringArray*>(param)->Add("added");
    return TRUE;
  }
  struct Notice {
    long id;
    int col;
    long row;
    long msg;
  };
  std::vector<Notice> notices;
  bool addItem = false;
};

class DropListTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    ASSERT_TRUE(m_host.Open(600, 500));
    ASSERT_TRUE(m_grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 600, 500), &m_host, CNX_EditGridBase::kGridId));
    m_source.textType = m_grid.AddCellType(&m_text);
    m_source.iconType = m_grid.AddCellType(&m_icon);
    m_images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 1, 1);
    HICON icon = wtest::MakeIcon(32, 32, kIconColour);
    m_images.Add(icon);  // a copy: the list keeps its own
    DestroyIcon(icon);
    m_icon.SetImageList(&m_images);
    m_grid.SetDefRowHeight(40);
    m_grid.SetGridUsingDataSource(m_grid.AddDataSource(&m_source));
    m_grid.SetColWidth(0, 120);
    m_grid.SetColWidth(1, 120);
    uitest::Drain();
  }
  void TearDown() override {
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
  }
  CRect CellRect(int col, long row) {
    CRect rc;
    m_grid.GetCellRect(col, row, &rc);
    return rc;
  }
  CPoint ButtonPoint(int col, long row) {
    const CRect rc = CellRect(col, row);
    return CPoint(rc.right - 4, rc.CenterPoint().y);
  }
  int ItemHeight() {
    LOGFONT lf{};
    m_grid.GetDefFont()->GetLogFont(&lf);
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  }
  static COLORREF At(const QImage& img, CPoint p) {
    const QRgb c = img.pixel(p.x, p.y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
  }

  CTestHost m_host;
  ListSource m_source;
  CNX_DropListType m_text;
  CNX_IconDropListType m_icon;
  CImageList m_images;
  ListGrid m_grid;
};

TEST_F(DropListTypes, BothSayTheyAreTheStandardDropList) {
  for (CUGCellType* type : {static_cast<CUGCellType*>(&m_text), static_cast<CUGCellType*>(&m_icon)}) {
    EXPECT_STREQ(type->GetName(), "Standard DropList");
    EXPECT_STREQ(UGIDToString(*type->GetUGID()), "{1667A6A0-F746-11D0-9C7F-0080C83F712F}");
    // The editor keeps off the button.
    CRect rc(0, 0, 100, 20);
    type->GetEditArea(&rc);
    EXPECT_EQ(rc.right, 100 - GetSystemMetrics(SM_CXVSCROLL) - 1);
  }
}

TEST_F(DropListTypes, TheListSizeFollowsTheItemsUpToSixteen) {
  struct Case {
    long row;
    int items;
    int shownItems;
  };
  const Case cases[] = {{0, 20, 16}, {1, 3, 4}, {2, 5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    uitest::ClickAt(m_grid.m_CUGGrid, ButtonPoint(0, c.row));
    uitest::Drain();
    CNX_DropListBase* list = m_text.GetListWindow();
    ASSERT_TRUE(list->GetSafeHwnd());
    EXPECT_EQ(list->GetCount(), c.items);
    CRect rc;
    list->GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), c.shownItems * ItemHeight() + 2);
    // Ten pixels right of the cell, under it (moved up when it would pass
    // the grid area's bottom).
    CRect listRect = rc;
    m_grid.m_CUGGrid->ScreenToClient(&listRect);
    EXPECT_EQ(listRect.left, CellRect(0, c.row).left + 10);
    if (c.row > 0) {
      EXPECT_EQ(listRect.top, CellRect(0, c.row).bottom);
    }
    ASSERT_FALSE(m_grid.notices.empty());
    EXPECT_EQ(m_grid.notices.back().msg, UGCT_DROPLISTSTART);
    EXPECT_EQ(m_grid.notices.back().row, c.row);
    uitest::Screenshot(m_host, testenv::ArtifactPath("drop-list-" + std::to_string(c.items) + ".png").c_str());
    // Esc closes the list without a choice; the next press of a text cell
    // away from the button only clears that mark.
    uitest::Key(list, VK_ESCAPE);
    uitest::Drain();
    EXPECT_FALSE(list->GetSafeHwnd());
    EXPECT_EQ(m_text.GetDroppedRow(), -2);
    uitest::ClickAt(m_grid.m_CUGGrid, CPoint(CellRect(0, c.row).left + 5, CellRect(0, c.row).CenterPoint().y));
    EXPECT_EQ(m_text.GetDroppedRow(), -1);
  }
}

TEST_F(DropListTypes, ChoosingAnItemTellsTheGridAndWritesTheCell) {
  m_grid.addItem = true;
  uitest::ClickAt(m_grid.m_CUGGrid, ButtonPoint(0, 1));
  uitest::Drain();
  CNX_DropListBase* list = m_text.GetListWindow();
  ASSERT_TRUE(list->GetSafeHwnd());
  // The data source's own item comes after the label's.
  EXPECT_EQ(list->GetCount(), 4);
  CRect item;
  list->GetItemRect(3, &item);
  uitest::ClickAt(list, item.CenterPoint());
  uitest::Drain();
  ASSERT_GE(m_grid.notices.size(), 2u);
  EXPECT_EQ(m_grid.notices.back().msg, UGCT_DROPLISTSELECT);
  EXPECT_EQ(m_grid.notices.back().id, m_source.textType);
  ASSERT_EQ(m_source.stored.size(), 1u);
  EXPECT_STREQ(m_source.stored[0], "added");
  EXPECT_FALSE(list->GetSafeHwnd());
  EXPECT_EQ(m_text.GetDroppedRow(), -1);
}

TEST_F(DropListTypes, TheButtonOfTheCellJustDroppedClosesItsList) {
  uitest::ClickAt(m_grid.m_CUGGrid, ButtonPoint(0, 1));
  uitest::Drain();
  ASSERT_TRUE(m_text.GetListWindow()->GetSafeHwnd());
  EXPECT_EQ(m_text.GetDroppedRow(), 1);
  const size_t opened = m_grid.notices.size();
  uitest::ClickAt(m_grid.m_CUGGrid, ButtonPoint(0, 1));
  uitest::Drain();
  EXPECT_FALSE(m_text.GetListWindow()->GetSafeHwnd());
  EXPECT_EQ(m_grid.notices.size(), opened);
  EXPECT_EQ(m_text.GetDroppedRow(), -1);
  // The next press opens it again.
  uitest::ClickAt(m_grid.m_CUGGrid, ButtonPoint(0, 1));
  uitest::Drain();
  EXPECT_TRUE(m_text.GetListWindow()->GetSafeHwnd());
}

TEST_F(DropListTypes, EnterAndCtrlDownOpenTheListOfTheCurrentCell) {
  m_grid.GotoCell(0, 2);
  m_grid.m_CUGGrid->SetFocus();
  uitest::Key(m_grid.m_CUGGrid, VK_RETURN);
  uitest::Drain();
  ASSERT_TRUE(m_text.GetListWindow()->GetSafeHwnd());
  EXPECT_EQ(m_text.GetListWindow()->GetCount(), 5);
  EXPECT_FALSE(m_grid.IsEditing());
  uitest::Key(m_text.GetListWindow(), VK_ESCAPE);
  uitest::Drain();
  m_grid.m_CUGGrid->SetFocus();
  uitest::Key(m_grid.m_CUGGrid, VK_DOWN, MK_CONTROL);
  uitest::Drain();
  EXPECT_TRUE(m_text.GetListWindow()->GetSafeHwnd());
}

TEST_F(DropListTypes, ButtonsShowOnlyOnTheCurrentCellAndUnknownIconsShowTheNoIconPicture) {
  m_grid.GotoCell(1, 1);
  uitest::Drain();
  const QImage img = uitest::Grab(*m_grid.m_CUGGrid);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The current cell (icon 0) has its button; the others have none.
  const CRect current = CellRect(1, 1);
  EXPECT_EQ(At(img, CPoint(current.right - 6, current.top + 4)), face);
  for (const CRect& other : {CellRect(0, 0), CellRect(0, 1), CellRect(1, 0), CellRect(1, 2)})
    EXPECT_NE(At(img, CPoint(other.right - 6, other.top + 4)), face);
  // Icon 0 of the list; 99 is beyond it and -1 names none: the "no icon"
  // picture (a red cross in a grey frame).
  const int iconCentreShift = (GetSystemMetrics(SM_CXVSCROLL) + 1) / 2;
  EXPECT_EQ(At(img, CPoint(current.CenterPoint().x - iconCentreShift, current.CenterPoint().y)), kIconColour);
  for (long row : {0L, 2L}) {
    const CRect rc = CellRect(1, row);
    const COLORREF centre = At(img, rc.CenterPoint());
    EXPECT_EQ(GetRValue(centre), 255) << row;
    EXPECT_EQ(GetBValue(centre), 0) << row;
  }
  uitest::Screenshot(*m_grid.m_CUGGrid, testenv::ArtifactPath("drop-list-cells.png").c_str());
}

TEST_F(DropListTypes, TheIconListOffersTheNoIconPictureFirst) {
  uitest::ClickAt(m_grid.m_CUGGrid, ButtonPoint(1, 1));
  uitest::Drain();
  auto* list = static_cast<CNX_IconListBox*>(m_icon.GetListWindow());
  ASSERT_TRUE(list->GetSafeHwnd());
  ASSERT_EQ(list->GetIconCount(), 2);
  EXPECT_EQ(wtest::IconPixel(list->GetIcon(1), 16, 16), kIconColour);
  EXPECT_EQ(GetRValue(wtest::IconPixel(list->GetIcon(0), 16, 16)), 255);
  // A reader hears the pictures by what they stand for: no icon, then each
  // icon by the number its cell holds.
  const uitest::AccessibleNode read = uitest::ReadAccessible(list);
  ASSERT_NE(uitest::FindAccessible(read, "ListItem", "No icon"), nullptr) << uitest::DumpAccessible(read);
  ASSERT_NE(uitest::FindAccessible(read, "ListItem", "Icon 0"), nullptr) << uitest::DumpAccessible(read);
  // Sixteen rows of the font high, from the label's fifteen line feeds.
  CRect rc;
  list->GetWindowRect(&rc);
  EXPECT_EQ(rc.Height(), 16 * ItemHeight() + 2);
  uitest::Screenshot(m_host, testenv::ArtifactPath("drop-list-icons.png").c_str());
  CRect item;
  list->GetItemRect(0, &item);
  uitest::ClickAt(list, item.CenterPoint());
  uitest::Drain();
  ASSERT_FALSE(m_grid.notices.empty());
  EXPECT_EQ(m_grid.notices.back().msg, UGCT_DROPLISTSELECT);
  EXPECT_EQ(m_grid.notices.back().id, m_source.iconType);
  EXPECT_FALSE(list->GetSafeHwnd());
}

}  // namespace
