// The 12x2 and SBA panel editor sheets as a user drives them: the pages
// of each model and screen size, "LastTab", help, the row destinations, a
// style change, the levels and name pages, and the panels' edit with OK
// and Cancel against a device list.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "common/NXBitFlag.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/DragDropControl.h"
#include "editor/widgets/HintDialog.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/ui/paneledit/keypanels/EditSBAPanel.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "editor/ui/paneledit/keypanels/NX_EditHD12x2panel.h"
#include "editor/ui/paneledit/keypanels/tests/AssignPageFaults.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Def = CNX_ButtonDefinition;

// Drives the real editor sheets through scripted clicks, combo picks and drag messages, and checks
// the working copy, the database panel and the device list afterwards. The fixture supplies the
// context, list, preferences, demo flag and size class that the sheets ask for through installed
// callbacks. A test adds a panel and calls Edit with an action; the action runs inside the modal
// sheet and must close it with OK or Cancel. Assertions about the working copy belong inside the
// action, those about the stored panel after Edit returns.
std::vector<std::string> Tabs(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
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

std::string ActiveTab(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
  // Needs a sheet with an active page, since the index is used unchecked.
  return Tabs(sheetWnd)[static_cast<size_t>(sheet.GetActiveIndex())];
}

// Template IDs tell the small and large layouts apart. The tab titles cannot, because the SBA
// shows the same six titles at both sizes.
std::vector<UINT> Templates(CWnd& sheetWnd) {
  auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
  std::vector<UINT> out;
  for (int i = 0; i < sheet.GetPageCount(); ++i) out.push_back(sheet.GetPage(i)->GetTemplate()->id);
  return out;
}

void Picture(CWnd& wnd, const std::string& name) {
  // Both checks are non-fatal, so one bad page still leaves the pictures of the pages after it.
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  for (const CString& fault : uitest::LayoutFaults(wnd)) ADD_FAILURE() << name << ": " << fault.GetString();
}

// The layout sizes of a profile made for the key-panel editors (as the
// demo's): every key row fits its page.
void WriteLayoutSizes() {
  const struct {
    const char* section;
    int width, list, font;
  } sections[] = {{"Edit32XPanelDialogVGA", 32, 250, 13},
                  {"Edit32XPanelDialogVGA800", 40, 300, 14},
                  {"Edit32XPanelDialogVGA1024", 40, 300, 14}};
  for (const auto& s : sections) {
    WriteProfileInt(s.section, "ButtonLeft", 20);
    WriteProfileInt(s.section, "ButtonTop", 30);
    WriteProfileInt(s.section, "ButtonWidth", s.width);
    // The height takes the width on purpose of the table: the keys are square, 32 by 32 in the
    // first section and 40 by 40 in the others.
    WriteProfileInt(s.section, "ButtonHeight", s.width);
    WriteProfileInt(s.section, "ButtonOffsetX", 2);
    WriteProfileInt(s.section, "ButtonOffsetY", 2);
    // The prefix and suffix make the entry name: "SourceList" and "BoxWidth" give
    // "SourceListBoxWidth", which is 250 in the first section.
    for (const char* list : {"SourceList", "DestList"}) {
      WriteProfileInt(s.section, (std::string(list) + "BoxWidth").c_str(), s.list);
      WriteProfileInt(s.section, (std::string(list) + "Margin").c_str(), 1);
      WriteProfileInt(s.section, (std::string(list) + "NameFieldSize").c_str(), 20);
      WriteProfileInt(s.section, (std::string(list) + "KeyFieldSize").c_str(), 6);
      WriteProfileInt(s.section, (std::string(list) + "FontSize").c_str(), s.font);
    }
  }
}

// Holds everything a sheet reaches outside itself. The access callbacks read these members at the
// moment they are called, so a test may set m_demo or m_sizeClass at any point before the sheet
// asks, and may change them between two edits.
class KeyPanelSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // Written afresh for every test, because the test of the default sizes deletes these sections
    // from the profile.
    WriteLayoutSizes();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    // The mask 0x23 has bits 0, 1 and 5 set, so only Video, Audio1 and Audio5 are enabled. The
    // levels list is expected to show exactly these three.
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "Audio5", "L6", "L7"}, 0x23);
    std::vector<std::string> sources, destinations;
    // Names count from 1 while the code counts from 0: source index 7 is "SRC 8".
    for (int i = 0; i < 24; ++i) sources.push_back("SRC " + std::to_string(i + 1));
    for (int i = 0; i < 16; ++i) destinations.push_back("DST " + std::to_string(i + 1));
    m_context.SetSourceNames(sources);
    m_context.SetDestinationNames(destinations);
    m_context.SetLogicalCounts(24, 16);
    InstallPanelEditorAccess({
        [this] { return m_demo; },
        [this] { ++m_modified; },
        [this] { return &m_devices; },
        {},
        [this] { return &m_preferences; },
        {},
        [this] { return m_sizeClass; },
    });
    InstallKeyPanelEditors();
  }
  void TearDown() override {
    // Help windows opened by a test must be gone before the check below, which counts any window
    // still visible.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    // Catches a sheet or dialog that a test opened and did not close.
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  void SetLastTab(const char* file, int nTab) {
    WritePrivateProfileString("Preferences", "LastTab", std::to_string(nTab).c_str(), PanelEditorDataFile(file));
  }
  // The default of -1 keeps a missing entry apart from a stored tab 0.
  int LastTab(const char* file) {
    return static_cast<int>(GetPrivateProfileInt("Preferences", "LastTab", -1, PanelEditorDataFile(file)));
  }
  // A panel of the device list, named, at panel ID nId.
  template <class Panel>
  Panel* AddPanel(int nId, const char* name, int nModel = 0) {
    auto* pPanel = new Panel;
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    // A model of 0 means the panel keeps the model its constructor chose.
    if (nModel != 0) pPanel->SetPanelModel(nModel);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // Runs the panel's Edit (the router window's Edit) with the action on
  // the sheet.
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(CWnd&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    // All answers are queued before Edit starts, as nothing after the call runs until the sheet
    // closes. Boxes added through "more" come after the sheet's own step and are listed in the
    // order in which the action brings them up.
    uitest::ModalScript script;
    script.Sheet("", action);
    if (more) more(script);
    panel.Edit(nullptr);
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Must stay below m_context: members are built in order of declaration and the scope is built
  // from the context. It is also destroyed first, while the context still exists.
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  int m_modified = 0;
  // Class 3 gives the large templates; tests set 0 for the small ones.
  int m_sizeClass = 3;
};

// Model 45 repeats one template, 305 or 288, because its two source pages differ only in their
// row. Classes 1 and 3 share the large templates, as the IDs 274, 275, 273 and 283 in both rows
// show.
TEST_F(KeyPanelSheetTest, EachModelAndScreenSizeHasItsPages) {
  const struct {
    int model;
    int sizeClass;
    std::vector<UINT> templates;
  } cases[] = {
      {45, 0, {300, 301, 303, 305, 305, 304, 298}},
      {45, 3, {274, 275, 289, 288, 288, 273, 283}},
      {46, 0, {300, 301, 306, 304, 298}},
      {46, 1, {274, 275, 284, 273, 283}},
  };
  for (const auto& c : cases) {
    // The sum gives each case its own panel ID, 55, 58, 56 and 57, so that the four panels can
    // stand in the device list together.
    CNX_HD12x2Panel* pPanel = AddPanel<CNX_HD12x2Panel>(10 + c.model + c.sizeClass, "HD", c.model);
    m_sizeClass = c.sizeClass;
    Edit(*pPanel, [&](CWnd& sheet) {
      EXPECT_EQ(Templates(sheet), c.templates) << c.model << " " << c.sizeClass;
      uitest::Click(sheet, IDCANCEL);
    });
  }
  CNX_16x1SBA* pSBA = AddPanel<CNX_16x1SBA>(30, "SBA");
  for (int nClass : {0, 3}) {
    m_sizeClass = nClass;
    Edit(*pSBA, [&](CWnd& sheet) {
      const std::vector<UINT> small{210, 243, 244, 239, 240, 241}, large{254, 255, 256, 258, 257, 252};
      EXPECT_EQ(Templates(sheet), nClass == 0 ? small : large);
      EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Auxiliary Keys", "Breakaway Keys", "Destination", "Sources",
                                                        "Levels", "Name, ID, Style"}));
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(KeyPanelSheetTest, LastTabOpensItsPage) {
  CNX_HD12x2Panel* p46 = AddPanel<CNX_HD12x2Panel>(3, "Studio", 46);
  CNX_16x1SBA* pSBA = AddPanel<CNX_16x1SBA>(4, "SBA");
  // A stored tab can be out of range for the sheet that opens. Model 46 has pages 0 to 4, so
  // AdjustLastTab turns 6 into 0 while 4 is kept. The SBA sheet answers 9 with "Levels" instead,
  // so the two sheets do not share one fallback.
  const struct {
    CNX_DownloadableDevice* panel;
    const char* file;
    int lastTab;
    const char* shown;
  } cases[] = {
      {p46, CNX_EditHD12x2panel::kIniFile, 6, "Auxiliary Keys"},
      {p46, CNX_EditHD12x2panel::kIniFile, 4, "Name, ID, Style"},
      {pSBA, CEditSBAPanel::kIniFile, 3, "Sources"},
      {pSBA, CEditSBAPanel::kIniFile, 9, "Levels"},
  };
  for (const auto& c : cases) {
    // Written anew for each case, because closing the previous sheet stored a tab of its own.
    SetLastTab(c.file, c.lastTab);
    Edit(*c.panel, [&](CWnd& sheet) {
      if (c.panel == p46) {
        EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Auxiliary Keys", "Breakaway Keys", "Crosspoints", "Levels",
                                                          "Name, ID, Style"}));
      }
      EXPECT_EQ(ActiveTab(sheet), c.shown) << c.lastTab;
      uitest::Click(sheet, IDCANCEL);
    });
  }
  // Closing on "Name, ID, Style" writes 5.
  Edit(*pSBA, [&](CWnd& sheet) {
    dynamic_cast<CPropertySheet&>(sheet).SetActivePage(5);
    uitest::Click(sheet, IDCANCEL);
  });
  // The earlier runs in this test stored other tabs, so 5 can only come from this close. It also
  // shows that Cancel drops the edits but still remembers the tab.
  EXPECT_EQ(LastTab(CEditSBAPanel::kIniFile), 5);
}

TEST_F(KeyPanelSheetTest, HelpFollowsThePage) {
  CNX_HD12x2Panel* p45 = AddPanel<CNX_HD12x2Panel>(5, "A", 45);
  CNX_HD12x2Panel* p46 = AddPanel<CNX_HD12x2Panel>(6, "B", 46);
  CNX_16x1SBA* pSBA = AddPanel<CNX_16x1SBA>(7, "C");
  const struct {
    CNX_DownloadableDevice* panel;
    // One topic for each page, in page order. Comparing the whole list also checks the number of
    // pages.
    std::vector<UINT> topics;
  } cases[] = {
      {p45, {757, 740, 436, 436, 436, 759, 754}},
      {p46, {757, 740, 718, 759, 754}},
      {pSBA, {757, 796, 436, 436, 759, 755}},
  };
  for (const auto& c : cases) {
    Edit(*c.panel, [&](CWnd& sheetWnd) {
      auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
      std::vector<UINT> topics;
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.SetActivePage(i);
        // The topic is read straight after the click, before the next page's help replaces it.
        uitest::Click(sheetWnd, IDHELP);
        topics.push_back(GetHelpState().topic);
      }
      EXPECT_EQ(topics, c.topics);
      uitest::Click(sheetWnd, IDCANCEL);
    });
  }
}

TEST_F(KeyPanelSheetTest, AModel45PanelWithoutCrosspointsHasDestinationsZeroAndOne) {
  CNX_HD12x2Panel panel;
  // With a salvo on all 24 keys there is no crosspoint to take a row destination from, so the
  // sheet has to fall back to its defaults.
  for (int k = 0; k < 24; ++k) panel.SetButtonDefinition(1, k, Def(Def::kSalvo, 1, 0));
  CNX_EditHD12x2panel sheet(&panel, false);
  EXPECT_EQ(sheet.GetRowDestination(0), 0);
  EXPECT_EQ(sheet.GetRowDestination(1), 1);
  // Key 13 lies in the second row, which covers keys 12 to 23, so destination 7 must reach row 1.
  panel.SetButtonDefinition(1, 13, Def(Def::kCrosspoint, 7, 2));
  // The sheet keeps the row destinations in its own members, so a key changed directly on the
  // panel shows up only after another read.
  sheet.ReadRowDestinations();
  EXPECT_EQ(sheet.GetRowDestination(1), 7);
}

TEST_F(KeyPanelSheetTest, ChangingTheStyleRebuildsThePagesWithDefaultKeys) {
  CNX_HD12x2Panel* pPanel = AddPanel<CNX_HD12x2Panel>(8, "Style", 45);
  // Puts one key away from its default, so that a rebuild that left the keys alone would be
  // noticed.
  pPanel->SetButtonDefinition(1, 3, Def(Def::kSalvo, 2, 0));
  Edit(
      *pPanel,
      [&](CWnd& sheetWnd) {
        auto& sheet = dynamic_cast<CNX_EditHD12x2panel&>(sheetWnd);
        // The name page is index 6 for model 45 and index 4 for model 46. An index taken before
        // the style change is therefore not valid after it.
        sheet.SetActivePage(6);
        CWnd* page = sheet.GetPage(6);
        uitest::PickCombo(*page, 629, "VPX-12x2p C");
        // Pending messages have to run before the tabs are read, so that the sheet is seen in its
        // settled state.
        uitest::Drain();
        EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Auxiliary Keys", "Breakaway Keys", "Crosspoints", "Levels",
                                                         "Name, ID, Style"}));
        EXPECT_EQ(ActiveTab(sheet), "Name, ID, Style");
        // A newly constructed panel serves as the reference, so the test does not repeat the
        // default key table.
        CNX_HD12x2Panel defaults;
        for (int k = 0; k < 24; ++k)
          EXPECT_EQ(*sheet.GetHDPanel()->GetButtonDefinition(1, k), *defaults.GetButtonDefinition(1, k)) << k;
        uitest::Click(sheetWnd, IDOK);
      },
      [](uitest::ModalScript& script) { script.MessageBoxContaining("Changing the Panel Style", IDYES); });
  // The style reaches the database panel through OK; until then it was changed only on the sheet's
  // working copy.
  EXPECT_EQ(pPanel->GetPanelModel(), 46);
}

TEST_F(KeyPanelSheetTest, TheLevelsPageKeepsTheLevelsOfItsChecks) {
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(9, "Levels");
  // No breakaway key: the levels are the user's.
  pPanel->SetButtonDefinition(0, 2, Def(Def::kLock));
  pPanel->SetButtonDefinition(0, 3, Def(Def::kLock));
  // Levels 0, 1, 5 and 9 are valid, but level 9 is not enabled in the context and so gets no row
  // in the list. It is there to show that a level the user cannot see is left as it was.
  for (int nLevel = 0; nLevel < 16; ++nLevel) pPanel->SetValidLevel(nLevel, nLevel == 0 || nLevel == 1 || nLevel == 5 || nLevel == 9);
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
    sheet.SetActivePage(4);
    auto* list = static_cast<CListCtrl*>(sheet.GetPage(4)->GetDlgItem(972));
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(0, 0), CString("Video"));
    EXPECT_EQ(list->GetItemText(1, 0), CString("Audio1"));
    EXPECT_EQ(list->GetItemText(2, 0), CString("Audio5"));
    EXPECT_TRUE(list->IsWindowEnabled());
    // Row 2 is Audio5, which is level 5: rows count the enabled levels, not the level numbers.
    list->SetCheck(2, FALSE);
    // OK is pressed from another page, so the cleared check has to survive leaving the levels
    // page.
    sheet.SetActivePage(0);
    uitest::Click(sheetWnd, IDOK);
  });
  EXPECT_TRUE(pPanel->IsValidLevel(0));
  EXPECT_TRUE(pPanel->IsValidLevel(1));
  EXPECT_FALSE(pPanel->IsValidLevel(5));
  // Storing the checks must touch only the levels that have a row. Clearing all sixteen first
  // would lose this one.
  EXPECT_TRUE(pPanel->IsValidLevel(9));
}

TEST_F(KeyPanelSheetTest, BreakawayKeysDecideTheLevels) {
  // Levels 1-3 enabled; key 3 a Breakaway key on level 1, key 4 on levels
  // 2 and 5.
  m_context.SetLevels({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7"}, 0x0E);
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(17, "Breakaway");
  CNXBitFlag first, second;
  first.SetBit(1);
  second.SetBit(2);
  second.SetBit(5);
  Def key2, key3;
  key2.SetBreakawayLevels(first);
  key3.SetBreakawayLevels(second);
  pPanel->SetButtonDefinition(0, 2, key2);
  pPanel->SetButtonDefinition(0, 3, key3);
  // Called once both keys are in place, so the valid levels take in the Breakaway levels of both.
  pPanel->UpdateValidLevels();
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CEditSBAPanel&>(sheetWnd);
    sheet.SetActivePage(4);
    auto* list = static_cast<CListCtrl*>(sheet.GetPage(4)->GetDlgItem(972));
    // While a Breakaway key exists, the levels follow from the keys and the user may not change
    // the checks.
    EXPECT_FALSE(list->IsWindowEnabled());
    std::vector<int> valid;
    // The item data holds the level number. The row would be off by one here, as level 0 is
    // disabled and row 0 shows level 1.
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetCheck(i)) valid.push_back(static_cast<int>(list->GetItemData(i)));
    // Key 4 also names level 5, but the mask 0x0E enables only levels 1 to 3, so 5 drops out.
    EXPECT_EQ(valid, (std::vector<int>{1, 2}));
    // The last Breakaway key gone: the levels are the user's again.
    sheet.Keys().SetKey(0, 2, Def(Def::kLock));
    sheet.Keys().SetKey(0, 3, Def(Def::kLock));
    // The keys were changed behind the page's back, so the valid levels are worked out first and
    // the list is refilled from them afterwards. In the other order the list would show the old
    // levels.
    sheet.Keys().UpdateValidLevels();
    sheet.RefreshLevelsList();
    EXPECT_TRUE(list->IsWindowEnabled());
    EXPECT_EQ(list->GetItemCount(), 3);
    // Level 3 was named by no Breakaway key, yet it is checked too once the keys no longer decide.
    for (int i = 0; i < list->GetItemCount(); ++i) EXPECT_TRUE(list->GetCheck(i)) << i;
    uitest::Click(sheetWnd, IDCANCEL);
  });
}

TEST_F(KeyPanelSheetTest, TheNamePageRefusesBadNames) {
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(11, "Name");
  Edit(
      *pPanel,
      [&](CWnd& sheetWnd) {
        auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
        sheet.SetActivePage(5);
        CWnd& page = *sheet.GetPage(5);
        EXPECT_EQ(uitest::Text(page, 628), CString("VPX-16x1p SBA"));
        EXPECT_FALSE(uitest::Enabled(page, 628));
        // The refused character brings up the message and is then dropped, which leaves "Desk" in
        // the field.
        uitest::Retype(page, 1009, "Desk~");
        EXPECT_EQ(uitest::Text(page, 1009), CString("Desk"));
        uitest::Retype(page, 1009, "");
        uitest::Click(sheetWnd, IDOK);
        // An empty name stops OK: the sheet stays open, and the same sheet then accepts "Desk 2".
        EXPECT_TRUE(sheetWnd.IsWindowVisible());
        uitest::Retype(page, 1009, "Desk 2");
        uitest::Click(sheetWnd, IDOK);
      },
      [](uitest::ModalScript& script) {
        // The boxes are scripted in the order of the actions: first the typed tilde, then OK with
        // an empty name.
        script.MessageBox("", "Panel name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
        script.MessageBox("Invalid Name", "", IDOK);
      });
  EXPECT_STREQ(pPanel->GetPanelName(), "Desk 2");
  // The byte 0x80 is the first one past ASCII, so it is refused although it may have a glyph.
  EXPECT_TRUE(CKeyPanelNamePage::HasRefusedCharacter(CString("A\x80")));
  EXPECT_TRUE(CKeyPanelNamePage::HasRefusedCharacter(CString("A\\")));
  EXPECT_FALSE(CKeyPanelNamePage::HasRefusedCharacter(CString("Studio A-1")));
  // The high byte is the major number and the low byte the minor, both printed in decimal: 0x01
  // and 0x0B give "1.11". A version of 0 reads as "Unknown".
  EXPECT_EQ(CKeyPanelNamePage::FormatVersion(0x010B, true), CString("1.11"));
  EXPECT_EQ(CKeyPanelNamePage::FormatVersion(0, true), CString("Unknown"));
}

TEST_F(KeyPanelSheetTest, OkAdoptsTheCopyAndMovesTheAddress) {
  CNX_HD12x2Panel* pPanel = AddPanel<CNX_HD12x2Panel>(3, "Move", 45);
  // Asking for address 3 while the panel holds it must give another one. Without this check the
  // later result of 3 would not show that the address was released.
  ASSERT_NE(m_devices.GetFreePanelAddress(3), 3);
  // Cancel changes nothing.
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
    sheet.SetActivePage(6);
    // The combo entry is matched by its text, and a single digit is padded with two spaces.
    uitest::PickCombo(*sheet.GetPage(6), 1011, "  9");
    uitest::Click(sheetWnd, IDCANCEL);
  });
  EXPECT_EQ(pPanel->GetPanelId(), 3);
  // Opening a sheet and changing its copy must not mark the configuration as modified.
  EXPECT_EQ(m_modified, 0);
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
    sheet.SetActivePage(6);
    uitest::PickCombo(*sheet.GetPage(6), 1011, "  9");
    uitest::Click(sheetWnd, IDOK);
  });
  EXPECT_EQ(m_devices.FindPanelByAddress(9), pPanel);
  // The move has two halves: the old address becomes free again and the new one is taken. Checking
  // only the panel's ID would miss a list that still reserves 3.
  EXPECT_EQ(m_devices.GetFreePanelAddress(3), 3);
  EXPECT_NE(m_devices.GetFreePanelAddress(9), 9);
  EXPECT_EQ(m_devices.GetPanelState(9), 6);
  EXPECT_EQ(m_devices.GetDeviceStatus(pPanel->GetDeviceID()), 4);
  EXPECT_GT(m_modified, 0);
}

TEST_F(KeyPanelSheetTest, ADownloadAfterAnIdChangeMovesTheAddressEvenWhenCancelled) {
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(3, "Moved");
  // No engine here: the download stops at its channel, after the database
  // panel has taken the working copy.
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
    sheet.SetActivePage(5);
    uitest::PickCombo(*sheet.GetPage(5), 1011, "  9");
    uitest::Click(sheetWnd, CKeyPanelSheet::IDC_DOWNLOAD);
    // The database panel already has ID 9 here, while the sheet still remembers 3. Closing needs
    // that old ID to know which address to release in the list.
    EXPECT_EQ(dynamic_cast<CKeyPanelSheet&>(sheetWnd).GetKnownPanelId(), 3);
    uitest::Click(sheetWnd, IDCANCEL);
  });
  // Cancel does not undo the ID, because the download had already copied the working copy into the
  // database panel.
  EXPECT_EQ(pPanel->GetPanelId(), 9);
  EXPECT_EQ(m_devices.FindPanelByAddress(9), pPanel);
  EXPECT_EQ(m_devices.FindPanelByAddress(3), nullptr);
  EXPECT_EQ(m_devices.GetFreePanelAddress(3), 3);
  EXPECT_NE(m_devices.GetFreePanelAddress(9), 9);
  EXPECT_GT(m_modified, 0);
}

TEST_F(KeyPanelSheetTest, DownloadWithoutANameShowsTheNamePage) {
  CNX_HD12x2Panel* pPanel = AddPanel<CNX_HD12x2Panel>(16, "", 46);
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    // Starts on the first page, so only the refused download can have brought up the name page.
    dynamic_cast<CPropertySheet&>(sheetWnd).SetActivePage(0);
    uitest::Click(sheetWnd, CKeyPanelSheet::IDC_DOWNLOAD);
    EXPECT_EQ(ActiveTab(sheetWnd), "Name, ID, Style");
    uitest::Retype(*dynamic_cast<CPropertySheet&>(sheetWnd).GetPage(4), 1009, "Named");
    uitest::Click(sheetWnd, IDCANCEL);
  });
  // The name was typed into the working copy only, and the download never got far enough to store
  // it.
  EXPECT_EQ(m_modified, 0);
}

TEST_F(KeyPanelSheetTest, DownloadIsRefusedInDemoMode) {
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(12, "Demo");
  // Set after SetUp has installed the callbacks, which works because the callback reads the member
  // each time it is asked.
  m_demo = true;
  Edit(
      *pPanel,
      [&](CWnd& sheetWnd) {
        uitest::Click(sheetWnd, CKeyPanelSheet::IDC_DOWNLOAD);
        EXPECT_TRUE(sheetWnd.IsWindowVisible());
        uitest::Click(sheetWnd, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Demo Mode", "This operation is not supported in demo mode.", IDOK);
      });
  // The demo check comes before the working copy is stored, so a refused download leaves the
  // configuration unmodified.
  EXPECT_EQ(m_modified, 0);
}

TEST_F(KeyPanelSheetTest, TheKeyPagesShowTheErrorsWhileThereAreAny) {
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(21, "Errors");
  // Two source keys name sources the database does not have.
  pPanel->SetButtonDefinition(1, 4, Def(Def::kSource, 0, 100));
  // The context has 24 sources, indexes 0 to 23, so 100 and 101 both point past the end and each
  // counts as one error.
  pPanel->SetButtonDefinition(1, 5, Def(Def::kSource, 0, 101));
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CEditSBAPanel&>(sheetWnd);
    sheet.SetActivePage(0);
    auto* page = dynamic_cast<CNX_EditPropertyPage*>(sheet.GetPage(0));
    EXPECT_EQ(page->GetErrorCount(), 2);
    EXPECT_TRUE(uitest::Visible(*page, CNX_EditPropertyPage::IDC_WARNING));
    EXPECT_TRUE(uitest::Visible(*page, CNX_EditPropertyPage::IDC_VIEW_ERRORS));
    ASSERT_NE(page->GetErrorTextWindow(), nullptr);
    EXPECT_TRUE(page->GetErrorTextWindow()->IsWindowVisible());
    EXPECT_EQ(uitest::Text(page->GetErrorTextWindow()),
              CString("This panel's configuration has 2 errors. You will not be able to download it with errors!"));
    Picture(sheetWnd, "keypanel-errors.png");
    // "View Errors>>" lists them.
    {
      // The error list opens modally inside the click below, so it needs a script of its own,
      // alive for the length of that click, while the outer script is still running the sheet.
      uitest::ModalScript errors;
      errors.Dialog(217, [](CDialog& dlg) {
        EXPECT_EQ(static_cast<CListBox*>(dlg.GetDlgItem(1001))->GetCount(), 2);
        uitest::Click(dlg, IDOK);
      });
      uitest::Click(*page, CNX_EditPropertyPage::IDC_VIEW_ERRORS);
    }
    sheet.Keys().SetKey(1, 4, Def(Def::kSource, 0, 4));
    sheet.Keys().SetKey(1, 5, Def(Def::kSource, 0, 5));
    // The keys were replaced directly in the working copy, so the page has to be told to count
    // again. Sources 4 and 5 exist, which brings the count to 0.
    page->RefreshConfigurationErrors();
    EXPECT_FALSE(uitest::Visible(*page, CNX_EditPropertyPage::IDC_WARNING));
    EXPECT_FALSE(uitest::Visible(*page, CNX_EditPropertyPage::IDC_VIEW_ERRORS));
    // The text window is hidden rather than destroyed, so the pointer can still be used here.
    EXPECT_FALSE(page->GetErrorTextWindow()->IsWindowVisible());
    uitest::Click(sheetWnd, IDCANCEL);
  });
}

// One drag over a target of a page and, when asked, its drop: the page's
// verdict (its accept flag and cursor) as the drag-and-drop widgets send
// them.
struct DragResult {
  LONG accepted;
  HCURSOR cursor;
};
// Sends the page the same two messages a real drag would, without moving a mouse. For a list, the
// item is the entry and the column tells its name (0) from its key marker (1); a key or Delete is
// known by its control ID alone.
DragResult DragOver(CWnd& page, int nSource, int nSourceItem, int nSourceColumn, int nTarget, int nTargetItem,
                    int nTargetColumn, bool bCtrl, bool bDrop) {
  DropRecord record;
  record.Reset(static_cast<DWORD>(nTarget));
  record.info.nSourceID = nSource;
  record.info.nSourceItem = nSourceItem;
  record.info.nSourceColumn = nSourceColumn;
  record.info.nTargetItem = nTargetItem;
  record.info.nTargetColumn = nTargetColumn;
  record.info.nKeyState = bCtrl ? MK_CONTROL : 0;
  record.SendTo(&page, CheckDropObjectMessage());
  // Copied before the drop is sent, so the result is the verdict on the drag whatever the drop
  // does to the record.
  const DragResult result{record.info.bAccept, record.info.hCursor};
  // The drop goes out whatever the verdict was, so callers ask for it only where the drag is
  // expected to be allowed.
  if (bDrop) record.SendTo(&page, AcceptDropObjectMessage());
  return result;
}

HCURSOR Cursor(const char* name) { return paneledit::LoadPanelEditCursor(name); }

TEST_F(KeyPanelSheetTest, TheSourcesPageRatesAndCarriesOutDrops) {
  ASSERT_NE(Cursor(paneledit::kOkCursor), nullptr);
  // The cursor checks below compare handles. If both cursors had failed to load, or were the same
  // one, those checks would pass without showing anything.
  ASSERT_NE(Cursor(paneledit::kOkCursor), Cursor(paneledit::kCopyCursor));
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(22, "Drops");
  // Both warnings are switched on, since the two scripted hints appear only while their preference
  // is set.
  m_preferences.SetWarnOnDeletePanelAssignments(1);
  m_preferences.SetWarnOnPanelReAssignment(1);
  constexpr int kList = 750, kKey = 500, kDelete = 753;
  Edit(
      *pPanel,
      [&](CWnd& sheetWnd) {
        auto& sheet = dynamic_cast<CEditSBAPanel&>(sheetWnd);
        sheet.SetActivePage(3);
        CWnd& page = *sheet.GetPage(3);
        auto key = [&](int k) { return sheet.Keys().GetKey(1, k); };
        // Each source key starts with the source of its own index, so keys 3 and 4 are emptied to
        // serve as free targets.
        sheet.Keys().SetKey(1, 2, Def());
        sheet.Keys().SetKey(1, 3, Def());
        // Source 7 (held by key 8) onto empty key 4: accepted; key 8 lets go.
        DragResult r = DragOver(page, kList, 7, 0, kKey + 3, 0, 0, false, true);
        EXPECT_EQ(r.accepted, 1);
        EXPECT_EQ(r.cursor, Cursor(paneledit::kOkCursor));
        EXPECT_EQ(key(3), Def(Def::kSource, 0, 7));
        // A source belongs to one key at a time, so a plain drop takes it from its former holder.
        // No question is asked, because the target key was empty.
        EXPECT_EQ(key(7).GetFunctionCode(), Def::kNone);
        // With Ctrl, key 1 onto empty key 3 copies.
        r = DragOver(page, kKey + 0, 0, 0, kKey + 2, 0, 0, true, true);
        EXPECT_EQ(r.cursor, Cursor(paneledit::kCopyCursor));
        // A copy is the exception to that rule: keys 1 and 3 now both hold source 0.
        EXPECT_EQ(key(0), Def(Def::kSource, 0, 0));
        EXPECT_EQ(key(2), Def(Def::kSource, 0, 0));
        // An empty key, and Delete itself, are refused.
        r = DragOver(page, kKey + 7, 0, 0, kKey + 9, 0, 0, false, false);
        // Key 8 lost its source to the first drop, so it has nothing to carry.
        EXPECT_EQ(r.accepted, 0);
        EXPECT_EQ(r.cursor, Cursor(paneledit::kNoDragCursor));
        EXPECT_EQ(DragOver(page, kDelete, 0, 0, kKey + 1, 0, 0, false, false).cursor, Cursor(paneledit::kNoDragCursor));
        // The marker of source 5 onto Delete: no question, key 6 cleared.
        r = DragOver(page, kList, 5, 1, kDelete, 0, 0, false, true);
        EXPECT_EQ(r.cursor, Cursor(paneledit::kQuestionCursor));
        // The cursor shows a question for this drop as well, but no hint is scripted for it. Only
        // dragging a key onto Delete really asks.
        EXPECT_EQ(key(5).GetFunctionCode(), Def::kNone);
        // Key 2 onto Delete asks; NO changes nothing.
        r = DragOver(page, kKey + 1, 0, 0, kDelete, 0, 0, false, true);
        EXPECT_EQ(r.cursor, Cursor(paneledit::kQuestionCursor));
        EXPECT_EQ(key(1), Def(Def::kSource, 0, 1));
        // Entry 9 onto key 2 (assigned): the hint, its box ticked, YES.
        DragOver(page, kList, 9, 0, kKey + 1, 0, 0, false, true);
        EXPECT_EQ(key(1), Def(Def::kSource, 0, 9));
        // Key 10 held source 9 until this drop and is cleared once the answer is YES.
        EXPECT_EQ(key(9).GetFunctionCode(), Def::kNone);
        uitest::Click(sheetWnd, IDOK);
      },
      [](uitest::ModalScript& script) {
        // The hints are answered in the order of the drops: NO for key 2 onto Delete, then YES for
        // the reassignment, with the box ticked that stops further warnings.
        script.Dialog(CHintDialog::IDD, [](CDialog& hint) {
          EXPECT_EQ(uitest::Text(&hint), CString("Warning!"));
          uitest::Click(hint, CHintDialog::IDC_NO_BUTTON);
        });
        script.Dialog(CHintDialog::IDD, [](CDialog& hint) {
          uitest::Tick(hint, CHintDialog::IDC_DONT_SHOW, true);
          uitest::Click(hint, CHintDialog::IDC_YES_BUTTON);
        });
      });
  EXPECT_EQ(m_preferences.GetWarnOnPanelReAssignment(), 0);
  // A newly built object reads the stored preferences, so this shows that the ticked box was saved
  // and not just changed in memory.
  EXPECT_EQ(CPreferences().GetWarnOnPanelReAssignment(), 0);
  // The tick applies only to the question it was shown with; the delete warning stays on.
  EXPECT_EQ(m_preferences.GetWarnOnDeletePanelAssignments(), 1);
  EXPECT_EQ(pPanel->GetButtonDefinition(1, 3)->GetArg2(), 7);
  // The saved setting outlives this test, so it is put back for the tests that follow.
  m_preferences.SetWarnOnPanelReAssignment(1);
  m_preferences.Save();
}

TEST_F(KeyPanelSheetTest, PicturesOfEveryPage) {
  CNX_HD12x2Panel* p45 = AddPanel<CNX_HD12x2Panel>(13, "Pictures 45", 45);
  CNX_HD12x2Panel* p46 = AddPanel<CNX_HD12x2Panel>(14, "Pictures 46", 46);
  CNX_16x1SBA* pSBA = AddPanel<CNX_16x1SBA>(15, "Pictures SBA");
  const struct {
    CNX_DownloadableDevice* panel;
    const char* name;
  } panels[] = {{p45, "hd45"}, {p46, "hd46"}, {pSBA, "sba"}};
  for (int nClass : {0, 3}) {
    m_sizeClass = nClass;
    for (const auto& p : panels) {
      Edit(*p.panel, [&](CWnd& sheetWnd) {
        auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          sheet.SetActivePage(i);
          // Lets the new page finish its pending work before the picture is taken.
          uitest::Drain();
          Picture(sheetWnd, std::string("keypanel-") + p.name + (nClass == 0 ? "-small-" : "-large-") +
                                std::to_string(i) + ".png");
        }
        uitest::Click(sheetWnd, IDCANCEL);
      });
    }
  }
}

// The panel's one destination key is drawn flat, as on the panel; its
// source keys keep their raised bevel (white upper left, grey lower right).
TEST_F(KeyPanelSheetTest, TheDestinationKeyIsFlatAndTheSourceKeysRaised) {
  using testcolor::GREY;
  using testcolor::WHITE;
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(23, "Bevels");
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CEditSBAPanel&>(sheetWnd);
    // Control 600 on page 2 is the destination key; 500 and 515 are the first and last of the 16
    // source keys.
    const struct {
      int page, key;
      bool flat;
    } cases[] = {{2, 600, true}, {3, 500, false}, {3, 515, false}};
    for (const auto& c : cases) {
      sheet.SetActivePage(c.page);
      auto* pKey = dynamic_cast<CCustomButton*>(sheet.GetPage(c.page)->GetDlgItem(c.key));
      ASSERT_NE(pKey, nullptr) << c.key;
      const QImage image = uitest::Grab(*pKey);
      ASSERT_GT(image.width(), 8) << c.key;
      // Samples the middle row, one pixel in from the left and right edges, where a raised key
      // shows its bevel and a flat one its plain face.
      const int y = image.height() / 2;
      auto pixel = [&](int x) {
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
      };
      // The face colour is asked from the key itself, so the check does not depend on which colour
      // the key has at the time.
      const COLORREF face = pKey->GetCurrentFaceColor();
      EXPECT_EQ(pixel(1), c.flat ? face : WHITE) << c.key;
      EXPECT_EQ(pixel(image.width() - 2), c.flat ? face : GREY) << c.key;
    }
    uitest::Click(sheetWnd, IDCANCEL);
  });
}

// With no layout sizes in the profile (a first run) the SBA's row of 16
// default keys and every page's list and headings stay inside the page.
TEST_F(KeyPanelSheetTest, TheKeyPagesFitThePageWithTheDefaultSizes) {
  // A null entry name deletes the whole section, so the sheets find no sizes and use their
  // built-in ones.
  for (const char* section : {"Edit32XPanelDialogVGA", "Edit32XPanelDialogVGA800", "Edit32XPanelDialogVGA1024"})
    WriteProfileString(section, nullptr, nullptr);
  CNX_HD12x2Panel* p45 = AddPanel<CNX_HD12x2Panel>(13, "Defaults 45", 45);
  CNX_HD12x2Panel* p46 = AddPanel<CNX_HD12x2Panel>(14, "Defaults 46", 46);
  CNX_16x1SBA* pSBA = AddPanel<CNX_16x1SBA>(15, "Defaults SBA");
  const struct {
    CNX_DownloadableDevice* panel;
    const char* name;
  } panels[] = {{p45, "hd45"}, {p46, "hd46"}, {pSBA, "sba"}};
  for (int nClass : {0, 3}) {
    m_sizeClass = nClass;
    for (const auto& p : panels) {
      Edit(*p.panel, [&](CWnd& sheetWnd) {
        auto& sheet = dynamic_cast<CPropertySheet&>(sheetWnd);
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          sheet.SetActivePage(i);
          auto* pPage = dynamic_cast<CKeyPanelAssignPage*>(sheet.GetPage(i));
          // Pages without an assignment list, such as the levels and name pages, give null in the
          // cast and are passed over.
          if (pPage == nullptr) continue;
          const std::string name = std::string("keypanel-defaults-") + p.name + (nClass == 0 ? "-small-" : "-large-") +
                                   std::to_string(i);
          for (const std::string& fault : AssignPageFaults(*pPage)) ADD_FAILURE() << name << ": " << fault;
          Picture(sheetWnd, name + ".png");
        }
        uitest::Click(sheetWnd, IDCANCEL);
      });
    }
  }
  WriteLayoutSizes();
}

// The front of a panel as a screen reader reads it: every key a button
// named by the caption it shows.
TEST_F(KeyPanelSheetTest, ThePanelFrontReadsAsButtonsNamedByTheirKeyCaptions) {
  CNX_16x1SBA* pPanel = AddPanel<CNX_16x1SBA>(23, "Reader");
  constexpr int kKey = 500;
  Edit(*pPanel, [&](CWnd& sheetWnd) {
    auto& sheet = dynamic_cast<CEditSBAPanel&>(sheetWnd);
    sheet.SetActivePage(3);
    uitest::Drain();
    CWnd& page = *sheet.GetPage(3);
    const uitest::AccessibleNode tree = uitest::ReadAccessible(&page);
    int keys = 0;
    for (int k = 0; k < 16; ++k) {
      auto* key = dynamic_cast<CCustomButton*>(page.GetDlgItem(kKey + k));
      ASSERT_NE(key, nullptr) << k;
      CString caption = key->GetText();
      // The accessible name is one line, so line breaks in the caption become spaces. The pair is
      // replaced before the single character; otherwise "\r\n" would leave a stray carriage return
      // behind.
      caption.Replace("\r\n", " ");
      caption.Replace("\n", " ");
      const uitest::AccessibleNode node = uitest::ReadAccessible(key, 0);
      EXPECT_EQ(node.role, "PushButton") << k;
      EXPECT_EQ(node.name, std::string(caption)) << k;
      // Reading a key by itself does not prove that it can be reached from the page, so it counts
      // only if the page's tree also has a button of that name. An empty caption would name
      // nothing and is not counted.
      if (!caption.IsEmpty() && uitest::FindAccessible(tree, "PushButton", caption)) ++keys;
    }
    EXPECT_EQ(keys, 16) << uitest::DumpAccessible(tree);
    // The first key selects the first source and says so.
    EXPECT_EQ(uitest::ReadAccessible(page.GetDlgItem(kKey), 0).name, "S0");
    uitest::Click(sheetWnd, IDCANCEL);
  });
}

}  // namespace
