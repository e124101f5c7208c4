// Card rows the router service may hold but the frames cannot take: each
// case stores one frame through the save, puts its odd rows into the
// service, and checks after one load of every frame that the rows changed
// only what they may (and wrote nothing past a table).
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/frames/NX_GenericRouter.h"

#include <functional>

namespace bridge_test::bad_rows {
namespace {

// This value and kInputCard serve twice: as the cardType of a written row and as the second
// argument of FindCard, so a check looks on the side its row was stored for.
constexpr int kOutputCard = 0;
constexpr int kInputCard = 1;
constexpr int kModuleCode = 1;
// Same value as kModuleCode; both go into the code column of WriteCards, which is separate from
// the card type. Control-card rows pass code 0 there and carry kControlCardType as their type.
constexpr int kFrameCardCode = 1;
constexpr int kCrosspointCode = 3;
constexpr int kControlCardType = 4;

// One case: the frame's type, what it holds before the save, the rows put
// into the service after it (for the frame's record ID), and what the load
// must make of them.
struct BadRowsCase {
  // Goes to SCOPED_TRACE, so a failed expectation inside a shared helper or lambda still names its
  // case.
  const char* name;
  // Has to fit the casts in the case's lambdas: the helpers below cast by reference, which throws
  // std::bad_cast for a device of another class.
  int type;
  // May be null, and is the only one of the three functions tested before the call. It runs before
  // the save, so cards it removes are not written.
  std::function<void(CNX_DownloadableDevice&)> prepare;
  // Runs between save and load, since the owner's record ID is read from the frame once the save
  // is done.
  std::function<void(int owner)> rows;
  // Receives the frame rebuilt by the load, not the one that was prepared, so it sees only what
  // came through the service.
  std::function<void(CNX_DownloadableDevice&)> check;
};

// Adds a direct way into the service's card records, so a case can store rows without the model
// having to hold such cards first.
class ServiceBadRowsTest : public BridgeTest {
 protected:
  // Card records of one owner; their record IDs.
  struct CardRow {
    // Need not agree with the slot: the row {4, 6, kOutputCard} is expected in frame slot 5, which
    // follows from the slot column (6 - 1) and not from the number.
    int number;
    int slot;  // as the service stores it (from 1)
    int cardType;
  };
  // Turns the rows into parallel columns, one entry per card, and sends them in one call. Code,
  // owner and detected flag are the same for the whole batch. The IDs come back in the order of
  // the cards, so records[i] in a case belongs to its i-th row.
  std::vector<int> WriteCardRows(int owner, int code, int detected, const std::vector<CardRow>& cards) {
    std::vector<int> ids, numbers, slots, ones, zeros, types, codes, owners, flags;
    std::vector<std::string> versions;
    for (const CardRow& card : cards) {
      // Minus one stands for a row that has no record yet; the call puts the new record's ID in
      // its place.
      ids.push_back(-1);
      numbers.push_back(card.number);
      slots.push_back(card.slot);
      ones.push_back(1);
      zeros.push_back(0);
      types.push_back(card.cardType);
      versions.push_back("0");
      codes.push_back(code);
      owners.push_back(owner);
      flags.push_back(detected);
    }
    VARIANT out = IntColumn(ids);
    // Columns are told apart by position alone, and most are integer columns, so two swapped ones
    // would still compile. The first goes by address because the IDs return in it.
    m_device->WriteCards(&out, IntColumn(numbers), IntColumn(slots), IntColumn(ones), IntColumn(zeros),
                         IntColumn(ones), IntColumn(types), TextColumn(versions), IntColumn(codes), IntColumn(owners),
                         IntColumn(flags));
    return IntsOf(out);
  }
};

CNX_AltrivonMatrixCardManager& FrameCards(CNX_DownloadableDevice& device) {
  return *dynamic_cast<CNX_AltrivonFrame&>(device).GetCardManager();
}
// Reads the detected list, so rows meant for it are written with detected = 1; configured modules
// are held in another list.
CNX_AltrivonMatrixCardManager& DetectedModules(CNX_DownloadableDevice& device) {
  return *dynamic_cast<CStravelRouter&>(device).GetDetectedCards();
}
CNX_ControlCardManager& ControlCards(CNX_DownloadableDevice& device) {
  return *dynamic_cast<CNX_RouterFrame&>(device).GetControlCardManager();
}

// The save then writes no control-card row before the case's own.
void WithoutControlCards(CNX_DownloadableDevice& device) { ControlCards(device).RemoveAllCards(); }

// Runs a table of cases through one loop: prepare, save, add rows, load, check. A new case needs
// only a new table entry, with rows and check both set.
TEST_F(ServiceBadRowsTest, RowsBeyondTheTablesChangeOnlyWhatTheyMay) {
  const std::string longText(60, 'd');
  // Captured by reference: the rows function of a case fills it and the check of the same case
  // reads it. The next case overwrites it, so nothing may rely on an earlier case's IDs.
  std::vector<int> records;  // record IDs a case's check reads back
  const std::vector<BadRowsCase> cases = {
      {"a detected multi-slot module in slot 7 makes slots 6 to 4 multiviewer slots, except single-slot modules",
       CStravelRouter::kTypeCode, nullptr,
       [&](int owner) {
         // Service slots count from 1, so 6 and 8 are frame slots 5 and 7. The module in 7 reaches
         // down over 6, 5 and 4, and 5 already has a module of its own.
         records = WriteCardRows(owner, kModuleCode, 1, {{4, 6, kOutputCard}, {6, 8, kOutputCard}});
         WriteRows(6, records[0], {{"CardClassDescr", 0, "PALLASTO-S"}});
         // No CardClassID row is written for either module, so the IDs 56 and 57 in the check have
         // to be worked out by the load.
         WriteRows(6, records[1], {{"CardClassDescr", 0, "SV-PALLASTO"}, {"NumPhysOuts", 0, "16"}});
       },
       [&](CNX_DownloadableDevice& device) {
         CNX_AltrivonMatrixCardManager& cards = DetectedModules(device);
         const CNX_AltrivonMatrixCard& module = *cards.FindCard(7, kOutputCard);
         EXPECT_EQ(module.GetCardClassID(), 56);
         EXPECT_EQ(module.GetServiceID(0), records[1]);
         // Slot 5 is left out because its single-slot module has a record; it is checked
         // separately below by that record's ID.
         for (int slot : {6, 4}) {
           const CNX_AltrivonMatrixCard& covered = *cards.FindCard(slot, kOutputCard);
           EXPECT_EQ(std::string(covered.GetCardClassDescr()), "PALLASTO-S") << slot;
           EXPECT_EQ(covered.GetCardClassID(), 57) << slot;
           EXPECT_EQ(covered.GetSlot(), slot);
           EXPECT_EQ(covered.GetServiceID(0), -1) << "no record of its own";
         }
         EXPECT_EQ(cards.FindCard(5, kOutputCard)->GetServiceID(0), records[0]) << "the single-slot module stays";
         EXPECT_EQ(cards.FindCard(3, kOutputCard)->GetCardClassID(), 0) << "three neighbours, no more";
         EXPECT_EQ(cards.FindCard(6, kInputCard)->GetCardClassID(), 0) << "outputs only";
       }},
      {"a dual-output module read for slot 4 makes slot 3 a placeholder", CStravelRouter::kTypeCode, nullptr,
       [&](int owner) {
         // Service slot 5 is frame slot 4, so the slot below it, 3, is the one that becomes the
         // placeholder.
         records = WriteCardRows(owner, kModuleCode, 1, {{3, 5, kOutputCard}});
         WriteRows(6, records[0], {{"CardClassDescr", 0, "SV-AV-DO"}, {"NumPhysOuts", 0, "16"}});
       },
       [&](CNX_DownloadableDevice& device) {
         CNX_AltrivonMatrixCardManager& cards = DetectedModules(device);
         const CNX_AltrivonMatrixCard& module = *cards.FindCard(4, kOutputCard);
         EXPECT_EQ(module.GetCardClassID(), 90);
         EXPECT_EQ(module.GetBackPanelFlags(), 7);
         const CNX_AltrivonMatrixCard& placeholder = *cards.FindCard(3, kOutputCard);
         // The back-panel flags are what sets the placeholder apart: its class ID, output count
         // and description are those of a slot with nothing in it.
         EXPECT_EQ(placeholder.GetBackPanelFlags(), 14);
         EXPECT_EQ(placeholder.GetCardClassID(), 0);
         EXPECT_EQ(placeholder.GetNumPhysOuts(), 0);
         EXPECT_EQ(std::string(placeholder.GetCardClassDescr()), "");
         EXPECT_EQ(placeholder.GetServiceID(0), -1);
         // Slot 2 shows that the module affects one neighbour and not the next one down.
         EXPECT_EQ(cards.FindCard(2, kOutputCard)->GetBackPanelFlags(), 0);
       }},
      {"a crosspoint row naming no slot of the frame size changes nothing", CStravelRouter::kTypeCode,
       [](CNX_DownloadableDevice& device) { dynamic_cast<CStravelRouter&>(device).SetFrameSize(7); },
       [&](int owner) { records = WriteCardRows(owner, kCrosspointCode, 1, {{8, 9, 0}, {1, 2, 0}}); },
       [&](CNX_DownloadableDevice& device) {
         CStravelXpointCardMng& cards = *dynamic_cast<CStravelRouter&>(device).GetXpointCardManager();
         // At frame size 7 the table has four slots, 0 to 3. Service slot 9 means index 8 and
         // falls outside; service slot 2 means index 1 and is taken.
         ASSERT_EQ(cards.GetCount(), 4);
         for (int i = 0; i < 4; ++i) {
           EXPECT_EQ(cards.GetCard(i)->GetSlot(), i);
           EXPECT_EQ(cards.GetCard(i)->IsPresent(), i == 1 ? 1 : 0) << i;
         }
         // records[1] is the second row written. The first, for service slot 9, must leave neither
         // a presence flag nor a record ID behind.
         EXPECT_EQ(cards.GetCard(1)->GetServiceRowId(), records[1]);
       }},
      {"control-card rows beyond the second change nothing", CNX_GenericRouter::kTypeCode, WithoutControlCards,
       [&](int owner) {
         records = WriteCardRows(owner, 0, 0, {{0, 1, kControlCardType}, {1, 2, kControlCardType},
                                               {2, 3, kControlCardType}});
         // A different file name per record shows which row filled which card; a third row landing
         // on the second card would turn "sys1" into "sys2".
         for (int r = 0; r < 3; ++r)
           WriteRows(6, records[r], {{"IsPresent", 0, "1"}, {"SysConfigFile", 0, "sys" + std::to_string(r)}});
       },
       [&](CNX_DownloadableDevice& device) {
         CNX_ControlCardManager& cards = ControlCards(device);
         // Both pointers are asserted first because the lines below dereference them.
         ASSERT_NE(cards.GetControlCard(0), nullptr);
         ASSERT_NE(cards.GetControlCard(1), nullptr);
         EXPECT_EQ(cards.GetControlCard(0)->GetSysConfigFile(), "sys0");
         EXPECT_EQ(cards.GetControlCard(1)->GetSysConfigFile(), "sys1");
         EXPECT_EQ(cards.GetControlCard(1)->GetServiceRecordID(), records[1]);
         EXPECT_EQ(cards.GetControlCard(2), nullptr);
       }},
      {"comm ports from index 10 are ignored; a MAC text not 12 characters long is not taken",
       CNX_GenericRouter::kTypeCode, WithoutControlCards,
       [&](int owner) {
         records = WriteCardRows(owner, 0, 0, {{0, 1, kControlCardType}});
         // The count claims 12 ports, two more than the check allows. Of the two addresses one has
         // 10 characters and the other 12, so a refused and an accepted text are tested on one
         // card.
         std::vector<std::tuple<std::string, int, std::string>> rows = {{"IsPresent", 0, "1"},
                                                                        {"NumCommPorts", 0, "12"},
                                                                        {"MACAddress", 0, "00A0C80001"},
                                                                        {"ProgMACAddress", 0, "00A0C8000001"}};
         // Indexes run from 0 to 11 and the baud rate encodes the index: port 9 gets 9609, while
         // 9610 and 9611 belong to the two ports that must be ignored.
         for (int i = 0; i < 12; ++i) {
           rows.emplace_back("CommPortType", i, "1");
           rows.emplace_back("CommPortProtocol", i, "2");
           rows.emplace_back("Baudrate", i, std::to_string(9600 + i));
         }
         WriteRows(6, records[0], rows);
       },
       [&](CNX_DownloadableDevice& device) {
         const CNX_ControlCard& card = *ControlCards(device).GetControlCard(0);
         // The stored 12 comes back as 10, so code that loops up to the count stays within the
         // ports that were read.
         EXPECT_EQ(card.GetCommPortCount(), 10);
         EXPECT_EQ(card.GetCommPortBaudrate(9), 9609);
         // TRUE asks for the address stored as MACAddress, FALSE for the one stored as
         // ProgMACAddress.
         EXPECT_EQ(card.GetMACAddress(TRUE), "") << "ten characters";
         EXPECT_EQ(card.GetMACAddress(FALSE), "00A0C8000001");
       }},
      {"descriptions are cut to 51 characters", CNX_AltrivonFrame::kTypeCode,
       [](CNX_DownloadableDevice& device) { FrameCards(device).RemoveAllCards(); },
       [&](int owner) {
         // The frame's own cards were removed before the save, so this row accounts for the single
         // card the check expects.
         records = WriteCardRows(owner, kFrameCardCode, 1, {{0, 1, 1}});
         WriteRows(6, records[0], {{"CardClassDescr", 0, longText}, {"ElevatorDescr", 0, longText}});
       },
       [&](CNX_DownloadableDevice& device) {
         ASSERT_EQ(FrameCards(device).GetCardCount(), 1);
         const CNX_AltrivonMatrixCard& card = *FrameCards(device).GetCard(0);
         // Of the 60 characters written, the first 51 remain; both description fields have the
         // same limit.
         EXPECT_EQ(std::string(card.GetCardClassDescr()), std::string(51, 'd'));
         EXPECT_EQ(std::string(card.GetElevatorDescr()), std::string(51, 'd'));
       }},
      {"a tall-layout group whose first slot is above 32 is read and its card discarded", CNX_AltrivonFrame::kTypeCode,
       [](CNX_DownloadableDevice& device) {
         dynamic_cast<CNX_AltrivonFrame&>(device).SetDetectedFrameSize(5);
         FrameCards(device).RemoveAllCards();
         // Eight blank cards give the list the eight positions that the check counts and compares
         // with a blank card.
         for (int p = 0; p < 8; ++p) FrameCards(device).AddCard(new CNX_AltrivonMatrixCard);
       },
       [&](int owner) {
         // The order matters: the group at service slot 33 comes first, so the check can tell that
         // discarding it does not stop the reading of the row after it.
         records = WriteCardRows(owner, kFrameCardCode, 1, {{32, 33, 1}, {9, 10, 1}});
         WriteRows(6, records[0], {{"NumDaughterCards", 0, "1"}, {"IsCardPresent", 0, "1"}});
         // The presence flags are indexed per daughter card: with two of them, index 0 is absent
         // and index 1 present.
         WriteRows(6, records[1], {{"NumDaughterCards", 0, "2"}, {"IsCardPresent", 0, "0"}, {"IsCardPresent", 1, "1"}});
       },
       [&](CNX_DownloadableDevice& device) {
         CNX_AltrivonMatrixCardManager& cards = FrameCards(device);
         ASSERT_EQ(cards.GetSlotCount(), 8);
         for (int p = 0; p < 8; ++p) {
           if (p == 2) continue;
           // Comparing with a default-built card covers whatever fields the operator compares, so
           // a trace of the discarded group shows up without naming the field.
           EXPECT_TRUE(*cards.GetCard(p) == CNX_AltrivonMatrixCard()) << p;
         }
         EXPECT_EQ(cards.GetCard(2)->GetServiceID(2), records[1]) << "the next group is read in its place";
       }},
      {"cards beyond a list's 256 are discarded", CNX_AltrivonFrame::kTypeCode,
       [](CNX_DownloadableDevice& device) { FrameCards(device).RemoveAllCards(); },
       [&](int owner) {
         std::vector<CardRow> rows;
         // Number i goes with service slot i + 1, so the last row, i = 256, is the one that no
         // longer fits.
         for (int i = 0; i < 257; ++i) rows.push_back({i, i + 1, 1});
         records = WriteCardRows(owner, kFrameCardCode, 1, rows);
       },
       [&](CNX_DownloadableDevice& device) {
         CNX_AltrivonMatrixCardManager& cards = FrameCards(device);
         ASSERT_EQ(cards.GetCardCount(), 256);
         // The last place still holds the 256th record, at slot 256 - 1 = 255: the extra card was
         // dropped and did not replace it.
         EXPECT_EQ(cards.GetCard(255)->GetServiceID(0), records[255]);
         EXPECT_EQ(cards.GetCard(255)->GetSlot(), 255);
       }},
  };

  // An ASSERT in this loop ends the whole test, and later cases do not run. One inside a check
  // lambda only leaves that lambda, so the loop goes on.
  for (const BadRowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_DeviceList list;
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(c.type);
    list.AddDevice(pDevice);
    if (c.prepare) c.prepare(*pDevice);
    ASSERT_EQ(Save(list), 1) << Errors();
    // The order is fixed: the record ID is taken after the save, and the rows must be in the
    // service before the load.
    c.rows(pDevice->GetServiceRowId());
    CNX_DeviceList loaded;
    ASSERT_EQ(Load(loaded), 1) << Errors();
    // The loaded list holds new objects, so the frame is found again by its device ID and not by
    // pointer.
    CNX_DownloadableDevice* pBack = loaded.FindDeviceByID(pDevice->GetDeviceID());
    ASSERT_NE(pBack, nullptr);
    c.check(*pBack);
  }
}

}  // namespace
}  // namespace bridge_test::bad_rows
