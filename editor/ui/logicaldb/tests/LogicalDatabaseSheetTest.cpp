// The "Edit Logical Database" sheet as a user drives it: the page it opens
// on, OK and Cancel, the count warnings and counters, the categories and
// indexes pages, the status names note, the Meshline page and the icons
// page, on a small database of three levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "platform/core/Paths.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_AddNewCatIdx.h"
#include "editor/ui/logicaldb/NX_EditCategories.h"
#include "editor/ui/logicaldb/NX_EditIcons.h"
#include "editor/ui/logicaldb/NX_EditIndexes.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinations.h"
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesDlg.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesGrid.h"
#include "editor/ui/logicaldb/NX_EditTieLines.h"
#include "editor/ui/logicaldb/NX_PromptToAddSpace.h"
#include "editor/ui/logicaldb/NX_TooManyCategoriesWarning.h"
#include "editor/ui/logicaldb/tests/LogicalGridTestSupport.h"
#include "editor/ui/tielines/NX_TieLineConnectionSortedList.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/widgets/NX_MyLBEditBox.h"
#include "editor/widgets/NX_MyListBox.h"
#include "editor/widgets/tests/IconResourceFiles.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/ui/UGArea.h"
#include "tools/demodb/DemoSite.h"

namespace {

using Sheet = CNX_EditLogicalDatabase;

// Gives a source or destination its name and icon, marks it valid on levels 0 to 2 (0x0007 sets
// bits 0, 1 and 2) and points it at physical index 0 on each of them. An icon of -1 means that the
// item has no icon, as the destinations in SetUp do.
void Name(CLogicalRouterObject* item, const char* name, int icon) {
  item->SetName(name);
  item->SetValidLevelFlags(CNXBitFlag(0x0007));
  for (int level = 0; level < 3; ++level) item->SetPhysicalIndex(level, 0);
  item->SetIcon(icon);
}

// Types a category's new name into the list's open editor and ends it
// with Return, answering the question whether to rename the names that use
// the category.
void EnterCategoryName(CNX_MyListBox* list, const char* name, int answer) {
  // The answer is queued before Return is sent, because Return is what brings up the question.
  // Typing first and scripting second keeps the script's life down to that one message box.
  uitest::Type(list->GetEditBox(), name);
  uitest::ModalScript script;
  script.MessageBox(nullptr, "Do you want to update the names of Sources and Destinations that use this Category?",
                    answer);
  uitest::Key(list->GetEditBox(), VK_RETURN);
  uitest::Drain();
  // A test's sheet is not the active window, so the editor never held
  // the focus it now loses: the list hears it as it would.
  if (list->GetEditIndex() >= 0)
    list->SendMessage(WM_COMMAND, MAKEWPARAM(CNX_MyListBox::kEditID, EN_KILLFOCUS),
                      static_cast<LPARAM>(list->GetEditBox()->m_hWnd));
  // Nothing pending means that the question did come up and took its answer. Without this check a
  // rename that never asked would pass unnoticed.
  EXPECT_EQ(script.Pending(), 0);
}

// Holds one small router image, device list, error list and icon list that outlive every sheet a
// test opens. A test can therefore run several sheets in a row on the same data, and read after
// each one what the sheet left behind.
class LogicalDatabaseSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    logicalgrid::AddResources(CResourceTable::Get());
    // The context and the image are told the same three levels and the same enable flags; a change
    // to one set has to be made in the other as well.
    m_context.SetLevels({"Video", "Audio", "Data"}, 0x0007);
    m_context.SetDatabasePath(testenv::MakeTempDir("sheet") + "/studio.da4");
    // The image has sixteen levels but only the first three are enabled and named, so the level
    // loops here stop at 3.
    m_image.SetLevelCount(16);
    m_image.SetLevelEnableFlags(CNXBitFlag(0x0007));
    const char* levels[] = {"Video", "Audio", "Data"};
    for (int level = 0; level < 3; ++level) {
      m_image.SetLevelName(level, levels[level]);
      m_image.SetPhysicalSourceCount(level, 16);
      m_image.SetPhysicalDestinationCount(level, 16);
    }
    m_image.SetLogicalSourceCount(4);
    m_image.SetLogicalDestinationCount(3);
    // The names are chosen to differ in what the categories reach: 'CAM 1' begins with the
    // category 'CAM ', while 'Cam 1X' differs from it in case and matches none.
    const char* sources[] = {"VTR 1", "VTR 2", "CAM 1", "Cam 1X"};
    // Icon 5 is used twice, by sources 0 and 2, and icons 3 and 8 once each. The icons tests count
    // on exactly this spread.
    const int sourceIcons[] = {5, 3, 5, 8};
    for (int i = 0; i < 4; ++i) Name(m_image.GetLogicalSource(i), sources[i], sourceIcons[i]);
    const char* destinations[] = {"VTR 12", "MON 1", "MON 2"};
    for (int i = 0; i < 3; ++i) Name(m_image.GetLogicalDestination(i), destinations[i], -1);
    // The trailing space belongs to the category: 'VTR 1' is the category 'VTR ' followed by the
    // index '1'. Look-ups in the tests have to spell it with the space.
    for (const char* category : {"VTR ", "CAM "}) m_image.GetCategoryNames().Add(category);
    // Ten digits and four letters make the 14 indexes that the counters and the delete test
    // expect.
    for (const char* index : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D"})
      m_image.GetIndexNames().Add(index);
    // The check runs only after the levels, names, categories and indexes are in place, since its
    // results are drawn from them. A test that replaces the image has to run it again.
    m_errors.SetRouterImage(&m_image);
    m_errors.CheckAll();
    for (int i = 0; i < 10; ++i) {
      // Each icon gets its own colour, from RGB(0, 100, 200) for icon 0 to RGB(180, 100, 110) for
      // icon 9, so the pictures can be told apart in a screenshot.
      HICON icon = wtest::MakeIcon(32, 32, RGB(20 * i, 100, 200 - 10 * i));
      m_icons.AddIcon(icon);
      // The test destroys its handle as soon as the icon is added, so the icon list must not
      // depend on that handle staying alive.
      DestroyIcon(icon);
    }
    m_iconHost.pIcons = &m_icons;
    // Counts the change reports coming from the sheet. Tests use the count to tell an edit of the
    // icon list from an attempt that changed nothing.
    m_iconHost.changed = [this] { ++m_changes; };
    // Each test starts from the shipped layout and no saved preferences.
    for (const char* file : {"editlog.ini", "editsour.prf", "editdest.prf", "statname.prf"})
      std::remove(GetUserDataFile(file).GetString());
  }
  // A help window opened by one test would otherwise still be there for the next.
  void TearDown() override { HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0); }

  // Opens the sheet on the page; the action drives it and ends it.
  INT_PTR Run(int nStartPage, const std::function<void(Sheet&)>& action, int nScreenSizeClass = 3) {
    // The script has to be in place before DoModal, which does not return until the action has
    // ended the sheet. The cast to a reference throws if the window that came up is not a Sheet,
    // so an action never works on the wrong window. An ASSERT inside an action leaves only that
    // action: the code after Run still executes.
    uitest::ModalScript script;
    script.Sheet("Edit Logical Database", [&](CWnd& wnd) { action(dynamic_cast<Sheet&>(wnd)); });
    Sheet sheet(&m_image, &m_devices, &m_errors, nullptr, "/opt/editlog.prf", nStartPage, nScreenSizeClass,
                m_iconHost);
    const INT_PTR result = sheet.DoModal();
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }
  // Sends what a click on OK would send but leaves the focus where it is. A test that depends on
  // the focus moving to the button has to set it itself.
  static void Ok(Sheet& sheet) { sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  // Cancel asks before it ends the sheet, so the Yes is scripted first. An action that only looks
  // at the sheet can end with this.
  static void CancelYes(Sheet& sheet) {
    uitest::ModalScript answer;
    answer.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  static void Picture(CWnd& wnd, const char* name) {
    EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  }
  // Selects the page as a user does: a click on its tab.
  static void Tab(Sheet& sheet, int page) {
    // The click goes to the middle of the tab's own rectangle, and the queue is drained so that
    // the page has changed by the time the caller looks at it.
    CTabCtrl* tab = sheet.GetTabControl();
    CRect rc;
    tab->GetItemRect(page, &rc);
    uitest::ClickAt(tab, rc.CenterPoint());
    uitest::Drain();
  }

  CWinApp m_app{"Sadira"};
  // The objects the sheet receives by address are members, so they are still alive when the sheet,
  // a local of Run, is destroyed.
  CNX_EditorContextFixture m_context;
  CRouterImage m_image;
  CNX_DeviceList m_devices;
  CNX_LogicalDatabaseErrors m_errors;
  CNX_IconsManager m_icons;
  Sheet::IconHost m_iconHost;
  int m_changes = 0;
};

// Each menu command leads to its own page. Command 170 has none and yields kNoStartPage, and a
// sheet started with that value opens on page 0, the sources.
TEST_F(LogicalDatabaseSheet, OpensOnTheCommandsPageAndItsTemplate) {
  struct Case {
    UINT command;
    int page;
    const char* caption;
  };
  const Case cases[] = {
      {169, 0, "Logical Sources"}, {139, 2, "Logical Destinations"}, {284, 3, "Categories"},
      {339, 4, "Indexes"},         {32825, 5, "Meshline"},            {170, 0, "Logical Sources"},
  };
  for (const Case& c : cases) {
    const int start = Sheet::StartPageForCommand(c.command);
    // The table lists the page that ends up open, so 170 needs its own expectation here: the start
    // page is kNoStartPage although the page shown is 0.
    EXPECT_EQ(start, c.command == 170 ? Sheet::kNoStartPage : c.page) << c.command;
    Run(start, [&](Sheet& sheet) {
      // The tab index and the page index are both checked, since a sheet could select the right
      // tab and still show another page.
      EXPECT_EQ(sheet.GetActiveIndex(), c.page) << c.command;
      EXPECT_EQ(sheet.GetActivePageIndex(), c.page) << c.command;
      EXPECT_STREQ(sheet.GetActivePage()->GetCaption(), c.caption);
      CancelYes(sheet);
    });
  }
  // The sources page's template follows the display.
  EXPECT_EQ(Sheet::SourcesTemplateFor(0), 169u);
  // Screen classes 0, 1 and 3 give templates 169, 234 and 235. Run passes class 3 unless told
  // otherwise, so the other tests see the sources page on template 235.
  EXPECT_EQ(Sheet::SourcesTemplateFor(1), 234u);
  EXPECT_EQ(Sheet::SourcesTemplateFor(3), 235u);
  // Goes beyond the static function: a sheet really opened for screen class 0 must have built its
  // sources page from template 169.
  Run(0, [&](Sheet& sheet) {
    EXPECT_EQ(sheet.GetSourcesPage().GetTemplate()->id, 169u);
    CancelYes(sheet);
  }, 0);
}

TEST_F(LogicalDatabaseSheet, HelpFollowsTheActivePage) {
  // One topic for each page, in tab order; a page added to or moved in the sheet needs its entry
  // here at the same position.
  const UINT topics[] = {717, 733, 714, 786, 712, 726, 851};
  Run(0, [&](Sheet& sheet) {
    for (int page = 0; page < Sheet::kPageCount; ++page) {
      Tab(sheet, page);
      ASSERT_EQ(sheet.GetActivePageIndex(), page);
      // The help command is sent to the page itself, as F1 on one of its controls would end up
      // there.
      sheet.GetActivePage()->SendMessage(WM_COMMANDHELP, 0, 0);
      EXPECT_EQ(GetHelpState().topic, topics[page]) << page;
    }
    // The loop left the last page active, so the sheet's own Help button must give that page's
    // topic, 851, again.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
    EXPECT_EQ(GetHelpState().topic, 851u);
    CancelYes(sheet);
  });
  // Page numbers run from 0 to 6, so 7 is past the last one and gets the general topic 722.
  EXPECT_EQ(Sheet::HelpTopicFor(7), 722u);
}

// There are three ways out, the Cancel button, the system menu's close command and a bare
// WM_CLOSE, and each has to ask. No must leave both the window and the edit alone; Yes ends the
// sheet with IDCANCEL.
TEST_F(LogicalDatabaseSheet, CancelAsksAndNoKeepsEveryEditTheCloseBoxToo) {
  const INT_PTR result = Run(2, [&](Sheet& sheet) {
    // The edit is made straight in the image the sheet works on, so the test needs no grid to see
    // whether a refused Cancel undoes it.
    m_image.GetLogicalDestination(1)->SetName("MON 9");
    {
      // Each answer lives in its own block, so that it is gone before the next script for the same
      // question is made.
      uitest::ModalScript answer;
      answer.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDNO);
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_STREQ(m_image.GetLogicalDestination(1)->GetName(), "MON 9");
    {
      uitest::ModalScript answer;
      answer.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDNO);
      sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(sheet.IsWindowVisible());
    uitest::ModalScript answer;
    answer.MessageBox(nullptr, "Are you sure you want to exit and lose changes?", IDYES);
    sheet.SendMessage(WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(result, IDCANCEL);
}

// The result is a flag, not a count of devices. Types 0x33, 0x34 and 0x39 set it, while 0x35, 0x36
// and 0x37 do not, and a list that mixes both kinds, as {0x35, 0x34} does, still gives 1.
TEST_F(LogicalDatabaseSheet, MasterControlFlagCountsOnlyItsOwnDeviceTypes) {
  struct Case {
    std::vector<int> types;
    int flag;
  };
  const Case cases[] = {{{0x35, 0x36, 0x37}, 0}, {{0x35, 0x34}, 1}, {{0x33}, 1}, {{0x39}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    CNX_DeviceList devices;
    for (int type : c.types) {
      auto* device = new CNX_DownloadableDevice;
      device->SetDeviceType(type);
      devices.AddDevice(device);
    }
    // The sheet is never shown: the flag can be asked for as soon as the sheet is constructed with
    // its device list.
    Sheet sheet(&m_image, &devices, &m_errors, nullptr, "", 0, 3, m_iconHost);
    EXPECT_EQ(sheet.HasMasterControl(), c.flag) << c.types.size();
  }
}

// The warnings belong to exact counts and not to ranges: categories warn at 16 and 48, indexes at
// 17 and 48. The next count up, 17 or 49 for categories, stays silent.
TEST_F(LogicalDatabaseSheet, CountWarningsComeAtTheirCountsEachTime) {
  struct Case {
    BOOL categories;
    int count;
    bool warns;
  };
  // The second 16 for categories comes after 49 and must warn again: a warning already given is
  // not remembered.
  const Case cases[] = {{TRUE, 15, false}, {TRUE, 16, true},  {TRUE, 17, false}, {TRUE, 48, true},
                        {TRUE, 49, false}, {TRUE, 16, true},  {FALSE, 16, false}, {FALSE, 17, true},
                        {FALSE, 48, true}, {FALSE, 49, false}};
  Run(1, [&](Sheet& sheet) {
    for (const Case& c : cases) {
      uitest::ModalScript script;
      if (c.warns) {
        // The dialog is scripted only where one is due. In those cases the check below fails if it
        // did not appear.
        script.Dialog(CNX_TooManyCategoriesWarning::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
      }
      if (c.categories) sheet.SetCategoryCount(c.count);
      else sheet.SetIndexCount(c.count);
      EXPECT_EQ(script.Pending(), 0) << c.count;
    }
    CancelYes(sheet);
  });
}

// The counts the pages paint read as texts of the page, with the counts
// they show; no label of the table is left to read another.
TEST_F(LogicalDatabaseSheet, ThePaintedCountsReadAsTextsOfTheirPages) {
  struct Case {
    int page;
    std::vector<std::string> texts;
  };
  // The two grid pages show all four counts, the categories and indexes pages only their own. The
  // lists are compared in order, so a surplus, stale or swapped text also fails.
  const Case cases[] = {
      {Sheet::kSources,
       {"Number of Categories: 2", "Number of Indexes: 14", "Number of Warnings: 12", "Number of Errors: 9"}},
      {Sheet::kDestinations,
       {"Number of Categories: 2", "Number of Indexes: 14", "Number of Warnings: 12", "Number of Errors: 9"}},
      {Sheet::kCategories, {"Number of Categories: 2"}},
      {Sheet::kIndexes, {"Number of Indexes: 14"}},
  };
  Run(0, [&](Sheet& sheet) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.page);
      Tab(sheet, c.page);
      const uitest::AccessibleNode page = uitest::ReadAccessible(sheet.GetActivePage());
      std::vector<std::string> counts;
      // rfind with position 0 matches only at the start of the name, which picks the counter texts
      // out of the page's other labels.
      for (const uitest::AccessibleNode* text : uitest::FindAllAccessible(page, "StaticText"))
        if (text->name.rfind("Number of", 0) == 0) counts.push_back(text->name);
      EXPECT_EQ(counts, c.texts) << uitest::DumpAccessible(page);
    }
    Ok(sheet);
  });
}

// The colour of a count follows the same limits as the warnings: up to 16 is black, 17 to 48 is
// yellow and 49 or more is red. Both sides of each limit are checked.
TEST_F(LogicalDatabaseSheet, SourcesPageCountersAndTheirColours) {
  EXPECT_EQ(CNX_EditLogicalItemsPage::CountColor(16), RGB(0, 0, 0));
  EXPECT_EQ(CNX_EditLogicalItemsPage::CountColor(17), RGB(255, 255, 128));
  EXPECT_EQ(CNX_EditLogicalItemsPage::CountColor(48), RGB(255, 255, 128));
  EXPECT_EQ(CNX_EditLogicalItemsPage::CountColor(49), RGB(255, 0, 0));
  Run(0, [&](Sheet& sheet) {
    CNX_EditLogicalSources& page = sheet.GetSourcesPage();
    ASSERT_TRUE(page.GetGrid());
    EXPECT_EQ(page.GetCount(CNX_EditLogicalItemsPage::kCategories), 2);
    EXPECT_EQ(page.GetCount(CNX_EditLogicalItemsPage::kIndexes), 14);
    CRect rect;
    CString text;
    COLORREF colour = 0;
    // GetCounterLook tells by its result whether the counter is painted at all; rectangle, text
    // and colour matter only when it returns true.
    EXPECT_TRUE(page.GetCounterLook(CNX_EditLogicalItemsPage::kCategories, rect, text, colour));
    EXPECT_STREQ(text, "Number of Categories: 2");
    EXPECT_FALSE(rect.IsRectEmpty());
    // With no warnings and no errors the lower counters are not painted.
    page.SetWarningCount(0);
    page.SetErrorCount(0);
    EXPECT_FALSE(page.GetCounterLook(CNX_EditLogicalItemsPage::kWarnings, rect, text, colour));
    EXPECT_FALSE(page.GetCounterLook(CNX_EditLogicalItemsPage::kErrors, rect, text, colour));
    // Errors are red from the first one on. The limits of 16 and 48 do not apply to them: two
    // errors already give RGB(255, 0, 0).
    page.SetErrorCount(2);
    EXPECT_TRUE(page.GetCounterLook(CNX_EditLogicalItemsPage::kErrors, rect, text, colour));
    EXPECT_STREQ(text, "Number of Errors: 2");
    EXPECT_EQ(colour, RGB(255, 0, 0));
    // The destinations page builds its grid when first shown.
    EXPECT_FALSE(sheet.GetDestinationsPage().GetGrid());
    // The grid appears with the first visit, so code that reaches for the destinations grid before
    // its tab has been shown must be ready for null.
    Tab(sheet, Sheet::kDestinations);
    EXPECT_TRUE(sheet.GetDestinationsPage().GetGrid());
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "logical-sheet-destinations.png");
    Tab(sheet, Sheet::kSources);
    Picture(sheet, "logical-sheet-sources.png");
    Ok(sheet);
  });
  // The pages wrote their preferences on closing.
  for (const char* file : {"editsour.prf", "editdest.prf"}) {
    // SetUp removed both files, so being able to open them proves that this sheet wrote them. The
    // destinations page was shown above and so had preferences of its own to save.
    FILE* written = std::fopen(GetUserDataFile(file).GetString(), "rb");
    EXPECT_TRUE(written) << file;
    if (written) std::fclose(written);
  }
}

TEST_F(LogicalDatabaseSheet, OkAfterAnEntryEndsTheSheetUnlessADuplicateIsStored) {
  // Enter stores an entry and opens the next name; OK then ends the sheet
  // with the entry kept: when it is clicked (a real click gives the button
  // the focus first, which cancels the open edit; the harness's clicks do
  // not move the focus, so the test does), after Escape, or after a level
  // entry. Only a duplicate name the grid stored keeps the page, and so the
  // sheet, open.
  enum Ending { kClickOk, kEscapeThenOk };
  // One way through the grid: the column clicked in row 0, the text typed there, how the sheet is
  // then ended and what DoModal has to return.
  struct Case {
    const char* name;
    int col;
    const char* typed;
    Ending ending;
    INT_PTR result;
  };
  // Column 4 is level 2 in the sheet's layout.
  const Case cases[] = {
      {"rename, OK clicked", 0, "VTR 9", kClickOk, IDOK},
      {"rename, Escape, OK", 0, "VTR 9", kEscapeThenOk, IDOK},
      {"level entry, OK clicked", 4, "5", kClickOk, IDOK},
      {"level entry, Escape, OK", 4, "5", kEscapeThenOk, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The image lasts through the whole loop, so both values that a case may change are put back
    // first. Otherwise the second rename would find 'VTR 9' already there.
    m_image.GetLogicalSource(0)->SetName("VTR 1");
    m_image.GetLogicalSource(0)->SetPhysicalIndex(2, 0);
    bool bStayedOpen = false;
    const INT_PTR result = Run(0, [&](Sheet& sheet) {
      CNX_EditLogicalGrid* grid = sheet.GetSourcesPage().GetGrid();
      ASSERT_TRUE(grid);
      gridtest::ClickCell(*grid, c.col, 0);
      ASSERT_TRUE(grid->IsEditing());
      gridtest::TypeAndEnter(*grid, c.typed);
      uitest::Drain();
      if (c.ending == kClickOk) {
        // Setting the focus stands in for a real click: it takes the focus from the editor that
        // Enter opened on the next name, and so closes that editor before OK is handled.
        sheet.GetDlgItem(IDOK)->SetFocus();
        uitest::Click(sheet, IDOK);
      } else {
        if (grid->IsEditing()) uitest::Key(grid->GetEditClass(), VK_ESCAPE);
        uitest::Drain();
        Ok(sheet);
      }
      uitest::Drain();
      // The handle is tested first, because a sheet that has ended may have no window left to ask.
      // A sheet that is still up is noted and then cancelled, so that a failure does not leave
      // DoModal waiting.
      if (sheet.GetSafeHwnd() && sheet.IsWindowVisible()) {
        bStayedOpen = true;
        CancelYes(sheet);
      }
    });
    EXPECT_FALSE(bStayedOpen);
    EXPECT_EQ(result, c.result);
    // The grid counts physical inputs from 1 and the image from 0, so the typed '5' is stored as
    // 4.
    if (c.col == 0) EXPECT_STREQ(m_image.GetLogicalSource(0)->GetName(), "VTR 9");
    else EXPECT_EQ(m_image.GetLogicalSource(0)->GetPhysicalIndex(2), 4);
  }
  // A refused duplicate, then Escape: the stored name is still VTR 1, so
  // nothing is pending and OK ends the sheet.
  const INT_PTR result = Run(0, [&](Sheet& sheet) {
    CNX_EditLogicalGrid* grid = sheet.GetSourcesPage().GetGrid();
    ASSERT_TRUE(grid);
    gridtest::ClickCell(*grid, 0, 0);
    {
      uitest::ModalScript script;
      script.MessageBox("Duplicate Name",
                        "The name \"VTR 2\" is already assigned to source 2.\nPlease choose a different name.", IDOK);
      gridtest::TypeAndEnter(*grid, "VTR 2");
      uitest::Drain();
    }
    // A refused name leaves the editor open on the same cell for another try, so there must be
    // something for Escape to cancel.
    ASSERT_TRUE(grid->IsEditing());
    uitest::Key(grid->GetEditClass(), VK_ESCAPE);
    uitest::Drain();
    Ok(sheet);
    uitest::Drain();
    if (sheet.GetSafeHwnd() && sheet.IsWindowVisible()) {
      ADD_FAILURE() << "the sheet stayed open";
      CancelYes(sheet);
    }
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(m_image.GetLogicalSource(0)->GetName(), "VTR 1");
  // "CAM1" becomes "CAM 1" as it is stored (Yes to the space), the name of source 3: the
  // duplicate is stored, so after Escape the page keeps the user.
  bool bStayedOpen = false;
  Run(0, [&](Sheet& sheet) {
    CNX_EditLogicalGrid* grid = sheet.GetSourcesPage().GetGrid();
    ASSERT_TRUE(grid);
    gridtest::ClickCell(*grid, 0, 0);
    {
      uitest::ModalScript script;
      // Two questions follow one Enter, in this order: first the offer to add the space, then the
      // duplicate message, which already quotes the name with its space.
      script.Dialog(CNX_PromptToAddSpace::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
      script.MessageBox("Duplicate Name",
                        "The name \"CAM 1\" is already assigned to source 3.\nPlease choose a different name.", IDOK);
      gridtest::TypeAndEnter(*grid, "CAM1");
      uitest::Drain();
    }
    if (grid->IsEditing()) uitest::Key(grid->GetEditClass(), VK_ESCAPE);
    uitest::Drain();
    Ok(sheet);
    uitest::Drain();
    // Here staying open is the wanted outcome. It is recorded inside the action, since the sheet
    // is gone by the time Run returns, and the sheet is then cancelled to let Run return at all.
    bStayedOpen = sheet.GetSafeHwnd() && sheet.IsWindowVisible();
    if (bStayedOpen) CancelYes(sheet);
  });
  EXPECT_TRUE(bStayedOpen);
}

TEST_F(LogicalDatabaseSheet, OnTheDemoASourceIsRenamedWithTheKeyboardOnly) {
  // From the sheet's first focus: one Tab into the Sources grid, Down to the
  // second source, type its new name, Return to store it (Escape leaves the
  // next name the grid opens), then Tab to OK and Space.
  demosite::BuildImage(m_image);
  // The demo database has replaced the image built in SetUp, so the errors found there no longer
  // fit and are worked out anew.
  m_errors.CheckAll();
  const INT_PTR result = Run(0, [&](Sheet& sheet) {
    // The focus is looked up again for every key, as a keyboard user's keys go wherever the focus
    // is by then. A window kept from an earlier step could be the wrong one once Tab has moved on
    // or an editor has opened.
    auto focused = [&] { return uitest::FocusIn(sheet); };
    auto press = [&](UINT vk, UINT mods = 0) {
      uitest::Key(focused(), vk, mods);
      uitest::Drain();
    };
    CNX_EditLogicalGrid* grid = sheet.GetSourcesPage().GetGrid();
    ASSERT_TRUE(grid);
    int tabs = 0;
    // The limit of eight only keeps a broken tab order from looping for ever. The real demand
    // comes after the loop: one Tab at most.
    for (; tabs < 8 && focused() != grid->m_CUGGrid; ++tabs) press(VK_TAB);
    ASSERT_EQ(focused(), grid->m_CUGGrid) << "Tab never reached the grid";
    EXPECT_LE(tabs, 1) << "the page's controls come after the tabs, before OK, Cancel and Help";
    ASSERT_EQ(grid->GetCurrentCol(), 0);
    ASSERT_EQ(grid->GetCurrentRow(), 0);
    press(VK_DOWN);
    // A source takes up two grid rows, so the row is halved to get the source: rows 2 and 3 both
    // belong to source 1.
    ASSERT_EQ(grid->GetCurrentRow() / 2, 1) << "Down goes to the next source";
    // The characters are sent one by one because the first of them starts the edit, and the rest
    // have to follow the focus into the editor.
    for (const char* c : {"C", "A", "M", " ", "7"}) uitest::Type(focused(), c);
    ASSERT_TRUE(grid->IsEditing()) << "typing starts the edit";
    press(VK_RETURN);
    if (grid->IsEditing()) press(VK_ESCAPE);
    EXPECT_FALSE(grid->IsEditing());
    // The same bounded walk as before, now to the OK button, which shows that the grid lets the
    // focus out again.
    for (int i = 0; i < 8 && focused() != sheet.GetDlgItem(IDOK); ++i) press(VK_TAB);
    ASSERT_EQ(focused(), sheet.GetDlgItem(IDOK));
    press(VK_SPACE);
    if (sheet.GetSafeHwnd() && sheet.IsWindowVisible()) {
      ADD_FAILURE() << "OK did not end the sheet";
      CancelYes(sheet);
    }
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(m_image.GetLogicalSource(1)->GetName(), "CAM 7");
  // The neighbour above keeps its demo name, which shows that Down moved to the second source
  // before the typing began.
  EXPECT_STREQ(m_image.GetLogicalSource(0)->GetName(), "CAM 1");
}

// The switch is a preference and not part of the edited database, so Cancel does not take it back.
TEST_F(LogicalDatabaseSheet, AutoGenerateSwitchIsWrittenAfterOkAndAfterCancel) {
  for (bool ok : {true, false}) {
    // Both passes have to start without the file. Without one the switch reads as 1, and the 0
    // left by the first pass would spoil the second.
    std::remove(GetUserDataFile("editlog.ini").GetString());
    EXPECT_EQ(Sheet::ReadAutoGenerateSwitch(), 1);
    Run(Sheet::kCategories, [&](Sheet& sheet) {
      EXPECT_TRUE(uitest::Checked(sheet.GetCategoriesPage(), CNX_EditCategories::IDC_AUTO_GENERATE));
      uitest::Click(sheet.GetCategoriesPage(), CNX_EditCategories::IDC_AUTO_GENERATE);
      EXPECT_EQ(sheet.GetAutoGenerateCategories(), 0);
      if (ok) Ok(sheet);
      else CancelYes(sheet);
    });
    EXPECT_EQ(Sheet::ReadAutoGenerateSwitch(), 0) << ok;
  }
}

TEST_F(LogicalDatabaseSheet, RenamingACategoryOffersToRenameItsNames) {
  for (int answer : {IDYES, IDNO}) {
    // Both passes need the 'VTR ' category and its names, so the image is copied here and put back
    // at the end of the pass.
    CRouterImage before(m_image);
    Run(Sheet::kCategories, [&](Sheet& sheet) {
      CNX_EditCategories& page = sheet.GetCategoriesPage();
      CNX_MyListBox* list = page.GetNameList();
      ASSERT_EQ(list->GetCount(), 2);
      list->ClearSelection();
      // The item is selected through the list, and the notification a user's click would cause is
      // then sent to the page, so that the page takes up the new selection before the edit starts.
      list->Select(list->FindStringExact(-1, "VTR "), TRUE);
      page.SendMessage(WM_COMMAND, MAKEWPARAM(CNX_EditNameListPage::IDC_NAME_LIST, LBN_SELCHANGE),
                       static_cast<LPARAM>(list->m_hWnd));
      // 'VTR 12' leaves the editor 6 characters.
      list->StartEdit();
      // A full name holds 8 characters. The longest name in the category is 'VTR 12', whose '12'
      // takes 2 of them, which leaves 6 for the category. 'Tape ' has 5 and fits, giving 'Tape
      // 12'.
      EXPECT_EQ(page.GetEditLimit(), 6);
      ASSERT_TRUE(list->GetEditBox());
      EnterCategoryName(list, "Tape ", answer);
      Ok(sheet);
    });
    int id = -1;
    EXPECT_TRUE(m_image.GetCategoryNames().FindByName("Tape ", &id, 1) >= 0 || id >= 0);
    // The category itself is renamed whatever the answer is. Yes carries its sources and
    // destinations along, each keeping what followed the old category, while No leaves them under
    // their old names.
    if (answer == IDYES) {
      EXPECT_STREQ(m_image.GetLogicalSource(0)->GetName(), "Tape 1");
      EXPECT_STREQ(m_image.GetLogicalSource(1)->GetName(), "Tape 2");
      EXPECT_STREQ(m_image.GetLogicalDestination(0)->GetName(), "Tape 12");
    } else {
      EXPECT_STREQ(m_image.GetLogicalSource(0)->GetName(), "VTR 1");
      EXPECT_STREQ(m_image.GetLogicalSource(1)->GetName(), "VTR 2");
    }
    m_image = before;
  }
}

// A new category names nothing yet: names that begin with "New" are not
// its own, so they neither shorten its editor nor take its new name.
TEST_F(LogicalDatabaseSheet, ANewCategoryAffectsNoNamesThatBeginWithNew) {
  // Both names begin with the letters 'New', which is what would tie them to a fresh category if
  // it were matched by its provisional text.
  Name(m_image.GetLogicalSource(0), "News 1", 5);
  Name(m_image.GetLogicalSource(1), "News 2", 3);
  Run(Sheet::kCategories, [&](Sheet& sheet) {
    CNX_EditCategories& page = sheet.GetCategoriesPage();
    CNX_MyListBox* list = page.GetNameList();
    uitest::Click(page, CNX_EditCategories::IDC_NEW);
    ASSERT_TRUE(list->GetEditBox());
    for (int id : {CNX_EditCategories::IDC_SOURCES_AFFECTED, CNX_EditCategories::IDC_DESTINATIONS_AFFECTED})
      EXPECT_EQ(static_cast<CListBox*>(page.GetDlgItem(id))->GetCount(), 0) << id;
    // With no name attached, nothing is taken off the 8 characters. Had 'News 1' counted as a
    // user, the part after 'New' would have shortened the limit.
    EXPECT_EQ(page.GetEditLimit(), 8);
    // The question comes even though no name is affected, and the test answers Yes on purpose:
    // that is the answer that would rename 'News 1' and 'News 2' if they were wrongly matched.
    EnterCategoryName(list, "Tape ", IDYES);
    Ok(sheet);
  });
  int id = -1;
  // 'VTR ' and 'CAM ' and the renamed newcomer share one list, so this look-up shows that the new
  // name was stored under its final text.
  EXPECT_EQ(m_image.GetCategoryNames().FindByName("Tape ", &id, 1), 1);
  EXPECT_STREQ(m_image.GetLogicalSource(0)->GetName(), "News 1");
  EXPECT_STREQ(m_image.GetLogicalSource(1)->GetName(), "News 2");
}

TEST_F(LogicalDatabaseSheet, ErrorsAreaListsTheNamesNoCategoryReaches) {
  Run(Sheet::kCategories, [&](Sheet& sheet) {
    CNX_EditCategories& page = sheet.GetCategoriesPage();
    // 'Cam 1X' and the two monitors have no known category.
    EXPECT_EQ(page.GetInaccessibleCount(TRUE), 1);
    // 'VTR 12' is not among the two, although no index '12' is listed: the indexes '1' and '2' are
    // enough to reach it.
    EXPECT_EQ(page.GetInaccessibleCount(FALSE), 2);
    EXPECT_STREQ(uitest::Text(page, CNX_EditNameListPage::IDC_DESTINATIONS_COUNT), "2 Not Accessible");
    EXPECT_TRUE(uitest::Visible(page, CNX_EditNameListPage::IDC_ERRORS_GROUP));
    Picture(sheet, "logical-sheet-categories.png");
    // A double-click on 'Cam 1X' suggests the whole name and no index.
    CNX_MyListBox* inaccessible = page.GetInaccessibleList(TRUE);
    inaccessible->SetCurSel(0);
    uitest::ModalScript script;
    script.Dialog(CNX_AddNewCatIdx::IDD, [](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, CNX_AddNewCatIdx::IDC_CATEGORY), "Cam 1X");
      EXPECT_STREQ(uitest::Text(d, CNX_AddNewCatIdx::IDC_INDEX), "");
      uitest::Click(d, IDOK);
    });
    // The message is the one the list sends its page on a double-click, with the list's control
    // number. Item 0 was selected first, as the page reads from the list which name is meant.
    page.SendMessage(CNX_MyListBox::WM_LIST_DBLCLK, CNX_EditNameListPage::IDC_INACCESSIBLE_SOURCES, 0);
    EXPECT_EQ(script.Pending(), 0);
    // With 'Cam 1X' accepted as a category of its own the source can be reached, so the count
    // drops to 0 and the sources' part of the errors area is hidden.
    EXPECT_EQ(page.GetInaccessibleCount(TRUE), 0);
    EXPECT_FALSE(uitest::Visible(page, CNX_EditNameListPage::IDC_SOURCES_GROUP));
    Ok(sheet);
  });
}

// Both passes delete the same index, 'A'. Only the device list differs, and with it the question
// asked and whether the note on the page is shown.
TEST_F(LogicalDatabaseSheet, DeletingADefaultIndexWithMasterControlAsksItsOwnQuestion) {
  for (bool master : {true, false}) {
    m_devices.RemoveAll();
    if (master) {
      auto* panel = new CNX_DownloadableDevice;
      // Type 0x34 is one of those that set the sheet's master control flag. The list is emptied at
      // the top of each pass, so the second one runs without it.
      panel->SetDeviceType(0x34);
      m_devices.AddDevice(panel);
    }
    Run(Sheet::kIndexes, [&](Sheet& sheet) {
      CNX_EditIndexes& page = sheet.GetIndexesPage();
      EXPECT_EQ(uitest::Visible(page, CNX_EditIndexes::IDC_NOTE), master);
      CNX_MyListBox* list = page.GetNameList();
      list->ClearSelection();
      list->Select(list->FindStringExact(-1, "A"), TRUE);
      uitest::ModalScript script;
      script.MessageBox(nullptr,
                        master ? "Default Indices 0-9 and A-D are required by Vestra\nMaster Control Panels. Deleting "
                                 "any of these required\nindices can lead to unexpected results.  Do you wish\nto "
                                 "delete currently selected Index now? (Y/N)"
                               : "Are you sure you want to delete the currently selected Index?",
                        IDNO);
      page.OnDelete();
      EXPECT_EQ(script.Pending(), 0);
      // The answer was No, so all 14 indexes are still there. That also lets the second pass find
      // 'A' again.
      EXPECT_EQ(list->GetCount(), 14);
      Ok(sheet);
    });
  }
  // The comparison minds case: 'D' is a default index, 'a' is not, although 'A' is.
  EXPECT_FALSE(CNX_EditIndexes::IsDefaultIndex("a"));
  EXPECT_TRUE(CNX_EditIndexes::IsDefaultIndex("D"));
}

TEST_F(LogicalDatabaseSheet, HidingTheStatusNamesNoteLastsUntilTheGridDefaults) {
  Run(Sheet::kStatusNames, [&](Sheet& sheet) {
    CNX_EditStatusNamesDlg& page = sheet.GetStatusNamesPage();
    ASSERT_TRUE(page.GetGrid());
    EXPECT_TRUE(uitest::Visible(page, CNX_EditStatusNamesDlg::IDC_NOTE));
    Picture(sheet, "logical-sheet-status-names.png");
    uitest::Click(page, CNX_EditStatusNamesDlg::IDC_HIDE_NOTE);
    EXPECT_FALSE(uitest::Visible(page, CNX_EditStatusNamesDlg::IDC_NOTE));
    EXPECT_FALSE(uitest::Visible(page, CNX_EditStatusNamesDlg::IDC_HIDE_NOTE));
    Ok(sheet);
  });
  // A second sheet is opened to show that the hidden note is remembered beyond the sheet in which
  // it was hidden.
  Run(Sheet::kStatusNames, [&](Sheet& sheet) {
    CNX_EditStatusNamesDlg& page = sheet.GetStatusNamesPage();
    EXPECT_FALSE(uitest::Visible(page, CNX_EditStatusNamesDlg::IDC_NOTE));
    // Showing the note again must also clear the check box. Otherwise the box would claim that the
    // note is hidden while it stands on the page.
    sheet.ShowStatusNamesNote();
    EXPECT_TRUE(uitest::Visible(page, CNX_EditStatusNamesDlg::IDC_NOTE));
    EXPECT_FALSE(uitest::Checked(page, CNX_EditStatusNamesDlg::IDC_HIDE_NOTE));
    // Another page asks for a cell: the page comes forward with it.
    Tab(sheet, Sheet::kSources);
    // The arguments are column first, then row. The call is made from the sources page, so it has
    // to bring the status names page forward as well as move the grid's current cell.
    sheet.ShowStatusNameCell(1, 5);
    EXPECT_EQ(sheet.GetActivePageIndex(), Sheet::kStatusNames);
    EXPECT_EQ(page.GetGrid()->GetCurrentCol(), 1);
    EXPECT_EQ(page.GetGrid()->GetCurrentRow(), 5);
    Ok(sheet);
  });
}

TEST_F(LogicalDatabaseSheet, MeshlineWithoutFramesListsNoThreadsAndOkLeavesTheDevices) {
  // A copy taken before the sheet opens. OK stores what the pages hold, and with no frames there
  // is nothing that may alter the device list.
  const CNX_DeviceList before(m_devices);
  Run(Sheet::kTieLines, [&](Sheet& sheet) {
    CNX_EditTieLines& page = sheet.GetTieLinesPage();
    EXPECT_STREQ(uitest::Text(page, CNX_EditTieLines::IDC_COUNT), "No Threads");
    EXPECT_FALSE(uitest::Enabled(page, CNX_EditTieLines::IDC_EDIT));
    // Disabled and hidden are different states here: the advance button stays in view but cannot
    // be used, whereas the print button is not shown at all.
    EXPECT_FALSE(uitest::Enabled(page, CNX_EditTieLines::IDC_ADVANCE));
    EXPECT_TRUE(uitest::Visible(page, CNX_EditTieLines::IDC_ADVANCE));
    EXPECT_FALSE(uitest::Visible(page, CNX_EditTieLines::IDC_PRINT));
    uitest::Click(page, CNX_EditTieLines::IDC_DETAIL);
    EXPECT_STREQ(uitest::Text(page, CNX_EditTieLines::IDC_DETAIL), "<< Hide");
    uitest::ModalScript script;
    script.MessageBox(nullptr, "Please select a thread.", IDOK);
    // The handler is called directly with no thread selected; it must ask for a selection and stop
    // there.
    page.OnDelete();
    EXPECT_EQ(script.Pending(), 0);
    Picture(sheet, "logical-sheet-meshline.png");
    Ok(sheet);
  });
  EXPECT_TRUE(m_devices == before);
}

// Icons are referred to by number, so taking one out shifts all later ones down. Every item that
// used a later icon has to be renumbered with them, or it would show its neighbour's picture.
TEST_F(LogicalDatabaseSheet, RemovingAnIconKeepsEveryItemsPicture) {
  Run(Sheet::kIcons, [&](Sheet& sheet) {
    CNX_EditIcons& page = sheet.GetIconsPage();
    auto* icons = dynamic_cast<CListCtrl*>(page.GetDlgItem(CNX_EditIcons::IDC_ICONS));
    ASSERT_TRUE(icons);
    ASSERT_EQ(icons->GetItemCount(), 10);
    // A click on icon 5 lists the two sources that use it.
    icons->SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    page.ShowAffected();
    auto* sources = dynamic_cast<CListCtrl*>(page.GetDlgItem(CNX_EditIcons::IDC_AFFECTED_SOURCES));
    auto* destinations = dynamic_cast<CListCtrl*>(page.GetDlgItem(CNX_EditIcons::IDC_AFFECTED_DESTINATIONS));
    EXPECT_EQ(sources->GetItemCount(), 2);
    EXPECT_EQ(destinations->GetItemCount(), 0);
    // The selection is cleared so that Replace is called with no icon selected. It wants exactly
    // one, so none at all is refused with the same message as several.
    icons->SetItemState(5, 0, LVIS_SELECTED);
    {
      uitest::ModalScript script;
      script.MessageBox(nullptr, "You can only replace a single icon at a time.", IDOK);
      page.OnReplace();
      EXPECT_EQ(script.Pending(), 0);
    }
    icons->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    page.OnRemove();
    ASSERT_EQ(icons->GetItemCount(), 9);
    // The captions are numbered afresh after the removal and run from 'Icon 000' to 'Icon 008'
    // without a gap where icon 3 was.
    for (int i = 0; i < 9; ++i) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "Icon %03d", i);
      EXPECT_STREQ(icons->GetItemText(i, 0), expected);
    }
    Picture(sheet, "logical-sheet-icons.png");
    CancelYes(sheet);
  });
  // The sheet was cancelled, yet the icon stays removed and the change was reported: Cancel does
  // not bring icons back.
  EXPECT_EQ(m_icons.GetIconCount(), 9);
  EXPECT_GT(m_changes, 0);
  // The working image was renumbered: icon 5 is now 4, icon 3 is gone,
  // icon 8 is 7.
  EXPECT_EQ(m_image.GetLogicalSource(0)->GetIcon(), 4);
  EXPECT_EQ(m_image.GetLogicalSource(1)->GetIcon(), -1);
  EXPECT_EQ(m_image.GetLogicalSource(3)->GetIcon(), 7);
}

TEST_F(LogicalDatabaseSheet, AddMultipleStopsAtAThousandIcons) {
  const std::string path = testenv::MakeTempDir("icons") + "/five.dll";
  // The library holds five icons, one for each colour, which is more than the two places that will
  // be left.
  ASSERT_TRUE(icontest::WriteBytes(path, icontest::LibraryFile({0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0xFFFF00})));
  // SetUp has already added ten, so the loop starts from the current count and stops at 998, two
  // short of the limit.
  for (int i = m_icons.GetIconCount(); i < 998; ++i) {
    HICON icon = wtest::MakeIcon(32, 32, RGB(i % 256, 0, 0));
    m_icons.AddIcon(icon);
    DestroyIcon(icon);
  }
  Run(Sheet::kIcons, [&](Sheet& sheet) {
    CNX_EditIcons& page = sheet.GetIconsPage();
    EXPECT_TRUE(uitest::Enabled(page, CNX_EditIcons::IDC_ADD_MULTIPLE));
    uitest::ModalScript script;
    script.FileDialog(path.c_str());
    uitest::Click(page, CNX_EditIcons::IDC_ADD_MULTIPLE);
    EXPECT_EQ(script.Pending(), 0);
    // 998 icons and two of the five reach the limit of 1000. The commands that would add to the
    // list are then disabled, while importing an image stays available.
    for (int id : {CNX_EditIcons::IDC_ADD, CNX_EditIcons::IDC_ADD_MULTIPLE, CNX_EditIcons::IDC_IMPORT})
      EXPECT_FALSE(uitest::Enabled(page, id)) << id;
    EXPECT_TRUE(uitest::Enabled(page, CNX_EditIcons::IDC_IMPORT_IMAGE));
    Ok(sheet);
  });
  EXPECT_EQ(m_icons.GetIconCount(), 1000);
}

// Reset leaves no icon selected: the affected lists must not go on naming
// the users of the icon that was selected before.
TEST_F(LogicalDatabaseSheet, ResetEmptiesTheAffectedListsWithTheSelection) {
  Run(Sheet::kIcons, [&](Sheet& sheet) {
    CNX_EditIcons& page = sheet.GetIconsPage();
    auto* icons = dynamic_cast<CListCtrl*>(page.GetDlgItem(CNX_EditIcons::IDC_ICONS));
    auto* sources = dynamic_cast<CListCtrl*>(page.GetDlgItem(CNX_EditIcons::IDC_AFFECTED_SOURCES));
    ASSERT_TRUE(icons && sources);
    // Selecting from code is followed by a direct call to ShowAffected, as in the removal test.
    // The count of 2 stands for sources 0 and 2 and makes sure that there is something for Reset
    // to clear.
    icons->SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    page.ShowAffected();
    ASSERT_EQ(sources->GetItemCount(), 2);
    uitest::Click(page, CNX_EditIcons::IDC_RESET);
    EXPECT_EQ(icons->GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_EQ(sources->GetItemCount(), 0);
    CancelYes(sheet);
  });
}

TEST_F(LogicalDatabaseSheet, RemoveAllThenCancelLeavesTheDocumentWithoutIcons) {
  Run(Sheet::kIcons, [&](Sheet& sheet) {
    sheet.GetIconsPage().OnRemoveAll();
    // An empty list is well under the limit, so adding must be possible again straight away.
    EXPECT_TRUE(uitest::Enabled(sheet.GetIconsPage(), CNX_EditIcons::IDC_ADD));
    CancelYes(sheet);
  });
  // Yes to losing the changes does not undo this one: the icon list is edited in place, so it
  // stays empty after Cancel.
  EXPECT_EQ(m_icons.GetIconCount(), 0);
  EXPECT_GT(m_changes, 0);
}

TEST_F(LogicalDatabaseSheet, ADamagedIconListChangesNothing) {
  const std::string path = testenv::MakeTempDir("ics") + "/broken.ics";
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(file);
  std::fputs("not an icon list", file);
  // The file has to be closed before the import opens it; until then its text may still sit in the
  // stream's buffer.
  std::fclose(file);
  Run(Sheet::kIcons, [&](Sheet& sheet) {
    uitest::ModalScript script;
    // The answers are queued in the order in which the import needs them: first the file to open,
    // then the message about its contents.
    script.FileDialog(path.c_str());
    script.MessageBox(nullptr, "Error openning icon list file.", IDOK);
    sheet.GetIconsPage().OnImport();
    EXPECT_EQ(script.Pending(), 0);
    CancelYes(sheet);
  });
  // The ten icons are still there and no change was reported, so the file was turned down before
  // anything in the list was touched.
  EXPECT_EQ(m_icons.GetIconCount(), 10);
  EXPECT_EQ(m_changes, 0);
}

}  // namespace
