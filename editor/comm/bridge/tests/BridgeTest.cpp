// The defined data's lookups, and the device list's passage to the router
// service, which is not on this system.
#include <gtest/gtest.h>

#include "editor/comm/bridge/DefinedData.h"
#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devicelist/NX_DeviceList.h"

TEST(DefinedDataTest, LookupsFindTheFirstEntryOfTheSameNameInTheirOwnList) {
  CDefinedData data;
  data.SetDeviceTypes({{1, 10, "Router", "a", 0}, {1, 11, "Unknown Device", "b", 0}, {1, 12, "Unknown Device", "c", 7}});
  data.SetDeviceCategories({{2, 20, "Frames", "", 0}});
  struct Case {
    const char* name;
    bool category;
    bool found;
    int id;
  } cases[] = {
      {"Unknown Device", false, true, 11},  // the first of two
      {"unknown device", false, false, 0},  // same bytes only
      {"Unknown Device ", false, false, 0},
      {"Frames", false, false, 0},          // a category is not a type
      {"Frames", true, true, 20},
      {"Router", true, false, 0},
      {"", false, false, 0},
      {nullptr, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    DataEntry out;
    out.nId = -5;
    const bool found = c.category ? data.FindDeviceCategory(c.name, out) : data.FindDeviceType(c.name, out);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(out.nId, c.found ? c.id : -5) << "an entry is copied out only when found";
  }
  DataEntry out;
  ASSERT_TRUE(data.FindDeviceType("Unknown Device", out));
  EXPECT_EQ(out.nList, 1);
  EXPECT_STREQ(out.strText.GetString(), "b");
}

TEST(DeviceListWrapperTest, WithoutTheServiceBothDirectionsFailAndTheListStays) {
  CNX_DeviceList devices;
  const CNX_DeviceList before(devices);
  OrmistoDeviceListWrapper wrapper;
  EXPECT_FALSE(wrapper.SaveDevices(devices, nullptr));
  EXPECT_FALSE(wrapper.LoadDevices(devices, nullptr));
  EXPECT_TRUE(devices == before);
}
