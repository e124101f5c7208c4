// "Add Master Control Vestra" as a user drives it: the shipped picture and
// layout, clicks and double clicks on the hot spots, "Add", Cancel and the
// close box, which alone writes the layout back to the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/mastercontrol/NX_AddMasterControlDevice.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Add = CNX_AddMasterControlDevice;

class AddMasterControlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.m_pszHelpFilePath = "Sadira.chm";
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old) m_oldData = old;
    m_hadData = old != nullptr;
    m_data = testenv::MakeTempDir("mcadd");
    setenv("XDG_DATA_HOME", m_data.c_str(), 1);
  }
  void TearDown() override {
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    if (m_hadData)
      setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(m_data, ec);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Runs the dialog; the action drives it and ends it.
  int Run(const std::function<void(Add&)>& action, int* pChoice = nullptr) {
    uitest::ModalScript script;
    script.Dialog(Add::IDD, [&](CDialog& dlg) { action(dynamic_cast<Add&>(dlg)); });
    Add dlg;
    const int result = static_cast<int>(dlg.DoModal());
    if (pChoice) *pChoice = dlg.GetChoice();
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }
  // A click on the middle of a hot spot.
  static CPoint Middle(Add& dlg, const char* name) {
    CNX_HotSpotManager& spots = dlg.GetHotSpots();
    for (int i = 0; i < spots.GetHotSpotList().GetCount(); ++i) {
      CNX_HotSpot* spot = spots.GetHotSpotList().GetAt(i);
      if (spot && CString(spot->GetName()) == name) {
        CRect rc;
        spots.RelativeToClientRect(spot->GetRect(), rc);
        return rc.CenterPoint();
      }
    }
    ADD_FAILURE() << "no hot spot " << name;
    return CPoint(0, 0);
  }
  // The mouse comes to the hot spot, then clicks.
  static void ClickSpot(Add& dlg, const char* name) {
    uitest::MouseMove(&dlg.GetHotSpots(), Middle(dlg, name));
    uitest::ClickAt(&dlg.GetHotSpots(), Middle(dlg, name));
  }
  static CString Selected(Add& dlg) {
    const CNX_HotSpot* spot = dlg.GetHotSpots().GetSelectedHotSpot();
    return spot ? CString(spot->GetName()) : CString("(none)");
  }

  CWinApp m_app{"Sadira"};
  std::string m_data;
  std::string m_oldData;
  bool m_hadData = false;
};

TEST_F(AddMasterControlDeviceTest, OpensOnTheFrameAndAddsThePanelClicked) {
  int choice = 0;
  EXPECT_EQ(Run(
                [](Add& dlg) {
                  EXPECT_EQ(Selected(dlg), CString("VestraFrame"));
                  EXPECT_EQ(dlg.GetHotSpots().GetHotSpotList().GetCount(), 2);
                  EXPECT_TRUE(dlg.GetHotSpots().HasBackgroundPicture());
                  for (int id : {Add::IDC_ADD_FRAME, Add::IDC_ADD_PANEL, Add::IDC_ADD_ABA_PANEL}) {
                    EXPECT_FALSE(uitest::Visible(dlg, id)) << id;
                    EXPECT_FALSE(uitest::Enabled(dlg, id)) << id;
                  }
                  EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
                  EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("mastercontrol-add.png").c_str()));
                  ClickSpot(dlg, "VestraPanel");
                  EXPECT_EQ(Selected(dlg), CString("VestraPanel"));
                  EXPECT_EQ(dlg.GetChoice(), Add::kPanel);
                  // "Add" sits below the picture.
                  CRect picture, add;
                  dlg.GetHotSpots().GetWindowRect(&picture);
                  dlg.GetDlgItem(Add::IDC_ADD)->GetWindowRect(&add);
                  EXPECT_GE(add.top, picture.bottom);
                  dlg.SendMessage(WM_COMMANDHELP, 0, 0);
                  EXPECT_EQ(GetHelpState().topic, 83u);
                  uitest::Click(dlg, Add::IDC_ADD);
                },
                &choice),
            IDOK);
  EXPECT_EQ(choice, 1);
}

TEST_F(AddMasterControlDeviceTest, ADoubleClickEndsWithThePrecedingClicksChoice) {
  for (const char* name : {"VestraPanel", "VestraFrame"}) {
    int choice = 0;
    EXPECT_EQ(Run(
                  [name](Add& dlg) {
                    ClickSpot(dlg, name);
                    uitest::DoubleClickAt(&dlg.GetHotSpots(), Middle(dlg, name));
                  },
                  &choice),
              IDOK);
    EXPECT_EQ(choice, std::strcmp(name, "VestraFrame") == 0 ? 3 : 1) << name;
  }
}

TEST_F(AddMasterControlDeviceTest, AHotSpotOfAnyOtherNameSelectsThePanel) {
  int choice = 0;
  Run(
      [](Add& dlg) {
        HotSpotSelectRecord record{};
        std::strcpy(record.szName, "Other");
        dlg.SendMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, Add::IDC_PICTURE, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(dlg.GetChoice(), Add::kPanel);
        std::strcpy(record.szName, "VestraFrame");
        dlg.SendMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, Add::IDC_PICTURE, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(dlg.GetChoice(), Add::kVestraFrame);
        // The tool tip shows the hot spot's name.
        HotSpotToolTipRecord tip{};
        std::strcpy(tip.szName, "VestraPanel");
        tip.nMaxLength = 100;
        dlg.SendMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, Add::IDC_PICTURE, reinterpret_cast<LPARAM>(&tip));
        ASSERT_NE(tip.pszText, nullptr);
        EXPECT_STREQ(tip.pszText, "VestraPanel");
        std::free(tip.pszText);
        uitest::Click(dlg, IDCANCEL);
      },
      &choice);
  EXPECT_EQ(choice, 3);
}

TEST_F(AddMasterControlDeviceTest, OnlyTheCloseBoxWritesTheLayout) {
  const std::string layout = Add::GetLayoutFilePath().GetString();
  ASSERT_TRUE(std::filesystem::exists(layout)) << "copied from the shipped file";
  // "Add" and Cancel leave the data folder alone.
  for (int button : {static_cast<int>(Add::IDC_ADD), static_cast<int>(IDCANCEL)}) {
    Run([&](Add& dlg) {
      std::filesystem::remove(layout);
      uitest::Click(dlg, button);
    });
    EXPECT_FALSE(std::filesystem::exists(layout)) << button;
  }
  // The close box writes the layout, with the hot spot the user chose.
  Run([&](Add& dlg) {
    std::filesystem::remove(layout);
    ClickSpot(dlg, "VestraPanel");
    dlg.SendMessage(WM_CLOSE, 0, 0);
  });
  ASSERT_TRUE(std::filesystem::exists(layout));
  EXPECT_GT(std::filesystem::file_size(layout), 0u);
  Run([&](Add& dlg) {
    EXPECT_EQ(dlg.GetHotSpots().GetHotSpotList().GetCount(), 2) << "the written layout reads back";
    uitest::Click(dlg, IDCANCEL);
  });
}

TEST_F(AddMasterControlDeviceTest, AnUnreadableLayoutGivesTheDefaultLayout) {
  const std::string layout = Add::GetLayoutFilePath().GetString();
  {
    std::ofstream out(layout, std::ios::binary | std::ios::trunc);
    out << "not a layout";
  }
  int choice = 0;
  EXPECT_EQ(Run(
                [](Add& dlg) {
                  EXPECT_EQ(dlg.GetHotSpots().GetHotSpotList().GetCount(), 2);
                  EXPECT_EQ(Selected(dlg), CString("VestraFrame"));
                  uitest::Click(dlg, Add::IDC_ADD);
                },
                &choice),
            IDOK);
  EXPECT_EQ(choice, 3);
}

TEST_F(AddMasterControlDeviceTest, TheAddFlowGivesTheChoiceOrMinusOne) {
  uitest::ModalScript script;
  script.Dialog(Add::IDD, [](CDialog& dlg) { uitest::Click(dlg, IDCANCEL); });
  script.Dialog(Add::IDD, [](CDialog& dlg) {
    ClickSpot(dynamic_cast<Add&>(dlg), "VestraPanel");
    uitest::Click(dlg, Add::IDC_ADD);
  });
  EXPECT_EQ(Add::Run(nullptr), -1);
  EXPECT_EQ(Add::Run(nullptr), 1);
}

}  // namespace
