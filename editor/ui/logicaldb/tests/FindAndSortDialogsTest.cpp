/*
 * Plays the user on the Find dialog and the sort dialog of the logical database, then checks what
 * their controls show and what their getters return. The Find dialog is modeless, so the tests
 * open a host window, create the dialog on it and operate it directly, while a fake grid records
 * the searches and help calls it receives. The sort dialog is modal, so a script has to be
 * registered before DoModal; its lambda inspects the controls and clicks the button that ends the
 * dialog. Level names and enable bits come from a router image built in each sort test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/RouterImage.h"
#include "editor/ui/logicaldb/LogGridSearch.h"
#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"
#include "editor/ui/logicaldb/NX_SortByDialog.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Find = CNX_SearchLogGridDlg;

// A grid that records what the Find dialog asks of it.
struct FakeGrid : ILogGridSearch {
  // Text and mode are read from the dialog during the call, and both vectors grow together, so
  // searches[i] and byName[i] describe the same click on Find Next.
  void FindNext(CNX_SearchLogGridDlg& dlg) override {
    searches.push_back(dlg.GetFindWhat());
    byName.push_back(dlg.IsSearchByName());
  }
  void ShowSearchHelp() override { ++helps; }
  std::vector<CString> searches;
  std::vector<BOOL> byName;
  int helps = 0;
};

// Controls that are enabled in name search and disabled in number search. IDC_DIRECTION is tested
// for its enabled state only, which is why the loops over ticked buttons leave it out.
const int kNameOnly[] = {Find::IDC_DIRECTION, Find::IDC_UP, Find::IDC_DOWN, Find::IDC_MATCH_WHOLE_WORD,
                         Find::IDC_MATCH_CASE};

TEST(SearchLogGridDlg, LabelsPerModeAndTheNumberSearchAtStart) {
  uitest::InitUi();
  CTestHost owner;
  ASSERT_TRUE(owner.Open(400, 300));
  const char* labels[] = {"Logical Source", "Logical Destination", "Logical Level"};
  // The mode is both the dialog's second argument and the index into labels, so the labels must
  // stay in the order of the mode values.
  for (int mode = 0; mode < 3; ++mode) {
    FakeGrid grid;
    Find dlg(&grid, mode);
    ASSERT_TRUE(dlg.CreateModeless(&owner));
    dlg.ShowWindow(SW_SHOW);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "Find");
    EXPECT_STREQ(uitest::Text(dlg, Find::IDC_BY_NUMBER), labels[mode]);
    EXPECT_TRUE(uitest::Checked(dlg, Find::IDC_BY_NUMBER));
    for (int id : {Find::IDC_BY_NAME, Find::IDC_UP, Find::IDC_DOWN, Find::IDC_MATCH_WHOLE_WORD, Find::IDC_MATCH_CASE})
      EXPECT_FALSE(uitest::Checked(dlg, id)) << id;
    for (int id : kNameOnly) EXPECT_FALSE(uitest::Enabled(dlg, id)) << id;
    // Digits only until "Logical Name" is chosen.
    uitest::Type(dlg, Find::IDC_FIND_WHAT, "1a2B3");
    // The letters are dropped one by one and the digits around them stay: "1a2B3" becomes "123".
    EXPECT_STREQ(uitest::Text(dlg, Find::IDC_FIND_WHAT), "123");
    dlg.SetColumnTitle("Logical Source Name");
    dlg.GetWindowText(caption);
    EXPECT_STREQ(caption, "Searching the Logical Source Name column");
  }
}

TEST(SearchLogGridDlg, SwitchingBetweenNumberAndNameSearch) {
  uitest::InitUi();
  CTestHost owner;
  ASSERT_TRUE(owner.Open(400, 300));
  FakeGrid grid;
  Find dlg(&grid, Find::kStatusNamesGrid);
  ASSERT_TRUE(dlg.CreateModeless(&owner));
  dlg.ShowWindow(SW_SHOW);
  uitest::Type(dlg, Find::IDC_FIND_WHAT, "12");

  // Going to name search empties the text, so the "12" typed above is gone, and picks Down as the
  // starting direction.
  uitest::Click(dlg, Find::IDC_BY_NAME);
  EXPECT_FALSE(uitest::Checked(dlg, Find::IDC_BY_NUMBER));
  EXPECT_TRUE(uitest::Checked(dlg, Find::IDC_DOWN));
  EXPECT_FALSE(uitest::Checked(dlg, Find::IDC_UP));
  for (int id : kNameOnly) EXPECT_TRUE(uitest::Enabled(dlg, id)) << id;
  EXPECT_STREQ(uitest::Text(dlg, Find::IDC_FIND_WHAT), "");
  uitest::Type(dlg, Find::IDC_FIND_WHAT, "VTR 1");
  // The letters and the space survive, so the digit filter is off in this mode.
  EXPECT_STREQ(uitest::Text(dlg, Find::IDC_FIND_WHAT), "VTR 1");
  uitest::Click(dlg, Find::IDC_UP);
  EXPECT_FALSE(uitest::Checked(dlg, Find::IDC_DOWN));
  uitest::Tick(dlg, Find::IDC_MATCH_CASE, true);
  uitest::Tick(dlg, Find::IDC_MATCH_WHOLE_WORD, true);
  EXPECT_TRUE(dlg.IsSearchUp());
  EXPECT_TRUE(dlg.GetMatchCase());
  EXPECT_TRUE(dlg.GetMatchWholeWord());
  uitest::Click(dlg, Find::IDC_FIND_NEXT);
  // ASSERT rather than EXPECT, because the next lines index the vector and must not run when no
  // search arrived.
  ASSERT_EQ(grid.searches.size(), 1u);
  EXPECT_STREQ(grid.searches[0], "VTR 1");
  EXPECT_TRUE(grid.byName[0]);

  // Up and both match boxes were set above, so this shows that returning to number search unticks
  // them as well as disabling them.
  uitest::Click(dlg, Find::IDC_BY_NUMBER);
  EXPECT_FALSE(uitest::Checked(dlg, Find::IDC_BY_NAME));
  for (int id : {Find::IDC_UP, Find::IDC_DOWN, Find::IDC_MATCH_WHOLE_WORD, Find::IDC_MATCH_CASE})
    EXPECT_FALSE(uitest::Checked(dlg, id)) << id;
  for (int id : kNameOnly) EXPECT_FALSE(uitest::Enabled(dlg, id)) << id;
  EXPECT_STREQ(uitest::Text(dlg, Find::IDC_FIND_WHAT), "");
  uitest::Type(dlg, Find::IDC_FIND_WHAT, "x7");
  EXPECT_STREQ(uitest::Text(dlg, Find::IDC_FIND_WHAT), "7");
  uitest::Click(dlg, Find::IDC_FIND_NEXT);
  ASSERT_EQ(grid.searches.size(), 2u);
  EXPECT_FALSE(grid.byName[1]);

  // F1 goes to the grid; Cancel closes the window.
  dlg.SendMessage(WM_COMMANDHELP);
  EXPECT_EQ(grid.helps, 1);
  uitest::Click(dlg, IDCANCEL);
  uitest::Drain();
  // GetSafeHwnd gives null once no window is attached, so Cancel must destroy the modeless window
  // and not merely hide it.
  EXPECT_FALSE(dlg.GetSafeHwnd());
}

// An image with the enabled levels named.
std::unique_ptr<CRouterImage> LevelImage(DWORD enables, std::vector<const char*> names) {
  // Bit n of enables stands for level n: 0x0007 enables levels 0 to 2. A name may also be given to
  // a level whose bit is clear.
  auto image = std::make_unique<CRouterImage>();
  image->SetLevelEnableFlags(CNXBitFlag(enables));
  for (int level = 0; level < static_cast<int>(names.size()); ++level) image->SetLevelName(level, names[level]);
  return image;
}

std::vector<CString> ListTexts(CDialog& d) {
  std::vector<CString> texts;
  // A missing control or one of another type gives null here, and the caller then gets an empty
  // vector that fails its comparison instead of a crash.
  auto* list = dynamic_cast<CComboBox*>(d.GetDlgItem(CNX_SortByDialog::IDC_LEVELS));
  for (int i = 0; list && i < list->GetCount(); ++i) {
    CString text;
    list->GetLBText(i, text);
    texts.push_back(text);
  }
  return texts;
}

TEST(SortByDialog, PreselectionAndTheChosenOrder) {
  uitest::InitUi();
  using S = CNX_SortByDialog;
  // Levels 0 to 2 named L10, L2, L1; level 3 "Audio" is disabled.
  auto image = LevelImage(0x0007, {"L10", "L2", "L1", "Audio"});
  // One run of the dialog: preselected and level go in, choice and chosenLevel are expected back
  // after OK. As the rows show, choice 0 is the logical index, 1 the logical name and 2 the
  // physical index.
  struct Case {
    const char* name;
    int preselected, level;
    int checked;  // the button checked at start
    bool listEnabled;
    const char* selected;
    int click;  // 0: none
    int choice, chosenLevel;
  };
  // In the row with the disabled level, level 3 has no bit in 0x0007 and so no list entry. The
  // dialog falls back to the logical index and to the first entry, "L1", which is level 2, so it
  // returns 0 and 2.
  const Case cases[] = {
      {"name at once", 1, 0, S::IDC_LOGICAL_NAME, false, "L10", 0, 1, 0},
      {"index", 0, 2, S::IDC_LOGICAL_INDEX, false, "L1", 0, 0, 2},
      {"physical on level 1", 2, 1, S::IDC_PHYSICAL_INDEX, true, "L2", 0, 2, 1},
      {"physical on a disabled level", 2, 3, S::IDC_LOGICAL_INDEX, false, "L1", 0, 0, 2},
      {"physical chosen by the user", 0, 1, S::IDC_LOGICAL_INDEX, false, "L2", S::IDC_PHYSICAL_INDEX, 2, 1},
      {"name chosen by the user", 2, 0, S::IDC_PHYSICAL_INDEX, true, "L10", S::IDC_LOGICAL_NAME, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S dlg(image.get(), nullptr, c.preselected);
    dlg.SetLevel(c.level);
    uitest::ModalScript script;
    script.Dialog(S::IDD, [&](CDialog& d) {
      CString caption;
      d.GetWindowText(caption);
      EXPECT_STREQ(caption, "Print Database");
      // Numbers inside names sort by value, so "L10" comes last; a plain text sort would put it
      // before "L2". List position therefore differs from level number: entry 0 is level 2.
      EXPECT_EQ(ListTexts(d), (std::vector<CString>{"L1", "L2", "L10"}));
      for (int id : {S::IDC_LOGICAL_INDEX, S::IDC_LOGICAL_NAME, S::IDC_PHYSICAL_INDEX})
        EXPECT_EQ(uitest::Checked(d, id), id == c.checked) << id;
      EXPECT_EQ(uitest::Enabled(d, S::IDC_LEVELS), c.listEnabled);
      EXPECT_STREQ(uitest::Text(d, S::IDC_LEVELS), c.selected);
      if (c.click) {
        uitest::Click(d, c.click);
        // The level list matters only for the physical order, so each click must switch it on or
        // off to match.
        EXPECT_EQ(uitest::Enabled(d, S::IDC_LEVELS), c.click == S::IDC_PHYSICAL_INDEX);
      }
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetChoice(), c.choice);
    EXPECT_EQ(dlg.GetLevel(), c.chosenLevel);
  }
}

TEST(SortByDialog, PicksTheLevelFromTheListAndOpensItsHelp) {
  uitest::InitUi();
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  // Names that make the natural order circular still list every level once.
  auto image = LevelImage(0x003F, {"Video 2", " 1", "1", " A", "Video 10", "Video 2"});
  CNX_SortByDialog dlg(image.get(), nullptr, 2);
  dlg.SetLevel(0);
  uitest::ModalScript script;
  script.Dialog(CNX_SortByDialog::IDD, [&](CDialog& d) {
    // Six bits in 0x003F give six entries. "Video 2" names both level 0 and level 5, and neither
    // may be merged away.
    EXPECT_EQ(ListTexts(d).size(), 6u);
    uitest::PickCombo(d, CNX_SortByDialog::IDC_LEVELS, "Video 10");
    uitest::Click(d, CNX_LogicalDbDialog::IDC_HELP_BUTTON);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetChoice(), 2);
  // "Video 10" is the name of level 4; the result is the level number, not the place in the sorted
  // list.
  EXPECT_EQ(dlg.GetLevel(), 4);
  EXPECT_EQ(GetHelpState().topic, 731u);
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);

  // Cancel keeps the preselection.
  CNX_SortByDialog cancelled(image.get(), nullptr, 1);
  // Level 5 shares its name with level 0, so getting 5 back also shows that the level is not
  // looked up again by its text.
  cancelled.SetLevel(5);
  uitest::ModalScript again;
  again.Dialog(CNX_SortByDialog::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.GetLevel(), 5);
}

}  // namespace
