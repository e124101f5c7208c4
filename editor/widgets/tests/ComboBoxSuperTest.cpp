/*
 * Checks an owner-drawn combo box that keeps a value, a text colour and column texts beside its
 * strings. The fixture builds a new host window and combo for each test, so items 0 to 2 exist
 * when a test body starts. Painting is tested by filling a DRAWITEMSTRUCT by hand, calling
 * DrawItem directly on a canvas and reading pixels back. The tests of the records use the setters
 * and getters, and watch what removing items does to the values.
 */
#include <gtest/gtest.h>

#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// A COLORREF holds red in its lowest byte and blue in its third, the reverse of the usual web
// order.
constexpr COLORREF kBlue = 0xFF0000;  // red 0, green 0, blue 255

class ComboBoxSuper : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Open(200, 200));
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                               CRect(10, 10, 150, 150), &m_host, 5));
    for (const char* id : {"1", "2", "3"}) m_combo.AddString(id);
  }

  // Draws one item into a canvas; how many pixels show the colour.
  int Draw(int item, UINT state, COLORREF look, COLORREF* background = nullptr) {
    wtest::Canvas canvas(120, 16, RGB(10, 20, 30));
    // Colours that differ from the canvas fill, so that painted background, bare canvas and a
    // context left changed can be told apart.
    canvas.dc().SetBkColor(RGB(250, 250, 240));
    canvas.dc().SetTextColor(RGB(0, 0, 0));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = static_cast<UINT>(item);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hDC = canvas.dc().m_hDC;
    dis.rcItem = CRect(0, 0, 120, 16);
    m_combo.DrawItem(&dis);
    // Sampled near the upper right corner, away from the one-character text, so it shows the
    // background and not ink.
    if (background) *background = canvas.At(118, 1);
    // Only exact matches count, and blended edge pixels are missed, so callers ask for none or for
    // more than none.
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 120; ++x) n += canvas.At(x, y) == look;
    // The saved colours are back.
    EXPECT_EQ(canvas.dc().GetBkColor(), RGB(250, 250, 240));
    EXPECT_EQ(canvas.dc().GetTextColor(), RGB(0, 0, 0));
    return n;
  }

  CTestHost m_host;
  CComboBoxSuper m_combo;
};

TEST_F(ComboBoxSuper, ColumnsStartAsAHundredOfFifty) {
  EXPECT_EQ(m_combo.GetColumnCount(), 100);
  EXPECT_EQ(m_combo.GetColumnWidth(99), 50);
  m_combo.SetColumnCount(1);
  EXPECT_EQ(m_combo.GetColumnCount(), 1);
  m_combo.SetColumnWidth(0, 80);
  // Growing from 1 to 3 columns keeps the 80 set on column 0, while the added column 2 reads 50.
  m_combo.SetColumnCount(3);
  EXPECT_EQ(m_combo.GetColumnWidth(0), 80);
  EXPECT_EQ(m_combo.GetColumnWidth(2), 50);
}

TEST_F(ComboBoxSuper, ValuesAndColoursBelongToExistingItems) {
  m_combo.SetItemUserData(1, 0x2001);
  m_combo.SetItemTextColor(1, kBlue);
  EXPECT_EQ(m_combo.GetItemUserData(1), 0x2001u);
  EXPECT_EQ(m_combo.GetItemTextColor(1), kBlue);
  EXPECT_EQ(m_combo.GetItemTextColor(0), GetSysColor(COLOR_WINDOWTEXT));
  // Indexes outside the list change nothing and read 0.
  for (int item : {-1, 3, 50}) {
    // With three items, 3 is the first index past the end and -1 lies just before the list.
    m_combo.SetItemUserData(item, 7);
    m_combo.SetItemTextColor(item, kBlue);
    EXPECT_EQ(m_combo.GetItemUserData(item), 0u) << item;
  }
  // The neighbours of item 1 are read last, to show that neither its own record nor the rejected
  // writes reached them.
  for (int item : {0, 2}) {
    EXPECT_EQ(m_combo.GetItemUserData(item), 0u);
    EXPECT_EQ(m_combo.GetItemTextColor(item), GetSysColor(COLOR_WINDOWTEXT));
  }
}

TEST_F(ComboBoxSuper, RemovingItemsTakesTheirRecords) {
  m_combo.SetItemUserData(0, 100);
  m_combo.SetItemUserData(1, 101);
  m_combo.DeleteString(0);
  // The record moves down with its string: 101 was set on item 1, which is item 0 once the first
  // is deleted.
  EXPECT_EQ(m_combo.GetItemUserData(0), 101u);
  m_combo.ResetContent();
  m_combo.AddString("again");
  // The new item takes index 0 again, where 101 stood before the reset; a record left behind would
  // show here.
  EXPECT_EQ(m_combo.GetItemUserData(0), 0u);
  EXPECT_EQ(m_combo.GetItemTextColor(0), GetSysColor(COLOR_WINDOWTEXT));
}

TEST_F(ComboBoxSuper, SelectedBlackTakesTheHighlightTextColour) {
  m_combo.SetColumnCount(1);
  m_combo.SetItemTextColor(0, RGB(0, 0, 0));
  m_combo.SetItemTextColor(1, kBlue);
  COLORREF background = 0;
  EXPECT_GT(Draw(0, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHTTEXT), &background), 0);
  EXPECT_EQ(background, GetSysColor(COLOR_HIGHLIGHT));
  // Black must be replaced altogether, not merely joined by the highlight colour.
  EXPECT_EQ(Draw(0, ODS_SELECTED, RGB(0, 0, 0)), 0);
  EXPECT_GT(Draw(1, ODS_SELECTED, kBlue, &background), 0);
  EXPECT_EQ(background, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Draw(1, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
  // Not selected: the context's background and the item's colour.
  EXPECT_GT(Draw(1, 0, kBlue, &background), 0);
  EXPECT_EQ(background, RGB(250, 250, 240));
  // Item 2 was never given a colour, so it falls back to the window text colour.
  EXPECT_GT(Draw(2, 0, GetSysColor(COLOR_WINDOWTEXT)), 0);
}

TEST_F(ComboBoxSuper, ColumnsAreSeparatedByGreyLines) {
  m_combo.SetColumnCount(3);
  m_combo.SetItemColumnText(0, 1, "W");
  wtest::Canvas canvas(200, 16, RGB(10, 20, 30));
  DRAWITEMSTRUCT dis{};
  dis.itemID = 0;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hDC = canvas.dc().m_hDC;
  dis.rcItem = CRect(0, 0, 200, 16);
  m_combo.DrawItem(&dis);
  const COLORREF grey = RGB(192, 192, 192);
  // With columns 50 wide the lines stand at 50 + 1 = 51 and 100 + 1 = 101. The last column has no
  // line after it, hence the check at 151.
  EXPECT_EQ(canvas.At(51, 8), grey);
  EXPECT_EQ(canvas.At(101, 8), grey);
  EXPECT_NE(canvas.At(151, 8), grey);
  // Column 120 lies in the empty third column and serves as each row's background; a pixel between
  // the two lines that differs from it is ink of the "W".
  int inSecond = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 52; x < 101; ++x) inSecond += canvas.At(x, y) != canvas.At(120, y);
  EXPECT_GT(inSecond, 0);
}

TEST_F(ComboBoxSuper, EmptyListDrawsNothing) {
  m_combo.ResetContent();
  wtest::Canvas canvas(50, 16, RGB(10, 20, 30));
  DRAWITEMSTRUCT dis{};
  // Index 0 no longer exists after the reset, so DrawItem must leave even the background
  // unpainted.
  dis.itemID = 0;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hDC = canvas.dc().m_hDC;
  dis.rcItem = CRect(0, 0, 50, 16);
  m_combo.DrawItem(&dis);
  EXPECT_TRUE(canvas.Untouched());
}

}  // namespace
