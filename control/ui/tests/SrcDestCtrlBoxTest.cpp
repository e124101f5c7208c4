// The source and destination control box and the category controls built
// on it: where the box puts its selector and buttons, what reaches the
// parent (code and the box's own id, also through the subclasses), and
// how the preset and category/index controls collect and report choices.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "control/ui/BasicCIDestCtl.h"
#include "control/ui/BasicCIPresetCtl.h"
#include "control/ui/CICtl.h"
#include "control/ui/CIPresetCtl.h"
#include "control/ui/CatIndexStatusCtl.h"
#include "control/ui/SrcDestCtrlBox.h"
#include "control/ui/StatusPushbutton.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// GetWindowRect answers in screen coordinates, so the corners are mapped into the parent's client
// area. The expected rectangles then hold wherever the host window opens.
CRect ChildRect(CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  child.GetParent()->ScreenToClient(&r);
  return r;
}

using Command = std::pair<UINT, UINT>;

class SrcDestCtrlBoxTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can take an open host for
  // granted.
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.Open(420, 460));
  }
  // The commands the host heard once the posted ones arrived.
  std::vector<Command> Heard() {
    // The box posts its commands, so they sit in the queue until messages are pumped. Reading the
    // list before that could miss the latest ones.
    uitest::Drain(30);
    return m_host.m_commands;
  }
  CTestHost m_host;
};

TEST_F(SrcDestCtrlBoxTest, HalvesTheBoxBetweenSelectorAndButtons) {
  CSrcDestCtrlBox box;
  // The box is 100 wide and 41 high. The selector takes the top 20 rows, 2 rows stay free, and the
  // buttons share rows 22 to 41, each 50 wide.
  ASSERT_TRUE(box.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 51), &m_host, 300));
  EXPECT_EQ(ChildRect(*box.GetSelector()), CRect(0, 0, 100, 20));
  EXPECT_EQ(ChildRect(*box.GetFirstButton()), CRect(0, 22, 50, 41));
  EXPECT_EQ(ChildRect(*box.GetSecondButton()), CRect(50, 22, 100, 41));
  EXPECT_STREQ(uitest::Text(box.GetFirstButton()), "Button 1");
  EXPECT_STREQ(uitest::Text(box.GetSecondButton()), "Button 2");
  EXPECT_STREQ(uitest::Text(box.GetSelector()), "ci");
  EXPECT_EQ(box.GetSelector()->GetDlgCtrlID(), 102);
  EXPECT_EQ(box.GetSelector()->GetRowLabel(0), " ");
  // Allowing the highlight does not turn it on: a new button may be highlighted but is not yet.
  EXPECT_TRUE(box.GetFirstButton()->IsHighlightAllowed());
  EXPECT_FALSE(box.GetFirstButton()->IsHighlighted());
}

TEST_F(SrcDestCtrlBoxTest, ButtonsAndChoiceReachTheParentWithTheBoxIdEvenThroughSubclasses) {
  // Base class pointers let the same steps run on the plain box and on both subclasses, so a
  // subclass that reported differently would fail here.
  std::vector<std::unique_ptr<CSrcDestCtrlBox>> boxes;
  boxes.push_back(std::make_unique<CSrcDestCtrlBox>());
  boxes.push_back(std::make_unique<CBasicCIDestCtl>());
  boxes.push_back(std::make_unique<CBasicCIPresetCtl>());
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    CSrcDestCtrlBox& box = *boxes[i];
    // Each box gets its own id (310, 311, 312) and starts 50 pixels below the one before. At 41
    // pixels high they do not overlap, and a command with another box's id would show up.
    const UINT id = 310 + static_cast<UINT>(i);
    ASSERT_TRUE(box.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10 + 50 * i, 210, 51 + 50 * i), &m_host, id));
    box.AddSelectorItem("CAM 1", 4);
    box.AddSelectorItem("CAM 2", 9);
    // Forgets whatever creating and filling the box sent, so that the exact comparison below sees
    // only the three actions.
    m_host.Clear();
    uitest::Click(box.GetSecondButton());
    uitest::Click(box.GetFirstButton());
    uitest::PickCombo(*box.GetSelector(), CCatIndexStatusCtl::IDC_ROW_LIST, 1);
    // The second button is clicked first, so the expected codes run 4, 3, 2. This ties each code
    // to its control and not to the order of the clicks. The id in each pair is the box's, not
    // that of the child that was used.
    EXPECT_EQ(Heard(), (std::vector<Command>{{id, 4}, {id, 3}, {id, 2}}));
    // Row 1 of the list carries the value 9, so the value given with the item is reported and not
    // its position.
    EXPECT_EQ(box.GetSelectorValue(), 9);
    EXPECT_EQ(box.GetSelectorText(), "CAM 2");
  }
}

TEST_F(SrcDestCtrlBoxTest, SelectorTextValueAndEnabling) {
  CSrcDestCtrlBox box;
  ASSERT_TRUE(box.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 51), &m_host, 300));
  // An empty selector has no value, which reads as -1.
  EXPECT_EQ(box.GetSelectorValue(), -1);
  box.AddSelectorItem("VTR A", 2);
  box.AddSelectorItem("VTR B", 3);
  box.SetSelectorText("VTR B");
  EXPECT_EQ(box.GetSelectorValue(), 3);
  // A text no item has is shown without a value.
  box.SetSelectorText("Disconnect");
  EXPECT_EQ(box.GetSelectorValue(), -1);
  EXPECT_EQ(box.GetSelectorText(), "Disconnect");
  box.EnableSelector(FALSE);
  EXPECT_FALSE(box.IsSelectorEnabled());
  EXPECT_FALSE(box.GetSelector()->GetRowList(0)->IsWindowEnabled());
  box.ClearSelector();
  EXPECT_EQ(box.GetSelector()->GetItemCount(0), 0);
  // The active look uses the colours given to it.
  EXPECT_EQ(box.SetFirstButtonActiveColour(RGB(1, 2, 3)), GetSysColor(COLOR_HIGHLIGHT));
  // The setter returns the state it replaces: FALSE on this first call, TRUE when the button is
  // switched off again below. The colour setter above likewise hands back the former colour.
  EXPECT_FALSE(box.SetFirstButtonActive(TRUE));
  EXPECT_EQ(box.GetFirstButton()->CurrentFaceColor(), RGB(1, 2, 3));
  EXPECT_TRUE(box.SetFirstButtonActive(FALSE));
}

// A preset control with three level rows of sources.
class CategoryControlTest : public SrcDestCtrlBoxTest {
 protected:
  // A template lets the preset and the category/index control share one setup. It returns void
  // because ASSERT_TRUE can only be used in such a function.
  template <class T>
  void Fill(T& control, UINT id) {
    control.SetRowCount(3);
    ASSERT_TRUE(control.Create(nullptr, "ci", WS_CHILD | WS_VISIBLE, CRect(10, 10, 190, 440), &m_host, id));
    // Level numbers differ from row numbers except in row 0, so a test notices when the two are
    // mixed up: level 2 is row 1, and level 1 has no row.
    for (int row = 0; row < 3; ++row) control.SetRowLevel(row, row * 2);  // levels 0, 2, 4
    // Sources 0 to 3 become CAM 1, CAM 2, VTR 1 and VTR 2, two for each name group. The source
    // number equals the list position.
    for (int s = 0; s < 4; ++s) control.AddSource(s < 2 ? (s ? "CAM 2" : "CAM 1") : (s == 2 ? "VTR 1" : "VTR 2"), s);
  }
};

TEST_F(CategoryControlTest, PresetRowsCollectChoicesAndTakeReachesTheParent) {
  CCIPresetCtl preset;
  Fill(preset, 203);
  EXPECT_EQ(preset.RowOfLevel(2), 1);
  EXPECT_EQ(preset.RowOfLevel(1), -1);
  CBasicCIPresetCtl* row = preset.GetRow(1);
  // Row 1 stands for level 2 and list position 3 is source 3, hence the chosen source expected
  // after the drain.
  uitest::PickCombo(*row->GetSelector(), CCatIndexStatusCtl::IDC_ROW_LIST, 3);
  uitest::Drain(30);
  EXPECT_EQ(preset.GetChosenSource(2), 3);
  EXPECT_TRUE(row->IsChosenShown());
  // With multi-level choice on, several levels keep their sources ...
  preset.ChooseSource(0, 1);
  EXPECT_EQ(preset.GetChosenSource(2), 3);
  // ... with it off, a choice leaves only its own level chosen.
  preset.SetMultiLevel(FALSE);
  preset.ChooseSource(4, 0);
  EXPECT_FALSE(preset.IsSourceChosen(0));
  EXPECT_FALSE(preset.IsSourceChosen(2));
  // Source 0 is a real choice, so whether a level has one is asked with IsSourceChosen and not by
  // testing the number for zero.
  EXPECT_EQ(preset.GetChosenSource(4), 0);
  // "Use" gives the choice up; a disabled level keeps none.
  uitest::Click(preset.GetRow(2)->GetSecondButton());
  uitest::Drain(30);
  EXPECT_FALSE(preset.IsSourceChosen(4));
  preset.SetMultiLevel(TRUE);
  preset.ChooseSource(0, 2);
  // Level 0 has just been given source 2, so it is the disabling that must drop the choice.
  preset.EnableLevel(0, FALSE);
  EXPECT_FALSE(preset.IsSourceChosen(0));

  m_host.Clear();
  uitest::Click(preset.GetTakeButton());
  EXPECT_EQ(Heard(), (std::vector<Command>{{203, 13}}));
}

TEST_F(CategoryControlTest, CategoryNarrowsTheListsByName) {
  CCIPresetCtl preset;
  Fill(preset, 203);
  preset.AddSourceCategory("VTR");
  // Source 3 is VTR 2, which belongs to the category picked next, so the choice can stay in the
  // narrowed list.
  preset.ChooseSource(0, 3);
  // The added category sits at position 1, behind the entry that is already in the list.
  uitest::PickCombo(*preset.GetSourceCategory(), CCatIndexStatusCtl::IDC_ROW_LIST, 1);
  uitest::Drain(30);
  CCatIndexStatusCtl* list = preset.GetRow(0)->GetSelector();
  ASSERT_EQ(list->GetItemCount(0), 2);
  EXPECT_EQ(list->GetValue(0), 3);  // the choice survives the narrowing
  preset.SelectSourceCategory(CCIPresetCtl::kAllCategories);
  EXPECT_EQ(list->GetItemCount(0), 4);
}

TEST_F(CategoryControlTest, CategoryIndexControlTellsDestinationLockProtectAndTake) {
  CCICtl ci;
  Fill(ci, 202);
  ci.AddDestination("MON 1", 5);
  ci.AddDestination("MON 2", 7);
  // Selects by list position, while GetDestination reports the value stored with the item:
  // position 0 gives 5.
  ci.SelectDestinationAt(0);
  EXPECT_EQ(ci.GetDestination(), 5);
  EXPECT_EQ(ci.GetDestinationName(), "MON 1");
  m_host.Clear();
  CBasicCIDestCtl* dest = ci.GetDestinationBox();
  uitest::PickCombo(*dest->GetSelector(), CCatIndexStatusCtl::IDC_ROW_LIST, 1);
  uitest::Drain(30);
  // The boxes post through the control: each notice arrives before the next click.
  uitest::Click(dest->GetFirstButton());
  uitest::Drain(30);
  uitest::Click(dest->GetSecondButton());
  uitest::Drain(30);
  uitest::Click(ci.GetTakeButton());
  // The choice, Lock, Protect and Take arrive as 2, 3, 4 and 13, all under the control's id 202,
  // although the first three start in the destination box inside it.
  EXPECT_EQ(Heard(), (std::vector<Command>{{202, 2}, {202, 3}, {202, 4}, {202, 13}}));
  EXPECT_EQ(ci.GetDestination(), 7);
  EXPECT_STREQ(uitest::Text(dest->GetFirstButton()), "Lock");
  EXPECT_STREQ(uitest::Text(dest->GetSecondButton()), "Protect");

  ci.ShowLock(TRUE);
  EXPECT_TRUE(dest->GetFirstButton()->IsHighlighted());
  EXPECT_EQ(dest->GetFirstButton()->CurrentFaceColor(), RGB(255, 0, 0));
  ci.SetLevelStatus(2, "VTR 1", 2);
  EXPECT_EQ(ci.GetLevelStatus(2), "VTR 1");
  EXPECT_EQ(ci.GetLevelSource(2), 2);
  // Clearing drops the destination, the lock display and the source lists of the rows together.
  ci.Clear();
  EXPECT_EQ(ci.GetDestination(), -1);
  EXPECT_FALSE(ci.IsLockShown());
  EXPECT_EQ(ci.GetRow(0)->GetSelector()->GetItemCount(0), 0);
}

}  // namespace
