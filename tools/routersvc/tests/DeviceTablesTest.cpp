// The device object's tables as the editor meets them: entries whose type
// or category the service does not define are refused, and the panel
// tables answer their rows in the order they were written (keys, alarms
// and legends are placed by their row, not sorted).
#include <functional>
#include <string>
#include <vector>

#include "tools/routersvc/tests/ServiceFixture.h"

namespace routersvc::test {

namespace {

using ::testing::ElementsAre;

TEST_F(ServiceTest, AnEntryOfATypeOrCategoryTheServiceDoesNotDefineIsRefusedAndNothingOfItStored) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  CComPtr<IDefinedData> lists = Create<IDefinedData>("Ormisto.DefinedData");
  ASSERT_TRUE(lists);
  VARIANT typeIds, typeNames, typeTexts, typeInts, categoryIds, categoryNames;
  lists->ReadList12(&typeIds, &typeNames, &typeTexts, &typeInts);
  lists->ReadList13(&categoryIds, &categoryNames);
  const int type = IntsOf(typeIds).at(0);
  const int category = IntsOf(categoryIds).at(0);
  constexpr int kUndefined = 999999;
  // Two rows, the second of them wrong: the whole call is refused.
  const auto add = [&](int secondType, int secondCategory) {
    VARIANT ids;
    device->AddDeviceEntries(&ids, IntColumn({3, 4}), TextColumn({"Device 3", "Device 4"}), TextColumn({"", ""}),
                             VARIANT(), IntColumn({type, secondType}), IntColumn({0, 0}), IntColumn({0, 0}),
                             IntColumn({0, 0}), IntColumn({0, 0}), IntColumn({0, 0}),
                             IntColumn({category, secondCategory}));
  };
  const auto update = [&](int secondType, int secondCategory) {
    device->UpdateDeviceEntries(VARIANT(), IntColumn({3, 4}), TextColumn({"Device 3", "Device 4"}),
                                TextColumn({"", ""}), VARIANT(), IntColumn({type, secondType}), IntColumn({0, 0}),
                                IntColumn({0, 0}), IntColumn({0, 0}), IntColumn({0, 0}), IntColumn({0, 0}),
                                IntColumn({category, secondCategory}));
  };
  const std::string undefined = std::to_string(kUndefined);
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string expected;
  };
  const Case refused[] = {
      {"an added entry of an unknown type", [&] { add(kUndefined, category); },
       "AddDeviceEntries row 2: device type " + undefined + " is not defined"},
      {"an added entry of an unknown category", [&] { add(type, kUndefined); },
       "AddDeviceEntries row 2: device category " + undefined + " is not defined"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.call), c.expected);
  }
  const auto entryIds = [&] {
    VARIANT ids, deviceIds, names, descriptions, spares, types, versions, firmware, numbers, owners, zeros, categories;
    device->ListDeviceEntries(&ids, &deviceIds, &names, &descriptions, &spares, &types, &versions, &firmware,
                              &numbers, &owners, &zeros, &categories);
    return IntsOf(deviceIds);
  };
  EXPECT_TRUE(entryIds().empty()) << "nothing of a refused call is stored";

  EXPECT_EQ(ErrorOf([&] { add(type, category); }), "");
  const Case refusedUpdates[] = {
      {"an entry updated to an unknown type", [&] { update(kUndefined, category); },
       "UpdateDeviceEntries row 2: device type " + undefined + " is not defined"},
      {"an entry updated to an unknown category", [&] { update(type, kUndefined); },
       "UpdateDeviceEntries row 2: device category " + undefined + " is not defined"},
      {"an update of a device that has no entry",
       [&] {
         device->UpdateDeviceEntries(VARIANT(), IntColumn({3, 5}), TextColumn({"Device 3", "Device 5"}),
                                     TextColumn({"", ""}), VARIANT(), IntColumn({type, type}), IntColumn({0, 0}),
                                     IntColumn({0, 0}), IntColumn({0, 0}), IntColumn({0, 0}), IntColumn({0, 0}),
                                     IntColumn({category, category}));
       },
       "UpdateDeviceEntries row 2: no entry of device 5"},
  };
  for (const Case& c : refusedUpdates) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.call), c.expected);
  }
  VARIANT ids, deviceIds, names, descriptions, spares, types, versions, firmware, numbers, owners, zeros, categories;
  device->ListDeviceEntries(&ids, &deviceIds, &names, &descriptions, &spares, &types, &versions, &firmware, &numbers,
                            &owners, &zeros, &categories);
  EXPECT_THAT(IntsOf(deviceIds), ElementsAre(3, 4));
  EXPECT_THAT(IntsOf(types), ElementsAre(type, type));
  EXPECT_THAT(IntsOf(categories), ElementsAre(category, category));
}

TEST_F(ServiceTest, PanelTablesAnswerTheirRowsInTheOrderTheyWereWritten) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  const int panel = WriteDevice(device.get(), 21, -1, "Panel");
  // Neither ascending nor descending in any column.
  const std::vector<int> keys = {7, 2, 9, 4};
  const std::vector<int> n(keys.size(), panel);
  device->WriteKeyAssignments(IntColumn(n), IntColumn({1, 1, 1, 1}), IntColumn({0, 1, 0, 1}), IntColumn(keys),
                              IntColumn({30, 10, 40, 20}), IntColumn({0, 0, 0, 0}), IntColumn({0, 0, 0, 0}));
  VARIANT groups, banks, indexes, functions, first, second;
  device->ReadKeyAssignments(panel, &groups, &banks, &indexes, &functions, &first, &second);
  EXPECT_THAT(IntsOf(indexes), ElementsAre(7, 2, 9, 4));
  EXPECT_THAT(IntsOf(functions), ElementsAre(30, 10, 40, 20));
  VARIANT bankGroups, bankIndexes, bankFunctions, bankFirst, bankSecond;
  device->ReadKeyAssignmentsOfBank(panel, 1, &bankGroups, &bankIndexes, &bankFunctions, &bankFirst, &bankSecond);
  EXPECT_THAT(IntsOf(bankIndexes), ElementsAre(2, 4));

  VARIANT alarmIds;
  device->WriteAlarms(&alarmIds, IntColumn({panel, panel, panel}), IntColumn({5, 1, 3}),
                      TextColumn({"Fan", "Power", "Link"}));
  VARIANT ids, readAlarmIds, names;
  device->ReadAlarms(panel, &ids, &readAlarmIds, &names);
  EXPECT_THAT(IntsOf(readAlarmIds), ElementsAre(5, 1, 3));
  EXPECT_THAT(TextsOf(names), ElementsAre("Fan", "Power", "Link"));
  EXPECT_EQ(IntsOf(ids), IntsOf(alarmIds));
}

}  // namespace
}  // namespace routersvc::test
