// The device list's passage to the router service, which is not built yet.
#include <gtest/gtest.h>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devicelist/NX_DeviceList.h"

TEST(DeviceListWrapperTest, BothDirectionsFailAndTheListStays) {
  CNX_DeviceList devices;
  const CNX_DeviceList before(devices);
  OrmistoDeviceListWrapper wrapper;
  EXPECT_FALSE(wrapper.SaveDevices(devices, nullptr));
  EXPECT_FALSE(wrapper.LoadDevices(devices, nullptr));
  EXPECT_TRUE(devices == before);
}
