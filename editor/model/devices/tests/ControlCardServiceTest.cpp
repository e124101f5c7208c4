// A frame's control cards in the router service (routersvc on loopback):
// the property rows of a card, how rows read back are applied, the
// manager's save over the child rows the service lists, and a frame's
// cards read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/model/devices/DevicePropertyArrays.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "engine/service/ServiceActivation.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/testing/DeviceConfiguration.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::LoggedCall;
using routersvc::test::TextColumn;

// Gives each test its own service process, a device and one frame row in it. Tests hang card rows
// under m_frameRow, save or read through the model classes, and then look at the calls the service
// logged.
class ControlCardServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(routersvc::test::StartDeviceConfiguration(m_service, testenv::MakeTempDir("cardsvc"), m_device, error))
        << error;
    // A frame's device entry, typed and filed by the first entries of the
    // service's device type and category lists.
    CComPtr<IDefinedData> lists;
    ASSERT_EQ(CreateServiceObject("Ormisto.DefinedData", &lists), S_OK);
    // The lists come back as parallel arrays; the entry below needs just the first id of the type
    // list and of the category list.
    VARIANT typeIds, typeNames, typeTexts, typeInts, categoryIds, categoryNames;
    lists->ReadList12(&typeIds, &typeNames, &typeTexts, &typeInts);
    lists->ReadList13(&categoryIds, &categoryNames);
    VARIANT entry;
    m_device->AddDeviceEntries(&entry, IntColumn({3}), TextColumn({"Device 3"}), TextColumn({""}), VARIANT(),
                               IntColumn({IntsOf(typeIds).at(0)}), IntColumn({0}), IntColumn({0}), IntColumn({0}),
                               IntColumn({0}), IntColumn({0}), IntColumn({IntsOf(categoryIds).at(0)}));
    // The new ids come back as an array even for a single entry; at(0) throws if the service added
    // none.
    m_frameRow = IntsOf(entry).at(0);
  }

  // n control-card rows under the frame.
  std::vector<int> AddCardRows(int n) {
    // The four columns are parallel and need n elements each. The 3 in the second one is the value
    // that the listing and removing calls further down are given too.
    VARIANT ids;
    m_device->AddChildRows(&ids, IntColumn(std::vector<int>(n, m_frameRow)), IntColumn(std::vector<int>(n, 3)),
                           IntColumn(std::vector<int>(n, 0)), TextColumn(std::vector<std::string>(n, "")));
    return IntsOf(ids);
  }

  // The latest logged call of an operation, or a default-constructed one when the service logged
  // none.
  LoggedCall LastCall(const char* operation) {
    const std::vector<LoggedCall> calls = m_service.Calls(operation);
    return calls.empty() ? LoggedCall() : calls.back();
  }

  // Declared before m_device, so it is destroyed after it: the device pointer is released while
  // the service object still exists.
  routersvc::test::CRouterServiceProcess m_service;
  CComPtr<IDevice> m_device;
  int m_frameRow = -1;
};

TEST_F(ControlCardServiceTest, ACardWritesItsTwentyEightRowsInOrder) {
  const int row = AddCardRows(1).at(0);
  CNX_ControlCard card;
  // The index also determines the name, which is expected as "Ctrl Card 0" in row 15.
  card.SetCardIndex(0);
  card.SetTimeZone(-240);
  card.SetTelnetSocketPort(23);
  ASSERT_TRUE(card.SaveToService(row, m_device.get()));
  const LoggedCall put = LastCall("WritePropertyArrays");
  EXPECT_EQ(put.position, 82);
  EXPECT_EQ(put.args.at(0).number, row);
  EXPECT_THAT(put.args.at(1).texts,
              ElementsAre("TimeZone", "TimeServerTimeout", "TimeServerAddress", "VXYPort", "VXYConnections",
                          "TelnetPort", "TelnetConnections", "ProgrammedNetMask", "ProgrammedGatewayAddress",
                          "ProgrammedIPAddress", "ProgrammedMACAddress", "ActualNetMask", "ActualGatewayAddress",
                          "ActualIPAddress", "ActualMACAddress", "Name", "SysConfigFile", "HardwareFile",
                          "PartitionFile", "AdvPartitionFile", "Present", "Active", "ProgrammedMode", "FirmwareType",
                          "FPGAVersion", "AlarmCardFlags", "CommPortCount", "DipSwitchSettings"));
  // Both number columns are 0 for the plain rows; the second one gets other values when a card has
  // several comm ports, as the next test shows.
  EXPECT_THAT(put.args.at(2).ints, Each(0));
  EXPECT_THAT(put.args.at(3).ints, Each(0));
  const std::vector<std::string>& values = put.args.at(4).texts;
  // Stops here on a wrong size, because the lines below index without a check.
  ASSERT_EQ(values.size(), 28u);
  // Numbers are written as eight hexadecimal digits: -240 becomes FFFFFF10 in two's complement and
  // port 23 becomes 00000017.
  EXPECT_EQ(values[0], "FFFFFF10");
  EXPECT_EQ(values[2], "7F000001");
  EXPECT_EQ(values[5], "00000017");
  EXPECT_EQ(values[15], "Ctrl Card 0");
  EXPECT_EQ(values[24], "00000507");
}

TEST_F(ControlCardServiceTest, CommPortsAreNumberedAmongTheFilledSlots) {
  const int row = AddCardRows(1).at(0);
  CNX_ControlCard card;
  card.SetCommPort(0, 1, 2, 9600);
  card.SetCommPort(1, 3, 4, 38400);
  ASSERT_TRUE(card.SaveToService(row, m_device.get()));
  LoggedCall put = LastCall("WritePropertyArrays");
  // 28 card rows plus three for each of the two ports make 34.
  ASSERT_EQ(put.args.at(1).texts.size(), 34u);
  const std::vector<std::string> names(put.args.at(1).texts.begin() + 28, put.args.at(1).texts.end());
  EXPECT_THAT(names, ElementsAre("CommPortType", "CommPortProtocol", "CommPortBaudrate", "CommPortType",
                                 "CommPortProtocol", "CommPortBaudrate"));
  const std::vector<std::int64_t> columnB(put.args.at(3).ints.begin() + 28, put.args.at(3).ints.end());
  // The second number column carries the port's running number, repeated on its three rows.
  EXPECT_THAT(columnB, ElementsAre(0, 0, 0, 1, 1, 1));
  // Row 30 is the third row of the first port, its baud rate: 9600 is 0x2580.
  EXPECT_EQ(put.args.at(4).texts.at(30), "00002580");
  EXPECT_EQ(put.args.at(4).texts.at(26), "00000002") << "CommPortCount";

  // Ports after a gap come back in the lower slots: the reader takes the
  // running number as the slot.
  CNX_ControlCard gap;
  gap.SetCommPort(2, 5, 6, 1200);
  gap.SetCommPort(7, 8, 9, 2400);
  ASSERT_TRUE(gap.SaveToService(row, m_device.get()));
  CNX_ControlCard back;
  ASSERT_TRUE(back.ReadFromService(0, m_device.get(), row));
  EXPECT_EQ(LastCall("ReadPropertyArrays").position, 70);
  EXPECT_EQ(back.GetCommPortCount(), 2);
  // Slot 2 was written as number 0 and slot 7 as number 1, so their rates are found in slots 0 and
  // 1.
  EXPECT_EQ(back.GetCommPortBaudrate(0), 1200);
  EXPECT_EQ(back.GetCommPortBaudrate(1), 2400);
  EXPECT_FALSE(back.HasCommPort(2));
}

TEST_F(ControlCardServiceTest, RowsReadBackAreAppliedOrLeftAsTheyCome) {
  const int row = AddCardRows(1).at(0);
  // Each case writes one property row and reads it into a new card. The time zone is set to 60
  // before the read, so a row that is not applied shows up as 60 still being there.
  const struct {
    const char* name;
    int columnB;
    const char* value;
    std::function<bool(const CNX_ControlCard&)> check;
    const char* what;
  } cases[] = {
      {"Name", 0, "A name of thirty characters...",
       [](const CNX_ControlCard& c) { return c.GetName() == "A name of thirty ch"; }, "a name keeps 19"},
      {"ActualMACAddress", 0, "0011223344556677",
       [](const CNX_ControlCard& c) { return c.GetMACAddress(TRUE) == "001122334455"; }, "a MAC address keeps 12"},
      {"TimeZone", 0, "FFFFFF10", [](const CNX_ControlCard& c) { return c.GetTimeZone() == -240; },
       "numbers are hexadecimal, negative ones in two's complement"},
      {"TimeZone", 0, "west", [](const CNX_ControlCard& c) { return c.GetTimeZone() == 60; },
       "a value that is no hexadecimal number leaves the field"},
      {"CommPortType", 12, "00000003", [](const CNX_ControlCard& c) { return !c.HasCommPort(2); },
       "a comm-port row of slot 12 is ignored"},
      {"CommPortProtocol", 2, "00000004",
       [](const CNX_ControlCard& c) {
         // Just the protocol was written, so the type of the new port is 0. The port count has a
         // row of its own, CommPortCount, and without it remains 0.
         return c.HasCommPort(2) && c.GetCommPortProtocol(2) == 4 && c.GetCommPortType(2) == 0 &&
                c.GetCommPortCount() == 0;
       },
       "a comm-port row makes its slot's port; the count stays"},
      {"timezone", 0, "00000001", [](const CNX_ControlCard& c) { return c.GetTimeZone() == 60; },
       "names match exactly"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(PutDevicePropertyArrays(m_device.get(), row, {c.name}, {0}, {c.columnB}, {c.value}), S_OK);
    CNX_ControlCard card;
    card.SetTimeZone(60);
    // The read succeeds even when the row is ignored, so the case's check is what tells the
    // outcomes apart.
    ASSERT_TRUE(card.ReadFromService(0, m_device.get(), row));
    EXPECT_TRUE(c.check(card)) << c.what;
  }
}

TEST_F(ControlCardServiceTest, TheManagerRemovesSurplusRowsAndSavesTheKthCardUnderTheKthRow) {
  // Two rows for a manager with one card: the second row is the surplus one.
  const std::vector<int> rows = AddCardRows(2);
  CNX_ControlCardManager manager;  // one card, slot 0
  ASSERT_EQ(manager.GetCardCount(), 1);
  ASSERT_TRUE(manager.SaveToService(m_frameRow, m_device.get()));
  const LoggedCall list = LastCall("ListChildRows");
  EXPECT_EQ(list.position, 115);
  EXPECT_EQ(list.args.at(0).number, m_frameRow);
  EXPECT_EQ(list.args.at(1).number, 3);
  const LoggedCall removed = LastCall("RemoveChildRows");
  EXPECT_EQ(removed.position, 119);
  // The row without a card is removed, and the first row is kept for card 0.
  EXPECT_THAT(removed.args.at(0).ints, ElementsAre(rows[1]));
  EXPECT_EQ(removed.args.at(1).number, 3);
  const std::vector<LoggedCall> puts = m_service.Calls("WritePropertyArrays");
  // The exact count shows that nothing was written under the removed row.
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].args.at(0).number, rows[0]);

  // A second card the service lists no row for is not saved.
  manager.SetControlCard(1, new CNX_ControlCard);
  ASSERT_TRUE(manager.SaveToService(m_frameRow, m_device.get()));
  // The log keeps growing: one write from the first save and one from this save make 2. A write
  // for the second card would make it 3.
  EXPECT_EQ(m_service.Calls("WritePropertyArrays").size(), 2u);

  // Given a card's own row, this goes through RemoveRows, not through the RemoveChildRows call
  // that the save uses for surplus rows.
  ASSERT_TRUE(manager.RemoveFromService(0, m_device.get(), rows[0]));
  const LoggedCall gone = LastCall("RemoveRows");
  EXPECT_EQ(gone.position, 85);
  EXPECT_THAT(gone.args.at(0).ints, ElementsAre(rows[0]));
}

TEST_F(ControlCardServiceTest, ASavedFramesCardsComeBack) {
  // The rows must exist before the save, which writes cards under listed rows and adds none.
  AddCardRows(2);
  CNX_ControlCardManager saved;
  auto* second = new CNX_ControlCard;
  second->SetCardIndex(1);
  // The values set here differ from a new card's, for example active 0 instead of 1, so a property
  // lost on the way out or back makes the comparison below fail.
  second->SetActive(0);
  second->SetIPAddress(0xC0A80A05, FALSE);
  second->SetMACAddress("00A0C9123456", TRUE);
  second->SetCommPort(0, 2, 1, 19200);
  second->SetSysConfigFile("sys.xml");
  saved.SetControlCard(1, second);
  saved.GetControlCard(0)->SetTimeZone(120);
  ASSERT_TRUE(saved.SaveToService(m_frameRow, m_device.get()));

  CNX_ControlCardManager loaded;
  ASSERT_TRUE(loaded.ReadFromService(0, m_device.get(), m_frameRow));
  // Has to hold before slot 1 is dereferenced below.
  ASSERT_EQ(loaded.GetCardCount(), 2);
  EXPECT_TRUE(loaded == saved);
  EXPECT_EQ(loaded.GetControlCard(1)->GetCommPortBaudrate(0), 19200);

  // Fewer rows than slots: the cards the rows give, nothing more.
  const std::vector<int> rows = IntsOf([&] {
    VARIANT ids;
    m_device->ListChildRows(m_frameRow, 3, &ids);
    return ids;
  }());
  // Removes the row of the second card, leaving one row for a frame that had two.
  m_device->RemoveChildRows(IntColumn({rows.back()}), 3);
  // Reads into the manager that already holds two cards, so a count of 1 proves that the old
  // second card does not survive a read.
  ASSERT_TRUE(loaded.ReadFromService(0, m_device.get(), m_frameRow));
  EXPECT_EQ(loaded.GetCardCount(), 1);
  EXPECT_EQ(loaded.GetControlCard(0)->GetTimeZone(), 120);
}

}  // namespace
