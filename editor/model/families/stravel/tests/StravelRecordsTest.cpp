// The records a Stravel frame embeds: sync cards, user groups, crosspoint
// cards and the protocol ports, each with its stored form and its rules.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/PortMng.h"
#include "editor/model/families/stravel/Serial.h"
#include "editor/model/families/stravel/Server.h"
#include "editor/model/families/stravel/StravelCardFactory.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

using frame_test::ArchiveErrorOf;
using stored_test::ByteBuilder;

namespace {

// Each number is narrowed to a 16-bit WORD, so callers must stay within 0 to 65535; a -1 would
// arrive as 65535. The setters below take port numbers and values as two such arrays, matched by
// position.
CWordArray Words(std::initializer_list<int> values) {
  CWordArray words;
  for (int v : values) words.Add(static_cast<WORD>(v));
  return words;
}

// ---------------------------------------------------------------- sync cards

TEST(StravelSyncCard, NewCardHasFourNamedPortsAndRoundTrips) {
  CStravelSyncCard card;
  EXPECT_EQ(card.GetKind(), 1);
  ASSERT_EQ(card.GetSyncPortCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const StravelSyncPort* p = card.GetSyncPort(i);
    EXPECT_EQ(p->nPort, i);
    EXPECT_EQ(std::string(p->strName), "Sync " + std::to_string(i + 1));
    EXPECT_EQ(p->nSwitchMode + p->nIOSyncType + p->nDelay + p->nDetectedSyncType, 0);
  }
  // The index is checked against the port count, so 4, one past the last, gives null. Names count
  // from one and indexes from zero, which is why "Sync 3" sits at index 2.
  EXPECT_EQ(card.GetSyncPort(4), nullptr);
  EXPECT_EQ(card.FindSyncPortByName("Sync 3"), card.GetSyncPort(2));

  card.SetSlot(3);
  card.SetName("SV-SYNC");
  card.GetSyncPort(1)->nSwitchMode = 2;
  card.GetSyncPort(1)->nDelay = -7;
  // The braces follow the field order of the port: number, name, switch mode, I/O sync type,
  // delay, detected sync type. Number 9 differs from the port's index 4, so a load that rebuilt
  // numbers from positions would make the cards unequal.
  card.AddSyncPort({9, "Extra", 1, 5, 0, 3});
  EXPECT_TRUE(StoredRoundTrip(card));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { card.Serialize(ar); });
  // This card already has its four default ports when the load begins. Loading must replace them:
  // adding to them would leave 4 + 5 = 9 ports, not the 5 checked below.
  CStravelSyncCard loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_TRUE(loaded == card);
  EXPECT_EQ(loaded.GetSyncPortCount(), 5);
}

// A sync card and the sync card list as written out by hand: the card part
// (version 4, kind, slot, position, version word, class and group ids,
// the two flags as bytes, the name), then version 1, the port count and
// each port (number, name, switch mode, I/O sync type, delay, detected
// sync type); the list: version 1, the card count and the cards.
TEST(StravelSyncCard, StoredCardAndListWrittenOutByHand) {
  CStravelSyncCardMng list;
  list.AddDefaultCard();
  CStravelSyncCard* pCard = list.GetCard(0);
  pCard->SetName("SV-SYNC");
  pCard->SetVersion(0x0102);
  pCard->SetClassId(7);
  pCard->SetGroupId(2);
  pCard->SetRestricted(1);
  // Different fields are nonzero on different ports, so two fields stored in the wrong order would
  // show in the bytes. The -7 covers a negative delay.
  pCard->GetSyncPort(1)->nSwitchMode = 2;
  pCard->GetSyncPort(1)->nDelay = -7;
  pCard->GetSyncPort(2)->nSwitchMode = 1;
  pCard->GetSyncPort(2)->nIOSyncType = 5;
  pCard->GetSyncPort(3)->nDetectedSyncType = 3;
  pCard->AddSyncPort({9, "Extra", 1, 6, 0, 4});
  ByteBuilder card;
  // Position 1 comes from AddDefaultCard, not from a setter here. The version word 0x0102 takes 32
  // bits in the stored form, and the first of the two flag bytes is the restricted one.
  card.I32(4).I32(1).I32(0).I32(1).I32(0x0102).I32(7).I32(2).U8(1).U8(0).Str8("SV-SYNC");
  // The port part has a version of its own, 1, apart from the 4 of the card part. The five ports
  // are the four of a new card with "Extra" behind them.
  card.I32(1).I32(5);
  card.I32(0).Str8("Sync 1").I32(0).I32(0).I32(0).I32(0);
  card.I32(1).Str8("Sync 2").I32(2).I32(0).I32(-7).I32(0);
  card.I32(2).Str8("Sync 3").I32(1).I32(5).I32(0).I32(0);
  card.I32(3).Str8("Sync 4").I32(0).I32(0).I32(0).I32(3);
  card.I32(9).Str8("Extra").I32(1).I32(6).I32(0).I32(4);
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { pCard->Serialize(ar); }), card.Get());
  // The list puts nothing between its count and the card, so the card's own bytes are appended
  // unchanged.
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { list.Serialize(ar); }), ByteBuilder().I32(1).I32(1).Append(card.Get()).Get());
}

// A mode-2 delay goes out as (delay + 190) * 2 and comes back as value / 2 - 190, so both
// directions must change together. A delay of -190 gives 0, which still fits an unsigned WORD, and
// 10 gives (10 + 190) * 2 = 400.
TEST(StravelSyncCard, DelaysGoOutBiasedAndDoubledAndComeBackForMode2Only) {
  CStravelSyncCard card;
  // Ports 0 and 2 get mode 2, port 1 gets mode 1 and port 3 keeps mode 0. GetMode2Ports therefore
  // reports two ports, and values[1] belongs to port 2, not to port 1.
  card.SetSwitchModes(Words({0, 1, 2}), Words({2, 1, 2}));
  card.GetSyncPort(0)->nDelay = -190;
  card.GetSyncPort(2)->nDelay = 10;
  CWordArray ports, values;
  ASSERT_EQ(card.GetMode2Ports(ports, values), 2);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 400);

  // Mode-2 ports take value / 2 - 190; the mode-1 port keeps the value.
  card.SetDelays(Words({0, 1}), Words({400, 400}));
  EXPECT_EQ(card.GetSyncPort(0)->nDelay, 10);
  EXPECT_EQ(card.GetSyncPort(1)->nDelay, 400);
  // A port the card does not have is skipped; a missing value is refused.
  card.SetIOSyncTypes(Words({7, 1}), Words({3, 4}));
  // The entry for the absent port 7 is dropped together with its value 3, so port 1 still gets the
  // 4 paired with it.
  EXPECT_EQ(card.GetSyncPort(1)->nIOSyncType, 4);
  EXPECT_THROW(card.SetSwitchModes(Words({0, 1}), Words({1})), CInvalidArgException);
}

// The full comparison notices each of these changes, while SettingsEqual lets the name, the
// detected type and an unused delay pass. Port 0 is in mode 1 in the base card, where the sync
// type counts and the delay does not.
TEST(StravelSyncCard, SettingsEqualIgnoresNamesDetectedTypesAndUnusedValues) {
  CStravelSyncCard a;
  a.GetSyncPort(0)->nSwitchMode = 1;
  a.GetSyncPort(0)->nIOSyncType = 4;
  struct Case {
    const char* what;
    void (*change)(StravelSyncPort&);
    bool bEqual;
    bool bSettingsEqual;
  } cases[] = {
      {"name", [](StravelSyncPort& p) { p.strName = "Ref"; }, false, true},
      {"detected type", [](StravelSyncPort& p) { p.nDetectedSyncType = 2; }, false, true},
      {"delay in mode 1", [](StravelSyncPort& p) { p.nDelay = 5; }, false, true},
      {"sync type in mode 1", [](StravelSyncPort& p) { p.nIOSyncType = 5; }, false, false},
      {"mode", [](StravelSyncPort& p) { p.nSwitchMode = 2; }, false, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a new copy of a. On a reused card the changes would pile up, and the
    // later rows would no longer test one field each.
    CStravelSyncCard b(a);
    c.change(*b.GetSyncPort(0));
    EXPECT_EQ(a == b, c.bEqual) << c.what;
    EXPECT_EQ(a.SettingsEqual(b) != FALSE, c.bSettingsEqual) << c.what;
  }
}

TEST(StravelSyncCardMng, ListOfAnotherVersionIsLeftAsItWas) {
  CStravelSyncCardMng list;
  list.AddDefaultCard();
  EXPECT_EQ(list.GetCard(0)->GetPosition(), 1);
  EXPECT_EQ(std::string(list.GetSyncPortText(0, 2)), "Sync 3");
  // The list holds one card, so index 1 names none and the answer is an empty text.
  EXPECT_EQ(std::string(list.GetSyncPortText(1, 0)), "");
  EXPECT_TRUE(StoredRoundTrip(list));

  // The record claims version 2 and no cards. Reading on past the version would empty the list, so
  // the count of 1 afterwards shows that the load stopped before touching it.
  const StoredBytes version2 = ByteBuilder().I32(2).I32(0).Get();
  LoadFromBytes(version2, [&](CArchive& ar) { list.Serialize(ar); });
  EXPECT_EQ(list.GetCount(), 1);
  // The trailing TRUE loads the same bytes as a database file, where the foreign version is an
  // error. Had nothing been raised, there would be no class name to find.
  EXPECT_NE(ArchiveErrorOf([&] { LoadFromBytes(version2, [&](CArchive& ar) { list.Serialize(ar); }, TRUE); })
                .find("CStravelSyncCardMng"),
            std::string::npos);

}

// Counts that the bytes left cannot hold are refused before anything is
// made, in every mode.
TEST(StravelRecords, CountsBeyondTheBytesLeftAreRefused) {
  // The qualified call writes the CCard part alone, bypassing the override, so a port version and
  // an oversized count can be put by hand behind a valid card part.
  CStravelSyncCard card;
  const StoredBytes cardPart = StoreToBytes([&](CArchive& ar) { card.CCard::Serialize(ar); });
  struct Case {
    const char* what;
    StoredBytes bytes;
    std::function<void(CArchive&)> load;
  } cases[] = {
      {"sync cards", ByteBuilder().I32(1).I32(0x7FFFFFFF).Get(),
       [](CArchive& ar) { CStravelSyncCardMng().Serialize(ar); }},
      {"sync ports", ByteBuilder().Append(cardPart).I32(1).I32(100000000).Get(),
       [](CArchive& ar) { CStravelSyncCard().Serialize(ar); }},
      {"ports", ByteBuilder().W16(1).I32(50000000).Get(), [](CArchive& ar) { CPortMng().Serialize(ar); }},
      {"crosspoint cards", ByteBuilder().I32(1).I32(3000000).Get(),
       [](CArchive& ar) { CStravelXpointCardMng().Serialize(ar); }},
      {"negative ports", ByteBuilder().W16(1).I32(-1).Get(), [](CArchive& ar) { CPortMng().Serialize(ar); }},
  };
  // Each record ends right after its count, so not one element could be read. Making room first
  // would mean up to 0x7FFFFFFF entries. The count of -1 needs its own care, since a signed check
  // for "too many" would let it through.
  for (const Case& c : cases) {
    EXPECT_THROW(LoadFromBytes(c.bytes, c.load), CArchiveException) << c.what;
  }
}

// Kind 1 selects the class with sync ports, while kind 2 gives a card without them. Slot and
// position are optional arguments, and the position is 0 when left out. The caller owns the
// returned card, hence the unique_ptr.
TEST(StravelCardFactory, SyncCardsByKindAndPlainCardsOtherwise) {
  std::unique_ptr<CCard> pSync(CStravelCardFactory::CreateCard(1));
  auto* pSyncCard = dynamic_cast<CStravelSyncCard*>(pSync.get());
  ASSERT_NE(pSyncCard, nullptr);
  EXPECT_EQ(pSyncCard->GetSyncPortCount(), 4);
  EXPECT_EQ(pSync->GetPosition(), 0);
  std::unique_ptr<CCard> pPlain(CStravelCardFactory::CreateCard(2, 5, 1));
  EXPECT_EQ(dynamic_cast<CStravelSyncCard*>(pPlain.get()), nullptr);
  EXPECT_EQ(pPlain->GetSlot(), 5);
  EXPECT_EQ(pPlain->GetPosition(), 1);
}

// ---------------------------------------------------------------- user groups

TEST(StravelUserGroup, AddressTexts) {
  // The address is appended for the port text "IP" in exactly this case; "ip" and "Serial1" come
  // back bare although they carry an address. The octets run from the high byte down, each padded
  // to three places, so 0x0A000001 reads 10, 0, 0, 1.
  struct Case {
    const char* port;
    DWORD ip;
    const char* text;
  } cases[] = {
      {"IP", 0x0A000001, "IP -  10.  0.  0.  1"},
      {"Serial1", 0x0A000001, "Serial1"},
      {"ip", 0xC0A8640A, "ip"},
  };
  for (const Case& c : cases) {
    CNX_StravelUserGroup group;
    group.SetPort(c.port);
    group.SetIPAddress(c.ip);
    EXPECT_EQ(std::string(group.GetAddressText()), c.text) << c.port;
  }
}

// A group with every field set and two access rights.
CNX_StravelUserGroup Operators() {
  CNX_StravelUserGroup group;
  group.SetGroupId(4);
  group.SetName("Operators");
  group.SetFrame(2);
  group.SetPort("IP");
  group.SetIPAddress(0xC0A80001);
  // In the stored form these two rights take the second and the seventh of the seven flags. The
  // other five stay 0, so a shifted flag would show in the bytes written out below.
  group.SetAccess(CNX_StravelUserGroup::kEventLogAdministration, 1);
  group.SetAccess(CNX_StravelUserGroup::kDownloadAccess, 1);
  for (int n : {3, 1, 7}) group.AddSource(n);
  group.AddDestination(12);
  group.AddLevel(0);
  return group;
}

TEST(StravelUserGroup, StoredGroupEqualsItsSourceAndCopiesOwnTheirLists) {
  CNX_StravelUserGroup group = Operators();
  EXPECT_TRUE(StoredRoundTrip(group));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { group.Serialize(ar); });
  CNX_StravelUserGroup loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_TRUE(loaded == group);

  // The copy must own its lists. Were they shared, the added source would appear in group as well,
  // its size would be 4 and the two would still compare equal.
  CNX_StravelUserGroup copy(group);
  copy.AddSource(9);
  EXPECT_EQ(group.GetSources().GetSize(), 3);
  EXPECT_FALSE(copy == group);
  // Every stored field counts, the lists' order included.
  CNX_StravelUserGroup reordered(group);
  // GetSources hands out the list itself, so these writes turn 3, 1, 7 into 1, 3, 7: the same
  // members in another order, which is enough to make the groups unequal.
  reordered.GetSources()[0] = 1;
  reordered.GetSources()[1] = 3;
  EXPECT_FALSE(reordered == group);
}

// A user group as written out by hand: version word 1, group id, name,
// frame, port, IP address, the seven access flags in their order, then the
// three lists each as a count word and 32-bit elements.
TEST(StravelUserGroup, StoredGroupWrittenOutByHand) {
  CNX_StravelUserGroup group = Operators();
  // The address goes out low byte first: 0xC0A80001 becomes 01 00 A8 C0, the reverse of the order
  // in its text. The access flags take 32 bits each, the list counts 16.
  const StoredBytes expected = ByteBuilder()
                                   .W16(1)
                                   .I32(4)
                                   .Str8("Operators")
                                   .I32(2)
                                   .Str8("IP")
                                   .U8(0x01).U8(0x00).U8(0xA8).U8(0xC0)
                                   .I32(0).I32(1).I32(0).I32(0).I32(0).I32(0).I32(1)
                                   .W16(3).I32(3).I32(1).I32(7)
                                   .W16(1).I32(12)
                                   .W16(1).I32(0)
                                   .Get();
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { group.Serialize(ar); }), expected);
}

// ---------------------------------------------------------------- crosspoint cards

TEST(StravelXpointCardMng, CardsPerFrameSizeAndLookups) {
  const struct {
    int nSize;
    int nCards;
  } cases[] = {{9, 2}, {6, 2}, {7, 4}, {8, 8}, {3, 8}};
  for (const auto& c : cases) {
    CStravelXpointCardMng cards;
    cards.CreateCards(c.nSize);
    ASSERT_EQ(cards.GetCount(), c.nCards) << c.nSize;
    // Slots follow the index from 0, so the last of eight cards is in slot 7.
    EXPECT_EQ(cards.GetCard(c.nCards - 1)->GetSlot(), c.nCards - 1);
    // CreateCards adds to the list without clearing it, so a second call for size 9 takes it from
    // 2 cards to 4. A caller that wants one set must start with an empty list.
    cards.CreateCards(c.nSize);
    EXPECT_EQ(cards.GetCount(), 2 * c.nCards);
  }
  CStravelXpointCardMng cards;
  cards.CreateCards(9);
  // Size 9 gives two cards, in slots 0 and 1. Slot 5 and the indexes -1 and 2 lie outside and give
  // null.
  EXPECT_EQ(cards.FindCardBySlot(5), nullptr);
  EXPECT_EQ(cards.GetCard(-1), nullptr);
  EXPECT_EQ(cards.GetCard(2), nullptr);
  // The list takes over this heap card, which is why nothing here deletes it. ReplaceCardAtSlot
  // goes by the card's slot, so the slot must be set before the call.
  auto* pCard = new CStravelXpointCard;
  pCard->SetSlot(1);
  pCard->SetPresent(1);
  EXPECT_EQ(cards.ReplaceCardAtSlot(pCard), 1);
  CWordArray flags;
  cards.GetPresentFlags(flags);
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 1);
  CStravelXpointCard outside;
  outside.SetSlot(2);
  // No card sits in slot 2, so the call returns -1 and must leave the card to its caller. This one
  // lives on the stack, and a list that kept it would later delete an object it does not own.
  EXPECT_EQ(cards.ReplaceCardAtSlot(&outside), -1);
}

TEST(StravelXpointCard, ModelNamesDefaultsAndRoundTrip) {
  const struct {
    int nClass;
    const char* name;
  } cases[] = {{21, "SV-128x256-X15"}, {32, "QD-64x64-X9"}, {33, "QD-128x128-X9"}, {12, "SV-XP"}};
  for (const auto& c : cases) {
    CStravelXpointCard card;
    card.SetClassId(c.nClass);
    EXPECT_EQ(std::string(card.GetModelName()), c.name);
  }
  CStravelXpointCard card;
  EXPECT_EQ(card.GetKind(), 2);
  EXPECT_EQ(card.GetGroupId(), 3);
  EXPECT_EQ(card.GetServiceRowId(), -1);
  CStravelXpointCardMng cards;
  cards.CreateCards(7);
  cards.GetCard(2)->SetPresent(1);
  cards.GetCard(3)->SetName("XP-4");
  EXPECT_TRUE(StoredRoundTrip(cards));
  CStravelXpointCardMng copy(cards);
  EXPECT_TRUE(copy == cards);
  // The change must stay in copy. If both lists pointed at the same cards, they would still
  // compare equal.
  copy.GetCard(2)->SetPresent(0);
  EXPECT_FALSE(copy == cards);
}

// ---------------------------------------------------------------- ports

TEST(StravelPorts, DefaultPortsAndSerialTexts) {
  CPortMng ports;
  ports.CreateDefaultPorts();
  ASSERT_EQ(ports.GetCount(), 4);
  const char* names[] = {"Serial1", "Serial2", "XYNet", "XYTelnet"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ports.GetPort(i)->GetId(), i);
    EXPECT_EQ(std::string(ports.GetPort(i)->GetName()), names[i]);
  }
  // The default ports need the right class as well as the right name; the cast would give null if
  // port 1 were a plain CPort.
  const auto* pSerial = dynamic_cast<const CSerial*>(ports.GetPort(1));
  ASSERT_NE(pSerial, nullptr);
  EXPECT_EQ(std::string(pSerial->GetParityText()), "None");
  EXPECT_EQ(std::string(pSerial->GetStopBitsText()), "1");
  EXPECT_EQ(std::string(pSerial->GetModeText()), "RS232");
  const auto* pTelnet = dynamic_cast<const CServer*>(ports.FindTelnetServer());
  ASSERT_NE(pTelnet, nullptr);
  EXPECT_EQ(pTelnet->GetListeningPort(), 23);
  EXPECT_EQ(dynamic_cast<const CServer*>(ports.FindNetworkServer())->GetListeningPort(), 52112);

  // A new CSerial has no parity text, unlike the default ports, which read "None". The lookup by
  // text ignores case, so "none" gives 2, and an unknown text such as "Bad" leaves the value as it
  // was.
  CSerial fresh;
  EXPECT_EQ(std::string(fresh.GetParityText()), "");
  fresh.SetParityFromText("none");
  EXPECT_EQ(fresh.GetParity(), 2);
  fresh.SetParityFromText("Bad");
  EXPECT_EQ(fresh.GetParity(), 2);
  // A type without a port class gives null, so a caller has to check the result before using it.
  EXPECT_EQ(CPortMng::CreatePort("Modem"), nullptr);
}

// Network and telnet servers share the class CServer, so the class alone cannot tell whether
// fields may be copied; the type text decides.
TEST(StravelPorts, ServersAssignOnlyWithinTheirTypeAndCompareAddressesWithCase) {
  CServer server(CPort::kNetworkServerType);
  server.SetMaxClients(3);
  CServer telnet(CPort::kTelnetServerType);
  telnet.SetMaxClients(9);
  telnet.SetAddress("10.0.0.9");
  // The assignment is made through CPort& but still has to follow the rule for servers. The types
  // differ, so nothing is copied: the 3 clients stay, not 9, and the address remains empty.
  static_cast<CPort&>(server) = telnet;
  EXPECT_EQ(server.GetMaxClients(), 3);
  EXPECT_EQ(std::string(server.GetAddress()), "");
  CSerial serial;
  static_cast<CPort&>(server) = serial;
  EXPECT_EQ(std::string(server.GetType()), "XYNetworkServer");
  EXPECT_FALSE(static_cast<CPort&>(server).operator==(serial));
  EXPECT_FALSE(static_cast<CPort&>(serial).operator==(server));

  CServer same(CPort::kNetworkServerType);
  same.SetId(4);
  same.SetName("XYNet");
  same.SetMaxClients(10);
  same.SetListeningPort(52112);
  same.SetAddress("host.example");
  // With equal types the same assignment through the base copies the server's fields along with
  // those of the port, id 4 among them.
  static_cast<CPort&>(server) = same;
  EXPECT_TRUE(server.IsEqual(same));
  EXPECT_EQ(server.GetId(), 4);
  same.SetAddress("HOST.example");
  EXPECT_FALSE(server.operator==(static_cast<const CPort&>(same)));
}

TEST(StravelPorts, ServerRecordOfAnotherVersionKeepsItsFields) {
  CServer server;
  const StoredBytes portPart = StoreToBytes([&](CArchive& ar) { server.CPort::Serialize(ar); });
  // Behind a valid CPort part stand version 2 and then 5 and 80. Had the reader gone on past the
  // version, these two would turn up as the client limit and the listening port in place of 0.
  const StoredBytes bytes = ByteBuilder().Append(portPart).W16(2).I32(5).I32(80).Get();
  CServer loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.GetMaxClients(), 0);
  EXPECT_EQ(loaded.GetListeningPort(), 0);
  EXPECT_EQ(std::string(loaded.GetAddress()), "");
}

TEST(StravelPorts, PortListRenumbersRefusesUnknownTypesAndComparesInOrder) {
  CPortMng ports;
  ports.CreateDefaultPorts();
  EXPECT_TRUE(StoredRoundTrip(ports));
  // Ids 40, 43, 46 and 49 are stored, yet the loaded ports must carry 0 to 3: the list numbers its
  // ports by position and does not keep the stored ids.
  for (int i = 0; i < ports.GetCount(); ++i) ports.GetPort(i)->SetId(40 + 3 * i);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { ports.Serialize(ar); });
  CPortMng loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  ASSERT_EQ(loaded.GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(loaded.GetPort(i)->GetId(), i);

  // "Modem" has no port class: the record is refused in every mode.
  CPort modem;
  modem.SetType("Modem");
  const StoredBytes modemPort = StoreToBytes([&](CArchive& ar) {
    // The archive takes the width from the operand's type, so the cast to LONG fixes the count at
    // 32 bits. The type text stands before the port because the reader needs it to choose the
    // class that reads the rest.
    ar << CPortMng::kVersion << static_cast<LONG>(1) << CString("Modem");
    modem.Serialize(ar);
  });
  const std::string error =
      ArchiveErrorOf([&] { LoadFromBytes(modemPort, [&](CArchive& ar) { loaded.Serialize(ar); }); });
  EXPECT_NE(error.find("CPortMng"), std::string::npos) << error;
  // The four ports are those of the earlier load. A refused record must not cost the list what it
  // already holds.
  EXPECT_EQ(loaded.GetCount(), 4);

  CPortMng reversed;
  for (int i = ports.GetCount() - 1; i >= 0; --i) {
    // Assignment copies only between ports of one type, so each copy is first created with its
    // source's type. The reversed list then takes over p.
    CPort* p = CPortMng::CreatePort(ports.GetPort(i)->GetType());
    *p = *ports.GetPort(i);
    reversed.AddPort(p);
  }
  CPortMng copy(ports);
  EXPECT_TRUE(copy == ports);
  EXPECT_FALSE(reversed == ports);
}

// A record of a version its class does not read stops right after the
// word on its own, and raises naming the class in a database file.
TEST(StravelRecords, AnotherVersionStopsTheRecordOrRaisesInADatabaseFile) {
  // The parts stored here are valid base records. Placed in front, they make the derived class's
  // own version the first thing its reader cannot accept.
  CCard plain;
  const StoredBytes cardPart = StoreToBytes([&](CArchive& ar) { plain.Serialize(ar); });
  CPort port;
  const StoredBytes portPart = StoreToBytes([&](CArchive& ar) { port.Serialize(ar); });
  struct Case {
    const char* cls;
    StoredBytes bytes;
    std::function<void(CArchive&)> load;
  } cases[] = {
      {"CPort", ByteBuilder().W16(2).Get(), [](CArchive& ar) { CPort().Serialize(ar); }},
      {"CSerial", ByteBuilder().Append(portPart).W16(2).Get(), [](CArchive& ar) { CSerial().Serialize(ar); }},
      {"CServer", ByteBuilder().Append(portPart).W16(0).Get(), [](CArchive& ar) { CServer().Serialize(ar); }},
      {"CPortMng", ByteBuilder().W16(2).Get(), [](CArchive& ar) { CPortMng().Serialize(ar); }},
      {"CNX_StravelUserGroup", ByteBuilder().W16(3).Get(), [](CArchive& ar) { CNX_StravelUserGroup().Serialize(ar); }},
      {"CStravelSyncCard", ByteBuilder().Append(cardPart).I32(0).Get(),
       [](CArchive& ar) { CStravelSyncCard().Serialize(ar); }},
      {"CStravelXpointCard", ByteBuilder().Append(cardPart).I32(2).Get(),
       [](CArchive& ar) { CStravelXpointCard().Serialize(ar); }},
      {"CStravelXpointCardMng", ByteBuilder().I32(0).Get(), [](CArchive& ar) { CStravelXpointCardMng().Serialize(ar); }},
  };
  for (const Case& c : cases) {
    StoredBytes withTail = c.bytes;
    withTail.push_back(0xAB);  // what follows is not read
    // LoadFromBytes answers with the number of bytes it consumed, which must be the record without
    // its 0xAB tail. For CPort that is 2, the version word alone.
    EXPECT_EQ(LoadFromBytes(withTail, c.load), static_cast<LONGLONG>(c.bytes.size())) << c.cls;
    const std::string error = ArchiveErrorOf([&] { LoadFromBytes(withTail, c.load, TRUE); });
    EXPECT_NE(error.find(c.cls), std::string::npos) << c.cls << ": " << error;
  }
  // The sync card keeps the ports it had.
  CStravelSyncCard card;
  // Index 5 is the CStravelSyncCard row, so a row put in above it would make this load the wrong
  // record.
  LoadFromBytes(cases[5].bytes, [&](CArchive& ar) { card.Serialize(ar); });
  EXPECT_EQ(card.GetSyncPortCount(), 4);
}

}  // namespace
