// The device command channel against the real engine host and the router
// simulator with its device table: what reaches the queue, the framing of
// the commands, and every device query and setting, on the scaled clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "engine/EngineCodes.h"
#include "engine/MandatedWaits.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/win/Messages.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

// What the device poll would be told.
class CPollRecorder : public CNX_DevicePollSink {
 public:
  void OnTypeAnnouncement(const DeviceTypeAnnouncement& a) override { types.push_back(a); }
  void OnFrameReply(const FrameThreadReply& r) override { frames.push_back(r); }
  void OnPanelReply(const PanelAnswer& a) override { panels.push_back(a); }
  void OnFrameDefinition(const FrameSlotRecord& r) override { slots.push_back(r); }
  std::vector<DeviceTypeAnnouncement> types;
  std::vector<FrameThreadReply> frames;
  std::vector<PanelAnswer> panels;
  std::vector<FrameSlotRecord> slots;
};

class DeviceChannelTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    // Replies may be 4 s apart, a whole wait lasts 8 s (program time).
    UseFixedWaits(4, 8);
  }
  void TearDown() override {
    m_channel.reset();
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    Channel::CloseCommandLog();
    Channel::SetWaitSettings(Channel::WaitSettings());
    LiveTest::TearDown();
  }

  // The simulator with these device-table lines, the engine on TCP, the
  // relay window and an attached channel (editor address 0).
  void Start(const std::string& devices, const CEngineSettingsRecord* settings = nullptr, bool connect = true) {
    const std::string table = DbPath("devices.txt");
    std::ofstream(table) << devices;
    StartSim({"--tcp", "0", "--devices", table});
    AttachWith(settings ? *settings : TcpSettings());
    m_relay = std::make_unique<CRelayWindow>();
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    m_channel = std::make_unique<Channel>(m_relay.get());
    m_channel->SetDeviceAddress(0);
    if (!connect) return;
    ASSERT_EQ(m_channel->Connect(nullptr), 0);
    ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
  }

  // The received lines whose body begins with the text, framing included.
  std::vector<norvex::test::SimLogLine> Received(const std::string& body) const {
    std::vector<norvex::test::SimLogLine> out;
    for (const auto& l : m_sim.Log()) {
      if (l.dir != "RX") continue;
      std::string b = l.bytes;
      if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
      if (b.compare(0, body.size(), body) == 0) out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> Verdicts(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : m_sim.Log())
      if (l.dir == "RX" && l.verdict.compare(0, prefix.size(), prefix) == 0) out.push_back(l.verdict);
    return out;
  }
  std::vector<std::string> Queue() const {
    std::vector<std::string> out;
    for (const CString& s : m_channel->GetReplies()) out.emplace_back(static_cast<LPCTSTR>(s));
    return out;
  }
  bool QueueHas(const std::string& line) const {
    const auto q = Queue();
    return std::find(q.begin(), q.end(), line) != q.end();
  }

  std::unique_ptr<CRelayWindow> m_relay;
  std::unique_ptr<Channel> m_channel;
  CCopyDataRelay* m_previousRelay = nullptr;
};

TEST_F(DeviceChannelTest, QueueKeepsOnlyLinesThatCanBeReplies) {
  Start("");
  const std::string long99 = "J:" + std::string(97, '1');
  const std::string long100 = "J:" + std::string(98, '2');
  const std::vector<std::string> sent = {"I!T,1,0901", "MI5,0901", "T,0,5", "J:0,1,!,4", "g!R1", "E!7",
                                         "F:1,,",      "J^1,2",    "I?T",   "G,1",       "F?3",  "g!X",
                                         "Q!",         long99,     long100, "M"};
  for (const std::string& line : sent) ASSERT_TRUE(m_sim.Control("send " + line));
  ASSERT_TRUE(m_sim.Control("send E!END"));
  ASSERT_TRUE(WaitFor([&] { return QueueHas("E!END"); }));
  EXPECT_EQ(Queue(), (std::vector<std::string>{"I!T,1,0901", "MI5,0901", "T,0,5", "J:0,1,!,4", "g!R1", "E!7", "F:1,,",
                                               "J^1,2", long99, "E!END"}));

  // Kinds 1 and 2 (lock and protect reports) never reach the queue, even
  // with a reply's text.
  m_channel->ClearReplies();
  const char text[] = "I!T,1,0901";
  for (ULONG_PTR kind : {1u, 2u}) {
    COPYDATASTRUCT cds{kind, sizeof(text), const_cast<char*>(text)};
    m_relay->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  }
  EXPECT_TRUE(Queue().empty());

  // The 31st line pushes the first out.
  for (int i = 1; i <= 31; ++i) ASSERT_TRUE(m_sim.Control("send E!" + std::to_string(i)));
  ASSERT_TRUE(WaitFor([&] { return QueueHas("E!31"); }));
  const auto q = Queue();
  ASSERT_EQ(q.size(), 30u);
  EXPECT_EQ(q.front(), "E!2");
}

TEST_F(DeviceChannelTest, CommandsCarryTheirFramingFlags) {
  Start("device 3 type=0916\n");
  CPollRecorder poll;
  m_channel->SetCommandFlags(4);
  EXPECT_EQ(m_channel->QueryAllDeviceTypes(&poll), 1);
  m_channel->SetCommandFlags(12);
  EXPECT_EQ(m_channel->QueryThread(0xFFFF, &poll), 1);
  m_channel->SetCommandFlags(6);
  EXPECT_EQ(m_channel->SendCaret(), 0);
  ASSERT_TRUE(WaitSimLines("@ ^", 1));
  const auto types = Received("I?T");
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(types[0].bytes, "@ I?T\r");
  EXPECT_EQ(types[0].framing, "prefix=1 check=none cr=1");
  const auto threads = Received("T,0,FFFF,0,?,");
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0].framing, "prefix=1 check=crc cr=1");
  const auto carets = Received("^");
  ASSERT_EQ(carets.size(), 1u);
  EXPECT_EQ(carets[0].framing, "prefix=1 check=sum cr=1");
}

TEST_F(DeviceChannelTest, TypeAnnouncementsOfEveryDevice) {
  Start("device 1 type=0016\n"
        "device 2 type=0041\n"
        "device 3 type=0099\n"
        "device 4 type=010A long=2,BEEF\n"
        "device 5 type=010A long=2,BEEF,305\n");
  CPollRecorder poll;
  EXPECT_EQ(m_channel->QueryAllDeviceTypes(&poll), 1);
  ASSERT_EQ(poll.types.size(), 5u);
  EXPECT_EQ(poll.types[0].typeCode, 0x30);
  EXPECT_EQ(poll.types[1].typeCode, 0x2F);
  EXPECT_EQ(poll.types[2].typeCode, 0x1A);
  EXPECT_EQ(poll.types[2].form, 2);
  EXPECT_EQ(poll.types[3].form, 3);
  EXPECT_EQ(poll.types[3].mode, 0);
  EXPECT_EQ(poll.types[3].firmware, 0);
  EXPECT_EQ(poll.types[4].form, 3);
  EXPECT_EQ(poll.types[4].typeCode, 0x41);
  EXPECT_EQ(poll.types[4].mode, 2);
  EXPECT_EQ(poll.types[4].crc, 0xBEEF);
  EXPECT_EQ(poll.types[4].firmware, 0x305);
}

TEST_F(DeviceChannelTest, QueryDeviceTypesCountsTheAnswers) {
  Start("device 5 type=0901\n"
        "device+ 5 type=0901\n"
        "device 6 type=0903\n");
  struct Row {
    int address, expected, before, after;
  } rows[] = {
      {9, 0x02, 0, 1},  // silence
      {5, 0x02, 0, 5},  // two answers: 2, then 5
      {6, 0x02, 0, 7},  // another type
      {6, 0x02, 7, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.address);
    int status = r.before;
    EXPECT_EQ(m_channel->QueryDeviceTypes(r.address, 9, r.expected, status), 0);
    EXPECT_EQ(status, r.after);
  }
  EXPECT_EQ(Received("I?T,B:5,E:5").size(), 1u);
}

// The type query waits the whole overall time for a first "I!" answer and
// then only the gap after each answer taken, also one from another address
// that counts for nothing.
TEST_F(DeviceChannelTest, QueryDeviceTypesTakesTheGapAfterAnyAnswer) {
  Start("");
  ASSERT_TRUE(m_sim.Control("script I?T,B:9,E:9 => I!T,6,0901"));
  Channel::WaitSettings s;
  s.qosWaitFactor = 1000;
  s.replyLocal = 1;
  s.maxWaitLocal = 40;
  Channel::SetWaitSettings(s);
  int status = 0;
  const long start = Channel::Clock();
  const long waited = GetMandatedWaitTotal();
  EXPECT_EQ(m_channel->QueryDeviceTypes(9, 9, 2, status), 0);
  EXPECT_LT(Channel::Clock() - start, 20000) << "the gap of 1 s, not the 40 s of the whole wait";
  EXPECT_EQ(status, 1);
  // The wait that ran out is the gap after the answer.
  EXPECT_GE(GetMandatedWaitTotal() - waited, 1000);
  EXPECT_LT(GetMandatedWaitTotal() - waited, 2000);
}

TEST_F(DeviceChannelTest, VersionsThreadsPanelsSlotsAndTheCaret) {
  Start("device 5 type=0901 versions=12,34\n"
        "device 1C frame=5,2,1,0,ABCD\n"
        "device 1D frame=6,3,0,1,1234\n"
        "device 12 panel=0A00,A,105,2,ABCD,4,1,0\n"
        "device 13 panel=0902,0,7,1,1,9,0\n"
        "device 90 panel=0902,0,7,1,1,9,0\n"
        "slot 0 20 10 10 8 3\n"
        "slot 1 empty\n"
        "slot 2 0 1 0 1 4\n"
        "caret 1F 2\n");
  int v1 = 0, v2 = 0;
  EXPECT_EQ(m_channel->QueryDeviceVersions(5, 9, v1, v2), 0);
  EXPECT_EQ(v1, 0x12);
  EXPECT_EQ(v2, 0x34);
  EXPECT_EQ(m_channel->QueryDeviceVersions(5, 1, v1, v2), -6) << "another family is no answer";

  CPollRecorder poll;
  EXPECT_EQ(m_channel->QueryThread(0x1D, &poll), 1);
  ASSERT_EQ(poll.frames.size(), 1u);
  EXPECT_EQ(poll.frames[0].deviceId, 0x1D);
  EXPECT_EQ(poll.frames[0].FirmwareWord(), 0x0300);
  poll.frames.clear();
  EXPECT_EQ(m_channel->QueryThread(0xFFFF, &poll), 1);
  EXPECT_EQ(poll.frames.size(), 2u);

  int firmware = -1;
  EXPECT_TRUE(m_channel->QueryPanel(0x13, firmware));
  EXPECT_EQ(firmware, 7);
  EXPECT_FALSE(m_channel->QueryPanel(0x14, firmware));
  EXPECT_EQ(firmware, 0);

  EXPECT_EQ(m_channel->QueryPanelInfo(0x12, &poll), 1);
  ASSERT_EQ(poll.panels.size(), 1u);
  EXPECT_EQ(poll.panels[0].modelCode, 35);
  EXPECT_EQ(poll.panels[0].panelNumber, 0x37);
  EXPECT_EQ(m_channel->GetPanelAnswerMode(), 0);
  EXPECT_EQ(m_channel->GetPanelFirmware(), 0x105);
  EXPECT_EQ(m_channel->GetPanelTypeHigh(), 0x0A);
  poll.panels.clear();
  EXPECT_EQ(m_channel->QueryAllPanels(&poll), 1);
  ASSERT_EQ(poll.panels.size(), 1u) << "only addresses of 128 and above";
  EXPECT_EQ(poll.panels[0].panelId, 0x90);

  EXPECT_EQ(m_channel->QueryFrameSlots(&poll), 1);
  ASSERT_EQ(poll.slots.size(), 1u) << "the empty slot and the slot of one by one are not recorded";
  EXPECT_EQ(poll.slots[0].frame, 3);
  EXPECT_EQ(poll.slots[0].inputs, 8);
  EXPECT_EQ(poll.slots[0].outputs, 0x10);
  EXPECT_EQ(poll.slots[0].firstInput, 0x10);
  EXPECT_EQ(poll.slots[0].firstOutput, 0x20);
  poll.slots.clear();
  EXPECT_EQ(m_channel->QueryFrameSlotsAlt(&poll), 1);
  EXPECT_TRUE(poll.slots.empty()) << "every slot named its frame";
  EXPECT_EQ(Received("F?").size(), 32u);

  int a = 0, b = 0;
  EXPECT_EQ(m_channel->QueryCaretStatus(a, b), 0);
  EXPECT_EQ(a, 0x1F);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(m_channel->GetCommandFlags(), 6) << "the flags are put back";
  EXPECT_EQ(Received("^").back().framing, "prefix=1 check=none cr=1");
}

// A panel whose firmware adds a tenth field to its "MI" answer is found by
// the queries and by the sweep.
TEST_F(DeviceChannelTest, APanelThatAnswersTenFieldsIsFound) {
  Start("device 13 panel=0902,0,7,1,1,9,0,1,5\n");
  int firmware = 0;
  EXPECT_TRUE(m_channel->QueryPanel(0x13, firmware));
  EXPECT_EQ(firmware, 7);
  CPollRecorder poll;
  EXPECT_EQ(m_channel->QueryPanelInfo(0x13, &poll), 1);
  ASSERT_EQ(poll.panels.size(), 1u);
  EXPECT_EQ(poll.panels[0].panelId, 0x13);
  EXPECT_EQ(poll.panels[0].panelNumber, 9);
}

TEST_F(DeviceChannelTest, PanelSweepAsksEveryAddressInOrder) {
  Start("device 3 panel=0902,0,7,1,1,9,0\n"
        "device 41 panel=0902,0,8,1,1,9,0\n");
  CPollRecorder poll;
  EXPECT_EQ(m_channel->PollPanels(&poll), 1);
  std::vector<std::string> asked;
  for (const auto& l : Received("M?")) {
    std::string b = l.bytes.substr(2);
    asked.push_back(b.substr(0, b.find(",?,") + 3));
  }
  ASSERT_EQ(asked.size(), 129u);
  EXPECT_EQ(asked[0], "M?FFFF,?,");
  for (int i = 0; i < 128; ++i) {
    char expected[16];
    std::snprintf(expected, sizeof(expected), "M?%X,?,", i);
    EXPECT_EQ(asked[static_cast<size_t>(i) + 1], expected);
  }
  ASSERT_EQ(poll.panels.size(), 2u);
  EXPECT_EQ(poll.panels[0].panelId, 3);
  EXPECT_EQ(poll.panels[1].panelId, 0x41);
}

TEST_F(DeviceChannelTest, RebootOrderAndFlags) {
  Start("");
  const int ids[] = {3, 5, 7};
  EXPECT_EQ(m_channel->RebootDevices(5, ids, 3), 0);
  EXPECT_EQ(m_channel->RebootPanels(0xFFFF, ids, 3), 0);
  ASSERT_TRUE(WaitFor([&] { return Verdicts("reboot").size() == 6; }));
  EXPECT_EQ(Verdicts("reboot"),
            (std::vector<std::string>{"reboot 3", "reboot 7", "reboot 5", "reboot 3", "reboot 5", "reboot 7"}));
  for (const auto& l : Received("J:0,"))
    EXPECT_EQ(l.framing, "prefix=1 check=none cr=1") << l.bytes;
  EXPECT_EQ(Received("J:0,3,?,0,3,AA").size(), 2u);
  EXPECT_EQ(m_channel->GetCommandFlags(), 6);
}

TEST_F(DeviceChannelTest, NetworkSettingsLoginFlagsAndFileOperations) {
  Start("device 7 ftp=admin,c2VjcmV0 net=10.1.2.3,10.1.2.1,255.255.255.0 flag=refuse file=1\n"
        "device 8 flag=accept file=1\n");
  EXPECT_EQ(m_channel->SetIPAddress(7, 0xC0A80001u), 1);
  EXPECT_EQ(Received("J:0,7,?,2,11,").back().bytes.substr(2, 25), "J:0,7,?,2,11,192.168.0.1,");
  EXPECT_EQ(m_channel->SetPortGatewayText(7, "10.0.0.1", 2), 1);
  EXPECT_EQ(Received("J:0,7,?,2,12,").back().bytes.substr(2, 23), "J:0,7,?,2,12,10.0.0.1,2");

  // The device keeps the address it took (no port named); the gateway set on
  // port 2 is that port's, so the device's own stays.
  char address[20], gateway[20], mask[20];
  EXPECT_TRUE(m_channel->GetNetworkSettings(7, address, gateway, mask));
  EXPECT_STREQ(address, "192.168.0.1");
  EXPECT_STREQ(gateway, "10.1.2.1");
  EXPECT_STREQ(mask, "255.255.255.0");
  DWORD a = 0, g = 0, m = 0;
  EXPECT_TRUE(m_channel->GetNetworkAddresses(7, a, g, m));
  EXPECT_EQ(a, 0xC0A80001u);
  EXPECT_EQ(m, 0xFFFFFF00u);

  char user[64], password[64];
  EXPECT_EQ(m_channel->GetFtpLogin(7, user, password), 0);
  EXPECT_STREQ(user, "admin");
  EXPECT_STREQ(password, "secret");
  EXPECT_EQ(m_channel->GetFtpLogin(9, user, password), -6);
  EXPECT_STREQ(user, "");
  // Buffers smaller than the login get what fits, never more.
  char shortUser[4], shortPassword[3];
  EXPECT_EQ(m_channel->GetFtpLogin(7, shortUser, shortPassword), 0);
  EXPECT_STREQ(shortUser, "adm");
  EXPECT_STREQ(shortPassword, "se");

  EXPECT_EQ(m_channel->SetDeviceFlag(8, TRUE), 0);
  EXPECT_EQ(m_channel->SetDeviceFlag(8, FALSE), 0);
  EXPECT_EQ(Received("J:0,8,?,A,1").size(), 1u);
  // A refusal ends the wait at once, long before the gap of 60 s.
  Channel::WaitSettings s = Channel::GetWaitSettings();
  s.replyLocal = 60;
  Channel::SetWaitSettings(s);
  const long start = Channel::Clock();
  EXPECT_EQ(m_channel->SetDeviceFlag(7, TRUE), -6);
  EXPECT_LT(Channel::Clock() - start, 30000);

  EXPECT_EQ(m_channel->SendFileOperation(7, 2, 1, "devfs:/names.txt", FALSE), 0);
  EXPECT_EQ(Received("J:0,7,?,3,2,1,devfs:/names.txt").size(), 1u);
  EXPECT_EQ(m_channel->NotifyFileLoaded(8, 4, "tie.txt"), 0);
  // A name that would change the line is refused before anything is sent.
  const size_t before = m_sim.Received().size();
  EXPECT_EQ(m_channel->SendFileOperation(7, 2, 1, "a,b", FALSE), -1);
  EXPECT_EQ(m_channel->SendFileOperation(7, 2, 1, "a\rJ:0,7,?,0,3,AA", FALSE), -1);
  Sync();
  EXPECT_EQ(m_sim.Received().size(), before + 1) << "only the sync";
}

TEST_F(DeviceChannelTest, SilentRefusingAndMalformedDevices) {
  Start("device 5 type=0901 versions=1,2 ftp=admin,c2VjcmV0 net=10.1.2.3,10.1.2.1,255.0.0.0 fault=malformed\n"
        "device 6 type=0901 versions=1,2 fault=silent\n"
        "device 7 file=1 fault=refuse\n");
  int v1 = 0, v2 = 0, status = 0;
  EXPECT_EQ(m_channel->QueryDeviceVersions(5, 9, v1, v2), -6);
  EXPECT_EQ(m_channel->QueryDeviceVersions(6, 9, v1, v2), -6);
  EXPECT_EQ(m_channel->QueryDeviceTypes(5, 9, 2, status), 0);
  EXPECT_EQ(status, 1) << "a malformed answer is none";
  char user[64], password[64];
  EXPECT_EQ(m_channel->GetFtpLogin(5, user, password), -6);
  char address[20], gateway[20], mask[20];
  EXPECT_FALSE(m_channel->GetNetworkSettings(5, address, gateway, mask));
  EXPECT_EQ(m_channel->SendFileOperation(7, 2, 1, "x.txt", FALSE), -6);
}

// The long wait of a file operation is the Stravel frames' "DebugLongWait"
// times the whole wait.
TEST_F(DeviceChannelTest, TheLongWaitOfAFileOperationIsTheStravelSetting) {
  Start("device 7 file=1 fault=silent\n");
  Channel::WaitSettings s;
  s.qosWaitFactor = 1000;
  s.replyLocal = 1;
  s.maxWaitLocal = 1;
  Channel::SetWaitSettings(s);
  WriteProfileInt("Stravel", "DebugLongWait", 2);
  const long start = Channel::Clock();
  EXPECT_EQ(m_channel->SendFileOperation(7, 2, 1, "x.txt", TRUE), -6);
  const long elapsed = Channel::Clock() - start;
  WriteProfileString("Stravel", "DebugLongWait", nullptr);
  EXPECT_GE(elapsed, 2000);
  EXPECT_LT(elapsed, 20000) << "2 x 1 s, not the default 30 x 1 s";
}

TEST_F(DeviceChannelTest, AbortLogAndSharedRegistration) {
  Start("");
  Channel::OpenCommandLog("dl");
  EXPECT_TRUE(Channel::IsCommandLogOn());
  EXPECT_EQ(m_channel->SendCommand("I?T"), 0);
  // A family channel made in the middle keeps the log going and shares the
  // registration; deleting it makes the first channel current again.
  {
    Channel family(m_relay.get());
    EXPECT_EQ(family.CopySettings(m_channel.get(), FALSE), 1);
    EXPECT_EQ(family.GetDeviceAddress(), 0);
    EXPECT_EQ(m_relay->Target(), &family);
    EXPECT_EQ(family.SendCommand("I?V"), 0);
  }
  EXPECT_EQ(m_relay->Target(), m_channel.get());
  EXPECT_TRUE(Channel::IsCommandLogOn());

  m_channel->SetAbort(TRUE);
  EXPECT_EQ(m_channel->SendCommand("F?0"), -2);
  int first = 0, second = 0;
  EXPECT_EQ(m_channel->QueryCaretStatus(first, second), -2);
  EXPECT_EQ(Channel::GetLastSendResult(), -2);
  m_channel->SetAbort(FALSE);
  Sync();
  EXPECT_TRUE(Received("F?0").empty());
  EXPECT_EQ(Channel::CloseCommandLog(), 1);
  std::ifstream log(DbPath("live_dl.TXT"));
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(text.str(), "I?T  | OK\nI?V  | OK\nF?0  | ABORT\n^  | ABORT\n");

  EXPECT_EQ(m_channel->DetachFromEngine(), 0);
  EXPECT_EQ(m_relay->Target(), nullptr);
  EXPECT_EQ(m_channel->SendCommand("I?T"), -1) << "not attached any more";
}

TEST_F(DeviceChannelTest, ConnectRefusesSharedDemo) {
  CEngineSettingsRecord demo = DemoSettings();
  Start("", &demo, false);
  // Demo mode with the fixture's window attached too: not the only client.
  EXPECT_EQ(m_channel->Connect(nullptr), -3);
  EXPECT_FALSE(m_channel->IsAttached());
}

TEST_F(DeviceChannelTest, ConnectRefusesAModemLink) {
  CEngineSettingsRecord modem = TcpSettings();
  modem.connectionType = CEngineSettingsRecord::kModem;
  Start("", &modem, false);
  EXPECT_EQ(m_channel->Connect(nullptr), -1);
  EXPECT_EQ(m_relay->Target(), nullptr);
}

}  // namespace
