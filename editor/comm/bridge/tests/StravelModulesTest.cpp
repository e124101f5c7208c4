// The modules of Stravel frames through the router service, with the
// shipped module definitions beside the program: the module records and
// their property rows (the description extended by the options'
// submodules, the class ID of an option card), and the merge of the rows
// into the frame's slots on loading.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Selects the input side in FindCard; the detected output module further down passes 0 instead.
constexpr int kInputCard = 1;

// Gives the tests two helpers: one looks up a stored property of a card record, the other fills a
// frame's slot with a module to save.
class StravelModulesTest : public BridgeTest {
 protected:
  // Searches the property rows of kind 6, the kind stored under card record IDs. Owner, name and
  // index must all match; the index matters only for properties stored once per element.
  std::string CardValue(int owner, const std::string& name, int index = 0) const {
    for (const PropertyRow& row : PropertyRows())
      if (row.kind == 6 && row.owner == owner && row.name == name && row.index == index) return row.value;
    // Tells a missing row from a row with an empty value, and reads clearly in a failed
    // comparison.
    return "(none)";
  }
  // Makes the frame's configured input slot a module.
  static CNX_AltrivonMatrixCard& Module(CStravelRouter& frame, int nSlot, const char* descr, int nClassID,
                                        std::initializer_list<int> options) {
    // The card belongs to the frame and is changed in place. The returned reference therefore
    // shows the service ID once the frame has been saved. The slot must exist, as the result is
    // dereferenced at once.
    CNX_AltrivonMatrixCard& card = *frame.GetConfiguredCards()->FindCard(nSlot, kInputCard);
    card.SetCardClass(1);
    card.SetCardClassDescr(descr);
    card.SetCardClassID(nClassID);
    // Not zero, so the expectation that a module's version is written as "0" really tests
    // something.
    card.SetVersion(0x0301);
    CWordArray ids;
    for (int id : options) ids.Add(static_cast<WORD>(id));
    card.SetPluginOptions(ids);
    return card;
  }
};

// Both modules carry option 3, but only one has its description and class ID changed by it. That
// difference, and the deletion of records whose modules are gone, are what the test pins down.
TEST_F(StravelModulesTest, ConfiguredModulesWriteExtendedDescriptionsAndComeBackIntoTheirSlots) {
  CNX_DeviceList list;
  auto* frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  // The unfinished name "SV-" and option 3 combine to "SV-DX", and the class ID is written as 3
  // instead of the 20 set here.
  CNX_AltrivonMatrixCard& dx = Module(*frame, 0, "SV-", 20, {3});
  CNX_AltrivonMatrixCard& pallasto = Module(*frame, 1, "SV-PALLASTO", 56, {3});
  pallasto.SetRestricted(1);
  ASSERT_EQ(Save(list), 1) << Errors();

  const LoggedCall write = Calls("WriteCards").at(0);
  // Arguments follow the order of the WriteCards parameters: 1 is the numbers, 7 the versions, 10
  // the detected flags; the record IDs are 0. The frame's empty slots add no rows.
  EXPECT_THAT(Ints(write.args.at(1)), SizeIs(2)) << "only the real modules";
  EXPECT_THAT(Texts(write.args.at(7)), ElementsAre("0", "0")) << "a module's version always goes as 0";
  EXPECT_THAT(Ints(write.args.at(10)), ElementsAre(0, 0)) << "configured rows";
  const int dxId = dx.GetServiceID(0), pallastoId = pallasto.GetServiceID(0);
  // The IDs the service handed back must be the ones the save stored in the cards, in slot order;
  // the property lookups below depend on them.
  EXPECT_EQ(Ints(write.out.at(0)), (std::vector<int>{dxId, pallastoId}));
  EXPECT_EQ(CardValue(dxId, "CardClassDescr"), "SV-DX");
  EXPECT_EQ(CardValue(dxId, "CardClassID"), "3") << "the option card named SV-DX";
  EXPECT_EQ(CardValue(pallastoId, "CardClassDescr"), "SV-PALLASTO") << "not extended";
  EXPECT_EQ(CardValue(pallastoId, "CardClassID"), "56");
  EXPECT_EQ(CardValue(pallastoId, "IfRestricted"), "1");

  // The second save finds the records listed and deletes none of them; a
  // list without modules deletes every configured record.
  for (int s = 0; s < 2; ++s) Module(*frame, s, "", 0, {}).SetCardClass(15);
  ASSERT_EQ(Save(list), 1) << Errors();
  EXPECT_THAT(Ints(Calls("WriteCards").at(5).args.at(0)), IsEmpty());
  VARIANT left;
  // Asks the service itself and not the call log, so a record that was left undeleted would show
  // here.
  m_device->ReadConfiguredCardIDsByCode(1, &left);
  EXPECT_THAT(IntsOf(left), IsEmpty());
}

// The frame is saved without modules first, only to give it a record. The module rows are then
// written straight into the service, so their texts can take forms the save did not produce.
TEST_F(StravelModulesTest, LoadedRowsNameTheirModuleAfterThePlus) {
  CNX_DeviceList list;
  auto* frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  ASSERT_EQ(Save(list), 1) << Errors();
  const int owner = frame->GetServiceRowId();
  // Two configured records of input slots 2 and 3 (slot numbers 3 and 4).
  VARIANT ids = IntColumn({-1, -1});
  // Service slots 3 and 4 come back as frame slots 2 and 3. The -1 entries are replaced by the new
  // record IDs, which the property rows need as their owner.
  m_device->WriteCards(&ids, IntColumn({2, 3}), IntColumn({3, 4}), IntColumn({1, 1}), IntColumn({0, 0}),
                       IntColumn({1, 1}), IntColumn({1, 1}), TextColumn({"0", "0"}), IntColumn({1, 1}),
                       IntColumn({owner, owner}), IntColumn({0, 0}));
  const std::vector<int> records = IntsOf(ids);
  // The text after the plus, "SV-AV-IN", decides the module, so the stored class ID 3 must give
  // way to 20. The restricted value 5 checks that a number other than 1 counts as set too.
  WriteRows(6, records[0], {{"CardClassDescr", 0, "X+SV-AV-IN"}, {"CardClassID", 0, "3"}, {"IfRestricted", 0, "5"}});
  // Nothing follows this plus, and the stored class ID 7 must not be enough to fill the slot.
  WriteRows(6, records[1], {{"CardClassDescr", 0, "SV-XX-IN+"}, {"CardClassID", 0, "7"}});
  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CStravelRouter*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  const CNX_AltrivonMatrixCard* pNamed = back->GetConfiguredCards()->FindCard(2, kInputCard);
  ASSERT_NE(pNamed, nullptr);
  EXPECT_EQ(std::string(pNamed->GetCardClassDescr()), "SV-AV-IN");
  EXPECT_EQ(pNamed->GetCardClassID(), 20) << "the module named after the plus";
  EXPECT_EQ(pNamed->GetServiceID(0), records[0]);
  EXPECT_TRUE(pNamed->IsRestricted());
  EXPECT_EQ(std::string(pNamed->GetXmlName()), "") << "a missing XmlName is empty";
  const CNX_AltrivonMatrixCard* pWhole = back->GetConfiguredCards()->FindCard(3, kInputCard);
  ASSERT_NE(pWhole, nullptr);
  EXPECT_EQ(pWhole->GetCardClass(), 15) << "'SV-XX-IN+' names no module: the slot stays empty";
}

}  // namespace
}  // namespace bridge_test

namespace bridge_test {
namespace {

// Follows matrix ports from the slots named in the matrix sizes to the cards in those slots.
// Configured and detected matrices go out in separate WriteMatrixPorts calls, and the load
// afterwards uses the port rows to fill a slot that has no module.
TEST_F(StravelModulesTest, MatrixPortsGoOnTheCardsOfTheirBoardSlots) {
  CNX_DeviceList list;
  auto* frame = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
  CNX_AltrivonMatrixCard& in2 = Module(*frame, 2, "SV-SD-IN", 21, {});
  // The port rows depend on this count: 4 inputs under each of 2 matrices make the 8 rows of kind
  // 1 counted below.
  in2.SetNumPhysIns(4);
  // Two configured matrices on input slot 2; the second monitors outputs
  // driven from slot 9.
  for (int m = 0; m < 2; ++m) {
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
    pMatrix->GetMatrixSize()->SetInputBoardSlotList({2});
    pMatrix->GetMatrixSize()->SetOutputBoardSlotList({});
    // Only the second matrix monitors, so a save that added monitoring rows to both would give two
    // rows of kinds 3 and 4 instead of one.
    if (m == 1) {
      pMatrix->SetOutputMonitoring(1);
      pMatrix->SetOutputMonitoringDrivingSlot(9);
    }
    frame->GetMatrixManager()->AddMatrix(pMatrix);
  }
  // A detected output module on slot 5 with one matrix output and two
  // inputs of state 2 there, and input slot 7 without a module.
  CNX_AltrivonMatrixCard& out5 = *frame->GetDetectedCards()->FindCard(5, 0);
  out5.SetCardClass(2);
  out5.SetCardClassDescr("SV-SD-OUT");
  out5.SetNumPhysOuts(8);
  CNX_Matrix* pDetected = CNX_Matrix::CreateMatrix(4);
  CNX_MatrixSize& size = *pDetected->GetMatrixSize();
  size.SetInputBoardSlotList({7});
  size.SetOutputBoardSlotList({5});
  // The three lists are read side by side: inputs 0 to 2 lie on slot 7 with state 1, inputs 3 and
  // 4 on slot 5 with state 2. Slot 5 holds an output module, so it has inputs and an output mapped
  // to it.
  size.SetInputPortMaps({0, 1, 2, 3, 4}, {7, 7, 7, 5, 5}, {1, 1, 1, 2, 2});
  size.SetOutputPortMaps({0}, {5}, {2});
  frame->GetDetectedMatrixManager()->AddMatrix(pDetected);
  ASSERT_EQ(Save(list), 1) << Errors();

  // Read after the save, which gives the matrices their record IDs.
  const int a = frame->GetMatrixManager()->GetMatrix(0)->GetServiceRecordID();
  const int b = frame->GetMatrixManager()->GetMatrix(1)->GetServiceRecordID();
  const LoggedCall links = Calls("WriteRecordLinks").at(0);
  // The link columns are pairs of card and matrix. The card's ID appears twice, once for each
  // matrix that uses its slot.
  EXPECT_THAT(Ints(links.args.at(0)), ElementsAre(in2.GetServiceID(0), in2.GetServiceID(0)));
  EXPECT_THAT(Ints(links.args.at(1)), ElementsAre(a, b)) << "one card serving two matrices";
  const LoggedCall configured = Calls("WriteMatrixPorts").at(0);
  const std::vector<int> kinds = Ints(configured.args.at(2));
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 1), 8) << "four input ports under each matrix";
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 3), 1) << "only the monitoring matrix";
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 4), 1);

  const LoggedCall detected = Calls("WriteMatrixPorts").at(1);
  const std::vector<int> slots = Ints(detected.args.at(1)), cards = Ints(detected.args.at(4));
  std::vector<std::pair<int, int>> rows;
  // Pairing slot and card of the same row lets one expectation check both, including their order.
  for (std::size_t i = 0; i < slots.size(); ++i) rows.emplace_back(slots[i], cards[i]);
  const int module = out5.GetServiceID(0);
  // Slot 7 has no module and so no card record; its ports are written with card -1 and are not
  // dropped.
  EXPECT_THAT(rows, ElementsAre(std::pair{7, -1}, std::pair{7, -1}, std::pair{7, -1}, std::pair{5, module},
                                std::pair{5, module}))
      << "three inputs on the empty slot; on the module's slot its two inputs and no output (one alone)";
  // These are the states from the third list of the input maps, in port order.
  EXPECT_THAT(Ints(detected.args.at(2)), ElementsAre(1, 1, 1, 2, 2));

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  auto* back = dynamic_cast<CStravelRouter*>(loaded.FindDeviceByID(frame->GetDeviceID()));
  ASSERT_NE(back, nullptr);
  const CNX_AltrivonMatrixCard* pPlaceholder = back->GetDetectedCards()->FindCard(7, kInputCard);
  ASSERT_NE(pPlaceholder, nullptr);
  // No card row exists for slot 7, so the 3 can only come from the matrix port rows that name it.
  EXPECT_EQ(pPlaceholder->GetNumPhysIns(), 3) << "the matrix inputs mapped to its slot";
}

}  // namespace
}  // namespace bridge_test
