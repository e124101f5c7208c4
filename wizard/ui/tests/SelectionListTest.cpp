// The sources step's two lists and their ten buttons: moving, reordering
// and sorting, which buttons are live, and what Next stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ListBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"
#include "wizard/ui/tests/WizardFixture.h"

namespace {

using Names = std::vector<std::string>;
using RowList = std::vector<int>;

// Two kinds of numbers meet in these tests: OpenSources takes zero-based source indices, while
// Select, Selected and the RowLists hold row positions in a list. Index 3 is "VTR 2" whichever row
// it stands on.
class SelectionListTest : public WizardTest {
 protected:
  // The sources step with the sheet's list given.
  void OpenSources(const std::vector<int>& chosen, int style = WIZARD_STYLE_SINGLE_BUS) {
    // The callback fills the settings before the sheet's window is created, so the step finds them
    // when it builds its lists.
    OpenSheet(6, [&](CLumbrixSheet& s) {
      s.m_settings.databasePath = m_db.c_str();
      s.m_settings.sources = chosen;
      s.m_settings.panelStyle = style;
    });
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(ActiveIndex(), 6);
  }

  // The id must belong to a list box on the active page. The reference dies with its sheet, so
  // fetch it again after OpenSources.
  CListBox& List(int id) const { return *dynamic_cast<CListBox*>(Page().GetDlgItem(id)); }

  Names Texts(int id) const {
    Names names;
    CListBox& list = List(id);
    for (int i = 0; i < list.GetCount(); ++i) {
      CString t;
      list.GetText(i, t);
      names.emplace_back(t);
    }
    return names;
  }

  RowList Selected(int id) const {
    RowList rows;
    CListBox& list = List(id);
    // GetSel is positive for a selected row, zero for an unselected one and negative on error, so
    // a plain non-zero test would count errors as selected.
    for (int i = 0; i < list.GetCount(); ++i)
      if (list.GetSel(i) > 0) rows.push_back(i);
    return rows;
  }

  // Clicks the first row, then control-clicks the others, as a user does.
  void Select(int id, const RowList& rows) {
    // The plain click drops the earlier selection and each control-click adds a row. Give rows in
    // ascending order and without repeats: Selected reports them from the top, and a second
    // control-click would take a row out again.
    CListBox& list = List(id);
    for (size_t i = 0; i < rows.size(); ++i) {
      CRect rc;
      list.GetItemRect(rows[i], &rc);
      uitest::ClickAt(&list, rc.CenterPoint(), uitest::Button::Left, i == 0 ? 0 : MK_CONTROL);
    }
    uitest::Drain();
    ASSERT_EQ(Selected(id), rows);
  }

  void Press(int id) {
    uitest::Click(Page(), id);
    uitest::Drain();
  }

  // "M" move, "A" move all, "R" remove, "L" remove all, "T" top, "U" up,
  // "D" down, "B" bottom, "I" by ID, "N" by name: the buttons enabled.
  std::string Live() const {
    // This table's order is the order of the letters in Live's result, and the tests compare whole
    // strings. With all ten buttons enabled the text is "MARLTUDBIN".
    const std::pair<int, char> buttons[] = {
        {IDC_MOVE, 'M'}, {IDC_MOVE_ALL, 'A'}, {IDC_REMOVE, 'R'}, {IDC_REMOVE_ALL, 'L'}, {IDC_TOP, 'T'},
        {IDC_UP, 'U'},   {IDC_DOWN, 'D'},     {IDC_BOTTOM, 'B'}, {IDC_SORT_ID, 'I'},    {IDC_SORT_NAME, 'N'},
    };
    std::string live;
    for (const auto& [id, letter] : buttons)
      if (uitest::Enabled(Page(), id)) live += letter;
    return live;
  }
};

TEST_F(SelectionListTest, TheListsStartFromTheSheetAndTheDatabaseWithTheirFirstRowsSelected) {
  // The desired list keeps the stored order, so index 3 stands above index 0. The available list
  // takes what is left, 1, 2, 4 and 5, in database order and unsorted.
  OpenSources({3, 0});
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"VTR 2", "Cam 1"}));
  EXPECT_EQ(Texts(IDC_AVAILABLE), (Names{"Cam 2", "VTR 10", "Graphics", "Cam 10"}));
  EXPECT_EQ(Selected(IDC_AVAILABLE), RowList{0});
  EXPECT_EQ(Selected(IDC_DESIRED), RowList{0});
  // The first desired row is a block at the top already.
  EXPECT_EQ(Live(), "MARLDBIN");
}

TEST_F(SelectionListTest, MoveAllThenRemoveAllBringsEveryItemBackSortedByName) {
  OpenSources({3, 0});
  Press(IDC_MOVE_ALL);
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"VTR 2", "Cam 1", "Cam 2", "VTR 10", "Graphics", "Cam 10"}));
  EXPECT_TRUE(Texts(IDC_AVAILABLE).empty());
  EXPECT_EQ(Selected(IDC_DESIRED), RowList{0});
  // With nothing left to move, M and A are grey; T and U are grey because the selected row is
  // already the first.
  EXPECT_EQ(Live(), "RLDBIN");
  Press(IDC_REMOVE_ALL);
  // The numbers sort by value: "Cam 10" follows "Cam 2" because their sort texts are "Cam 0010"
  // and "Cam 0002".
  EXPECT_EQ(Texts(IDC_AVAILABLE), (Names{"Cam 1", "Cam 2", "Cam 10", "Graphics", "VTR 2", "VTR 10"}));
  EXPECT_TRUE(Texts(IDC_DESIRED).empty());
  // Six available rows are enough for Move All but do not by themselves enable Move.
  EXPECT_EQ(Live(), "A");
}

TEST_F(SelectionListTest, MoveSendsTheSelectedRowsAcrossInOrderAndSelectsTheRowThatTookTheirPlace) {
  OpenSources({3, 0});
  // Rows 1 and 3 are "VTR 10" and "Cam 10". Once they are gone, row 1 is "Graphics", and the
  // selection lands there.
  Select(IDC_AVAILABLE, {1, 3});
  Press(IDC_MOVE);
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"VTR 2", "Cam 1", "VTR 10", "Cam 10"}));
  EXPECT_EQ(Texts(IDC_AVAILABLE), (Names{"Cam 2", "Graphics"}));
  EXPECT_EQ(Selected(IDC_AVAILABLE), RowList{1});
  // Past the end, the last row is selected.
  Select(IDC_AVAILABLE, {1});
  // This takes "Graphics" and leaves one row, so position 1 no longer exists and the selection
  // falls back to row 0.
  Press(IDC_MOVE);
  EXPECT_EQ(Selected(IDC_AVAILABLE), RowList{0});
}

TEST_F(SelectionListTest, RemoveSortsTheAvailableListButADoubleClickAppends) {
  OpenSources({3, 0});
  Select(IDC_DESIRED, {0});
  // Remove sorts the whole available list, not just the returning row: "Cam 10" also moves up from
  // the end, past "VTR 10" and "Graphics".
  Press(IDC_REMOVE);
  EXPECT_EQ(Texts(IDC_AVAILABLE), (Names{"Cam 2", "Cam 10", "Graphics", "VTR 2", "VTR 10"}));
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"Cam 1"}));

  // Reopening restores the starting lists, so the double click is measured against the same
  // unsorted order.
  OpenSources({3, 0});
  uitest::DoubleClickList(Page(), IDC_DESIRED, 0);
  uitest::Drain();
  EXPECT_EQ(Texts(IDC_AVAILABLE), (Names{"Cam 2", "VTR 10", "Graphics", "Cam 10", "VTR 2"}));
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"Cam 1"}));
  // And back the other way, to the end of the desired list.
  uitest::DoubleClickList(Page(), IDC_AVAILABLE, 0);
  uitest::Drain();
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"Cam 1", "Cam 2"}));
}

TEST_F(SelectionListTest, ReorderingMovesTheSelectedRowsAndKeepsThemSelected) {
  struct Case {
    const char* what;
    RowList selection;
    int button;
    Names order;
    RowList selectedAfter;
  };
  // A selected row already at the end it should move towards stays put, and the others close up to
  // it. Up on {0, 2} holds "Cam 1" and lifts "VTR 10" over "Cam 2", giving {0, 1}. Top and Bottom
  // keep the selected rows in their relative order.
  const Case cases[] = {
      {"up a block", {2, 3}, IDC_UP, {"Cam 1", "VTR 10", "VTR 2", "Cam 2", "Graphics", "Cam 10"}, {1, 2}},
      {"up with the first row held", {0, 2}, IDC_UP, {"Cam 1", "VTR 10", "Cam 2", "VTR 2", "Graphics", "Cam 10"},
       {0, 1}},
      {"down with the last row held", {3, 5}, IDC_DOWN,
       {"Cam 1", "Cam 2", "VTR 10", "Graphics", "VTR 2", "Cam 10"}, {4, 5}},
      {"top", {3, 5}, IDC_TOP, {"VTR 2", "Cam 10", "Cam 1", "Cam 2", "VTR 10", "Graphics"}, {0, 1}},
      {"bottom", {0, 1}, IDC_BOTTOM, {"VTR 10", "VTR 2", "Graphics", "Cam 10", "Cam 1", "Cam 2"}, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh sheet, since the one before has changed the order.
    OpenSources({0, 1, 2, 3, 4, 5});
    Select(IDC_DESIRED, c.selection);
    Press(c.button);
    EXPECT_EQ(Texts(IDC_DESIRED), c.order);
    EXPECT_EQ(Selected(IDC_DESIRED), c.selectedAfter);
  }
}

TEST_F(SelectionListTest, TheReorderButtonsGoGreyWhenTheSelectionIsABlockAtTheirEnd) {
  struct Case {
    RowList selection;
    const char* live;
  };
  // A block is an unbroken run that touches the end: {0, 1} greys T and U, {4, 5} greys D and B.
  // {0, 5} touches both ends but has a gap, so all four stay live. M and A are missing throughout
  // because every source is already chosen.
  const Case cases[] = {
      {{0}, "RLDBIN"},        {{0, 1}, "RLDBIN"}, {{5}, "RLTUIN"},
      {{4, 5}, "RLTUIN"},     {{0, 5}, "RLTUDBIN"}, {{2, 3}, "RLTUDBIN"},
  };
  OpenSources({0, 1, 2, 3, 4, 5});
  for (const Case& c : cases) {
    Select(IDC_DESIRED, c.selection);
    EXPECT_EQ(Live(), c.live) << c.selection.front();
  }
  // A button that goes grey hands the keyboard focus on.
  Select(IDC_DESIRED, {2});
  CWnd* up = Page().GetDlgItem(IDC_UP);
  up->SetFocus();
  uitest::Drain();
  ASSERT_EQ(CWnd::GetFocus(), up);
  // SetSel sends the parent no selection-change notice, so UpdateButtons has to be called by hand
  // for the buttons to follow.
  List(IDC_DESIRED).SetSel(2, FALSE);
  List(IDC_DESIRED).SetSel(0, TRUE);
  m_sheet->m_page6.GetManager().UpdateButtons();
  uitest::Drain();
  EXPECT_FALSE(up->IsWindowEnabled());
  EXPECT_NE(CWnd::GetFocus(), up);
  // No focus at all would also satisfy the check above, so this one demands that some window has
  // it.
  EXPECT_NE(CWnd::GetFocus(), nullptr);
  // Up on a block at the top changes nothing, even when the command
  // reaches the manager while the button is grey.
  Select(IDC_DESIRED, {0, 1});
  // The command counts as handled, with result 1, although no row moves.
  EXPECT_EQ(m_sheet->m_page6.GetManager().OnCommand(IDC_UP, BN_CLICKED), 1);
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"Cam 1", "Cam 2", "VTR 10", "VTR 2", "Graphics", "Cam 10"}));
}

TEST_F(SelectionListTest, NameSortsByWordAndNumberAndIdSortsByIndexAndNextStoresTheOrder) {
  OpenSources({5, 3, 0, 2, 4, 1});
  Press(IDC_SORT_NAME);
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"Cam 1", "Cam 2", "Cam 10", "Graphics", "VTR 2", "VTR 10"}));
  Next();
  // Next stores source indices, not rows: "VTR 2" is index 3 and "VTR 10" index 2, so 3 comes
  // before 2.
  EXPECT_EQ(m_sheet->m_settings.sources, (std::vector<int>{0, 1, 5, 4, 3, 2}));
  Back();
  // Sorting again after Back shows that the stored order is replaced, not added to.
  Press(IDC_SORT_ID);
  EXPECT_EQ(Texts(IDC_DESIRED), (Names{"Cam 1", "Cam 2", "VTR 10", "VTR 2", "Graphics", "Cam 10"}));
  Next();
  EXPECT_EQ(m_sheet->m_settings.sources, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SelectionListTest, TheVisibleCountsStartFromTheStyle) {
  struct Case {
    int style;
    int numControls;  // before
    const char* sources;
    const char* destinations;
  };
  // A count of 0 or 1 gives way to the style's own number. A count of 3 stays for the sources,
  // while the destinations still show the matrix style's 16.
  const Case cases[] = {
      {WIZARD_STYLE_SINGLE_BUS, 0, "5", "1"},
      {WIZARD_STYLE_MULTI_BUS, 1, "8", "6"},
      {WIZARD_STYLE_MATRIX, 0, "16", "16"},
      {WIZARD_STYLE_MATRIX, 3, "3", "16"},  // a count of 2 or more stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    OpenSheet(6, [&](CLumbrixSheet& s) {
      s.m_settings.databasePath = m_db.c_str();
      s.m_settings.panelStyle = c.style;
      s.m_settings.numControls = c.numControls;
      // One item in each list is enough here: the counts shown do not follow the number of items
      // chosen.
      s.m_settings.sources = {0};
      s.m_settings.destinations = {0};
    });
    EXPECT_STREQ(uitest::Text(Page(), IDC_VISIBLE), c.sources);
    Next();
    // Both steps use the id IDC_VISIBLE, so without this check a sheet stuck on the sources step
    // would have its count read as the destinations'.
    ASSERT_EQ(ActiveIndex(), 7);
    EXPECT_STREQ(uitest::Text(Page(), IDC_VISIBLE), c.destinations);
    EXPECT_EQ(Buttons(), "BN");
  }
}

}  // namespace
