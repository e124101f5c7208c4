/*
 * Checks control cards and their manager without a service: defaults, setters and their limits,
 * copying, the status CRC and the stored records of versions 1 to 3. SampleControlCard supplies a
 * filled card that is written to bytes, cut or patched at known offsets and loaded again. The
 * offsets and lengths in these tests follow the record layout, so a change to Serialize has to be
 * carried into them.
 */
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Values differ from the defaults where the version tests need it, such as 2 telnet ports instead
// of 4 and time zone 60 instead of -240. Comm ports 0 and 4 leave a gap, so a record that lost the
// slot numbers would not compare equal.
CNX_ControlCard SampleControlCard() {
  CNX_ControlCard card;
  card.SetCardIndex(1);
  card.SetStatus(1, 1, 2, 7, 0x0312, 0x0508);
  card.SetDipSwitchSettings(0x00A1B2);
  card.SetAlarmCardFlags(0x11);
  card.SetCommPort(0, 1, 2, 9600);
  card.SetCommPort(4, 3, 4, 38400);
  card.SetMACAddress("0050C2123456", TRUE);
  card.SetMACAddress("0050C2ABCDEF", FALSE);
  card.SetIPAddress(0xC0A8010A, TRUE);
  card.SetNetMask(0xFFFFFF00, TRUE);
  card.SetIPAddress(0x0A000002, FALSE);
  card.SetSysConfigFile("flash:/sys.xml");
  card.SetTelnetPortCount(2);
  card.SetVXYSocketPort(5000);
  card.SetTimeZone(60);
  return card;
}

TEST(ControlCard, NewManagerHoldsCardZero) {
  CNX_ControlCardManager manager;
  ASSERT_EQ(manager.GetCardCount(), 1);
  CNX_ControlCard* card = manager.GetControlCard(0);
  ASSERT_NE(card, nullptr);
  EXPECT_STREQ(card->GetName(), "Ctrl Card 0");
  EXPECT_TRUE(card->IsPresent());
  EXPECT_TRUE(card->IsActive());
  EXPECT_EQ(card->GetFirmwareVersion(), 0x250);
  EXPECT_EQ(card->GetFPGAVersion(), 0x507);
  EXPECT_EQ(manager.GetActiveCard(), card);
  EXPECT_TRUE(manager.IsInDipSwitchMode());
  // A card that is not present does not count as active either, which leaves the manager without
  // an active card.
  card->SetPresent(0);
  EXPECT_FALSE(card->IsActive());
  EXPECT_EQ(manager.GetActiveCard(), nullptr);
  // The manager has slots 0 and 1; another index gives null.
  EXPECT_EQ(manager.GetControlCard(2), nullptr);
}

TEST(ControlCard, DefaultFileNamesFollowThePrefixPreference) {
  CNX_EditorContextFixture fixture;
  CNX_EditorContextScope scope(fixture);
  CNX_ControlCard plain;
  EXPECT_STREQ(plain.GetSysConfigFile(), "devfs:/sysconfig.xml");
  EXPECT_STREQ(plain.GetAdvPartitionFile(), "devfs:/adv.xml");
  // The preference is changed before a second card is built, because the default file names are
  // given to a card when it is constructed.
  fixture.SetPreference("MorvessaFileSysPrefix", std::string());
  CNX_ControlCard bare;
  EXPECT_STREQ(bare.GetSysConfigFile(), "sysconfig.xml");
  EXPECT_STREQ(bare.GetHardwareFile(), "hw.xml");
  EXPECT_STREQ(bare.GetPartitionFile(), "mp.xml");
  EXPECT_STREQ(bare.GetAdvPartitionFile(), "adv.xml");
}

TEST(ControlCard, PortsAddressesAndVersionWords) {
  CNX_ControlCard card;
  card.SetCommPort(3, 1, 1, 9600);
  // Setting a filled slot again replaces the port, so the count stays 1.
  card.SetCommPort(3, 2, 2, 19200);
  EXPECT_EQ(card.GetCommPortCount(), 1);
  EXPECT_EQ(card.GetCommPortBaudrate(3), 19200);
  // Slots run from 0 to 9: setting slot 10 changes nothing, and reading its type gives 0.
  card.SetCommPort(10, 1, 1, 1);
  EXPECT_EQ(card.GetCommPortCount(), 1);
  EXPECT_EQ(card.GetCommPortType(10), 0);
  // Removing a port from an empty slot must not lower the count.
  card.RemoveCommPort(7);
  EXPECT_EQ(card.GetCommPortCount(), 1);

  // The firmware word holds the major version above the minor byte: the default 0x250 becomes
  // 0x350, and minor 0x12 then makes it 0x312.
  card.SetFirmwareMajor(3);
  EXPECT_EQ(card.GetFirmwareVersion(), 0x350);
  card.SetFirmwareMinor(0x12);
  EXPECT_EQ(card.GetFirmwareVersion(), 0x312);
  card.SetFirmwareVersion(0x250);
  // The minor value is not cut to 8 bits: 0x112 placed in 0x200 gives 0x312, so the major version
  // reads 3.
  card.SetFirmwareMinor(0x112);
  EXPECT_EQ(card.GetFirmwareVersion(), 0x312);

  // Eleven characters, one short of a MAC address; the address reads as empty.
  card.SetMACAddress("0050C212345", TRUE);
  EXPECT_STREQ(card.GetMACAddress(TRUE), "");
  const BYTE ip[4] = {192, 168, 1, 20};
  card.SetIPAddressBytes(ip, FALSE);
  // The first byte is the most significant: 192, 168, 1, 20 are C0, A8, 01, 14.
  EXPECT_EQ(card.GetIPAddress(FALSE), 0xC0A80114u);
  BYTE out[4] = {};
  card.GetIPAddressBytes(out, FALSE);
  EXPECT_EQ(out[0], 192);
  EXPECT_EQ(out[3], 20);
  // Here the value is cut to 8 bits: 0x1FF gives 0xFF, which sits in the second-lowest byte of the
  // settings word.
  card.AddDipSwitch1(0x1FF);
  EXPECT_EQ(card.GetDipSwitch1(), 0xFF);
  EXPECT_EQ(card.GetDipSwitchSettings(), 0xFF00u);
}

TEST(ControlCard, CopyRenamesAndTieLineFileIsNotCompared) {
  CNX_ControlCard card = SampleControlCard();
  CNX_ControlCard other = card;
  // The tie-line file name is copied with the card but takes no part in the comparison.
  other.SetTieLineFileName("tl.txt");
  EXPECT_TRUE(card == other);
  EXPECT_STREQ(other.GetTieLineFileName(), "tl.txt");

  // A card whose name is not its "Ctrl Card %d" name (as loaded) copies
  // into the name of its index.
  CNX_ControlCard named;
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { card.Serialize(ar); });
  StoredBytes renamed = bytes;
  // The name "Ctrl Card 1" as words: change its first character.
  for (std::size_t i = 0; i + 1 < renamed.size(); ++i) {
    // Checking for the t as well passes over the C in the MAC address, which is stored earlier,
    // also as 16-bit characters, and is followed by a 2.
    if (renamed[i] == 'C' && renamed[i + 1] == 0 && renamed[i + 2] == 't') {
      renamed[i] = 'X';
      break;
    }
  }
  LoadFromBytes(renamed, [&](CArchive& ar) { named.Serialize(ar); });
  EXPECT_STREQ(named.GetName(), "Xtrl Card 1");
  CNX_ControlCard copy(named);
  EXPECT_STREQ(copy.GetName(), "Ctrl Card 1");
  // The name does count in comparisons, so the renamed copy differs from its source.
  EXPECT_FALSE(copy == named);
}

// CRC-16/ARC bit by bit, to check the table-driven status CRC against.
WORD Arc(const std::vector<BYTE>& bytes) {
  // Starts at 0 and shifts right, with 0xA001 as the bit-reversed form of the polynomial 0x8005;
  // there is no final xor.
  WORD crc = 0;
  for (BYTE b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? static_cast<WORD>((crc >> 1) ^ 0xA001) : static_cast<WORD>(crc >> 1);
  }
  return crc;
}

// The feed takes numbers high byte first, unlike the stored records: 9600 goes in as 00 00 25 80.
void Be32(std::vector<BYTE>& out, DWORD v) {
  out.push_back(static_cast<BYTE>(v >> 24));
  out.push_back(static_cast<BYTE>(v >> 16));
  out.push_back(static_cast<BYTE>(v >> 8));
  out.push_back(static_cast<BYTE>(v));
}

TEST(ControlCard, StatusCrcIsArcOverTheStatusFeed) {
  CNX_ControlCard card = SampleControlCard();
  std::vector<BYTE> feed;
  // present, active, mode, firmware type, firmware 3.18, FPGA 5.8
  for (DWORD v : {1u, 1u, 2u, 7u, 3u, 0x12u, 5u, 8u, 0x00A1B2u, 0x11u}) Be32(feed, v);
  // The MAC address enters as its 12 characters, with no length or terminator.
  for (char ch : std::string("0050C2123456")) feed.push_back(static_cast<BYTE>(ch));
  // Type, protocol and baud rate of the filled slots in slot order; the slot numbers themselves
  // are not fed.
  for (DWORD v : {1u, 2u, 9600u, 3u, 4u, 38400u}) Be32(feed, v);
  EXPECT_EQ(card.ComputeStatusCRC(), Arc(feed));
  card.SetTieLineFileName("changes nothing");
  card.SetIPAddress(1, FALSE);
  EXPECT_EQ(card.ComputeStatusCRC(), Arc(feed));
  // A third filled port lengthens the feed by 12 bytes, so the CRC has to change.
  card.SetCommPort(9, 1, 1, 1);
  EXPECT_NE(card.ComputeStatusCRC(), Arc(feed));
}

TEST(ControlCard, VersionsOneToThreeReadWhatTheyHold) {
  CNX_ControlCard card = SampleControlCard();
  // Later versions append to the earlier ones, so one version 3 record, cut short and given
  // another version number, serves as a record of version 1 or 2.
  const StoredBytes v3 = StoreToBytes([&](CArchive& ar) { card.Serialize(ar); });
  ASSERT_EQ(v3[0], 3);
  EXPECT_TRUE(StoredRoundTrip(card));
  // The record's lengths: version 1 ends after the name, version 2 after
  // the programmed net mask, version 3 after the time zone.
  const std::size_t nV1 = 2 + 7 * 2 + 8 + 2 + 2 * 10 + 24 + 12 + 2 + 11 * 2;
  // nV1 is 106 bytes, with 10 for each of the two ports. Four file names, each with a 4-byte
  // length, a second MAC address and three 32-bit addresses bring version 2 to 212, and version 3
  // to 240.
  const std::size_t nV2 = nV1 + (4 + 14) + (4 + 13) + (4 + 13) + (4 + 14) + 24 + 12;
  ASSERT_EQ(v3.size(), nV2 + 28);

  struct Case {
    WORD wVersion;
    std::size_t nLength;
    bool bFiles;
    bool bTelnet;
  };
  for (const Case& c : {Case{1, nV1, false, false}, Case{2, nV2, true, false}, Case{3, nV2 + 28, true, true}}) {
    SCOPED_TRACE(c.wVersion);
    StoredBytes bytes(v3.begin(), v3.begin() + static_cast<std::ptrdiff_t>(c.nLength));
    bytes[0] = static_cast<BYTE>(c.wVersion);
    CNX_ControlCard back;
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE),
              static_cast<LONGLONG>(c.nLength));
    EXPECT_EQ(back.GetCardIndex(), 1);
    EXPECT_STREQ(back.GetName(), "Ctrl Card 1");
    EXPECT_EQ(back.GetCommPortCount(), 2);
    EXPECT_EQ(back.GetCommPortBaudrate(4), 38400);
    EXPECT_EQ(back.GetDipSwitchSettings(), 0x00A1B2u);
    EXPECT_STREQ(back.GetMACAddress(TRUE), "0050C2123456");
    EXPECT_EQ(back.GetNetMask(TRUE), 0xFFFFFF00u);
    // Fields past the end of an older record keep the constructor's defaults: the devfs file
    // names, 4 telnet ports, time zone -240.
    EXPECT_STREQ(back.GetSysConfigFile(), c.bFiles ? "flash:/sys.xml" : "devfs:/sysconfig.xml");
    EXPECT_STREQ(back.GetMACAddress(FALSE), c.bFiles ? "0050C2ABCDEF" : "");
    EXPECT_EQ(back.GetIPAddress(FALSE), c.bFiles ? 0x0A000002u : 0u);
    EXPECT_EQ(back.GetTelnetPortCount(), c.bTelnet ? 2 : 4);
    EXPECT_EQ(back.GetTimeZone(), c.bTelnet ? 60 : -240);
    EXPECT_EQ(back == card, c.bTelnet);
  }
  CNX_ControlCard untouched;
  StoredBytes v4 = v3;
  v4[0] = 4;
  // Version 4 is unknown: the reader takes the two-byte version word and leaves the card at its
  // defaults.
  EXPECT_EQ(LoadFromBytes(v4, [&](CArchive& ar) { untouched.Serialize(ar); }), 2);
  EXPECT_TRUE(untouched == CNX_ControlCard());
}

TEST(ControlCard, PortSlotAboveNineIsSkippedAndLongTextsAreCut) {
  CNX_ControlCard card;
  card.SetCommPort(2, 1, 1, 1200);
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { card.Serialize(ar); });
  // The count is at offset 24, the one port record follows: slot 2 becomes 12.
  ASSERT_EQ(bytes[24], 1);
  ASSERT_EQ(bytes[26], 2);
  // The patched port is still read to its end, so the whole record is consumed, but slot 12 is
  // dropped and not counted.
  bytes[26] = 12;
  CNX_ControlCard back;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE),
            static_cast<LONGLONG>(bytes.size()));
  EXPECT_EQ(back.GetCommPortCount(), 0);
  EXPECT_FALSE(back.HasCommPort(2));

  // A 25-character name and a 300-character file name, written by hand.
  CNX_ControlCard longTexts;
  longTexts.SetCardIndex(0);
  StoredBytes stored = StoreToBytes([&](CArchive& ar) {
    ar << WORD(2);
    for (int i = 0; i < 7; ++i) ar << WORD(1);
    // The last word is the port count; 0 means that the MAC characters follow directly.
    ar << DWORD(0) << DWORD(0) << WORD(0);
    for (int i = 0; i < 12; ++i) ar << WORD(0);
    ar << DWORD(0) << DWORD(0) << DWORD(0);
    WriteWideText(ar, CString(std::string(25, 'n')));
    WriteText32(ar, CString(std::string(300, 'f')));
    for (int i = 0; i < 3; ++i) WriteText32(ar, CString("x.xml"));
    for (int i = 0; i < 12; ++i) ar << WORD(0);
    ar << DWORD(0) << DWORD(0) << DWORD(0);
  });
  EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { longTexts.Serialize(ar); }, TRUE),
            static_cast<LONGLONG>(stored.size()));
  // Both texts are read in full and then cut, to 19 and 255 characters. The hardware file name
  // after them comes out intact, so the reader did not lose its place.
  EXPECT_EQ(longTexts.GetName().GetLength(), 19);
  EXPECT_EQ(longTexts.GetSysConfigFile().GetLength(), 255);
  EXPECT_STREQ(longTexts.GetHardwareFile(), "x.xml");
}

TEST(ControlCardManager, RoundTripsAndRefusesASlotOtherThanZeroOrOne) {
  CNX_ControlCardManager manager;
  manager.SetControlCard(1, new CNX_ControlCard(SampleControlCard()));
  EXPECT_EQ(manager.GetCardCount(), 2);
  EXPECT_TRUE(StoredRoundTrip(manager));
  CNX_ControlCardManager back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_TRUE(back == manager);
  CNX_ControlCardManager copy(manager);
  EXPECT_TRUE(copy == manager);
  // Removing returns 1 when the slot held a card and 0 when it was already empty.
  EXPECT_EQ(copy.RemoveControlCard(0), 1);
  EXPECT_EQ(copy.RemoveControlCard(0), 0);
  EXPECT_FALSE(copy == manager);
  EXPECT_FALSE(copy.SetControlCard(2, nullptr));

  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); });
  ASSERT_EQ(bytes[4], 0);  // the first slot word
  bytes[4] = 2;
  // Unlike an unknown version, a bad slot number throws in both modes.
  for (BOOL strict : {FALSE, TRUE}) {
    CNX_ControlCardManager refused;
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { refused.Serialize(ar); }, strict), CArchiveException);
    EXPECT_EQ(refused.GetControlCard(2), nullptr);
  }
  CNX_ControlCardManager other;
  EXPECT_EQ(LoadFromBytes({2, 0, 0, 0}, [&](CArchive& ar) { other.Serialize(ar); }), 2);
  // The unknown version 2 stops the read after its word, so the card the constructor made is still
  // there.
  EXPECT_EQ(other.GetCardCount(), 1);
}

}  // namespace
