// The device command channel without a router: its settings, deadline
// arithmetic, factory and base 64, the reply parsers with every malformed
// form they refuse, and the file transfer codec.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "editor/link/NX_XYFTP.h"
#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/link/tests/TraceCapture.h"
#include "platform/core/Trace.h"
#include "platform/testing/TestEnv.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

TEST(DeviceChannelSettingsTest, DeadlinesFollowTheResponseTimeAndTheProfile) {
  // Response time 500 ms, wait factor 25: 20 s, plus 3 (reply) or 15 / 20
  // (whole wait, local or remote).
  EXPECT_EQ(Channel::ComputeDeadline(1000, 1, 500, 25, 3), 1000 + 23000);
  EXPECT_EQ(Channel::ComputeDeadline(1000, 1, 500, 25, 15), 1000 + 35000);
  EXPECT_EQ(Channel::ComputeDeadline(0, 1, 500, 25, 20), 40000);
  EXPECT_EQ(Channel::ComputeDeadline(0, 2, 499, 25, 3), 2 * (19 + 3) * 1000);

  // A wait factor of 0 or less would divide by zero: it reads as 25, said
  // on the trace.
  TraceCapture trace;
  Channel::WaitSettings s;
  s.qosWaitFactor = 0;
  Channel::SetWaitSettings(s);
  EXPECT_EQ(Channel::GetWaitSettings().qosWaitFactor, 25);
  EXPECT_TRUE(trace.Said("QOSWaitFactor 0"));
  s.qosWaitFactor = -3;
  Channel::SetWaitSettings(s);
  EXPECT_EQ(Channel::GetWaitSettings().qosWaitFactor, 25);
  Channel::SetWaitSettings(Channel::WaitSettings());
}

TEST(DeviceChannelSettingsTest, LocalAndRemoteWaits) {
  // Without an engine the response time adds nothing: the profile's seconds
  // alone, local for kind 0, remote for kinds 1 to 3.
  Channel::SetWaitSettings(Channel::WaitSettings());
  Channel channel(nullptr);
  auto in = [](long value, long lo) { return value >= lo - 50 && value <= lo; };
  EXPECT_TRUE(in(channel.GetReplyDeadline(1) - Channel::Clock(), 3000));
  EXPECT_TRUE(in(channel.GetMaxWaitDeadline(1) - Channel::Clock(), 15000));
  channel.SetConnectionKind(2);
  EXPECT_TRUE(in(channel.GetReplyDeadline(2) - Channel::Clock(), 6000));
  EXPECT_TRUE(in(channel.GetMaxWaitDeadline(1) - Channel::Clock(), 20000));
}

TEST(DeviceChannelSettingsTest, ReplyQueueIsFirstInFirstOutAndStored) {
  CBuffer queue;
  queue.AddTail(CString("I!T,1,0901"));
  queue.AddTail(CString("MI5,0901"));
  EXPECT_EQ(queue.DropFirst(), 1);
  EXPECT_STREQ(static_cast<LPCTSTR>(queue.GetHead()), "MI5,0901");
  queue.AddTail(CString("J^1,2"));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { queue.Serialize(ar); });
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0);
  CBuffer loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  ASSERT_EQ(loaded.GetCount(), 2);
  EXPECT_STREQ(static_cast<LPCTSTR>(loaded.GetHead()), "MI5,0901");
  loaded.Clear();
  EXPECT_EQ(loaded.DropFirst(), 0);
}

TEST(DeviceChannelSettingsTest, SettersRefuseWhatDoesNotFit) {
  Channel channel(nullptr);
  EXPECT_STREQ(channel.GetCommandPrefix(), " ");
  const std::string t29(29, 'a'), t30(30, 'b');
  EXPECT_EQ(channel.SetCommandPrefix(t29.c_str()), 0);
  EXPECT_EQ(channel.SetCommandPrefix(t30.c_str()), -1);
  EXPECT_EQ(channel.GetCommandPrefix(), t29);

  EXPECT_EQ(channel.GetDeviceAddress(), 1);
  EXPECT_EQ(channel.SetDeviceAddress(0), 1);
  EXPECT_EQ(channel.SetDeviceAddress(254), 0);
  EXPECT_EQ(channel.SetDeviceAddress(255), -1);
  EXPECT_EQ(channel.GetDeviceAddress(), 254);

  channel.SetConnectionKind(2);
  channel.SetConnectionKind(4);
  EXPECT_EQ(channel.GetConnectionKind(), 2);
  EXPECT_EQ(channel.GetCommandFlags(), 6);
  EXPECT_EQ(channel.SetCommandFlags(12), 6);
  // Not attached: nothing goes out.
  EXPECT_EQ(channel.SendCommand("I?T"), -1);
  EXPECT_EQ(Channel::GetLastSendResult(), -1);
}

TEST(DeviceChannelSettingsTest, FactoryPicksTheFamilyByTypeCode) {
  struct Row {
    int type, kind;
  } rows[] = {{0x00, 0}, {0x19, 0}, {0x1A, -1}, {0x1E, -1}, {0x1F, 0}, {0x26, 1}, {0x2B, 1}, {0x2C, 0},
              {0x2F, -1}, {0x33, 2}, {0x35, 0}, {0x36, -1}, {0x39, 2}, {0x3A, -1}, {0x40, 1}, {0x41, 3},
              {0x43, 0}, {0x45, 1}, {0x48, 1}, {0x4A, 4}, {0x4B, 5}, {0x51, 0}, {0x52, -1}, {0xFF, -1}};
  for (const Row& r : rows) EXPECT_EQ(Channel::GetInterfaceKindForDeviceType(r.type), r.kind) << std::hex << r.type;

  static int made = 0;
  Channel::RegisterInterfaceCreator(1, [](CWnd* parent) -> Channel* {
    ++made;
    return new Channel(parent);
  });
  EXPECT_EQ(Channel::CreateInterfaceForDeviceType(0x1A, nullptr), nullptr);
  EXPECT_EQ(Channel::CreateInterfaceForDeviceType(0x52, nullptr), nullptr);
  // Kind 3 has no creator registered here.
  EXPECT_EQ(Channel::CreateInterfaceForDeviceType(0x41, nullptr), nullptr);
  EXPECT_EQ(Channel::CreateInterface(6, nullptr), nullptr);
  Channel* altrivon = Channel::CreateInterfaceForDeviceType(0x48, nullptr);
  ASSERT_NE(altrivon, nullptr);
  EXPECT_EQ(made, 1);
  delete altrivon;
  Channel::RegisterInterfaceCreator(1, nullptr);
}

TEST(DeviceChannelSettingsTest, Base64) {
  struct Row {
    const char* in;
    const char* out;
    bool valid;
  } rows[] = {
      {"c2VjcmV0", "secret", true}, {"YWI=", "ab", true}, {"YQ==", "a", true}, {"", "", true},
      {"YWJjZA", "abc", false},  // no fill: the incomplete group is lost
      {"YW=j", "a", false},      {"YW!j", nullptr, false}, {"Y===", nullptr, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    char out[32];
    EXPECT_EQ(Channel::IsBase64(r.in), r.valid);
    Channel::Base64Decode(out, sizeof(out), r.in);
    if (r.out) {
      EXPECT_STREQ(out, r.out);
    }
  }
  // The output's capacity holds.
  char small[3];
  Channel::Base64Decode(small, sizeof(small), "c2VjcmV0");
  EXPECT_STREQ(small, "se");
}

TEST(DeviceRepliesTest, TypeCodesAndPanelModels) {
  struct Row {
    int family, model, code;
  } rows[] = {{1, 1, 0x27}, {1, 9, 0x26}, {1, 12, 0x1A}, {1, 15, 0x4B}, {2, 4, 0x1A}, {2, 6, 0x20},
              {4, 1, 0x32}, {4, 7, 0x3A}, {9, 1, 0x02}, {9, 12, 0x1A}, {9, 41, 0x4C}, {9, 42, 0x1A},
              {10, 4, 0x3F}, {10, 9, 0x3B}, {11, 2, 0x4A}, {11, 3, 0x1A}, {0, 0x16, 0x30}, {0, 0x41, 0x2F},
              {0, 0x99, 0x1A}, {7, 1, 0x1A}};
  for (const Row& r : rows) EXPECT_EQ(Channel::GetDeviceTypeCode(r.family, r.model), r.code) << r.family << "/" << r.model;
  EXPECT_EQ(Channel::GetPanelModelCode(0x0930, 0), 1);
  EXPECT_EQ(Channel::GetPanelModelCode(0x0910, 0), 24);
  EXPECT_EQ(Channel::GetPanelModelCode(0x0907, 1), 31);
  EXPECT_EQ(Channel::GetPanelModelCode(0x0955, 2), 25);
  EXPECT_EQ(Channel::GetPanelModelCode(0x0A21, 10), 34);
  EXPECT_EQ(Channel::GetPanelModelCode(0x090B, 0x21), 30);
}

TEST(DeviceRepliesTest, TypeAnnouncementForms) {
  DeviceTypeAnnouncement a;
  ASSERT_TRUE(Channel::ParseTypeAnnouncement("3,0016", a));
  EXPECT_EQ(a.address, 3);
  EXPECT_EQ(a.typeCode, 0x30);
  EXPECT_EQ(a.form, 2);
  ASSERT_TRUE(Channel::ParseTypeAnnouncement("4,0201", a));
  EXPECT_EQ(a.typeCode, 0x00);
  EXPECT_EQ(a.form, 1);
  ASSERT_TRUE(Channel::ParseTypeAnnouncement("5,0109,2,BEEF", a));
  EXPECT_EQ(a.form, 3);
  EXPECT_EQ(a.variant, 1);
  EXPECT_EQ(a.mode, 0);
  EXPECT_EQ(a.crc, 0);
  ASSERT_TRUE(Channel::ParseTypeAnnouncement("6,010B,2,1BEEF,305", a));
  EXPECT_EQ(a.typeCode, 0x41);
  EXPECT_EQ(a.variant, 2);
  EXPECT_EQ(a.mode, 2);
  EXPECT_EQ(a.crc, 0xBEEF);
  EXPECT_EQ(a.firmware, 0x305);
  // Read by position: an empty mode is 0 and the CRC and firmware keep
  // their places; with four values there is no long form.
  ASSERT_TRUE(Channel::ParseTypeAnnouncement("6,010B,,BEEF,305", a));
  EXPECT_EQ(a.form, 3);
  EXPECT_EQ(a.mode, 0);
  EXPECT_EQ(a.crc, 0xBEEF);
  EXPECT_EQ(a.firmware, 0x305);
  ASSERT_TRUE(Channel::ParseTypeAnnouncement("6,010B,2,BEEF,", a));
  EXPECT_EQ(a.form, 3);
  EXPECT_EQ(a.crc, 0);
}

TEST(DeviceRepliesTest, PanelAnswersAndTheirNumbers) {
  PanelAnswer a;
  // Family 10, mode 0, model byte 0: model code 35, panel number 0x37.
  ASSERT_TRUE(Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4,FFFF1,0", a));
  EXPECT_EQ(a.panelId, 0x12);
  EXPECT_EQ(a.modelCode, 35);
  EXPECT_EQ(a.panelNumber, 0x37);
  EXPECT_EQ(a.eighth, 0xFFF1);
  EXPECT_EQ(a.mode, 0);
  EXPECT_EQ(a.typeHigh, 0x0A);
  // Mode 1 keeps the number sent; another family has mode 1.
  ASSERT_TRUE(Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4,0,1", a));
  EXPECT_EQ(a.panelNumber, 4);
  // Family 10, mode 0, a model code outside 33-37 keeps its number.
  ASSERT_TRUE(Channel::ParsePanelReply("12,0A09,A,105,2,ABCD,4,0,0", a));
  EXPECT_EQ(a.modelCode, 24);
  EXPECT_EQ(a.panelNumber, 4);
  ASSERT_TRUE(Channel::ParsePanelReply("7,090B,21,1,1,1,9,0", a));
  EXPECT_EQ(a.modelCode, 30);
  EXPECT_EQ(a.panelNumber, 0x2D);
  EXPECT_EQ(a.mode, 1);
  ASSERT_TRUE(Channel::ParsePanelReply("7,0931,0,1,1,1,40,0", a));
  EXPECT_EQ(a.panelNumber, 0x32);
  // Values after the ninth (a newer firmware's) are left alone; fewer than
  // eight or one that is not hexadecimal among the nine is no answer.
  ASSERT_TRUE(Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4,FFFF1,0,77,extra", a));
  EXPECT_EQ(a.panelId, 0x12);
  EXPECT_EQ(a.mode, 0);
  EXPECT_EQ(a.panelNumber, 0x37);
  EXPECT_FALSE(Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4", a));
  EXPECT_FALSE(Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4,0,Z1,77", a));
  // A number still 0 takes the model index of the panel model table.
  Channel::SetPanelModelIndexLookup([](int code) { return 100 + code; });
  ASSERT_TRUE(Channel::ParsePanelReply("7,0900,0,1,1,1,0,0", a));
  EXPECT_EQ(a.panelNumber, 102);
  Channel::SetPanelModelIndexLookup(nullptr);
}

TEST(DeviceRepliesTest, SlotAndThreadReplies) {
  FrameSlotRecord r;
  // 16 outputs from 0x20, 8 inputs from 0x10, frame 3.
  ASSERT_EQ(Channel::ParseSlotReply("F:2,2F,17,F,7,I3,", r), 1);
  EXPECT_EQ(r.frame, 3);
  EXPECT_EQ(r.slot, 2);
  EXPECT_EQ(r.inputs, 8);
  EXPECT_EQ(r.outputs, 16);
  EXPECT_EQ(r.firstInput, 0x10);
  EXPECT_EQ(r.firstOutput, 0x20);
  ASSERT_EQ(Channel::ParseSlotReply("F:A,1,1,1,1", r), 1);
  EXPECT_EQ(r.frame, -1);
  EXPECT_EQ(r.slot, 10);
  EXPECT_EQ(Channel::ParseSlotReply("F:5,,", r), 0);
  EXPECT_EQ(r.slot, 5);

  int id = 0;
  const char* values = nullptr;
  ASSERT_TRUE(Channel::ParseThreadReplyHeader("0,1C,0,!,5,2,1,0,ABCD,0,", 0, id, &values));
  EXPECT_EQ(id, 0x1C);
  FrameThreadReply t;
  ASSERT_TRUE(Channel::ParseThreadReplyValues(values, t));
  EXPECT_EQ(t.values[0], 5);
  EXPECT_EQ(t.FirmwareWord(), 0x0201);
  EXPECT_EQ(t.values[4], 0xABCD);
  // Another editor address, or not a reply: not an answer (no trace).
  EXPECT_FALSE(Channel::ParseThreadReplyHeader("1,1C,0,!,5,2,1,0,ABCD,0,", 0, id, &values));
  EXPECT_FALSE(Channel::ParseThreadReplyHeader("0,1C,0,?,5,2,1,0,ABCD,0,", 0, id, &values));
}

TEST(DeviceRepliesTest, NetworkAndOtherJReplies) {
  int bits = 0;
  char text[20];
  EXPECT_EQ(Channel::ParseNetworkReply("0,5,!,2,1,10.0.0.2", 0, 5, bits, text, sizeof(text)), 1);
  EXPECT_EQ(bits, 1);
  EXPECT_STREQ(text, "10.0.0.2");
  EXPECT_EQ(Channel::ParseNetworkReply("0,6,!,2,1,10.0.0.2", 0, 5, bits, text, sizeof(text)), 0);
  EXPECT_EQ(Channel::ParseNetworkReply("0,5,!,2,8,x", 0, 5, bits, text, sizeof(text)), 2);
  EXPECT_EQ(Channel::ParseNetworkReply("0,5,!,2,10,x", 0, 5, bits, text, sizeof(text)), 2);
  EXPECT_EQ(Channel::DottedToAddress("192.168.0.1"), 0xC0A80001u);
  EXPECT_EQ(Channel::DottedToAddress(""), 0u);
  int a = 0, b = 0;
  EXPECT_TRUE(Channel::ParseCaretReply("1F,2", a, b));
  EXPECT_EQ(a, 0x1F);
  EXPECT_EQ(b, 2);
  char user[64], password[64];
  EXPECT_TRUE(Channel::ParseFtpLogin("admin,c2VjcmV0", user, password, sizeof(user)));
  EXPECT_STREQ(user, "admin");
  EXPECT_STREQ(password, "secret");
}

// Every malformed form is refused with its line on the trace, and nothing
// of it is taken.
TEST(DeviceRepliesTest, MalformedRepliesAreDroppedWithALogLine) {
  TraceCapture trace;
  struct Row {
    const char* name;
    std::function<bool()> refused;
  };
  int i1 = 0, i2 = 0;
  char text[20], user[64], password[64];
  DeviceTypeAnnouncement announcement;
  PanelAnswer panel;
  FrameSlotRecord slot;
  FrameThreadReply thread;
  const char* values = nullptr;
  const std::vector<Row> rows = {
      {"type", [&] { return !Channel::ParseTypeReply("3,09G1", 3, 9, i1); }},
      {"type", [&] { return !Channel::ParseTypeReply("x3,0901", 3, 9, i1); }},
      {"type announcement", [&] { return !Channel::ParseTypeAnnouncement("3,Z!", announcement); }},
      {"type announcement", [&] { return !Channel::ParseTypeAnnouncement("3", announcement); }},
      {"panel", [&] { return !Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4", panel); }},
      {"panel", [&] { return !Channel::ParsePanelReply("12,0A00,A,105,2,ABCD,4,0,G,9", panel); }},
      {"panel", [&] { return !Channel::ParsePanelReply("12,0A00,A,1 5,2,ABCD,4,0", panel); }},
      {"slot", [&] { return Channel::ParseSlotReply("F:2,2F,17,F", slot) == -1; }},
      {"slot", [&] { return Channel::ParseSlotReply("F:G,1,1,1,1", slot) == -1; }},
      {"slot", [&] { return Channel::ParseSlotReply("F:21,1,1,1", slot) == -1; }},
      {"slot", [&] { return Channel::ParseSlotReply("F:2,1,1,1,1,IZ", slot) == -1; }},
      {"thread", [&] { return !Channel::ParseThreadReplyHeader("0,1C,0,!,5,2,1,0,ABCD,", 0, i1, &values); }},
      {"thread", [&] { return !Channel::ParseThreadReplyHeader("0,1C,0,!,5,2,1,0,ABCD,0,7", 0, i1, &values); }},
      {"thread", [&] { return !Channel::ParseThreadReplyValues("5,2,Z!,0,ABCD,0,", thread); }},
      {"version", [&] { return !Channel::ParseVersionReply("3,0901,0,1x,0,2", 3, 9, i1, i2); }},
      {"network", [&] { return Channel::ParseNetworkReply("0,5,!,2,1,10.0.300.2", 0, 5, i1, text, 20) == -1; }},
      {"network", [&] { return Channel::ParseNetworkReply("0,5,!,2,2,10.0.0", 0, 5, i1, text, 20) == -1; }},
      {"network", [&] { return Channel::ParseNetworkReply("0,5,!,2,Q,10.0.0.1", 0, 5, i1, text, 20) == -1; }},
      {"FTP login", [&] { return !Channel::ParseFtpLogin("admin,c2Vj!mV0", user, password, 64); }},
      {"FTP login", [&] { return !Channel::ParseFtpLogin("admin,c2VjcmV", user, password, 64); }},
      {"caret", [&] { return !Channel::ParseCaretReply("1F,", i1, i2); }},
      {"file operation", [&] { return !Channel::ParseFileOperationReply("3,one", i1, i2); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TraceCapture::Lines().clear();
    EXPECT_TRUE(r.refused());
    ASSERT_EQ(TraceCapture::Lines().size(), 1u);
    EXPECT_NE(TraceCapture::Lines()[0].find(std::string("malformed ") + r.name + " reply dropped"), std::string::npos)
        << TraceCapture::Lines()[0];
  }
  // The password of a broken login never reaches the trace.
  TraceCapture::Lines().clear();
  Channel::ParseFtpLogin("admin,c2Vj!mV0", user, password, 64);
  ASSERT_FALSE(TraceCapture::Lines().empty());
  EXPECT_EQ(TraceCapture::Lines()[0].find("c2Vj"), std::string::npos);
}

TEST(DeviceRepliesTest, FileNamesThatCannotTravelAreRefused) {
  EXPECT_TRUE(Channel::IsSafeFileName("devfs:/names.txt"));
  EXPECT_FALSE(Channel::IsSafeFileName("a,b"));
  EXPECT_FALSE(Channel::IsSafeFileName("a\rb"));
  EXPECT_FALSE(Channel::IsSafeFileName("a\nb"));
  EXPECT_FALSE(Channel::IsSafeFileName("a\x01"));
  EXPECT_FALSE(Channel::IsSafeFileName(nullptr));
  EXPECT_EQ(Channel::PanelSweepInterval(1), 10u);
  EXPECT_EQ(Channel::PanelSweepInterval(0x40), 50u);
  EXPECT_EQ(Channel::PanelSweepInterval(0x7F), 10u);
}

// ---- the file transfer codec

class XYFTPTest : public ::testing::Test {
 protected:
  void SetUp() override { m_dir = testenv::MakeTempDir("xyftp"); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = m_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void Prepare(CNX_XYFTP& ftp, const std::string& path) {
    ftp.SetMode(0);
    ftp.SetEncoding(2);
    ftp.SetEditorAddress(0);
    ftp.SetDeviceId(0x12);
    ftp.SetLocalPath(path.c_str());
  }
  std::string m_dir;
};

TEST_F(XYFTPTest, PacketsOfTwoHexDigitsPerByteAndTheCrc) {
  std::string bytes(45, 'a');
  bytes[0] = '\xE9';
  bytes[1] = '\x0A';
  CNX_XYFTP ftp;
  Prepare(ftp, Write("names.txt", bytes));
  ftp.SetRemotePrefix("devfs:/");
  ASSERT_EQ(ftp.OpenFile(), 0);
  EXPECT_EQ(ftp.GetFileSize(), 45);
  char line[128];
  ftp.BuildOpenRequest(line, sizeof(line));
  EXPECT_STREQ(line, "J+0,12,?,0,2D,2,devfs:/names.txt");
  EXPECT_EQ(ftp.ParseReply("J+0,12,!,0,1,1F"), 1);
  EXPECT_EQ(ftp.GetReplyKind(), CNX_XYFTP::kReplyOpen);
  EXPECT_EQ(ftp.GetHandle(), 0x1F);

  std::vector<int> counts;
  int n;
  while ((n = ftp.ReadPacket(line, sizeof(line), 20)) > 0) {
    counts.push_back(n);
    if (counts.size() == 1) {
      EXPECT_EQ(std::string(line).substr(0, 23), "J+0,12,:,2,28,1F,E90A61");
    }
  }
  EXPECT_EQ(counts, (std::vector<int>{40, 40, 10}));
  EXPECT_EQ(ftp.ReadPacket(line, sizeof(line), 20), 0);
  EXPECT_EQ(ftp.GetBytesRead(), 45);
  CCrc16 crc(1);
  EXPECT_EQ(ftp.GetCrc(), crc.UpdateBuffer(bytes.data(), bytes.size()) & 0xFFFF);
  ftp.BuildCrcRequest(line, sizeof(line));
  char expected[64];
  std::snprintf(expected, sizeof(expected), "J+0,12,?,1,%X,1F,0", static_cast<unsigned>(ftp.GetCrc()));
  EXPECT_STREQ(line, expected);
  ftp.BuildTimeStamp(line, sizeof(line));
  EXPECT_EQ(std::string(line).substr(0, 15), "J+0,12,:,4,0,1F");
  EXPECT_EQ(std::strlen(line), 15u + 1u + 17u);

  // CRC replies: for this handle, good and bad; for another, not ours.
  EXPECT_EQ(ftp.ParseReply("J+0,12,!,1,1,1F"), 1);
  EXPECT_EQ(ftp.GetReplyKind(), CNX_XYFTP::kReplyCrc);
  EXPECT_EQ(ftp.GetReplyError(), 0);
  EXPECT_EQ(ftp.ParseReply("J+0,12,!,1,0,1F"), 1);
  EXPECT_EQ(ftp.GetReplyError(), 5);
  EXPECT_EQ(ftp.ParseReply("J+0,12,!,1,0,20"), 0);
  EXPECT_EQ(ftp.GetReplyError(), 0);
}

TEST_F(XYFTPTest, AFileDeepInALongFolderIsSentWhole) {
  // A database folder of 300 characters: the local path is kept whole.
  std::string folder = m_dir;
  while (folder.size() < 300) folder += "/studio-folder";
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  const std::string path = folder + "/names.txt";
  std::ofstream(path, std::ios::binary) << "abc";
  CNX_XYFTP ftp;
  Prepare(ftp, path);
  ftp.SetRemotePrefix("devfs:/");
  ASSERT_EQ(ftp.OpenFile(), 0);
  EXPECT_EQ(ftp.GetFileSize(), 3);
  char line[128];
  ftp.BuildOpenRequest(line, sizeof(line));
  EXPECT_STREQ(line, "J+0,12,?,0,3,2,devfs:/names.txt");
}

TEST_F(XYFTPTest, CheckValueEmptyFileAndPacketLimits) {
  CCrc16 crc(1);
  EXPECT_EQ(crc.UpdateBuffer("123456789", 9) & 0xFFFF, 0xBB3Du);

  CNX_XYFTP empty;
  Prepare(empty, Write("empty.txt", ""));
  ASSERT_EQ(empty.OpenFile(), 0);
  char line[128];
  empty.BuildOpenRequest(line, sizeof(line));
  EXPECT_STREQ(line, "J+0,12,?,0,0,2,empty.txt");
  EXPECT_EQ(empty.ReadPacket(line, sizeof(line), 20), 0);
  empty.SetHandle(3);
  empty.BuildCrcRequest(line, sizeof(line));
  EXPECT_STREQ(line, "J+0,12,?,1,0,3,0");

  // At most 31 bytes a packet; a size below 1 reads 20.
  CNX_XYFTP big;
  Prepare(big, Write("big.bin", std::string(100, 'x')));
  ASSERT_EQ(big.OpenFile(), 0);
  EXPECT_EQ(big.ReadPacket(line, sizeof(line), 64), 62);
  EXPECT_EQ(big.ReadPacket(line, sizeof(line), 0), 40);
  EXPECT_EQ(big.ReadPacket(line, sizeof(line), -4), 40);
}

TEST_F(XYFTPTest, NamesModesAndFailures) {
  const std::string path = Write("a-rather-long-local-name.txt", "x");
  struct Row {
    const char* prefix;
    const char* name;
  } rows[] = {
      {"devfs:/", "devfs:/a-rather-long"},   // a folder: the local name follows, cut to 20
      {"devfs:/names.txt", "devfs:/names.txt"},  // a whole name
      {"", "a-rather-long-local-"},
  };
  for (const Row& r : rows) {
    CNX_XYFTP ftp;
    Prepare(ftp, path);
    ftp.SetRemotePrefix(r.prefix);
    char name[32];
    ftp.GetRemoteName(name, sizeof(name));
    EXPECT_STREQ(name, r.name);
  }
  char text[200];
  CNX_XYFTP ftp;
  Prepare(ftp, path);
  ftp.SetRemotePrefix("devfs:/a,b");
  EXPECT_EQ(ftp.OpenFile(), -2);
  ftp.GetErrorText(text, sizeof(text));
  EXPECT_STREQ(text, "File name not allowed on the router link");
  ftp.SetMode(1);
  EXPECT_EQ(ftp.OpenFile(), -2);
  ftp.GetErrorText(text, sizeof(text));
  EXPECT_STREQ(text, "Unsupported file transfer mode");
  CNX_XYFTP missing;
  Prepare(missing, m_dir + "/missing.txt");
  EXPECT_EQ(missing.OpenFile(), -2);
  missing.GetErrorText(text, sizeof(text));
  EXPECT_EQ(std::string(text), m_dir + "/missing.txt: No such file or directory\n");
  // A path without a separator has no file name.
  CNX_XYFTP bare;
  bare.SetLocalPath("plain");
  bare.GetFileName(text, sizeof(text));
  EXPECT_STREQ(text, "");

  // Replies for others, and broken ones, are not taken.
  Prepare(ftp, path);
  for (const char* other : {"J-0,12,!,0,1,1F", "J+1,12,!,0,1,1F", "J+0,13,!,0,1,1F", "J+0,12,?,0,1,1F",
                            "J+0,12,!,7,1,1F", "J+0,12,!,0,1,XZ", "J+0,12,!,0,A,1"}) {
    EXPECT_EQ(ftp.ParseReply(other), 0) << other;
  }
  EXPECT_EQ(ftp.ParseReply("J+0,12,!,0,0,12"), 1);
  EXPECT_EQ(ftp.GetReplyError(), 12);
}

TEST_F(XYFTPTest, FetchDirection) {
  char line[128];
  ASSERT_TRUE(CNX_XYFTP::BuildFetchRequest(line, sizeof(line), 0, 0x12, 9, 0, 1, "names.txt"));
  EXPECT_STREQ(line, "J-0,12,?,9,0,1,names.txt\r");
  EXPECT_FALSE(CNX_XYFTP::BuildFetchRequest(line, sizeof(line), 0, 0x12, 8, 0, 2, "a,b"));
  CNX_XYFTP::FetchMessage m;
  ASSERT_TRUE(CNX_XYFTP::ParseFetchLine("J-0,12,:,2,4,7,E90A", 0, 0x12, m));
  EXPECT_EQ(m.kind, ':');
  EXPECT_EQ(m.operation, 2);
  EXPECT_STREQ(m.second, "7");
  unsigned char bytes[8];
  ASSERT_EQ(CNX_XYFTP::DecodeHexData(m.data, bytes, sizeof(bytes)), 2);
  EXPECT_EQ(bytes[0], 0xE9);
  EXPECT_EQ(bytes[1], 0x0A);
  EXPECT_EQ(CNX_XYFTP::DecodeHexData("E9A", bytes, sizeof(bytes)), -1);
  EXPECT_EQ(CNX_XYFTP::DecodeHexData("G9", bytes, sizeof(bytes)), -1);
  EXPECT_FALSE(CNX_XYFTP::ParseFetchLine("J-0,13,!,9,1,2D", 0, 0x12, m));
  ASSERT_TRUE(CNX_XYFTP::ParseFetchLine("J-0,12,!,9,1,2D", 0, 0x12, m));
  EXPECT_STREQ(m.first, "1");
}

}  // namespace
