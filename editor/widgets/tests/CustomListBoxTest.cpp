// The panel editors' custom list box: cell flags, the parent's texts and
// painted cells, toggle cells, dragging cells onto other windows, drops
// onto the list, right clicks and the space bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/widgets/CustomListBox.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT ID_LIST = 401;
constexpr UINT ID_OTHER = 402;
// The text handler in SetUp checks rows against this count before indexing its six names, so
// raising it without adding names would read past that array.
constexpr int kRows = 6;

// The columns of a source list: name (text), number (text), a painted
// swatch, a hidden text column and a toggle.
void SetColumns(CCustomListBox& list) {
  // Edges count characters, not pixels, and the end is exclusive. Multiplied by the list's
  // character width cw, the second column covers pixels 10 * cw up to 16 * cw - 1. The hidden
  // column still keeps its range, so the toggle starts at 24 rather than 20.
  list.m_nColumns = 5;
  list.m_Columns[0] = {0, 10, TRUE, CLB_KIND_TEXT};
  list.m_Columns[1] = {10, 16, TRUE, CLB_KIND_TEXT};
  list.m_Columns[2] = {16, 20, TRUE, CLB_KIND_PAINTED};
  list.m_Columns[3] = {20, 24, FALSE, CLB_KIND_TEXT};
  list.m_Columns[4] = {24, 28, TRUE, CLB_KIND_TOGGLE};
}

// Sets up the columns before the window exists, then adds kRows empty strings, because the cell
// texts come from the parent through WM_LISTITEM_GETTEXT. A failed Create returns FALSE before any
// row is added, and the fixture's ASSERT_TRUE then stops the test.
BOOL MakeList(CCustomListBox& list, CWnd* parent, UINT id, const CRect& rect) {
  SetColumns(list);
  if (!list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY, rect, parent, id))
    return FALSE;
  for (int i = 0; i < kRows; ++i) list.AddString("");
  return TRUE;
}

// One drop message the parent saw, with a copy of its record.
struct SeenDrop {
  UINT message;
  WPARAM id;
  // Held by value, so that what later handlers write into the sender's record doesn't alter what
  // was seen here.
  DropInfo info;
};

// Opens two lists with the same layout side by side in one host window, whose handlers log each
// request by kind. The lists differ only in place and identifier, so the recorded WPARAM tells
// which of them sent a message.
class CustomListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(480, 240));
    ASSERT_TRUE(MakeList(list, &host, ID_LIST, CRect(10, 10, 230, 200)));
    ASSERT_TRUE(MakeList(other, &host, ID_OTHER, CRect(250, 10, 470, 200)));
    // The cursors belong to the class and outlive a single list, so one set by an earlier test
    // would otherwise still be in force here.
    CCustomListBox::SetDropCursor(nullptr);
    CCustomListBox::SetNoDropCursor(nullptr);
    CCustomListBox::SetDefaultCursor(nullptr);
    host.Handle(WM_LISTITEM_GETTEXT, [this](WPARAM w, LPARAM l) -> LRESULT {
      auto* r = reinterpret_cast<ListItemTextRequest*>(l);
      texts.push_back({w, r->nRow, r->nColumn});
      static const char* const names[] = {"Cam 1", "Cam 2", "Cam 3", "Cam 4", "Cam 5", "Cam 6"};
      // Only the first column gets a text. For the others the pointer stays as the list sent it,
      // while the request itself is logged either way.
      if (r->nColumn == 0 && r->nRow >= 0 && r->nRow < kRows) r->pszText = names[r->nRow];
      return 0;
    });
    host.Handle(WM_LISTITEM_DRAWPART, [this](WPARAM w, LPARAM l) -> LRESULT {
      painted.push_back({w, *reinterpret_cast<ListItemPaintRequest*>(l)});
      return 0;
    });
    host.Handle(WM_LISTITEM_RCLICK, [this](WPARAM w, LPARAM l) -> LRESULT {
      clicks.push_back({w, *reinterpret_cast<ListItemRightClick*>(l)});
      return 0;
    });
    for (UINT m : {CheckDropObjectMessage(), AcceptDropObjectMessage()})
      host.Handle(m, [this, m](WPARAM w, LPARAM l) -> LRESULT {
        // The copy is taken before bAccept is written, so drops holds what the list sent and not
        // this handler's answer. One handler body serves the question and the drop, and the
        // captured m tells them apart.
        auto* info = reinterpret_cast<DropInfo*>(l);
        drops.push_back({m, w, *info});
        info->bAccept = 1;
        return 0;
      });
    uitest::Drain();
    list.GetColumnStartX(0);  // measures the character width
    other.GetColumnStartX(0);
    // With a width of 0 all column edges would fall on x 0, and the cell positions used by the
    // tests would mean nothing.
    ASSERT_GT(list.GetCharWidth(), 0);
  }

  // The centre of a cell in the list's client coordinates.
  CPoint CellCentre(CCustomListBox& l, int row, int column) {
    // The vertical centre comes from the row's rectangle, the horizontal one from the column's
    // character edges. Adding the edges before halving keeps the half character: column 1 gives
    // (10 + 16) * cw / 2 = 13 * cw.
    CRect item;
    l.GetItemRect(row, &item);
    const int cw = l.GetCharWidth();
    return CPoint((l.m_Columns[column].nStart + l.m_Columns[column].nEnd) * cw / 2, item.CenterPoint().y);
  }

  std::vector<UINT> DropSequence() const {
    std::vector<UINT> out;
    for (const auto& d : drops) out.push_back(d.message);
    return out;
  }

  struct TextAsk {
    WPARAM id;
    int row, column;
  };
  struct RightClick {
    WPARAM id;
    ListItemRightClick click;
  };
  struct PaintAsk {
    WPARAM id;
    ListItemPaintRequest request;
  };

  CTestHost host;
  CCustomListBox list;
  CCustomListBox other;
  std::vector<TextAsk> texts;
  std::vector<PaintAsk> painted;
  std::vector<SeenDrop> drops;
  std::vector<RightClick> clicks;
};

}  // namespace

TEST(CustomListBoxFlags, SettersRefuseRowsAndBitsOutOfRange) {
  CCustomListBox list;
  const struct {
    // Rows run from 0 to 15999 and bits from 0 to 31. The result column also predicts the getters:
    // 0 means the bit was stored and reads back as 1, while -1 means it was refused and reads back
    // as 0.
    int row, bit, result;
  } cases[] = {{0, 0, 0}, {15999, 31, 0}, {16000, 0, -1}, {-1, 0, -1}, {0, 32, -1}, {0, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.SetItemFlag(c.row, c.bit, TRUE), c.result) << c.row << "," << c.bit;
    EXPECT_EQ(list.GetItemFlag(c.row, c.bit), c.result == 0 ? 1 : 0) << c.row << "," << c.bit;
    list.SetToggle(c.row, c.bit, TRUE);
    EXPECT_EQ(list.GetToggle(c.row, c.bit), c.result == 0 ? 1 : 0) << c.row << "," << c.bit;
  }
  // Clearing a bit also reports 0, so the return value tells whether the position was valid and
  // not what the bit became.
  EXPECT_EQ(list.SetItemFlag(0, 0, FALSE), 0);
  EXPECT_EQ(list.GetItemFlag(0, 0), 0);
  EXPECT_EQ(list.GetItemFlag(0, 1), 0);  // other bits of the row stay clear
  EXPECT_EQ(list.GetToggle(1, 0), 0);
}

TEST(CustomListBoxFlags, ConstructionDefaults) {
  CCustomListBox list;
  EXPECT_EQ(list.m_nColumns, 0);
  EXPECT_EQ(list.m_nDragEnabled, 1);
  EXPECT_EQ(list.m_dwState, 0u);
  EXPECT_EQ(list.m_LogFont.lfHeight, 0);
  EXPECT_EQ(list.m_LogFont.lfWeight, FW_NORMAL);
  EXPECT_EQ(list.m_LogFont.lfPitchAndFamily, FF_ROMAN);
  EXPECT_STREQ(list.m_LogFont.lfFaceName, "Helv");
  // Dragging is on at this point, so reading 0 afterwards shows that 2 switches it off and isn't
  // merely ignored.
  list.EnableDrag(2);
  EXPECT_EQ(list.m_nDragEnabled, 0);
  list.EnableDrag(1);
  EXPECT_EQ(list.m_nDragEnabled, 1);
}

TEST_F(CustomListFixture, WindowHasASunkenEdgeAndMeasuredRows) {
  EXPECT_TRUE(list.GetExStyle() & WS_EX_CLIENTEDGE);
  CClientDC dc(&list);
  TEXTMETRIC tm{};
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  // A row is one text line plus 8 pixels. A font 16 high with no external leading would give 24.
  EXPECT_EQ(list.GetItemHeight(0), tm.tmHeight + tm.tmExternalLeading + 8);
}

TEST_F(CustomListFixture, ColumnsAndRowsUnderPoints) {
  const int cw = list.GetCharWidth();
  EXPECT_EQ(list.ColumnAt(0), 0);
  // The last pixel of column 0 and the first of column 1 pin down the exclusive end. Past the last
  // column, at 28 * cw, and left of the first, the answer is -1.
  EXPECT_EQ(list.ColumnAt(10 * cw - 1), 0);
  EXPECT_EQ(list.ColumnAt(10 * cw), 1);
  EXPECT_EQ(list.ColumnAt(27 * cw), 4);
  EXPECT_EQ(list.ColumnAt(28 * cw), -1);
  EXPECT_EQ(list.ColumnAt(-1), -1);
  CRect item;
  list.GetItemRect(2, &item);
  EXPECT_EQ(list.RowAt(item.top), 2);
  EXPECT_EQ(list.RowAt(item.bottom - 1), 2);
  list.GetItemRect(kRows - 1, &item);
  EXPECT_EQ(list.RowAt(item.bottom + 1), -1);

  // Edges in the parent's coordinates.
  CPoint origin(0, 0);
  // Mapping the list's client origin takes in both its place in the host and the width of its
  // edge, so the expected values need no border constant.
  list.MapWindowPoints(&host, &origin, 1);
  EXPECT_EQ(list.GetColumnStartX(1), origin.x + 10 * cw);
  EXPECT_EQ(list.GetColumnEndX(4), origin.x + 28 * cw);
  EXPECT_EQ(list.GetColumnStartX(32), -1);
  EXPECT_EQ(list.GetColumnEndX(-1), -1);
}

TEST_F(CustomListFixture, DrawingAsksTheParentForShownCells) {
  wtest::Canvas canvas(300, 40, RGB(1, 2, 3));
  // Showing the lists may already have produced requests, so both logs are emptied to leave just
  // those of the direct DrawItem call.
  texts.clear();
  painted.clear();
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTBOX;
  dis.CtlID = ID_LIST;
  dis.itemID = 3;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hwndItem = list.m_hWnd;
  dis.hDC = canvas.dc().m_hDC;
  dis.rcItem = CRect(0, 0, 300, 30);
  list.DrawItem(&dis);
  const int cw = list.GetCharWidth();

  // The two shown text columns, never the hidden one; the swatch painted.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].id, ID_LIST);
  EXPECT_EQ(texts[0].row, 3);
  EXPECT_EQ(texts[0].column, 0);
  EXPECT_EQ(texts[1].column, 1);
  // The swatch's rectangle takes its height from the item and its width from the column. For an
  // item from 0 to 30 the top is 0 + 1 + 3 + 1 = 5 and the bottom is 30 - 1 - 3 + 1 = 27, while
  // left and right stay at 16 * cw and 20 * cw.
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].id, ID_LIST);
  EXPECT_EQ(painted[0].request.nRow, 3);
  EXPECT_EQ(painted[0].request.nColumn, 2);
  // Item less 1, less 3, moved down 1.
  EXPECT_EQ(CRect(painted[0].request.rcCell), CRect(16 * cw, 5, 20 * cw, 27));
  EXPECT_EQ(painted[0].request.pDC, &canvas.dc());
  EXPECT_EQ(painted[0].request.crBack, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.At(150, 2), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));  // outside the outer rectangle

  // A selected row moves its cells one pixel right and looks sunken.
  painted.clear();
  // Only the state changes; the row, action and canvas stay as they were. The shift of 1 therefore
  // comes from the selection alone, and it is horizontal: top and bottom remain 5 and 27.
  dis.itemState = ODS_SELECTED;
  list.DrawItem(&dis);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(CRect(painted[0].request.rcCell), CRect(16 * cw + 1, 5, 20 * cw + 1, 27));
  EXPECT_EQ(canvas.At(150, 2), RGB(128, 128, 128));   // upper band
  EXPECT_EQ(canvas.At(150, 27), RGB(255, 255, 255));  // lower band
  EXPECT_EQ(canvas.At(2, 2), RGB(128, 128, 128));     // upper-left corner of the band
  EXPECT_EQ(canvas.At(297, 15), RGB(255, 255, 255));  // right band

  // A focus change draws nothing.
  wtest::Canvas untouched(300, 40, RGB(1, 2, 3));
  // The record still says ODS_SELECTED, so it is the action and not the state that keeps this call
  // from drawing. A fresh canvas is needed because the first one is already painted.
  dis.hDC = untouched.dc().m_hDC;
  dis.itemAction = ODA_FOCUS;
  texts.clear();
  list.DrawItem(&dis);
  EXPECT_TRUE(untouched.Untouched());
  EXPECT_TRUE(texts.empty());
}

TEST_F(CustomListFixture, TogglePictureSitsCentredInItsCell) {
  const int cw = list.GetCharWidth();
  // An even and an odd height check the rounding. At 30 the cell is 27 - 5 = 22 high and y is 5 +
  // (22 - 14 + 1) / 2 = 9. At 31 it is 23 high and y is 5 + (23 - 14 + 1) / 2 = 10, so an odd
  // spare pixel goes above the picture.
  for (int height : {30, 31}) {
    wtest::Canvas canvas(300, 40, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis{};
    dis.itemID = 1;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = list.m_hWnd;
    dis.hDC = canvas.dc().m_hDC;
    dis.rcItem = CRect(0, 0, 300, height);
    list.SetToggle(1, 4, TRUE);
    list.DrawItem(&dis);
    const CRect cell(24 * cw, 5, 28 * cw, height - 3);
    const int x = cell.left + (cell.Width() - 14 + 1) / 2;
    const int y = cell.top + (cell.Height() - 14 + 1) / 2;
    // Two black corners and the pixels just beyond them fix the 14 pixel size as well as the
    // position.
    EXPECT_EQ(canvas.At(x, y), RGB(0, 0, 0)) << height;
    EXPECT_EQ(canvas.At(x + 13, y + 13), RGB(0, 0, 0)) << height;
    EXPECT_NE(canvas.At(x - 1, y), RGB(0, 0, 0)) << height;
    EXPECT_NE(canvas.At(x + 14, y + 14), RGB(0, 0, 0)) << height;
  }
}

TEST_F(CustomListFixture, ClickingAToggleCellFlipsIt) {
  const CPoint cell = CellCentre(list, 2, 4);
  // Press and release are sent apart so that the pressed state can be seen between them. The flip
  // itself is checked after the release, when the state has to be back to 0.
  uitest::MouseDown(&list, cell);
  EXPECT_TRUE(list.m_dwState & CCustomListBox::kStateTogglePressed);
  uitest::MouseUp(&list, cell);
  EXPECT_EQ(list.GetToggle(2, 4), 1);
  EXPECT_EQ(list.m_dwState, 0u);
  uitest::ClickAt(&list, cell);
  EXPECT_EQ(list.GetToggle(2, 4), 0);

  // Released on another cell: nothing flips.
  uitest::MouseDown(&list, cell);
  // The release is in the same column but one row down, so matching the column alone isn't enough
  // for a flip.
  uitest::MouseUp(&list, CellCentre(list, 3, 4));
  EXPECT_EQ(list.GetToggle(2, 4), 0);
  EXPECT_EQ(list.GetToggle(3, 4), 0);
  EXPECT_EQ(list.m_dwState, 0u);

  // A text column is no toggle.
  uitest::ClickAt(&list, CellCentre(list, 2, 1));
  EXPECT_EQ(list.GetToggle(2, 1), 0);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(CustomListFixture, DraggingACellOntoAnotherListDropsThere) {
  // The bit number is the column, so this lets only row 1, column 0 start a drag.
  ASSERT_EQ(list.SetItemFlag(1, 0, TRUE), 0);
  uitest::Drag(&list, CellCentre(list, 1, 0), &other, CellCentre(other, 2, 1), 4);
  // Questions come from the list itself while the pointer is still over
  // it (it takes drops too), then from the other list, which takes the drop.
  const std::vector<UINT> sequence = DropSequence();
  // Only the last two messages have a fixed place. How many questions the source list sends first
  // depends on where the intermediate moves fall, which varies with the character width.
  ASSERT_GE(sequence.size(), 2u);
  EXPECT_EQ(sequence.back(), AcceptDropObjectMessage());
  EXPECT_EQ(sequence[sequence.size() - 2], CheckDropObjectMessage());
  EXPECT_EQ(drops.back().id, ID_OTHER);
  EXPECT_EQ(drops[drops.size() - 2].id, ID_OTHER);
  EXPECT_EQ(drops.front().id, ID_LIST);
  for (const auto& d : drops) {
    EXPECT_EQ(d.info.nSourceID, static_cast<LONG>(ID_LIST));
    EXPECT_EQ(d.info.nSourceItem, 1);
    EXPECT_EQ(d.info.nSourceColumn, 0);
  }
  EXPECT_EQ(drops.back().info.nTargetItem, 2);
  EXPECT_EQ(drops.back().info.nTargetColumn, 1);
  EXPECT_EQ(list.m_dwState, 0u);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), CCustomListBox::GetDefaultCursor());
}

TEST_F(CustomListFixture, DropOnTheListItselfReportsTheCellUnderThePointer) {
  ASSERT_EQ(list.SetItemFlag(0, 1, TRUE), 0);
  uitest::Drag(&list, CellCentre(list, 0, 1), &list, CellCentre(list, 4, 0), 3);
  ASSERT_FALSE(drops.empty());
  // This refers into the vector, so nothing may be added to drops while it is in use.
  const SeenDrop& drop = drops.back();
  EXPECT_EQ(drop.message, AcceptDropObjectMessage());
  EXPECT_EQ(drop.id, ID_LIST);
  EXPECT_EQ(drop.info.nSourceID, static_cast<LONG>(ID_LIST));
  EXPECT_EQ(drop.info.nSourceItem, 0);
  EXPECT_EQ(drop.info.nSourceColumn, 1);
  EXPECT_EQ(drop.info.nTargetItem, 4);
  EXPECT_EQ(drop.info.nTargetColumn, 0);
}

TEST_F(CustomListFixture, NoDragFromCellsWithoutTheFlagOrWhenDisabled) {
  uitest::Drag(&list, CellCentre(list, 1, 0), &other, CellCentre(other, 2, 1), 3);
  EXPECT_TRUE(drops.empty());
  ASSERT_EQ(list.SetItemFlag(1, 0, TRUE), 0);
  // The cell now has its flag, so the drag mode is the only thing left that can hold the drag
  // back.
  for (int mode : {0, 2}) {
    list.EnableDrag(mode);
    uitest::Drag(&list, CellCentre(list, 1, 0), &other, CellCentre(other, 2, 1), 3);
  }
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(list.m_dwState, 0u);
}

TEST_F(CustomListFixture, DragCursorsFollowTheWindowUnderThePointer) {
  HCURSOR ok = LoadCursor(nullptr, IDC_HAND);
  // This answer fills in only the cursor and doesn't touch bAccept, so the cursor check below
  // doesn't rest on an accept flag set here.
  host.Handle(CheckDropObjectMessage(), [ok](WPARAM, LPARAM l) -> LRESULT {
    reinterpret_cast<DropInfo*>(l)->hCursor = ok;
    return 0;
  });
  ASSERT_EQ(list.SetItemFlag(2, 0, TRUE), 0);
  uitest::MouseDown(&list, CellCentre(list, 2, 0));
  uitest::MouseMove(&list, CPoint(232, 50), MK_LBUTTON);  // the host between the lists
  EXPECT_EQ(GetCursor(), CCustomListBox::GetNoDropCursor());
  CPoint over = CellCentre(other, 1, 0);
  // The moves are sent to the source list even when the pointer is over the other one, so the
  // point must be turned into the source's client coordinates.
  other.MapWindowPoints(&list, &over, 1);
  uitest::MouseMove(&list, over, MK_LBUTTON);
  EXPECT_EQ(GetCursor(), ok);
  uitest::MouseUp(&list, over);
  EXPECT_EQ(GetCursor(), CCustomListBox::GetDefaultCursor());

  // The cursors are the class's: set on one list, seen by all.
  HCURSOR drop = LoadCursor(nullptr, IDC_SIZEALL);
  list.SetDropCursor(drop);
  EXPECT_EQ(other.GetDropCursor(), drop);
}

TEST_F(CustomListFixture, RightClickOnOneCellTellsTheParent) {
  const CPoint cell = CellCentre(list, 3, 1);
  uitest::MouseDown(&list, cell, uitest::Button::Right);
  EXPECT_EQ(list.GetCurSel(), 3);
  uitest::MouseUp(&list, cell, uitest::Button::Right);
  ASSERT_EQ(clicks.size(), 1u);
  CPoint screen = cell;
  // The click is made in client coordinates but reported in screen coordinates, so the expected
  // point is converted before comparing.
  list.ClientToScreen(&screen);
  EXPECT_EQ(clicks[0].id, ID_LIST);
  EXPECT_EQ(clicks[0].click.nRow, 3);
  EXPECT_EQ(clicks[0].click.nColumn, 1);
  EXPECT_EQ(CPoint(clicks[0].click.ptScreen), screen);

  // Released on another cell, or pressed outside the columns: nothing.
  uitest::MouseDown(&list, cell, uitest::Button::Right);
  // The row is the same and only the column differs, so the whole cell has to match between press
  // and release.
  uitest::MouseUp(&list, CellCentre(list, 3, 0), uitest::Button::Right);
  CRect client;
  list.GetClientRect(&client);
  // This needs the six rows to be shorter than the list. At 24 pixels each they take 144 of its
  // 190; a much larger font would put the point on a row.
  uitest::ClickAt(&list, CPoint(cell.x, client.bottom - 2), uitest::Button::Right);  // below the rows
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(CustomListFixture, SpaceBarActsAsADoubleClick) {
  list.SetFocus();
  list.SetCurSel(1);
  host.Clear();
  uitest::Type(&list, " ");
  bool found = false;
  // Other notifications may come along with the double click, so the whole log is searched and
  // neither order nor count is checked.
  for (const auto& c : host.m_commands) found = found || (c.first == ID_LIST && c.second == LBN_DBLCLK);
  EXPECT_TRUE(found);
}
