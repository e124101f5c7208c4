/*
 * Checks an owner-drawn combo box that shows icons, with or without captions, inside a real host
 * window. The control keeps its icons beside the list's own items, so many checks compare the two
 * after items are added, inserted, deleted or reset. The fixture's combo has no window until Make
 * is called, and each test calls it first with the style that decides about captions. Measuring
 * and drawing are called directly with hand-filled structures, which lets the pixels be read from
 * a canvas without opening the list.
 */
#include "editor/widgets/IconCombo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT kComboId = 300;

// Gives each item its own colour, so a drawn icon can be traced to its index: 1 gives (30, 170,
// 90). Keep the index within 0 to 6; at 7 the green part would go below zero.
COLORREF IconShade(int i) { return RGB(30 * i, 200 - 30 * i, 90); }

class IconComboTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_host.Open(400, 300)); }
  void Make(DWORD style) {
    // The height of 250 covers the dropped list too, as usual for a combo box, not just the closed
    // field.
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | style, CRect(10, 10, 150, 250),
                               &m_host, kComboId));
  }
  // Items "Icon 0", "Icon 1", ... with icons of their own shade.
  std::vector<HICON> Fill(int count) {
    std::vector<HICON> icons;
    for (int i = 0; i < count; ++i) {
      icons.push_back(wtest::MakeIcon(32, 32, IconShade(i)));
      CString caption;
      caption.Format("Icon %d", i);
      // AddIcon answers 1 when the item was added and 0 when it was refused.
      EXPECT_EQ(m_combo.AddIcon(icons.back(), caption), 1);
    }
    return icons;
  }
  CString Caption(int i) {
    CString s;
    m_combo.GetLBText(i, s);
    return s;
  }
  // Draws one item into a canvas as the list would.
  void DrawInto(wtest::Canvas& canvas, int item, UINT action, UINT state, const CRect& rc) {
    // An item of -1 becomes the largest UINT, which is how Windows marks a combo box with no item
    // to draw. The last field, the item data, is 0, so the icon has to be found by the item's
    // number.
    DRAWITEMSTRUCT dis{ODT_COMBOBOX, kComboId, static_cast<UINT>(item), action, state, m_combo.m_hWnd,
                       canvas.dc().GetSafeHdc(), rc, 0};
    m_combo.DrawItem(&dis);
  }

  CTestHost m_host;
  CIconCombo m_combo;
};

TEST_F(IconComboTest, StylesFollowTheCaptionsChoice) {
  Make(CBS_HASSTRINGS | CBS_SORT);
  EXPECT_TRUE(m_combo.HasCaptions());
  // Make passes no owner-draw style; the control adds it on creation, variable with captions and
  // fixed without.
  EXPECT_TRUE(m_combo.GetStyle() & CBS_OWNERDRAWVARIABLE);
  EXPECT_FALSE(m_combo.GetStyle() & CBS_SORT);  // sorting would part items and icons
  CIconCombo plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 80, 200), &m_host, kComboId + 1));
  EXPECT_FALSE(plain.HasCaptions());
  EXPECT_TRUE(plain.GetStyle() & CBS_OWNERDRAWFIXED);
  EXPECT_FALSE(plain.GetStyle() & CBS_OWNERDRAWVARIABLE);
}

// Icons without captions show no text: a screen reader hears each item by
// its number in the list, kept in step as items come and go; captioned
// items are read by their captions.
TEST_F(IconComboTest, AReaderHearsUncaptionedIconsByTheirNumbers) {
  Make(0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m_combo.AddIcon(wtest::MakeIcon(32, 32, IconShade(i))), 1);
  auto names = [](CIconCombo& combo) {
    std::vector<std::string> out;
    const uitest::AccessibleNode tree = uitest::ReadAccessible(&combo);
    for (const uitest::AccessibleNode* n : uitest::FindAllAccessible(tree, "ListItem")) out.push_back(n->name);
    return out;
  };
  // The numbers follow the items as they come and go (read once: Qt's
  // item views renew what they told a reader only while one listens).
  ASSERT_EQ(m_combo.DeleteIcon(0), 1);
  ASSERT_EQ(m_combo.InsertIcon(1, wtest::MakeIcon(32, 32, IconShade(5)), nullptr), 1);
  ASSERT_EQ(m_combo.AddIcon(wtest::MakeIcon(32, 32, IconShade(6))), 1);
  // Three items less one, plus one inserted and one appended, make four. The names are positions
  // counted from 0, so no gap is left by the deleted item.
  EXPECT_EQ(names(m_combo), (std::vector<std::string>{"Icon 0", "Icon 1", "Icon 2", "Icon 3"}))
      << uitest::DumpAccessible(uitest::ReadAccessible(&m_combo));
  CIconCombo captioned;
  ASSERT_TRUE(captioned.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(160, 10, 300, 250),
                               &m_host, kComboId + 2));
  ASSERT_EQ(captioned.AddIcon(wtest::MakeIcon(32, 32, IconShade(1)), "VTR 1"), 1);
  // An empty caption counts as none, so this second item is read by its number, "Icon 1".
  ASSERT_EQ(captioned.AddIcon(wtest::MakeIcon(32, 32, IconShade(2)), ""), 1);
  EXPECT_EQ(names(captioned), (std::vector<std::string>{"VTR 1", "Icon 1"}))
      << uitest::DumpAccessible(uitest::ReadAccessible(&captioned));
}

TEST_F(IconComboTest, DeletingFirstItemKeepsIconsAndCaptionsPaired) {
  Make(CBS_HASSTRINGS);
  std::vector<HICON> icons = Fill(4);
  EXPECT_EQ(m_combo.DeleteIcon(0), 1);
  ASSERT_EQ(m_combo.GetIconCount(), 3);
  ASSERT_EQ(m_combo.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // Item i must now hold what was at i + 1, icon and caption alike: item 0 has the second icon
    // and reads "Icon 1".
    EXPECT_EQ(m_combo.GetIcon(i), icons[static_cast<size_t>(i) + 1]);
    EXPECT_EQ(Caption(i), CString("Icon ") + char('1' + i));
  }
  // Index 3 was valid before the deletion; now the last one is 2. A refused call returns 0 and
  // leaves the items alone.
  EXPECT_EQ(m_combo.DeleteIcon(3), 0);
  EXPECT_EQ(m_combo.DeleteIcon(-1), 0);
  EXPECT_EQ(m_combo.GetIconCount(), 3);
}

TEST_F(IconComboTest, InsertGoesBeforeAnExistingItemOnly) {
  Make(CBS_HASSTRINGS);
  std::vector<HICON> icons = Fill(2);
  HICON inserted = wtest::MakeIcon(32, 32, RGB(1, 2, 3));
  EXPECT_EQ(m_combo.InsertIcon(1, inserted, "New"), 1);
  EXPECT_EQ(m_combo.GetIcon(1), inserted);
  EXPECT_EQ(Caption(1), CString("New"));
  EXPECT_EQ(m_combo.GetIcon(2), icons[1]);
  EXPECT_EQ(Caption(2), CString("Icon 1"));
  // Appending is AddIcon's: an index at the end is refused.
  HICON extra = wtest::MakeIcon(32, 32, RGB(4, 5, 6));
  // Three items are present, so 3 is one past the last.
  EXPECT_EQ(m_combo.InsertIcon(3, extra, "End"), 0);
  EXPECT_EQ(m_combo.GetIconCount(), 3);
  ::DestroyIcon(extra);  // still the caller's
}

TEST_F(IconComboTest, SelectedIconAndReset) {
  Make(0);
  EXPECT_EQ(m_combo.GetSelectedIcon(), nullptr);
  std::vector<HICON> icons = Fill(3);
  // Clearing the selection must give null even though the list has icons.
  m_combo.SetCurSel(-1);
  EXPECT_EQ(m_combo.GetSelectedIcon(), nullptr);
  m_combo.SetCurSel(2);
  EXPECT_EQ(m_combo.GetSelectedIcon(), icons[2]);
  m_combo.ResetIcons();
  EXPECT_EQ(m_combo.GetIconCount(), 0);
  EXPECT_EQ(m_combo.GetCount(), 0);
  EXPECT_EQ(m_combo.GetSelectedIcon(), nullptr);
}

TEST_F(IconComboTest, TableHoldsAtMost16383Icons) {
  Make(0);
  // A null icon still takes a place in the table, so the limit can be reached without creating
  // thousands of icons.
  for (int i = 0; i < CIconCombo::kMaxIcons; ++i) ASSERT_EQ(m_combo.AddIcon(nullptr), 1) << i;
  EXPECT_EQ(m_combo.AddIcon(nullptr, "one more"), 0);
  EXPECT_EQ(m_combo.GetIconCount(), 16383);
  EXPECT_EQ(m_combo.GetCount(), 16383);
  // A full table refuses an insertion too, even at a valid index.
  EXPECT_EQ(m_combo.InsertIcon(0, nullptr, "full"), 0);
}

TEST_F(IconComboTest, MeasuresIconHeightPlusCaptionLine) {
  Make(CBS_HASSTRINGS);
  MEASUREITEMSTRUCT mis{ODT_COMBOBOX, kComboId, 0, 0, 0, 0};
  m_combo.MeasureItem(&mis);
  CClientDC dc(&m_combo);
  // The metrics must come from the control's own font, or the expected line height would be that
  // of the DC's default. The old font goes back before the DC is released.
  CFont* old = m_combo.GetFont() ? dc.SelectObject(m_combo.GetFont()) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  EXPECT_EQ(mis.itemWidth, 50u);
  EXPECT_EQ(static_cast<int>(mis.itemHeight), ::GetSystemMetrics(SM_CYICON) + 4 + tm.tmHeight + tm.tmExternalLeading);
  EXPECT_EQ(m_combo.GetMeasuredItemHeight(), static_cast<int>(mis.itemHeight));

  CIconCombo plain;
  ASSERT_TRUE(plain.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 80, 200), &m_host, kComboId + 1));
  MEASUREITEMSTRUCT mis2{ODT_COMBOBOX, kComboId + 1, 0, 0, 0, 0};
  plain.MeasureItem(&mis2);
  // Without captions only the icon and its 4 pixels of margin count: 32 + 4.
  EXPECT_EQ(mis2.itemHeight, 36u);
}

TEST_F(IconComboTest, DrawsFillFrameIconAndCaption) {
  Make(CBS_HASSTRINGS);
  Fill(2);
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  // Smoothed glyph edges would blend text and background, while the caption is checked by counting
  // pixels of the exact text colour.
  lf.lfQuality = NONANTIALIASED_QUALITY;
  std::strcpy(lf.lfFaceName, "Arial");
  CFont font;
  font.CreateFontIndirect(&lf);
  m_combo.SetTextFont(&font);
  const CRect rc(0, 0, 80, 60);
  const COLORREF window = ::GetSysColor(COLOR_WINDOW), highlight = ::GetSysColor(COLOR_HIGHLIGHT);

  // Counts the pixels of one colour in the caption's band.
  auto captionPixels = [&](wtest::Canvas& c, COLORREF colour) {
    int n = 0;
    // The icon ends at row 33 and the frame runs along row 59 and column 79, so this band holds
    // only fill and caption.
    for (int y = 34; y < 59; ++y)
      for (int x = 5; x < 79; ++x) n += c.At(x, y) == colour;
    return n;
  };

  // The canvas starts almost black, not black, so that the frame's pure black shows that it was
  // really drawn.
  wtest::Canvas normal(80, 60, RGB(1, 1, 1));
  DrawInto(normal, 1, ODA_DRAWENTIRE, 0, rc);
  EXPECT_EQ(normal.At(0, 0), RGB(0, 0, 0));    // the frame
  EXPECT_EQ(normal.At(79, 59), RGB(0, 0, 0));
  EXPECT_EQ(normal.At(3, 10), window);         // the fill
  EXPECT_EQ(normal.At(24, 2), IconShade(1));       // the icon at ((80 - 32) / 2, top + 2)
  // The icon's last pixel: 24 + 31 across and 2 + 31 down.
  EXPECT_EQ(normal.At(55, 33), IconShade(1));
  EXPECT_EQ(normal.At(23, 2), window);
  EXPECT_GT(captionPixels(normal, ::GetSysColor(COLOR_BTNTEXT)), 10);

  wtest::Canvas selected(80, 60, RGB(1, 1, 1));
  DrawInto(selected, 1, ODA_SELECT, ODS_SELECTED, rc);
  EXPECT_EQ(selected.At(3, 10), highlight);
  EXPECT_GT(captionPixels(selected, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), 10);

  // The state passed below stays 0, so the grey caption must come from the window being disabled,
  // not from a flag in the structure.
  m_combo.EnableWindow(FALSE);
  EXPECT_FALSE(m_combo.IsWindowEnabled());
  wtest::Canvas disabled(80, 60, RGB(1, 1, 1));
  DrawInto(disabled, 1, ODA_DRAWENTIRE, 0, rc);
  EXPECT_GT(captionPixels(disabled, ::GetSysColor(COLOR_GRAYTEXT)), 10);
  EXPECT_EQ(captionPixels(disabled, ::GetSysColor(COLOR_BTNTEXT)), 0);
  // Enabled again, so that the blank canvas below is due to the action and the item number alone.
  m_combo.EnableWindow(TRUE);

  // A focus change and the empty item draw nothing.
  wtest::Canvas untouched(80, 60, RGB(1, 1, 1));
  DrawInto(untouched, 1, ODA_FOCUS, ODS_FOCUS, rc);
  DrawInto(untouched, -1, ODA_DRAWENTIRE, 0, rc);
  EXPECT_TRUE(untouched.Untouched());
}

TEST_F(IconComboTest, TopIndexWaitsForTheDropDownList) {
  Make(CBS_HASSTRINGS);
  Fill(5);
  EXPECT_EQ(m_combo.SetTopIndex(2), -1);
  m_combo.ShowDropDown(TRUE);
  // Lets the pending messages run, so the list is really open before its top index is set.
  uitest::Drain();
  EXPECT_NE(m_combo.SetTopIndex(2), -1);
  m_combo.ShowDropDown(FALSE);
  uitest::Drain();
}

}  // namespace
