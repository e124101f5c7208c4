#include "editor/link/DevicePortSettingsList.h"

#include <gtest/gtest.h>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

namespace {

CDevicePortSettings Port(int id) {
  CDevicePortSettings p;
  p.SetCurrentIPAddress("10.0.0.5");
  p.SetCurrentGateway("10.0.0.1");
  p.SetCurrentSubnet("255.255.255.0");
  p.SetCurrentMACAddress("0011223344AA");
  p.SetCurrentPortID(id);
  p.SetConfigedIPAddress("10.0.0.6");
  p.SetConfigedPortID(id);
  p.SetEnabled(id);
  p.SetEnabledState(1);
  p.SetIPMode(0);
  return p;
}

TEST(DevicePortSettings, RecordLayoutAndRoundTrip) {
  CDevicePortSettings fresh;
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { fresh.Serialize(ar); });
  const StoredBytes expected = {1, 0, 1, 7, '0', '.', '0', '.', '0', '.', '0', 7, '0', '.', '0', '.', '0', '.', '0',
                                7, '0', '.', '0', '.', '0', '.', '0', 0,   0,   1,   0xFF, 0xFF, 7, '0', '.', '0', '.',
                                '0', '.', '0', 7, '0', '.', '0', '.', '0', '.', '0', 7,   '0', '.', '0', '.', '0', '.',
                                '0', 0,   1,   0xFF, 0xFF, 0, 0};
  EXPECT_EQ(bytes, expected) << stored_test::HexBytes(bytes);
  CDevicePortSettings port = Port(1);
  EXPECT_TRUE(StoredRoundTrip(port));
}

TEST(DevicePortSettings, LoadKeepsTheChangedFlagAndWidensUnsigned) {
  CDevicePortSettings source = Port(1);
  source.SetChangedFlag(1);
  source.SetCurrentPortID(-1);
  CDevicePortSettings back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { source.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetChangedFlag(), 0);
  EXPECT_EQ(back.GetCurrentPortID(), 65535);
  EXPECT_STREQ(back.GetCurrentMACAddress(), "0011223344AA");
  back.SetCurrentPortID(-1);
  EXPECT_FALSE(back == source);  // only the changed flag differs
  back.SetChangedFlag(1);
  EXPECT_TRUE(back == source);

  CDevicePortSettings kept = Port(0);
  EXPECT_EQ(LoadFromBytes({2, 0, 1, 0}, [&](CArchive& ar) { kept.Serialize(ar); }), 2);
  EXPECT_TRUE(kept == Port(0));
}

TEST(DevicePortSettings, CopiesBetweenCurrentAndConfigured) {
  CDevicePortSettings p = Port(1);
  p.CopyConfiguredToCurrent();
  EXPECT_STREQ(p.GetCurrentIPAddress(), "10.0.0.6");
  EXPECT_STREQ(p.GetCurrentGateway(), "0.0.0.0");
  EXPECT_STREQ(p.GetCurrentMACAddress(), "0011223344AA");
  EXPECT_EQ(p.GetIPMode(), 0);
  EXPECT_EQ(p.GetEnabled(), 1);
  EXPECT_EQ(p.GetEnabledState(), 1);
  p.ResetCurrent();
  EXPECT_STREQ(p.GetCurrentIPAddress(), "0.0.0.0");
  EXPECT_EQ(p.GetIPMode(), 1);
  EXPECT_EQ(p.GetEnabled(), 0);
  EXPECT_STREQ(p.GetConfigedIPAddress(), "10.0.0.6");
}

TEST(DevicePortSettingsList, ReadsExactlyAsManyRecordsAsItHolds) {
  CDevicePortSettingsList two;
  two.GetPorts().push_back(Port(0));
  two.GetPorts().push_back(Port(1));
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { two.Serialize(ar); });
  const std::size_t recordSize = bytes.size() / 2;
  bytes.push_back(0xAB);  // whatever follows is not read
  CDevicePortSettingsList target;
  target.GetPorts().resize(2);
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); }),
            static_cast<LONGLONG>(2 * recordSize));
  EXPECT_TRUE(target == two);
  EXPECT_EQ(target.GetConfigedPortID(1), 1);
  CDevicePortSettingsList empty;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { empty.Serialize(ar); }), 0);
  EXPECT_TRUE(empty.GetPorts().empty());
  CDevicePortSettingsList one;
  one.GetPorts().push_back(Port(0));
  EXPECT_FALSE(two == one);  // a shorter other list
}

}  // namespace
