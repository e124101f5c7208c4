// The IDE panel editor sheet as a user drives it through the panel's Edit:
// tabs and help by model, the LCD page selector, storing and loading the
// pages, the page tools of the address page, the styles of the panel's
// hardware, the levels choice and "Update LCD Display".
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "editor/ui/panels/NX_PanelMonitoredConnectionsDlg.h"
#include "editor/ui/paneledit/xylcd/tests/IdeSheetTestFixture.h"
#include "editor/ui/paneledit/xylcd/tests/XYSheetTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

// Runs the sheet modally through Edit: the first function acts on the open sheet and ends it with
// OK or Cancel, the second scripts the message boxes and dialogs it raises. The sheet edits a
// working copy, reached by GetXYPanel, and the panel the test added changes only after OK. Within
// a panel the button functions are the page on screen (bank 0 auxiliary keys, 1 destinations, 2
// sources), while GetLCDPages holds the stored pages; switching pages stores the one and loads the
// other. Page and key indexes count from 0, the texts shown to the user from 1.
class EditXYLCDPanelTest : public IdeSheetTest {};

// Model 54 splits its sources over two tabs, so it has seven where the others have six, and topic
// 436 comes twice in its list.
TEST_F(EditXYLCDPanelTest, EachModelHasItsTabsAndHelp) {
  const struct {
    int model;
    Strings tabs;
    std::vector<UINT> topics;
  } cases[] = {
      {54,
       {"Auxiliary Keys", "Destination", "Sources, 1-32", "Sources, 33-64", "Levels", "Address, Style", "LCD Display"},
       {756, 437, 436, 436, 758, 751, 951}},
      {55, {"Auxiliary Keys", "Destination", "Sources", "Levels", "Address, Style", "LCD Display"},
       {756, 437, 436, 758, 751, 951}},
      {53, {"Auxiliary Keys", "Destinations", "Sources", "Levels", "Address, Style", "LCD Display"},
       {756, 437, 436, 758, 751, 951}},
      {56, {"Auxiliary Keys", "Destinations", "Sources", "Levels", "Address, Style", "LCD Display"},
       {756, 437, 436, 758, 751, 951}},
  };
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(10 + c.model, c.model, 0);
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      EXPECT_EQ(Tabs(sheet), c.tabs) << c.model;
      std::vector<UINT> topics;
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        sheet.SetActivePage(i);
        // Help is asked for with the tab active, since the topic recorded is the one of the page
        // on screen.
        uitest::Click(sheet, IDHELP);
        topics.push_back(GetHelpState().topic);
        Picture(sheet, "ide_model" + std::to_string(c.model) + "_tab" + std::to_string(i) + ".png");
      }
      EXPECT_EQ(topics, c.topics) << c.model;
      EXPECT_EQ(uitest::Text(&sheet), CString("Edit ") + CControlPanel::GetPanelModelNameOf(c.model) + ": IDE");
      EXPECT_EQ(uitest::Text(sheet, CEditXYLCDPanel::IDC_UPDATE_LCD), CString("Update LCD Display"));
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// The stored sources run on by 8 for each page: key k of page p holds 10 + 8p + k, counting both
// from 0. Key 0 therefore reads 10, 18 and 26 on the three pages, which tells which page is
// loaded.
TEST_F(EditXYLCDPanelTest, ThePageSelectorShowsThePagesAndSwitchesThem) {
  CXYControlPanel* pPanel = AddPanel(5, 53, 3);
  Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
    // The index counts from 0, so this loads the page shown as "2", and the selector is expected
    // at entry 1.
    sheet.LoadLcdPage(1);
    sheet.SetActivePage(2);
    CWnd& sources = *sheet.GetPage(2);
    EXPECT_TRUE(uitest::Visible(sources, LcdPageSelector::IDC_PAGES));
    EXPECT_EQ(ComboEntries(sources, LcdPageSelector::IDC_PAGES), (Strings{"1", "2", "3"}));
    EXPECT_EQ(static_cast<CComboBox*>(sources.GetDlgItem(LcdPageSelector::IDC_PAGES))->GetCurSel(), 1);
    EXPECT_EQ(uitest::Text(sources, LcdPageSelector::IDC_OF), CString(" of 3"));
    EXPECT_EQ(pPanel->GetButtonFunction(2, 0).arg2, 10);  // the database panel is untouched
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 0).arg2, 18);
    // Picking the page on screen does nothing.
    sheet.GetXYPanel()->SetButtonFunction(2, 5, {Def::kSource, 0, 33});
    // Entry 1 is already on screen, so nothing is stored: the page still holds 10 + 8 + 5 = 23 for
    // key 5, although the key itself now has 33.
    uitest::PickCombo(sources, LcdPageSelector::IDC_PAGES, 1);
    EXPECT_EQ(SourceOf(sheet.GetXYPanel()->GetLCDPages().GetPage(1)->sourceKeys[5]), 23);
    // Page 3, then OK on the sources page: page 3 is stored, page 1 loaded.
    uitest::PickCombo(sources, LcdPageSelector::IDC_PAGES, 2);
    EXPECT_EQ(sheet.GetCurrentLcdPage(), 2);
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 0).arg2, 26);
    EXPECT_EQ(SourceOf(sheet.GetXYPanel()->GetLCDPages().GetPage(1)->sourceKeys[5]), 33);
    // Changes key 7 while page 3 is on screen, so that OK has something to store that page 1 must
    // not receive.
    sheet.GetXYPanel()->SetButtonFunction(2, 7, {Def::kSource, 0, 2});
    Picture(sheet, "ide_page_selector.png");
    uitest::Click(sheet, IDOK);
  });
  // OK put page 1 back into the button functions after storing page 3; without that the panel
  // would show 26 here.
  EXPECT_EQ(pPanel->GetButtonFunction(2, 0).arg2, 10);
  EXPECT_EQ(SourceOf(pPanel->GetLCDPages().GetPage(2)->sourceKeys[7]), 2);
  EXPECT_EQ(SourceOf(pPanel->GetLCDPages().GetPage(1)->sourceKeys[5]), 33);
  // Reopened, the sheet shows page 1.
  Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
    EXPECT_EQ(sheet.GetCurrentLcdPage(), 0);
    // Page 1 still has its own 10 + 7 = 17 on key 7, so the 2 set on page 3 went to that page
    // alone.
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(2, 7).arg2, 17);
    uitest::Click(sheet, IDCANCEL);
  });
}

// Without pages there is nothing to select. Model 55 hides the selector on its destination tab,
// because all its pages share one destination, but shows it for the sources; model 56 has
// destinations for each page and shows it there too.
TEST_F(EditXYLCDPanelTest, TheSelectorHidesWithoutPagesAndOnSharedDestinations) {
  const struct {
    int model, pages, page;
    bool shown;
  } cases[] = {{53, 0, 2, false}, {53, 0, 1, false}, {55, 4, 1, false}, {55, 4, 2, true}, {56, 2, 1, true}};
  for (const auto& c : cases) {
    // Adding model, tab and page count gives each case a number of its own: 85, 84, 90, 91 and 89.
    CXYControlPanel* pPanel = AddPanel(30 + c.model + c.page + c.pages, c.model, c.pages);
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      sheet.SetActivePage(c.page);
      EXPECT_EQ(uitest::Visible(*sheet.GetPage(c.page), LcdPageSelector::IDC_PAGES), c.shown) << c.model;
      if (c.pages == 0) {
        // -1 is the current page of a panel without pages; 0 would be its first page.
        EXPECT_EQ(sheet.GetCurrentLcdPage(), -1);
      }
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

TEST_F(EditXYLCDPanelTest, OneDestinationPanelsKeepTheirDestinationOnEveryPage) {
  CXYControlPanel* pPanel = AddPanel(6, 55, 4);
  Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
    sheet.SetActivePage(2);
    CWnd& sources = *sheet.GetPage(2);
    uitest::PickCombo(sources, LcdPageSelector::IDC_PAGES, 1);
    // Set while page 2 is on screen. Loading page 3 must not bring back that page's stored
    // destination, so 7 is still expected after the switch.
    sheet.GetXYPanel()->SetButtonFunction(1, 0, {Def::kDestination, 7, 0});
    uitest::PickCombo(sources, LcdPageSelector::IDC_PAGES, 2);
    EXPECT_EQ(sheet.GetXYPanel()->GetButtonFunction(1, 0).arg1, 7);
    sheet.SetActivePage(1);
    EXPECT_EQ(uitest::Text(*sheet.GetPage(1), 234), CString("Dest"));
    uitest::Click(sheet, IDOK);
  });
  // All four pages are checked, also those never opened in the sheet: the shared destination has
  // to be written to each of them.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(pPanel->GetLCDPages().GetPage(p)->destinationKeys[0].GetAssignment().arg1, 7);
}

// A panel without stored pages counts as one page. Going from 1 to 3 adds two and creates the
// stored pages; going back to 1 removes them all, so the count then reads 0.
TEST_F(EditXYLCDPanelTest, ThePageCountAddsAndRemovesPages) {
  CXYControlPanel* pPanel = AddPanel(7, 53, 0);
  // With 30 sources the last one has index 29, which decides where the added pages run out of
  // sources.
  m_context.SetLogicalCounts(30, 40);
  Edit(
      *pPanel,
      [&](CEditXYLCDPanel& sheet) {
        sheet.SetActivePage(4);
        CWnd& page = *sheet.GetPage(4);
        EXPECT_FALSE(uitest::Enabled(page, Tools::IDC_SMART_APPLY));
        EXPECT_TRUE(uitest::Checked(page, Tools::IDC_AUX_UP_DOWN));
        // The page keys have function codes 34 and 35. They are not offered while there is just
        // one page and join the set when pages are added.
        EXPECT_FALSE(sheet.GetKeyFunctionSet().TestBit(34));
        // The count still reads 1, so this click only brings up the first scripted message.
        uitest::Click(page, Tools::IDC_APPLY_COUNT);
        // Out of range, the last valid count comes back.
        for (const char* bad : {"25", "0"}) {
          // Both values are just for the range check, which puts the last valid count back as soon
          // as the text changes, before Apply is clicked.
          page.SetDlgItemText(Tools::IDC_PAGE_COUNT, bad);
          EXPECT_EQ(uitest::Text(page, Tools::IDC_PAGE_COUNT), CString("1")) << bad;
        }
        page.SetDlgItemText(Tools::IDC_PAGE_COUNT, "3");
        uitest::Click(page, Tools::IDC_APPLY_COUNT);
        CXYControlPanel& panel = *sheet.GetXYPanel();
        ASSERT_EQ(panel.GetLCDPages().GetPageCount(), 3);
        EXPECT_EQ(sheet.GetCurrentLcdPage(), 0);
        // The new pages continue page 1's sources in steps of 8: page 2 has 18 to 25, page 3
        // starts at 26. Its key 3 gets 10 + 16 + 3 = 29, the last source, and key 4 stays empty.
        EXPECT_EQ(SourceOf(panel.GetLCDPages().GetPage(0)->sourceKeys[0]), 10);
        EXPECT_EQ(SourceOf(panel.GetLCDPages().GetPage(1)->sourceKeys[0]), 18);
        EXPECT_EQ(SourceOf(panel.GetLCDPages().GetPage(1)->sourceKeys[7]), 25);
        EXPECT_EQ(SourceOf(panel.GetLCDPages().GetPage(2)->sourceKeys[0]), 26);
        EXPECT_EQ(SourceOf(panel.GetLCDPages().GetPage(2)->sourceKeys[3]), 29);
        EXPECT_EQ(panel.GetLCDPages().GetPage(2)->sourceKeys[4].GetAssignment().code, Def::kNone);  // 30: past the last
        // With the up/down box checked, the first two auxiliary keys receive the page functions
        // when the pages are added.
        EXPECT_EQ(panel.GetButtonFunction(0, 0).code, 34);
        EXPECT_EQ(panel.GetButtonFunction(0, 1).code, 35);
        EXPECT_TRUE(sheet.GetKeyFunctionSet().TestBit(34));
        EXPECT_TRUE(uitest::Enabled(page, Tools::IDC_SMART_APPLY));
        Picture(sheet, "ide_page_tools.png");
        // Row 0 is the only "To" page selected, so taking it away leaves no target and the copy
        // ends in the message asking for one.
        static_cast<CListBox*>(page.GetDlgItem(Tools::IDC_TO))->SetSel(0, FALSE);
        uitest::Click(page, Tools::IDC_COPY_SOURCES);
        page.SetDlgItemText(Tools::IDC_PAGE_COUNT, "1");
        uitest::Click(page, Tools::IDC_APPLY_COUNT);
        EXPECT_EQ(panel.GetLCDPages().GetPageCount(), 0);
        EXPECT_EQ(sheet.GetCurrentLcdPage(), -1);
        // Removing the pages also clears the page functions from the auxiliary keys, which would
        // otherwise have no page to go to.
        EXPECT_EQ(panel.GetButtonFunction(0, 0).code, Def::kNone);
        EXPECT_FALSE(sheet.GetKeyFunctionSet().TestBit(35));
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        // The messages are listed in the order the clicks above raise them: same count, pages
        // added, no "To" page, pages removed.
        script.MessageBox("", "This is the same number of pages.  No changes will occur.", IDOK);
        script.MessageBox("", "This will add 2 pages to the end of the panel page list.", IDOK);
        script.MessageBox("", "Need to select a \"To\" page.", IDOK);
        script.MessageBox("", "This will remove the last 2 pages from the panel page list.", IDOK);
      });
  (void)pPanel;
}

// Each alarm key has an alarm of its own in the panel's manager. Copying functions must therefore
// add alarms, and removing pages must delete those of the removed keys while page 1's stays.
TEST_F(EditXYLCDPanelTest, RemovedPagesAndCopiedFunctionsKeepTheAlarmsRight) {
  CXYControlPanel* pPanel = AddPanel(8, 53, 4);
  CNX_AlarmsManager& alarms = *pPanel->GetAlarmsManager();
  for (int p = 1; p < 4; ++p) {
    CNX_Alarm alarm;
    const int nId = alarms.AddAlarmCopy(alarm, FALSE);
    // Written straight into the stored page, since pages 2 to 4 are not the ones held in the
    // button functions.
    auto& key = pPanel->GetLCDPages().GetPage(p)->sourceKeys[9];
    key.SetAssignment(Def::kAlarm, nId, 0);
  }
  CNX_Alarm first;
  pPanel->SetButtonFunction(2, 12, {Def::kAlarm, alarms.AddAlarmCopy(first, FALSE), 0});
  // The alarm on key 12 was set in the button functions only; storing them as page 0 makes it part
  // of page 1. With the three alarms on key 9 that makes four.
  pPanel->StoreLCDPage(0);
  ASSERT_EQ(alarms.GetCount(), 4);
  Edit(
      *pPanel,
      [&](CEditXYLCDPanel& sheet) {
        sheet.SetActivePage(4);
        CWnd& page = *sheet.GetPage(4);
        CXYControlPanel& panel = *sheet.GetXYPanel();
        // The working copy holds copies of the alarms under IDs of its own.
        const int nFirst = panel.GetButtonFunction(2, 12).arg1;
        // Functions of page 1 to pages 2 and 3: two new alarms, page 3 shown.
        auto* pTo = static_cast<CListBox*>(page.GetDlgItem(Tools::IDC_TO));
        pTo->SetSel(0, FALSE);
        pTo->SetSel(1, TRUE);
        pTo->SetSel(2, TRUE);
        uitest::Click(page, Tools::IDC_COPY_FUNCTIONS);
        // The copy leaves its last target on screen, index 2 for page 3.
        EXPECT_EQ(sheet.GetCurrentLcdPage(), 2);
        const int a2 = panel.GetLCDPages().GetPage(1)->sourceKeys[12].GetAssignment().arg1;
        const int a3 = panel.GetLCDPages().GetPage(2)->sourceKeys[12].GetAssignment().arg1;
        EXPECT_NE(a2, nFirst);
        EXPECT_NE(a3, nFirst);
        EXPECT_NE(a2, a3);
        // Four alarms plus one new one for each target page. Those on key 9 of pages 2 and 3 are
        // still among the six.
        EXPECT_EQ(panel.GetAlarmsManager()->GetCount(), 6);
        page.SetDlgItemText(Tools::IDC_PAGE_COUNT, "1");
        uitest::Click(page, Tools::IDC_APPLY_COUNT);
        // Pages 2-4 went with their alarms; page 1's stays with its key.
        EXPECT_EQ(panel.GetAlarmsManager()->GetCount(), 1);
        EXPECT_NE(panel.GetAlarmsManager()->FindAlarm(nFirst), nullptr);
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "This will copy the functions \"From\" selected page \"To\" selected page.", IDOK);
        script.MessageBox("", "This will remove the last 3 pages from the panel page list.", IDOK);
      });
  // The same count holds in the panel itself after OK, so the removed alarms don't come back with
  // the working copy.
  EXPECT_EQ(pPanel->GetAlarmsManager()->GetCount(), 1);
}

// The hardware code decides which styles can be chosen: code 35 offers two, code 0 offers none and
// leaves the box disabled.
TEST_F(EditXYLCDPanelTest, TheStylesFollowTheHardwareCode) {
  const struct {
    int model, code;
    Strings styles;
    bool enabled;
  } cases[] = {{55, 35, {"VPX-32x1 IDE", "VPX-16x16 IDE"}, true}, {53, 0, {}, false}};
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(40 + c.model, c.model, 0);
    pPanel->SetHardwareCode(c.code);
    // A copy by value, so it can be compared after the sheet has written to the panel.
    const CPindralConfig before = *pPanel->GetNetworkConfig();
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      sheet.SetActivePage(sheet.GetNamePageIndex());
      CWnd& page = *sheet.GetPage(sheet.GetNamePageIndex());
      EXPECT_EQ(ComboEntries(page, Tools::IDC_STYLE), c.styles);
      EXPECT_EQ(uitest::Enabled(page, Tools::IDC_STYLE), c.enabled);
      EXPECT_FALSE(uitest::Visible(page, Tools::IDC_FRAME));
      const int nAutomation = sheet.GetXYPanel()->GetAutomation();
      uitest::Click(page, Tools::IDC_PROTOCOLS);
      // The protocols sheet was cancelled, so the working copy keeps its automation setting, and
      // after OK on the outer sheet the network configuration is still equal to the saved one.
      EXPECT_EQ(sheet.GetXYPanel()->GetAutomation(), nAutomation);
      if (m_sizeClass == 3) Picture(sheet, "ide_address_model" + std::to_string(c.model) + ".png");
      uitest::Click(sheet, IDOK);
    }, [](uitest::ModalScript& script) {
      script.Sheet("Edit Protocols", [](CWnd& protocols) { uitest::Click(protocols, IDCANCEL); });
    });
    EXPECT_TRUE(*pPanel->GetNetworkConfig() == before);
  }
}

// "Clients Monitored" on the Address, Style page opens the panel's
// monitored connections: OK takes what the dialog holds, Cancel leaves the
// panel's as they were.
TEST_F(EditXYLCDPanelTest, ClientsMonitoredEditsThePanelsConnections) {
  CXYControlPanel* pPanel = AddPanel(44, 55, 0);
  // Both rounds use the same panel and the order matters: the first, with OK, leaves one group
  // with one address, and the second must find exactly that again after Cancel.
  for (const int nAnswer : {IDOK, IDCANCEL}) {
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      sheet.SetActivePage(sheet.GetNamePageIndex());
      CWnd& page = *sheet.GetPage(sheet.GetNamePageIndex());
      EXPECT_TRUE(uitest::Visible(page, Tools::IDC_MONITORED));
      EXPECT_TRUE(uitest::Enabled(page, Tools::IDC_MONITORED));
      uitest::Click(page, Tools::IDC_MONITORED);
      // The sheet is closed with OK in both rounds, so in the second only the Cancel of the inner
      // dialog keeps the new address out.
      uitest::Click(sheet, IDOK);
    }, [&](uitest::ModalScript& script) {
      script.Dialog(CNX_PanelMonitoredConnectionsDlg::IDD, [&](CDialog& d) {
        EXPECT_STREQ(uitest::Text(&d), "Monitored Connections");
        // The first time the panel has no group; the second it keeps the
        // one OK gave it.
        if (nAnswer == IDOK) uitest::Click(d, CNX_PanelMonitoredConnectionsDlg::IDC_ADD_GROUP);
        uitest::TypeAddress(d, CNX_PanelMonitoredConnectionsDlg::IDC_ADDRESS, nAnswer == IDOK ? "10.0.0.7" : "10.0.0.8");
        uitest::Click(d, CNX_PanelMonitoredConnectionsDlg::IDC_ADD_ADDRESS);
        uitest::Click(d, nAnswer);
      });
    });
    const auto& groups = pPanel->GetMonitoredConnections().Groups();
    ASSERT_EQ(groups.size(), 1u) << nAnswer;
    ASSERT_EQ(groups[0].Addresses().size(), 1u);
    // The address is held as one number with the first octet in the highest byte: 10 is 0x0A, then
    // two zeros, then 7. The address typed in the second round would end in 8.
    EXPECT_EQ(groups[0].Addresses()[0], 0x0A000007u);
  }
}

// The preference is written before the sheet opens, as the Levels page is checked right after it
// is built. Going from 1 to 0 also leaves the setting at 0 when the test ends.
TEST_F(EditXYLCDPanelTest, TheLevelsChoiceFollowsThePreferenceAlone) {
  for (int nValue : {1, 0}) {
    WriteProfileInt("Preferences", "TEAllowsSixteenLevelPanel", nValue);
    CXYControlPanel* pPanel = AddPanel(50 + nValue, 56, 0);
    pPanel->SetTransferMode(0);
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      sheet.SetActivePage(3);
      // The choice is visible for a value of 1 and hidden for 0, with the same model and transfer
      // mode in both rounds.
      EXPECT_EQ(uitest::Visible(*sheet.GetPage(3), CEditXYLevels::IDC_EIGHT), nValue == 1);
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// The refusal must come before anything is sent or changed: one message box, and the count of
// modifications stays 0 after Cancel.
TEST_F(EditXYLCDPanelTest, UpdateLcdDisplayIsRefusedInDemoMode) {
  CXYControlPanel* pPanel = AddPanel(9, 53, 2);
  m_demo = true;
  Edit(
      *pPanel,
      [&](CEditXYLCDPanel& sheet) {
        uitest::Click(sheet, CEditXYLCDPanel::IDC_UPDATE_LCD);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Demo Mode", "This operation is not supported in demo mode.", IDOK);
      });
  EXPECT_EQ(m_modified, 0);
}

// Checks the grid by the positions of its keys: the last key of the first row is level with key 0,
// and the next key starts a new row under it.
TEST_F(EditXYLCDPanelTest, TheKeyGridsFollowTheModel) {
  const struct {
    int model, page, firstId, perRow;
    Strings captions;  // of the first and last key
  } cases[] = {
      {55, 2, 500, 16, {"1", "32"}}, {53, 2, 500, 8, {"1", "32"}}, {53, 1, 600, 8, {"1", "32"}},
      {56, 1, 600, 16, {"1", "16"}}, {54, 3, 500, 8, {"33", "64"}},
  };
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(60 + c.model + c.page, c.model, 0);
    // Empty keys show their number as caption, so clearing both banks makes the captions
    // predictable.
    for (int bank : {1, 2})
      for (int k = 0; k < 64; ++k) pPanel->SetButtonFunction(bank, k, {0, 0, 0});
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      sheet.SetActivePage(c.page);
      CWnd& page = *sheet.GetPage(c.page);
      // The offset of the last key on the page, not its caption: the second source page of model
      // 54 shows 33 to 64 but still has 32 keys with offsets 0 to 31.
      const int nLast = c.captions[1] == "16" ? 15 : 31;
      auto rect = [&](int k) {
        CRect rc;
        page.GetDlgItem(c.firstId + k)->GetWindowRect(&rc);
        return rc;
      };
      EXPECT_EQ(rect(c.perRow - 1).top, rect(0).top) << c.model;
      // Model 56 has 16 destinations in a row of 16, so its last offset is 15 and there is no
      // second row to check.
      if (nLast >= c.perRow) {
        EXPECT_EQ(rect(c.perRow).left, rect(0).left) << c.model;
        EXPECT_GT(rect(c.perRow).top, rect(0).top) << c.model;
      }
      EXPECT_EQ(uitest::Text(page, c.firstId), CString(c.captions[0].c_str())) << c.model;
      EXPECT_EQ(uitest::Text(page, c.firstId + nLast), CString(c.captions[1].c_str())) << c.model;
      uitest::Click(sheet, IDCANCEL);
    });
  }
  // The single destination of a VPX-32x1 IDE sits in "Dest".
  CXYControlPanel* p55 = AddPanel(70, 55, 0);
  Edit(*p55, [&](CEditXYLCDPanel& sheet) {
    sheet.SetActivePage(1);
    CWnd& page = *sheet.GetPage(1);
    EXPECT_EQ(uitest::Text(page, 234), CString("Dest"));
    // Destination keys are numbered from 600, so a missing 601 shows that the page has a single
    // key.
    EXPECT_EQ(page.GetDlgItem(601), nullptr);
    uitest::Click(sheet, IDCANCEL);
  });
}

// With the demo's layout sizes the keys of each key page lie inside their
// group box, below its caption: none hides the caption or crosses the frame.
TEST_F(EditXYLCDPanelTest, TheKeysLieInsideTheirGroupBelowItsCaption) {
  // Destination keys start at id 600 inside group 234, source keys at 500 inside group 1157. Model
  // 55 has one destination key, so its loop runs once.
  const struct {
    int model, page, firstId, keys, group;
  } cases[] = {{53, 1, 600, 32, 234}, {53, 2, 500, 32, 1157}, {55, 1, 600, 1, 234}, {55, 2, 500, 32, 1157}};
  for (const auto& c : cases) {
    CXYControlPanel* pPanel = AddPanel(80 + c.model + c.page, c.model, 0);
    Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
      sheet.SetActivePage(c.page);
      CWnd& page = *sheet.GetPage(c.page);
      CWnd* pGroup = page.GetDlgItem(c.group);
      ASSERT_NE(pGroup, nullptr) << c.model;
      CRect box;
      pGroup->GetWindowRect(&box);
      // The caption takes the height of the group box's own font, so the limit follows the font in
      // use instead of a fixed number of pixels.
      const int nCaption = QFontMetrics(pGroup->GetWidget()->font()).height();
      for (int k = 0; k < c.keys; ++k) {
        CRect key;
        page.GetDlgItem(c.firstId + k)->GetWindowRect(&key);
        EXPECT_GE(key.top, box.top + nCaption) << c.model << " page " << c.page << " key " << k;
        // The strict comparison keeps a key more than one pixel inside the edge, off the line of
        // the frame; the right and bottom edges are checked the same way.
        EXPECT_GT(key.left, box.left + 1) << c.model << " page " << c.page << " key " << k;
        EXPECT_LT(key.right, box.right - 1) << c.model << " page " << c.page << " key " << k;
        EXPECT_LT(key.bottom, box.bottom - 1) << c.model << " page " << c.page << " key " << k;
      }
      uitest::Click(sheet, IDCANCEL);
    });
  }
}

// Picking the other style turns model 55 into 56. The stored pages are dropped, the tabs are built
// again for the new model, and the change reaches the panel with OK.
TEST_F(EditXYLCDPanelTest, AStyleChangeEmptiesThePagesAndRebuildsTheSheet) {
  CXYControlPanel* pPanel = AddPanel(11, 55, 3);
  pPanel->SetHardwareCode(35);
  Edit(
      *pPanel,
      [&](CEditXYLCDPanel& sheet) {
        sheet.SetActivePage(4);
        uitest::PickCombo(*sheet.GetPage(4), Tools::IDC_STYLE, "VPX-16x16 IDE");
        // Lets pending events run, so that the sheet is rebuilt before its tabs are read.
        uitest::Drain();
        EXPECT_EQ(Tabs(sheet), (Strings{"Auxiliary Keys", "Destinations", "Sources", "Levels", "Address, Style",
                                           "LCD Display"}));
        EXPECT_EQ(sheet.GetActiveIndex(), 4);
        EXPECT_EQ(sheet.GetLcdPageCount(), 0);
        EXPECT_EQ(sheet.GetCurrentLcdPage(), -1);
        // Fetched again after the rebuild: a page taken before the style change must not be used
        // from here on.
        CWnd& page = *sheet.GetPage(4);
        EXPECT_EQ(static_cast<CListBox*>(page.GetDlgItem(Tools::IDC_FROM))->GetCount(), 0);
        EXPECT_FALSE(uitest::Enabled(page, Tools::IDC_COPY_SOURCES));
        EXPECT_EQ(uitest::Text(&sheet), CString("Edit VPX-16x16 IDE: IDE"));
        uitest::Click(sheet, IDOK);
      },
      [](uitest::ModalScript& script) { script.MessageBoxContaining("Changing the Panel Style", IDYES); });
  // The model was changed in the working copy; these two checks show that OK carried both the new
  // model and the empty page list into the panel.
  EXPECT_EQ(pPanel->GetPanelModel(), 56);
  EXPECT_EQ(pPanel->GetLCDPages().GetPageCount(), 0);
}

// Covers two page tools: the legend copy takes the look but leaves text and code, and smart apply
// lays page 1's sources over the later pages, with or without counting up.
TEST_F(EditXYLCDPanelTest, SmartApplyAndTheLegendCopyLayOutThePages) {
  CXYControlPanel* pPanel = AddPanel(12, 53, 3);
  Edit(
      *pPanel,
      [&](CEditXYLCDPanel& sheet) {
        CXYControlPanel& panel = *sheet.GetXYPanel();
        PanelLCDPageContainer& pages = panel.GetLCDPages();
        // Page 1's legend 0 gets a font; its look goes to page 3, its text stays there.
        panel.GetLCDLegends().GetLegend(0)->fontName = "DejaVu Sans";
        panel.GetLCDLegends().GetLegend(0)->bold = 1;
        const int nCode = pages.GetPage(2)->legends[0].code;
        pages.GetPage(2)->legends[0].useDefaultText = 0;
        pages.GetPage(2)->legends[0].line1 = "Own";
        sheet.SetActivePage(4);
        CWnd& page = *sheet.GetPage(4);
        auto* pTo = static_cast<CListBox*>(page.GetDlgItem(Tools::IDC_TO));
        // Page 1 is the page copied from; its row is cleared so that page 3 is the target.
        pTo->SetSel(0, FALSE);
        pTo->SetSel(2, TRUE);
        uitest::Click(page, Tools::IDC_COPY_LCD);
        EXPECT_EQ(pages.GetPage(2)->legends[0].fontName, CString("DejaVu Sans"));
        EXPECT_EQ(pages.GetPage(2)->legends[0].bold, 1);
        EXPECT_EQ(pages.GetPage(2)->legends[0].line1, CString("Own"));
        EXPECT_EQ(pages.GetPage(2)->legends[0].code, nCode);
        // Page 1's sources 11-17 (key 1 now 12) laid over pages 2 and 3
        // without counting up, then counting up by their span of 7.
        panel.SetButtonFunction(2, 0, {Def::kSource, 0, 12});
        uitest::Tick(page, Tools::IDC_INC_SOURCES, false);
        uitest::Click(page, Tools::IDC_SMART_APPLY);
        EXPECT_EQ(SourceOf(pages.GetPage(2)->sourceKeys[0]), 12);
        EXPECT_EQ(SourceOf(pages.GetPage(1)->sourceKeys[7]), 17);
        uitest::Tick(page, Tools::IDC_INC_SOURCES, true);
        uitest::Click(page, Tools::IDC_SMART_APPLY);
        // Each page adds another 7: key 0 of page 2 is 12 + 7 = 19, and key 7 of page 3 is 17 + 14
        // = 31.
        EXPECT_EQ(SourceOf(pages.GetPage(1)->sourceKeys[0]), 19);
        EXPECT_EQ(SourceOf(pages.GetPage(2)->sourceKeys[7]), 31);
        EXPECT_EQ(sheet.GetCurrentLcdPage(), 0);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", "This will copy the LCD settings \"From\" selected page \"To\" selected page.", IDOK);
        // Scripted twice, because each of the two smart apply clicks asks again.
        script.MessageBoxContaining("This will take the layout of the selected \"From\" page", IDOK);
        script.MessageBoxContaining("This will take the layout of the selected \"From\" page", IDOK);
      });
}

// Opens three models with each of the two template sets and checks the templates used, the outer
// size of the sheet and the texts of the address page.
TEST_F(EditXYLCDPanelTest, EveryModelFitsASmallScreenInBothTemplateSets) {
  for (int nClass : {0, 3}) {
    for (int nModel : {54, 55, 56}) {
      // Must be set before the sheet opens, since the size class decides which templates its pages
      // are built from.
      m_sizeClass = nClass;
      // The sum stays different for every pair: 154 to 156 for class 0 and 157 to 159 for class 3.
      CXYControlPanel* pPanel = AddPanel(100 + nModel + nClass, nModel, 2);
      Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
        std::vector<UINT> templates;
        for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplate()->id);
        // The LCD Display page has one template for every screen size.
        std::vector<UINT> expected = nClass == 0 ? std::vector<UINT>{218, 10243, 10245, 145, 10242, 10238}
                                                 : std::vector<UINT>{231, 10244, 10246, 233, 10241, 10238};
        // The second source tab of model 54 uses the same template as the first, so that id is
        // repeated right after it: 10245, 10245 for class 0.
        if (nModel == 54) expected.insert(expected.begin() + 3, expected[2]);
        EXPECT_EQ(templates, expected) << nModel << " class " << nClass;
        CRect rc;
        sheet.GetWindowRect(&rc);
        EXPECT_LE(rc.Width(), 1366) << nModel;
        // The sheet has to leave 40 pixels of the screen height free, which allows 728.
        EXPECT_LE(rc.Height(), 768 - 40) << nModel;
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
          sheet.SetActivePage(i);
          Picture(sheet, "ide_fit_model" + std::to_string(nModel) + "_class" + std::to_string(nClass) + "_tab" +
                             std::to_string(i) + ".png");
        }
        CWnd& address = *sheet.GetPage(sheet.GetNamePageIndex());
        for (int nId : {Tools::IDC_SMART_APPLY, Tools::IDC_COPY_SOURCES, Tools::IDC_COPY_DESTINATIONS,
                        Tools::IDC_COPY_FUNCTIONS, Tools::IDC_COPY_LCD, Tools::IDC_INC_SOURCES,
                        Tools::IDC_AUX_UP_DOWN, Tools::IDC_PROTOCOLS}) {
          // A caption cut off by its control counts as a failure, even when the sheet itself fits.
          EXPECT_TRUE(uitest::ShowsWholeText(address.GetDlgItem(nId))) << nId << " class " << nClass;
        }
        uitest::Click(sheet, IDCANCEL);
      });
    }
  }
}

// A plain drop moves the function and empties the key it came from; a drop with Ctrl copies it. An
// alarm key never shares its alarm with the copy, so both ways are checked against the alarms
// manager.
TEST_F(EditXYLCDPanelTest, DropsMoveSourcesAndGiveAlarmKeysTheirOwnAlarm) {
  CXYControlPanel* pPanel = AddPanel(13, 53, 2);
  // Both warnings are off because the drops below would otherwise ask first, and this test scripts
  // no message boxes.
  m_preferences.SetWarnOnDeletePanelAssignments(0);
  m_preferences.SetWarnOnPanelReAssignment(0);
  constexpr int kKey = 500;
  Edit(*pPanel, [&](CEditXYLCDPanel& sheet) {
    sheet.SetActivePage(2);
    CWnd& page = *sheet.GetPage(2);
    // Reads the key afresh on each call, so the checks see its state after the latest drop.
    auto key = [&](int k) { return sheet.Keys().GetKey(2, k); };
    CNX_AlarmsManager& alarms = *sheet.GetXYPanel()->GetAlarmsManager();
    // The source of key 3 dropped on empty key 5 leaves key 3 None.
    DragOver(page, kKey + 2, 0, 0, kKey + 4 + 8, 0, 0, false, true);
    EXPECT_EQ(key(12), Def(Def::kSource, 0, 12));
    EXPECT_EQ(key(2).GetFunctionCode(), Def::kNone);
    // An Alarm key dropped with Ctrl: a second alarm under a new ID; without
    // Ctrl the dragged key's alarm goes.
    auto* pAlarm = new CNX_Alarm;
    pAlarm->SetName("Door");
    const int nId = alarms.AddAlarm(pAlarm);
    sheet.Keys().SetKey(2, 20, Def(Def::kAlarm, nId, 0));
    DragOver(page, kKey + 20, 0, 0, kKey + 21, 0, 0, true, true);
    const int nCopy = key(21).GetArg1();
    EXPECT_EQ(key(21).GetFunctionCode(), Def::kAlarm);
    EXPECT_NE(nCopy, nId);
    EXPECT_NE(alarms.FindAlarm(nCopy), nullptr);
    DragOver(page, kKey + 20, 0, 0, kKey + 22, 0, 0, false, true);
    EXPECT_EQ(key(20).GetFunctionCode(), Def::kNone);
    // The plain drop also gave key 22 an alarm under another ID: the old one is gone from the
    // manager, and the ID on the new key still finds one.
    EXPECT_EQ(alarms.FindAlarm(nId), nullptr);
    EXPECT_NE(alarms.FindAlarm(key(22).GetArg1()), nullptr);
    uitest::Click(sheet, IDOK);
  });
  // Page 1 keeps what was dropped; page 2 is its own.
  EXPECT_EQ(pPanel->GetLCDPages().GetPage(0)->sourceKeys[12].GetAssignment().arg2, 12);
  // Page 2 has 10 + 8 + 2 = 20 on key 2, untouched by the move that emptied the same key on page
  // 1.
  EXPECT_EQ(pPanel->GetLCDPages().GetPage(1)->sourceKeys[2].GetAssignment().arg2, 20);
  // Sets the two warnings back on, undoing the change made at the start.
  m_preferences.SetWarnOnDeletePanelAssignments(1);
  m_preferences.SetWarnOnPanelReAssignment(1);
}
