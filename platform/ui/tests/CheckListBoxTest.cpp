// The check list box as its parent hears it: a click on an item's box
// changes the check and tells the parent, a click on the text only
// selects, the space bar checks every selected item of an extended list,
// disabled items and manual styles keep their checks, and the sorted list
// keeps each check with its own item.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/TestEnv.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

enum : int { IDC_CHECKS = 100 };

// A dialog with a sorted, extended-selection check list that records the
// check changes it hears.
class CChecksDialog : public CDialog {
 public:
  std::vector<int> changes;  // the control id of every CLBN_CHKCHANGE

  void Open() {
    static const DialogTemplate t{0,
                                  "Checks",
                                  160,
                                  120,
                                  WS_POPUP | WS_CAPTION,
                                  {LISTBOX(IDC_CHECKS, 7, 7, 146, 100,
                                           LBS_SORT | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                               LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)}};
    ASSERT_TRUE(CreateIndirect(t));
    ASSERT_TRUE(list.SubclassDlgItem(IDC_CHECKS, this));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  // The middle of an item's box, and a point on its text.
  CPoint BoxPoint(int nIndex) {
    CRect rc;
    list.GetItemRect(nIndex, &rc);
    return CPoint(rc.left + 8, rc.CenterPoint().y);
  }
  CPoint TextPoint(int nIndex) {
    CRect rc;
    list.GetItemRect(nIndex, &rc);
    return CPoint(rc.left + 60, rc.CenterPoint().y);
  }
  std::vector<int> Checks() {
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetCheck(i));
    return out;
  }

  CCheckListBox list;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == CLBN_CHKCHANGE) changes.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

class CheckListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    dlg.Open();
    // Sorted as texts: "Destination 1", "Destination 10", "Destination 2".
    for (const char* s : {"Destination 2", "Destination 10", "Destination 1"}) dlg.list.AddString(s);
  }
  void TearDown() override { dlg.DestroyWindow(); }
  CChecksDialog dlg;
};

TEST_F(CheckListBoxTest, AClickOnTheBoxTogglesAndTellsAClickOnTheTextOnlySelects) {
  CString text;
  dlg.list.GetText(1, text);
  EXPECT_STREQ(text, "Destination 10");
  dlg.list.SetCheck(2, 1);
  EXPECT_TRUE(dlg.changes.empty()) << "code tells nobody";
  uitest::ClickAt(&dlg.list, dlg.BoxPoint(1));
  EXPECT_EQ(dlg.Checks(), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(dlg.changes, (std::vector<int>{IDC_CHECKS}));
  uitest::ClickAt(&dlg.list, dlg.TextPoint(0));
  EXPECT_EQ(dlg.Checks(), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(dlg.list.GetSel(0), 1);
  EXPECT_EQ(dlg.changes.size(), 1u);
  // A new item sorted in between keeps the others' checks with them.
  dlg.list.AddString("Destination 11");
  EXPECT_EQ(dlg.Checks(), (std::vector<int>{0, 1, 0, 1}));
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-check-list.png").c_str());
}

TEST_F(CheckListBoxTest, TheSpaceBarChecksEverySelectedItemAsTheCaretItemBecomes) {
  dlg.list.SetCheck(1, 1);
  uitest::ClickAt(&dlg.list, dlg.TextPoint(0));
  uitest::ClickAt(&dlg.list, dlg.TextPoint(2), uitest::Button::Left, MK_SHIFT);
  ASSERT_EQ(dlg.list.GetSelCount(), 3);
  uitest::Key(&dlg.list, VK_SPACE);
  EXPECT_EQ(dlg.Checks(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(dlg.changes.size(), 1u);
}

TEST_F(CheckListBoxTest, DisabledItemsAndManualStylesKeepTheirChecks) {
  struct Case {
    const char* what;
    UINT style;
    bool enabled;
    std::vector<int> after;
    size_t told;
  } cases[] = {
      {"auto", BS_AUTOCHECKBOX, true, {1, 0, 0}, 1},
      {"a disabled item", BS_AUTOCHECKBOX, false, {0, 0, 0}, 0},
      {"manual", BS_CHECKBOX, true, {0, 0, 0}, 0},
      {"three states", BS_AUTO3STATE, true, {1, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) dlg.list.SetCheck(i, 0);
    dlg.changes.clear();
    dlg.list.SetCheckStyle(c.style);
    dlg.list.Enable(0, c.enabled ? TRUE : FALSE);
    uitest::ClickAt(&dlg.list, dlg.BoxPoint(0));
    EXPECT_EQ(dlg.Checks(), c.after);
    EXPECT_EQ(dlg.changes.size(), c.told);
    // Wait out the double-click time before the next case's click.
    uitest::Drain(600);
  }
  // The third state is set by code in a three-state list only.
  dlg.list.SetCheckStyle(BS_AUTOCHECKBOX);
  dlg.list.SetCheck(1, 2);
  EXPECT_EQ(dlg.list.GetCheck(1), 0);
  dlg.list.SetCheckStyle(BS_AUTO3STATE);
  dlg.list.SetCheck(1, 2);
  EXPECT_EQ(dlg.list.GetCheck(1), 2);
}

}  // namespace
