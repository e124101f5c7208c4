// The file send dialog against the engine host and the simulator's file
// store: the messages on the wire, the stored file, the failures and their
// boxes, Cancel, the keep-alive by link, and the profile's timing values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <string>

#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/comm/transfer/tests/DeviceFileFixture.h"
#include "editor/link/tests/TraceCapture.h"
#include "editor/comm/transfer/tests/DialogRecorder.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Dlg = CNX_DownloadGenericFile;

class SendFileTest : public DeviceFileTest {
 protected:
  // Runs the dialog; each message box it shows must be the next one of the
  // list (a text fragment) and is answered OK; any other fails the test.
  INT_PTR Run(Dlg& dlg, const std::vector<std::string>& boxes = {}) {
    uitest::ModalScript script(120000);
    script.Dialog(Dlg::IDD, [](CDialog&) {});
    for (const std::string& box : boxes) script.MessageBoxContaining(box.c_str(), IDOK);
    const INT_PTR result = dlg.DoModal();
    seen = script.Seen();
    return result;
  }
  std::vector<CString> seen;
};

std::string Stamp(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m-%d-%y,%H:%M:%S", &local);
  return text;
}

TEST_F(SendFileTest, SendsTheFileInPacketsAndTheDeviceStoresIt) {
  Start(TcpSettings());
  std::string bytes;
  for (int i = 0; i < 45; ++i) bytes += static_cast<char>(i * 37 + 1);
  bytes[3] = '\0';
  const std::string path = PutLocalFile("names.txt", bytes);
  const std::time_t when = 1772600767;  // a fixed modification time
  utimbuf times{when, when};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
  struct Row {
    int profileAddress;
    int setAddress;  // -1: not set
    const char* head;
  } rows[] = {{0, -1, "J+0,5,"}, {2, -1, "J+2,5,"}, {2, 0, "J+0,5,"}};
  int handle = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.head);
    WriteProfileInt("Preferences", "EditorAddress", r.profileAddress);
    Dlg dlg;
    dlg.SetDeviceAddress(5);
    dlg.SetLocalFileName(path.c_str());
    dlg.SetRemoteFileName("devfs:/names.txt");
    if (r.setAddress >= 0) dlg.SetEditorAddress(r.setAddress);
    EXPECT_EQ(Run(dlg), Dlg::kSent);
    EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), bytes);
    const std::string h = std::to_string(++handle);
    const std::string head = r.head;
    auto sent = Bodies(head);
    std::vector<std::string> expected = {head + "?,0,2D,2,devfs:/names.txt",
                                         head + ":,2,28," + h + ",", head + ":,2,28," + h + ",",
                                         head + ":,2,A," + h + ",", head + ":,4,0," + h + "," + Stamp(when),
                                         head + "?,1," + CrcHex(bytes) + "," + h + ",0"};
    ASSERT_GE(sent.size(), expected.size());
    sent.erase(sent.begin(), sent.end() - static_cast<long>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sent[i].compare(0, expected[i].size(), expected[i]), 0) << sent[i];
    EXPECT_EQ(sent[1].size() - expected[1].size(), 40u);
    EXPECT_EQ(sent[3].size() - expected[3].size(), 10u);
    EXPECT_EQ(Framing(head + "?,0,"), "prefix=1 check=none cr=1");
    EXPECT_EQ(Framing(head + ":,2,"), "prefix=1 check=none cr=1");
    EXPECT_EQ(dlg.GetState(), Dlg::kFinished);
  }
  // On an IP link the dialog sends no keep-alive of its own.
  EXPECT_TRUE(Bodies("? 9").empty());
  // The dialog's window left the engine.
  EXPECT_EQ(GetClientCount(), 1);
}

TEST_F(SendFileTest, AnEmptyFileSendsNoPacketAndCrcZero) {
  Start(TcpSettings());
  Dlg dlg;
  dlg.SetDeviceAddress(0x1A);
  dlg.SetLocalFileName(PutLocalFile("empty.txt", "").c_str());
  dlg.SetRemoteFileName("devfs:/");
  EXPECT_EQ(Run(dlg), Dlg::kSent);
  EXPECT_EQ(Bodies("J+0,1A,?,0,")[0], "J+0,1A,?,0,0,2,devfs:/empty.txt");
  EXPECT_TRUE(Bodies("J+0,1A,:,2,").empty());
  EXPECT_EQ(Bodies("J+0,1A,?,1,"), std::vector<std::string>{"J+0,1A,?,1,0,1,0"});
  struct stat st{};
  EXPECT_EQ(::stat((StoreRoot() + "/1A/devfs:/empty.txt").c_str(), &st), 0);
}

TEST_F(SendFileTest, FailuresEndWithThreeAndTheirBox) {
  Start(TcpSettings());
  const std::string path = PutLocalFile("a.txt", "hello");
  struct Row {
    const char* fault;
    const char* name;
    int id, offset;
    const char* local;
    std::string box;
    const char* caption;
  } rows[] = {
      {"refuse 7", "", 5, 0, nullptr, "", ""},
      {"silent", "", 5, 0, nullptr, "Frame 5 did not respond within the timeout period", "File Upload Error"},
      {"silent", "Studio A", 0x85, 128, nullptr, "Studio A (ID 5) did not respond within the timeout period",
       "File Upload Error"},
      // A CRC reply that says the file is bad waits out the time-out.
      {"badcrc", "", 5, 0, nullptr, "Frame 5 did not respond within the timeout period", "File Upload Error"},
      {"none", "", 5, 0, "/nonexistent/a.txt", "/nonexistent/a.txt: No such file or directory", "File Error"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fault + std::string(" ") + r.name);
    char id[8];
    std::snprintf(id, sizeof id, "%X", r.id);
    ASSERT_TRUE(m_sim.Control(std::string("store ") + id + " " + r.fault));
    // Waits that must run out are short; a refusal has all the time it needs.
    WriteProfileInt("XYFTP", "CRCTimeout", r.fault == std::string("refuse 7") ? 30 : 3);
    const size_t linesBefore = Bodies("J+").size();
    Dlg dlg;
    dlg.SetDeviceAddress(r.id);
    dlg.SetDeviceName(r.name);
    dlg.SetNumberOffset(r.offset);
    dlg.SetLocalFileName(r.local ? r.local : path.c_str());
    dlg.SetRemoteFileName("devfs:/a.txt");
    EXPECT_EQ(Run(dlg, r.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.box}),
              Dlg::kFailed);
    ASSERT_EQ(seen.size(), r.box.empty() ? 1u : 2u);
    if (!r.box.empty()) {
      EXPECT_NE(std::string(seen[1]).find(r.caption), std::string::npos) << seen[1].GetString();
    }
    EXPECT_EQ(DeviceFile(r.id, "devfs:/a.txt"), "");
    if (r.local) {
      EXPECT_EQ(Bodies("J+").size(), linesBefore);
    }
    EXPECT_EQ(GetClientCount(), 1);
  }
}

// An engine that will not take the dialog's window: the dialog says so at
// once and ends with 3, rather than wait its whole time-out for a reply
// that cannot come.
TEST_F(SendFileTest, ARefusedAttachmentIsReportedAtOnce) {
  // No engine runs, and none can be started.
  setenv("VT_CORVANE_PATH", "/nonexistent/corvane", 1);
  WriteProfileInt("XYFTP", "CRCTimeout", 600);
  Dlg dlg;
  dlg.SetDeviceAddress(5);
  dlg.SetLocalFileName(PutLocalFile("r.txt", "r").c_str());
  EXPECT_EQ(Run(dlg, {"Frame 5 cannot be reached: the router engine refused the connection."}), Dlg::kFailed);
  unsetenv("VT_CORVANE_PATH");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(std::string(seen[1]).find("File Upload Error"), std::string::npos) << seen[1].GetString();
}

TEST_F(SendFileTest, CancelWhileSendingEndsWithTwo) {
  Start(TcpSettings());
  WriteProfileInt("XYFTP", "TxInterval", 2000);
  Dlg dlg;
  dlg.SetDeviceAddress(5);
  dlg.SetLocalFileName(PutLocalFile("big.txt", std::string(400, 'x')).c_str());
  dlg.SetRemoteFileName("devfs:/big.txt");
  bool pressed = false;
  devicecomm_test::DialogRecorder rec(dlg, Dlg::IDC_STATUS);
  // Cancel once the first packet went.
  rec.onTick = [&](devicecomm_test::DialogRecorder& r) {
    if (!pressed && dlg.GetState() == Dlg::kSending && r.SawContaining("bytes sent")) {
      pressed = true;
      r.PressCancel();
    }
  };
  EXPECT_EQ(Run(dlg), Dlg::kCancelled);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(rec.Saw("20 bytes sent"));
  EXPECT_TRUE(Bodies("J+0,5,?,1,").empty());
  EXPECT_EQ(DeviceFile(5, "devfs:/big.txt"), "");
  EXPECT_EQ(GetClientCount(), 1);

  // Once the CRC request went, Cancel (Escape included) no longer ends it.
  WriteProfileInt("XYFTP", "TxInterval", 20);
  WriteProfileInt("XYFTP", "CRCTimeout", 3);
  ASSERT_TRUE(m_sim.Control("store 5 badcrc"));
  Dlg late;
  late.SetDeviceAddress(5);
  late.SetLocalFileName(PutLocalFile("late.txt", "late").c_str());
  late.SetRemoteFileName("devfs:/late.txt");
  bool cancelled = false;
  devicecomm_test::DialogRecorder lateRec(late, Dlg::IDC_STATUS);
  lateRec.onTick = [&](devicecomm_test::DialogRecorder& r) {
    if (!cancelled && late.GetState() == Dlg::kWaitCrc) {
      cancelled = true;
      EXPECT_FALSE(r.Dialog().GetDlgItem(IDCANCEL)->IsWindowEnabled());
      r.PressCancel();
    }
  };
  EXPECT_EQ(Run(late, {"Frame 5 did not respond within the timeout period"}), Dlg::kFailed);
  EXPECT_TRUE(cancelled);
}

// A CRC reply before the CRC request went out is shown and not taken: the
// transfer goes on to the end and the device's real answer ends it.
TEST_F(SendFileTest, AnEarlyCrcReplyIsShownAndNotTaken) {
  Start(TcpSettings());
  // Packets far apart: the early reply arrives long before the last one.
  WriteProfileInt("XYFTP", "TxInterval", 2000);
  const std::string bytes(200, 'q');
  Dlg dlg;
  dlg.SetDeviceAddress(5);
  dlg.SetLocalFileName(PutLocalFile("q.txt", bytes).c_str());
  dlg.SetRemoteFileName("devfs:/q.txt");
  bool sent = false;
  devicecomm_test::DialogRecorder rec(dlg, Dlg::IDC_STATUS);
  rec.onTick = [&](devicecomm_test::DialogRecorder&) {
    if (!sent && dlg.GetState() == Dlg::kSending) {
      sent = true;
      m_sim.Control("send J+0,5,!,1,1,1");
    }
  };
  EXPECT_EQ(Run(dlg, {"Unexpected CRC Message Received\n(State = 00000007)"}), Dlg::kSent);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(std::string(seen[1]).find("File Download Error"), std::string::npos) << seen[1].GetString();
  EXPECT_EQ(Bodies("J+0,5,:,2,").size(), 10u);
  EXPECT_EQ(DeviceFile(5, "devfs:/q.txt"), bytes);
}

// On a busy editor the device's answer to a request comes in while the
// request is still being handed to the engine. A file fetched and sent
// straight back, as the panels do with their configuration: the fetch ends
// on its check and the send takes the CRC reply to its own request.
TEST_F(SendFileTest, AFileFetchedAndSentBackOnABusyEditorTakesEachReply) {
  Start(TcpSettings());
  std::string bytes;
  for (int i = 0; i < 150; ++i) bytes += static_cast<char>(i * 7);
  PutDeviceFile(5, "devfs:/sysconfig.xml", bytes);
  const std::string local = DbPath("sysconfig.xml");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    BusyMessageThread busy;
    {
      CDownloadFileDlg fetch("sysconfig.xml", 0, 5, 0, 0);
      fetch.SetDeviceFolder("devfs:/");
      fetch.SetLocalPath(local.c_str());
      uitest::ModalScript script(120000);
      script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
      ASSERT_EQ(fetch.DoModal(), IDOK);
    }
    ASSERT_EQ(ReadWholeFile(local), bytes);
    bytes += static_cast<char>(0x80 + round);
    PutLocalFile("sysconfig.xml", bytes);
    Dlg send;
    send.SetDeviceAddress(5);
    send.SetLocalFileName(local.c_str());
    send.SetRemoteFileName("devfs:/sysconfig.xml");
    // No box: a reply taken for an early one would show one.
    EXPECT_EQ(Run(send), Dlg::kSent);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(send.GetState(), Dlg::kFinished);
    EXPECT_EQ(DeviceFile(5, "devfs:/sysconfig.xml"), bytes);
    EXPECT_GT(busy.Slices(), 0);
  }
  EXPECT_EQ(GetClientCount(), 1);
}

// On the serial link a "? 9" follows every waiting tick; on IP none does.
TEST_F(SendFileTest, KeepAliveFollowsEachWaitingTickOnTheSerialLink) {
  Start(SerialSettings());
  WriteProfileInt("XYFTP", "CRCTimeout", 3);
  ASSERT_TRUE(m_sim.Control("store 5 silent"));
  Dlg dlg;
  dlg.SetDeviceAddress(5);
  dlg.SetLocalFileName(PutLocalFile("k.txt", "k").c_str());
  dlg.SetRemoteFileName("devfs:/k.txt");
  EXPECT_EQ(Run(dlg, {"Frame 5 did not respond within the timeout period"}), Dlg::kFailed);
  // One on attaching, one after each of the six ticks of the 3 s wait.
  EXPECT_EQ(Bodies("? 9").size(), 7u);
  EXPECT_EQ(Framing("? 9"), "prefix=1 check=none cr=1");
}

TEST_F(SendFileTest, ProfileTimingValuesAreBounded) {
  Start(TcpSettings());
  struct Row {
    int size, interval, ready, timeout;
    int expSize, expInterval, expReady, expTimeout;
    std::vector<std::string> logged;
  } rows[] = {
      {40, 0, 5, 30, 31, 1, 500, 30000, {"TxPacketSize 40 reads as 31", "TxInterval 0 reads as 1"}},
      {0, -3, 2, 4, 20, 1, 200, 4000, {"TxPacketSize 0 reads as 20", "TxInterval -3 reads as 1"}},
      {31, 20, 5, 30, 31, 20, 500, 30000, {}},
      {1, 7, 1, 1, 1, 7, 100, 1000, {}},
      // A step of nothing would never reach the time-out; a time-out of
      // nothing or past a day is held too.
      {31, 20, 0, 0, 31, 20, 100, 1000, {}},
      {31, 20, -4, 90000, 31, 20, 100, 86400000, {}},
      {31, 20, 100000, 30, 31, 20, 60000, 30000, {}},
  };
  TraceCapture trace;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.size);
    TraceCapture::Lines().clear();
    WriteProfileInt("XYFTP", "TxPacketSize", r.size);
    WriteProfileInt("XYFTP", "TxInterval", r.interval);
    WriteProfileInt("XYFTP", "FrameReadyInterval", r.ready);
    WriteProfileInt("XYFTP", "CRCTimeout", r.timeout);
    Dlg dlg;
    dlg.SetDeviceAddress(5);
    dlg.SetLocalFileName(PutLocalFile("p.txt", "p").c_str());
    uitest::ModalScript script(60000);
    script.Dialog(Dlg::IDD, [](CDialog& d) { d.EndDialog(IDCANCEL); });
    dlg.DoModal();
    EXPECT_EQ(dlg.GetPacketSize(), r.expSize);
    EXPECT_EQ(dlg.GetPacketInterval(), r.expInterval);
    EXPECT_EQ(dlg.GetWaitInterval(), r.expReady);
    EXPECT_EQ(dlg.GetCrcTimeout(), r.expTimeout);
    size_t found = 0;
    for (const std::string& l : TraceCapture::Lines())
      if (l.find("reads as") != std::string::npos) ++found;
    EXPECT_EQ(found, r.logged.size());
    for (const std::string& text : r.logged) EXPECT_TRUE(trace.Said(text)) << text;
  }
}

}  // namespace
