// The demo's Stravel frames: both open from their Edit in the edit sheet,
// "Stravel 6" shows the detected configuration its last upload left and
// copies it, and the simulated "Stravel 6" opens "Change Protocol Settings" on the
// gateway document the demo gives its FTP root, with the built-in
// definitions (the demo frame offers none).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIConnection.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIServer.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelAddMatrix.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelDetectedPage.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/WarningDlg.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelParameterDlg.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace demotest {

// Runs the demo's Stravel frames through their real windows. Each test queues its answers in a
// ModalScript, opens a frame with Edit or creates the parameter window directly, and makes its
// checks inside the queued handlers while the window is up. SetUp fills m_devices and installs a
// frame editor that reads this same list, so Find and the sheets see the same frames. The handlers
// must be queued before Edit is called, and a Pending count of 0 afterwards shows that each
// expected window really came.
class StravelDemoTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    InstallFtpTransferDialog();
    m_ctx.SetDatabasePath(DbPath("demo.da4"));
    demosite::BuildDemoDevices(m_devices);
    StravelFrameEditAccess access;
    // The callback captures the fixture and hands out the address of its list, so the editor must
    // not keep it after the test. TearDown replaces it with an empty access for that reason.
    access.getDeviceList = [this] { return &m_devices; };
    access.runProtocolSheet = &RunProtocolSettingsSheet;
    InstallStravelFrameEditor(access);
  }
  void TearDown() override {
    InstallStravelFrameEditor(StravelFrameEditAccess());
    // Profile values and the transfer runner are not members of the fixture, so they are put back
    // by hand. One test sets the port to that of its own server, which is gone when the next test
    // runs.
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    SetFtpTransferRunner(nullptr);
    PanelLinkTest::TearDown();
    // Comes last so that a window still open after the base class has cleaned up fails the test
    // that left it.
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Walks the list and passes over devices that are not Stravel frames, for which the cast gives
  // null. The first frame with the stored name wins. A missing name is recorded as a failure
  // without ending the test, so callers check the pointer before they use it.
  CStravelRouter* Find(const char* name) {
    for (POSITION pos = m_devices.GetHeadPosition(); pos;) {
      auto* frame = dynamic_cast<CStravelRouter*>(m_devices.GetNextDevice(pos));
      if (frame && frame->GetStoredFrameName() == name) return frame;
    }
    ADD_FAILURE() << "no frame " << name;
    return nullptr;
  }

  CNX_EditorContextFixture m_ctx;
  // Declared after m_ctx, which it refers to. Members are destroyed in reverse order, so the scope
  // ends while the context still exists.
  CNX_EditorContextScope m_scope{m_ctx};
  CNX_DeviceList m_devices;
  // Constructed with each test but started only by the protocol settings test.
  devicecomm_test::FtpServer m_ftp;
};

TEST_F(StravelDemoTest, BothFramesOpenInTheEditSheet) {
  for (const char* name : {"Studio Stravel", "Stravel 6"}) {
    CStravelRouter* frame = Find(name);
    ASSERT_NE(frame, nullptr);
    uitest::ModalScript script;
    script.Sheet(CStravelEditSheet::kEditCaption, [](CWnd& wnd) { uitest::Click(wnd, IDCANCEL); });
    frame->Edit(nullptr);
    // If Edit returned without opening the sheet, the queued entry would be left over and counted
    // here.
    EXPECT_EQ(script.Pending(), 0) << name;
  }
}

TEST_F(StravelDemoTest, StravelSixShowsAndCopiesItsDetectedConfiguration) {
  const std::string folder = testenv::MakeTempDir("demo-detected");
  ASSERT_EQ(demosite::AddStravel6Detected(m_devices, folder, STRAVEL_RESOURCES "/TEStravelHelper.xml"), "");
  CStravelRouter* frame = Find("Stravel 6");
  ASSERT_NE(frame, nullptr);
  // The path on the frame must point into the folder passed above, since the detected page works
  // from the frame's last snapshot.
  EXPECT_EQ(std::string(frame->GetSnapshotPath()), folder + "/demo_snap_6.xml");
  uitest::ModalScript script;
  script.Sheet(CStravelEditSheet::kEditCaption, [](CWnd& wnd) {
    auto& sheet = dynamic_cast<CStravelEditSheet&>(wnd);
    // Loaded into the sheet's own XML object before the detected page is activated, so the page is
    // first shown with these definitions in place.
    ASSERT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(STRAVEL_RESOURCES "/TEStravelHelper.xml"), 0);
    sheet.SetActivePage(sheet.GetSlot(CStravelEditSheet::kDetectedSlot));
    // Handles the pending messages of the page change before the controls are read.
    uitest::Drain();
    auto& page = dynamic_cast<CStravelDetectedPage&>(*sheet.GetActivePage());
    EXPECT_EQ(uitest::Text(page, CStravelDetectedPage::IDC_CAPTION), "Stravel Matrix Configuration for 5RU frame:");
    CMatrixListCtrl& list = page.GetList();
    // A fatal assertion in a handler leaves just the handler. The code after Edit still runs and
    // reports any entries that were not reached.
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, 0), "WB");
    EXPECT_EQ(list.GetItemText(1, 0), "MON");
    // Node values count from zero, so value 2 is the third position of the control column.
    EXPECT_EQ(page.GetControlNodes().FindNodeByValue(2)->m_strTip, "SV-RES\nVersion: 3.9");
    EXPECT_EQ(page.GetControlNodes().FindNodeByValue(3)->m_strTip, "SV-RES\nVersion: 3.12");
    EXPECT_EQ(page.GetSlotMap().Inputs().FindNodeByValue(1)->m_strCaption, "HD-SDI");
    // The same flag value that the detected page tests expect for an input module whose snapshot
    // entry is marked Incompatible.
    EXPECT_EQ(page.GetSlotMap().Inputs().FindNodeByValue(2)->m_byImageFlags, 0x05);
    uitest::Screenshot(sheet, testenv::ArtifactPath("stravel6-detected.png").c_str());
    // Called directly instead of through the button. The question it asks is answered by the
    // message box entry queued after this handler, while the handler is still running.
    page.OnCopyToConfigured();
    CMatrixListCtrl& rows = sheet.GetMatrixPage()->GetList();
    // The two detected rows part here: the WB row becomes a configured matrix, the MON row goes to
    // the monitoring page.
    ASSERT_EQ(rows.GetItemCount(), 1);
    EXPECT_EQ(rows.GetItemText(0, 1), "Stravel 6 Video");
    EXPECT_EQ(sheet.GetMonitorPage()->GetList().GetItemCount(), 1);
    uitest::Click(sheet, IDCANCEL);
  });
  script.MessageBox(CStravelDetectedPage::kCaption, CStravelDetectedPage::kCopyQuestion, IDYES);
  frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelDemoTest, TheSimulatedFrameOpensItsProtocolSettings) {
  // The demo's files for the simulator, and its gateway document in the
  // FTP root of the frame's address.
  const std::string table = testenv::MakeTempDir("demo") + "/devices.txt";
  // Besides the table, this leaves a files tree in the same directory, from which the gateway
  // document is copied below.
  ASSERT_EQ(demosite::WriteSimulatorDevices(table), "");
  const char* program = std::getenv("VT_PROGRAM_DIR");
  // Copies the text, because the pointer from getenv may no longer be valid once the variable is
  // removed. Afterwards the pointer itself is compared with null and not read, which keeps an
  // unset variable apart from an empty one.
  const std::string kept = program != nullptr ? program : "";
  // The variable is absent just while the FTP server starts.
  unsetenv("VT_PROGRAM_DIR");
  const bool bStarted = m_ftp.Start("", "127.0.0.3");
  if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
  // Checked after the variable is back, so a server that fails to start cannot leave the
  // environment changed for later tests.
  ASSERT_TRUE(bStarted);
  // The port is known once the server runs. The profile value carries it to the transfer code.
  WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  // "vflash:" is an ordinary directory name here. It has to exist first, because copy_file creates
  // no directories and throws when it fails.
  std::filesystem::create_directories(m_ftp.Root() + "/vflash:");
  std::filesystem::copy_file(std::filesystem::path(table).parent_path() / "files/6/vflash:/protocols.xml",
                             m_ftp.Root() + "/vflash:/protocols.xml");
  CStravelRouter* frame = Find("Stravel 6");
  ASSERT_NE(frame, nullptr);
  // The test server's login.
  frame->SetFtpUserName("dev");
  frame->SetFtpPassword("secret");
  uitest::ModalScript script(120000);
  script.Sheet(CStravelEditSheet::kEditCaption, [](CWnd& wnd) {
    auto& sheet = dynamic_cast<CStravelEditSheet&>(wnd);
    // The windows that follow this click are answered by the entries queued below: two transfer
    // dialogs, then the settings sheet.
    uitest::Click(*sheet.GetControlPage(), CStravelControlPage::IDC_PROTOCOLS);
    uitest::Click(sheet, IDCANCEL);
  });
  // The handlers of the two transfer dialogs click nothing, so both dialogs have to finish by
  // themselves for the script to go on.
  script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
  script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
  script.Sheet(CProtocolXMLGUIEditSheet::kCaption, [](CWnd& wnd) {
    auto& sheet = dynamic_cast<CProtocolXMLGUIEditSheet&>(wnd);
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    sheet.SetActivePage(&sheet.GetConnectionsPage());
    uitest::Drain();
    CCheckListBox& connections = sheet.GetConnectionsPage().GetEntryList();
    ASSERT_EQ(connections.GetCount(), 3);
    CString text;
    connections.GetText(0, text);
    EXPECT_EQ(text, "Term1 *");
    EXPECT_TRUE(uitest::ShowsWholeText(sheet.GetConnectionsPage().GetDlgItem(CProtocolXMLGUIEntryPage::IDC_RECONNECT)));
    uitest::Screenshot(sheet, testenv::ArtifactPath("stravel6-protocols.png").c_str());
    sheet.SetActivePage(&sheet.GetServersPage());
    uitest::Drain();
    EXPECT_EQ(sheet.GetServersPage().GetEntryList().GetCount(), 2);
    uitest::Click(sheet, IDCANCEL);
  });
  frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
}

// Studio Stravel keeps free slots: a new matrix made there with the shipped
// definitions takes HD modules, a dual-output pair and a format change.
TEST_F(StravelDemoTest, StudioStravelTakesANewMatrixOnItsFreeSlots) {
  CStravelRouter* frame = Find("Studio Stravel");
  ASSERT_NE(frame, nullptr);
  // Kept to show at the end that cancelling the sheet drops the matrix added in it.
  const int before = frame->GetMatrixManager()->GetCount();
  uitest::ModalScript script;
  script.Sheet(CStravelEditSheet::kEditCaption, [](CWnd& wnd) {
    auto& sheet = dynamic_cast<CStravelEditSheet&>(wnd);
    CStravelMatrixPage& page = *sheet.GetMatrixPage();
    ASSERT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(STRAVEL_RESOURCES "/TEStravelHelper.xml"), 0);
    // The sheet is already open when the definitions are replaced, so the tool tips are refreshed
    // explicitly.
    page.RefreshSlotToolTips();
    uitest::Click(page, CStravelMatrixPage::IDC_ADD);
    CMatrixDisplayInfo* row = page.GetCurrentRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetName(), "Demo");
    // The 16 ports chosen in the dialog take two slots of 8 each. Slot numbers count from zero
    // here.
    EXPECT_EQ(row->GetInputBoardSlots(), (std::vector<WORD>{4, 5}));
    EXPECT_EQ(row->GetOutputBoardSlots(), (std::vector<WORD>{4, 5}));
    CStravelSlotMap& map = page.GetSlotMap();
    // Names the node that the menu command acts on, which spares the test a real right click. The
    // command is then sent, not posted, so its effect can be read on the next line.
    page.SetMenuNode(map.Outputs().FindWidgetByValue(5), 2);
    page.SendMessage(WM_COMMAND, CStravelMatrixPage::ID_DUAL_OUTPUT, 0);
    // Slots 4 and 5 gave 8 outputs each. The dual-output module on slot 5 also covers slot 4,
    // which no longer counts, so 16 becomes 8.
    EXPECT_EQ(row->GetOutputCount(), 8);
    EXPECT_EQ(map.Outputs().FindNodeByValue(4)->m_nLayoutState, 2);
    const CNX_AltrivonMatrixCard* card =
        sheet.GetFrame()->GetConfiguredCards()->FindCard(5, CStravelRouter::kOutputCard);
    ASSERT_NE(card, nullptr);
    // 7 is on the card that carries the pair. The card of a covered slot has 14, which the
    // parameter test below uses to skip it.
    EXPECT_EQ(card->GetBackPanelFlags(), 7);
    uitest::Click(sheet, IDCANCEL);
  });
  script.Dialog(CStravelAddMatrix::IDD, [](CDialog& d) {
    uitest::Retype(d, CStravelAddMatrix::IDC_NAME, "Demo");
    EXPECT_EQ(uitest::Text(d, CStravelAddMatrix::IDC_INPUT_CARD), "SV-HD-IN");
    uitest::PickCombo(d, CStravelAddMatrix::IDC_PHYS_IN, "16");
    uitest::PickCombo(d, CStravelAddMatrix::IDC_PHYS_OUT, "16");
    uitest::Click(d, IDOK);
  });
  script.Dialog(CWarningDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
  frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
  // Cancelled: the frame is as it was.
  EXPECT_EQ(frame->GetMatrixManager()->GetCount(), before);
}

}  // namespace demotest

namespace demotest {

// The demo's "Cameras" opens from "Advanced..." in its three "RGB/Stereo"
// partitions, each dealt every third port.
TEST_F(StravelDemoTest, CamerasOpensInItsThreeRgbPartitions) {
  CStravelRouter* frame = Find("Studio Stravel");
  ASSERT_NE(frame, nullptr);
  uitest::ModalScript script;
  script.Sheet(CStravelEditSheet::kEditCaption, [](CWnd& wnd) {
    CStravelMatrixPage& page = *dynamic_cast<CStravelEditSheet&>(wnd).GetMatrixPage();
    CMatrixListCtrl& list = page.GetList();
    // Sets the state of each row, not just the wanted one, so that a row selected when the page
    // opened is deselected and "Cameras" is left alone.
    for (int i = 0; i < list.GetItemCount(); ++i)
      list.SetItemState(i, list.GetItemText(i, 1) == "Cameras" ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                        LVIS_SELECTED | LVIS_FOCUSED);
    uitest::Drain();
    uitest::Click(page, CStravelMatrixPage::IDC_ADVANCED);
    uitest::Click(wnd, IDCANCEL);
  });
  script.Dialog(CStravelPartitionDlg::IDD, [](CDialog& dlg) {
    auto& partition = dynamic_cast<CStravelPartitionDlg&>(dlg);
    EXPECT_EQ(uitest::Text(dlg, CStravelPartitionDlg::IDC_TYPE), "RGB/Stereo");
    ASSERT_EQ(partition.GetPartitionCount(), 3);
    const CMatrixDisplayInfo& blue = *partition.Partitions()[2];
    EXPECT_EQ(blue.GetName(), "Cameras Blue");
    // Dealing ports in turn to three partitions gives the third one the running ports 2, 5, 8 and
    // so on up to 29, ten in all. With 8 ports to a slot, running port 8 is port 0 of slot 1.
    EXPECT_EQ(blue.GetInputCount(), 10);
    EXPECT_EQ(std::vector<WORD>(blue.GetInputPorts().begin(), blue.GetInputPorts().begin() + 3),
              (std::vector<WORD>{2, 5, 0})) << "ports 2, 5 of slot 0, then 0 of slot 1";
    EXPECT_TRUE(uitest::Screenshot(dlg, testenv::ArtifactPath("stravel-demo-cameras-partitions.png").c_str()));
    uitest::Click(dlg, IDCANCEL);
  });
  frame->Edit(nullptr);
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace demotest

namespace demotest {

// The modules on the demo's Stravel frames have parameter documents of
// their own beside the programs, and the simulated "Stravel 6" answers a
// value for every parameter of its I/O modules from the start.
TEST_F(StravelDemoTest, TheFramesModulesHaveParameterDocumentsAndStravel6AnswersTheirValues) {
  // LoadHelperDefinitions takes no path, so the documents are put into the test's program
  // directory first. copy_file refuses to overwrite, so none of them may be there already.
  for (const char* file : {"TEStravelHelper.xml", "sv-fr.xml", "sv-sd-in.xml", "sv-sd-out.xml", "sv-sd-in-mx.xml",
                           "sv-sd-out-mx.xml", "sv-hd-in.xml", "sv-hd-out.xml", "sv-3g-in.xml", "sv-av-do.xml",
                           "sv-aes-tdm-in.xml", "sv-aes-tdm-out.xml"})
    std::filesystem::copy_file(std::string(STRAVEL_RESOURCES) + "/" + file, m_programDir + "/" + file);
  // SetUp built the devices before these documents were in place, so they are built again now.
  demosite::BuildDemoDevices(m_devices);
  CStravelXML definitions;
  ASSERT_EQ(definitions.LoadHelperDefinitions(), 0);
  // Refers into definitions, which therefore has to outlive the parameter window that is given
  // this helper.
  const CStravelModuleHelper& helper = definitions.GetModuleHelper();
  struct Shown {
    std::string module;
    int slot;
  };
  std::vector<Shown> stravel6;
  for (const char* name : {"Studio Stravel", "Stravel 6"}) {
    CStravelRouter* frame = Find(name);
    ASSERT_NE(frame, nullptr);
    for (CNX_AltrivonMatrixCardManager* cards : {frame->GetConfiguredCards(), frame->GetDetectedCards()})
      for (int i = 0; i < CNX_AltrivonMatrixCardManager::kPositions; ++i) {
        const CNX_AltrivonMatrixCard* card = cards->GetCard(i);
        const CStravelModule* module = card ? helper.FindModule(card->GetCardClassID()) : nullptr;
        // Skips empty positions, cards whose module the definitions do not know, and cards of
        // slots covered by a dual-output neighbour, which have no module of their own.
        if (!module || card->GetBackPanelFlags() == 14) continue;
        // A fresh object for each card, so that nothing read for one module can count for the
        // next.
        CStravelXML xml;
        int major = 0, minor = 0;
        EXPECT_EQ(xml.ReadModuleParameters(module->GetName(), major, minor, card->GetXmlName()), 0)
            << name << " " << module->GetName().GetString();
        if (std::string(name) == "Stravel 6" && cards == frame->GetConfiguredCards())
          stravel6.push_back({module->GetName().GetString(), card->GetSlot()});
      }
  }
  // With an empty list the loop over the modules below would check nothing and still pass.
  ASSERT_FALSE(stravel6.empty());
  // The simulator with the devices the demo writes for it.
  const std::string table = testenv::MakeTempDir("demo") + "/devices.txt";
  ASSERT_EQ(demosite::WriteSimulatorDevices(table), "");
  std::ifstream in(table);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string devices((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  StartPanelLink(devices);
  m_channel->DetachFromEngine();
  m_channel.reset();
  CStravelRouter* frame = Find("Stravel 6");
  auto* dlg = new CStravelParameterDlg("", frame, nullptr);
  dlg->SetModuleHelper(&helper);
  // Modeless, so the test goes on while the window is open and can show one module after another
  // in it.
  ASSERT_TRUE(dlg->Create(nullptr));
  dlg->ShowWindow(SW_SHOW);
  // The values checked below must come from the running simulator, so the test stops here without
  // a live link.
  ASSERT_TRUE(dlg->IsLiveFirmware());
  for (const Shown& shown : stravel6) {
    dlg->ShowModule(shown.module.c_str(), shown.slot, "", "2.5", "");
    EXPECT_GT(dlg->GetList().GetCount(), 0u) << shown.module;
    // Every value row gets its answer.
    const bool answered = uitest::WaitFor(
        [&] {
          const CParameterManager& values = dlg->GetParameters();
          for (int i = 0; i < values.GetCount(); ++i)
            if (values.GetParameter(i)->GetValue() == -1) return false;
          return !dlg->IsRefreshing();
        },
        60000);
    EXPECT_TRUE(answered) << shown.module << " slot " << shown.slot;
    if (shown.slot == 0) uitest::Screenshot(*dlg, testenv::ArtifactPath(("stravel6-" + shown.module + ".png").c_str()).c_str());
  }
  dlg->CloseNow();
}

}  // namespace demotest
