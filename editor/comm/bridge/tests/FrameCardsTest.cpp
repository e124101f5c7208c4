// The I/O cards of Altrivon and Morvessa frames through the router service:
// card records of code 1 (one per present daughter card of a tall-layout
// frame), their property rows, the links to the detected matrices, a
// Morvessa card's alarm items, and what the load rebuilds.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/comm/bridge/tests/MatrixFixture.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "platform/core/Collections.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Returns a bare new card of width 1. The tests pass it on to AddCard or SetCard and do not delete
// it themselves.
CNX_AltrivonMatrixCard* NewCard(int nSlot, int nClass, int nType) {
  auto* p = new CNX_AltrivonMatrixCard;
  p->SetSlot(nSlot);
  p->SetSlotWidth(1);
  p->SetCardClass(nClass);
  p->SetCardType(nType);
  return p;
}

class FrameCardsTest : public BridgeTest {
 protected:
  // The base setup has to run first, since OpenLevelView works on what it prepared. The level of
  // 64 matches the size given to LevelMatrix in the first test.
  void SetUp() override {
    BridgeTest::SetUp();
    OpenLevelView(2, 64);
  }
  // The frame-card write of a save (step 29 is the second of its five card
  // writes, after the configured modules').
  LoggedCall FrameCardWrite(int save = 0) const { return Calls("WriteCards").at(5 * save + 1); }
  // The card links of the first save: step 29 sends the third of its
  // record-link writes (after steps 24 and 28).
  LoggedCall FrameCardLinks() const { return Calls("WriteRecordLinks").at(2); }
  // Looks up a property row of kind 6, whose owner is a card record's ID. "(none)" sets a missing
  // row apart from one that was stored with an empty value.
  std::string CardValue(int owner, const std::string& name, int index = 0) const {
    for (const PropertyRow& row : PropertyRows())
      if (row.kind == 6 && row.owner == owner && row.name == name && row.index == index) return row.value;
    return "(none)";
  }
};

// Works through the numbering with position p = 2 and daughter cards j = 1 and 3. The card numbers
// are 4*2+1 = 9 and 4*2+3 = 11, and the slots are one higher, 10 and 12.
TEST_F(FrameCardsTest, ATallLayoutFrameWritesOneRecordPerPresentDaughterCard) {
  CNX_DeviceList list;
  auto* frame = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  // Detected size 5 gives the tall layout, in which one card can need several records. The last
  // test loads the same size from a row and gets eight positions.
  frame->SetDetectedFrameSize(5);
  frame->GetDetectedMatrixManager()->AddMatrix(LevelMatrix(9, 64, {0}));
  CNX_AltrivonMatrixCardManager& cards = *frame->GetCardManager();
  // Fills the eight positions with default cards first, so that SetCard below replaces position 2
  // and the others stay without daughter cards, and so without records.
  for (int p = 0; p < 8; ++p) cards.AddCard(new CNX_AltrivonMatrixCard);
  CNX_AltrivonMatrixCard* card = NewCard(2, 5, 1);
  card->SetDaughterCard(1, 1, 0x10, "D1");
  card->SetDaughterCard(3, 1, 0x30, "D3");
  card->SetVersion(258);
  cards.SetCard(2, card);
  ASSERT_EQ(Save(list), 1) << Errors();

  // The columns are parallel: element 0 belongs to daughter card 1 and element 1 to daughter card
  // 3. The version is a property of the whole card and is repeated as decimal text in both
  // records.
  const LoggedCall write = FrameCardWrite();
  EXPECT_THAT(Ints(write.args.at(1)), ElementsAre(9, 11)) << "card numbers 4p + j";
  EXPECT_THAT(Ints(write.args.at(2)), ElementsAre(10, 12)) << "slots 4p + j + 1";
  EXPECT_THAT(Ints(write.args.at(3)), ElementsAre(1, 1));
  EXPECT_THAT(Texts(write.args.at(7)), ElementsAre("258", "258"));
  EXPECT_THAT(Ints(write.args.at(8)), ElementsAre(1, 1));
  // The service hands back the new record IDs in the order of the records sent, so ids[0] is the
  // record of daughter card 1.
  const std::vector<int> ids = Ints(write.out.at(0));
  // A daughter card's record ID is kept at index j + 1: daughter 1 at index 2, daughter 3 at index
  // 4. Index 0 holds the ID of a card written as a single record, as the next tests show.
  EXPECT_EQ(card->GetServiceID(2), ids.at(0));
  EXPECT_EQ(card->GetServiceID(4), ids.at(1));
  EXPECT_EQ(CardValue(ids.at(1), "DaughterCardDescr", 3), "D3") << "the whole set under every daughter record";
  const LoggedCall links = FrameCardLinks();
  // The matrix has its record ID only once the save has written it, so it is read here and not
  // before. Both daughter records link to the same matrix.
  const int matrix = frame->GetDetectedMatrixManager()->GetMatrix(0)->GetServiceRecordID();
  EXPECT_THAT(Ints(links.args.at(0)), ElementsAre(ids.at(0), ids.at(1)));
  EXPECT_THAT(Ints(links.args.at(1)), ElementsAre(matrix, matrix));

  // Loading into a separate list makes sure that the values checked come from the service and not
  // from the objects just saved.
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  CNX_AltrivonMatrixCardManager& backCards = *back->GetCardManager();
  ASSERT_EQ(backCards.GetSlotCount(), 8);
  // The two records come back as one card at position 2, with both IDs at the indexes they had
  // before the save. Without these IDs a later save could not tell which records belong to the
  // card.
  const CNX_AltrivonMatrixCard* pBack = backCards.GetCard(2);
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(pBack->GetServiceID(2), ids.at(0));
  EXPECT_EQ(pBack->GetServiceID(4), ids.at(1));
  EXPECT_EQ(pBack->GetVersion(), 258);
  EXPECT_EQ(pBack->GetCardClass(), 5);
  EXPECT_EQ(pBack->GetSlot(), 2);
  EXPECT_TRUE(*backCards.GetCard(0) == CNX_AltrivonMatrixCard()) << "a position without records: a default card";
}

TEST_F(FrameCardsTest, CardFieldsClassesAndOptionsComeBackAsTheRowsSay) {
  CNX_DeviceList list;
  auto* frame = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
  CNX_AltrivonMatrixCardManager& cards = *frame->GetCardManager();
  // Class 5 has a matrix type to be stored as and class 6 has none, so the two cards show both
  // outcomes of the translation.
  CNX_AltrivonMatrixCard* five = NewCard(0, 5, 2);
  five->SetElevatorDescr("Elevator");
  five->SetOutputMonCard(1, 12, 13);
  CParameter* parameter = new CParameter;
  parameter->SetGroup(3);
  parameter->SetName("Gain");
  parameter->SetIndex(2);
  // A negative value checks that the sign survives the trip through the property rows' text.
  parameter->SetValue(-6);
  five->GetParameterManager().AddParameter(parameter);
  CWordArray options;
  options.Add(7);
  // 65535 is the largest 16-bit word. Read or written as a signed 16-bit number it would turn into
  // -1, so the row's text and the loaded option are both checked.
  options.Add(65535);
  five->SetPluginOptions(options);
  cards.AddCard(five);
  cards.AddCard(NewCard(1, 6, 0));
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<int> ids = Ints(FrameCardWrite().out.at(0));
  // Two cards without daughter cards give two records, one for each. The size has to be asserted
  // before ids[0] is used.
  ASSERT_THAT(ids, SizeIs(2));
  EXPECT_EQ(CardValue(ids[0], "PluginOptionID", 1), "65535");

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetCardManager()->GetCardCount(), 2);
  const CNX_AltrivonMatrixCard& a = *back->GetCardManager()->GetCard(0);
  const CNX_AltrivonMatrixCard& b = *back->GetCardManager()->GetCard(1);
  EXPECT_EQ(a.GetCardClass(), 5) << "class 5 stays";
  // The class is stored as a matrix type, so a class without one can't be recovered. Saving and
  // loading such a card changes it.
  EXPECT_EQ(b.GetCardClass(), 0) << "class 6 has no matrix type: it comes back 0";
  EXPECT_EQ(std::string(a.GetElevatorDescr()), "Elevator");
  EXPECT_EQ(a.GetOutputMonCardSecondaryFormat(), 13);
  ASSERT_EQ(a.GetParameterManager().GetCount(), 1);
  EXPECT_EQ(a.GetParameterManager().GetParameter(0)->GetValue(), -6);
  EXPECT_EQ(std::string(a.GetParameterManager().GetParameter(0)->GetName()), "Gain");
  CWordArray backOptions;
  a.GetPluginOptions(backOptions);
  ASSERT_EQ(backOptions.GetSize(), 2);
  EXPECT_EQ(backOptions.GetAt(1), 65535);
  EXPECT_EQ(a.GetServiceID(0), ids[0]);
}

// Writes the record and its rows directly, bypassing the model's save, to reach a count of
// daughter cards and an absence of options that the loader must cope with.
TEST_F(FrameCardsTest, ACardRecordOfTheServiceWithTwelveDaughterCardsAndNoOptions) {
  const int device = WriteDeviceRow(72, CNX_AltrivonFrame::kTypeCode, 72, "Frame");
  // The column goes in with -1 as the ID and comes back with the ID that the service gave the
  // record, which is why it is read after the call.
  VARIANT ids = IntColumn({-1});
  // The record says slot 1 and matrix type 3. The loader turns them into slot 0, because stored
  // slots count from one, and class 5.
  m_device->WriteCards(&ids, IntColumn({0}), IntColumn({1}), IntColumn({1}), IntColumn({3}), IntColumn({1}),
                       IntColumn({1}), TextColumn({"258"}), IntColumn({1}), IntColumn({device}), IntColumn({1}));
  const int record = IntsOf(ids).at(0);
  std::vector<std::tuple<std::string, int, std::string>> rows = {{"NumPluginOptions", 0, "0"},
                                                                 {"NumDaughterCards", 0, "12"}};
  // Text and flags carry their own index, so a card taken from the wrong row would be noticed.
  for (int i = 0; i < 12; ++i) {
    rows.emplace_back("IsCardPresent", i, "1");
    rows.emplace_back("DaughterCardFlags", i, std::to_string(i));
    rows.emplace_back("DaughterCardDescr", i, "D" + std::to_string(i));
  }
  // The rows need the record's ID as their owner, so the record has to be written first.
  WriteRows(6, record, rows);
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* frame = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(72));
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->GetCardManager()->GetCardCount(), 1);
  const CNX_AltrivonMatrixCard& card = *frame->GetCardManager()->GetCard(0);
  // Indexes 0 to 9 are kept and 10 and 11 are dropped. The stored count is not taken at its word,
  // and the last description kept is "D9".
  EXPECT_EQ(card.GetDaughterCardCount(), 10) << "twelve promised, the first ten kept";
  EXPECT_EQ(std::string(card.GetDaughterCardDescr(9)), "D9");
  EXPECT_EQ(card.GetPluginOptionCount(), 0);
  EXPECT_EQ(card.GetVersion(), 258);
  EXPECT_EQ(card.GetCardClass(), 5) << "matrix type 3 is class 5";
  EXPECT_EQ(card.GetSlot(), 0);
  EXPECT_EQ(card.GetServiceID(0), record);
}

TEST_F(FrameCardsTest, MorvessaCardsLinkToTheirMatrixAndTakeItsAlarmItems) {
  // Items of the matrix's alarm type 9: numbers 0, 1, 2 and 256.
  for (const char* line :
       {"ITEM 9 IO Module Type 0", "ITEM 9 IO Module Type 1", "ITEM 9 IO Module Type 2", "ITEM 9 IO Module Type 256"})
    ASSERT_TRUE(m_service.Control(line)) << line;
  CNX_DeviceList list;
  auto* frame = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
  CNX_Matrix* pFirst = LevelMatrix(4, 16, {0});
  pFirst->SetFirstSlot(0);
  pFirst->SetAlarmType(9);
  // Clears the 256 bits first, so that the two set below are the only ones available, whatever a
  // new matrix starts with.
  for (int b = 0; b < 256; ++b) pFirst->SetAlarmAvailable(b, 0);
  // An item's number is the bit plus one: bit 1 takes item 2 and bit 255 takes item 256. Item 1
  // would need bit 0, which stays clear.
  pFirst->SetAlarmAvailable(1, 1);
  pFirst->SetAlarmAvailable(255, 1);
  frame->GetDetectedMatrixManager()->AddMatrix(pFirst);
  CNX_Matrix* pSecond = LevelMatrix(4, 16, {0});
  // Starting at slot 2 makes the second matrix overlap the first card's slot as well, so the order
  // of the matrices in the manager decides which one gets the card.
  pSecond->SetFirstSlot(2);
  frame->GetDetectedMatrixManager()->AddMatrix(pSecond);
  const int boards = pFirst->GetMatrixSize()->GetBoardCount();
  CNX_AltrivonMatrixCardManager& cards = *frame->GetCardManager();
  // Drops whatever cards the frame has, so that the save writes two records and ids[0] and ids[1]
  // match the two cards added here.
  cards.RemoveAllCards();
  cards.AddCard(NewCard(boards, 5, 1));  // right after the first matrix's boards, also in the second
  cards.AddCard(NewCard(40, 5, 1));      // in no matrix
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<int> ids = Ints(FrameCardWrite().out.at(0));
  ASSERT_THAT(ids, SizeIs(2));
  const LoggedCall links = FrameCardLinks();
  // The card at slot 40 gets a record but no link, so the link columns are shorter than the list
  // of record IDs.
  EXPECT_THAT(Ints(links.args.at(0)), ElementsAre(ids[0]));
  EXPECT_THAT(Ints(links.args.at(1)), ElementsAre(pFirst->GetServiceRecordID())) << "the earlier matrix";
  // Other categories may be assigned through the same operation, so the calls are picked out by
  // the name "Module".
  std::vector<LoggedCall> assigns;
  for (const LoggedCall& call : Calls("AssignCategoryItems"))
    if (call.args.at(1).text == "Module") assigns.push_back(call);
  ASSERT_THAT(assigns, SizeIs(1)) << "the card in no matrix gets no items";
  EXPECT_EQ(assigns[0].args.at(0).number, ids[0]);
  VARIANT numbers, items;
  // Item IDs are given by the service, so the expected ones are found through their numbers. The
  // two columns are parallel, and the comparison also fixes the order of the items.
  m_alarm->ReadCategoryItems(9, "IO Module Type", &numbers, &items);
  const std::vector<int> itemNumbers = IntsOf(numbers), itemIds = IntsOf(items);
  std::vector<int> expected;
  for (std::size_t i = 0; i < itemNumbers.size(); ++i)
    if (itemNumbers[i] == 2 || itemNumbers[i] == 256) expected.push_back(itemIds[i]);
  EXPECT_EQ(Ints(assigns[0].args.at(2)), expected) << "0 never; 2 for bit 1; 256 for bit 255";

  // A card removed since the last save loses its record.
  cards.RemoveCard(1);
  ASSERT_EQ(Save(list), 1) << Errors();
  ASSERT_THAT(Calls("DeleteCards"), ::testing::Not(IsEmpty()));
  bool deleted = false;
  // A save may delete cards in several calls, so the ID is looked for in all of them and may stand
  // beside others.
  for (const LoggedCall& call : Calls("DeleteCards"))
    for (int id : Ints(call.args.at(0))) deleted = deleted || id == ids[1];
  EXPECT_TRUE(deleted);
}

// The number of cards comes from the layout when there are no card records: detected size 5 gives
// eight default cards, while a frame without a size row gets an empty list.
TEST_F(FrameCardsTest, AFrameWithoutRowsLoadsAnEmptyListOrEightDefaultCards) {
  const int device = WriteDeviceRow(70, CNX_AltrivonFrame::kTypeCode, 70, "Tall");
  WriteRows(5, device, {{"DetFrameSize", 0, "5"}});
  WriteDeviceRow(71, CNX_AltrivonFrame::kTypeCode, 71, "Flat");
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* tall = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(70));
  auto* flat = dynamic_cast<CNX_AltrivonFrame*>(loaded.FindDeviceByID(71));
  ASSERT_TRUE(tall && flat);
  EXPECT_EQ(tall->GetCardManager()->GetCardCount(), 8);
  EXPECT_EQ(flat->GetCardManager()->GetCardCount(), 0);
}

}  // namespace
}  // namespace bridge_test
