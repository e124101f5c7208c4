/*
 * Pins down the behaviour of the SNMP agent data: its defaults, stored form, comparison, numbering
 * and the parsing of words and addresses. The tests build a CSNMPData through its setters or
 * SetDefaults, then check it directly or after a trip through an archive. Several cases feed
 * unknown words, numbers or indexes to fix what the fallback is.
 */
#include "editor/link/SNMPData.h"

#include <gtest/gtest.h>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// A newly constructed object is blank, with port 0 and no communities, so GetReadCommunity gives
// null. Only SetDefaults fills in port 161, the two communities and the notify tags.
TEST(SNMPData, DefaultsOfAFrame) {
  CSNMPData fresh;
  EXPECT_EQ(fresh.GetPort(), 0);
  EXPECT_TRUE(fresh.GetSysName().IsEmpty());
  EXPECT_EQ(fresh.GetReadCommunity(), nullptr);

  CSNMPData data;
  data.SetDefaults("Norvex Morvessa Agent");
  EXPECT_EQ(data.GetPort(), 161);
  EXPECT_EQ(data.GetAllManagersPermitted(), 1);
  EXPECT_STREQ(data.GetSysName(), "Multiprotocol agent");
  EXPECT_STREQ(data.GetSysDescr(), "Norvex Morvessa Agent");
  EXPECT_STREQ(data.GetAgentVersion(), "SNMPv2c(1)");
  EXPECT_EQ(data.GetSysServices(), 7);
  ASSERT_NE(data.GetWriteCommunity(), nullptr);
  EXPECT_STREQ(data.GetReadCommunity()->GetName(), "tarwik");
  EXPECT_EQ(data.GetReadCommunity()->GetAccess(), 2);
  EXPECT_STREQ(data.GetWriteCommunity()->GetName(), "lomvesk");
  EXPECT_EQ(data.GetWriteCommunity()->GetAccess(), 4);
  EXPECT_STREQ(data.GetSecondNotifyTag()->GetTag(), "tag2");
  EXPECT_EQ(data.GetSecondNotifyTag()->GetType(), 2);
}

TEST(SNMPData, StoredRecordReadsBackEqual) {
  CSNMPData data;
  data.SetDefaults("Tolvan Stravel Agent");
  CTrapAddress trap;
  trap.SetAddress("10.0.0.9");
  trap.SetPort(162);
  trap.SetCommunityNumber(1);
  trap.SetNotifyTagNumber(1);
  trap.SetVersion(1);
  data.AddTrapAddress(trap);
  data.AddPermittedManager(1, "10.0.0.2");
  EXPECT_TRUE(StoredRoundTrip(data));
  CSNMPData back;
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { data.Serialize(ar); });
  // The record opens with the version and then the port, each as four bytes with the lowest first:
  // 3, then 161.
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8), (std::vector<BYTE>{3, 0, 0, 0, 161, 0, 0, 0}));
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE);
  EXPECT_TRUE(back == data);

  // Versions 1 and 2 read the same layout; 4 reads nothing more.
  for (BYTE version : {1, 2}) {
    StoredBytes old = bytes;
    // The version fits in its lowest byte, so changing this one byte is enough to turn the record
    // into another version.
    old[0] = version;
    CSNMPData v;
    LoadFromBytes(old, [&](CArchive& ar) { v.Serialize(ar); });
    EXPECT_TRUE(v == data);
  }
  StoredBytes future = bytes;
  future[0] = 4;
  CSNMPData kept;
  EXPECT_EQ(LoadFromBytes(future, [&](CArchive& ar) { kept.Serialize(ar); }), 4);
  // A record of an unknown later version must leave the object as it was constructed, not half
  // filled.
  EXPECT_TRUE(kept == CSNMPData());
}

// Here a lists one manager and b none. They are equal while both permit all managers, since the
// list then has no effect, and differ once the flag is 0 in both.
TEST(SNMPData, ManagersComparedOnlyWhenNotAllArePermitted) {
  CSNMPData a, b;
  a.AddPermittedManager(1, "10.0.0.1");
  a.SetAllManagersPermitted(1);
  b.SetAllManagersPermitted(1);
  EXPECT_TRUE(a == b);
  a.SetAllManagersPermitted(0);
  b.SetAllManagersPermitted(0);
  EXPECT_TRUE(a != b);
}

TEST(SNMPData, TrapDestinationsAreRenumbered) {
  CSNMPData data;
  for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"}) {
    CTrapAddress trap;
    trap.SetAddress(address);
    data.AddTrapAddress(trap);
  }
  data.RemoveTrapAddress(2);
  ASSERT_EQ(data.GetTrapAddressCount(), 2);
  EXPECT_EQ(data.GetTrapAddress(1)->GetNumber(), 2);
  EXPECT_STREQ(data.GetTrapAddress(1)->GetAddress(), "10.0.0.3");
  // Two destinations remain, so index 2 is one past the end and must throw; so must index 0 of the
  // empty manager list.
  EXPECT_THROW(data.GetTrapAddress(2), CInvalidArgException);
  EXPECT_THROW(data.GetPermittedManager(0), CInvalidArgException);
}

TEST(SNMPData, AddCommunityAndWords) {
  struct Case {
    const char* word;
    int result;  // -1: nothing added
    int access;
  };
  // The access level is the first digit found in the word: "x3y" gives 3 and "14" gives 1, not 14.
  // A word without a digit, such as "readWrite", adds no community.
  const Case cases[] = {{"readWrite", -1, 0}, {"x3y", 0, 3}, {"14", 0, 1}, {"readCreate(4)", 0, 4}};
  for (const Case& c : cases) {
    CSNMPData data;
    EXPECT_EQ(data.AddCommunity(5, "pub", c.word), c.result) << c.word;
    if (c.result >= 0) EXPECT_EQ(data.GetReadCommunity()->GetAccess(), c.access) << c.word;
    else EXPECT_EQ(data.GetReadCommunity(), nullptr);
  }
  // An unknown version is written as the SNMPv1 word, whereas GetVersionName gives an empty text
  // for the same number.
  EXPECT_STREQ(CSNMPData::GetVersionWord(7), "SNMPv1(0)");
  EXPECT_STREQ(CSNMPData::GetVersionWord(1), "SNMPv2c(1)");
  CTrapAddress seven;
  seven.SetVersion(7);
  EXPECT_TRUE(seven.GetVersionName().IsEmpty());
  EXPECT_EQ(CSNMPData::ParseVersionWord("SNMPv1(0)"), 0);
  EXPECT_EQ(CSNMPData::ParseVersionWord("SNMPv2c(1)"), 1);
  EXPECT_EQ(CNotifyTag::ParseType("inform(2)"), 2);
  EXPECT_TRUE(CCommunity::GetAccessWord(5).IsEmpty());
  CDWordArray codes;
  CStringArray words;
  CCommunity::GetAccessChoices(codes, words);
  ASSERT_EQ(words.GetSize(), 4);
  EXPECT_STREQ(words[3], "Read Create");
}

TEST(SNMPData, SplitTargetAddress) {
  struct Case {
    const char* target;
    const char* address;
    int port;
  };
  const Case cases[] = {{"10.1.2.3", "10.1.2.3", -1},
                        {"10.1.2", "", -1},
                        {"010.001.002.003:0162", "10.1.2.3", 162},
                        {"300.1.2.3:162", "300.1.2.3", 162},
                        {"10.-1.2.3:162", "", -1},
                        {"", "", -1}};
  for (const Case& c : cases) {
    // Both outputs start with leftover values, which shows that a refused target overwrites them
    // too.
    CString address = "old";
    int port = 5;
    CSNMPData::SplitTargetAddress(c.target, address, port);
    EXPECT_STREQ(address, c.address) << c.target;
    EXPECT_EQ(port, c.port) << c.target;
  }
  int a, b, c, d;
  // Four parts are required, but their size is not limited to 255 here.
  EXPECT_TRUE(CSNMPData::ParseDottedAddress("1.2.3.400", a, b, c, d));
  EXPECT_FALSE(CSNMPData::ParseDottedAddress("1.2.3", a, b, c, d));
}

TEST(SNMPData, AddTrapTargetResolvesNames) {
  CSNMPData data;
  data.SetDefaults("x");
  // Names are looked up among the data's own entries: "tag2" becomes number 2, while "nobody"
  // matches no community and becomes 0. The target is still added, at index 0.
  EXPECT_EQ(data.AddTrapTarget(1, "10.0.0.9:162", 5, 0, "tag2", "nobody", "SNMPv2c(1)"), 0);
  const CTrapAddress* trap = data.GetTrapAddress(0);
  EXPECT_EQ(trap->GetCommunityNumber(), 0);
  EXPECT_EQ(trap->GetNotifyTagNumber(), 2);
  EXPECT_EQ(trap->GetPort(), 162);
  EXPECT_EQ(trap->GetVersion(), 1);
}

}  // namespace
