// The two-unit ABA panel editor as a user drives it from the router
// window's Edit: templates, tabs and help of each screen size, OK and
// Cancel, Enter and Escape on the windows page, the style change and its
// function sets, the position file, the 48-key assignments page with the
// single-bus destination rule, and the auxiliary keys page's errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/aba/ABAPanelEditing.h"
#include "editor/ui/paneledit/aba/NX_Edit1RUABALevelsTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanel.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelAddrNameTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelButnAssignmentsTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelFunctionKeysTab.h"
#include "editor/ui/paneledit/aba/NX_Edit2RUABAPanelLevelsTab.h"
#include "editor/ui/paneledit/base/NX_EditPropertyPage.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/CustomListBox.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace twounitaba {

using Def = CNX_ButtonDefinition;

// Zero-based page positions in the sheet, given both to SetActivePage and to GetPage. They must
// follow the order in which the sheet adds its pages.
constexpr int kFunctionKeys = 0, kLevels = 1, kAssignments = 2, kName = 3;

// Saves a screenshot under the artifact path and reports each layout fault as a separate non-fatal
// failure, prefixed with the picture's name, so one run lists all the faults of a page and the
// test still goes on to close the sheet.
void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  for (const CString& fault : uitest::LayoutFaults(wnd)) ADD_FAILURE() << name << ": " << fault.GetString();
}

// Gives a control's rectangle in the page's client coordinates. GetWindowRect answers in screen
// coordinates, which would change with the place of the sheet on the screen; after the conversion
// the result can be compared with fixed layout numbers.
CRect ClientRectOf(CWnd& page, CWnd* pControl) {
  CRect rc;
  pControl->GetWindowRect(&rc);
  page.ScreenToClient(&rc);
  return rc;
}

// Sets up an editor context with small name tables, a device list and the access hooks through
// which the panel editor reaches them. A test adds a panel, then calls Edit with an action that
// runs while the modal sheet is open; what the action leaves behind is checked on the panel after
// Edit returns.
class TwoUnitABAPanelSheetTest : public ::testing::Test {
 protected:
  // Name positions matter to the tests: destination 0 is "MON2", 1 is "MON1" and 2 is "VTR9", so
  // index order is not alphabetical order.
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "L5", "L6", "L7"}, 0xFF);
    m_context.SetCategoryNames({"CAM", "VTR", "MON"});
    m_context.SetSourceNames({"CAM1", "CAM2", "VTR1", "VTR2", "XYZ1"});
    m_context.SetDestinationNames({"MON2", "MON1", "VTR9"});
    // The hooks are positional, and an empty pair of braces leaves that one unset. They capture
    // this and read the members when called, so a test can change m_sizeClass between two edits
    // without installing them again.
    InstallPanelEditorAccess({
        [this] { return m_demo; },
        [this] { ++m_modified; },
        [this] { return &m_devices; },
        {},
        [this] { return &m_preferences; },
        {},
        [this] { return m_sizeClass; },
    });
    InstallABAPanelEditor();
    // The last tab is kept in an ini file that outlives a test. Setting it to 0 makes the sheet
    // start on the first page whatever ran before.
    WritePrivateProfileString("Preferences", "LastTab", "0", CNX_Edit2RUABAPanel::GetEdit2RUIniPath());
  }
  // Closes the help window first, since it would otherwise count as a visible window in the last
  // check. The hooks capture the fixture, which is destroyed after this, so they are replaced with
  // empty ones. A sheet or dialog left open by a test fails here.
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Creates a panel, sets its model, ID and name, and hands it to the device list. The tests go on
  // using the returned pointer after AddDevice and do not delete it.
  CNX_2RUABAPanel* AddPanel(int nId, const char* name, int nModel) {
    auto* pPanel = new CNX_2RUABAPanel;
    pPanel->SetPanelModel(nModel);
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // Runs the panel's Edit (the router window's Edit) with the action on the sheet.
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(CNX_Edit2RUABAPanel&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    // Everything the edit is expected to open is queued before panel.Edit, which does not return
    // until the sheet has closed. The action therefore has to end the sheet itself, by OK, Cancel
    // or a key.
    uitest::ModalScript script;
    // The cast is to a reference, so a sheet of another class throws std::bad_cast rather than
    // giving a null pointer.
    script.Sheet("", [&](CWnd& sheet) { action(dynamic_cast<CNX_Edit2RUABAPanel&>(sheet)); });
    if (more) more(script);
    panel.Edit(nullptr);
  }
  // Activates the tab before handing out the page, so that its window and controls exist when the
  // caller uses them. A tab number that does not match the Page type throws std::bad_cast.
  template <class Page>
  Page& Show(CNX_Edit2RUABAPanel& sheet, int nTab) {
    sheet.SetActivePage(nTab);
    return dynamic_cast<Page&>(*sheet.GetPage(nTab));
  }
  // Queues the answer to the status level warning that the windows page raises at size class 0. A
  // test that opens that page at this size must pass it to Edit.
  static void VgaWarning(uitest::ModalScript& script) {
    script.MessageBox("", CNX_Edit1RUABALevelsTab::kStatusLevelWarning, IDOK);
  }

  // Declaration order matters from here on: m_scope is built from m_context, so the context must
  // come first, and reverse destruction ends the scope before the context it refers to.
  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  // Counts calls of the modified hook. It starts at zero for each test, as every TEST_F gets its
  // own fixture object, but it is not reset between two edits of one test.
  int m_modified = 0;
  // Size class 0 selects the VGA templates and 3 the 1366x768 ones; tests that cover both set it
  // before Edit.
  int m_sizeClass = 3;
};

TEST_F(TwoUnitABAPanelSheetTest, EachScreenSizeHasItsTemplatesTabsAndHelp) {
  // Fixes the screen size that the width and height limits below are measured against. The
  // variable belongs to the whole process, so it is unset at the end of the test.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  CNX_2RUABAPanel* pPanel = AddPanel(10, "Studio", 37);
  const struct {
    int sizeClass;
    std::vector<UINT> templates;
    const char* prefix;
  } cases[] = {{0, {220, 228, 215, 206}, "aba2-vga"}, {3, {219, 228, 216, 207}, "aba2-1366"}};
  for (const auto& c : cases) {
    m_sizeClass = c.sizeClass;
    Edit(
        *pPanel,
        [&](CNX_Edit2RUABAPanel& sheet) {
          std::vector<UINT> templates, topics;
          // Template IDs are read for all the pages before any is activated by the test; the
          // second loop then visits each page for its help topic and picture.
          for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplate()->id);
          EXPECT_EQ(templates, c.templates);
          CString title;
          sheet.GetWindowText(title);
          EXPECT_EQ(title, CString("Edit VPX-ABA2-XYp: Studio"));
          for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            uitest::Click(sheet, IDHELP);
            // The topic is taken straight after each Help click, because the help state holds the
            // latest request and the next page replaces it.
            topics.push_back(GetHelpState().topic);
            Picture(sheet, std::string(c.prefix) + "-page" + std::to_string(i) + ".png");
          }
          // The topics are the same for both size classes, although three of the four templates
          // differ.
          EXPECT_EQ(topics, (std::vector<UINT>{761, 764, 760, 753}));
          auto& keys = dynamic_cast<CNX_Edit2RUABAPanelFunctionKeysTab&>(*sheet.GetPage(kFunctionKeys));
          EXPECT_EQ(keys.GetPictureFile(), CString("vpx_2ru.BMP"));
          EXPECT_TRUE(keys.HasPicture());
          ASSERT_NE(keys.GetDlgItem(2003), nullptr);
          CRect rc;
          sheet.GetWindowRect(&rc);
          EXPECT_LE(rc.Width(), 1366);
          EXPECT_LE(rc.Height(), 768);
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          // The loop over the pages opens the windows page, so the warning is expected at size
          // class 0 and not at 3.
          if (c.sizeClass == 0) VgaWarning(script);
        });
  }
  // Visiting every page and asking for help, then cancelling, must not mark the document modified
  // in either size.
  EXPECT_EQ(m_modified, 0);
  unsetenv("VT_SCREEN_SIZE");
}

TEST_F(TwoUnitABAPanelSheetTest, OkStoresTheEditAndCancelDropsIt) {
  CNX_2RUABAPanel* pPanel = AddPanel(12, "Keep", 37);
  // Key 40 starts as a Source so that Clear All, which turns it into a Category Index, makes a
  // visible difference.
  pPanel->SetKeyDefinition(40, {Def::kSource, 0, 2});
  // Cancel has to come first. After OK the panel's key would already be a Category Index and
  // m_modified above zero, and both checks of the Cancel round would fail.
  for (const int nButton : {IDCANCEL, IDOK}) {
    Edit(*pPanel, [&](CNX_Edit2RUABAPanel& sheet) {
      Show<CNX_Edit2RUABAPanelButnAssignmentsTab>(sheet, kAssignments);
      uitest::Click(*sheet.GetPage(kAssignments), 289);  // Clear All
      // GetABAPanel is the sheet's working copy. Checking it before the button proves that the
      // edit took place, so an unchanged panel after Cancel means that it was dropped and not that
      // nothing had happened.
      EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(40).code, Def::kCategoryIndex);
      uitest::Click(sheet, nButton);
    });
    EXPECT_EQ(pPanel->GetKeyDefinition(40).code, nButton == IDOK ? Def::kCategoryIndex : Def::kSource) << nButton;
    // The expected value is true for OK and false for Cancel, so one line covers both rounds.
    EXPECT_EQ(m_modified > 0, nButton == IDOK);
  }
}

TEST_F(TwoUnitABAPanelSheetTest, EnterAndEscapeOnTheWindowsPageEndTheSheet) {
  CNX_2RUABAPanel* pPanel = AddPanel(13, "Keys", 37);
  const struct {
    UINT key;
    bool stored;
  } cases[] = {{VK_ESCAPE, false}, {VK_RETURN, true}};
  for (const auto& c : cases) {
    // Restores the starting name for every case, so the result does not depend on the order of the
    // keys.
    pPanel->SetPanelName("Keys");
    Edit(*pPanel, [&](CNX_Edit2RUABAPanel& sheet) {
      auto& levels = Show<CNX_Edit2RUABAPanelLevelsTab>(sheet, kLevels);
      // The name is changed on the working copy directly, without the name page. Whether it
      // reaches pPanel then depends on the key alone.
      sheet.GetABAPanel()->SetPanelName("Changed");
      // The key goes to the page's own window and not to the sheet, so the page has to pass it on.
      // If it did not, the sheet would stay open.
      uitest::Key(&levels, c.key);
    });
    EXPECT_EQ(pPanel->GetPanelName(), CString(c.stored ? "Changed" : "Keys")) << c.key;
  }
}

// Picks each style on the name page and checks that the sheet's sets of permitted key functions
// follow it: multi-bus allows neither Destination nor Crosspoint, single-bus allows Destination,
// and XY allows both.
TEST_F(TwoUnitABAPanelSheetTest, AStyleChangeRebuildsTheFunctionSets) {
  const struct {
    const char* style;
    int model;
    bool destination, crosspoint;
  } cases[] = {{"VPX-ABA2-MBp", 39, false, false}, {"VPX-ABA2-SBp", 38, true, false}, {"VPX-ABA2-XYp", 37, true, true}};
  for (const auto& c : cases) {
    // The panel starts with a model other than the one to be picked, 38 when the target is 37 and
    // 37 otherwise, so that each pick is a real change and raises the question. The IDs 59, 58 and
    // 57 keep the three panels apart.
    CNX_2RUABAPanel* pPanel = AddPanel(20 + c.model, "Style", c.model == 37 ? 38 : 37);
    Edit(
        *pPanel,
        [&](CNX_Edit2RUABAPanel& sheet) {
          auto& name = Show<CNX_Edit2RUABAPanelAddrNameTab>(sheet, kName);
          uitest::PickCombo(name, 528, c.style);
          EXPECT_EQ(sheet.GetABAPanel()->GetPanelModel(), c.model);
          // Enabled and disabled windows have separate sets, and both must be rebuilt.
          for (const CNXTag* pSet : {&sheet.GetKeyFunctionSet(), &sheet.GetDisabledWindowKeyFunctionSet()}) {
            EXPECT_EQ(pSet->TestBit(Def::kDestination) != 0, c.destination) << c.style;
            EXPECT_EQ(pSet->TestBit(Def::kCrosspoint) != 0, c.crosspoint) << c.style;
          }
          uitest::Click(sheet, IDOK);
        },
        [](uitest::ModalScript& script) {
          // Matches part of the text, so the rest of the message may differ between styles. Yes is
          // needed for the new style to take effect.
          script.MessageBoxContaining("The functionality of the five alphanumeric displays will change", IDYES);
        });
    EXPECT_EQ(pPanel->GetPanelModel(), c.model);
  }
}

TEST_F(TwoUnitABAPanelSheetTest, LeavingTheWindowsPageRewritesThePositionFile) {
  CNX_2RUABAPanel* pPanel = AddPanel(14, "Spots", 37);
  // Gives SelectFirstPageKey a Page key to find.
  pPanel->SetKeyDefinition(9, {Def::kPage, 0, 0});
  const std::string file = PanelEditorDataFile(CNX_Edit2RUABAPanelLevelsTab::kPositionFile).GetString();
  Edit(*pPanel, [&](CNX_Edit2RUABAPanel& sheet) {
    auto& levels = Show<CNX_Edit2RUABAPanelLevelsTab>(sheet, kLevels);
    EXPECT_NE(levels.GetPositions(), nullptr);
    levels.SelectFirstPageKey();
    // The file is removed once the page has its positions. Its presence after the tab change shows
    // that leaving the page wrote it again, and the check comes before Cancel so that closing the
    // sheet cannot be the cause.
    std::filesystem::remove(file);
    sheet.SetActivePage(kName);
    EXPECT_TRUE(std::filesystem::exists(file));
    uitest::Click(sheet, IDCANCEL);
  });
}

// The calibration tools of the two-unit page sit where the shipped file
// puts them: inside the page, clear of the wide picture and of each other.
TEST_F(TwoUnitABAPanelSheetTest, TheCalibrationToolsClearThePicture) {
  const CString ini = CNX_Edit2RUABAPanel::GetEdit2RUIniPath();
  // The calibration switch is read from the ini file, so it must be written before the sheet
  // opens. It is put back to 0 at the end, because the file would carry it into later tests.
  WritePrivateProfileString("TestHotSpots", "EditHotSpotPositions", "1", ini);
  CNX_2RUABAPanel* pPanel = AddPanel(15, "Calibrate", 37);
  Edit(*pPanel, [&](CNX_Edit2RUABAPanel& sheet) {
    auto& levels = Show<CNX_Edit2RUABAPanelLevelsTab>(sheet, kLevels);
    ASSERT_TRUE(levels.IsHotSpotEditMode());
    CRect client;
    levels.GetClientRect(&client);
    std::vector<CRect> placed;
    for (int nId : {CNX_EditABALevels::IDC_HS_TYPE, CNX_EditABALevels::IDC_HS_WINDOW, CNX_EditABALevels::IDC_HS_KEY,
                    CNX_EditABALevels::IDC_HS_SELECT, CNX_EditABALevels::IDC_HS_APPLY}) {
      EXPECT_TRUE(uitest::Visible(levels, nId)) << nId;
      CRect rc;
      levels.GetDlgItem(nId)->GetWindowRect(&rc);
      levels.ScreenToClient(&rc);
      // The first three controls are measured as one line of 14 dialog units, whatever height
      // their windows report. MapDialogRect turns the units into pixels for the page's font.
      // Select and Apply keep their full rectangles.
      if (nId != CNX_EditABALevels::IDC_HS_SELECT && nId != CNX_EditABALevels::IDC_HS_APPLY) {
        CRect line(0, 0, 0, 14);
        levels.MapDialogRect(&line);
        rc.bottom = rc.top + line.bottom;
      }
      CRect inside;
      // The intersection equals rc just when rc lies wholly inside the client area; a control that
      // sticks out is cut and no longer equal.
      EXPECT_TRUE(inside.IntersectRect(rc, client) && inside == rc) << nId;
      EXPECT_FALSE(CRect().IntersectRect(rc, levels.GetPictureRect())) << nId;
      // Each control is compared with those placed before it, so every pair is tested once:
      // 0+1+2+3+4, ten comparisons for the five controls.
      for (const CRect& other : placed) EXPECT_FALSE(CRect().IntersectRect(rc, other)) << nId;
      placed.push_back(rc);
    }
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("aba2ru-hot-spot-calibration.png").c_str()));
    uitest::Click(sheet, IDCANCEL);
  });
  WritePrivateProfileString("TestHotSpots", "EditHotSpotPositions", "0", ini);
}

// The fixture names three destinations, 0 to 2. From {2, 1, 0} the panel keeps 0, shown as "MON2";
// from {2, 1} it keeps 1, shown as "MON1". Neither 5 nor 7 has a name in the database, so nothing
// is kept and the button says "None".
TEST_F(TwoUnitABAPanelSheetTest, ASingleBusPanelKeepsItsLowestDestination) {
  const struct {
    std::vector<int> destinations;
    const char* button;
    std::vector<int> kept;
  } cases[] = {{{2, 1, 0}, "MON2", {0}}, {{2, 1}, "MON1", {1}}, {{5, 7}, "None", {}}};
  int nId = 30;
  for (const auto& c : cases) {
    CNX_2RUABAPanel* pPanel = AddPanel(nId++, "Single", 38);
    // A new panel may already use some destinations, so the set is emptied before the bits of the
    // case go in.
    pPanel->GetDestinationSet().ClearAll();
    for (int n : c.destinations) pPanel->GetDestinationSet().SetBit(n);
    // Checks that the bits were really set, including 5 and 7, which lie beyond the database.
    // Without it the last case could pass on a set that had been empty from the start.
    ASSERT_GE(pPanel->GetDestinationSet().CountSet(), static_cast<int>(c.destinations.size()));
    Edit(*pPanel, [&](CNX_Edit2RUABAPanel& sheet) {
      auto& page = Show<CNX_Edit2RUABAPanelButnAssignmentsTab>(sheet, kAssignments);
      // Collects the whole set and not just the named destinations, so a leftover bit such as 7
      // would be seen. The set is read after the page is shown.
      std::vector<int> kept;
      CNXTag& set = sheet.GetABAPanel()->GetDestinationSet();
      for (int n = 0; n < set.GetBitCount(); ++n)
        if (set.TestBit(n)) kept.push_back(n);
      EXPECT_EQ(kept, c.kept);
      EXPECT_EQ(uitest::Text(page.GetDestinationButton()), CString(c.button));
      EXPECT_TRUE(page.GetDestinationButton()->IsWindowVisible());
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// Checks three corners for each size: the first key, key 36, which opens the second block, and key
// 47, the last. In VGA that block runs from (383, 5) to (503, 165), in the large size from (400,
// 15) to (520, 175).
TEST_F(TwoUnitABAPanelSheetTest, TheAssignmentsPageLaysOutFortyEightKeys) {
  const struct {
    int sizeClass;
    CPoint first, blockB;
  } cases[] = {{0, {10, 5}, {383, 5}}, {3, {15, 15}, {400, 15}}};
  CNX_2RUABAPanel* pPanel = AddPanel(15, "Layout", 39);
  // Source 300 is far beyond the five source names of the fixture. It gives the panel the single
  // error that the auxiliary keys page is expected to count.
  pPanel->SetFixedKeyDefinition(0, {Def::kSource, 0, 300});
  for (const auto& c : cases) {
    m_sizeClass = c.sizeClass;
    Edit(
        *pPanel,
        [&](CNX_Edit2RUABAPanel& sheet) {
          auto& page = Show<CNX_Edit2RUABAPanelButnAssignmentsTab>(sheet, kAssignments);
          EXPECT_EQ(ClientRectOf(page, page.GetKeyButton(0)).TopLeft(), c.first);
          EXPECT_EQ(ClientRectOf(page, page.GetKeyButton(36)).TopLeft(), c.blockB);
          EXPECT_EQ(ClientRectOf(page, page.GetKeyButton(47)).BottomRight(), c.blockB + CPoint(120, 160));
          // A multi-bus panel has no destination area.
          EXPECT_FALSE(page.GetList(abaedit::DropKind::DatabaseDestinations)->IsWindowVisible());
          EXPECT_EQ(page.GetDestinationCountText(), CString());
          Picture(sheet, c.sizeClass == 0 ? "aba2-vga-assignments-mb.png" : "aba2-1366-assignments-mb.png");
          // The panel's error shows "View Errors>>" in both sizes, the
          // sentence on the auxiliary keys page only on the large one.
          auto& keys = Show<CNX_Edit2RUABAPanelFunctionKeysTab>(sheet, kFunctionKeys);
          EXPECT_EQ(keys.GetErrorCount(), 1);
          EXPECT_TRUE(keys.GetDlgItem(CNX_EditPropertyPage::IDC_VIEW_ERRORS)->IsWindowVisible());
          if (c.sizeClass == 0) {
            // On VGA either form is accepted: a page without the text window, or one that keeps it
            // hidden.
            EXPECT_TRUE(keys.GetErrorTextWindow() == nullptr || !keys.GetErrorTextWindow()->IsWindowVisible());
          } else {
            ASSERT_NE(keys.GetErrorTextWindow(), nullptr);
            EXPECT_EQ(uitest::Text(keys.GetErrorTextWindow()), CString("This panel's configuration has 1 error."));
          }
          uitest::Click(sheet, IDCANCEL);
        },
        {});
  }
}

// Guards the end of the key range: the button with control ID 248 must open the key dialog for key
// 47, the last of the keys 0 to 47.
TEST_F(TwoUnitABAPanelSheetTest, TheLastKeyOpensTheKeyDialogForKeyFortySeven) {
  CNX_2RUABAPanel* pPanel = AddPanel(16, "Last", 37);
  Edit(
      *pPanel,
      [&](CNX_Edit2RUABAPanel& sheet) {
        auto& page = Show<CNX_Edit2RUABAPanelButnAssignmentsTab>(sheet, kAssignments);
        uitest::Click(page, 248);
        // Waits for the result instead of reading it once, so the check does not depend on the key
        // dialog having been completed by the time Click returns.
        EXPECT_TRUE(uitest::WaitFor([&] { return sheet.GetABAPanel()->GetKeyDefinition(47).code == Def::kSalvo; }));
        // An edit that landed one key too low would change key 46.
        EXPECT_NE(sheet.GetABAPanel()->GetKeyDefinition(46).code, Def::kSalvo);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.Dialog(CNXEditButtonFunction::IDD, [](CDialog& dlg) {
          uitest::PickCombo(dlg, CNXEditButtonFunction::IDC_FUNCTION, "Salvo");
          uitest::Click(dlg, IDOK);
        });
      });
}

}  // namespace twounitaba
