// "Add Panels" as the router window's and the panel list's add-panel flow:
// the models offered with and without frames, the brand buttons and codes,
// the free IDs, the count's range, the name check, the refused soft page
// and a device list without a free ID.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/ui/paneledit/aba/AddPanelSheet.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/panels/NXPanelStyleListBox.h"
#include "editor/widgets/ComboBoxSuper.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Flows = CNX_RouterWindowFlows;
using Page = CAddPanel1;

class AddPanelSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    InstallPanelEditorAccess({{}, {}, [this] { return &m_devices; }, {}, {}, {}, {}});
    InstallAddPanelSheet();
  }
  void TearDown() override {
    Flows::Get().Reset();
    InstallPanelEditorAccess({});
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Uses every panel ID but the given ones.
  void LeaveFree(const std::vector<int>& free) {
    for (int nId = 0; nId < 512; ++nId) {
      if (std::find(free.begin(), free.end(), nId) != free.end()) continue;
      auto* pPanel = static_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x01));
      pPanel->SetPanelId(nId);
      m_devices.AddDevice(pPanel);
    }
  }
  // Runs the flow with the action on the hard page; the choice afterwards.
  BOOL Run(bool bFrames, const std::function<void(CAddPanel&, Page&)>& action, Flows::PanelChoice& choice,
           const std::function<void(uitest::ModalScript&)>& more = {}) {
    uitest::ModalScript script;
    script.Sheet("Add Panels", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CAddPanel&>(wnd);
      action(sheet, sheet.GetHardPage());
    });
    if (more) more(script);
    choice.bOfferFrames = bFrames;
    return Flows::Get().addControlPanels(nullptr, m_devices, choice);
  }
  static std::vector<std::string> Styles(Page& page) {
    std::vector<std::string> out;
    CNXPanelStyleListBox* pStyles = page.GetStyleList();
    for (int i = 0; i < pStyles->GetCount(); ++i) {
      CString text;
      pStyles->GetLBText(i, text);
      out.emplace_back(text.GetString());
    }
    return out;
  }
  static void Choose(Page& page, int nModel) {
    page.GetStyleList()->SelectModel(nModel);
    page.OnStyleChange();
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
};

TEST_F(AddPanelSheetTest, FramesBringTheirTwoModelsAndOnlyTheyEnableTheFrameList) {
  for (const bool bFrames : {false, true}) {
    if (bFrames) {
      auto* pFrame = CNX_DownloadableDevice::CreateDevice(0x40);
      m_devices.AddDevice(pFrame);
    }
    Flows::PanelChoice choice;
    Run(
        bFrames,
        [&](CAddPanel& sheet, Page& page) {
          const std::vector<std::string> styles = Styles(page);
          const bool bCQ = std::find(styles.begin(), styles.end(), "VPX-16x8 CQS") != styles.end();
          const bool bCQX = std::find(styles.begin(), styles.end(), "VPX-16x1 CQX") != styles.end();
          EXPECT_EQ(bCQ, bFrames);
          EXPECT_EQ(bCQX, bFrames);
          EXPECT_EQ(std::find(styles.begin(), styles.end(), "Vestra ABA"), styles.end());
          if (bFrames) {
            for (const int nModel : {50, 1, 51, 21}) {
              Choose(page, nModel);
              EXPECT_EQ(page.GetDlgItem(Page::IDC_FRAME)->IsWindowEnabled() != FALSE, nModel == 50 || nModel == 51)
                  << nModel;
            }
          }
          EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath(bFrames ? "add-panels-frames.png"
                                                                                : "add-panels.png")
                                                    .c_str()));
          uitest::Click(sheet, IDCANCEL);
        },
        choice);
  }
}

TEST_F(AddPanelSheetTest, TheBrandGivesItsCode) {
  const struct {
    int model;
    int button;
    int brand;
  } cases[] = {{35, Page::IDC_TOLVAN, 2}, {1, Page::IDC_TOLVAN, 1}, {1, Page::IDC_NORVEX, 0}, {35, Page::IDC_NORVEX, 0}};
  for (const auto& c : cases) {
    Flows::PanelChoice choice;
    EXPECT_TRUE(Run(false,
                    [&](CAddPanel& sheet, Page& page) {
                      Choose(page, c.model);
                      uitest::Click(page, c.button);
                      uitest::Click(sheet, IDOK);
                    },
                    choice));
    EXPECT_EQ(choice.nModel, c.model);
    EXPECT_EQ(choice.nLevelMode, c.brand) << c.model << " " << c.button;
  }
}

TEST_F(AddPanelSheetTest, AGpiModelHidesAndClearsTheBrand) {
  Flows::PanelChoice choice;
  Run(false,
      [&](CAddPanel& sheet, Page& page) {
        Choose(page, 21);
        EXPECT_FALSE(page.GetDlgItem(Page::IDC_TOLVAN)->IsWindowVisible());
        EXPECT_FALSE(page.IsDlgButtonChecked(Page::IDC_TOLVAN));
        EXPECT_FALSE(page.IsDlgButtonChecked(Page::IDC_NORVEX));
        uitest::Click(sheet, IDOK);
      },
      choice);
  EXPECT_EQ(choice.nModel, 21);
  EXPECT_EQ(choice.nLevelMode, 0);
}

TEST_F(AddPanelSheetTest, FreeIdsGiveTheRangeTheNameAndTheFirstId) {
  LeaveFree({3, 4, 9});
  Flows::PanelChoice choice;
  EXPECT_TRUE(Run(
      false,
      [&](CAddPanel& sheet, Page& page) {
        std::vector<std::string> ids;
        for (int i = 0; i < page.GetIdList()->GetCount(); ++i) {
          CString text;
          page.GetIdList()->GetLBText(i, text);
          ids.emplace_back(text.GetString());
        }
        EXPECT_EQ(ids, (std::vector<std::string>{"3", "4", "9"}));
        auto* pSpin = static_cast<CSpinButtonCtrl*>(page.GetDlgItem(Page::IDC_SPIN));
        int nLower = 0, nUpper = 0;
        pSpin->GetRange32(nLower, nUpper);
        EXPECT_EQ(nLower, 1);
        EXPECT_EQ(nUpper, 3);
        EXPECT_EQ(uitest::Text(page, Page::IDC_NAME), CString("Panel 3"));
        page.GetDlgItem(Page::IDC_COUNT)->SetWindowText("7");
        page.OnCountKillFocus();
        EXPECT_EQ(pSpin->GetPos(), 3);
        // A character above 0x7F is undone.
        page.GetDlgItem(Page::IDC_NAME)->SetWindowText(CString("Panel 3\x80"));
        EXPECT_EQ(uitest::Text(page, Page::IDC_NAME), CString("Panel 3"));
        // The soft tab leaves the hard page shown.
        sheet.SetActivePage(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        uitest::Click(sheet, IDOK);
      },
      choice,
      [](uitest::ModalScript& script) {
        script.MessageBox("", "Please enter a value between 1 and 3.", IDOK);
        script.MessageBox("", "Panel name cannot contain of ~, \\, or any non-printable ASCII characters.", IDOK);
      }));
  EXPECT_EQ(choice.nFirstAddress, 3);
  EXPECT_EQ(choice.nCount, 3);
  EXPECT_EQ(choice.strName, CString("Panel 3"));
}

// An empty name is refused by OK with the page's message, and the sheet
// stays for a name.
TEST_F(AddPanelSheetTest, AnEmptyNameIsRefusedAndTheSheetStays) {
  LeaveFree({3});
  Flows::PanelChoice choice;
  EXPECT_TRUE(Run(
      false,
      [&](CAddPanel& sheet, Page& page) {
        uitest::Retype(page, Page::IDC_NAME, "");
        uitest::Click(sheet, IDOK);
        uitest::Drain();
        ASSERT_TRUE(sheet.IsWindowVisible());
        uitest::Retype(page, Page::IDC_NAME, "Studio A");
        uitest::Click(sheet, IDOK);
      },
      choice,
      [](uitest::ModalScript& script) {
        script.MessageBox("Invalid Name", "Panel name cannot be empty.\n Please enter a panel name", IDOK);
      }));
  EXPECT_EQ(choice.strName, CString("Studio A"));
  EXPECT_EQ(choice.nCount, 1);
}

TEST_F(AddPanelSheetTest, NoFreeIdGivesNoPanels) {
  LeaveFree({});
  Flows::PanelChoice choice;
  EXPECT_TRUE(Run(false, [&](CAddPanel& sheet, Page&) { uitest::Click(sheet, IDOK); }, choice));
  EXPECT_EQ(choice.nCount, 0);
}

}  // namespace
