// The configuration transfer against the simulated frame: packets byte for
// byte, the reply check, the records with their special forms, the order
// of a download and an upload, a round trip, old firmware and cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Manager = CNX_MasterControlCfgDnldManager;
using mctest::McSim;

// Checks a configuration manager by driving it against a simulated frame and then looking at both
// ends: the packets the frame logged and the record image the manager holds. A test sets up
// m_config, calls Connect with JSON that shapes the frame's behaviour, then either moves single
// records with WriteRecord and ReadRecord or runs a whole Download or Upload. Writes take their
// values from the image returned by GetImage, and reads store into it, so tests change a field
// between the two to prove where a value came from. The two packet tests need no frame, and the
// expected orders of codes are built by free functions below.
class CfgTransferTest : public ::testing::Test {
 protected:
  // Connect is left out of here on purpose of order: a test can still change m_config, or choose
  // its own JSON for the frame, before the manager is attached.
  void SetUp() override {
    uitest::InitUi();
    m_config.SetDefaults();
  }
  // Starts the frame and attaches a manager to the configuration over a
  // channel aimed at it.
  void Connect(const std::string& frame = "{}") {
    // The order matters: the port is asked for once the frame has started, the channel is aimed at
    // that port, and only then is the manager given the channel.
    ASSERT_TRUE(m_sim.Start(frame));
    m_channel.Open(mctest::kLoopback, m_sim.Port(), 0);
    m_manager.Attach(&m_config, &m_channel);
  }

  CNX_EditorContextFixture m_context;
  // Members are built in the order declared and destroyed in reverse. The scope therefore needs
  // m_context above it, and m_manager stays last so that it goes before the configuration and the
  // channel whose addresses it was given.
  CNX_EditorContextScope m_scope{m_context};
  CCfgMasterControl m_config;
  McSim m_sim;
  CNX_MasterControlSocketDnldInterface m_channel{nullptr};
  Manager m_manager;
};

// The length is passed explicitly because records hold zero bytes, at which a string built from
// the pointer alone would stop.
std::string Bytes(const BYTE* p, int n) { return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)); }

// The packet is '~', the letter, "00", a three-digit code, "00", a three-digit record length, the
// raw record, then a backslash and "00". Here that makes 12 header characters + 4 record bytes + 3
// end characters = 19.
TEST(CfgPacketTest, WriteOfAKeyCrosspointIsTheQuotedPacket) {
  const BYTE record[4] = {0x00, 0x02, 0x01, 0x02};
  BYTE packet[64] = {0};
  ASSERT_EQ(Manager::BuildPacket(packet, 'W', 17, record, 4), 19);
  // Twenty bytes are compared although the packet has 19, so the byte just after the end must
  // still be zero.
  EXPECT_EQ(Bytes(packet, 20), std::string("~W0001700004\x00\x02\x01\x02\\00\x00", 20));
}

// A reply has the layout of a packet, but with "01" in characters 2-3. The accepted read shows the
// sum: 12 header characters + a record of 4 + 3 end characters = 19 bytes received, and the result
// is 4. An accepted reply with no record gives 0, so 0 is a success and only -1 is a refusal.
TEST(CfgPacketTest, ReplyCheck) {
  struct Case {
    const char* what;
    std::string reply;
    char letter;
    int code;
    int expected;  // the record length, -1 refused
  };
  // Strings with raw record bytes are given their length of 19, since the zero byte in the record
  // would otherwise cut them short. Apart from the two accepted replies, the cases each break the
  // layout in their own way; the claim of 009, for instance, has just 7 bytes behind the header.
  const Case cases[] = {
      {"a write's reply without a record", std::string("~W0101700000\\00"), 'W', 17, 0},
      {"characters 2-3 must read 01", std::string("~W0001700000\\00"), 'W', 17, -1},
      {"characters 7-8 must read 00", std::string("~W0101701000\\00"), 'W', 17, -1},
      {"another code", std::string("~W0101800000\\00"), 'W', 17, -1},
      {"another letter", std::string("~R0101700000\\00"), 'W', 17, -1},
      {"a read with its record", std::string("~R0130000004\x00\x02\x01\x02\\00", 19), 'R', 300, 4},
      {"the end after the record", std::string("~R0130000004\x00\x02\x01\x02/00", 19), 'R', 300, -1},
      {"a length claiming more than came", std::string("~R0130000009\x00\x02\x01\x02\\00", 19), 'R', 300, -1},
      {"a length beyond the work buffer", std::string("~R01300002509") + std::string(250, 'x') + "\\00", 'R', 300,
       -1},
      {"a length field of no digits", std::string("~R013000000A\\00"), 'R', 300, -1},
      {"too short", std::string("~W01017"), 'W', 17, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Manager::CheckReply(reinterpret_cast<const BYTE*>(c.reply.data()), static_cast<int>(c.reply.size()),
                                  c.letter, c.code),
              c.expected)
        << c.what;
}

// Record 17 is sent as the element number and then the crosspoint, both high byte first: element 2
// and 0x0102 give 00 02 01 02. The refused calls return 5 or 7 depending on the record, so callers
// should test for non-zero and not for one value.
TEST_F(CfgTransferTest, RecordsGoOutAsTheFrameTakesThem) {
  Connect();
  CCfgMasterControl::Record& image = m_manager.GetImage();
  image.keySources[2].keyCrosspoint = 0x0102;
  EXPECT_EQ(m_manager.WriteRecord(17, 2), 0);
  // A select code is never sent; an element outside its table fails.
  EXPECT_EQ(m_manager.WriteParameter(130, nullptr, 0), 0);
  EXPECT_EQ(m_manager.WriteRecord(12, 16), 7);
  EXPECT_EQ(m_manager.WriteRecord(39, 12), 5);
  EXPECT_EQ(m_manager.WriteRecord(31, 0), 5);
  EXPECT_EQ(m_manager.ReadRecord(346, 0, 2, 0), 5);
  EXPECT_EQ(m_manager.ReadRecord(330, 2), 7);
  const std::vector<mctest::Packet> packets = m_sim.Packets();
  // Exactly one packet shows that the refused writes and reads were stopped before anything
  // reached the frame. It also has to hold before packets[0] is used.
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0].letter, 'W');
  EXPECT_EQ(packets[0].code, 17);
  EXPECT_EQ(packets[0].hex, "00020102");
}

// Each fault is tied to a packet number, so this also shows that a failed record is not sent
// again: with a retry the three faults would be used up before the third call, which would then
// succeed.
TEST_F(CfgTransferTest, SpoiledRepliesFailTheRecord) {
  Connect(R"({"faults": [{"at": 1, "kind": "status00"}, {"at": 2, "kind": "field01"},
                         {"at": 3, "kind": "wrong_code"}]})");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_manager.WriteRecord(17, 2), 7) << "packet " << i + 1;
  // The fourth packet has no fault, and its success shows that earlier failures leave the manager
  // and the channel usable.
  EXPECT_EQ(m_manager.WriteRecord(17, 2), 0);
}

TEST_F(CfgTransferTest, SpecialRecords) {
  // A seed's key is the read code, a colon and the element number in hex, empty for a record
  // without elements. Its value is the record the frame answers with, in hex.
  Connect(R"({"seeds": {"312:0000": "0000fd000000", "322:0003": "00030000", "204:": "4142434445464748494a",
                         "207:": "4142434445464748494a4b4c4d4e4f505152535455565758595a30313233343536373839",
                         "300:0005": "0063000100010001000100010001"}})");
  CCfgMasterControl::Record& image = m_manager.GetImage();

  // A nine-character name goes whole and comes back as its first eight.
  std::strcpy(image.inputs[4].name, "ABCDEFGHI");
  ASSERT_EQ(m_manager.WriteRecord(12, 4), 0);
  ASSERT_FALSE(m_sim.Packets().empty());
  // Ten bytes follow the element number: the nine letters 41 to 49 and a closing zero. Only the
  // read shortens the name, so a write and a read of the same record do not always give back the
  // same text.
  EXPECT_EQ(m_sim.Packets().back().hex, "0004" "41424344454647484900");
  ASSERT_EQ(m_manager.ReadRecord(301, 4), 0);
  EXPECT_STREQ(image.inputs[4].name, "ABCDEFGH");

  // The short reply form of an audio-over level: a whole signed number.
  ASSERT_EQ(m_manager.ReadRecord(312, 0), 0);
  // The seed's byte fd is -3 as a signed byte. Taken as a float, the four bytes fd000000 would be
  // -2 to the power 123.
  EXPECT_EQ(image.audioOverSources[0].level, -3.0F);
  // The long form carries the float the frame was given.
  image.audioOverSources[1].level = 0.25F;
  ASSERT_EQ(m_manager.WriteRecord(23, 1), 0);
  ASSERT_FALSE(m_sim.Packets().empty());
  // 3e800000 is the IEEE single 0.25, high byte first, after element number 0001.
  EXPECT_EQ(m_sim.Packets().back().hex, "00013e800000");
  // The level is cleared so that the 0.25 checked next can only have come from the frame.
  image.audioOverSources[1].level = 0.0F;
  ASSERT_EQ(m_manager.ReadRecord(312, 1), 0);
  EXPECT_EQ(image.audioOverSources[1].level, 0.25F);

  // Genlock byte 2 is 1 whatever the frame says.
  image.genlock.entries[3].fixedOne = 0;
  ASSERT_EQ(m_manager.ReadRecord(322, 3), 0);
  EXPECT_EQ(image.genlock.entries[3].fixedOne, 1);

  // The breakaway byte takes the value read: 1, then 2 leaves 2.
  image.breakaway[0] = 1;
  // Element 1 of this record is breakaway[0]. The element number and the array index differ by one
  // here, unlike the tables above.
  ASSERT_EQ(m_manager.WriteRecord(38, 1), 0);
  image.breakaway[0] = 0;
  ASSERT_EQ(m_manager.ReadRecord(319, 1), 0);
  EXPECT_EQ(image.breakaway[0], 1);
  image.breakaway[0] = 2;
  ASSERT_EQ(m_manager.WriteRecord(38, 1), 0);
  // The image holds 1 while the frame holds 2. A read that merged the bits would leave 3, so the 2
  // expected below proves a plain replacement.
  image.breakaway[0] = 1;
  ASSERT_EQ(m_manager.ReadRecord(319, 1), 0);
  EXPECT_EQ(image.breakaway[0], 2);

  // A text longer than its field, or a record longer than the request's
  // buffer, fails the read and leaves the field.
  std::strcpy(image.network.entries[1].shortName, "PANEL1");
  // The seed is ten letters, while the short name has nine bytes in its record, closing zero
  // included.
  EXPECT_EQ(m_manager.ReadRecord(204), 7);
  EXPECT_STREQ(image.network.entries[1].shortName, "PANEL1");
  std::strcpy(image.network.entries[2].hostName, "GATEWAY");
  // This seed is 36 characters against a host name record of 33 bytes.
  EXPECT_EQ(m_manager.ReadRecord(207), 7);
  EXPECT_STREQ(image.network.entries[2].hostName, "GATEWAY");
  // A reply naming an element outside its table is not stored.
  EXPECT_EQ(m_manager.ReadRecord(300, 5), 7);

  // An operation standard beyond the twelve is not taken.
  image.genlock.operationStandard = 14;
  ASSERT_EQ(m_manager.WriteRecord(46), 0);
  image.genlock.operationStandard = 3;
  ASSERT_EQ(m_manager.ReadRecord(219), 0);
  EXPECT_EQ(image.genlock.operationStandard, 3);
}

// A network text read over a longer one leaves nothing of the old text in
// the field: the next download sends the text read and zeros after it.
TEST_F(CfgTransferTest, AShorterNetworkTextReadLeavesNoTailOfTheOldOne) {
  // The frame answers the host name "MC" and an empty short name; the host
  // name of entry 1 is never written, so it reads empty.
  Connect(R"({"seeds": {"202:": "4d43", "201:": ""}})");
  CCfgMasterControl::Record& image = m_manager.GetImage();
  // Each case pairs a read code with the write code of the same field, so the write shows the
  // whole field as the read left it. The hex lengths give the field sizes on the wire: 66 digits
  // are 33 bytes for a host name, 18 digits are 9 bytes for a short name.
  struct {
    int nRead, nWrite;
    char* field;
    std::size_t nSize;
    const char* old;
    std::string sent;  // the write record's hex after the read
  } cases[] = {
      {202, 2, image.network.entries[0].hostName, sizeof image.network.entries[0].hostName, "Vestra MC",
       "4d43" + std::string(62, '0')},
      {205, 5, image.network.entries[1].hostName, sizeof image.network.entries[1].hostName, "PANEL1",
       std::string(66, '0')},
      {201, 1, image.network.entries[0].shortName, sizeof image.network.entries[0].shortName, "FRAME1",
       std::string(18, '0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nRead);
    // Clearing first makes the old text the only possible source of stray bytes. If "MC" and its
    // zero were merely copied over "Vestra MC", the field would still hold "tra MC" behind them
    // and the next write would send it.
    std::memset(c.field, 0, c.nSize);
    std::strcpy(c.field, c.old);
    ASSERT_EQ(m_manager.ReadRecord(c.nRead), 0);
    ASSERT_EQ(m_manager.WriteRecord(c.nWrite), 0);
    ASSERT_FALSE(m_sim.Packets().empty());
    EXPECT_EQ(m_sim.Packets().back().hex, c.sent);
  }
}

TEST_F(CfgTransferTest, EmbedRecordsCarryNothingWhileEmbeddingIsOff) {
  // Changed before Connect, so the setting is already in place when the manager is attached.
  m_config.SetEmbedEnabled(0);
  Connect();
  ASSERT_EQ(m_manager.Download(), Manager::kSuccess);
  int n = 0;
  for (const mctest::Packet& p : m_sim.Packets())
    if (p.letter == 'W' && p.code == 65) {
      // The first four hex digits are the element number, so this is the byte right after it.
      EXPECT_EQ(p.hex.substr(4, 2), "00") << p.hex;
      ++n;
    }
  // The records are still sent, one for each of 16 elements, with that byte zero. The count also
  // keeps the loop from passing when no such record was found.
  EXPECT_EQ(n, 16);
}

// The order of a download, as the frame expects it.
std::vector<int> ExpectedDownloadCodes() {
  std::vector<int> c = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 59};
  auto rep = [&c](int code, int n) { c.insert(c.end(), static_cast<size_t>(n), code); };
  for (int i = 0; i < 16; ++i) {
    c.insert(c.end(), {11, 12});
    rep(13, 5);
    rep(14, 7);
  }
  for (int j = 0; j < 8; ++j) {
    c.insert(c.end(), {15, 17, 18, 19});
    rep(63, 7);
  }
  c.insert(c.end(), {16, 16, 53, 53});
  // Nine rounds for eight audio-over sources: the ninth is the preview source, which is sent as
  // element 8.
  for (int m = 0; m < 9; ++m) {
    c.insert(c.end(), {20, 21, 22, 23, 24, 25});
    rep(64, 7);
  }
  c.insert(c.end(), {26, 26, 26, 26, 27, 28, 29, 31, 31, 31, 31, 30, 30, 30, 30, 32, 33, 35, 35, 35, 34, 36, 38, 38});
  for (int g = 0; g < 12; ++g) c.insert(c.end(), {39, 40, 41, 42, 44});
  c.push_back(46);
  // These records begin with a table byte, and the 36 GPO entries account for half of the 72.
  rep(48, 72);
  rep(49, 14);
  c.insert(c.end(), {50, 51, 51, 52, 52, 54, 55, 56});
  rep(60, 56);
  c.insert(c.end(), {66, 67, 68});
  for (int e = 0; e < 16; ++e) c.insert(c.end(), {65, 69, 70});
  for (int x = 0; x < 16; ++x) {
    c.insert(c.end(), {80, 79, 85});
    for (int h = 0; h < 2; ++h) {
      c.push_back(78);
      for (int s = 0; s < 6; ++s) c.insert(c.end(), {71, 72, 77});
      c.insert(c.end(), {73, 74, 75, 76, 84});
    }
  }
  c.push_back(81);
  rep(82, 16);
  c.insert(c.end(), {83, 86, 88, 87, 88, 87});
  rep(89, 16);
  c.insert(c.end(), {90, 91, 61});
  rep(62, 16);
  // Code 54 is sent a second time here, after its first place behind the 52s, and 57 closes the
  // download. Both positions are part of the expected order.
  c.insert(c.end(), {54, 57});
  return c;
}

// The codes asked for after the opening read of 226, which the caller removes before comparing.
// The version decides only whether the groups at the end are added.
std::vector<int> ExpectedUploadCodes(int version) {
  std::vector<int> c = {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 225};
  auto rep = [&c](int code, int n) { c.insert(c.end(), static_cast<size_t>(n), code); };
  for (int i = 0; i < 16; ++i) {
    c.insert(c.end(), {300, 301});
    rep(302, 5);
    rep(303, 7);
  }
  for (int j = 0; j < 8; ++j) {
    c.insert(c.end(), {304, 306, 307, 308});
    rep(335, 7);
  }
  c.insert(c.end(), {305, 305, 332, 332});
  // Kept as a lambda because the same group is needed twice: eight times in the main run, and once
  // more for the preview source at the end.
  auto audioOver = [&] {
    c.insert(c.end(), {309, 310, 311, 312, 313, 314});
    rep(336, 7);
  };
  for (int m = 0; m < 8; ++m) audioOver();
  c.insert(c.end(),
           {315, 315, 315, 315, 211, 212, 213, 317, 317, 317, 317, 316, 316, 316, 316, 215, 216, 318, 318, 318, 214, 217,
            319, 319});
  for (int g = 0; g < 12; ++g) c.insert(c.end(), {320, 321, 322, 323, 324});
  c.push_back(219);
  rep(328, 72);
  rep(329, 14);
  c.insert(c.end(), {221, 330, 330, 331, 331, 222, 223, 224});
  rep(333, 48);
  c.insert(c.end(), {229, 230, 231});
  for (int e = 0; e < 16; ++e) c.insert(c.end(), {343, 344, 345});
  for (int x = 0; x < 16; ++x) {
    c.insert(c.end(), {355, 354, 357});
    for (int h = 0; h < 2; ++h) {
      c.push_back(353);
      for (int s = 0; s < 6; ++s) c.insert(c.end(), {346, 347, 352});
      c.insert(c.end(), {348, 349, 350, 351, 356});
    }
  }
  c.push_back(358);
  rep(339, 16);
  c.insert(c.end(), {338, 232, 340, 341, 340, 341});
  rep(342, 16);
  c.push_back(228);
  rep(334, 16);
  // For version 9 the list stops before this block. From 10 on it adds 233 and 234, the ninth
  // audio-over group and 8 more records of 333, which brings those to 48 + 8 = 56.
  if (version >= 10) {
    c.insert(c.end(), {233, 234});
    audioOver();
    rep(333, 8);
  }
  return c;
}

TEST_F(CfgTransferTest, DownloadSendsEveryRecordInOrder) {
  Connect();
  ASSERT_EQ(m_manager.Download(), Manager::kSuccess);
  std::vector<int> reads = m_sim.Codes('R');
  // A download asks the frame one thing only, record 226; everything else it sends is a write.
  // Reads and writes are compared as separate lists, so the place of that read among the writes is
  // not checked here.
  EXPECT_EQ(reads, std::vector<int>{226});
  const std::vector<int> writes = m_sim.Codes('W');
  EXPECT_EQ(writes, ExpectedDownloadCodes());
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back(), 57);
}

TEST_F(CfgTransferTest, UploadReadsInOrderAndTheLastGroupsFromVersionTen) {
  for (int version : {9, 10}) {
    SCOPED_TRACE(version);
    // Each version gets its own frame, channel and manager, so the packets logged for version 9
    // cannot be counted again for version 10.
    McSim sim;
    ASSERT_TRUE(sim.Start(R"({"version": )" + std::to_string(version) + "}"));
    CNX_MasterControlSocketDnldInterface channel(nullptr);
    channel.Open(mctest::kLoopback, sim.Port(), 0);
    Manager manager;
    manager.Attach(&m_config, &channel);
    ASSERT_EQ(manager.Upload(), Manager::kSuccess);
    std::vector<int> reads = sim.Codes('R');
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.front(), 226);
    // The read of 226 comes first whatever the version and has been checked above; it is not in
    // the expected list.
    reads.erase(reads.begin());
    EXPECT_EQ(reads, ExpectedUploadCodes(version));
    // The preview source's records name element 8.
    int preview = 0;
    for (const mctest::Packet& p : sim.Packets())
      if (p.code == 309 && p.hex.substr(0, 4) == "0008") ++preview;
    // Element 8 must be asked for exactly once from version 10 and not at all before it, which the
    // list of codes alone could not show.
    EXPECT_EQ(preview, version >= 10 ? 1 : 0);
  }
}

// Every area of the record changed from the defaults, in values the
// transfer carries unchanged.
void ChangeEveryArea(CCfgMasterControl::Record& r) {
  r.network.entries[0].address = 0x0A0B0C0D;
  std::strcpy(r.network.entries[1].shortName, "PNLSHORT");
  std::strcpy(r.network.entries[3].hostName, "a-host-name-of-thirty-two-chars");
  r.network.networkFlag = 0;
  for (int i = 0; i < 16; ++i) {
    std::snprintf(r.inputs[i].name, sizeof r.inputs[i].name, "IN%02d", i);
    r.inputs[i].crosspoints[4] = static_cast<std::uint16_t>(300 + i);
    r.inputs[i].prerolls[2] = McPreroll{1, 0, McGpioRef{2, 0, 7}, 12};
    r.inputs[i].commands[6] = McGpioRef{1, 0, static_cast<std::uint16_t>(20 + i)};
  }
  for (int j = 0; j < 8; ++j) {
    std::snprintf(r.keySources[j].name, sizeof r.keySources[j].name, "KS%d", j);
    r.keySources[j].keyCrosspoint = static_cast<std::uint16_t>(1000 + j);
    r.keySources[j].fillCrosspoint = static_cast<std::uint16_t>(2000 + j);
    r.keySources[j].preroll.duration = 9;
    r.keySourceCommands[j][3] = McGpioRef{2, 0, 5};
  }
  r.keyerModes[1][0] = 3;
  r.keyerModes[0][1] = 0;
  for (int m = 0; m < 8; ++m) {
    std::snprintf(r.audioOverSources[m].name, sizeof r.audioOverSources[m].name, "AO%d", m);
    r.audioOverSources[m].crosspoint = static_cast<std::uint16_t>(40 + m);
    // 0.5 has an exact binary form, so it can be compared byte by byte after the trip.
    r.audioOverSources[m].level = 0.5F;
    r.audioOverSources[m].settingA = 7;
    r.audioOverSources[m].settingB = 0;
    r.audioOverCommands[m][1] = McGpioRef{1, 0, 3};
  }
  std::strcpy(r.audioOverPreview.name, "PREVIEW");
  r.audioOverPreview.crosspoint = 99;
  r.audioOverPreview.preroll.command.kind = 2;
  r.audioOverPreviewCommands[0] = McGpioRef{1, 0, 8};
  for (int k = 0; k < 7; ++k) r.audioIO[k] = static_cast<std::uint8_t>(k + 2);
  r.breakaway[0] = 1;
  r.breakaway[1] = 2;
  for (int k = 0; k < 8; ++k) r.transition.rates[k] = static_cast<std::uint16_t>(11 * (k + 1));
  r.transition.fadeToBlackRate = 77;
  r.transition.silentRate = 88;
  r.transition.abortTake = 2;
  r.transition.abortFadeToBlack = 1;
  r.transition.audioTransitionType = 2;
  r.transition.silentWhileFadeToBlack = 1;
  for (int g = 0; g < 12; ++g) {
    r.genlock.entries[g].darsReference = 2;
    r.genlock.entries[g].sourceType = 2;
    r.genlock.entries[g].hTiming = static_cast<std::uint16_t>(500 + g);
    r.genlock.entries[g].vTiming = static_cast<std::uint16_t>(600 + g);
  }
  r.genlock.operationStandard = 7;
  r.gpiTable[5].function = 115;
  r.gpiTable[5].duration = 123456;
  r.gpoTable[35].function = 200;
  r.gpoTable[35].optionC = 2;
  std::strcpy(r.timeDisplay.names[13], "KEYS");
  r.timeDisplay.clockFormat = 2;
  r.timeDisplay.timeoutAfterTake = 30;
  r.timeDisplay.timeoutBeforeTake = 40;
  for (int k = 0; k < 5; ++k) r.timeDisplay.settings[k] = static_cast<std::uint8_t>(60 + k);
  r.quickSelects[3][4] = 1;
  r.miscPair[6] = 1;
  r.panelLink.panelId = 42;
  r.panelLink.windowDestinations[9] = 17;
  r.embedMode[0] = 3;
  r.embedMode[2] = 5;
  // Has to be on: with embedding off the embed records carry 0 and the table would come back
  // changed.
  r.embedEnabled = 1;
  r.embedTable[2].embed = 0;
  r.embedTable[2].groupAes12 = 4;
  r.embedTable[2].groupAes34 = 3;
  std::strcpy(r.effects[9].name, "WIPE9");
  r.effects[9].background = 1;
  r.effects[9].segmentCount = 4;
  r.effects[9].channelB.enabled = 1;
  r.effects[9].channelB.borderCb = 512;
  r.effects[9].channelB.borderWidthV = 4;
  r.effects[9].channelB.borderSoftness = 3;
  r.effects[9].channelB.cropBottom = 21;
  r.effects[9].channelB.fullAtEnd = 1;
  // The negative first value checks that the sign survives the packing into record bytes.
  r.effects[9].channelB.stages[5] = McEffectStage{-30, 40, 50, 60, 1, 0};
  r.effectsEnabled = 1;
  r.timerOptions = 6;
  r.transitionTimerOptions = 24;
  r.inputQuickSelects[15] = 8;
  r.transitionOptions[1] = 1;
  r.squeezeOption = 1;
  std::strcpy(r.externalKeys[1], "DSK2");
  r.externalKeyOptions[0] = 1;
  r.inputBackgroundFlags[7][5] = 1;
  r.transitionOption2 = 1;
  r.miscValue = 321;
  r.miscOption = 1;
}

TEST_F(CfgTransferTest, RoundTripThroughTheFrame) {
  Connect(R"({"options": [99, 105]})");
  ChangeEveryArea(m_manager.GetImage());
  ASSERT_EQ(m_manager.Download(), Manager::kSuccess);

  CCfgMasterControl target;
  target.SetDefaults();
  // A second channel to the same frame: the upload reads what the download has just stored there,
  // into a configuration that has never seen the changed values.
  CNX_MasterControlSocketDnldInterface channel(nullptr);
  channel.Open(mctest::kLoopback, m_sim.Port(), 0);
  Manager upload;
  upload.Attach(&target, &channel);
  ASSERT_EQ(upload.Upload(), Manager::kSuccess);

  // What no record carries keeps the target's values.
  CCfgMasterControl::Record expected = m_manager.GetImage();
  const CCfgMasterControl::Record& got = upload.GetImage();
  expected.embedEnabled = got.embedEnabled;
  expected.effectsEnabled = got.effectsEnabled;
  EXPECT_EQ(std::memcmp(&expected, &got, sizeof expected), 0);
  // Says where the first difference lies, since the memcmp above only tells that there is one. The
  // offset can be matched to a field of the record.
  for (std::size_t i = 0; i < sizeof expected; ++i)
    if (reinterpret_cast<const BYTE*>(&expected)[i] != reinterpret_cast<const BYTE*>(&got)[i]) {
      ADD_FAILURE() << "first difference at record offset " << i;
      break;
    }
}

TEST_F(CfgTransferTest, OldFirmware) {
  Connect(R"({"level": 4})");
  {
    uitest::ModalScript script;
    script.MessageBox("", "This Master Control firmware doesn't support configuration upload.", IDOK);
    // Refusing the upload still counts as success. The check below shows that only 226 was read,
    // so the frame was asked for no records after it.
    EXPECT_EQ(m_manager.Upload(), Manager::kSuccess);
  }
  EXPECT_EQ(m_sim.Codes('R'), std::vector<int>{226});

  McGpioEntry gpo[36];
  m_config.GetGpoTable(gpo);
  gpo[2].function = 300;
  gpo[7].function = 290;
  m_config.SetGpoTable(gpo);
  // A fresh manager, attached after the table was changed, takes the place of the one used for the
  // upload.
  Manager download;
  download.Attach(&m_config, &m_channel);
  {
    uitest::ModalScript script;
    script.MessageBox("Version Conflict",
                      "The current firmware version does not support GPO assignments to Video PST. \n"
                      "Do you want these to be unassigned",
                      IDYES);
    EXPECT_EQ(download.Download(), Manager::kSuccess);
  }
  // Read back from the configuration itself: answering yes clears both assignments there as well
  // as in the packets sent.
  m_config.GetGpoTable(gpo);
  EXPECT_EQ(gpo[2].function, 0);
  EXPECT_EQ(gpo[7].function, 0);
  // The GPO records (table byte 0) of entries 2 and 7 carry function 0.
  int checked = 0;
  // In the hex, digits 0-1 are the table byte, 4-7 the entry and 8-11 the function. The table byte
  // has to be tested because entries 2 and 7 of the other table travel under the same code.
  for (const mctest::Packet& p : m_sim.Packets())
    if (p.letter == 'W' && p.code == 48 && p.hex.substr(0, 2) == "00" &&
        (p.hex.substr(4, 4) == "0002" || p.hex.substr(4, 4) == "0007")) {
      EXPECT_EQ(p.hex.substr(8, 4), "0000") << p.hex;
      ++checked;
    }
  EXPECT_EQ(checked, 2);
}

// Both features are switched on, but the frame lists option 105 only. The message is about the
// effects, which need the option left out, and the download still goes through: a missing option
// is a notice, not a failure.
TEST_F(CfgTransferTest, OptionsThatAreMissingAreReported) {
  m_config.SetEmbedEnabled(1);
  m_config.SetEffectsEnabled(1);
  Connect(R"({"options": [105]})");
  uitest::ModalScript script;
  script.MessageBox("", "Effects not present", IDOK);
  EXPECT_EQ(m_manager.Download(), Manager::kSuccess);
}

}  // namespace
