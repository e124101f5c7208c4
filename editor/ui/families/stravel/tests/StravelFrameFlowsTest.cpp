// The add and edit flows of a Stravel frame as the router window runs them
// (its add-flow registry, the frame's Edit): what a new frame starts with,
// the frame ID reservation, the download mark after a real change and
// none after an unchanged OK, and the name servers kept after Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/tests/StudioFrame.h"
#include "editor/widgets/WarningDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace flowtest {

using Sheet = CStravelEditSheet;
using Control = CStravelControlPage;

// Keeps one studio frame in a device list and wires the Stravel frame editor to that list and to a
// counter. A test runs Edit on the frame and then reads the outcome from Status() and m_modified.
class StravelFrameFlowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_app.WriteProfileInt("Stravel", Control::kWarnKey, 0);
    m_folder = testenv::MakeTempDir("stravelflows");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    m_context.SetPreference(CStravelRouter::kDefaultPasswordKey, "frame-secret");
    m_frame = stravel_ui_test::NewStudioFrame();
    m_frame->GetMatrixManager()->AddMatrix(new CNX_Matrix);
    m_frame->SetFtpUserName("demo");
    m_frame->SetFtpPassword("demo");
    // With an address set, the edit tests get no communication warning. The add test's own frame
    // has none and must answer one, which is why SetUp also writes 0 under the warning key.
    m_frame->GetNetworkPorts()->GetPorts().at(0).SetCurrentIPAddress("127.0.0.3");
    m_list.AddDevice(m_frame, TRUE);
    // A cleared flag makes the frame count as one already edited, so an unchanged OK leaves its
    // status alone. The test of a frame never edited sets the flag back to 1.
    m_frame->SetNewDeviceFlag(0);
    StravelFrameEditAccess access;
    // Both callbacks capture this fixture, so they must not stay installed once it is gone.
    // TearDown replaces them.
    access.getDeviceList = [this] { return &m_list; };
    access.setModified = [this] { ++m_modified; };
    InstallStravelFrameEditor(access);
  }
  void TearDown() override {
    CNX_RouterWindowFlows::Get().Reset();
    // Installing an empty access replaces the callbacks that point into this fixture. The second
    // Reset then clears whatever this install has put in the flow registry.
    InstallStravelFrameEditor(StravelFrameEditAccess());
    CNX_RouterWindowFlows::Get().Reset();
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown. The result is ignored.
    std::filesystem::remove_all(m_folder, ec);
  }
  // The download status is kept by the device list under the device ID, not by the frame itself.
  int Status() const { return m_list.GetDeviceStatus(m_frame->GetDeviceID()); }
  // The wizard from its size page through the matrix, monitor and control
  // pages to Finish.
  static void Finish(uitest::ModalScript& script, const std::function<void(Sheet&)>& check) {
    script.Sheet(Sheet::kAddCaption, [check](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      // Runs on the size page before the first click, so check sees the frame exactly as the add
      // flow prepared it.
      check(sheet);
      for (int page = 0; page < 3; ++page) {
        uitest::Click(sheet, ID_WIZNEXT);
        uitest::Drain();
      }
      uitest::Click(sheet, ID_WIZFINISH);
    });
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Declared after m_context so that it is constructed later and destroyed earlier than the
  // context it refers to.
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
  int m_modified = 0;
};

// Two runs against the same list. The cancelled one returns 2, the value of IDCANCEL, and leaves
// ID 20 free; the finished one takes 20, so the next free ID from 20 on is 21.
TEST_F(StravelFrameFlowsTest, AddFlowStartsTheFrameAndReservesItsIdOnlyAfterFinish) {
  const auto& add = CNX_RouterWindowFlows::Get().addStravelFrame;
  ASSERT_TRUE(add);
  {
    CStravelRouter frame;
    frame.SetFrameID(20);
    uitest::ModalScript script;
    script.Sheet(Sheet::kAddCaption, [](CWnd& wnd) { uitest::Click(wnd, IDCANCEL); });
    EXPECT_EQ(add(nullptr, frame), 2);
    EXPECT_EQ(m_list.GetFreeFrameID(20), 20);
  }
  CStravelRouter frame;
  frame.SetFrameID(20);
  // A password that must be gone by the time the wizard opens: the flow overwrites it with the
  // default password preference written in SetUp.
  frame.SetFtpPassword("old");
  // The matrix page lets the wizard on only with a matrix.
  frame.GetMatrixManager()->AddMatrix(new CNX_Matrix);
  uitest::ModalScript script;
  Finish(script, [&frame](Sheet&) {
    EXPECT_EQ(frame.GetStoredFrameName(), "Stravel 20");
    EXPECT_EQ(frame.GetFrameSize(), 7);
    EXPECT_EQ(frame.GetTdmStartingSlot(), 16);
    EXPECT_EQ(frame.GetConfiguredCards()->GetCardCount(), 64);
    EXPECT_EQ(frame.GetFtpPassword(), "frame-secret");
  });
  // No address yet: the communication warning.
  script.Dialog(CWarningDlg::IDD, [](CDialog& dlg) { uitest::Click(dlg, IDOK); });
  EXPECT_NE(add(nullptr, frame), 2);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(m_list.GetFreeFrameID(20), 21);
}

TEST_F(StravelFrameFlowsTest, AFrameNeverEditedIsConfirmedByItsFirstOk) {
  m_frame->SetNewDeviceFlag(1);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [](CWnd& wnd) { uitest::Click(wnd, IDOK); });
  m_frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(m_frame->GetNewDeviceFlag(), 0);
  // What it held stays.
  EXPECT_EQ(m_frame->GetStoredFrameName(), "Studio Stravel");
  // The add flow starts a frame with size 7, so 8 shows that confirming an existing frame does not
  // apply those starting values.
  EXPECT_EQ(m_frame->GetFrameSize(), 8);
  EXPECT_EQ(Status(), CNX_DevicePollResult::NeedsDownload);
  EXPECT_EQ(m_modified, 1);
}

TEST_F(StravelFrameFlowsTest, EditMarksTheFrameForDownloadOnlyWhenItChanged) {
  // A matrix and its output-monitoring partner, linked by index.
  CNX_MatrixManager& matrices = *m_frame->GetMatrixManager();
  auto* monitor = new CNX_Matrix;
  monitor->SetOutputMonitoring(1);
  matrices.AddMatrix(monitor);
  matrices.GetMatrix(0)->SetLinkedMatrixID(1);
  monitor->SetLinkedMatrixID(0);
  // The status is compared with what it was before the edit, so the test does not depend on which
  // value a freshly added frame gets.
  const int nBefore = Status();
  {
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [](CWnd& wnd) { uitest::Click(wnd, IDOK); });
    m_frame->Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_EQ(Status(), nBefore);
  EXPECT_NE(Status(), CNX_DevicePollResult::NeedsDownload);
  EXPECT_EQ(m_modified, 0);
  EXPECT_EQ(matrices.GetMatrix(0)->GetLinkedMatrixID(), 1);
  EXPECT_EQ(matrices.GetMatrix(1)->GetLinkedMatrixID(), 0);
  {
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      sheet.SetActivePage(sheet.GetControlPage());
      uitest::Drain();
      uitest::Retype(*sheet.GetControlPage(), Control::IDC_NAME, "Studio B");
      uitest::Click(sheet, IDOK);
    });
    m_frame->Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  // OK adopts the sheet's copy, so from here on the matrices are fetched through m_frame again
  // rather than through the reference taken before the edit.
  EXPECT_EQ(m_frame->GetStoredFrameName(), "Studio B");
  EXPECT_EQ(Status(), CNX_DevicePollResult::NeedsDownload);
  EXPECT_EQ(m_modified, 1);
  // The adopted copy holds its partner links as indexes again.
  EXPECT_EQ(m_frame->GetMatrixManager()->GetMatrix(0)->GetLinkedMatrixID(), 1);
  EXPECT_EQ(m_frame->GetMatrixManager()->GetMatrix(1)->GetLinkedMatrixID(), 0);
}

TEST_F(StravelFrameFlowsTest, CancelKeepsOnlyChangedNameServers) {
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [](CWnd& wnd) {
    Sheet& sheet = dynamic_cast<Sheet&>(wnd);
    CStringArray servers;
    servers.Add("10.1.1.1");
    // Both changes go to the sheet's working copy. After Cancel the name is dropped, but the name
    // servers are carried over to the real frame, which counts as one modification and asks for no
    // download.
    sheet.GetFrame()->SetNameServers(servers);
    sheet.GetFrame()->SetFrameName(CString("Renamed"));
    uitest::Click(sheet, IDCANCEL);
  });
  m_frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  CStringArray servers;
  ASSERT_EQ(m_frame->GetNameServers(servers), 1);
  EXPECT_EQ(servers[0], "10.1.1.1");
  EXPECT_EQ(m_frame->GetStoredFrameName(), "Studio Stravel");
  EXPECT_EQ(m_modified, 1);
  EXPECT_NE(Status(), CNX_DevicePollResult::NeedsDownload);
}

}  // namespace flowtest
