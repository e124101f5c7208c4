#include "editor/model/devices/NX_DownloadableDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

using Dev = CNX_DownloadableDevice;

// One row per code of the type table.
struct TypeRow {
  int nCode;
  const char* pszName;
  int nCategory;
  int nPanelModel;  // DeviceTypeToPanelNumber
  int nListKind;    // -1: none
  int nProtocol;
};

constexpr TypeRow kRows[] = {
    {0x00, "VPX-32x32p", 1, 1, 1, 9},          {0x01, "VPX-Dual 32x1p", 1, 2, 1, 9},
    {0x02, "VPX-64x1p", 1, 3, 1, 9},           {0x03, "VPX-32x8p", 1, 4, 1, 9},
    {0x04, "VPX-32x1p", 1, 5, 1, 9},           {0x05, "VPX-16x16p", 1, 6, 1, 9},
    {0x06, "VPX-Dual 16x1p", 1, 7, 1, 9},      {0x07, "VPX-16x8p", 1, 8, 1, 9},
    {0x08, "VPX-16x4p", 1, 9, 1, 9},           {0x09, "VPX-16x1p", 1, 10, 1, 9},
    {0x0A, "VPX-8x8p", 1, 11, 1, 9},           {0x0B, "VPX-8x1p", 1, 12, 1, 9},
    {0x0C, "VPX-Dual 8x1p", 1, 13, 1, 9},      {0x0D, "VPX-5x5p", 1, 14, 1, 9},
    {0x0E, "VPX-Dual 5x1p", 1, 15, 1, 9},      {0x0F, "VPX-4x4p", 1, 16, 1, 9},
    {0x10, "VPX-4x1p", 1, 17, 1, 9},           {0x11, "VPX-Dual 4x1p", 1, 18, 1, 9},
    {0x12, "VPX-GPI 32x32p", 1, 21, 1, 9},     {0x13, "VPX-GPI 64x64p", 1, 22, 1, 9},
    {0x14, "VPX-GPI 32x64p", 1, 23, 1, 9},     {0x15, "VPX-GPI 64x32p", 1, 24, 1, 9},
    {0x16, "VPX-GPI 32Ip", 1, 25, 1, 9},       {0x17, "VPX-GPI 64Ip", 1, 26, 1, 9},
    {0x18, "VPX-GPI 32Op", 1, 27, 1, 9},       {0x19, "VPX-GPI 64Op", 1, 28, 1, 9},
    {0x1A, "Unknown Device", 4, 40, 4, 7},     {0x1B, "VPX-ANXYp", 1, 30, 1, 9},
    {0x1C, "Single-Bus", 4, 31, -1, 7},        {0x1D, "Multi-Bus", 4, 32, -1, 7},
    {0x1E, "Matrix", 4, 33, -1, 7},            {0x1F, "VPX-ABA-SBp", 1, 34, 1, 9},
    {0x20, "VPX-ABA-XYp", 1, 35, 1, 9},        {0x21, "VPX-ABA-MBp", 1, 36, 1, 9},
    {0x22, "VPX-ABA2-XYp", 1, 37, 1, 9},       {0x23, "VPX-ABA2-SBp", 1, 38, 1, 9},
    {0x24, "VPX-ABA2-MBp", 1, 39, 1, 9},       {0x25, "VPX-16x1p SBA", 1, 41, 1, 9},
    {0x26, "Altrivon", 0, 40, 0, 1},           {0x27, "Marl16x", 0, 40, 0, 1},
    {0x28, "Sundral", 0, 40, 0, 1},            {0x29, "Corda", 0, 40, 0, 1},
    {0x2A, "Tornel", 0, 40, 0, 1},             {0x2B, "Kelvasta", 0, 40, 0, 1},
    {0x2C, "VPX-ABA1-XYp", 1, 42, 1, 9},       {0x2D, "VPX-ABA1-SBp", 1, 43, 1, 9},
    {0x2E, "VPX-ABA1-MBp", 1, 44, 1, 9},       {0x2F, "Old KMT", 2, 40, 3, 4},
    {0x30, "Old Altrivon", 3, 40, 3, 0},       {0x31, "Unknown Router", 0, 40, 0, 1},
    {0x32, "KMT NSerial", 2, 40, 2, 4},        {0x33, "Master Control", 5, 40, 5, 1},
    {0x34, "Master Control Panel", 5, 40, -1, 1}, {0x35, "VPX-12x2p", 1, 45, 1, 9},
    {0x36, "Omenral", 0, 40, 0, 1},            {0x37, "Altrivon Combiner System", 0, 40, -1, 1},
    {0x38, "Vestra ABA", 5, 47, 1, 1},         {0x39, "Vestra Master Control System", 5, 40, -1, 1},
    {0x3A, "KMT", 2, 40, -1, 4},               {0x3B, "Gateway", 2, 40, -1, 10},
    {0x3C, "Ethernet Gateway", 2, 40, -1, 10}, {0x3D, "QVS Gateway", 2, 40, -1, 10},
    {0x3E, "SNMP Gateway", 2, 40, -1, 10},     {0x3F, "QVS & SNMP Gateway", 2, 40, -1, 10},
    {0x40, "Vestra Frame", 0, 40, 0, 1},       {0x41, "Morvessa", 0, 40, 0, 1},
    {0x42, "Generic Router", 0, 40, 0, 1},     {0x43, "VPX-32x2p CS", 1, 49, 1, 9},
    {0x44, "VPX-16x2p CS", 1, 48, 1, 9},       {0x45, "Lumo Router Card", 0, 40, 0, 1},
    {0x46, "VPX-16x8 CQS", 1, 50, 1, 9},       {0x47, "VPX-16x1 CQX", 1, 51, 1, 9},
    {0x48, "Morvessa Lite", 0, 40, 0, 1},      {0x49, "Morvessa Lite with LCP", 0, 40, 0, 1},
    {0x4A, "Pindral Gateway", 6, 40, 6, 11},   {0x4B, "Stravel", 0, 40, 0, 1},
    {0x4C, "VPX-32x4p", 1, 52, 1, 9},          {0x4D, "VPX-32x32 IDE", 1, 53, 1, 9},
    {0x4E, "VPX-64x1 IDE", 1, 54, 1, 9},       {0x4F, "VPX-32x1 IDE", 1, 55, 1, 9},
    {0x50, "VPX-16x16 IDE", 1, 56, 1, 9},      {0x51, "VPX-16x1 IDE", 1, 57, 1, 9},
};

// The predicates as the table of predicates lists their codes.
std::set<int> Codes(std::initializer_list<std::pair<int, int>> ranges) {
  std::set<int> codes;
  for (auto [first, last] : ranges) {
    for (int c = first; c <= last; ++c) codes.insert(c);
  }
  return codes;
}

TEST(DeviceTypeTable, EveryCodeHasItsNameCategoryListKindPanelModelAndProtocolClass) {
  ASSERT_EQ(std::size(kRows), 82u);
  const std::set<int> panels = Codes({{0x00, 0x19}, {0x1B, 0x1B}, {0x1F, 0x25}, {0x2C, 0x2E}, {0x35, 0x35},
                                      {0x38, 0x38}, {0x43, 0x44}, {0x46, 0x47}, {0x4C, 0x51}});
  const std::set<int> aba = Codes({{0x1F, 0x24}, {0x2C, 0x2E}});
  const std::set<int> xy = Codes({{0x00, 0x11}, {0x4C, 0x4C}});
  const std::set<int> frames =
      Codes({{0x26, 0x2B}, {0x31, 0x31}, {0x36, 0x36}, {0x40, 0x42}, {0x45, 0x45}, {0x48, 0x49}, {0x4B, 0x4B}});
  for (int i = 0; i < 82; ++i) {
    const TypeRow& row = kRows[i];
    SCOPED_TRACE(row.nCode);
    ASSERT_EQ(row.nCode, i);
    EXPECT_STREQ(Dev::GetDeviceTypeName(row.nCode), row.pszName);
    EXPECT_EQ(Dev::GetKindOfType(row.nCode), row.nCategory);
    EXPECT_EQ(Dev::DeviceTypeToPanelNumber(row.nCode), row.nPanelModel);
    Dev device;
    device.SetDeviceType(row.nCode);
    EXPECT_EQ(device.GetDeviceKind(), row.nCategory);
    EXPECT_EQ(device.GetProtocolDeviceClass(), row.nProtocol);
    for (int kind = -2; kind <= 7; ++kind) EXPECT_EQ(device.IsOfKind(kind) != FALSE, kind >= 0 && kind == row.nListKind) << kind;
    EXPECT_EQ(device.IsControlPanel() != FALSE, panels.count(row.nCode) == 1);
    EXPECT_EQ(device.IsABAPanel() != FALSE, aba.count(row.nCode) == 1);
    EXPECT_EQ(device.IsXYPanel() != FALSE, xy.count(row.nCode) == 1);
    EXPECT_EQ(device.IsCQPanel() != FALSE, row.nCode == 0x46 || row.nCode == 0x47);
    EXPECT_EQ(device.IsIDEPanel() != FALSE, row.nCode >= 0x4D && row.nCode <= 0x51);
    EXPECT_EQ(device.IsGPIPanel() != FALSE, row.nCode >= 0x12 && row.nCode <= 0x19);
    EXPECT_EQ(device.IsRouterFrame() != FALSE, frames.count(row.nCode) == 1);
    EXPECT_EQ(device.IsAltrivonFrame() != FALSE, row.nCode == 0x26);
    EXPECT_EQ(device.IsAltrivonCombinerSystem() != FALSE, row.nCode == 0x37);
    EXPECT_EQ(device.IsOldDevice() != FALSE, row.nCode == 0x2F || row.nCode == 0x30);
    EXPECT_EQ(device.IsMasterControlFrame() != FALSE, row.nCode == 0x33);
    EXPECT_EQ(device.IsMasterControlPanel() != FALSE, row.nCode == 0x34);
    EXPECT_EQ(device.IsVestraMasterControlSystem() != FALSE, row.nCode == 0x39);
    EXPECT_EQ(device.IsUnknownDevice() != FALSE, row.nCode == 0x1A);
    EXPECT_EQ(device.IsKMTNSerialDevice() != FALSE, row.nCode == 0x32);
    EXPECT_EQ(device.IsPindralGateway() != FALSE, row.nCode == 0x4A);
  }
}

TEST(DeviceTypeTable, CodesAboveTheTableHaveNoNameAndCategoryFour) {
  for (int code : {0x52, 0x53, 0xFF, -1}) {
    EXPECT_EQ(Dev::GetDeviceTypeName(code), nullptr) << code;
    EXPECT_EQ(Dev::GetKindOfType(code), 4) << code;
    EXPECT_EQ(Dev::DeviceTypeToPanelNumber(code), 40) << code;
  }
}

TEST(DeviceTypeTable, PanelModelsMapBackToTheirCodes) {
  EXPECT_EQ(Dev::PanelNumberToDeviceType(46), 0x35);
  EXPECT_EQ(Dev::PanelNumberToDeviceType(45), 0x35);
  EXPECT_EQ(Dev::PanelNumberToDeviceType(47), 0x38);
  EXPECT_EQ(Dev::PanelNumberToDeviceType(48), 0x44);
  EXPECT_EQ(Dev::PanelNumberToDeviceType(49), 0x43);
  for (int model : {0, 19, 20, 29, 40, 58, 200, -3}) EXPECT_EQ(Dev::PanelNumberToDeviceType(model), 0x1A) << model;
  for (const TypeRow& row : kRows) {
    if (row.nPanelModel == 40 || row.nPanelModel == 45) continue;
    EXPECT_EQ(Dev::PanelNumberToDeviceType(row.nPanelModel), row.nCode) << row.nCode;
  }
}

TEST(DeviceFactory, CodesWithoutAClassCreateNothing) {
  for (int code : {0x1B, 0x1E, 0x52, 0x7F, -1}) {
    std::unique_ptr<Dev> device(Dev::CreateDevice(code));
    EXPECT_EQ(device, nullptr) << code;
  }
  EXPECT_FALSE(Dev::RegisterDeviceClass(0x1B, [] { return new Dev; }));
  EXPECT_FALSE(Dev::RegisterDeviceClass(0x52, [] { return new Dev; }));
}

TEST(DeviceFactory, TranslatorsGetTheRequestedCode) {
  for (int code : {0x2F, 0x32, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F}) {
    std::unique_ptr<Dev> device(Dev::CreateDevice(code));
    ASSERT_NE(device, nullptr) << code;
    EXPECT_NE(dynamic_cast<CNX_KMTDevice*>(device.get()), nullptr);
    EXPECT_EQ(device->GetDeviceType(), code);
  }
  std::unique_ptr<Dev> gateway(Dev::CreateDevice(0x3C));
  EXPECT_EQ(gateway->GetDeviceKind(), 2);
  for (int kind = 0; kind <= 6; ++kind) EXPECT_FALSE(gateway->IsOfKind(kind));
  EXPECT_EQ(gateway->GetProtocolDeviceClass(), 10);
  std::unique_ptr<Dev> kmt(Dev::CreateDevice(0x3A));
  EXPECT_EQ(kmt->GetProtocolDeviceClass(), 4);
}

// A panel stand-in that records the set-up the factory runs.
class RecordingPanel : public Dev {
 public:
  void SetPanelModel(int nModel) override { steps += "model " + std::to_string(nModel) + ";"; }
  void SetDefaults() override { steps += "defaults;"; }
  void BuildLCDLegends() override { steps += "legends;"; }
  void SetDefaultPortConfiguration() override { steps += "ports;"; }
  std::string steps;
};

TEST(DeviceFactory, RunsTheSetUpTheTableNamesForPanels) {
  struct Case {
    int nCode;
    const char* pszSteps;
  };
  const Case cases[] = {
      {0x00, "model 1;defaults;"},         {0x44, "model 48;defaults;"},
      {0x12, "model 21;"},                 {0x22, "model 37;"},
      {0x38, "model 47;"},                 {0x25, ""},
      {0x35, ""},                          {0x4D, "model 53;defaults;legends;ports;"},
      {0x51, "model 57;defaults;legends;ports;"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Dev::RegisterDeviceClass(c.nCode, [] { return static_cast<Dev*>(new RecordingPanel); }));
    std::unique_ptr<Dev> device(Dev::CreateDevice(c.nCode));
    auto* panel = dynamic_cast<RecordingPanel*>(device.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->steps, c.pszSteps) << c.nCode;
    EXPECT_EQ(panel->GetDeviceType(), c.nCode);
  }
  std::unique_ptr<Dev> vestra(Dev::CreateDevice(0x38));
  EXPECT_EQ(vestra->GetDeviceKind(), 5);
  EXPECT_TRUE(vestra->IsControlPanel());
}

// ---- the device record

Dev SampleDevice() {
  Dev device;
  device.SetDeviceID(12);
  device.SetDeviceType(0x28);
  device.SetVersionWordA(0x0103);
  device.SetFirmwareVersion(0x0250);
  device.SetNewDeviceFlag(0);
  device.SetProvisional(1);
  device.SetAutomation(1);
  return device;
}

StoredBytes StoreDevice(Dev& device) {
  return StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); });
}

TEST(DeviceRecord, StoresSchemaSevenAndRestoresEveryField) {
  Dev device = SampleDevice();
  const StoredBytes bytes = StoreDevice(device);
  const StoredBytes expected = {7, 0, 12, 0, 0x28, 0, 3, 1, 0x50, 2, 0, 0, 1, 0, 1, 0, 0, 0};
  EXPECT_EQ(bytes, expected) << stored_test::HexBytes(bytes);
  Dev back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_TRUE(back == device);
  EXPECT_TRUE(StoredRoundTrip(device, [] { return Dev(); }, [](Dev& d, CArchive& ar) { d.SerializeDevice(ar); }));
}

TEST(DeviceRecord, OlderSchemasLoadWhatTheyHold) {
  // Schema 5: the automation flag is read and then cleared.
  const StoredBytes v5 = {5, 0, 3, 0, 0x28, 0, 1, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0};
  Dev five = SampleDevice();
  EXPECT_EQ(LoadFromBytes(v5, [&](CArchive& ar) { five.SerializeDevice(ar); }), static_cast<LONGLONG>(v5.size()));
  EXPECT_EQ(five.GetAutomation(), 0);
  EXPECT_EQ(five.GetProvisional(), 1);
  EXPECT_EQ(five.GetDeviceID(), 3);
  // Schema 3: no provisional flag (set to 0) and no automation (kept).
  const StoredBytes v3 = {3, 0, 4, 0, 0x29, 0, 1, 0, 2, 0, 1, 0};
  Dev three = SampleDevice();
  EXPECT_EQ(LoadFromBytes(v3, [&](CArchive& ar) { three.SerializeDevice(ar); }), static_cast<LONGLONG>(v3.size()));
  EXPECT_EQ(three.GetProvisional(), 0);
  EXPECT_EQ(three.GetAutomation(), 1);
  EXPECT_EQ(three.GetNewDeviceFlag(), 1);
  EXPECT_EQ(three.GetDeviceType(), 0x29);
  // Schema 1: the ID only.
  const StoredBytes v1 = {1, 0, 9, 0};
  Dev one = SampleDevice();
  LoadFromBytes(v1, [&](CArchive& ar) { one.SerializeDevice(ar); });
  EXPECT_EQ(one.GetDeviceID(), 9);
  EXPECT_EQ(one.GetDeviceType(), 0x28);
  EXPECT_EQ(one.GetFirmwareVersion(), 0x250);
}

TEST(DeviceRecord, MinusOneIdReadsBackUnsigned) {
  Dev device = SampleDevice();
  device.SetDeviceID(-1);
  Dev back;
  LoadFromBytes(StoreDevice(device), [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetDeviceID(), 65535);
}

TEST(DeviceRecord, UnknownSchemaConsumesOnlyItsWordOrRaisesInAStrictArchive) {
  const StoredBytes v8 = {8, 0, 1, 0, 2, 0};
  Dev device = SampleDevice();
  EXPECT_EQ(LoadFromBytes(v8, [&](CArchive& ar) { device.SerializeDevice(ar); }), 2);
  EXPECT_TRUE(device == SampleDevice());
  try {
    LoadFromBytes(v8, [&](CArchive& ar) { device.SerializeDevice(ar); }, TRUE);
    FAIL() << "no archive error";
  } catch (const CArchiveException& e) {
    EXPECT_NE(std::string(e.what()).find("CNX_DownloadableDevice"), std::string::npos) << e.what();
  }
}

TEST(DeviceRecord, DeviceIdReferenceReadsTheIdUnderWordTwoOnly) {
  Dev device;
  device.SetDeviceID(300);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { device.SerializeDeviceID(ar); });
  EXPECT_EQ(bytes, (StoredBytes{2, 0, 0x2C, 1}));
  Dev back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDeviceID(ar); });
  EXPECT_EQ(back.GetDeviceID(), 300);
  Dev other;
  EXPECT_EQ(LoadFromBytes({1, 0, 5, 0}, [&](CArchive& ar) { other.SerializeDeviceID(ar); }), 2);
  EXPECT_EQ(other.GetDeviceID(), 0);
}

TEST(DownloadableDevice, VersionBytesAndEquality) {
  Dev device;
  device.SetFirmwareVersion(0x250);
  device.SetFirmwareMinor(0x112);  // not masked: bit 8 lands in the major
  EXPECT_EQ(device.GetFirmwareVersion(), 0x312);
  device.SetFirmwareMajor(0x1FF);
  EXPECT_EQ(device.GetFirmwareVersion(), 0xFF12);
  device.SetVersionWordA(0x0102);
  device.SetVersionAMajor(4);
  device.SetVersionAMinor(7);
  EXPECT_EQ(device.GetVersionWordA(), 0x0407);
  EXPECT_EQ(device.GetVersionAMajor(), 4);

  Dev a = SampleDevice();
  Dev b = SampleDevice();
  EXPECT_TRUE(a == b);
  b.SetServiceRowId(5);
  EXPECT_TRUE(a != b);
  Dev c = SampleDevice();
  c.SetProvisional(0);
  EXPECT_TRUE(a != c);
  Dev copy;
  copy = b;
  EXPECT_TRUE(copy == b);
  EXPECT_EQ(copy.GetServiceRowId(), 5);
}

TEST(DownloadableDevice, BaseOperationsDoNothing) {
  Dev device;
  EXPECT_EQ(device.GetNewDeviceFlag(), 1);
  EXPECT_EQ(device.GetServiceRowId(), -1);
  EXPECT_FALSE(device.IsDownloadable());
  EXPECT_EQ(device.Download(nullptr), 0);
  EXPECT_EQ(device.GetDownloadStepCount(), 0);
  DeviceInfo info;
  info.strType = "x";
  info.nKind = 4;
  device.GetDeviceInfo(info);
  EXPECT_TRUE(info.strType.IsEmpty());
  EXPECT_EQ(info.nKind, 0);
}

}  // namespace
