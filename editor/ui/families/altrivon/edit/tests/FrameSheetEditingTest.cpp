// The Edit of Altrivon and Morvessa frames on the "Edit Frame" sheet, as
// the device tree runs it (the installed editor): Cancel changes nothing,
// not even the new-device flag; OK on a new frame clears it, marks the
// document and sets "Needs Download"; a frame ID change moves in the
// device list, and one that the tie-line warning refuses comes back in the
// frame and the list with the tie lines as they were; a Morvessa frame in
// the standard style is asked about first, and in the advanced style a web
// user added on the sheet marks it for download.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/altrivon/edit/FrameSheetEditing.h"
#include "editor/ui/families/altrivon/edit/NX_EditAltrivonFrameMain.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/families/pindral/VistrelUserCreation.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/tielines/tests/TieLineFixture.h"
#include "platform/ui/WinApp.h"

namespace {

using namespace tieline_ui_test;
using Sheet = CNX_EditAltrivonFrameMain;
using MatrixPage = CNX_EditRouterMatrix;
constexpr int kNeedsDownload = CNX_DevicePollResult::NeedsDownload;

const char* const kStandardQuestion =
    "Morvessa frames with standard resource cards are not programmable.  You must modify the settings from the "
    "terminal and/or dipswitches to match the settings here.  Do you wish to continue?";

// The tie lines of the list, "source frame:output>destination frame:input".
std::vector<std::string> Threads(Devices& devices) {
  CNX_TieLineConnectionsManager manager;
  manager.BuildConnections(&devices, TRUE);
  std::vector<std::string> out;
  for (int i = 0; i < manager.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo* p = manager.GetConnection(i);
    out.push_back(std::to_string(p->GetSourceFrameID()) + ":" + std::to_string(p->GetOutputNumber()) + ">" +
                  std::to_string(p->GetDestinationFrameID()) + ":" + std::to_string(p->GetInputNumber()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

class FrameSheetEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_folder = testenv::MakeTempDir("framesheetedit");
    std::ofstream(m_folder + "/studio.da4") << "db";
    m_ctx.SetDatabasePath(m_folder + "/studio.da4");
    m_ctx.SetLevels({"Video", "Audio"}, 0x3);
    SetWebUserService(&m_webUsers);
    FrameSheetEditAccess access;
    access.getDeviceList = [this] { return &m_devices; };
    access.setModified = [this] { ++m_nModified; };
    access.fitRouterImageToDevices = [this] { ++m_nFits; };
    access.getScreenSizeClass = [this] { return m_nScreenClass; };
    InstallFrameSheetEditors(access);
    framepages::SetDeviceListSource([this] { return &m_devices; });
    // North (1) carries level 0 on ports 0-15, South (2) on 32-47; North
    // output 3 reaches South input 35, South output 41 North input 12.
    m_pNorth = m_devices.AddAltrivon(1, "North", {{0, 0, 16, 0, 16}});
    m_pSouth = m_devices.AddAltrivon(2, "South", {{0, 32, 16, 32, 16}});
    for (auto* p : {m_pNorth, m_pSouth}) p->SetNewDeviceFlag(0);
  }
  void TearDown() override {
    CNX_DownloadableDevice::InstallEditor(0x26, nullptr);
    CNX_DownloadableDevice::InstallEditor(0x41, nullptr);
    InstallFrameSheetEditors({});
    framepages::SetDeviceListSource(nullptr);
    m_devices.RemoveAll();
    SetWebUserService(nullptr);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  void Connect(std::vector<CNX_TieLineConnectionInfo*> connections) {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&m_devices, FALSE);
    for (CNX_TieLineConnectionInfo* p : connections) {
      manager.SetConnectionPortStates(*p, 1, -1);
      manager.AddConnection(p);
    }
    manager.CommitConnections();
  }
  int Status(const CNX_DownloadableDevice& device) const { return m_devices.GetDeviceStatus(device.GetDeviceID()); }
  // Edit on the device as the router window calls it; the action drives
  // the open sheet and ends it.
  void Edit(CNX_DownloadableDevice& device, const std::function<void(Sheet&)>& action,
            const std::function<void(uitest::ModalScript&)>& before = nullptr) {
    ASSERT_TRUE(device.HasEditor());
    uitest::ModalScript script;
    if (before) before(script);
    script.Sheet(Sheet::kCaption, [&](CWnd& wnd) {
      uitest::Drain();
      action(dynamic_cast<Sheet&>(wnd));
    });
    device.Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  CNX_LocalWebUserService m_webUsers;
  std::string m_folder;
  Devices m_devices;
  CNX_AltrivonFrame* m_pNorth = nullptr;
  CNX_AltrivonFrame* m_pSouth = nullptr;
  int m_nModified = 0;
  int m_nFits = 0;
  int m_nScreenClass = 3;
};

TEST_F(FrameSheetEditingTest, ANewAltrivonFrameStaysNewAfterCancelAndIsConfirmedByOk) {
  struct Case {
    int nButton;
    int nNewDevice;
    const char* name;
    bool needsDownload;
    bool modified;
  };
  const Case cases[] = {
      {IDCANCEL, 1, "North", false, false},
      {IDOK, 0, "Renamed", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nButton);
    m_pNorth->SetNewDeviceFlag(1);
    m_pNorth->SetFrameName("North");
    m_nModified = 0;
    m_devices.SetDeviceStatus(m_pNorth->GetDeviceID(), CNX_DevicePollResult::NotFound, 0);
    const CNX_AltrivonFrame before(*m_pNorth);
    Edit(*m_pNorth, [&](Sheet& sheet) {
      EXPECT_EQ(sheet.GetLayout(), Sheet::kLargeLayout);
      uitest::Retype(*sheet.GetMatrixPage(), MatrixPage::IDC_FRAME_NAME, "Renamed");
      EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("edit-altrivon-north.png").c_str()));
      uitest::Click(sheet, c.nButton);
    });
    EXPECT_EQ(m_pNorth->GetNewDeviceFlag(), c.nNewDevice);
    EXPECT_STREQ(m_pNorth->GetStoredFrameName(), c.name);
    EXPECT_EQ(Status(*m_pNorth) == kNeedsDownload, c.needsDownload);
    EXPECT_EQ(m_nModified > 0, c.modified);
    if (c.nButton == IDCANCEL) {
      EXPECT_TRUE(*m_pNorth == before);
    }
  }
}

TEST_F(FrameSheetEditingTest, AFrameIdChangeMovesInTheListUnlessTheTieLineWarningRefusesIt) {
  struct Case {
    BOOL bYes;
    int nFrameID;
    int nInputs;
    std::vector<std::string> threads;
  };
  const Case cases[] = {
      // Refused: the old ID, size and tie lines.
      {FALSE, 1, 16, {"1:3>2:35", "2:41>1:12"}},
      // Accepted: the thread into the removed inputs goes, the other is
      // renamed to the new ID.
      {TRUE, 7, 8, {"7:3>2:35"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bYes);
    Connect({Tie(1, 0, 3, 2, 35), Tie(2, 0, 41, 1, 12)});
    ASSERT_EQ(Threads(m_devices), (std::vector<std::string>{"1:3>2:35", "2:41>1:12"}));
    m_ctx.SetYesNoAnswer(c.bYes);
    m_nScreenClass = 0;
    const size_t nAsked = m_ctx.Questions().size();
    Edit(*m_pNorth, [](Sheet& sheet) {
      EXPECT_EQ(sheet.GetLayout(), Sheet::kSmallLayout);
      uitest::PickCombo(*sheet.GetMatrixPage(), MatrixPage::IDC_FRAME_ID, "7");
      // The matrix shrinks to 8 inputs: input 12 no longer exists.
      sheet.GetFrame()->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputCount(8);
      uitest::Click(sheet, IDOK);
    });
    ASSERT_EQ(m_ctx.Questions().size(), nAsked + 1);
    EXPECT_NE(m_ctx.Questions().back().find(" - From <South - Video - Output 42> to <North : Video : Input 13>"),
              std::string::npos);
    EXPECT_EQ(m_pNorth->GetFrameID(), c.nFrameID);
    EXPECT_EQ(m_pNorth->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputCount(), c.nInputs);
    const int nOther = c.nFrameID == 1 ? 7 : 1;
    EXPECT_NE(m_devices.GetFreeFrameID(c.nFrameID), c.nFrameID) << "the frame's ID is reserved";
    EXPECT_EQ(m_devices.GetFreeFrameID(nOther), nOther) << "the other ID is free";
    EXPECT_EQ(Threads(m_devices), c.threads);
    EXPECT_EQ(Status(*m_pNorth) == kNeedsDownload, c.bYes == TRUE);
    // Fitted after the adoption, and again after the refusal.
    EXPECT_EQ(m_nFits, c.bYes ? 1 : 2);
    // The next case starts from the fixture.
    m_devices.RemoveAll();
    m_nFits = 0;
    m_pNorth = m_devices.AddAltrivon(1, "North", {{0, 0, 16, 0, 16}});
    m_pSouth = m_devices.AddAltrivon(2, "South", {{0, 32, 16, 32, 16}});
    for (auto* p : {m_pNorth, m_pSouth}) p->SetNewDeviceFlag(0);
  }
}

TEST_F(FrameSheetEditingTest, AMatrixDeletedOnTheSheetIsNamedInTheTieLineWarning) {
  Connect({Tie(1, 0, 3, 2, 35), Tie(2, 0, 41, 1, 12)});
  m_ctx.SetYesNoAnswer(TRUE);
  Edit(*m_pNorth, [](Sheet& sheet) {
    // What a page does when it deletes the frame's first matrix.
    CNX_MatrixManager& matrices = *sheet.GetFrame()->GetMatrixManager();
    matrices.RemoveAll();
    matrices.AddRemovedMatrixIndex(0);
    uitest::Click(sheet, IDOK);
  });
  ASSERT_EQ(m_ctx.Questions().size(), 1u);
  EXPECT_EQ(m_ctx.Questions()[0],
            "The deletion of matrix 1 requires the removal of the follow tielines:\r\n \r\n"
            " - From <South - Video - Output 42> to <North : Video : Input 13>\r\n"
            " - From <North - Video - Output 4> to <South : Video : Input 36>\r\n");
  EXPECT_TRUE(Threads(m_devices).empty());
  EXPECT_EQ(m_pNorth->GetMatrixManager()->GetCount(), 0);
}

class MorvessaEditTest : public FrameSheetEditingTest {
 protected:
  void SetUp() override {
    FrameSheetEditingTest::SetUp();
    m_pMorvessa = m_devices.AddMorvessa(5, "Morvessa 5", {{1, 64, 16, 64, 16}}, 2);
    m_pMorvessa->SetNewDeviceFlag(0);
    // As a saved database has them: users and generated files.
    m_pMorvessa->SetVistrelPaths(FALSE);
    m_pMorvessa->InitialiseWebUsersWhenEmpty();
    m_pMorvessa->PushDatabaseToVistrel();
    m_pMorvessa->UpdateVistrelFiles(FALSE);
  }
  CNX_MorvessaRouter* m_pMorvessa = nullptr;
};

TEST_F(MorvessaEditTest, TheStandardStyleIsAskedAboutAndNoLeavesTheFrameUntouched) {
  m_pMorvessa->SetControlStyle(0);
  const CNX_MorvessaRouter before(*m_pMorvessa);
  {
    uitest::ModalScript script;
    script.MessageBox("", kStandardQuestion, IDNO);
    m_pMorvessa->Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_TRUE(*m_pMorvessa == before);
  // Yes opens the sheet, without web pages; Cancel drops what the copy
  // took.
  Edit(
      *m_pMorvessa,
      [](Sheet& sheet) {
        EXPECT_EQ(sheet.GetPageIndex(sheet.GetWebUserPage()), -1);
        sheet.GetFrame()->SetFrameName("Changed");
        sheet.GetFrame()->SetFrameID(9);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& script) { script.MessageBox("", kStandardQuestion, IDYES); });
  EXPECT_TRUE(*m_pMorvessa == before);
  EXPECT_EQ(m_nModified, 0);
}

TEST_F(MorvessaEditTest, AWebUserAddedOnTheSheetMarksTheFrameForDownload) {
  const int nBefore = Status(*m_pMorvessa);
  // Cancel, and OK without a change, leave the status.
  for (int nButton : {IDCANCEL, IDOK}) {
    Edit(*m_pMorvessa, [&](Sheet& sheet) { uitest::Click(sheet, nButton); });
    EXPECT_EQ(Status(*m_pMorvessa), nBefore) << nButton;
  }
  EXPECT_EQ(m_nModified, 0);
  Edit(*m_pMorvessa, [](Sheet& sheet) {
    CPindralUserConfigurationDlg& users = *sheet.GetWebUserPage();
    sheet.SetActivePage(&users);
    uitest::Drain();
    uitest::ModalScript add;
    add.Dialog(CVistrelUserCreation::IDD, [](CDialog& dlg) {
      uitest::Type(dlg, CVistrelUserCreation::IDC_NAME, "Operator");
      uitest::Type(dlg, CVistrelUserCreation::IDC_PASSWORD, "PassW0rd");
      uitest::Type(dlg, CVistrelUserCreation::IDC_CONFIRM, "PassW0rd");
      uitest::Click(dlg, IDOK);
    });
    uitest::Click(users, CPindralUserConfigurationDlg::IDC_ADD);
    EXPECT_EQ(add.Pending(), 0);
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath("edit-morvessa-web-user-added.png").c_str()));
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(Status(*m_pMorvessa), kNeedsDownload);
}

TEST_F(MorvessaEditTest, OkConfirmsANewFrameAndMovesAChangedFrameId) {
  m_pMorvessa->SetNewDeviceFlag(1);
  Edit(*m_pMorvessa, [](Sheet& sheet) {
    sheet.GetFrame()->SetFrameID(9);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(m_pMorvessa->GetNewDeviceFlag(), 0);
  EXPECT_EQ(Status(*m_pMorvessa), kNeedsDownload);
  EXPECT_EQ(m_pMorvessa->GetFrameID(), 9);
  EXPECT_EQ(m_devices.GetFreeFrameID(5), 5);
  EXPECT_NE(m_devices.GetFreeFrameID(9), 9);
  // A changed frame is a changed database.
  EXPECT_GT(m_nModified, 0);
  EXPECT_EQ(m_nFits, 1);
}

TEST_F(MorvessaEditTest, ARefusedTieLineCheckRestoresTheBackup) {
  Connect({Tie(2, 1, 33, 5, 74)});
  m_ctx.SetYesNoAnswer(FALSE);
  Edit(*m_pMorvessa, [](Sheet& sheet) {
    sheet.GetFrame()->SetFrameID(9);
    sheet.GetFrame()->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetInputCount(8);
    uitest::Click(sheet, IDOK);
  });
  EXPECT_EQ(m_ctx.Questions().size(), 1u);
  EXPECT_EQ(m_pMorvessa->GetFrameID(), 5);
  EXPECT_EQ(m_pMorvessa->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputCount(), 16);
  EXPECT_NE(m_devices.GetFreeFrameID(5), 5);
  EXPECT_EQ(m_devices.GetFreeFrameID(9), 9);
  EXPECT_EQ(Threads(m_devices), std::vector<std::string>{"2:33>5:74"});
  EXPECT_NE(Status(*m_pMorvessa), kNeedsDownload);
}

}  // namespace
