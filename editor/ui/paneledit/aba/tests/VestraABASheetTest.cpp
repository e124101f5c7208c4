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
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"
#include "editor/ui/paneledit/aba/VestraABAPages.h"
#include "editor/ui/paneledit/aba/VestraABAPanelEditing.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/widgets/CustomButton.h"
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
constexpr int kBackSpace = 21;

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

void VestraPicture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name).c_str()));
}

class VestraABASheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "L5", "L6", "L7"}, 0xFF);
    m_context.SetCategoryNames({"CAM", "VTR"});
    m_context.SetIndexNames({"1", "7", "12"});
    m_context.SetSourceNames({"CAM1", "CAM2", "VTR1"});
    m_context.SetDestinationNames({"MON1", "MON2", "VTR9"});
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
    WritePrivateProfileString("Preferences", "LastTab", "0", Sheet::GetEditVestraABAIniPath());
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  CNX_VestraABAPanel* AddPanel(int nId, const char* name) {
    auto* pPanel = new CNX_VestraABAPanel;
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    m_devices.AddDevice(pPanel);
    return pPanel;
  }
  void Edit(CNX_DownloadableDevice& panel, const std::function<void(Sheet&)>& action,
            const std::function<void(uitest::ModalScript&)>& more = {}) {
    uitest::ModalScript script;
    script.Sheet("", [&](CWnd& sheet) { action(dynamic_cast<Sheet&>(sheet)); });
    if (more) more(script);
    panel.Edit(nullptr);
  }
  template <class Page>
  Page& Show(Sheet& sheet, int nTab) {
    sheet.SetActivePage(nTab);
    return dynamic_cast<Page&>(*sheet.GetPage(nTab));
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  CPreferences m_preferences;
  bool m_demo = false;
  int m_modified = 0;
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
          EXPECT_EQ(sheet.GetSelector(), c.sizeClass == 0 ? 302 : 272);
          std::vector<UINT> templates, topics;
          for (int i = 0; i < sheet.GetPageCount(); ++i) templates.push_back(sheet.GetPage(i)->GetTemplate()->id);
          EXPECT_EQ(templates, c.templates);
          EXPECT_EQ(VestraTabs(sheet),
                    (std::vector<std::string>{"Assignments", "Vestra Primary Inputs", "Levels", "Name, ID"}));
          CString title;
          sheet.GetWindowText(title);
          EXPECT_EQ(title, CString(Sheet::kTitle));
          EXPECT_FALSE(sheet.GetDlgItem(Sheet::IDC_DOWNLOAD)->IsWindowEnabled());
          EXPECT_TRUE(sheet.GetDlgItem(Sheet::IDC_PRINT_KEY_CAPS)->IsWindowEnabled());
          for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            uitest::Click(sheet, IDHELP);
            topics.push_back(GetHelpState().topic);
            VestraPicture(sheet, std::string(c.prefix) + "-page" + std::to_string(i) + ".png");
          }
          EXPECT_EQ(topics, (std::vector<UINT>{771, 783, 759, 780}));
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          if (c.sizeClass == 0) script.MessageBox("", CNX_EditVestraABAWndLevelsTab::kStatusLevelWarning, IDOK);
        });
  }
}

TEST_F(VestraABASheetTest, ALastTabBeyondThePagesStaysRecorded) {
  CNX_VestraABAPanel* pPanel = AddPanel(21, "Seven");
  const CString ini = Sheet::GetEditVestraABAIniPath();
  WritePrivateProfileString("Preferences", "LastTab", "7", ini);
  Edit(*pPanel, [&](Sheet& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    uitest::Click(sheet, IDHELP);
    EXPECT_EQ(GetHelpState().topic, 722u);
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(GetPrivateProfileInt("Preferences", "LastTab", -1, ini), 7u);
  WritePrivateProfileString("Preferences", "LastTab", "3", ini);
  Edit(*pPanel, [&](Sheet& sheet) {
    EXPECT_EQ(sheet.GetActiveIndex(), Sheet::kNameTab);
    uitest::Click(sheet, IDCANCEL);
  });
}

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
  pPanel->SetDestinationUsed(1, 1);
  for (const int nButton : {IDCANCEL, IDOK}) {
    m_modified = 0;
    Edit(*pPanel, [&](Sheet& sheet) {
      CNX_VestraABAPanel* pWorking = sheet.GetVestraPanel();
      for (int w = 0; w < pWorking->GetWindowCount(); ++w) pWorking->SetWindowDestination(w, w < 3 ? 2 : 0);
      uitest::Click(sheet, nButton);
    });
    if (nButton == IDCANCEL) {
      EXPECT_EQ(m_modified, 0);
      EXPECT_TRUE(pPanel->GetDestinationSet().TestBit(1));
      continue;
    }
    EXPECT_GT(m_modified, 0);
    std::vector<int> used;
    for (int d = 0; d < 3; ++d)
      if (pPanel->GetDestinationSet().TestBit(d)) used.push_back(d);
    EXPECT_EQ(used, (std::vector<int>{0, 2}));
    EXPECT_EQ(m_devices.GetDeviceStatus(pPanel->GetDeviceID()), 4);
    EXPECT_EQ(m_devices.GetPanelState(23), 6);
  }
}

TEST_F(VestraABASheetTest, TheLevelsPageShowsOnlyTheDatabasesLevels) {
  const struct {
    DWORD enables;
    std::vector<std::string> shown;
  } cases[] = {{0xF7, {"Video", "Audio1", "L2", "L4", "L5", "L6", "L7"}}, {0x00, {}}};
  for (const auto& c : cases) {
    m_context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "L5", "L6", "L7"}, c.enables);
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(0), "Levels");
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
        auto* pIds = static_cast<CComboBox*>(page.GetDlgItem(CKeyPanelNamePage::IDC_PANEL_ID));
        std::vector<std::string> ids;
        for (int i = 0; i < pIds->GetCount(); ++i) {
          CString text;
          pIds->GetLBText(i, text);
          ids.emplace_back(text.GetString());
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::string>{"  5", "128"}));
        pIds->SetCurSel(pIds->FindStringExact(-1, "128"));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(CKeyPanelNamePage::IDC_PANEL_ID, CBN_SELCHANGE),
                         static_cast<LPARAM>(pIds->GetSafeHwnd()));
        EXPECT_EQ(sheet.GetVestraPanel()->GetPanelId(), 128);
        CWnd* pName = page.GetDlgItem(CKeyPanelNamePage::IDC_NAME);
        pName->SetWindowText("");
        pName->SetWindowText("A");
        pName->SetWindowText("A\\");
        CString text;
        pName->GetWindowText(text);
        EXPECT_EQ(text, CString("A"));
        EXPECT_EQ(CString(sheet.GetVestraPanel()->GetPanelName()), CString("A"));
        pName->SetWindowText(CString("A\x80"));
        EXPECT_EQ(CString(sheet.GetVestraPanel()->GetPanelName()), CString("A"));
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("", CNX_EditVestraABAPanelAddrNameTab::kIdMessage, IDOK);
        script.MessageBox("", "Panel name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
        script.MessageBox("", "Panel name cannot contain ~, \\, or any non-printable ASCII characters.", IDOK);
      });
}

TEST_F(VestraABASheetTest, KeypadPositionsShowAndWriteTheirKeys) {
  CNX_VestraABAPanel* pPanel = AddPanel(24, "Keys");
  EXPECT_EQ(vestraedit::PositionToKey(3), 10);
  EXPECT_EQ(vestraedit::PositionToKey(12), 9);
  Edit(*pPanel, [&](Sheet& sheet) {
    auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
    page.Row().SetKey(12, Def(kBackSpace, 0, 0));
    EXPECT_EQ(sheet.GetVestraPanel()->GetMainKey(28).code, kBackSpace);
    page.Row().SetKey(3, Def(Def::kSource, 0, 1));
    EXPECT_EQ(sheet.GetVestraPanel()->GetKeypadKeyFunction(10).code, Def::kSource);
    EXPECT_TRUE(sheet.GetVestraPanel()->GetSourceSet().TestBit(1));
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_NE(pPanel->GetMainKey(28).code, kBackSpace);
}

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

TEST_F(VestraABASheetTest, ChangingADefaultIndexKeyIsAskedFirst) {
  // Index names: 1 is "7" (a default index), 2 is "12".
  const struct {
    int index;
    bool asked;
    int answer;
    int code;
  } cases[] = {{1, true, IDNO, Def::kCategoryIndex}, {1, true, IDYES, Def::kNone}, {2, false, 0, Def::kNone}};
  for (const auto& c : cases) {
    CNX_VestraABAPanel* pPanel = AddPanel(m_devices.GetFreePanelAddress(30), "Index");
    pPanel->SetMainKey(0, Def::kCategoryIndex, 0, c.index);
    Edit(
        *pPanel,
        [&](Sheet& sheet) {
          auto& page = Show<CNX_EditVestraABAPanelButnAssignmentsTab>(sheet, Sheet::kAssignmentsTab);
          page.EditKeyFunction(0);
          EXPECT_EQ(sheet.GetVestraPanel()->GetMainKey(0).code, c.code) << c.index << " " << c.answer;
          uitest::Click(sheet, IDCANCEL);
        },
        [&](uitest::ModalScript& script) {
          script.Dialog(CNXEditButtonFunction::IDD, [&](CDialog& dlg) {
            const std::vector<std::string> kinds = VestraFunctionKinds(dlg);
            EXPECT_EQ(std::find(kinds.begin(), kinds.end(), "Source"), kinds.end());
            EXPECT_EQ(std::find(kinds.begin(), kinds.end(), "Salvo"), kinds.end());
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), "None"), kinds.end());
            uitest::PickCombo(dlg, CNXEditButtonFunction::IDC_FUNCTION, "None");
            uitest::Click(dlg, IDOK);
          });
          if (c.asked)
            script.MessageBox("Edit Vestra ABA", CNX_EditVestraABAPanelButnAssignmentsTab::kDefaultIndexQuestion,
                              c.answer);
        });
  }
}

TEST_F(VestraABASheetTest, DefaultIndexKeysAreTheSingleDigitsAndLetters) {
  // Index names: 0 "1", 1 "7", 2 "12".
  EXPECT_TRUE(vestraedit::IsDigitIndexKey(Def(Def::kCategoryIndex, 0, 1)));
  EXPECT_FALSE(vestraedit::IsDigitIndexKey(Def(Def::kCategoryIndex, 0, 2)));
  EXPECT_FALSE(vestraedit::IsDigitIndexKey(Def(Def::kSource, 0, 1)));
}

TEST_F(VestraABASheetTest, ThePrimaryInputsPageEditsEachWindow) {
  CNX_VestraABAPanel* pPanel = AddPanel(25, "Windows");
  WritePrivateProfileString("EditLevels", "LastSelectedWindow", "20", Sheet::GetEditVestraABAIniPath());
  Edit(*pPanel, [&](Sheet& sheet) {
    auto& page = Show<CNX_EditVestraABAWndLevelsTab>(sheet, Sheet::kPrimaryInputsTab);
    EXPECT_EQ(page.GetHeaderText(), CString("Edit Window 1"));
    ASSERT_NE(page.GetWindowEditor(), nullptr);
    page.SelectWindow(15);
    EXPECT_EQ(page.GetHeaderText(), CString("Edit Window 16"));
    EXPECT_NE(page.GetWindowEditor(), nullptr);
    uitest::Click(sheet, IDCANCEL);
  });
}

}  // namespace
