// The master-control devices on the wire: the socket channel's attempts
// and modes, the frame's live items, download and upload, and the panel
// exchange, against the simulated frame and panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/devices/NX_DeviceSequence.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlReplyReceiver.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Channel = CNX_MasterControlSocketDnldInterface;
using PanelManager = CNX_MasterControlPanelDnldManager;
using mctest::McSim;

// A window that keeps what it is told: the command-sent notices (aborting
// the channel after a number of them), the poll progress messages and the
// panel exchange's codes.
class CListener : public CWnd {
 public:
  // The notices reach this class as window messages, so it needs a real window. It is created
  // without a parent and destroyed in the destructor if it still exists.
  CListener() {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "listener", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~CListener() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  int commands = 0;
  int abortAfter = -1;
  Channel* channel = nullptr;
  std::vector<int> codes;
  std::vector<std::string> progress;

 protected:
  // A message handled here returns TRUE with a result of 0, and anything else goes on to CWnd.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    *pResult = 0;
    if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
      // The count goes up before it is compared, so abortAfter = 100 aborts during the hundredth
      // notice. The default of -1 never matches, because the first count compared is 1.
      if (++commands == abortAfter && channel) channel->SetAbort(TRUE);
      return TRUE;
    }
    if (message == PanelManager::WM_PANEL_PROGRESS) {
      // lParam points to a block of ints, and the third one is the exchange's code. It is copied
      // while the message is handled, so the pointer is not kept.
      const int* p = reinterpret_cast<const int*>(lParam);
      codes.push_back(p[2]);
      return TRUE;
    }
    if (message == 0x540) {
      // wParam gives the length of the text, so the string is built by count and does not look for
      // a terminating zero.
      progress.push_back("host " + std::string(reinterpret_cast<const char*>(lParam), wParam));
      return TRUE;
    }
    if (message == 0x541) {
      char text[32];
      std::snprintf(text, sizeof text, "address %08lX", static_cast<unsigned long>(lParam));
      progress.emplace_back(text);
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
};

class CRecorder : public CNX_MasterControlReplyReceiver {
 public:
  void OnReply(const BYTE* pReply, int nLength) override {
    // Replies are kept by length, because a reply may hold zero bytes that would cut a C string
    // short.
    replies.emplace_back(reinterpret_cast<const char*>(pReply), static_cast<size_t>(nLength));
  }
  std::vector<std::string> replies;
};

class McDeviceLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
  void TearDown() override {
    // A null value removes the entry, so a port set by UsePort does not reach the next test.
    WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr);
    SetTimeScale(m_scale);
  }
  // Tests that go through a frame or a panel set the port here. Tests that open a channel
  // themselves hand the simulator's port to Open.
  void UsePort(int port) { WriteProfileInt("DeviceNetwork", "MasterControlPort", port); }
  // A stored frame reached at 127.0.0.1 under the name FRAME1.
  static void AimAtLoopback(CNX_MasterControlFrame& frame) {
    // The whole table is read, changed in entry 0 and set again, so the other entries keep their
    // values.
    McNetworkTable table;
    frame.GetNetworkTable(table);
    table.entries[0].address = mctest::kLoopback;
    frame.SetNetworkTable(table);
    // The bytes are thrown away. The call is made for what storing does to the frame itself.
    StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  }
  // A port nobody listens on.
  static int ClosedPort() {
    // A simulator is started just to learn a port that was free a moment ago. If it does not
    // start, port 1 is given instead.
    McSim sim;
    if (!sim.Start()) return 1;
    const int port = sim.Port();
    return port;  // the simulator ends with the scope
  }

  // The context comes before the scope that refers to it, since members are built in this order.
  // The time scale is taken before the test body runs, which lets TearDown put it back after a
  // test has changed it.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  double m_scale = GetTimeScale();
};

// ---- the channel

TEST_F(McDeviceLinkTest, ASilentFrameCostsThreeAttemptsOnThreeConnections) {
  SetTimeScale(0.1);
  McSim sim;
  // Silent from its first packet on, the simulator still accepts connections and logs what it
  // gets, which is how the attempts can be counted.
  ASSERT_TRUE(sim.Start(R"({"silent_from": 1})"));
  Channel channel(nullptr);
  channel.Open(mctest::kLoopback, sim.Port(), 0);
  // The text takes bytes 0 to 11, the four data bytes at 12 to 15 stay zero from the initialiser,
  // and the end mark goes to 16 to 18. That makes the 19 bytes handed to Transfer. The copy's
  // fourth byte is the terminating zero, which is not sent.
  BYTE packet[256] = "~R0022600004";
  std::memcpy(packet + 16, "\\00", 4);
  int reply = 0;
  EXPECT_EQ(channel.Transfer(packet, 19, sizeof(packet), &reply), 0);
  // The count is of attempts made and includes the first one: three here, and one in the next
  // test, where no connection comes about.
  EXPECT_EQ(channel.GetRetryCount(), 3);
  // The simulator notes each connection and packet as it takes them.
  uitest::WaitFor([&] { return sim.Codes('R').size() >= 3 && sim.Connections() >= 3; });
  EXPECT_EQ(sim.Codes('R'), (std::vector<int>{226, 226, 226}));
  EXPECT_EQ(sim.Connections(), 3);
}

TEST_F(McDeviceLinkTest, AFrameThatCannotBeReachedCostsOneAttempt) {
  Channel channel(nullptr);
  channel.Open(mctest::kLoopback, ClosedPort(), 0);
  BYTE packet[256] = "~R0022600004";
  std::memcpy(packet + 16, "\\00", 4);
  int reply = 0;
  EXPECT_EQ(channel.Transfer(packet, 19, sizeof(packet), &reply), 0);
  // A refused connection ends the transfer at once. Another attempt is made only after a connected
  // frame has failed to answer.
  EXPECT_EQ(channel.GetRetryCount(), 1);
}

TEST_F(McDeviceLinkTest, TransferModes) {
  McSim sim;
  ASSERT_TRUE(sim.Start("{}", R"({"frames": [{"address": "10.1.2.3", "name": "MCR", "state": 1}]})"));
  Channel channel(nullptr);
  channel.Open(mctest::kLoopback, sim.Port(), 1);
  EXPECT_EQ(channel.GetTransferMode(), 1);
  // Mode 2 is not accepted and leaves the channel in the mode it had, which is 1.
  channel.SetTransferMode(2);
  EXPECT_EQ(channel.GetTransferMode(), 1);
  channel.SetTransferMode(0);
  EXPECT_EQ(channel.GetTransferMode(), 0);
  // Back to mode 1, in which Transfer returns without the reply and the reply comes later.
  channel.SetTransferMode(1);

  // Without a receiver the reply is dropped.
  BYTE query[32] = "~F20\\00";
  // The length given is 32, the whole buffer, although the text ends after seven bytes. The rest
  // is zeros.
  EXPECT_EQ(channel.Transfer(query, 32), 1);
  uitest::WaitFor([&] { return sim.Packets().size() == 1; });
  // The dropped reply gets time to arrive here. Otherwise it could still be under way when the
  // recorder is set below and be taken for the answer to the second query.
  uitest::Drain(200);
  EXPECT_EQ(channel.OnAsyncReply(), 0);

  // With one it arrives through message 0x5C2.
  CRecorder recorder;
  // The receiver is set before the query goes out, so the reply cannot come too early for it.
  channel.SetReceiver(&recorder);
  BYTE again[32] = "~F20\\00";
  EXPECT_EQ(channel.Transfer(again, 32), 1);
  ASSERT_TRUE(uitest::WaitFor([&] { return !recorder.replies.empty(); }));
  // The two digits after F20 are the number of frames, one in the simulated panel.
  EXPECT_EQ(recorder.replies[0], "~F2001\\00");
  // The recorder is declared after the channel and is destroyed first, so the channel must let go
  // of it here.
  channel.SetReceiver(nullptr);
}

TEST_F(McDeviceLinkTest, AChannelOutlivesTheWindowItWasMadeIn) {
  // A panel's channel lives with the panel, which may outlive the
  // document's view that was its parent.
  auto parent = std::make_unique<CListener>();
  auto channel = std::make_unique<Channel>(parent.get());
  EXPECT_NE(channel->GetSafeHwnd(), HWND{});
  // The parent window goes first and its pending messages are run. The channel is then used and
  // destroyed without it, and the test passes if both steps get through.
  parent.reset();
  uitest::Drain(10);
  channel->SetTransferMode(1);
  channel.reset();
}

// ---- the frame

TEST_F(McDeviceLinkTest, LiveItems) {
  McSim sim;
  ASSERT_TRUE(sim.Start(R"({"busy_reads": 2})"));
  UsePort(sim.Port());
  CNX_MasterControlFrame frame;
  AimAtLoopback(frame);

  BYTE buffer[255] = {0};
  // Item 207 is refused without a message. Items 1 and 2 are refused with the message box,
  // although the simulator could be reached, and the check below shows that none of the three sent
  // a packet.
  EXPECT_FALSE(frame.SendLiveCommand(207, buffer, 255));
  for (int item : {1, 2}) {
    uitest::ModalScript script;
    script.MessageBox("Communication Error", "Failed to access the target frame @ 127.0.0.1", IDOK);
    EXPECT_FALSE(frame.SendLiveCommand(item, buffer, 255)) << item;
  }
  EXPECT_TRUE(sim.Packets().empty());

  McTimeDisplay display;
  frame.GetTimeDisplay(display);
  // This value is the data expected in the first packet below, "2a". The argument 9 of SendItem205
  // does not show up there.
  display.settings[2] = 0x2A;
  frame.SetTimeDisplay(display);
  frame.CloseLiveConnection();  // the live image is taken at the first item
  EXPECT_TRUE(frame.SendItem205(9));
  EXPECT_TRUE(frame.SendItem206());
  EXPECT_TRUE(frame.SendItem200(3, 0x1234));
  int value = -1;
  // Item 300 reads back what item 200 has just set for the same index.
  EXPECT_TRUE(frame.QueryItem300(3, value));
  EXPECT_EQ(value, 0x1234);
  // With busy_reads at 2 the first two queries give 1 and the third gives 0. The second result is
  // not checked.
  EXPECT_TRUE(frame.QueryItem101(value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(frame.QueryItem101(value));
  EXPECT_TRUE(frame.QueryItem101(value));
  EXPECT_EQ(value, 0);
  // Settings 0 - 11 (one per operation standard): 12 is refused with the
  // range message, not taken for an unreachable frame, and nothing goes.
  for (int nIndex : {12, 13, -1}) {
    const std::string said = "Genlock setting " + std::to_string(nIndex) + " is out of range: 0 - 11";
    uitest::ModalScript script;
    // Two boxes are scripted, one for the refused send and one for the refused query.
    script.MessageBox("Genlock range error", said.c_str(), IDOK).MessageBox("Genlock range error", said.c_str(), IDOK);
    EXPECT_FALSE(frame.SendItem200(nIndex, 1)) << nIndex;
    EXPECT_FALSE(frame.QueryItem301(nIndex, value)) << nIndex;
  }
  const std::vector<mctest::Packet> packets = sim.Packets();
  // The queries may be logged as well, so the number of packets is only bounded from below. The
  // three sends come first and are checked by position.
  ASSERT_GE(packets.size(), 3u);
  EXPECT_EQ(packets[0].code, 54);
  EXPECT_EQ(packets[0].hex, "2a");
  EXPECT_EQ(packets[1].code, 57);
  EXPECT_EQ(packets[1].hex, "01");
  EXPECT_EQ(packets[2].code, 42);
  // Index and value go as two bytes each with the high byte first: 3 gives 0003 and 0x1234 gives
  // 1234.
  EXPECT_EQ(packets[2].hex, "00031234");
}

TEST_F(McDeviceLinkTest, UploadTellsTheProgressWindowAndReplacesOnlyWhatDiffers) {
  McSim sim;
  ASSERT_TRUE(sim.Start(R"({"options": [105]})"));
  UsePort(sim.Port());
  CListener progress;

  // The frame's own configuration back from the frame changes nothing and
  // runs no derivation (a GPO of function 275 would set the first virtual
  // keyer reference).
  CNX_MasterControlFrame frame;
  AimAtLoopback(frame);
  McGpioEntry gpo[36];
  frame.GetGpoTable(gpo);
  // Entry 4 of the table is the index the derived keyer reference must show at the end of this
  // test.
  gpo[4].function = 275;
  frame.SetGpoTable(gpo);
  frame.SetEmbedEnabled(1);  // the embed bytes go as they are
  Channel channel(nullptr);
  ASSERT_EQ(frame.Download(&channel), 0);
  // The copy is taken after the download, so a change made by the download itself would not count
  // as a difference.
  const CCfgMasterControl before = frame.GetConfiguration();
  ASSERT_EQ(frame.Upload(&channel, progress.GetSafeHwnd()), 0);
  EXPECT_TRUE(frame.GetConfiguration() == before);
  // Kind 0 means no reference was set, so the derivation did not run.
  EXPECT_EQ(frame.GetVirtualKeyerGpio(0, 0).kind, 0);
  // The window is told the address before the host name, each of them once.
  EXPECT_EQ(progress.progress, (std::vector<std::string>{"address 0100007F", "host FRAME1"}));

  // Another frame at the same address takes it, with the derivations.
  CNX_MasterControlFrame other;
  AimAtLoopback(other);
  // Without a progress window the upload runs in the same way.
  ASSERT_EQ(other.Upload(&channel, 0), 0);
  EXPECT_EQ(other.GetVirtualKeyerGpio(0, 0).kind, 1);
  EXPECT_EQ(other.GetVirtualKeyerGpio(0, 0).index, 4);
}

TEST_F(McDeviceLinkTest, FailedUploads) {
  SetTimeScale(0.1);
  {
    // No answer to the operation standard: not found.
    UsePort(ClosedPort());
    CNX_MasterControlFrame frame;
    AimAtLoopback(frame);
    Channel channel(nullptr);
    uitest::ModalScript script;
    script.MessageBox("Communication Error", "Failed to access the target frame @ 127.0.0.1", IDOK);
    // The result -4 stands for a frame that was not found, and the message names it by address.
    // The case below ends with -2 and a message that gives the host name.
    EXPECT_EQ(frame.Upload(&channel, 0), -4);
  }
  {
    // The frame falls silent in the middle: the transfer failed.
    McSim sim;
    // Five packets are answered and the sixth is not, so the upload has begun when it fails.
    ASSERT_TRUE(sim.Start(R"({"silent_from": 6})"));
    UsePort(sim.Port());
    CNX_MasterControlFrame frame;
    AimAtLoopback(frame);
    const CCfgMasterControl before = frame.GetConfiguration();
    Channel channel(nullptr);
    uitest::ModalScript script;
    script.MessageBox("Communication Error", "Failed to upload the target frame @ FRAME1", IDOK);
    EXPECT_EQ(frame.Upload(&channel, 0), -2);
    // What had arrived before the failure must not be left in the frame's configuration.
    EXPECT_TRUE(frame.GetConfiguration() == before);
  }
}

// The document's devices: a frame and its Vestra ABA panel after it.
class CDocumentDevices : public CNX_DeviceSequence {
 public:
  // The walk ends as soon as the callback returns false.
  void WalkDevices(const std::function<bool(CNX_DownloadableDevice*)>& fn) const override {
    for (CNX_DownloadableDevice* p : devices)
      if (!fn(p)) return;
  }
  // The pointers are not owned. The devices live in the test that fills the list.
  std::vector<CNX_DownloadableDevice*> devices;
};
// The provider passed below is a lambda without captures, so it reaches the list through this
// pointer.
const CDocumentDevices* g_pDocumentDevices = nullptr;

TEST_F(McDeviceLinkTest, ADownloadTakesTheBuddyPanelsId) {
  McSim sim;
  ASSERT_TRUE(sim.Start());
  UsePort(sim.Port());
  CNX_MasterControlFrame frame;
  AimAtLoopback(frame);
  CNX_VestraABAPanel panel;
  panel.SetPanelId(42);
  CDocumentDevices devices;
  // The panel stands directly after the frame, and it is from this sequence that the frame learns
  // the panel's id.
  devices.devices = {&frame, &panel};
  g_pDocumentDevices = &devices;
  CNX_MasterControlFrame::SetDeviceSequenceProvider([]() -> const CNX_DeviceSequence* { return g_pDocumentDevices; });
  Channel channel(nullptr);
  // This is an EXPECT and not an ASSERT, so a failed download still goes on to remove the
  // provider, which would otherwise outlast the devices on this stack.
  EXPECT_EQ(frame.Download(&channel), 0);
  CNX_MasterControlFrame::SetDeviceSequenceProvider(nullptr);
  std::string panelId;
  // If no such packet was sent, the text stays empty and the comparison fails. Id 42 is 2a in
  // hexadecimal.
  for (const mctest::Packet& p : sim.Packets())
    if (p.letter == 'W' && p.code == 61) panelId = p.hex;
  EXPECT_EQ(panelId, "2a");
}

TEST_F(McDeviceLinkTest, CancelInTheMiddleOfADownload) {
  McSim sim;
  ASSERT_TRUE(sim.Start());
  UsePort(sim.Port());
  CNX_MasterControlFrame frame;
  AimAtLoopback(frame);
  Channel channel(nullptr);
  CListener listener;
  // The channel is aborted from inside the hundredth command-sent notice, while Download is still
  // running.
  listener.abortAfter = 100;
  listener.channel = &channel;
  channel.SetNotifyWindow(&listener);
  EXPECT_EQ(frame.Download(&channel), -2);
  // The operation standard on the live connection, then the hundred
  // exchanges before the cancel, and nothing after it.
  uitest::Drain(200);
  EXPECT_EQ(sim.Packets().size(), 101u);
  EXPECT_EQ(listener.commands, 100);
}

// ---- the panel exchange

TEST(PanelReplyTextTest, ATildeFirstAndABackslashWithinThirtyTwoBytes) {
  // One reply, whether it must be accepted, and the text between the tilde and the backslash.
  struct Case {
    std::string reply;
    bool accepted;
    std::string text;
  };
  // The two long cases pin the limit. With 27 letters x the backslash is the 32nd byte and the
  // reply is accepted, and with 28 it is the 33rd and the reply is refused. The binary case gives
  // its length of 11 explicitly, since the zeros in the address would end a C string.
  const Case cases[] = {
      {"~F2002\\00", true, "F2002"},
      {std::string("~C 1\x7f\x00\x00\x01\\00", 11), true, std::string("C 1\x7f\x00\x00\x01", 7)},
      {"F2002\\00", false, ""},
      {"~F20" + std::string(27, 'x') + "\\00", true, "F20" + std::string(27, 'x')},
      {"~F20" + std::string(28, 'x') + "\\00", false, ""},
      {"~F2002", false, ""},
  };
  for (const Case& c : cases) {
    char text[40];
    int length = -1;
    const bool accepted = PanelManager::ExtractReplyText(reinterpret_cast<const BYTE*>(c.reply.data()),
                                                         static_cast<int>(c.reply.size()), text, sizeof text, &length);
    EXPECT_EQ(accepted, c.accepted) << c.reply;
    // The text is compared only for accepted replies, as nothing is expected of the buffer after a
    // refusal.
    if (accepted && c.accepted) {
      EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.text) << c.reply;
    }
  }
}

class PanelExchangeTest : public McDeviceLinkTest {
 protected:
  // The channel is opened in mode 1, so the panel's answers come as messages, and the codes are
  // read after waiting for them.
  bool Start(const std::string& panel) {
    if (!m_sim.Start("{}", panel)) return false;
    m_channel.Open(mctest::kLoopback, m_sim.Port(), 1);
    m_manager.SetInterface(&m_channel);
    m_manager.SetNotifyWindow(&m_listener);
    return true;
  }
  bool WaitForCode(int code) {
    // Only the latest code is looked at, so this suits the code that ends an exchange. A code in
    // the middle may be overtaken before it is seen.
    return uitest::WaitFor([&] { return !m_listener.codes.empty() && m_listener.codes.back() == code; });
  }

  // Members are destroyed from the last to the first, so the manager goes before the channel it
  // was given, and the channel before the simulator.
  McSim m_sim;
  Channel m_channel{nullptr};
  PanelManager m_manager;
  CListener m_listener;
};

TEST_F(PanelExchangeTest, ReadingATableOfTwoFrames) {
  ASSERT_TRUE(Start(R"({"frames": [{"address": "10.0.0.7", "name": "FRAME1", "state": 1},
                                   {"address": "10.0.0.8", "name": "FRAME2", "state": 2}]})"));
  m_manager.ReadAssignedFrames();
  ASSERT_TRUE(WaitForCode(PanelManager::kTableDone));
  // The first frame takes 21, 22 and 23. After the last one 24 comes in place of 23 and ends the
  // read.
  EXPECT_EQ(m_listener.codes, (std::vector<int>{20, 21, 22, 23, 21, 22, 24}));
  std::vector<std::string> sent;
  for (const mctest::Packet& p : m_sim.Packets()) sent.push_back(std::string(1, p.letter) + std::to_string(p.code) + " " + p.hex);
  // The count is asked for without data. The later queries carry a frame index from 0 as two ASCII
  // digits, so 3030 is "00" and 3031 is "01".
  EXPECT_EQ(sent, (std::vector<std::string>{"F20 ", "F21 3030", "F22 3030", "F23 3030", "F21 3031", "F22 3031",
                                            "F23 3031"}));
  McAssignedFrame frames[16];
  ASSERT_EQ(m_manager.GetEntries(frames), 2);
  EXPECT_EQ(frames[0].address, 0x0700000Au);
  EXPECT_STREQ(frames[1].name, "FRAME2");
  EXPECT_EQ(frames[1].state, 2);
}

// A copy of a panel whose exchange is live makes its own: dropping the copy
// leaves the panel's exchange whole and still talking to the panel.
TEST_F(PanelExchangeTest, ACopiedPanelLeavesTheOriginalsLiveExchangeWhole) {
  // The simulator is started directly and not through Start, because the panel makes its own
  // channel from the saved address and the port in the profile.
  ASSERT_TRUE(m_sim.Start("{}", R"({"frames": [{"address": "10.0.0.7", "name": "FRAME1", "state": 1}]})"));
  UsePort(m_sim.Port());
  CNX_MasterControlPanel panel;
  McNetworkEntry saved = panel.GetSavedNetworkEntry();
  saved.address = mctest::kLoopback;
  panel.SetSavedNetworkEntry(saved);
  PanelManager* pOwn = panel.GetPanelManager();
  ASSERT_NE(pOwn, nullptr);
  {
    CNX_MasterControlPanel copy = panel;
    EXPECT_TRUE(copy == panel);
    EXPECT_EQ(*copy.GetSavedAddress(), mctest::kLoopback);
    // Asking the copy for its manager makes sure it has an exchange of its own to take down at the
    // end of this block.
    EXPECT_NE(copy.GetPanelManager(), pOwn);
  }
  ASSERT_EQ(panel.GetPanelManager(), pOwn);
  pOwn->SetNotifyWindow(&m_listener);
  pOwn->ReadAssignedFrames();
  ASSERT_TRUE(WaitForCode(PanelManager::kTableDone));
  McAssignedFrame frames[16];
  ASSERT_EQ(pOwn->GetEntries(frames), 1);
  EXPECT_STREQ(frames[0].name, "FRAME1");
}

// An address octet of 92 is a backslash byte in the reply, and 92.48.48
// reads as the reply's end mark: the address is read by count, and the
// frames after it are asked for and read.
TEST_F(PanelExchangeTest, AddressesHoldingTheOctet92AreReadAndTheFramesAfterThem) {
  ASSERT_TRUE(Start(R"({"frames": [{"address": "10.0.91.7", "name": "A", "state": 1},
                                   {"address": "192.168.92.7", "name": "B", "state": 2},
                                   {"address": "92.0.93.7", "name": "C", "state": 3},
                                   {"address": "92.48.48.7", "name": "E", "state": 0},
                                   {"address": "10.0.93.7", "name": "D", "state": 1}]})"));
  m_manager.ReadAssignedFrames();
  // The wait also ends on a bad reply, so a misread address shows up as a wrong list of codes and
  // not as a wait that runs out.
  ASSERT_TRUE(uitest::WaitFor([&] {
    return !m_listener.codes.empty() &&
           (m_listener.codes.back() == PanelManager::kTableDone || m_listener.codes.back() == PanelManager::kBadReply);
  }));
  // Five frames give four rounds of 21, 22, 23 and a last one of 21, 22, 24.
  EXPECT_EQ(m_listener.codes, (std::vector<int>{20, 21, 22, 23, 21, 22, 23, 21, 22, 23, 21, 22, 23, 21, 22, 24}));
  McAssignedFrame frames[16];
  ASSERT_EQ(m_manager.GetEntries(frames), 5);
  // 92.48.48.7 begins with the bytes of the reply's end mark, "\00".
  const std::uint32_t addresses[] = {0x075B000Au, 0x075CA8C0u, 0x075D005Cu, 0x0730305Cu, 0x075D000Au};
  const char* names[] = {"A", "B", "C", "E", "D"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].address, addresses[i]);
    EXPECT_STREQ(frames[i].name, names[i]);
    // The states above are 1, 2, 3, 0, 1, which is (i + 1) % 4.
    EXPECT_EQ(frames[i].state, (i + 1) % 4);
  }
}

TEST_F(PanelExchangeTest, ACountAboveSixteenEndsTheRead) {
  ASSERT_TRUE(Start(R"({"count": 17})"));
  m_manager.ReadAssignedFrames();
  ASSERT_TRUE(WaitForCode(PanelManager::kBadReply));
  // With a null array the call just gives the number of entries.
  EXPECT_EQ(m_manager.GetEntries(nullptr), 0);
  uitest::Drain(100);
  // The one packet is the query for the count. No frame is asked for after it.
  EXPECT_EQ(m_sim.Packets().size(), 1u);
}

TEST_F(PanelExchangeTest, Identity) {
  ASSERT_TRUE(Start("{}"));
  McNetworkEntry entry{};
  entry.address = 0x0302000A;  // 10.0.2.3
  // The name has 30 characters, five more than are sent, so the expected bytes end with 59, the
  // letter Y.
  std::strcpy(entry.hostName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  m_manager.SetPanelNetworkEntry(entry);
  m_manager.SetPanelIdentity();
  ASSERT_TRUE(WaitForCode(PanelManager::kIdentitySet));
  // The first code follows the address and the second the name, which completes the identity.
  EXPECT_EQ(m_listener.codes, (std::vector<int>{254, 253}));
  const std::vector<mctest::Packet> packets = m_sim.Packets();
  ASSERT_EQ(packets.size(), 2u);
  // The octets go out in reading order, lowest byte of the number first.
  EXPECT_EQ(packets[0].hex, "0a000203");
  // The first 25 characters of a longer name.
  EXPECT_EQ(packets[1].hex, "4142434445464748494a4b4c4d4e4f50515253545556575859");
}

TEST_F(PanelExchangeTest, AnIdentityReplyThatIsNoEchoSendsNoName) {
  // The reply has the right form, but its four bytes are not the address that was sent.
  ASSERT_TRUE(Start(R"({"identity_reply": "~C 1XXXX\\00"})"));
  McNetworkEntry entry{};
  entry.address = 0x0302000A;
  std::strcpy(entry.hostName, "PANEL9");
  m_manager.SetPanelNetworkEntry(entry);
  m_manager.SetPanelIdentity();
  ASSERT_TRUE(WaitForCode(PanelManager::kBadReply));
  uitest::Drain(100);
  // The one packet carries the address. The name is held back until the address has been echoed.
  EXPECT_EQ(m_sim.Packets().size(), 1u);
}

TEST_F(McDeviceLinkTest, APanelThatCannotBeReachedIsReported) {
  SetTimeScale(0.1);
  Channel channel(nullptr);
  channel.Open(mctest::kLoopback, ClosedPort(), 1);
  PanelManager manager;
  manager.SetInterface(&channel);
  uitest::ModalScript script;
  // The script must stand before the call, because the box is expected while ReadAssignedFrames
  // runs and no wait follows it.
  script.MessageBox("Communication Error", "Failed to access the target panel \nIP address: 127.0.0.1", IDOK);
  manager.ReadAssignedFrames();
  EXPECT_EQ(manager.GetEntries(nullptr), 0);
}

TEST_F(PanelExchangeTest, AddAndRemove) {
  ASSERT_TRUE(Start(R"({"force": {"17": 17}})"));
  McAssignedFrame frame{};
  frame.address = 0x0900000A;
  std::strcpy(frame.name, "NEWONE");
  // The entry stays current after the add, and the remove below works on the same one.
  m_manager.SetCurrentEntry(frame);
  m_manager.AddAssignedFrame();
  // The wait is for a number of codes, as each of the two operations reports two.
  ASSERT_TRUE(uitest::WaitFor([&] { return m_listener.codes.size() == 2; }));
  EXPECT_EQ(m_listener.codes, (std::vector<int>{16, 13}));
  m_manager.RemoveAssignedFrame();
  ASSERT_TRUE(uitest::WaitFor([&] { return m_listener.codes.size() == 4; }));
  EXPECT_EQ(m_listener.codes, (std::vector<int>{16, 13, 15, 17}));
  std::vector<std::string> sent;
  for (const mctest::Packet& p : m_sim.Packets()) sent.push_back(std::to_string(p.code) + " " + p.hex);
  // Both operations send the address first and then the name. The item numbers are not the codes
  // told to the window: adding sends 14 and 15 and reports 16 and 13.
  EXPECT_EQ(sent, (std::vector<std::string>{"14 0a000009", "15 4e45574f4e45", "16 0a000009", "17 4e45574f4e45"}));
}

}  // namespace
