#include "editor/model/pollresults/NX_OldDevice.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

namespace {

void SerializeOld(CNX_OldDevice& d, CArchive& ar) { d.SerializeDevice(ar); }

TEST(OldDevice, ShowsItsNumberInThreeCharacters) {
  CNX_OldDevice device;
  EXPECT_EQ(device.GetDeviceType(), 0x1A);
  DeviceInfo info;
  device.GetDeviceInfo(info);
  EXPECT_STREQ(info.strNumber, " -1");
  EXPECT_STREQ(info.strType, "Unknown");
  EXPECT_EQ(info.nKind, 21);
  device.SetNumber(5);
  device.GetDeviceInfo(info);
  EXPECT_STREQ(info.strNumber, "  5");
  EXPECT_EQ(device.GetFamilyName(), nullptr);
  device.SetDeviceType(0x2F);
  EXPECT_STREQ(device.GetFamilyName(), "KMT");
}

TEST(OldDevice, StoredNumberAndTypeComeBack) {
  CNX_OldDevice device;
  device.SetDeviceType(0x30);
  device.SetNumber(7);
  device.SetDeviceID(21);
  CNX_OldDevice back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); }),
                [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetNumber(), 7);
  EXPECT_EQ(back.GetDeviceType(), 0x30);
  EXPECT_STREQ(back.GetFamilyName(), "Altrivon");
  EXPECT_TRUE(back == device);
  EXPECT_TRUE(StoredRoundTrip(device, [] { return CNX_OldDevice(); }, SerializeOld));

  // -1 comes back as 65535.
  device.SetNumber(-1);
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); }),
                [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetNumber(), 65535);
}

TEST(OldDevice, SchemaTwoLoadsNothing) {
  CNX_OldDevice device;
  EXPECT_EQ(LoadFromBytes({2, 0, 7, 0, 7, 0}, [&](CArchive& ar) { device.SerializeDevice(ar); }), 2);
  EXPECT_EQ(device.GetDeviceType(), 0x1A);
  EXPECT_EQ(device.GetNumber(), -1);
}

TEST(OldDevice, FactoryMakesItForOldAltrivonOnceRegistered) {
  RegisterDeviceCommClasses();
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x30));
  ASSERT_NE(device, nullptr);
  auto* old = dynamic_cast<CNX_OldDevice*>(device.get());
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetDeviceType(), 0x30);
  EXPECT_TRUE(old->IsOfKind(3));
  EXPECT_EQ(old->Download(nullptr), 0);
  CNX_OldDevice copy(*old);
  EXPECT_TRUE(copy == *old);
  copy.SetNumber(3);
  EXPECT_FALSE(copy == *old);
}

}  // namespace
