// The single-unit ABA panel editor as a user drives it from the router
// window's Edit: the templates, tabs, "LastTab" and help of each screen
// size, OK and Cancel, Download's refusals, the assignments page's lists,
// buttons and drops, the windows-and-paging picture page, the auxiliary
// keys page and the name page with its style and brand.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_ABAHotSpotPositions.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/paneledit/aba/ABAPanelEditing.h"
#include "editor/ui/paneledit/aba/NX_Edit1RUABALevelsTab.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelAddrNameTab.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelButnAssignmentsTab.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelFunctionKeysTab.h"
#include "editor/ui/paneledit/aba/NX_EditLevelsReassign.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "editor/ui/panels/NX_EditWindowDefinitionWnd.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/CustomListBox.h"
#include "editor/widgets/DragDropControl.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Def = CNX_ButtonDefinition;
using abaedit::DropKind;

// Positions of the pages in the sheet, which are also the numbers "LastTab" stores. They must
// follow the tab order the first test checks.
constexpr int kFunctionKeys = 0, kLevels = 1, kAssignments = 2, kName = 3;

// Takes the captions from the tab control, so the tests compare what the user reads. A caption
// beyond 63 characters would be cut.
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

// The active page's index serves as the index of its caption, since tabs and pages have the same
// order.
std::string ActiveTab(CWnd& sheetWnd) {
  return Tabs(sheetWnd)[static_cast<size_t>(dynamic_cast<CPropertySheet&>(sheetWnd).GetActiveIndex())];
}

// Stores a screenshot and reports each layout fault under its name. The failures are not fatal, so
// a test goes on and shows later faults as well.
void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
  for (const CString& fault : uitest::LayoutFaults(wnd)) ADD_FAILURE() << name << ": " << fault.GetString();
}

// One drag over a target of a page and, when asked, its drop.
struct DragResult {
  LONG accepted;
  HCURSOR cursor;
};
// Plays a drag by sending the page the two messages itself, without moving the mouse. Sources and
// targets are control IDs: key k is 201 + k, so 210 is key 9. The list IDs used below are 320 for
// the database sources, 330 for the panel sources and 340 for the categories; 350 is the trash and
// 360 the destination button.
DragResult DragOver(CWnd& page, int nSource, int nSourceItem, int nTarget, int nTargetItem, bool bCtrl, bool bDrop) {
  DropRecord record;
  record.Reset(static_cast<DWORD>(nTarget));
  record.info.nSourceID = nSource;
  record.info.nSourceItem = nSourceItem;
  record.info.nTargetItem = nTargetItem;
  record.info.nKeyState = bCtrl ? MK_CONTROL : 0;
  record.SendTo(&page, CheckDropObjectMessage());
  // Copied before the drop, which goes through the same record. The drop message is sent whatever
  // the check answered, so the page itself has to turn down a refused one.
  const DragResult result{record.info.bAccept, record.info.hCursor};
  if (bDrop) record.SendTo(&page, AcceptDropObjectMessage());
  return result;
}

HCURSOR Cursor(const char* name) { return paneledit::LoadPanelEditCursor(name); }

// Opens the editor through the panel's own Edit and drives the sheet from a script. Panels live in
// m_devices, and m_modified counts how often the editor reports a change, which is how the tests
// tell a stored edit from a dropped one.
class ABAPanelSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "L5", "L6", "L7"}, 0xFF);
    m_context.SetCategoryNames({"CAM", "VTR", "MON"});
    m_context.SetSourceNames({"CAM1", "CAM2", "VTR1", "VTR2", "XYZ1"});
    m_context.SetDestinationNames({"MON2", "MON1", "VTR9"});
    // The functions read the members when they are called, so a test can change m_demo or
    // m_sizeClass and the next Edit sees the new value.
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
    // The settings file outlives a test. Without these two entries a sheet would open on the tab,
    // and with the list order, that an earlier test left behind.
    const CString ini = CNX_EditABAPanel::GetEditABAIniPath();
    WritePrivateProfileString("Preferences", "LastTab", "0", ini);
    WritePrivateProfileString("EditButnAssignments", "DestSortBy", "0", ini);
  }
  void TearDown() override {
    // Help goes first, so that a help window does not count among the windows left open below.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    // The installed functions hold this fixture's address and must be gone before it is destroyed.
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The panel is handed to m_devices and no test deletes it. The returned pointer serves to look
  // at the stored panel after the sheet has closed. IDs should differ within a test, as panels are
  // looked up by address.
  CNX_ABAPanel* AddPanel(int nId, const char* name, int nModel) {
    auto* pPanel = new CNX_ABAPanel;
    pPanel->SetPanelModel(nModel);
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  // Runs the panel's Edit (the router window's Edit) with the action on the sheet.
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(CNX_EditABAPanel&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    // The whole script has to be set up before Edit, which returns only when the sheet is closed.
    // The action runs while the sheet is open; the steps added by "more" answer the dialogs and
    // messages the action brings up, in the order they appear.
    uitest::ModalScript script;
    script.Sheet("", [&](CWnd& sheet) { action(dynamic_cast<CNX_EditABAPanel&>(sheet)); });
    if (more) more(script);
    panel.Edit(nullptr);
  }
  template <class Page>
  Page& Show(CNX_EditABAPanel& sheet, int nTab) {
    // Activates the page before handing it out, so that its controls are ready for use. The
    // reference is good as long as the sheet is open. The cast to a reference throws when the page
    // has another type.
    sheet.SetActivePage(nTab);
    return dynamic_cast<Page&>(*sheet.GetPage(nTab));
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Built from m_context, so it must stay declared after it.
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  int m_modified = 0;
  int m_sizeClass = 3;
};

TEST_F(ABAPanelSheetTest, EachScreenSizeHasItsTemplatesTabsAndHelp) {
  CNX_ABAPanel* pPanel = AddPanel(10, "Studio", 35);
  const struct {
    int sizeClass;
    std::vector<UINT> templates;
    const char* prefix;
  } cases[] = {{0, {208, 236, 200, 206}, "aba-vga"}, {3, {209, 237, 203, 207}, "aba-1366"}};
  for (const auto& c : cases) {
    // Has to be set before Edit, because the sheet chooses its templates by the screen size as it
    // opens.
    m_sizeClass = c.sizeClass;
    Edit(
        *pPanel,
        [&](CNX_EditABAPanel& sheet) {
          std::vector<UINT> templates, topics;
          // Read before the loop below activates the pages, so the templates are those the sheet
          // was built with.
          for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplate()->id);
          EXPECT_EQ(templates, c.templates);
          EXPECT_EQ(sheet.GetLayoutSet(), c.sizeClass == 0 ? 161 : 202);
          EXPECT_EQ(Tabs(sheet), (std::vector<std::string>{"Auxiliary Keys", "Windows + Paging", "Assignments",
                                                            "Name, ID, Style"}));
          CString title;
          sheet.GetWindowText(title);
          EXPECT_EQ(title, CString("Edit VPX-ABA-XYp: Studio"));
          for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            uitest::Click(sheet, IDHELP);
            // Read after each click, because the next help call replaces the topic. The list then
            // has one topic per page in tab order.
            topics.push_back(GetHelpState().topic);
            Picture(sheet, std::string(c.prefix) + "-page" + std::to_string(i) + ".png");
          }
          EXPECT_EQ(topics, (std::vector<UINT>{756, 763, 771, 752}));
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          // A VGA screen cannot show the status level.
          if (c.sizeClass == 0) script.MessageBox("", CNX_Edit1RUABALevelsTab::kStatusLevelWarning, IDOK);
        });
  }
}

TEST_F(ABAPanelSheetTest, ClosedOnAssignmentsItReopensThere) {
  CNX_ABAPanel* pPanel = AddPanel(11, "Again", 34);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    sheet.SetActivePage(kAssignments);
    uitest::Click(sheet, IDCANCEL);
  });
  // A missing entry would give the default -1, so the 2 must have been written, and that although
  // the sheet was closed with Cancel.
  EXPECT_EQ(GetPrivateProfileInt("Preferences", "LastTab", -1, CNX_EditABAPanel::GetEditABAIniPath()), 2u);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    EXPECT_EQ(ActiveTab(sheet), "Assignments");
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, OkStoresTheEditAndCancelDropsIt) {
  CNX_ABAPanel* pPanel = AddPanel(12, "Keep", 35);
  // A Source key, so that the cleared key, an index key, can be told from the untouched one.
  pPanel->SetKeyDefinition(4, {Def::kSource, 0, 2});
  // Cancel has to come first: the panel is then still as set up, and the second round starts from
  // the same key. After OK the key would already be cleared.
  for (const int nButton : {IDCANCEL, IDOK}) {
    Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
      Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
      uitest::Click(*sheet.GetPage(kAssignments), 289);  // Clear All
      // A cleared key is an index key of its place, without a category.
      EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(4).code, Def::kCategoryIndex);
      EXPECT_EQ(sheet.GetABAPanel()->GetKeyCategory(4), -1);
      uitest::Click(sheet, nButton);
    });
    EXPECT_EQ(pPanel->GetKeyDefinition(4).code, nButton == IDOK ? Def::kCategoryIndex : Def::kSource) << nButton;
    // The count is still 0 after the Cancel round and has grown after OK.
    EXPECT_EQ(m_modified > 0, nButton == IDOK);
  }
}

TEST_F(ABAPanelSheetTest, AStyleChangeRebuildsTheFunctionSets) {
  CNX_ABAPanel* pPanel = AddPanel(13, "Style", 35);
  Edit(
      *pPanel,
      [&](CNX_EditABAPanel& sheet) {
        auto& name = Show<CNX_EditABAPanelAddrNameTab>(sheet, kName);
        EXPECT_TRUE(sheet.GetKeyFunctionSet().TestBit(Def::kCrosspoint));
        // This first choice is answered with No, so the model stays 35 and the list has to go back
        // to its old row.
        uitest::PickCombo(name, 528, "VPX-ABA-MBp");
        EXPECT_EQ(sheet.GetABAPanel()->GetPanelModel(), 35);
        EXPECT_EQ(name.GetStyleList()->GetSelectedModel(), 35);
        // The same choice again, now answered with Yes. Name and ID must survive the change of
        // model.
        uitest::PickCombo(name, 528, "VPX-ABA-MBp");
        EXPECT_EQ(sheet.GetABAPanel()->GetPanelModel(), 36);
        EXPECT_EQ(sheet.GetABAPanel()->GetPanelName(), CString("Style"));
        EXPECT_EQ(sheet.GetABAPanel()->GetPanelId(), 13);
        // Model 36 has neither Destination nor Crosspoint, so both sets must have been built
        // again, the one for disabled windows included.
        EXPECT_FALSE(sheet.GetKeyFunctionSet().TestBit(Def::kDestination));
        EXPECT_FALSE(sheet.GetDisabledWindowKeyFunctionSet().TestBit(Def::kCrosspoint));
        CString title;
        sheet.GetWindowText(title);
        EXPECT_EQ(title, CString("Edit VPX-ABA-MBp: Style"));
        // The windows page starts again on window 1 of page 1.
        auto& levels = Show<CNX_Edit1RUABALevelsTab>(sheet, kLevels);
        EXPECT_EQ(levels.GetCurrentWindow(), 0);
        EXPECT_EQ(levels.GetCurrentPage(), 0);
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        // One answer for each choice above: No for the first, Yes for the second. Swapped, the
        // check that the model stays 35 would fail.
        script.MessageBoxContaining("Changing panel styles will have the following ramifications", IDNO);
        script.MessageBoxContaining("Are you sure you want to change the panel style?", IDYES);
      });
  EXPECT_EQ(pPanel->GetPanelModel(), 36);
}

TEST_F(ABAPanelSheetTest, ModelsFortyTwoToFortyFourOfferOnlyTheirStyles) {
  CNX_ABAPanel* pPanel = AddPanel(14, "Screened", 44);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& name = Show<CNX_EditABAPanelAddrNameTab>(sheet, kName);
    std::vector<int> models;
    for (int i = 0; i < name.GetStyleList()->GetCount(); ++i)
      models.push_back(static_cast<int>(name.GetStyleList()->GetItemData(i)));
    // Sorted because the test is about which models are offered, not about their order in the
    // list.
    std::sort(models.begin(), models.end());
    EXPECT_EQ(models, (std::vector<int>{42, 43, 44}));
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, TheBrandDecidesLevelsAndEthernet) {
  CNX_ABAPanel* pPanel = AddPanel(15, "Brand", 35);
  // Both values differ from what the other brand allows, so the change to mode 0 and 8 levels can
  // be seen.
  pPanel->SetTransferMode(2);
  pPanel->SetLevelCount(16);
  Edit(
      *pPanel,
      [&](CNX_EditABAPanel& sheet) {
        auto& name = Show<CNX_EditABAPanelAddrNameTab>(sheet, kName);
        EXPECT_TRUE(uitest::Checked(name, 228));
        EXPECT_TRUE(uitest::Visible(name, 1235));
        // Answered with No: the click has already moved the radio button, so the page must set it
        // back to 228 and leave the level count at 16.
        uitest::Click(name, 229);
        EXPECT_TRUE(uitest::Checked(name, 228));
        EXPECT_FALSE(uitest::Checked(name, 229));
        EXPECT_EQ(sheet.GetABAPanel()->GetLevelCount(), 16);
        // Answered with Yes: levels drop from 16 to 8, the transfer mode from 2 to 0, and control
        // 1235 disappears.
        uitest::Click(name, 229);
        EXPECT_TRUE(uitest::Checked(name, 229));
        EXPECT_EQ(sheet.GetABAPanel()->GetLevelCount(), 8);
        EXPECT_EQ(sheet.GetABAPanel()->GetTransferMode(), 0);
        EXPECT_FALSE(uitest::Visible(name, 1235));
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "This will set max level support to 8 and remove ethernet support.  Continue?", IDNO);
        script.MessageBox("", "This will set max level support to 8 and remove ethernet support.  Continue?", IDYES);
      });
  // The sheet was cancelled, so the reduced level count stayed in the working copy.
  EXPECT_EQ(pPanel->GetLevelCount(), 16);
}

TEST_F(ABAPanelSheetTest, DownloadRefusesWhatCannotGo) {
  CNX_ABAPanel* pPanel = AddPanel(16, "", 35);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    // With an empty name Download shows the name page in place of sending anything, and no message
    // is scripted because none is expected.
    uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
    EXPECT_EQ(ActiveTab(sheet), "Name, ID, Style");
    uitest::Retype(*sheet.GetPage(kName), 1009, "Named");
    sheet.SetActivePage(kFunctionKeys);
    uitest::Click(sheet, IDCANCEL);
  });
  // A refused download must not touch the stored panel, so no change is reported.
  EXPECT_EQ(m_modified, 0);
  CNX_ABAPanel* pErrors = AddPanel(17, "Errors", 35);
  // The context has five sources, so rows 300 and 301 do not exist and each counts as one error.
  pErrors->SetFixedKeyDefinition(0, {Def::kSource, 0, 300});
  pErrors->SetFixedKeyDefinition(1, {Def::kSource, 0, 301});
  Edit(
      *pErrors,
      [&](CNX_EditABAPanel& sheet) {
        auto& keys = Show<CNX_EditABAPanelFunctionKeysTab>(sheet, kFunctionKeys);
        EXPECT_EQ(keys.GetErrorCount(), 2);
        ASSERT_NE(keys.GetErrorTextWindow(), nullptr);
        EXPECT_EQ(uitest::Text(keys.GetErrorTextWindow()),
                  CString("This panel's configuration has 2 errors. You will not be able to download it with errors!"));
        Picture(sheet, "aba-errors.png");
        uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) { script.MessageBox("", "Panel has errors.  Unable to download. ", IDOK); });
  EXPECT_EQ(m_modified, 0);
  // The panel still has its two errors, yet the demo message is the one expected: the demo check
  // comes before the error check.
  m_demo = true;
  Edit(
      *pErrors,
      [&](CNX_EditABAPanel& sheet) {
        uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Demo Mode", "This operation is not supported in demo mode.", IDOK);
      });
}

TEST_F(ABAPanelSheetTest, ADownloadAfterAnIdChangeWritesThePanelThatHadTheOldId) {
  CNX_ABAPanel* pPanel = AddPanel(3, "Moved", 35);
  // Source 2 is the stored value; the edit below makes it 3, which shows whose definition the
  // panel ends up with.
  pPanel->SetKeyDefinition(6, {Def::kSource, 0, 2});
  // No engine here: the download stops at its channel, after the database
  // panel has taken the working copy.
  Edit(
      *pPanel,
      [&](CNX_EditABAPanel& sheet) {
        Show<CNX_EditABAPanelAddrNameTab>(sheet, kName);
        // The entries of the ID list are padded to three characters, hence the two blanks.
        uitest::PickCombo(*sheet.GetPage(kName), 1011, "  9");
        // Changes the working copy directly, as an edit on the assignments page would.
        sheet.GetABAPanel()->SetKeyDefinition(6, {Def::kSource, 0, 3});
        uitest::Click(sheet, CKeyPanelSheet::IDC_PRINT_KEY_CAPS);
        // The sheet must still know the panel by ID 3 after printing, although the working copy
        // has ID 9. Download finds the stored panel by this old ID; with 9 it would find none.
        EXPECT_EQ(sheet.GetKnownPanelId(), 3);
        uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.PrintDialog(false);
      });
  // The sheet was closed with Cancel, but the download had already stored the working copy, so the
  // new ID and key remain.
  EXPECT_EQ(pPanel->GetPanelId(), 9);
  EXPECT_EQ(pPanel->GetKeyDefinition(6), (ButtonFunctionTriple{Def::kSource, 0, 3}));
  // The same object answers to the new ID and nobody to the old one: the panel was changed in
  // place, not added a second time.
  EXPECT_EQ(m_devices.FindPanelByAddress(9), pPanel);
  EXPECT_EQ(m_devices.FindPanelByAddress(3), nullptr);
  EXPECT_GT(m_modified, 0);
}

// Lists the functions the dialog offers, as the user reads them.
std::vector<std::string> FunctionKinds(CDialog& dlg) {
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(CNXEditButtonFunction::IDC_FUNCTION));
  std::vector<std::string> out;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CString text;
    combo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

bool Offers(const std::vector<std::string>& kinds, const char* kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

TEST_F(ABAPanelSheetTest, AKeyOffersTheFunctionsOfItsModelAndChopWarnsOnOldPanels) {
  // The first two rows warn because of mode 0 and firmware 0. The last has mode 2 and 0x0311, the
  // lowest version that passes, so its script expects no message.
  const struct {
    int model, mode, firmware;
    bool destination, crosspoint, warns;
  } cases[] = {{36, 0, 0, false, false, true}, {43, 0, 0, true, false, true}, {35, 2, 0x0311, true, true, false}};
  for (const auto& c : cases) {
    // Adding the model keeps the IDs apart (86, 93 and 85), since the panels of earlier rows stay
    // in the list.
    CNX_ABAPanel* pPanel = AddPanel(50 + c.model, "Chop", c.model);
    pPanel->SetTransferMode(c.mode);
    pPanel->SetFirmwareVersion(c.firmware);
    Edit(
        *pPanel,
        [&](CNX_EditABAPanel& sheet) {
          auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
          // Control 207 is key 6 (201 + 6). Sending its click to the page opens the function
          // dialog, which the script below answers.
          page.SendMessage(WM_COMMAND, MAKEWPARAM(207, BN_CLICKED), 0);
          uitest::Drain();
          EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(6).code, Def::kChop) << c.model;
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          script.Dialog(CNXEditButtonFunction::IDD, [&](CDialog& dlg) {
            // Read before a function is picked, while the dialog is still as the page opened it.
            const std::vector<std::string> kinds = FunctionKinds(dlg);
            EXPECT_EQ(Offers(kinds, "Destination"), c.destination) << c.model;
            EXPECT_EQ(Offers(kinds, "Crosspoint"), c.crosspoint) << c.model;
            // Chop is offered and can be chosen even on a panel that cannot use it; the message
            // that follows informs and does not refuse.
            uitest::PickCombo(dlg, CNXEditButtonFunction::IDC_FUNCTION, "Chop");
            uitest::Click(dlg, IDOK);
          });
          if (c.warns)
            script.MessageBox("", "Chop button feature requires a Tolvan (K-VOB-W) panel with firmware version 3.17 or "
                                  "higher.", IDOK);
        });
  }
}

TEST_F(ABAPanelSheetTest, TheAuxiliaryPageShowsThePictureOfItsModel) {
  const struct {
    int model;
    const char* picture;
  } cases[] = {{43, "func_sc.bmp"}, {35, "abafk.bmp"}};
  for (const auto& c : cases) {
    CNX_ABAPanel* pPanel = AddPanel(20 + c.model, "Aux", c.model);
    Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
      auto& keys = Show<CNX_EditABAPanelFunctionKeysTab>(sheet, kFunctionKeys);
      EXPECT_EQ(keys.GetPictureFile(), CString(c.picture));
      EXPECT_TRUE(keys.HasPicture());
      // The four auxiliary keys must be visible on both pictures, not just the picture itself.
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(keys.GetKeyButton(k)->IsWindowVisible()) << k;
      auto& levels = Show<CNX_Edit1RUABALevelsTab>(sheet, kLevels);
      EXPECT_EQ(levels.GetPictureFile(), CString(c.model == 43 ? "Lvl_sc.BMP" : "Lvls1ru.BMP"));
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// The shipped auxiliary key pictures as the pages draw them, with the colour
// of their top-left pixel transparent: the key groups show over the page,
// only the margin and the gap between the groups let it through.
TEST(ABAAuxiliaryPictures, TheBodyIsNotTheTransparentColour) {
  // A plain TEST without the fixture, so the user interface has to be set up here.
  uitest::InitUi();
  // An odd colour the pictures are not expected to contain. A pixel that still has it after
  // drawing was left transparent.
  constexpr COLORREF kPage = RGB(1, 2, 3);
  for (const char* file : {"abafk.bmp", "func_sc.bmp", "vpx_2ru.BMP"}) {
    SCOPED_TRACE(file);
    CNX_DIBitmap picture(FindProgramFile(file));
    ASSERT_TRUE(picture.Load());
    CSize size;
    picture.GetSize(size);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // With 32 bits per pixel the page colour comes back from GetPixel exactly, so it can be
    // compared for equality.
    bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, size.cx, size.cy, kPage);
    picture.Draw(&dc, CRect(0, 0, size.cx, size.cy));
    long nPage = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) nPage += dc.GetPixel(x, y) == kPage ? 1 : 0;
    // Has to be read while the bitmap is still selected into the device context.
    const COLORREF corner = dc.GetPixel(0, 0);
    // The bitmap is declared after the device context and destroyed before it, so it must be
    // selected out first; GDI does not delete a bitmap that is in use.
    dc.SelectObject(pOld);
    EXPECT_EQ(corner, kPage);
    // Less than a fifth of the area may show the page: of 5000 pixels at most 999. A body in the
    // transparent colour would go far beyond that.
    EXPECT_LT(nPage * 5, static_cast<long>(size.cx) * size.cy) << nPage << " of " << size.cx * size.cy;
  }
}

TEST_F(ABAPanelSheetTest, OnASingleBusPanelASecondDestinationReplacesTheFirst) {
  CNX_ABAPanel* pPanel = AddPanel(30, "SB", 34);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
    CCustomListBox* pDb = page.GetList(DropKind::DatabaseDestinations);
    // This model has a button for its one destination in place of the panel's list.
    EXPECT_FALSE(page.GetList(DropKind::PanelDestinations)->IsWindowVisible());
    EXPECT_TRUE(page.GetDestinationButton()->IsWindowVisible());
    // Assigns MON2 and then MON1. Just bit 1 may remain, which shows that the second replaced the
    // first and was not added to it.
    for (int nRow : {0, 1}) {
      pDb->SetCurSel(nRow);
      uitest::Click(page, 292);
    }
    EXPECT_EQ(sheet.GetABAPanel()->GetDestinationSet().CountSet(), 1);
    EXPECT_TRUE(sheet.GetABAPanel()->GetDestinationSet().TestBit(1));
    EXPECT_EQ(uitest::Text(page.GetDestinationButton()), CString("MON1"));
    // The destination button into the trash.
    const DragResult r = DragOver(page, 360, 0, 350, 0, false, true);
    EXPECT_EQ(r.accepted, 1);
    // The trash must clear the set as well as the button's text.
    EXPECT_EQ(sheet.GetABAPanel()->GetDestinationSet().CountSet(), 0);
    EXPECT_EQ(uitest::Text(page.GetDestinationButton()), CString("None"));
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, AMultiBusPanelHasNoDestinationArea) {
  CNX_ABAPanel* pPanel = AddPanel(31, "MB", 36);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
    for (DropKind kind : {DropKind::DatabaseDestinations, DropKind::PanelDestinations})
      EXPECT_FALSE(page.GetList(kind)->IsWindowVisible());
    EXPECT_FALSE(page.GetDestinationButton()->IsWindowVisible());
    for (int nId : {292, 293, 294, 295, 285, 286}) EXPECT_FALSE(uitest::Visible(page, nId)) << nId;
    // The count has to be empty, not "0 of 3", since its text would otherwise stand alone on the
    // page.
    EXPECT_EQ(page.GetDestinationCountText(), CString(""));
    EXPECT_TRUE(page.GetList(DropKind::DatabaseSources)->IsWindowVisible());
    Picture(sheet, "aba-mb-assignments.png");
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, KeysDragOntoKeysAndEmptyKeysDoNot) {
  CNX_ABAPanel* pPanel = AddPanel(32, "Drag", 35);
  pPanel->SetKeyDefinition(0, {Def::kSource, 0, 1});
  pPanel->SetKeyDefinition(1, {Def::kSalvo, 3, 0});
  // Key 2 is the empty one, which cannot be dragged.
  pPanel->SetKeyDefinition(2, {Def::kNone, -1, -1});
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
    CNX_ABAPanel* pWorking = sheet.GetABAPanel();
    // Key 0 onto key 1 without Ctrl: the Source and the Salvo change places.
    DragResult r = DragOver(page, 201, 0, 202, 0, false, true);
    EXPECT_EQ(r.cursor, Cursor(paneledit::kOkCursor));
    EXPECT_EQ(pWorking->GetKeyDefinition(1), (ButtonFunctionTriple{Def::kSource, 0, 1}));
    EXPECT_EQ(pWorking->GetKeyDefinition(0), (ButtonFunctionTriple{Def::kSalvo, 3, 0}));
    // Key 1 onto key 3 with Ctrl: the cursor changes to the copy form and key 1 keeps its
    // definition.
    r = DragOver(page, 202, 0, 204, 0, true, true);
    EXPECT_EQ(r.cursor, Cursor(paneledit::kCopyCursor));
    EXPECT_EQ(pWorking->GetKeyDefinition(3), (ButtonFunctionTriple{Def::kSource, 0, 1}));
    EXPECT_EQ(pWorking->GetKeyDefinition(1), (ButtonFunctionTriple{Def::kSource, 0, 1}));
    // Key 2 is empty, so the check refuses and shows the no-drag cursor, though the drop message
    // is sent all the same.
    r = DragOver(page, 203, 0, 205, 0, false, true);
    EXPECT_EQ(r.accepted, 0);
    EXPECT_EQ(r.cursor, Cursor(paneledit::kNoDragCursor));
    // A source row onto a key makes it a Source key of that source.
    DragOver(page, 320, 4, 210, 0, false, true);
    EXPECT_EQ(pWorking->GetKeyDefinition(9), (ButtonFunctionTriple{Def::kSource, 0, 4}));
    // The drop also assigns the source to the panel; a key for a source the panel lacks would be
    // of no use.
    EXPECT_TRUE(pWorking->GetSourceSet().TestBit(4));
    uitest::Click(sheet, IDOK);
  });
  // Read from the stored panel, which shows that OK took over what the drags did.
  EXPECT_EQ(pPanel->GetKeyDefinition(3), (ButtonFunctionTriple{Def::kSource, 0, 1}));
}

TEST_F(ABAPanelSheetTest, SourcesNoKeyReachesAreRedAndCounted) {
  CNX_ABAPanel* pPanel = AddPanel(33, "Reach", 35);
  // The keys carry their index labels ("1" on key 4) and key 1 the category "CAM".
  for (int k = 0; k < 16; ++k) pPanel->ClearKey(k);
  // CAM1 is reached by its category on the first key and its index "1". XYZ1 has no category in
  // this context, so no pair of keys leads to it.
  pPanel->SetKeyCategory(0, 0);
  pPanel->GetSourceSet().ClearAll();
  pPanel->GetSourceSet().SetBit(0);  // CAM1
  pPanel->GetSourceSet().SetBit(4);  // XYZ1
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
    EXPECT_EQ(page.GetUnreachableSources(), 1);
    // Both assigned sources count in the first line, including the one no key reaches.
    EXPECT_EQ(page.GetSourceCountText(), CString("2 of 5 Assigned\n1 Unaccessible"));
    COLORREF first = 0, second = 0;
    EXPECT_EQ(page.GetRowText(DropKind::PanelSources, 0, &first), CString("CAM1"));
    EXPECT_EQ(page.GetRowText(DropKind::PanelSources, 1, &second), CString("XYZ1"));
    EXPECT_EQ(first, RGB(0, 0, 0));
    EXPECT_EQ(second, RGB(255, 0, 0));
    // A key for it turns it black at the next count.
    DragOver(page, 330, 1, 205, 0, false, true);
    EXPECT_EQ(page.GetUnreachableSources(), 0);
    // Asks for the colour again, since it is given with the row's text and the old value is only a
    // copy.
    page.GetRowText(DropKind::PanelSources, 1, &second);
    EXPECT_EQ(second, RGB(0, 0, 0));
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, AssigningADestinationGivesItsCategoryAFreeKey) {
  CNX_ABAPanel* pPanel = AddPanel(34, "Category", 35);
  // Salvo keys leave no room for a category, so the two emptied keys below are the candidates.
  for (int k = 0; k < 16; ++k) pPanel->SetKeyDefinition(k, {Def::kSalvo, 1, 0});
  pPanel->SetKeyDefinition(3, {Def::kSource, 0, 1});
  pPanel->SetKeyDefinition(5, {Def::kNone, -1, -1});
  pPanel->SetKeyDefinition(6, {Def::kNone, -1, -1});
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
    page.GetList(DropKind::DatabaseDestinations)->SetCurSel(0);  // MON2
    uitest::Click(page, 292);
    // MON2 belongs to category 2, "MON". It goes to key 5, the first empty key, and passes over
    // the Source key 3.
    EXPECT_EQ(sheet.GetABAPanel()->GetKeyCategory(5), 2);
    EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(3), (ButtonFunctionTriple{Def::kSource, 0, 1}));
    // The category list's Assign takes the next free key, never key 3.
    page.GetList(DropKind::Categories)->SetCurSel(0);
    uitest::DoubleClickList(page, 340, 0);
    // Key 5 is taken by now, so the next category goes to key 6. The check leaves open which
    // category stands in row 0.
    EXPECT_NE(sheet.GetABAPanel()->GetKeyCategory(6), -1);
    EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(3), (ButtonFunctionTriple{Def::kSource, 0, 1}));
    EXPECT_EQ(page.GetCategoryCountText(), CString("3 Total\n\r2 Assigned"));
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, APopUpMenuOfAListRunsItsCommand) {
  CNX_ABAPanel* pPanel = AddPanel(38, "Menu", 35);
  pPanel->GetSourceSet().ClearAll();
  Edit(
      *pPanel,
      [&](CNX_EditABAPanel& sheet) {
        auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
        // Selects the row the right click names, as a real click would have done before the menu
        // opens.
        page.GetList(DropKind::DatabaseSources)->SetCurSel(2);
        ListItemRightClick click{2, 0, {10, 10}};
        // Sent straight to the page in place of a mouse click. The menu runs inside this call, so
        // the command the script picks has been carried out when it returns.
        page.SendMessage(WM_LISTITEM_RCLICK, CNX_EditABAPanelButnAssignmentsTab::IDC_DB_SOURCES,
                         reinterpret_cast<LPARAM>(&click));
        EXPECT_TRUE(sheet.GetABAPanel()->GetSourceSet().TestBit(2));
        EXPECT_EQ(sheet.GetABAPanel()->GetSourceSet().CountSet(), 1);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) { script.Menu(296); });
}

TEST_F(ABAPanelSheetTest, TheOrderOfTheListsIsRemembered) {
  CNX_ABAPanel* pPanel = AddPanel(35, "Order", 35);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_EditABAPanelButnAssignmentsTab>(sheet, kAssignments);
    // Taken before the order changes: this is the order of the database, MON2 first.
    const std::vector<CString> logical{page.GetRowText(DropKind::DatabaseDestinations, 0),
                                       page.GetRowText(DropKind::DatabaseDestinations, 1)};
    EXPECT_EQ(logical, (std::vector<CString>{"MON2", "MON1"}));
    uitest::Click(page, 285);
    EXPECT_EQ(page.GetRowText(DropKind::DatabaseDestinations, 0), CString("MON1"));
    // The row moved to the top but keeps number 1, its place in the database. Whoever assigns from
    // a sorted list must use this number and not the row.
    EXPECT_EQ(page.GetRowNumber(DropKind::DatabaseDestinations, 0), 1);
    uitest::Click(sheet, IDCANCEL);
  });
  // Written although the sheet was closed with Cancel: the order belongs to the user's settings,
  // not to the panel.
  EXPECT_EQ(GetPrivateProfileInt("EditButnAssignments", "DestSortBy", -1, CNX_EditABAPanel::GetEditABAIniPath()), 1u);
}

TEST_F(ABAPanelSheetTest, TheWindowsPageEditsWindowsAndPageKeys) {
  CNX_ABAPanel* pPanel = AddPanel(36, "Windows", 35);
  // Without any Page key the header names just the window, and no page key is highlighted.
  for (int k = 0; k < 16; ++k) pPanel->SetKeyDefinition(k, {Def::kNone, -1, -1});
  pPanel->SetKeyDefinition(2, {Def::kSalvo, 1, 0});
  // Gives window 2 a key that a disabled window may not have.
  pPanel->SetPairedKeyDefinition(1, 1, {Def::kLock, 0, 0});
  Edit(
      *pPanel,
      [&](CNX_EditABAPanel& sheet) {
        auto& page = Show<CNX_Edit1RUABALevelsTab>(sheet, kLevels);
        EXPECT_EQ(page.GetPageKeyCount(), 0);
        EXPECT_EQ(page.GetHeaderText(), CString("Edit Window 1"));
        EXPECT_EQ(page.GetHighlightedPageKey(), nullptr);
        // A window's select key cannot change.
        CNX_WindButnHotSpot select;
        select.SetWindow(0);
        select.SetButton(0);
        // The window's first key is its select key, so the right click brings the refusal message
        // and no function dialog.
        page.RightClickHotSpot(select);
        // A Salvo key asks first; Cancel opens nothing.
        CNX_CatIdxButnHotSpot salvo;
        salvo.SetButton(2);
        // The dialog offers a Page key or the existing function. The script chooses the existing
        // one and then cancels, so the Salvo must still be there.
        page.DoubleClickHotSpot(salvo);
        EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(2).code, Def::kSalvo);
        // Window 2 disabled: its Lock key goes.
        page.SelectWindow(1);
        EXPECT_NE(page.GetWindowEditor(), nullptr);
        // Choosing "Disabled" changes the window's kind at once and removes the Lock key, because
        // Lock is not among the functions of a disabled window's keys.
        uitest::PickCombo(page, 570, "Disabled");
        EXPECT_EQ(page.GetCurrentWindowDefinition()->GetKind(), CNX_WindowDefinition::kDisabled);
        EXPECT_EQ(sheet.GetABAPanel()->GetPairedKeyFunction(1, 1), Def::kNone);
        // The XY destination window shows an empty editor and stays as it was.
        page.SelectWindow(0);
        ASSERT_NE(page.GetWindowEditor(), nullptr);
        EXPECT_EQ(page.GetWindowEditor()->GetDlgCtrlID(), 520);
        // Selecting the window must not change its kind, even though there is nothing to edit in
        // it.
        EXPECT_EQ(page.GetCurrentWindowDefinition()->GetKind(), CNX_WindowDefinition::kXYDestination);
        Picture(sheet, "aba-windows.png");
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        // Comes before the dialog step because the right click on the select key happens first.
        script.MessageBox("", "Sorry, but you can't change the function of the Window Select keys.", IDOK);
        script.Dialog(CNX_EditLevelsReassign::IDD, [](CDialog& dlg) {
          EXPECT_EQ(uitest::Text(dlg, CNX_EditLevelsReassign::IDC_MESSAGE),
                    CString("This button has already been assigned as a  Salvo key. Do you want to re-assign it as "
                            "a Page key? Or edit the existing button function?"));
          uitest::Click(dlg, CNX_EditLevelsReassign::IDC_EDIT_EXISTING);
          uitest::Click(dlg, IDCANCEL);
        });
      });
  // After OK the stored panel has lost the Lock key too.
  EXPECT_EQ(pPanel->GetPairedKeyFunction(1, 1), Def::kNone);
}

// With "TestHotSpots" "EditHotSpotPositions" set in the settings file the
// levels page is the hot-spot table's calibration tool: its lists and
// buttons where the shipped file places them (beside the picture, clear of
// each other and of the "Edit Page" box), "Select" loading a hot spot's
// rectangle into the tracker and "Apply" storing the tracker's back.
TEST_F(ABAPanelSheetTest, TheCalibrationModeSelectsAndAppliesAHotSpot) {
  const CString ini = CNX_EditABAPanel::GetEditABAIniPath();
  // Must be written before the sheet opens, since the page already has its tools when it is shown.
  WritePrivateProfileString("TestHotSpots", "EditHotSpotPositions", "1", ini);
  CNX_ABAPanel* pPanel = AddPanel(38, "Calibrate", 35);
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_Edit1RUABALevelsTab>(sheet, kLevels);
    // Without this mode there is no tracker, and the checks below would use a null pointer.
    ASSERT_TRUE(page.IsHotSpotEditMode());
    ASSERT_NE(page.GetTracker(), nullptr);
    EXPECT_EQ(page.GetTracker()->m_rect, CRect(5, 0, 10, 10));
    const int tools[] = {CNX_EditABALevels::IDC_HS_TYPE, CNX_EditABALevels::IDC_HS_WINDOW,
                         CNX_EditABALevels::IDC_HS_KEY, CNX_EditABALevels::IDC_HS_SELECT,
                         CNX_EditABALevels::IDC_HS_APPLY};
    CRect client;
    page.GetClientRect(&client);
    auto placed = [&](int nId) {
      CRect rc;
      page.GetDlgItem(nId)->GetWindowRect(&rc);
      // GetWindowRect gives screen coordinates, while the picture and the client area are in those
      // of the page.
      page.ScreenToClient(&rc);
      // A drop-down list covers only its edit line until it drops.
      if (nId != CNX_EditABALevels::IDC_HS_SELECT && nId != CNX_EditABALevels::IDC_HS_APPLY) {
        // The edit line is 14 dialog units high; MapDialogRect turns that into pixels for the
        // page's font, so the check holds at both template sizes.
        CRect line(0, 0, 0, 14);
        page.MapDialogRect(&line);
        rc.bottom = rc.top + line.bottom;
      }
      return rc;
    };
    const CRect group = placed(100);
    for (int nId : tools) {
      ASSERT_NE(page.GetDlgItem(nId), nullptr) << nId;
      EXPECT_TRUE(uitest::Visible(page, nId)) << nId;
      const CRect rc = placed(nId);
      EXPECT_FALSE(rc.IsRectEmpty()) << nId;
      CRect inside;
      // The part inside the page equals the control itself, so nothing of it is cut off.
      EXPECT_TRUE(inside.IntersectRect(rc, client) && inside == rc) << nId;
      EXPECT_FALSE(CRect().IntersectRect(rc, group)) << nId;
      EXPECT_FALSE(CRect().IntersectRect(rc, page.GetPictureRect())) << nId;
      // Each pair of tools is compared, so no two may share a pixel.
      for (int nOther : tools)
        if (nOther != nId) {
          EXPECT_FALSE(CRect().IntersectRect(rc, placed(nOther))) << nId << " " << nOther;
        }
    }
    // Main key 3: its rectangle into the tracker.
    uitest::PickCombo(page, CNX_EditABALevels::IDC_HS_TYPE, "Category Index Key");
    // The list counts keys from 1, the hot spot from 0: entry "3" is button 2.
    uitest::PickCombo(page, CNX_EditABALevels::IDC_HS_KEY, "3");
    uitest::Click(page, CNX_EditABALevels::IDC_HS_SELECT);
    CNX_CatIdxButnHotSpot key;
    key.SetButton(2);
    CRect before;
    page.GetPositions()->GetHotSpotRect(key, before);
    // Two empty rectangles would be equal as well, so this has to be checked for the comparison
    // with the tracker to mean anything.
    EXPECT_FALSE(before.IsRectEmpty());
    EXPECT_EQ(page.GetTracker()->m_rect, before);
    // Moved by 4 pixels and applied: the table holds the new place.
    page.GetTracker()->m_rect.OffsetRect(4, 0);
    uitest::Click(page, CNX_EditABALevels::IDC_HS_APPLY);
    CRect after;
    page.GetPositions()->GetHotSpotRect(key, after);
    // One pixel either way is allowed for rounding between the tracker's pixels and the table.
    EXPECT_NEAR(after.left, before.left + 4, 1);
    EXPECT_NEAR(after.Width(), before.Width(), 1);
    Picture(sheet, "aba-hot-spot-calibration.png");
    uitest::Click(sheet, IDCANCEL);
  });
  // SetUp does not reset this entry, so it is put back here or later tests would open in
  // calibration mode. A failed ASSERT above leaves just the lambda, so this line is still reached.
  WritePrivateProfileString("TestHotSpots", "EditHotSpotPositions", "0", ini);
}

// Over the picture the cursor tells a hot spot that can be selected (a
// window, a Page key: cursor 102) from any other hot spot (cursor 147).
TEST_F(ABAPanelSheetTest, TheCursorOverAHotSpotSaysWhetherItCanBeSelected) {
  CNX_ABAPanel* pPanel = AddPanel(39, "Cursors", 35);
  // Key 15 is the Page key, which can be selected; key 3 keeps its default and serves as the other
  // kind.
  pPanel->SetKeyDefinition(15, {Def::kPage, 0, 0});
  Edit(*pPanel, [&](CNX_EditABAPanel& sheet) {
    auto& page = Show<CNX_Edit1RUABALevelsTab>(sheet, kLevels);
    auto cursorOver = [&](const CNX_HotSpotDescription& hotSpot) {
      CRect rc;
      page.GetPositions()->GetHotSpotRect(hotSpot, rc);
      EXPECT_FALSE(rc.IsRectEmpty());
      // The cursor is asked for before the move is seen, as on any
      // window: a second move over the same hot spot shows its cursor.
      uitest::MouseMove(&page, rc.CenterPoint() - CPoint(1, 1));
      uitest::MouseMove(&page, rc.CenterPoint());
      return ::GetCursor();
    };
    HCURSOR hSelectable = paneledit::LoadPanelEditCursor(paneledit::kSelectableHotSpotCursor);
    HCURSOR hOther = paneledit::LoadPanelEditCursor(paneledit::kHotSpotCursor);
    ASSERT_NE(hSelectable, nullptr);
    ASSERT_NE(hOther, nullptr);
    // Were both cursors the same, the comparisons below could not tell the two kinds of hot spot
    // apart.
    EXPECT_NE(hSelectable, hOther);
    CNX_WindowHotSpot window;
    window.SetWindow(1);
    EXPECT_EQ(cursorOver(window), hSelectable);
    CNX_CatIdxButnHotSpot pageKey;
    pageKey.SetButton(15);
    EXPECT_EQ(cursorOver(pageKey), hSelectable);
    CNX_CatIdxButnHotSpot plainKey;
    plainKey.SetButton(3);
    EXPECT_EQ(cursorOver(plainKey), hOther);
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(ABAPanelSheetTest, DoubleClickingAnEmptyKeyMakesAPageKeyOnAVgaScreen) {
  // Set before Edit, as the sheet asks for the size when it opens.
  m_sizeClass = 0;
  CNX_ABAPanel* pPanel = AddPanel(37, "Pages", 35);
  for (int k = 0; k < 16; ++k) pPanel->SetKeyDefinition(k, {Def::kSalvo, 1, 0});
  // The single empty key. On the Salvo keys a double click would ask about reassigning first.
  pPanel->SetKeyDefinition(9, {Def::kNone, -1, -1});
  Edit(
      *pPanel,
      [&](CNX_EditABAPanel& sheet) {
        auto& page = Show<CNX_Edit1RUABALevelsTab>(sheet, kLevels);
        // A small screen has no status level in a source window's editor.
        page.SelectWindow(1);
        auto* pEditor = dynamic_cast<CNX_EditWindowDefinitionWnd*>(page.GetWindowEditor());
        ASSERT_NE(pEditor, nullptr);
        EXPECT_TRUE(pEditor->IsStatusLevelHidden());
        CNX_CatIdxButnHotSpot empty;
        empty.SetButton(9);
        // Opens the function dialog with "Page" already chosen; the script accepts it unchanged.
        page.DoubleClickHotSpot(empty);
        EXPECT_EQ(sheet.GetABAPanel()->GetKeyDefinition(9).code, Def::kPage);
        EXPECT_EQ(page.GetPageKeyCount(), 1);
        ASSERT_NE(page.GetHighlightedPageKey(), nullptr);
        // Compared by value, since the page keeps a hot spot object of its own.
        EXPECT_TRUE(*page.GetHighlightedPageKey() == empty);
        // With a Page key present the header names the page as well as the window.
        EXPECT_EQ(page.GetHeaderText(), CString("Edit Page 1, Window 2"));
        Picture(sheet, "aba-vga-page-key.png");
        // The page number's font was made at the first Page key drawn, at
        // most the dialog font at height 15, and is kept.
        const int nHeight = page.GetPageFontHeight();
        EXPECT_GE(nHeight, CNX_EditABALevels::kSmallestPageFontHeight);
        EXPECT_LE(nHeight, CNX_EditABALevels::kPageFontHeight);
        page.RedrawWindow();
        // Lets the painting finish before the height is read again.
        uitest::Drain();
        EXPECT_EQ(page.GetPageFontHeight(), nHeight);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        // Comes first because the page warns when it is shown, before the double click opens the
        // dialog.
        script.MessageBox("", CNX_Edit1RUABALevelsTab::kStatusLevelWarning, IDOK);
        script.Dialog(CNXEditButtonFunction::IDD, [](CDialog& dlg) {
          auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(CNXEditButtonFunction::IDC_FUNCTION));
          CString text;
          combo->GetLBText(combo->GetCurSel(), text);
          EXPECT_EQ(text, CString("Page"));
          uitest::Click(dlg, IDOK);
        });
      });
}

}  // namespace
