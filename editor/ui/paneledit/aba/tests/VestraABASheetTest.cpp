// The Vestra ABA panel editor as a user drives it from the router window's
// Edit: templates, tabs, title and help of each screen size, "LastTab",
// Download and Print Key Caps, OK's window-destination pass, the levels
// and name pages, the keypad positions and the primary inputs page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"
#include "editor/ui/paneledit/aba/VestraABAPages.h"
#include "editor/ui/paneledit/aba/VestraABAPanelEditing.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/CustomListBox.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Def = CNX_ButtonDefinition;
using Sheet = CNX_EditVestraABAPanel;
// The function code that picking control 704 in the key dialog leaves on a key; several tests
// below look for it.
constexpr int kBackSpace = 21;

// Reads the tab labels in page order from the tab control itself, as the user sees them, and not
// from the page objects. The buffer is cleared for each tab, so a GetItem that fails gives an
// empty label and not the previous one; it takes at most 63 characters and a terminator.
std::vector<std::string> VestraTabs(CPropertySheet& sheet) {
  std::vector<std::string> out;
  CTabCtrl* tab = sheet.GetTabControl();
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    char text[64] = "";
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    tab->GetItem(i, &item);
    out.emplace_back(text);
  }
  return out;
}

// Saves a screenshot under the artifact path; a picture that cannot be saved fails the test
// without stopping it.
void VestraPicture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
}

// Holds the context, the devices and the access hooks for one test. Edit runs an action inside the
// modal sheet; the action works on the sheet's working panel, and the test checks the panel in the
// device list afterwards to see what was committed.
class VestraABASheetTest : public ::testing::Test {
 protected:
  // The tests rely on positions in these name tables: source 2 is "VTR1", index name 1 is "7", and
  // index name 2 is "12". The level mask 0xFF enables all eight levels.
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "L5", "L6", "L7"}, 0xFF);
    m_context.SetCategoryNames({"CAM", "VTR"});
    m_context.SetIndexNames({"1", "7", "12"});
    m_context.SetSourceNames({"CAM1", "CAM2", "VTR1"});
    m_context.SetDestinationNames({"MON1", "MON2", "VTR9"});
    // Positional hooks that read the fixture's members at the time of the call, so m_sizeClass and
    // m_modified can be changed between two edits.
    InstallPanelEditorAccess({
        [this] { return m_demo; },
        [this] { ++m_modified; },
        [this] { return &m_devices; },
        {},
        [this] { return &m_preferences; },
        {},
        [this] { return m_sizeClass; },
    });
    InstallVestraABAPanelEditor();
    // The ini file outlives a test, so the recorded tab is put back to the first page each time.
    WritePrivateProfileString("Preferences", "LastTab", "0", Sheet::GetEditVestraABAIniPath());
  }
  // Order matters: help is closed before the check for visible windows, and the hooks, which
  // capture this fixture, are replaced before it is destroyed. A window that a test left open is
  // reported here.
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Hands the new panel to the device list and returns the same pointer, which the tests keep
  // using and do not delete.
  CNX_VestraABAPanel* AddPanel(int nId, const char* name) {
    auto* pPanel = new CNX_VestraABAPanel;
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // The script must be complete before panel.Edit, which blocks until the sheet is closed. The
  // sheet handler is queued first; more adds the messages and dialogs expected while the action
  // runs. An action that does not end the sheet would leave Edit waiting.
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(Sheet&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    uitest::ModalScript script;
    script.Sheet("", [&](CWnd& sheet) { action(dynamic_cast<Sheet&>(sheet)); });
    if (more) more(script);
    panel.Edit(nullptr);
  }
  // Activates the tab first, so the page's window exists when the caller uses its controls. A page
  // of another class throws std::bad_cast.
  template <class Page>
  Page& Show(Sheet& sheet, int nTab) {
    sheet.SetActivePage(nTab);
    return dynamic_cast<Page&>(*sheet.GetPage(nTab));
  }

  // m_context has to be declared before m_scope, which is built from it and must be destroyed
  // first.
  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  // Counts calls of the modified hook; a test that runs several edits resets it itself where it
  // needs a fresh count.
  int m_modified = 0;
  // 0 stands for the VGA templates, 3 for the 1366x768 ones.
  int m_sizeClass = 3;
};

TEST_F(VestraABASheetTest, EachScreenSizeHasItsTemplatesTitleAndHelp) {
  CNX_VestraABAPanel* pPanel = AddPanel(20, "Vestra");
  const struct {
    int sizeClass;
    std::vector<UINT> templates;
    const char* prefix;
  } cases[] = {{0, {215, 236, 240, 326}, "vestra-vga"}, {3, {216, 237, 257, 325}, "vestra-1366"}};
  for (const auto& c : cases) {
    m_sizeClass = c.sizeClass;
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          // The selector belongs to the size class and not to the panel, which is the same in both
          // rounds.
          EXPECT_EQ(sheet.GetSelector(), c.sizeClass == 0 ? 302 : 272);
          std::vector<UINT> templates, topics;
          for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplate()->id);
          EXPECT_EQ(templates, c.templates);
          EXPECT_EQ(VestraTabs(sheet),
                    (std::vector<std::string>{"Assignments", "Vestra Primary Inputs", "Levels", "Name, ID"}));
          CString title;
          sheet.GetWindowText(title);
          // The title is a constant and leaves out the panel's name.
          EXPECT_EQ(title, CString(Sheet::kTitle));
          EXPECT_FALSE(sheet.GetDlgItem(Sheet::IDC_DOWNLOAD)->IsWindowEnabled());
          EXPECT_TRUE(sheet.GetDlgItem(Sheet::IDC_PRINT_KEY_CAPS)->IsWindowEnabled());
          for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            uitest::Click(sheet, IDHELP);
            // Read at once after each Help click, since the next page's request replaces it. The
            // topics do not depend on the screen size.
            topics.push_back(GetHelpState().topic);
            VestraPicture(sheet, std::string(c.prefix) + "-page" + std::to_string(i) + ".png");
          }
          EXPECT_EQ(topics, (std::vector<UINT>{771, 783, 759, 780}));
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          // Visiting all the pages opens the primary inputs page, which raises this warning at
          // size class 0.
          if (c.sizeClass == 0) script.MessageBox("", CNX_EditVestraABAWndLevelsTab::kStatusLevelWarning, IDOK);
        });
  }
}

// The sheet has pages 0 to 3. A recorded 7 opens the first page and is still 7 after the sheet
// closes, whereas a recorded 3 opens the name page.
TEST_F(VestraABASheetTest, ALastTabBeyondThePagesStaysRecorded) {
  CNX_VestraABAPanel* pPanel = AddPanel(21, "Seven");
  const CString ini = Sheet::GetEditVestraABAIniPath();
  WritePrivateProfileString("Preferences", "LastTab", "7", ini);
  Edit(*pPanel, [&](Sheet& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // Help is asked for before any page has been activated by hand. The topic is then 722, and not
    // the 771 that the same page gives in the screen size test after SetActivePage(0).
    uitest::Click(sheet, IDHELP);
    EXPECT_EQ(GetHelpState().topic, 722u);
    uitest::Click(sheet, IDCANCEL);
  });
  // The default of -1 would show up if the entry had been removed, so this tells a kept 7 from a
  // missing entry.
  EXPECT_EQ(GetPrivateProfileInt("Preferences", "LastTab", -1, ini), 7u);
  WritePrivateProfileString("Preferences", "LastTab", "3", ini);
  Edit(*pPanel, [&](Sheet& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kNameTab);
    uitest::Click(sheet, IDCANCEL);
  });
}

// A panel with an empty name cannot have its key caps printed; the button leads to the page where
// the name is entered. No message is scripted, so the change of page is the whole response
// expected.
TEST_F(VestraABASheetTest, PrintKeyCapsWithoutANameShowsTheNamePage) {
  CNX_VestraABAPanel* pPanel = AddPanel(22, "");
  Edit(*pPanel, [&](Sheet& sheet) {
    uitest::Click(sheet, Sheet::IDC_PRINT_KEY_CAPS);
    EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kNameTab);
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(VestraABASheetTest, OkKeepsTheWindowsDestinationsAndCancelDropsTheEdit) {
  CNX_VestraABAPanel* pPanel = AddPanel(23, "Commit");
  // Destination 1 is marked as used although no window will name it. It is the bit that OK must
  // drop and Cancel must leave.
  pPanel->SetDestinationUsed(1, 1);
  // Cancel runs first, while the panel still has its starting destinations; after OK bit 1 would
  // be gone and the Cancel checks would fail.
  for (const int nButton : {IDCANCEL, IDOK}) {
    m_modified = 0;
    Edit(*pPanel, [&](Sheet& sheet) {
      CNX_VestraABAPanel* pWorking = sheet.GetVestraPanel();
      // Windows 0 to 2 go to destination 2 and the rest to destination 0, so the set worked out
      // from the windows is {0, 2}.
      for (int w = 0; w < pWorking->GetWindowCount(); ++w) pWorking->SetWindowDestination(w, w < 3 ? 2 : 0);
      uitest::Click(sheet, nButton);
    });
    if (nButton == IDCANCEL) {
      EXPECT_EQ(m_modified, 0);
      EXPECT_TRUE(pPanel->GetDestinationSet().TestBit(1));
      continue;
    }
    EXPECT_GT(m_modified, 0);
    // Gathers the used bits among the three destinations of the fixture. Bit 1 must be missing,
    // because OK derives the set from the windows and does not merely add to it.
    std::vector<int> used;
    for (int d = 0; d < 3; ++d)
      if (pPanel->GetDestinationSet().TestBit(d)) used.push_back(d);
    EXPECT_EQ(used, (std::vector<int>{0, 2}));
    // The device list is asked twice for the same panel, once by its device ID and once by its
    // panel ID, 23.
    EXPECT_EQ(m_devices.GetDeviceStatus(pPanel->GetDeviceID()), 4);
    EXPECT_EQ(m_devices.GetPanelState(23), 6);
  }
}

// 0xF7 is 1111 0111 in binary: bit 3 is clear, so "L3" is left out and the other seven levels are
// listed. With 0x00 the list is empty.
TEST_F(VestraABASheetTest, TheLevelsPageShowsOnlyTheDatabasesLevels) {
  const struct {
    DWORD enables;
    std::vector<std::string> shown;
  } cases[] = {{0xF7, {"Video", "Audio1", "L2", "L4", "L5", "L6", "L7"}}, {0x00, {}}};
  for (const auto& c : cases) {
    // The levels must be in the context before the sheet opens, as the page builds its list from
    // them.
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "L5", "L6", "L7"}, c.enables);
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(0), "Levels");
    // Every level starts as valid on the panel, so a level found invalid later was cleared by the
    // editor.
    for (int l = 0; l < 8; ++l) pPanel->SetValidLevel(l, TRUE);
    Edit(*pPanel, [&](Sheet& sheet) {
      auto& page = Show<CNX_EditVestraABACtrlLevels>(sheet, Sheet::kLevelsTab);
      auto* pList = static_cast<CListCtrl*>(page.GetDlgItem(CKeyPanelLevelsPage::IDC_LEVEL_LIST));
      std::vector<std::string> shown;
      for (int i = 0; i < pList->GetItemCount(); ++i) shown.emplace_back(pList->GetItemText(i, 0).GetString());
      EXPECT_EQ(shown, c.shown);
      // A level the database disables is cleared on the panel at once.
      EXPECT_FALSE(sheet.GetVestraPanel()->IsValidLevel(3));
      sheet.SetActivePage(Sheet::kAssignmentsTab);
      uitest::Click(sheet, IDOK);
    });
    EXPECT_FALSE(pPanel->IsValidLevel(3));
    // Level 0 survives with 0xF7, whose lowest bit is set, and is cleared with 0x00, where no
    // level is enabled.
    EXPECT_EQ(pPanel->IsValidLevel(0) != FALSE, c.enables != 0);
  }
}

TEST_F(VestraABASheetTest, TheNamePageOffersFreeIdsBelow128AndRefusesBadCharacters) {
  // Every ID below 128 in use but the panel's own 5.
  for (int nId = 0; nId < 128; ++nId)
    if (nId != 5) AddPanel(nId, "Other");
  CNX_VestraABAPanel* pPanel = AddPanel(5, "Named");
  Edit(
      *pPanel,
      [&](Sheet& sheet) {
        auto& page = Show<CNX_EditVestraABAPanelAddrNameTab>(sheet, Sheet::kNameTab);
        auto* pIds = dynamic_cast<CComboBoxSuper*>(page.GetDlgItem(CKeyPanelNamePage::IDC_PANEL_ID));
        ASSERT_NE(pIds, nullptr);
        std::vector<std::string> ids;
        for (int i = 0; i < pIds->GetCount(); ++i) {
          CString text;
          pIds->GetLBText(i, text);
          ids.emplace_back(text.GetString());
        }
        // The list offers the panel's own ID, although it is in use by this very panel, and the
        // next free one. The numbers are padded to three characters, hence the two spaces before
        // the 5.
        EXPECT_EQ(ids, (std::vector<std::string>{"  5", "128"}));
        // The number is kept as item data too, so the ID need not be read back from the padded
        // text.
        EXPECT_EQ(pIds->GetItemUserData(pIds->GetCurSel()), 5u);
        // SetCurSel does not notify the parent, so the selection change is sent by hand; without
        // the message the page would not learn of the new ID.
        pIds->SetCurSel(pIds->FindStringExact(-1, "128"));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CKeyPanelNamePage::IDC_PANEL_ID, CBN_SELCHANGE),
                         static_cast<LPARAM>(pIds->GetSafeHwnd()));
        EXPECT_EQ(sheet.GetVestraPanel()->GetPanelId(), 128);
        CWnd* pName = page.GetDlgItem(CKeyPanelNamePage::IDC_NAME);
        // Each SetWindowText notifies the page as typing would. The empty name and "A" pass
        // without a message; the backslash is refused, and the box goes back to the last accepted
        // text.
        pName->SetWindowText("");
        pName->SetWindowText("A");
        pName->SetWindowText("A\\");
        CString text;
        pName->GetWindowText(text);
        EXPECT_EQ(text, CString("A"));
        EXPECT_EQ(CString(sheet.GetVestraPanel()->GetPanelName()), CString("A"));
        // 0x80 lies outside ASCII. It is refused with the same message, and the working panel
        // keeps the name "A".
        pName->SetWindowText(CString("A\x80"));
        EXPECT_EQ(CString(sheet.GetVestraPanel()->GetPanelName()), CString("A"));
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        // The three messages come in the order of the steps above: the new ID, then the backslash,
        // then the 0x80 character.
        script.MessageBox("", CNX_EditVestraABAPanelAddrNameTab::kIdMessage, IDOK);
        script.MessageBox("", "Panel name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
        script.MessageBox("", "Panel name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
      });
}

// The fixture's database: sources "CAM1", "CAM2", "VTR1"; categories "CAM",
// "VTR"; index names "1", "7", "12". A new panel has "CAM" and "VTR" on
// keypad entries 0 and 1, index "1" on entry 0 and "7" on entry 6
// (position 8).
using abaedit::DropKind;
// Control IDs of the buttons that assign a source, delete the selected one and delete them all.
constexpr int kAssignSource = 296, kDeleteSource = 298, kDeleteAllSource = 301;
// The two choices of the panel scroll order, both disabled on this page.
constexpr int kScrollLogical = 772, kScrollAlpha = 773;

// Turns a keypad entry into its main key number. Three numberings meet in these tests: the
// position on the page, the keypad entry and the main key. Position 12, for example, shows entry
// 9, which is stored in main key 28.
int KeypadSlot(int nEntry) { return CNX_VestraABAPanel::GetKeypadKeyPosition(nEntry); }

TEST_F(VestraABASheetTest, TheAssignmentsPageShowsTheKeypadAndTheSourcesOnly) {
  CNX_VestraABAPanel* pPanel = AddPanel(24, "Keys");
  // The stored scroll order is 1 before the sheet opens. The page shows "Logical" regardless and
  // must not write that choice back.
  pPanel->SetAlphaScrollView(1);
  pPanel->SetMainKey(KeypadSlot(10), Def::kSource, 0, 1);
  Edit(
      *pPanel,
      [&](Sheet& sheet) {
        auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
        // Position 3 shows keypad entry 10, position 12 entry 9.
        EXPECT_EQ(page.GetKeyButton(3)->GetText(), CString("CAM2"));
        // Converts from screen to page coordinates, so the numbers below do not depend on where
        // the sheet stands.
        auto rectOf = [&](int nPosition) {
          CRect rc;
          page.GetKeyButton(nPosition)->GetWindowRect(&rc);
          page.ScreenToClient(&rc);
          return rc;
        };
        // Keys are 45 pixels square and touch each other, starting at (15, 5). Position 11 is at x
        // = 15 + 3*45 = 150 and y = 5 + 2*45 = 95, the fourth column of the third row. The fourth
        // row holds just positions 12 and 13, in the second and fourth columns.
        EXPECT_EQ(rectOf(0), CRect(15, 5, 60, 50));
        EXPECT_EQ(rectOf(11), CRect(150, 95, 195, 140));
        EXPECT_EQ(rectOf(12), CRect(60, 140, 105, 185));
        EXPECT_EQ(rectOf(13), CRect(150, 140, 195, 185));
        for (DropKind kind : {DropKind::DatabaseSources, DropKind::PanelSources, DropKind::Categories})
          EXPECT_TRUE(page.GetList(kind)->IsWindowVisible()) << static_cast<int>(kind);
        for (DropKind kind : {DropKind::DatabaseDestinations, DropKind::PanelDestinations})
          EXPECT_FALSE(page.GetList(kind)->IsWindowVisible()) << static_cast<int>(kind);
        EXPECT_FALSE(page.GetDestinationButton()->IsWindowVisible());
        EXPECT_FALSE(uitest::Visible(page, 292));
        EXPECT_TRUE(page.GetDestinationCountText().IsEmpty());
        EXPECT_EQ(page.GetSourceCountText(), CString("3 of 3 Assigned"));
        CString words;
        page.GetDlgItem(kAssignSource)->GetWindowText(words);
        EXPECT_EQ(words, CString("Assign"));
        // "Panel Scroll Order" stays "Logical", whatever is clicked.
        EXPECT_TRUE(uitest::Checked(page, kScrollLogical));
        EXPECT_FALSE(uitest::Enabled(page, kScrollLogical));
        EXPECT_FALSE(uitest::Enabled(page, kScrollAlpha));
        // The message is sent straight to the page, because the disabled button would not take a
        // click. Even then the stored value stays 1.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(kScrollLogical, BN_CLICKED), 0);
        EXPECT_EQ(sheet.GetVestraPanel()->GetAlphaScrollView(), 1);
        VestraPicture(sheet, "vestra-assignments-keypad.png");
        // A function set on position 12 lands in keypad entry 9, main key 28.
        page.EditKeyFunction(12);
        EXPECT_EQ(sheet.GetVestraPanel()->GetMainKey(28).code, kBackSpace);
        EXPECT_EQ(page.GetKeyButton(12)->GetText().IsEmpty(), false);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        // Runs while EditKeyFunction(12) is waiting. Control 704 is the function that ends up as
        // kBackSpace; 700 must not be on offer for a keypad key.
        script.Dialog(CNXEditButtonFunction::IDD, [](CDialog& dlg) {
          uitest::PickCombo(dlg, CNXEditButtonFunction::IDC_FUNCTION, "Function Button");
          EXPECT_TRUE(uitest::Enabled(dlg, 704));
          EXPECT_FALSE(uitest::Enabled(dlg, 700));
          uitest::Click(dlg, 704);
          uitest::Click(dlg, IDOK);
        });
      });
  // The key was changed on the working copy only, and Cancel must not carry it to the panel.
  EXPECT_NE(pPanel->GetMainKey(28).code, kBackSpace);
}

TEST_F(VestraABASheetTest, OkFollowsTheAssignedSources) {
  // Deleting the only source disables OK with the message; each way of
  // assigning one enables it again.
  enum class Way { Button, DoubleClick, DropOnList, DropOnKey };
  // Each way gets a panel of its own, so an earlier round cannot have assigned the source already.
  for (const Way way : {Way::Button, Way::DoubleClick, Way::DropOnList, Way::DropOnKey}) {
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "Sources");
    // Leaves source 0 as the only one, so a single deletion empties the set.
    pPanel->GetSourceSet().ClearAll();
    pPanel->SetSourceUsed(0, 1);
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
          EXPECT_TRUE(uitest::Enabled(sheet, IDOK));
          // Delete acts on the selected row, so the selection must be made before the click.
          page.GetList(DropKind::PanelSources)->SetCurSel(0);
          uitest::Click(page, kDeleteSource);
          EXPECT_FALSE(uitest::Enabled(sheet, IDOK));
          EXPECT_EQ(sheet.GetVestraPanel()->GetSourceSet().CountSet(), 0);
          page.GetList(DropKind::DatabaseSources)->SetCurSel(2);
          switch (way) {
            case Way::Button: uitest::Click(page, kAssignSource); break;
            case Way::DoubleClick:
              uitest::DoubleClickList(page, CNX_EditABAPanelButnAssignmentsTab::IDC_DB_SOURCES, 2);
              break;
            case Way::DropOnList: page.PerformDrop(DropKind::DatabaseSources, 2, DropKind::PanelSources, 0, false); break;
            // A source dropped on a key is stored there and also joins the panel's sources, which
            // is what enables OK. Position 5 is keypad entry 4, as position 3 shows entry 10 and
            // so shifts the entries that follow.
            case Way::DropOnKey:
              page.PerformDrop(DropKind::DatabaseSources, 2, DropKind::Key, 5, false);
              EXPECT_EQ(sheet.GetVestraPanel()->GetKeypadKeyFunction(4), (ButtonFunctionTriple{Def::kSource, 0, 2}));
              break;
          }
          EXPECT_TRUE(uitest::Enabled(sheet, IDOK)) << static_cast<int>(way);
          EXPECT_TRUE(sheet.GetVestraPanel()->GetSourceSet().TestBit(2)) << static_cast<int>(way);
          EXPECT_EQ(page.GetPanelSourceCount(), 1);
          uitest::Click(sheet, IDCANCEL);
        },
        [](uitest::ModalScript& script) {
          // Scripted once, for the deletion; assigning a source afterwards must raise no message.
          script.MessageBox(CNX_EditVestraABAPanelButnAssignmentsTab::kNoSourceCaption,
                            CNX_EditVestraABAPanelButnAssignmentsTab::kNoSourceMessage, IDOK);
        });
    // Source 0 was deleted in the working copy alone, so after Cancel the panel still has it.
    EXPECT_TRUE(pPanel->GetSourceSet().TestBit(0));
  }
}

TEST_F(VestraABASheetTest, DeleteAllAlwaysSaysASourceMustBeAssigned) {
  // Also on a panel that had none: the sheet opens with OK enabled.
  for (const bool bSources : {true, false}) {
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "Delete All");
    // In the second round there is nothing to delete, and the click must still bring the message
    // and disable OK.
    if (!bSources) pPanel->GetSourceSet().ClearAll();
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
          EXPECT_TRUE(uitest::Enabled(sheet, IDOK));
          uitest::Click(page, kDeleteAllSource);
          EXPECT_FALSE(uitest::Enabled(sheet, IDOK));
          // The 3 counts the sources of the database, so it stays the same when the panel has
          // none.
          EXPECT_EQ(page.GetSourceCountText(), CString("0 of 3 Assigned"));
          uitest::Click(sheet, IDCANCEL);
        },
        [](uitest::ModalScript& script) {
          script.MessageBox(CNX_EditVestraABAPanelButnAssignmentsTab::kNoSourceCaption,
                            CNX_EditVestraABAPanelButnAssignmentsTab::kNoSourceMessage, IDOK);
        });
  }
}

TEST_F(VestraABASheetTest, ACategoryGoesToTheFirstFreeKeypadKey) {
  // Free: None, or Category Index without a category. With every key
  // carrying a named category a double-click changes nothing.
  const struct {
    bool full;
    int position;  // -1: none changes
  } cases[] = {{false, 2}, {true, -1}};
  for (const auto& c : cases) {
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "Categories");
    // In the full case all the entries carry category 0. Otherwise entries 0 and 1 do, and 2 to 9
    // get a source; entry 2 is set back to None after the loop, which would overwrite it if the
    // order were reversed.
    for (int e = 0; e < CNX_VestraABAPanel::kKeypadKeys; ++e)
      if (c.full || e < 2) pPanel->SetMainKey(KeypadSlot(e), Def::kCategoryIndex, 0, -1);
      else if (e < 10) pPanel->SetMainKey(KeypadSlot(e), Def::kSource, 0, 0);
    // Position 2 (entry 2) and entries 10-13 are left None.
    if (!c.full) pPanel->SetMainKey(KeypadSlot(2), Def::kNone, 0, 0);
    Edit(*pPanel, [&](Sheet& sheet) {
      auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
      // Snapshot by entry number, taken from the working copy after the sheet has opened, so
      // changes made on opening are not blamed on the double-click.
      std::vector<ButtonFunctionTriple> before;
      for (int e = 0; e < CNX_VestraABAPanel::kKeypadKeys; ++e) before.push_back(sheet.GetVestraPanel()->GetKeypadKeyFunction(e));
      // Row 1 is "VTR", whereas the keys filled above carry category 0, so the new assignment can
      // be told from the old ones.
      uitest::DoubleClickList(page, CNX_EditABAPanelButnAssignmentsTab::IDC_CATEGORIES, 1);
      for (int p = 0; p < CNX_VestraABAPanel::kKeypadKeys; ++p) {
        // The loop runs in page order while the snapshot is by entry, so each position is
        // translated first. With c.position at -1 no position matches, and every key is compared
        // with its snapshot.
        const int e = vestraedit::PositionToKey(p);
        if (p == c.position) EXPECT_EQ(sheet.GetVestraPanel()->GetKeypadKeyCategory(e), 1);
        else EXPECT_EQ(sheet.GetVestraPanel()->GetKeypadKeyFunction(e), before[static_cast<size_t>(e)]) << p;
      }
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// Lists the function kinds that the key dialog offers, in the order of its combo box. An empty
// result means that the dialog offers none.
std::vector<std::string> VestraFunctionKinds(CDialog& dlg) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(CNXEditButtonFunction::IDC_FUNCTION));
  std::vector<std::string> out;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

TEST_F(VestraABASheetTest, KeysDroppedOnTheTrashOrOnKeysKeepTheKeypadLabels) {
  // Position 0 shows entry 0: "CAM" with index "1" (index 0). A category
  // key moved onto a None key takes the label of the target's place ("3",
  // added to the index names) and leaves its own label behind; the trash
  // takes a key's category but not its label, and a Source key whole.
  CNX_VestraABAPanel* pPanel = AddPanel(26, "Drops");
  // Entry 10 appears at position 3 and is the Source key that goes to the trash at the end.
  pPanel->SetMainKey(KeypadSlot(10), Def::kSource, 0, 1);
  Edit(*pPanel, [&](Sheet& sheet) {
    auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
    CNX_VestraABAPanel* pWorking = sheet.GetVestraPanel();
    // These two starting values are what the drops rely on: a labelled category key at entry 0 and
    // an empty key at entry 2. If a new panel were filled differently, the later checks would mean
    // nothing.
    ASSERT_EQ(pWorking->GetKeypadKeyFunction(0), (ButtonFunctionTriple{Def::kCategoryIndex, 0, 0}));
    ASSERT_EQ(pWorking->GetKeypadKeyFunction(2).code, Def::kNone);
    EXPECT_TRUE(page.PerformDrop(DropKind::Key, 0, DropKind::Key, 2, false));
    CString three;
    // Kept as a copy, because its label is compared again after the trash has taken the category.
    const ButtonFunctionTriple moved = pWorking->GetKeypadKeyFunction(2);
    EXPECT_EQ(moved.code, Def::kCategoryIndex);
    EXPECT_EQ(moved.arg1, 0);
    // The label is looked up by name, since "3" is not among the fixture's index names and gets
    // its number when it is added.
    ASSERT_TRUE(m_context.GetIndexName(moved.arg2, three));
    EXPECT_EQ(three, CString("3"));
    // The key left behind is still a Category Index with index 0, but -1 says that it has no
    // category.
    EXPECT_EQ(pWorking->GetKeypadKeyFunction(0), (ButtonFunctionTriple{Def::kCategoryIndex, -1, 0}));
    EXPECT_TRUE(page.PerformDrop(DropKind::Key, 2, DropKind::Trash, 0, false));
    EXPECT_EQ(pWorking->GetKeypadKeyCategory(2), -1);
    EXPECT_EQ(pWorking->GetKeypadKeyFunction(2).arg2, moved.arg2);
    EXPECT_TRUE(page.PerformDrop(DropKind::Key, 3, DropKind::Trash, 0, false));
    EXPECT_EQ(pWorking->GetKeypadKeyFunction(10).code, Def::kNone);
    // "CAM" went from entry 0 to entry 2 and then to the trash, so of the two categories just
    // "VTR" on entry 1 is still assigned.
    EXPECT_EQ(page.GetCategoryCountText(), CString("2 Total\n\r1 Assigned"));
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(VestraABASheetTest, ChangingADefaultIndexKeyIsAskedFirst) {
  // Index names: 1 is "7" (a default index), 2 is "12". A Category Index key
  // made Back Space asks first for "7" only; No keeps it.
  const struct {
    int index;
    bool asked;
    int answer;
    ButtonFunctionTriple stored;
  } cases[] = {{1, true, IDNO, {Def::kCategoryIndex, 0, 1}},
               {1, true, IDYES, {kBackSpace, 0, 0}},
               {2, false, 0, {kBackSpace, 0, 0}}};
  for (const auto& c : cases) {
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "Index");
    // Main key 0 belongs to position 0, the key that EditKeyFunction opens below. Each case gives
    // it category 0 and its own index.
    pPanel->SetMainKey(0, Def::kCategoryIndex, 0, c.index);
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
          page.EditKeyFunction(0);
          EXPECT_EQ(sheet.GetVestraPanel()->GetMainKey(0), c.stored) << c.index << " " << c.answer;
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          // The key dialog comes first and the question after its OK, so they are queued in that
          // order. The dialog must offer no Source kind for a keypad key.
          script.Dialog(CNXEditButtonFunction::IDD, [&](CDialog& dlg) {
            EXPECT_EQ(VestraFunctionKinds(dlg), (std::vector<std::string>{"None", "Category", "Function Button"}));
            uitest::PickCombo(dlg, CNXEditButtonFunction::IDC_FUNCTION, "Function Button");
            uitest::Click(dlg, 704);
            uitest::Click(dlg, IDOK);
          });
          if (c.asked)
            script.MessageBox("Edit Vestra ABA", CNX_EditVestraABAPanelButnAssignmentsTab::kDefaultIndexQuestion,
                              c.answer);
        });
  }
}

// Calls the test for a default index key directly. "7" is a single character and counts, "12" does
// not, and a Source key does not count even with the same number 1 as its last argument.
TEST_F(VestraABASheetTest, DefaultIndexKeysAreTheSingleDigitsAndLetters) {
  // Index names: 0 "1", 1 "7", 2 "12".
  EXPECT_TRUE(CNX_VestraABAPanel::IsDigitIndexKey({Def::kCategoryIndex, 0, 1}));
  EXPECT_FALSE(CNX_VestraABAPanel::IsDigitIndexKey({Def::kCategoryIndex, 0, 2}));
  EXPECT_FALSE(CNX_VestraABAPanel::IsDigitIndexKey({Def::kSource, 0, 1}));
}

// Asks the page's position table for the rectangle of a hot spot. The tests use its centre as a
// click point on the page and its emptiness as a sign that the spot has no place.
CRect HotSpotRectOf(CNX_EditVestraABAWndLevelsTab& page, const CNX_HotSpotDescription& hotSpot) {
  CRect rc;
  page.GetPositions()->GetHotSpotRect(hotSpot, rc);
  return rc;
}

TEST_F(VestraABASheetTest, ThePrimaryInputsPageShowsTheVestraFront) {
  // Whatever window was selected last, the page opens on the first.
  CNX_VestraABAPanel* pPanel = AddPanel(25, "Windows");
  // 20 is beyond the sixteen windows of this panel, so honouring it would select a window that
  // does not exist.
  WritePrivateProfileString("EditLevels", "LastSelectedWindow", "20", Sheet::GetEditVestraABAIniPath());
  Edit(*pPanel, [&](Sheet& sheet) {
    auto& page = Show<CNX_EditVestraABAWndLevelsTab>(sheet, Sheet::kPrimaryInputsTab);
    EXPECT_EQ(page.GetPictureFile(), CString("Lvlsvs.BMP"));
    EXPECT_EQ(page.GetHeaderText(), CString("Edit Window 1"));
    ASSERT_NE(page.GetWindowEditor(), nullptr);
    ASSERT_NE(page.GetPositions(), nullptr);
    EXPECT_EQ(page.GetPositions()->GetWindowCount(), 16);
    // A click on window 5 of the picture makes it the current window.
    CNX_WindowHotSpot window;
    // Hot spots count windows from 0 and the header counts from 1, so window 4 is shown as "Edit
    // Window 5".
    window.SetWindow(4);
    uitest::ClickAt(&page, HotSpotRectOf(page, window).CenterPoint());
    EXPECT_EQ(page.GetCurrentWindow(), 4);
    EXPECT_EQ(page.GetHeaderText(), CString("Edit Window 5"));
    // Window 4 is current at this point, so the text must come from the hot spot asked about and
    // not from the selection.
    window.SetWindow(0);
    EXPECT_EQ(page.GetHotSpotText(window), CString("Single-Bus, Destination Controlled: MON1"));
    // 15 is the last of the sixteen windows, the upper end of the range.
    page.SelectWindow(15);
    EXPECT_EQ(page.GetHeaderText(), CString("Edit Window 16"));
    EXPECT_NE(page.GetWindowEditor(), nullptr);
    // A keypad key of the picture is the keypad entry its number names,
    // written into that entry's main key (entry 9: main key 28).
    CNX_CatIdxButnHotSpot key;
    key.SetButton(9);
    EXPECT_FALSE(HotSpotRectOf(page, key).IsRectEmpty());
    page.StoreKeyDefinitionAt(key, Def(kBackSpace, 0, 0));
    EXPECT_EQ(sheet.GetVestraPanel()->GetMainKey(28).code, kBackSpace);
    // Reads the key back through the hot spot, so writing and reading must agree on the same main
    // key.
    EXPECT_EQ(page.KeyDefinitionAt(key).GetFunctionCode(), kBackSpace);
    VestraPicture(sheet, "vestra-primary-inputs.png");
    uitest::Click(sheet, IDCANCEL);
  });
  // The key was stored in the working copy, and the sheet was cancelled.
  EXPECT_NE(pPanel->GetMainKey(28).code, kBackSpace);
}

// Opens the primary inputs page, leaves it and returns. The single scripted answer is used up by
// the first visit, so a warning on the second would find none.
TEST_F(VestraABASheetTest, TheStatusLevelWarningShowsOnceOnAVgaScreen) {
  for (const int nSizeClass : {0, 3}) {
    m_sizeClass = nSizeClass;
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "VGA");
    // The script fails the test on a second warning, or on a warning at 1366x768.
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          for (const int nTab : {Sheet::kPrimaryInputsTab, Sheet::kAssignmentsTab, Sheet::kPrimaryInputsTab})
            sheet.SetActivePage(nTab);
          if (nSizeClass == 0) VestraPicture(sheet, "vestra-vga-primary-inputs.png");
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          if (nSizeClass == 0) script.MessageBox("", CNX_EditVestraABAWndLevelsTab::kStatusLevelWarning, IDOK);
        });
  }
}

TEST_F(VestraABASheetTest, ADisabledWindowLosesItsLockingFunctionKeyAndOffersNoFunction) {
  // Lock, Protect and Window Clear become None when the window is
  // disabled; another function stays.
  const struct {
    int code;
    int after;
  } cases[] = {{Def::kLock, Def::kNone}, {Def::kProtect, Def::kNone}, {23, Def::kNone}, {7, 7}};
  for (const auto& c : cases) {
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "Disabled");
    // Key 1 of window 0 gets the function under test; key 0 of the window is its select key.
    pPanel->SetWindowKey(0, 1, c.code, 0, 0);
    // A placeholder that tells "the dialog offered nothing" from "the dialog did not open". The
    // handler replaces it, and the final check wants an empty list.
    std::vector<std::string> kinds{"not opened"};
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          auto& page = Show<CNX_EditVestraABAWndLevelsTab>(sheet, Sheet::kPrimaryInputsTab);
          CNX_WindButnHotSpot select, function;
          select.SetWindow(0);
          select.SetButton(0);
          function.SetWindow(0);
          function.SetButton(1);
          // A select key keeps its function.
          page.DoubleClickHotSpot(select);
          EXPECT_TRUE(uitest::Enabled(page, CNX_EditABALevels::IDC_WINDOW_TYPE));
          uitest::PickCombo(page, CNX_EditABALevels::IDC_WINDOW_TYPE, "Disabled");
          CNX_VestraABAPanel* pWorking = sheet.GetVestraPanel();
          // A disabled window is stored as kind 0xFFFF with value 0, not as a missing window:
          // GetWindow still returns it.
          EXPECT_EQ(pWorking->GetWindow(0)->GetKind(), 0xFFFF);
          EXPECT_EQ(pWorking->GetWindow(0)->GetValue(), 0);
          EXPECT_EQ(pWorking->GetWindowKey(0, 1).code, c.after) << c.code;
          EXPECT_EQ(page.GetHotSpotText(CNX_WindowHotSpot()), CString("Disabled"));
          // Opens the key dialog for key 1 after the window has been disabled, which is when no
          // function may be offered.
          page.RightClickHotSpot(function);
          uitest::Click(sheet, IDOK);
        },
        [&](uitest::ModalScript& script) {
          script.MessageBox("", "Sorry, but you can't change the function of the Window Select keys.", IDOK);
          script.Dialog(CNXEditButtonFunction::IDD, [&](CDialog& dlg) {
            kinds = VestraFunctionKinds(dlg);
            // Cancel leaves the key as it is, so the code checked after OK is the one that
            // disabling produced.
            uitest::Click(dlg, IDCANCEL);
          });
        });
    EXPECT_TRUE(kinds.empty()) << kinds.size();
    // The disabled window is the panel's after OK; its destination is no
    // longer used.
    EXPECT_EQ(pPanel->GetWindow(0)->GetKind(), 0xFFFF);
    // The same key code as in the working copy must arrive in the panel, as this sheet was closed
    // with OK.
    EXPECT_EQ(pPanel->GetWindowKey(0, 1).code, c.after);
    EXPECT_FALSE(pPanel->GetDestinationSet().TestBit(0));
  }
}

}  // namespace
