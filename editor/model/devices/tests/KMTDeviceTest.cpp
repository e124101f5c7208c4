/*
 * Checks a KMT device through its public calls: the type and number in its info, its stored
 * record, and copying and comparing. The record cases store one device to bytes and load them into
 * another, so both directions of SerializeDevice have to agree. The number is -1 after
 * construction, and that value has to survive a 16-bit word in the record.
 */
#include "editor/model/devices/NX_KMTDevice.h"

#include <gtest/gtest.h>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

namespace {

void SerializeKMT(CNX_KMTDevice& d, CArchive& ar) { d.SerializeDevice(ar); }

TEST(KMTDevice, GatewayShowsItsTypeAndNumber) {
  CNX_KMTDevice device;
  EXPECT_EQ(device.GetDeviceType(), 0x3A);
  EXPECT_EQ(device.GetKMTNumber(), -1);
  device.SetDeviceType(0x3C);
  device.SetKMTNumber(7);
  DeviceInfo info;
  device.GetDeviceInfo(info);
  EXPECT_STREQ(info.strType, "Ethernet Gateway");
  EXPECT_STREQ(info.strNumber, "  7");
  EXPECT_EQ(info.nKind, 21);
  device.SetDeviceType(0x26);
  EXPECT_EQ(device.GetGatewayName(), nullptr);
  device.GetDeviceInfo(info);
  EXPECT_STREQ(info.strType, "Unknown KMT");
  device.SetDeviceType(0x3F);
  EXPECT_STREQ(device.GetGatewayName(), "QVS SNMP Gateway");
}

TEST(KMTDevice, StoresItsNumberBeforeTheDeviceRecord) {
  CNX_KMTDevice device;
  device.SetDeviceID(4);
  device.SetKMTNumber(-1);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); });
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[2], 0xFF);
  EXPECT_EQ(bytes[3], 0xFF);
  CNX_KMTDevice back;
  // Set to 3 so that the -1 read below can only come from the record.
  back.SetKMTNumber(3);
  LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetKMTNumber(), -1);  // 0xFFFF reads back as -1
  EXPECT_TRUE(back == device);
  // Above 32767: read as a signed word, 40000 would come back as -25536.
  device.SetKMTNumber(40000);
  EXPECT_TRUE(StoredRoundTrip(device, [] { return CNX_KMTDevice(); }, SerializeKMT));
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); }),
                [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetKMTNumber(), 40000);
}

TEST(KMTDevice, OtherSchemaKeepsTheConstructionValues) {
  CNX_KMTDevice device;
  // The stored form above starts with word 1; after a 2, the word 7 must not become the number.
  EXPECT_EQ(LoadFromBytes({2, 0, 7, 0}, [&](CArchive& ar) { device.SerializeDevice(ar); }), 2);
  EXPECT_EQ(device.GetKMTNumber(), -1);
  EXPECT_EQ(device.GetDeviceType(), 0x3A);
}

TEST(KMTDevice, CopyAndCompareTakeTheNumber) {
  CNX_KMTDevice a;
  a.SetDeviceType(0x2F);
  a.SetKMTNumber(3);
  CNX_KMTDevice b;
  b.SetDeviceType(0x2F);
  b.SetKMTNumber(4);
  EXPECT_FALSE(a == b);
  CNX_KMTDevice c;
  c.SetDeviceType(0x3E);
  // Assigned through the base reference, and the number still has to be carried over.
  CNX_DownloadableDevice& base = c;
  base = a;
  EXPECT_EQ(c.GetKMTNumber(), 3);
  EXPECT_EQ(c.GetDeviceType(), 0x2F);
  EXPECT_TRUE(c == a);
  CNX_DownloadableDevice plain;
  EXPECT_FALSE(a == plain);
}

}  // namespace
