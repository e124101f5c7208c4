// Control cards and a Stravel frame's sync and crosspoint cards through the
// router service: the card rows and their stale-row deletes, the property
// rows of each kind, and what the loads make of the rows.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/frames/NX_GenericRouter.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class CardRowsTest : public BridgeTest {
 protected:
  // The names of the kind-6 rows of one owner, in the order sent.
  std::vector<std::string> CardRowNames(int owner) const {
    std::vector<std::string> names;
    for (const PropertyRow& row : PropertyRows())
      if (row.kind == 6 && row.owner == owner) names.push_back(row.name);
    return names;
  }
  std::string CardValue(int owner, const std::string& name, int index = 0) const {
    for (const PropertyRow& row : PropertyRows())
      if (row.kind == 6 && row.owner == owner && row.name == name && row.index == index) return row.value;
    return "(none)";
  }
  // The card write of one save (from 0) and kind: each save writes the
  // configured modules, frame cards, sync cards, crosspoint cards and
  // control cards in this order.
  enum { kModuleWrite, kFrameWrite, kSyncWrite, kCrosspointWrite, kControlWrite, kWrites };
  LoggedCall CardWrite(int save, int kind) const { return Calls("WriteCards").at(kWrites * save + kind); }
  std::vector<int> CardIDs(int type, int detected) {
    VARIANT ids;
    m_device->ReadCardIDs(type, detected, &ids);
    return IntsOf(ids);
  }
};

TEST_F(CardRowsTest, SyncCardsWriteTheirPortsAndComeBackInOrder) {
  CNX_DeviceList list;
  auto* frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  CStravelSyncCardMng& sync = *frame->GetSyncCardManager();
  ASSERT_EQ(sync.GetCount(), 1);
  CStravelSyncCard& card = *sync.GetCard(0);
  card.RemoveAllSyncPorts();
  card.AddSyncPort({1, "Black", 1, 2, 10, 3});
  card.AddSyncPort({2, "Tri", 2, 0, -40, 1});
  card.AddSyncPort({7, "", 0, 5, 0, 0});
  card.SetVersion(258);
  card.SetName("SYNC-8");
  auto* bare = new CStravelSyncCard;
  bare->RemoveAllSyncPorts();
  bare->SetSlot(3);
  sync.AddCard(bare);
  EXPECT_EQ(card.GetServiceRowId(), -1);
  ASSERT_EQ(Save(list), 1) << Errors();

  const LoggedCall write = CardWrite(0, kSyncWrite);
  EXPECT_THAT(Ints(write.args.at(0)), ElementsAre(-1, -1)) << "never stored";
  const std::vector<int> ids = Ints(write.out.at(0));
  EXPECT_EQ(card.GetServiceRowId(), ids.at(0));
  EXPECT_THAT(Ints(write.args.at(2)), ElementsAre(1, 4)) << "slots + 1";
  EXPECT_THAT(Ints(write.args.at(6)), ElementsAre(7, 7));
  EXPECT_THAT(Texts(write.args.at(7)), ElementsAre("258", "0"));
  EXPECT_THAT(Ints(write.args.at(8)), ElementsAre(2, 2));
  EXPECT_THAT(CardRowNames(ids.at(0)), SizeIs(1 + 18 + 5));
  EXPECT_EQ(CardValue(ids.at(0), "SyncPortCorvaneDelay", 1), "-40");
  EXPECT_EQ(CardValue(ids.at(0), "XmlName"), "SYNC-8");
  EXPECT_THAT(CardRowNames(ids.at(1)),
              ElementsAre("SyncPortCount", "CardClassID", "CardGroupID", "XmlName", "IfRestricted", "IfIncompatible"));
  EXPECT_EQ(CardValue(ids.at(1), "SyncPortCount"), "0");

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CStravelRouter*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetSyncCardManager()->GetCount(), 2);
  EXPECT_TRUE(*back->GetSyncCardManager()->GetCard(0) == card);
  EXPECT_EQ(back->GetSyncCardManager()->GetCard(0)->GetVersion(), 258);
  EXPECT_EQ(back->GetSyncCardManager()->GetCard(1)->GetSlot(), 3);
}

TEST_F(CardRowsTest, CrosspointCardsOnlyWhenPresentAndAFrameWithoutRowsKeepsItsSyncCards) {
  CNX_DeviceList list;
  auto* frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  frame->SetFrameSize(7);
  CStravelXpointCardMng& xpoints = *frame->GetXpointCardManager();
  xpoints.CreateCards(7);
  ASSERT_EQ(xpoints.GetCount(), 4);
  for (int i = 0; i < 4; ++i) xpoints.GetCard(i)->SetPresent(1);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<int> first = Ints(CardWrite(0, kCrosspointWrite).out.at(0));
  ASSERT_THAT(first, SizeIs(4));
  EXPECT_THAT(Ints(CardWrite(0, kCrosspointWrite).args.at(10)), ElementsAre(1, 1, 1, 1)) << "detected rows";
  EXPECT_EQ(CardValue(first[2], "CardClassDescr"), std::string(xpoints.GetCard(2)->GetModelName()));

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CStravelRouter*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetXpointCardManager()->GetCount(), 4) << "size code 7: four cards, all filled";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back->GetXpointCardManager()->GetCard(i)->IsPresent(), 1) << i;

  // Card 2 goes away: it is not written and its row is deleted.
  xpoints.GetCard(2)->SetPresent(0);
  ASSERT_EQ(Save(list), 1) << Errors();
  const LoggedCall second = CardWrite(1, kCrosspointWrite);
  EXPECT_THAT(Ints(second.args.at(1)), ElementsAre(0, 1, 3)) << "the numbers count every card";
  EXPECT_THAT(CardIDs(6, 1), ElementsAre(first[0], first[1], first[3]));
  CNX_DeviceList again;
  ASSERT_EQ(Load(again), 1) << Errors();
  auto* third = dynamic_cast<CStravelRouter*>(again.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetXpointCardManager()->GetCard(2)->IsPresent(), 0);

  // A frame whose service holds no sync rows keeps its own sync cards.
  const int record = WriteDeviceRow(60, CStravelRouter::kTypeCode, 60, "Bare");
  (void)record;
  CNX_DeviceList withBare;
  ASSERT_EQ(Load(withBare), 1) << Errors();
  auto* bare = dynamic_cast<CStravelRouter*>(withBare.FindDeviceByID(60));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetSyncCardManager()->GetCount(), CStravelRouter().GetSyncCardManager()->GetCount());
}

TEST_F(CardRowsTest, ControlCardsRoundTripTheirPortsAndAddresses) {
  CNX_DeviceList list;
  auto* frame = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
  CNX_ControlCardManager& cards = *frame->GetControlCardManager();
  auto* card = new CNX_ControlCard;
  card->SetCardIndex(0);
  card->SetCommPort(0, 1, 2, 9600);
  card->SetCommPort(1, 3, 4, 38400);
  card->SetIPAddress(0xC8000001, TRUE);  // 200.0.0.1
  card->SetMACAddress("00A0C8000001", TRUE);
  card->SetSysConfigFile("sys.xml");
  cards.SetControlCard(0, card);
  if (CNX_ControlCard* pSecond = cards.GetControlCard(1)) pSecond->SetPresent(0);
  ASSERT_EQ(Save(list), 1) << Errors();
  const LoggedCall write = CardWrite(0, kControlWrite);
  ASSERT_THAT(Ints(write.args.at(0)), SizeIs(1)) << "the absent card has no row";
  EXPECT_THAT(Ints(write.args.at(6)), ElementsAre(4));
  EXPECT_THAT(Texts(write.args.at(7)), ElementsAre("1"));
  const int id = Ints(write.out.at(0)).at(0);
  EXPECT_EQ(CardValue(id, "IPAddress"), "-939524095");
  EXPECT_EQ(CardValue(id, "Baudrate", 1), "38400");
  EXPECT_EQ(CardValue(id, "CardClassID"), "0");
  const std::vector<std::string> names = CardRowNames(id);
  EXPECT_EQ(std::count(names.begin(), names.end(), "CommPortType"), 2);

  // The load puts the one row into slot 0; slot 1 keeps what the new frame
  // had.
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CNX_RouterFrame*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  const CNX_ControlCard* pBack = back->GetControlCardManager()->GetControlCard(0);
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(pBack->GetIPAddress(TRUE), 0xC8000001u);
  EXPECT_EQ(pBack->GetCommPortCount(), 2);
  EXPECT_EQ(pBack->GetCommPortBaudrate(1), 38400);
  EXPECT_EQ(pBack->GetMACAddress(TRUE), "00A0C8000001");
  EXPECT_EQ(pBack->GetSysConfigFile(), "sys.xml");
  EXPECT_EQ(pBack->GetServiceRecordID(), id);
  const CNX_ControlCardManager fresh = *CNX_GenericRouter().GetControlCardManager();
  const CNX_ControlCard* pSlot1 = back->GetControlCardManager()->GetControlCard(1);
  const CNX_ControlCard* pFresh1 = fresh.GetControlCard(1);
  ASSERT_EQ(pSlot1 != nullptr, pFresh1 != nullptr);
  if (pSlot1 != nullptr) {
    EXPECT_TRUE(*pSlot1 == *pFresh1);
  }

  // A failing read of the cards fails the frame's load and leaves its
  // cards alone.
  ASSERT_TRUE(m_service.Control("FAIL ReadCards 1 -5 disk full"));
  const std::size_t before = m_service.Calls().size();
  CNX_DeviceList failed;
  Load(failed);
  std::vector<std::string> after;
  const std::vector<LoggedCall> calls = m_service.Calls();
  for (std::size_t i = before; i < calls.size(); ++i) after.push_back(calls[i].operation);
  const auto at = std::find(after.begin(), after.end(), "ReadCards");
  ASSERT_NE(at, after.end());
  EXPECT_EQ(std::find(at, after.end(), "ReadSnmpAgents"), after.end()) << "the loader stopped";
  auto* untouched = dynamic_cast<CNX_RouterFrame*>(failed.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(untouched, nullptr);
  EXPECT_TRUE(*untouched->GetControlCardManager() == fresh);
}

TEST_F(CardRowsTest, WithoutCardsOfAKindEveryStoredRowOfItGoes) {
  CNX_DeviceList list;
  auto* frame = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<int> stored = CardIDs(4, 0);
  ASSERT_FALSE(stored.empty());
  frame->GetControlCardManager()->RemoveAllCards();
  ASSERT_EQ(Save(list), 1) << Errors();
  EXPECT_THAT(Ints(CardWrite(1, kControlWrite).args.at(0)), IsEmpty());
  EXPECT_THAT(CardIDs(4, 0), IsEmpty());
  EXPECT_THAT(Ints(Calls("DeleteCards").back().args.at(0)), ElementsAreArray(stored));
}

}  // namespace
}  // namespace bridge_test
