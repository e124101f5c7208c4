// The Morvessa frame's download and upload against the engine host, the
// router simulator's Morvessa frames with their device file store and the
// FTP server on loopback, on the scaled clock: which path a firmware takes,
// which files each path sends or fetches and in which order, what the frame
// received, the statuses of an upload, and the failures that stop a
// sequence; the map names of the control card sheet and the Ethernet
// settings update with the web server's configuration.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/comm/poll/MorvessaPollOperations.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/comm/transfer/tests/DeviceFileFixture.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Profile.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/ui/families/morvessa/MorvessaUserSyncWnd.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardMain.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "editor/comm/transfer/FtpLoginDialog.h"
#include "editor/model/families/morvessa/tests/RecordingWebUsers.h"
#include "editor/ui/families/pindral/PindralTransferDialogs.h"
#include "editor/ui/panels/PanelTransferDialogs.h"
#include "editor/ui/panels/SettingIPDlg.h"
#include "editor/link/PingAddress.h"
#include "editor/model/panels/PanelTransfers.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "engine/RouterEngine.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// An SDI 16x16 matrix of the size catalogue.
CNX_Matrix* SdiMatrix() {
  // Type 4 is SDI. The physical and the logical size both get the catalogue's code for 16x16, with
  // the explicit counts left at 0.
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
  const int nCode = CNX_AltrivonTables::GetMatrixSizeCode(16, 16);
  pMatrix->GetMatrixSize()->SetSizeCode(nCode, 0, 0);
  pMatrix->GetMatrixSize()->SetLogicalSizeCode(nCode, 0, 0);
  return pMatrix;
}

// The gateway definitions' own test system configuration, which a
// Morvessa control card's file shares.
constexpr char kSysconfig[] = PINDRAL_TEST_DATA "/device-sysconfig.xml";

// Sets up both ways a file can reach a frame: the device file store behind the router link and the
// FTP server. A test calls StartWith once, builds a model with Frame and runs it through Download;
// Sent then tells what went over the link and Stored what went by FTP. Windows, relay and names
// writer are program-wide settings, so SetUp and StartWith replace them and TearDown puts them
// back.
class MorvessaTransferTest : public DeviceFileTest {
 protected:
  void SetUp() override {
    DeviceFileTest::SetUp();
    RegisterMorvessaDeviceClasses();
    for (const char* name : {"PindralConfigurationInformation.xml", "TimeZoneInformation.xml"})
      ASSERT_TRUE(devicecomm_test::WriteFile(std::string(getenv("VT_PROGRAM_DIR")) + "/" + name,
                                             ReadWholeFile(std::string(PINDRAL_RESOURCES) + "/" + name)));
    // The previous handler is kept, because TearDown has to put it back before m_dialogs is
    // destroyed with the fixture.
    m_previousTransfers = SetPindralTransfers(&m_dialogs);
    // The export of the logical database stands in: a line with the level
    // count.
    CPindralTransferDialogs::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevels) {
      // The written line makes the level count visible on the frame: a names file "levels 8" was
      // exported for 8 levels.
      std::ofstream(lpszPath) << "levels " << nLevels << "\n";
      return TRUE;
    });
  }
  void TearDown() override {
    // The order matters. The channel was made with the relay and goes first; the engine session is
    // closed while the relay's window still exists; the relay in use is then put back, and only
    // after that is the window destroyed. The checks for null cover tests that did not get through
    // StartWith.
    m_channel.reset();
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    CPindralTransferDialogs::SetNamesFileWriter(nullptr);
    SetPindralTransfers(m_previousTransfers);
    // Writing a null string removes the entry, so that a later test does not find the port of a
    // server that has stopped.
    WriteProfileString("DeviceNetwork", "FtpPort", nullptr);
    DeviceFileTest::TearDown();
  }
  // The FTP server, from the test program's folder, on 127.0.0.4.
  void StartFtp(const std::string& extra) {
    // VT_PROGRAM_DIR is changed for the server's start alone; the tests need its present value
    // again afterwards.
    const std::string programDir = getenv("VT_PROGRAM_DIR");
    char exe[512] = {0};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    // readlink writes no terminator, so the returned length limits the string. Cutting it at the
    // last slash gives the folder of the test program.
    const std::string bin(exe, static_cast<size_t>(n));
    setenv("VT_PROGRAM_DIR", bin.substr(0, bin.rfind('/')).c_str(), 1);
    const bool started = m_ftp.Start(extra, "127.0.0.4");
    // Restored before the assertion, since a failing ASSERT returns at once and would leave the
    // variable changed.
    setenv("VT_PROGRAM_DIR", programDir.c_str(), 1);
    ASSERT_TRUE(started);
    // The server's own port is entered in the profile, which leads the editor's FTP transfers to
    // it.
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
    // An FTP download begins by fetching this file from the frame, so it has to be there before
    // the first one.
    devicecomm_test::WriteFile(m_ftp.Root() + "/devfs:/sysconfig.xml", ReadWholeFile(kSysconfig));
    // The frame's web folders.
    for (const char* folder : {"sys", "apache/htdocs/16x16pan", "apache/htdocs/32x32pan", "apache/htdocs/indexpan"})
      std::filesystem::create_directories(m_ftp.Root() + "/devfs:/" + folder);
  }
  // The simulator with Morvessa frames 5, 6, ... of these firmware versions
  // (hex), each with the FTP login and the FTP server's address and its
  // system configuration; the engine on TCP and a Morvessa channel (editor
  // address 0); the editor context on the engine's database.
  void StartWith(const std::vector<std::string>& versions, const std::string& extra = "",
                 const std::string& ftpExtra = "") {
    StartFtp(ftpExtra);
    // An ASSERT that fails in StartFtp ends that helper only, so the failure has to be looked for
    // here as well as in the tests that call StartWith.
    if (HasFatalFailure()) return;
    Start(m_bSerial ? SerialSettings() : TcpSettings());
    int id = 5;
    for (const std::string& v : versions) {
      // The version text is hexadecimal, "310" being firmware 784. The network entry names the FTP
      // server's address, so a transfer to the frame's own address ends at that server.
      const std::string line = "device " + std::to_string(id) + " type=010A family=morvessa versions=0," + v +
                               " ftp=dev,c2VjcmV0 net=127.0.0.4,127.0.0.1,255.0.0.0 " + extra;
      ASSERT_TRUE(m_sim.Control(line)) << line;
      // The same system configuration lies in the frame's store and in the FTP root, so both paths
      // can begin with their fetch.
      PutDeviceFile(id, "devfs:/sysconfig.xml", ReadWholeFile(kSysconfig));
      ++id;
    }
    m_relay = std::make_unique<CRelayWindow>();
    // The session needs the relay's window, and the channel needs the open session and the relay,
    // hence this order of relay, session, channel.
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    m_channel = std::make_unique<CNX_MorvessaInterface>(m_relay.get());
    m_channel->SetDeviceAddress(0);
    ASSERT_EQ(m_channel->Connect(nullptr), 0);
    // Repeats a router query until it succeeds or the time runs out, so that no test begins its
    // transfers on a link that is still coming up.
    ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
    char szPath[512] = {};
    GetDatabasePath(szPath);
    // The editor works on the engine's database from here on, which is why DatabaseFile finds the
    // files that a download or an upload writes.
    m_ctx.SetDatabasePath(szPath);
  }
  // An advanced-style frame of that frame ID with control card 0 (its
  // default file names) and one SDI 16x16 matrix.
  static std::unique_ptr<CNX_MorvessaRouter> Frame(int nFrame) {
    // Every call builds a new model with the same contents. Tests can therefore download one
    // object and upload into another that should compare as equal.
    auto frame = std::make_unique<CNX_MorvessaRouter>();
    frame->SetFrameID(nFrame);
    // Style 2 makes a frame that is transferred as files; the tests that poll by queries set it to
    // 0 afterwards.
    frame->SetControlStyle(2);
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(0);
    card->SetActive(1);
    frame->GetControlCardManager()->SetControlCard(0, card);
    frame->GetMatrixManager()->AddMatrix(SdiMatrix());
    return frame;
  }
  // One tie-line input on level 0.
  static void AddTieLine(CNX_MorvessaRouter& frame) {
    auto* pInfo = new CNX_AltrivonTieLineInformation;
    pInfo->SetLevel(0);
    pInfo->AddInput(new CNX_TieLineIN);
    frame.AddTieLineInformation(pInfo);
  }
  // Downloads with that many link dialogs allowed to run to their end.
  int Download(CNX_MorvessaRouter& frame, int nLinkDialogs) {
    // The number is that of the files sent over the link plus one for the fetch of the system
    // configuration: 6 for five files, 0 when FTP is expected. The empty action leaves a dialog
    // alone until its transfer closes it.
    uitest::ModalScript script(120000);
    for (int i = 0; i < nLinkDialogs; ++i) script.Dialog(0, [](CDialog&) {});
    return frame.Download(m_channel.get());
  }
  // The files the FTP server stored or handed out, in order.
  std::vector<std::string> Stored() const {
    std::vector<std::string> out;
    const std::string log = m_ftp.Commands();
    // Goes through the log line by line and keeps the two transfer commands with their file names,
    // as in "STOR adv.xml". A last line without its line end is left out.
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = log.substr(at, end - at);
      if (line.compare(0, 5, "STOR ") == 0 || line.compare(0, 5, "RETR ") == 0) out.push_back(line);
    }
    return out;
  }
  // The files the store took over the link for the frame, in order.
  std::vector<std::string> Sent(int id) const {
    std::vector<std::string> out;
    const std::string head = "J+0," + std::to_string(id) + ",?,0,";
    // The file name is what follows the last comma of a line. The fetch of the system
    // configuration does not show up here, as the line starts looked for belong to sends.
    for (const std::string& b : Bodies(head)) out.push_back(b.substr(b.rfind(',') + 1));
    return out;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : m_ctx.Messages()) out.push_back(m.text);
    return out;
  }
  std::string DatabaseFile(const std::string& name) const {
    char szPath[512] = {};
    GetDatabasePath(szPath);
    const std::string path = szPath;
    // Exchanges the last part of the database's path for the name, which gives a file beside the
    // database.
    return path.substr(0, path.rfind('/') + 1) + name;
  }

  CNX_EditorContextFixture m_ctx;
  // Declared after the context it refers to: members are destroyed in reverse order, so the scope
  // ends while its context still exists.
  CNX_EditorContextScope m_scope{m_ctx};
  CPindralTransferDialogs m_dialogs;
  CPindralTransfers* m_previousTransfers = nullptr;
  devicecomm_test::FtpServer m_ftp;
  std::unique_ptr<CRelayWindow> m_relay;
  CCopyDataRelay* m_previousRelay = nullptr;
  std::unique_ptr<CNX_MorvessaInterface> m_channel;
  // The engine on the serial link in place of TCP.
  bool m_bSerial = false;
};

TEST_F(MorvessaTransferTest, FirmwareChoosesThePathAndTheFiles) {
  // 784, 785 and 786.
  StartWith({"310", "311", "312"});
  if (HasFatalFailure()) return;
  // The engine is on its TCP link, so the path chosen below depends on the firmware and not on the
  // kind of connection.
  ASSERT_EQ(GetConnectionType(), 2);
  // 784: the router link, though the frame answers FTP.
  auto link = Frame(5);
  // Six dialogs: the fetch of the system configuration and the five files listed below.
  EXPECT_EQ(Download(*link, 6), 0);
  EXPECT_EQ(Sent(5), (std::vector<std::string>{"devfs:/sysconfig.xml", "devfs:/adv.xml", "devfs:/hw.xml",
                                               "devfs:/morvessa.xnv", "devfs:/names.txt"}));
  EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), "levels 16\n");
  // The FTP server could have taken the files, but firmware 784 must not use it.
  EXPECT_EQ(Stored(), std::vector<std::string>{});
  // 785: FTP, no DB-sync file.
  auto ftp785 = Frame(6);
  EXPECT_EQ(Download(*ftp785, 0), 0);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"RETR sysconfig.xml", "STOR sysconfig.xml", "STOR adv.xml",
                                                "STOR hw.xml", "STOR morvessa.xnv", "STOR names.txt"}));
  // 786: with it, before the (absent) tie-line file.
  auto ftp786 = Frame(7);
  EXPECT_EQ(Download(*ftp786, 0), 0);
  const std::vector<std::string> stored = Stored();
  // The server logs both FTP frames in one list: six entries from firmware 785 and seven from 786.
  // The second frame's part therefore begins at entry 6.
  ASSERT_EQ(stored.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(stored.begin() + 6, stored.end()),
            (std::vector<std::string>{"RETR sysconfig.xml", "STOR sysconfig.xml", "STOR adv.xml", "STOR hw.xml",
                                      "STOR morvessa.xnv", "STOR names.txt", "STOR namescfg.xml"}));
  // What the frame got is what the editor wrote: the card's file names, no
  // tie-line file, the frame's matrices.
  const std::string sysconfig = ReadWholeFile(m_ftp.Root() + "/devfs:/sysconfig.xml");
  // This model has no tie-line information, so the configuration that arrived names no such file.
  EXPECT_NE(sysconfig.find("<TieLineFileName>NONE</TieLineFileName>"), std::string::npos) << sysconfig;
  EXPECT_NE(sysconfig.find("devfs:/hw.xml"), std::string::npos);
  // Compares the bytes on the server with the editor's own copy beside the database, which shows
  // that the file was sent unchanged.
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/hw.xml"), ReadWholeFile(DatabaseFile("hw.xml")));
  EXPECT_FALSE(ReadWholeFile(m_ftp.Root() + "/devfs:/adv.xml").empty());
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MorvessaTransferTest, LevelCountAndTieLineFileFollowTheFirmware) {
  // 551, 552, 553, each frame with a tie line.
  StartWith({"227", "228", "229"});
  if (HasFatalFailure()) return;
  // The names file grows from 8 to 16 levels at firmware 552, and the tie-line file is sent from
  // 553 on. The frames thus differ in one step at a time, and all three models carry the same tie
  // line.
  const struct {
    int nFrame;
    const char* levels;
    bool bTieLines;
  } cases[] = {{5, "levels 8\n", false}, {6, "levels 16\n", false}, {7, "levels 16\n", true}};
  for (const auto& c : cases) {
    auto frame = Frame(c.nFrame);
    AddTieLine(*frame);
    // The tie-line file adds a seventh dialog to the fetch and the five sends.
    EXPECT_EQ(Download(*frame, c.bTieLines ? 7 : 6), 0) << c.nFrame;
    EXPECT_EQ(DeviceFile(c.nFrame, "devfs:/names.txt"), c.levels) << c.nFrame;
    const std::vector<std::string> sent = Sent(c.nFrame);
    // Guards the call of back() below, which needs at least one entry.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back() == "devfs:/tieline.txt", c.bTieLines) << c.nFrame;
    // The system configuration names the file only where it goes.
    const std::string sysconfig = DeviceFile(c.nFrame, "devfs:/sysconfig.xml");
    EXPECT_NE(sysconfig.find("<TieLineFileName>devfs:/tieline.txt</TieLineFileName>"), std::string::npos);
    EXPECT_EQ(std::string(frame->GetControlCardManager()->GetControlCard(0)->GetTieLineFileName()),
              c.bTieLines ? "devfs:/tieline.txt" : "NONE");
  }
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MorvessaTransferTest, AnAutomatedFrameWithANameServerSendsNoNamesFileBeforeFirmware785) {
  // 768 automated and not, and both sides of 785 automated: 784 over the
  // link, 785 by FTP.
  StartWith({"300", "300", "310", "311"});
  if (HasFatalFailure()) return;
  // Automation leaves the names file out, but only up to firmware 784. Case 2 differs from case 1
  // in automation alone, and cases 3 and 4 differ in firmware alone, so a wrong condition shows up
  // in one of the pairs.
  const struct {
    const char* firmware;
    int nFrame;
    int nAutomation;
    int nLinkDialogs;
  } cases[] = {{"768", 5, 1, 5}, {"768 without automation", 6, 0, 6}, {"784", 7, 1, 5}, {"785", 8, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    auto frame = Frame(c.nFrame);
    frame->SetAutomation(c.nAutomation);
    CPindralPort port;
    // GetPort and GetProtocol fill local objects. The changed protocol has to go back into the
    // port and the port back into the list, or the frame would keep its old options.
    ASSERT_TRUE(frame->GetProtocolList()->GetPort(2, port));
    CPindralProtocol names;
    // The names-synchronisation protocol, third on the Ethernet port.
    ASSERT_TRUE(port.GetProtocol(2, names));
    ASSERT_EQ(names.GetProtocolId(), 5);
    // Option 6 switches the name server on and option 7 holds its address; together they give the
    // one target checked below.
    names.SetOption(6, "1");
    names.SetOption(7, "10.0.0.1");
    port.SetProtocol(2, names);
    frame->GetProtocolList()->SetPort(2, port);
    CStringArray servers;
    // Makes sure that the settings above arrived. Without a name server the test would not reach
    // the case it is about.
    ASSERT_EQ(frame->GetNameSyncTargets(servers), 1);
    EXPECT_EQ(Download(*frame, c.nLinkDialogs), 0);
  }
  const std::vector<std::string> withoutNames = {"devfs:/sysconfig.xml", "devfs:/adv.xml", "devfs:/hw.xml",
                                                 "devfs:/morvessa.xnv"};
  EXPECT_EQ(Sent(5), withoutNames);
  ASSERT_FALSE(Sent(6).empty());
  EXPECT_EQ(Sent(6).back(), "devfs:/names.txt");
  EXPECT_EQ(Sent(7), withoutNames);
  const std::vector<std::string> stored = Stored();
  // One frame alone goes by FTP here, that with firmware 785, so a single names file has to appear
  // in the server's log although the frame is automated.
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "STOR names.txt"), 1) << ::testing::PrintToString(stored);
}

TEST_F(MorvessaTransferTest, FailuresStopTheDownloadWithTheirResultAndMessage) {
  StartWith({"310", "310", "310"});
  if (HasFatalFailure()) return;
  // Cancelling the SNMP transfer: -2, no message, nothing after it.
  auto cancelled = Frame(5);
  {
    // The script lives in its own block and is gone before the next Download sets up another one.
    uitest::ModalScript script(120000);
    // The fetch and three sends, then the SNMP agent's.
    for (int i = 0; i < 4; ++i) script.Dialog(0, [](CDialog&) {});
    // Posted to the dialog, so that the cancel is handled in the dialog's own message loop, during
    // the transfer, as a user's click would be.
    script.Dialog(0, [](CDialog& dlg) { dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    EXPECT_EQ(cancelled->Download(m_channel.get()), -2);
  }
  // The SNMP file is missing from the list because its transfer was cancelled, and the names file
  // because the sequence ended there.
  EXPECT_EQ(Sent(5), (std::vector<std::string>{"devfs:/sysconfig.xml", "devfs:/adv.xml", "devfs:/hw.xml"}));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  // No system configuration on the frame.
  std::filesystem::remove(StoreRoot() + "/6/devfs:/sysconfig.xml");
  auto empty = Frame(6);
  // The single dialog is that of the fetch. It finds no file, so the download ends with -2 before
  // anything is written to the frame, this time with a message.
  EXPECT_EQ(Download(*empty, 1), -2);
  EXPECT_TRUE(Sent(6).empty());
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), "Unable to retrieve System Configure File.");
  // A frame that does not answer its version query: -6, nothing sent.
  auto silent = Frame(0x20);
  // The simulator holds frames 5 to 7, so nothing answers this ID. The call runs without a script,
  // as it has to fail before the first transfer opens a dialog.
  EXPECT_EQ(silent->Download(m_channel.get()), -6);
  EXPECT_TRUE(Sent(0x20).empty());
}

TEST_F(MorvessaTransferTest, ARefusedDriverTransferStopsTheFtpDownloadAndClearsTheHardwareMark) {
  // Makes the server answer 553 to the hardware file; the files before it are taken as usual.
  StartWith({"311"}, "", "\"stor_reply\": {\"name\": \"hw.xml\", \"code\": 553}");
  if (HasFatalFailure()) return;
  auto frame = Frame(5);
  // Set beforehand, so that the 0 found after the failure proves that the download cleared it.
  frame->SetHardwareModified(1);
  EXPECT_EQ(Download(*frame, 0), -2);
  EXPECT_EQ(frame->GetHardwareModified(), 0);
  // The fixed text, then the file and the server it went to.
  // The server's refusal in its own words.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Hardware Driver File Transfer Error!\n\nSending \"devfs:/hw.xml\" "
                                                 "to the FTP server at 127.0.0.4 (the server answered \"553 "
                                                 "Refused.\")"});
  // The channel keeps the description of the failed step, the same words the message shows behind
  // its fixed text.
  EXPECT_STREQ(m_channel->GetFailedStep().GetString(),
               "sending \"devfs:/hw.xml\" to the FTP server at 127.0.0.4 (the server answered \"553 Refused.\")");
  // The refused command is in the log as well. That it is the last entry shows that neither the
  // SNMP file nor the names file was tried afterwards.
  EXPECT_EQ(Stored(), (std::vector<std::string>{"RETR sysconfig.xml", "STOR sysconfig.xml", "STOR adv.xml",
                                                "STOR hw.xml"}));
}

// ---- upload

// The snapshot frame 5 writes about itself: its card in slot 0 and the
// system section naming its files (partition file as given).
std::string Snapshot(const std::string& partition = "devfs:/adv.xml") {
  // The frame ID and the address fit the simulated frame 5, and software 3.18 is firmware 786: 3 *
  // 256 + 18. The file names in the system section are those the download uses, so an upload finds
  // the files that were sent before. The time zone and the other fields are the same for every
  // test.
  return "<?xml version=\"1.0\"?><Norvex_CFG><FrameInfo><General><Device ID=\"5\" Category=\"1\" Type=\"11\"/>"
         "<Versions SW=\"3.18\" BootLoader=\"1.0\" FPGA=\"3.4\"/><ProgramMode Type=\"2\"/>"
         "<StartingDimensions Lev=\"0\" Src=\"0\" Dest=\"0\"/></General>"
         "<Network><Active IP=\"127.0.0.4\" GateWay=\"127.0.0.1\" Netmask=\"255.0.0.0\" MAC=\"00-11-22-AA-BB-CC\"/>"
         "<Stored IP=\"127.0.0.4\" GateWay=\"127.0.0.1\" Netmask=\"255.0.0.0\" MAC=\"001122AABBCC\"/></Network>"
         "<DipSwitch Top=\"1\" Middle=\"2\" Bottom=\"4\"/><Hardware NumSlots=\"1\"></Hardware></FrameInfo>"
         "<System><Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=4,VXYSocketPort=52112</Port>"
         "</Struct_Parms><DriverFileName>devfs:/hw.xml</DriverFileName><MatrixPartFileName>devfs:/mp.xml"
         "</MatrixPartFileName><TieLineFileName>NONE</TieLineFileName><SysFile1>" + partition +
         "</SysFile1><TIMEZONE>-60</TIMEZONE><SNTP>10.0.0.1,300</SNTP></System></Norvex_CFG>";
}

// An upload needs a frame that already holds a configuration. Prepare makes one by a real
// download, adds the snapshot and notes the length of the server's log; Upload then polls into a
// new model, and Fetched shows the transfers made since.
class MorvessaUploadTest : public MorvessaTransferTest {
 protected:
  // Frame 5 (firmware hex) downloaded by FTP, its snapshot beside its
  // files; FTP on, or the link when bLink.
  void Prepare(const std::string& firmware, const std::string& extra = "") {
    StartWith({firmware}, extra);
    if (HasFatalFailure()) return;
    auto original = Frame(5);
    // The download is made with a model of its own. The tests upload into a second one with the
    // same contents, so any difference found later was put there by the test.
    ASSERT_EQ(Download(*original, 0), 0);
    std::filesystem::create_directories(m_ftp.Root() + "/sfs:");
    // A download does not send the snapshot, as the frame writes it about itself, so the test puts
    // it on the server.
    devicecomm_test::WriteFile(m_ftp.Root() + "/sfs:/snapshot.xml", Snapshot());
    // Marks the end of the download in the log; everything behind it belongs to the uploads.
    m_before = Stored().size();
  }
  // What the FTP server handed out since Prepare.
  std::vector<std::string> Fetched() const {
    const std::vector<std::string> all = Stored();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(m_before), all.end());
  }
  int Upload(CNX_MorvessaRouter& frame, BOOL bCompare, int& nStatus, int nLinkDialogs = 0) {
    uitest::ModalScript script(120000);
    for (int i = 0; i < nLinkDialogs; ++i) script.Dialog(0, [](CDialog&) {});
    // A value that none of the tests expects, so that a poll which returns without setting a
    // status is noticed.
    nStatus = -100;
    return frame.Poll(m_channel.get(), &m_results, &nStatus, bCompare);
  }
  CNX_MorvessaRouter::PollResults m_results;
  std::size_t m_before = 0;
};

TEST_F(MorvessaUploadTest, ANewFrameIsTakenOverAndAKnownOneCompared) {
  Prepare("312");
  if (HasFatalFailure()) return;
  auto frame = Frame(5);
  // The matrix of the default model goes, so the one counted after the upload must have come from
  // the frame.
  frame->GetMatrixManager()->RemoveAll();
  int nStatus = 0;
  EXPECT_EQ(Upload(*frame, FALSE, nStatus), 0);
  // Status 3 means that the frame was taken over. With bCompare FALSE nothing is compared.
  EXPECT_EQ(nStatus, 3);
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"RETR snapshot.xml", "RETR sysconfig.xml", "RETR adv.xml",
                                                 "RETR hw.xml", "RETR morvessa.xnv", "RETR namescfg.xml"}));
  EXPECT_EQ(frame->GetMatrixManager()->GetCount(), 1);
  // The fetched files are kept beside the database under the frame's ID, here "P5_", so that
  // frames do not overwrite each other's copies.
  for (const char* name : {"P5_snapshot.xml", "P5_sysconfig.xml", "P5_SNMP.xnv", "P5_namescfg.xml", "P5_adv.xml"})
    EXPECT_TRUE(std::filesystem::exists(DatabaseFile(name))) << name;
  // Known: the same configuration is OK.
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), 0);
  EXPECT_EQ(nStatus, 2);
  // Another SNMP file on the frame: needs a download, the stored data kept.
  CSnmpFileHelper other;
  other.GetData()->SetSysName("elsewhere");
  // Writes straight into the server's folder, as if another editor had changed the frame.
  ASSERT_EQ(other.WriteFile((m_ftp.Root() + "/devfs:/morvessa.xnv").c_str(), "Morvessa"), 0);
  const CString before = frame->GetSNMPData()->GetSysName();
  // The result is 0 because all transfers worked; that the configurations differ is told by status
  // 4 alone.
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), 0);
  EXPECT_EQ(nStatus, 4);
  // The comparison must leave the editor's data as it was, so the name from the frame's file must
  // not have replaced the stored one.
  EXPECT_EQ(std::string(frame->GetSNMPData()->GetSysName()), std::string(before));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MorvessaUploadTest, Firmware785FetchesNoDbSyncFile) {
  Prepare("311");
  if (HasFatalFailure()) return;
  auto frame = Frame(5);
  int nStatus = 0;
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), 0);
  // The list of firmware 786 without namescfg.xml, the same limit that the download keeps.
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"RETR snapshot.xml", "RETR sysconfig.xml", "RETR adv.xml",
                                                 "RETR hw.xml", "RETR morvessa.xnv"}));
}

TEST_F(MorvessaUploadTest, ASnapshotThatIsMissingOrUnreadableEndsTheUpload) {
  Prepare("312");
  if (HasFatalFailure()) return;
  auto frame = Frame(5);
  int nStatus = 0;
  devicecomm_test::WriteFile(m_ftp.Root() + "/sfs:/snapshot.xml", "not a document");
  // The file arrives but cannot be read: status 26. When it is missing altogether, the result is
  // -7 and the status 25.
  EXPECT_NE(Upload(*frame, TRUE, nStatus), 0);
  EXPECT_EQ(nStatus, 26);
  std::filesystem::remove(m_ftp.Root() + "/sfs:/snapshot.xml");
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), -7);
  EXPECT_EQ(nStatus, 25);
  // One fetch for each of the two uploads. Nothing else is asked for, since the snapshot names the
  // files that would follow; the failed request is logged too.
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"RETR snapshot.xml", "RETR snapshot.xml"}));
}

// A step after a good snapshot fails (the hardware file is gone): a new
// frame keeps the failure's status, so the caller tells it; a known frame,
// compared, needs a download.
TEST_F(MorvessaUploadTest, AFailureAfterAGoodSnapshotLeavesAKnownFrameNeedingADownload) {
  Prepare("312");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(std::filesystem::remove(m_ftp.Root() + "/devfs:/hw.xml"));
  auto frame = Frame(5);
  int nStatus = 0;
  // The result is -7 in both runs. Only the status differs: 25 for the new frame, and 4 for the
  // compared one.
  EXPECT_EQ(Upload(*frame, FALSE, nStatus), -7);
  EXPECT_EQ(nStatus, 25);
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), -7);
  EXPECT_EQ(nStatus, 4);
}

TEST_F(MorvessaUploadTest, AFrameThatIsNotReadyIsNotFetched) {
  // The option goes into the simulator's line for the frame. The download in Prepare still
  // succeeds with it, so it is the upload that asks whether the frame is ready.
  Prepare("312", "ready=refuse");
  if (HasFatalFailure()) return;
  auto frame = Frame(5);
  int nStatus = 0;
  EXPECT_NE(Upload(*frame, TRUE, nStatus), 0);
  EXPECT_EQ(nStatus, 1);
  // The readiness is asked before the first file, so the server saw no request, not even for the
  // snapshot.
  EXPECT_TRUE(Fetched().empty());
}

TEST_F(MorvessaUploadTest, WithoutAPartitionFileFtpGoesOnAndTheLinkStops) {
  Prepare("312");
  if (HasFatalFailure()) return;
  // The database's card names no partition file; the frame's snapshot
  // cannot name one.
  devicecomm_test::WriteFile(m_ftp.Root() + "/sfs:/snapshot.xml", Snapshot("NONE"));
  auto frame = Frame(5);
  // Both sides have to say NONE: a name in either the snapshot or the card would give the upload a
  // file to ask for.
  frame->GetControlCardManager()->GetControlCard(0)->SetAdvPartitionFile("NONE");
  int nStatus = 0;
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), 0);
  // adv.xml alone is left out; the files after it are still fetched.
  EXPECT_EQ(Fetched(), (std::vector<std::string>{"RETR snapshot.xml", "RETR sysconfig.xml", "RETR hw.xml",
                                                 "RETR morvessa.xnv", "RETR namescfg.xml"}));
  // The link (firmware 784): the snapshot and the system configuration only.
  ASSERT_TRUE(m_sim.Control("device 5 versions=0,310"));
  // Over the link the files come from the frame's own store and not from the FTP folder, so the
  // snapshot is needed there too.
  PutDeviceFile(5, "sfs:/snapshot.xml", Snapshot("NONE"));
  const std::size_t nFetched = Fetched().size();
  // Two dialogs, for the snapshot and the system configuration. The upload stops after them and
  // still returns 0.
  EXPECT_EQ(Upload(*frame, TRUE, nStatus, 2), 0);
  // The server's log has not grown, which shows that the changed version moved the upload to the
  // link.
  EXPECT_EQ(Fetched().size(), nFetched);
  EXPECT_EQ(Bodies("J-0,5,?,8,0,2,").size(), 2u);
}

TEST_F(MorvessaUploadTest, ThePollUploadsThroughTheFamily) {
  Prepare("312");
  if (HasFatalFailure()) return;
  // The family has to be registered before Find can return it.
  RegisterMorvessaPollFamily();
  auto* pFamily = dynamic_cast<CNX_MorvessaPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kMorvessa));
  ASSERT_NE(pFamily, nullptr);
  auto frame = Frame(5);
  std::vector<std::unique_ptr<CObject>> owned;
  // The family hands back the status and not the result of the transfer: 3, taken over, where a
  // good upload itself returns 0.
  EXPECT_EQ(pFamily->Poll(*frame, *m_channel, owned, FALSE), 3);
}

TEST_F(MorvessaUploadTest, TheFramesUsersAreFetchedAndMergedInTheirWindow) {
  morvessa_test::RecordingWebService service;
  // In place before Prepare, so that the download already takes its web files from the recording
  // service.
  morvessa_test::WebServiceScope scope(service);
  // The server keeps the frame's files in the frame's folder beside the
  // database.
  service.log.nUsers = 2;
  Prepare("312", "web=1,1");
  if (HasFatalFailure()) return;
  // The download sent the web files to their folders.
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/apache/htdocs/16x16pan/16x4conf.js"), "panel 3");
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/apache/htdocs/indexpan/indexconf.js"), "panel 1");
  // Differs from what the download sent, so the text recorded with the merge must have come from
  // the frame.
  devicecomm_test::WriteFile(m_ftp.Root() + "/devfs:/sys/affirm.sec", "frame users");
  auto frame = Frame(5);
  InstallMorvessaUserSyncWindow();
  bool bShown = false;
  // Drops the calls made by the download; those recorded from here on belong to the upload.
  service.log.calls.clear();
  // The upload hands over the merge as a function and leaves it to this window to run it. The
  // window is shown first and merge() called inside, as nothing would be merged otherwise.
  CNX_MorvessaRouter::SetMergeWindow([&](const std::function<void()>& merge) {
    CMorvessaUserSyncWnd wnd;
    wnd.Show(nullptr);
    bShown = CMorvessaUserSyncWnd::GetShown() == &wnd;
    CString caption;
    wnd.GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Vistrel User Synchronization");
    dialogfit::Picture(wnd, "MorvessaUserSynchronization");
    merge();
  });
  int nStatus = 0;
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), 0);
  // The function is kept outside the test and refers to its locals, so it has to be taken out
  // before they are gone.
  CNX_MorvessaRouter::SetMergeWindow(nullptr);
  EXPECT_TRUE(bShown);
  const std::string folder = std::filesystem::path(frame->GetWebUserFilePath().GetString()).parent_path().string();
  EXPECT_EQ(folder, DatabaseFile("live/Morvessa_5"));
  // The recorded call gives the path and, in brackets, the text of the file, which shows both that
  // the copy in the frame's folder was merged and that it was the frame's version.
  EXPECT_EQ(morvessa_test::CallsStarting(service.log, "MergeUserFile"),
            std::vector<std::string>{"MergeUserFile " + folder + "/affirm.sec [frame users]"});
  EXPECT_TRUE(std::filesystem::exists(folder + "/vistrel.bin"));
  // A frame without its user file: the web folder goes.
  std::filesystem::remove(m_ftp.Root() + "/devfs:/apache/htdocs/vistrel.bin");
  // The missing user file is no failure of the upload: the result is 0, but the folder left by the
  // first upload is removed with its contents.
  EXPECT_EQ(Upload(*frame, TRUE, nStatus), 0);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(MorvessaUploadTest, TheFtpDownloadPreparesAndSendsTheWebFilesInTableOrder) {
  morvessa_test::RecordingWebService service;
  morvessa_test::WebServiceScope scope(service);
  service.log.folder = DbPath("web");
  // The service is told to use this folder for its files, so it is made before the download
  // begins.
  std::filesystem::create_directories(service.log.folder);
  StartWith({"312"}, "web=1,1");
  if (HasFatalFailure()) return;
  auto frame = Frame(5);
  service.log.calls.clear();
  EXPECT_EQ(Download(*frame, 0), 0);
  const std::vector<std::string> steps = morvessa_test::CallsStarting(service.log, "DownloadStep");
  // Both preparing steps run once and in this order.
  EXPECT_EQ(steps, (std::vector<std::string>{"DownloadStepA", "DownloadStepB"}));
  const std::vector<std::string> stored = Stored();
  // After the seven files of firmware 786.
  const std::vector<std::string> web(stored.begin() + 7, stored.end());
  // The user file goes first and vistrel.bin last. Between them come the panel files, by inputs
  // and then by outputs in number order, so 16x16 follows 16x8, and the index file after all
  // panels.
  EXPECT_EQ(web, (std::vector<std::string>{"STOR affirm.sec", "STOR 16x1conf.js", "STOR 16x4conf.js",
                                           "STOR 16x8conf.js", "STOR 16x16conf.js", "STOR 32x1conf.js",
                                           "STOR 32x4conf.js", "STOR 32x8conf.js", "STOR 32x16conf.js",
                                           "STOR 32x32conf.js", "STOR indexconf.js", "STOR vistrel.bin"}));
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/apache/htdocs/vistrel.bin"), "123456789");
}

// ---- poll by queries

TEST_F(MorvessaTransferTest, APollByQueriesBuildsCardsAndMatricesFromTheRegisters) {
  StartWith({"300", "300"});
  if (HasFatalFailure()) return;
  // Frame 5: one SDI matrix whose component sits on level 9; module 0 an
  // SDI module of 32 inputs and outputs, module 1 absent. Frame 6: a record
  // of module type 3 with two components.
  for (const char* line :
       {"mmatrix 5 10A 0 2 0 0 0", "mcomp 5 10A 0 0 9 20 20 0 0", "mreg 5 2 2", "mreg 5 3 1", "mreg 5 4 0",
        "mreg 5 6 0", "mreg 5 7 20", "mreg 5 8 20", "mreg 5 B 20", "mreg 5 13 0", "mreg 5 14 0",
        "mmatrix 6 10A 0 3 0 0 0", "mcomp 6 10A 0 0 0 8 8 0 0", "mcomp 6 10A 0 1 1 8 8 8 8"})
    ASSERT_TRUE(m_sim.Control(line)) << line;
  auto frame = Frame(5);
  // Style 0 makes Poll read registers and records; with the default style 2 it would fetch files.
  frame->SetControlStyle(0);
  CNX_MorvessaRouter::PollResults results;
  int nStatus = 0;
  frame->Poll(m_channel.get(), &results, &nStatus, TRUE);
  EXPECT_EQ(nStatus, 2);
  // Every register query has to name the frame's type, 10A, whichever module it asks about.
  for (const std::string& line : Bodies("g?R,")) EXPECT_NE(line.find(",10A,"), std::string::npos) << line;
  EXPECT_FALSE(Bodies("g?R,0,10A,5,1,").empty());
  ASSERT_NE(frame->GetCardManager()->GetCard(0), nullptr);
  EXPECT_EQ(frame->GetCardManager()->GetCard(0)->GetSlotWidth(), 2);
  ASSERT_EQ(frame->GetDetectedMatrixManager()->GetCount(), 1);
  const CNX_MatrixSize& size = *frame->GetDetectedMatrixManager()->GetMatrix(0)->GetMatrixSize();
  EXPECT_EQ(size.GetInputBoardCount(), 1);
  EXPECT_EQ(size.GetOutputBoardCount(), 1);
  // Register 11 (32 ports) flags ports 0-31 in use, in both sets of the
  // detected matrix and of the configured matrix at the module's position.
  for (const CNX_Matrix* pMatrix :
       {frame->GetDetectedMatrixManager()->GetMatrix(0), frame->GetMatrixManager()->GetMatrix(0)}) {
    for (int nSet = 0; nSet < 2; ++nSet) {
      // Port 31 is the last of the 32 and port 32 the first one beyond, so a count that is off by
      // one fails on one of the two lines.
      EXPECT_EQ(pMatrix->IsPortFlagged(nSet, 31), 1) << nSet;
      EXPECT_EQ(pMatrix->IsPortFlagged(nSet, 32), 0) << nSet;
    }
  }
  // The component on level 9 is kept and reported.
  ASSERT_EQ(frame->GetMatrixManager()->GetCount(), 1);
  EXPECT_EQ(frame->GetMatrixManager()->GetMatrix(0)->GetComponentManager()->GetComponent(0)->GetLevel(), 9);
  // One entry for the one component out of range. It carries the level, while the matrix keeps the
  // component unchanged.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->m_nLevel, 9);

  auto split = Frame(6);
  split->SetControlStyle(0);
  // The vector is shared with the poll of frame 5; its entry would hide that frame 6 reports
  // nothing.
  results.clear();
  split->Poll(m_channel.get(), &results, &nStatus, TRUE);
  // The single record of type 3 is split into two matrices, one for each of its components.
  EXPECT_EQ(split->GetMatrixManager()->GetCount(), 2);
  EXPECT_TRUE(results.empty());
}


// ---------------------------------------------------------------------------
// The control card sheet's map names: the FTP login typed for the update is
// what the sheet hands back as the frame's FTP login.

TEST_F(MorvessaTransferTest, ControlCardSheetReturnsTheMapNameTypedForTheFtpUpdate) {
  StartWith({"312"});
  // The frame tells no FTP login: the user types one.
  ASSERT_TRUE(m_sim.Control("script J:0,5,?,4 =>"));
  auto frame = Frame(5);
  // A name that differs from the one typed later, so the test can tell the login handed in from
  // the one handed back.
  frame->SetFtpLogin("norvex");
  CNX_MorvessaCtrlCardMain sheet("Control Card", frame->GetControlCardManager()->GetControlCard(0), 5,
                                 frame->GetFtpLogin());
  uitest::ModalScript script(120000);
  script.Sheet("Control Card", [](CWnd& w) {
    auto& main = dynamic_cast<CNX_MorvessaCtrlCardMain&>(w);
    // The page is brought to the front and the queue drained before its controls are clicked.
    main.SetActivePage(&main.GetMapNamePage());
    uitest::Drain();
    CPindralAdvMapNamePage& page = main.GetMapNamePage();
    uitest::Click(page, CPindralAdvMapNamePage::IDC_FTP);
    // The update opens the login dialog and then the completion box, both answered by the entries
    // further down, before the sheet itself is closed.
    uitest::Click(page, CPindralAdvMapNamePage::IDC_UPDATE);
    uitest::Click(w, IDOK);
  });
  script.Dialog(CFtpLoginDialog::IDD, [](CDialog& d) {
    // The dialog starts with the login that the sheet was given.
    EXPECT_STREQ(uitest::Text(d, CFtpLoginDialog::IDC_USERNAME), "norvex");
    uitest::Retype(d, CFtpLoginDialog::IDC_USERNAME, "dev");
    uitest::Retype(d, CFtpLoginDialog::IDC_PASSWORD, "secret");
    uitest::Click(d, IDOK);
  });
  script.MessageBox("Map Names File", "Send map names file completed.", IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The sheet returns the user name typed in the login dialog, not the one it was opened with.
  EXPECT_STREQ(sheet.GetMapName(), "dev");
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/names.txt"), "levels 16\n");
}

// ---------------------------------------------------------------------------
// The Ethernet settings update

// A ping nobody answers: every loopback address answers a real one.
class CSilentProbe : public CPingProbe {
 public:
  const char* Name() const override { return "silent"; }
  // The send fails and no reply counts as an answer, so an address looks unreachable at either
  // step.
  int Send(const in_addr&) override { return -1; }
  BOOL IsAnswer(int) override { return FALSE; }
};

// The panels' windows, noting whether "Setting IP" was up while the
// update ran.
class CWatchedTransferDialogs : public CPanelTransferDialogs {
 public:
  void ShowSettingIP(void* pParent) override {
    // The real window is opened first and looked at afterwards, so its caption is noted only if it
    // could be seen.
    CPanelTransferDialogs::ShowSettingIP(pParent);
    CWnd* pWnd = GetSettingIPWindow();
    if (pWnd && pWnd->IsWindowVisible()) {
      CString caption;
      pWnd->GetWindowText(caption);
      shown.push_back(static_cast<LPCTSTR>(caption));
    }
  }
  std::vector<std::string> shown;
};

class MorvessaEthernetTest : public MorvessaTransferTest {
 protected:
  void SetUp() override {
    MorvessaTransferTest::SetUp();
    m_previousWindows = SetPanelTransfers(&m_windows);
  }
  void TearDown() override {
    // The probe in use may be m_silent, a member of this fixture, so it is taken out before the
    // fixture is destroyed.
    SetPingProbe(nullptr);
    SetPanelTransfers(m_previousWindows);
    MorvessaTransferTest::TearDown();
  }
  // Frame 5 with control card 0 programmed for 10.20.30.40, gateway
  // 10.20.30.1, mask 255.255.255.0.
  std::unique_ptr<CNX_MorvessaRouter> ProgrammedFrame(int nFrame = 5) {
    auto frame = Frame(nFrame);
    CNX_ControlCard& card = *frame->GetControlCardManager()->GetControlCard(0);
    // The address is packed with its first part in the highest byte: 0A.14.1E.28 is 10.20.30.40.
    card.SetIPAddress(0x0A141E28, FALSE);
    card.SetGatewayAddress(0x0A141E01, FALSE);
    card.SetNetMask(0xFFFFFF00, FALSE);
    return frame;
  }
  std::string HttpdPath() const { return m_ftp.Root() + "/devfs:/apache/conf/httpd.conf"; }
  void PutHttpd(const std::string& text) {
    // The FTP start makes no folder for this file, so it is created here.
    std::filesystem::create_directories(m_ftp.Root() + "/devfs:/apache/conf");
    ASSERT_TRUE(devicecomm_test::WriteFile(HttpdPath(), text));
  }
  int Update(CNX_MorvessaRouter& frame) {
    uitest::ModalScript script(120000);
    // Unlike the transfers, the update is given the relay and not the Morvessa channel.
    return frame.UpdateEthernetSettings(m_relay.get());
  }

  CWatchedTransferDialogs m_windows;
  CNX_PanelTransfers* m_previousWindows = nullptr;
  CSilentProbe m_silent;
};

// Twelve characters and 188 more make a line of 200, which the rewriting has to copy in one piece.
const std::string kLongLine = "ServerAdmin " + std::string(188, 'x');
// Holds both lines that carry the frame's address, with different ports, 80 and 8080, so that a
// port lost or mixed up is noticed.
const std::string kHttpd = "# the frame's web server\nListen 127.0.0.4:80\nServerName frame5.local:8080\n"
                           "ServerRoot \"/apache\"\n" + kLongLine + "\nLoadModule x\n";

TEST_F(MorvessaEthernetTest, OverTheSerialLinkTheAddressesGoStraightToTheFrame) {
  // Set before StartWith, which chooses the engine's settings by it.
  m_bSerial = true;
  StartWith({"312"}, "web=1,1");
  PutHttpd(kHttpd);
  auto frame = ProgrammedFrame();
  EXPECT_EQ(Update(*frame), 0);
  EXPECT_EQ(ReadWholeFile(HttpdPath()), kHttpd) << "the web server's file is not touched";
  // The frame has web users, as in the next test, yet over the serial link no FTP transfer is
  // made.
  EXPECT_TRUE(Stored().empty());
  // Address, gateway and mask go out in this order, as numbers 11, 12 and 14.
  EXPECT_EQ(Bodies("J:0,5,?,2,"), (std::vector<std::string>{"J:0,5,?,2,11,10.20.30.40,", "J:0,5,?,2,12,10.20.30.1,",
                                                            "J:0,5,?,2,14,255.255.255.0,"}));
  // The line that restarts the frame, sent once; the refusals further down expect it to be
  // missing.
  EXPECT_EQ(Bodies("J:0,5,?,0,3,"), std::vector<std::string>{"J:0,5,?,0,3,AA"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ethernet Information is updated.  Router will reboot."});
  EXPECT_EQ(m_windows.shown, std::vector<std::string>{"Setting IP"});
  EXPECT_EQ(m_windows.GetSettingIPWindow(), nullptr) << "closed at the end";
  uitest::Drain();
  for (const CString& caption : uitest::VisibleWindows()) EXPECT_STRNE(caption, "Setting IP") << "left over";
}

TEST_F(MorvessaEthernetTest, AFrameWithWebUsersGetsItsWebServerRewrittenFirst) {
  StartWith({"312"}, "web=1,1");
  PutHttpd(kHttpd);
  // Another editor's update is half way through in the temporary folder
  // that every program shares: neither takes the other's copies.
  testenv::ScopedSharedTempDir shared;
  const std::string others = "# another frame's web server\nListen 10.9.9.9:80\n";
  // These are the names the rewriting uses for its own copies, oldhttpd.conf to read and
  // httpd.conf to write. Working directly in the shared folder would overwrite them.
  ASSERT_TRUE(devicecomm_test::WriteFile(shared.Path() + "/oldhttpd.conf", others));
  ASSERT_TRUE(devicecomm_test::WriteFile(shared.Path() + "/httpd.conf", others));
  auto frame = ProgrammedFrame();
  EXPECT_EQ(Update(*frame), 0);
  // The address changes in the Listen and ServerName lines and their ports stay. The other lines,
  // the long one included, come back unchanged.
  EXPECT_EQ(ReadWholeFile(HttpdPath()), "# the frame's web server\nListen 10.20.30.40:80\n"
                                        "ServerName 10.20.30.40:8080\nServerRoot \"/apache\"\n" +
                                            kLongLine + "\nLoadModule x\n");
  EXPECT_EQ(ReadWholeFile(shared.Path() + "/oldhttpd.conf"), others);
  EXPECT_EQ(ReadWholeFile(shared.Path() + "/httpd.conf"), others);
  // The file is fetched, changed on the editor's side and stored again, one transfer each way.
  EXPECT_EQ(Stored(), (std::vector<std::string>{"RETR httpd.conf", "STOR httpd.conf"}));
  const auto sent = Bodies("J:0,5,?,2,1");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], "J:0,5,?,2,11,10.20.30.40,");
  EXPECT_EQ(Bodies("J:0,5,?,0,3,"), std::vector<std::string>{"J:0,5,?,0,3,AA"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ethernet Information is updated.  Router will reboot."});
}

TEST_F(MorvessaEthernetTest, AnUnreachableWebFrameKeepsItsAddresses) {
  StartWith({"312"}, "web=1,1");
  PutHttpd(kHttpd);
  // Needed because loopback addresses do answer a real ping, so the simulated frame could not be
  // made unreachable otherwise.
  SetPingProbe(&m_silent);
  auto frame = ProgrammedFrame();
  // The update returns 0 here as well as after a success. What happened is told by the messages
  // and by the lines the frame received.
  EXPECT_EQ(Update(*frame), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Morvessa 5 has Vistrel information and therefore needs a valid ethernet connection.  The "
                            "Morvessa's active IP address 127.0.0.4 is not reachable from this computer.  Correct "
                            "problem before redownloading.",
                            "Problem updating information."}));
  // Neither an address nor the restart was sent, and the web server's file is as before: the frame
  // stays reachable under its old settings.
  EXPECT_TRUE(Bodies("J:0,5,?,2,1").empty());
  EXPECT_TRUE(Bodies("J:0,5,?,0,3,").empty());
  EXPECT_EQ(ReadWholeFile(HttpdPath()), kHttpd);
}

TEST_F(MorvessaEthernetTest, AnActiveAddressOtherThanFourDecimalPartsIsRefused) {
  StartWith({"312"}, "web=1,1");
  PutHttpd(kHttpd);
  // Changes the address the running frame reports to one with five parts; the model still holds a
  // good programmed address.
  ASSERT_TRUE(m_sim.Control("device 5 net=127.0.0.4.9,127.0.0.1,255.0.0.0"));
  auto frame = ProgrammedFrame();
  EXPECT_EQ(Update(*frame), 0);
  EXPECT_TRUE(Stored().empty()) << "no FTP with such an address";
  EXPECT_TRUE(Bodies("J:0,5,?,2,1").empty());
  // The general message alone: the address is refused for its form, without the text about an
  // unreachable frame.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Problem updating information."});
}

TEST_F(MorvessaEthernetTest, ARefusedGatewayStopsTheUpdate) {
  StartWith({"312"});
  // Answers the gateway line with 0 in the place of the result, which is a refusal. The frame has
  // no web users here, so the addresses are the first thing sent.
  ASSERT_TRUE(m_sim.Control("script J:0,5,?,2,12,* => J:0,5,!,2,12,0,10.20.30.1"));
  auto frame = ProgrammedFrame();
  EXPECT_EQ(Update(*frame), 0);
  // The address was already sent when the gateway was refused; the mask behind it and the restart
  // no longer follow.
  EXPECT_EQ(Bodies("J:0,5,?,2,1"), (std::vector<std::string>{"J:0,5,?,2,11,10.20.30.40,", "J:0,5,?,2,12,10.20.30.1,"}));
  EXPECT_TRUE(Bodies("J:0,5,?,0,3,").empty()) << "no reboot";
  EXPECT_EQ(Messages(), std::vector<std::string>{"Problem updating information."});
}

TEST_F(MorvessaEthernetTest, NoConnectionAndNoFrameAreReported) {
  {
    // Runs before StartWith, with no relay and no engine session, so the update has to stop at the
    // missing connection.
    auto frame = ProgrammedFrame();
    uitest::ModalScript script(120000);
    EXPECT_EQ(frame->UpdateEthernetSettings(nullptr), 0);
  }
  StartWith({"312"});
  // The simulator holds frame 5 alone, so there is a connection but no frame 9.
  auto missing = ProgrammedFrame(9);
  EXPECT_EQ(Update(*missing), 0);
  EXPECT_TRUE(Bodies("J:0,9,").empty());
  // Both runs add to the same list, one message each, in the order of the calls.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Cannot open connection.  Check to see if connected.",
                            "Cannot find router.  Make sure device is connected and ID is valid."}));
  EXPECT_EQ(m_windows.GetSettingIPWindow(), nullptr);
}

TEST(MorvessaHttpdConf, RewritesTheAddressLinesWholeAndCopiesTheRest) {
  const std::string folder = testenv::MakeTempDir("httpd");
  const std::string old = folder + "/oldhttpd.conf";
  // A line of 199 characters that has to be rewritten and not just copied, with its tail kept.
  const std::string longListen = "Listen 10.0.0.1:80 " + std::string(180, 'y');
  ASSERT_TRUE(devicecomm_test::WriteFile(old, "Listen 10.0.0.1:80\nServerName host\nSLA ServerName:1\n"
                                              "Sendfile on\n ServerName x:1\n" + longListen + "\nLogLevel Listen\n"));
  EXPECT_TRUE(CNX_MorvessaRouter::RewriteHttpdConf("192.168.1.9", old.c_str()));
  // The second word is replaced up to its colon and the port kept; without a colon the address
  // stands alone, as in "ServerName host". "SLA ServerName:1" and "LogLevel Listen" show that the
  // keyword also counts when it is not the first word, while the line with a leading blank is
  // copied as it is. The result is written as httpd.conf beside the source file.
  EXPECT_EQ(ReadWholeFile(folder + "/httpd.conf"),
            "Listen 192.168.1.9:80\n"
            "ServerName 192.168.1.9\n"
            "SLA 192.168.1.9:1\n"
            "Sendfile on\n"
            " ServerName x:1\n"
            "Listen 192.168.1.9:80 " + std::string(180, 'y') + "\n"
            "LogLevel 192.168.1.9\n");
  // A source file that does not exist gives FALSE.
  EXPECT_FALSE(CNX_MorvessaRouter::RewriteHttpdConf("192.168.1.9", (folder + "/none.conf").c_str()));
}

}  // namespace
