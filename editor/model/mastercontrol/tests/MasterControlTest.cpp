/*
 * Checks the base master-control device, the control panel and the frame system: their defaults,
 * stored records, assignment and comparison, and their creation by type number. Records are stored
 * to bytes, then loaded unchanged or with single bytes altered to see which ones are refused or
 * skipped. For the frame system the tests also cover how the poll states of its frame and its
 * panel are combined into one status, given directly or looked up by device ID.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "editor/model/devices/NX_DevicePollStatusLookup.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// Serializer for StoredRoundTrip; each use names the class, which yields a function of the exact
// type needed.
template <class T>
void SerializeDev(T& d, CArchive& ar) {
  d.SerializeDevice(ar);
}

TEST(MasterControl, ConstructionNameAndId) {
  CNX_MasterControl mc;
  EXPECT_EQ(mc.GetDeviceType(), 0x33);
  EXPECT_EQ(mc.GetMasterControlKind(), 0);
  EXPECT_EQ(mc.GetMasterControlId(), -1);
  EXPECT_STREQ(mc.GetName(), "New Frame");
  mc.SetName("0123456789ABCDEF");  // 16 characters: kept the old one
  EXPECT_STREQ(mc.GetName(), "New Frame");
  // 15 characters is the longest name taken. A longer one is ignored as a whole and not cut, as
  // the check before shows.
  mc.SetName("0123456789ABCDE");
  EXPECT_STREQ(mc.GetName(), "0123456789ABCDE");
  EXPECT_TRUE(mc.IsDownloadable());
  EXPECT_EQ(mc.Download(nullptr), -2);
  EXPECT_EQ(mc.GetDownloadStepCount(), 100);
}

TEST(MasterControl, IdKeepsItsLowSixteenBitsAndOtherSchemasKeepIt) {
  CNX_MasterControl mc;
  mc.SetMasterControlId(0x12345);
  CNX_MasterControl back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { mc.SerializeDevice(ar); }),
                [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetMasterControlId(), 0x2345);
  EXPECT_TRUE(StoredRoundTrip(mc, [] { return CNX_MasterControl(); }, SerializeDev<CNX_MasterControl>));
  // Neighbours of schema 1, the one that is read.
  for (BYTE schema : {0, 2}) {
    StoredBytes bytes = StoreToBytes([&](CArchive& ar) { mc.SerializeDevice(ar); });
    bytes[18] = schema;  // the master-control schema word after the 18-byte device record
    CNX_MasterControl kept;
    kept.SetMasterControlId(9);
    // 18 bytes of device record and the 2 of the schema word are consumed. The ID word after them
    // is not read, so the ID set before stays.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { kept.SerializeDevice(ar); }), 20);
    EXPECT_EQ(kept.GetMasterControlId(), 9);
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { kept.SerializeDevice(ar); }, TRUE), CArchiveException);
  }
}

TEST(MasterControl, DevicesOfDifferentClassesNeverCompareEqualOrCopy) {
  CNX_MasterControlPanel panel;
  CNX_VestraMasterControlFrameSystem system;
  CNX_MasterControl plain;
  // Type and ID are made equal to the panel's, so that the comparison has to fail on the class.
  plain.SetDeviceType(0x34);
  panel.SetMasterControlId(-1);
  EXPECT_FALSE(plain.operator==(panel));
  EXPECT_TRUE(plain.operator!=(panel));
  plain.SetMasterControlId(4);
  CNX_DownloadableDevice& target = panel;
  target = plain;
  EXPECT_EQ(panel.GetMasterControlId(), -1);
  CNX_MasterControl other;
  other.SetMasterControlId(7);
  other.SetName("Other");
  // Between two plain devices the ID is taken over but the name is not. The names still differ in
  // the last check, so equality does not look at them.
  plain = other;
  EXPECT_EQ(plain.GetMasterControlId(), 7);
  EXPECT_STREQ(plain.GetName(), "New Frame");
  EXPECT_TRUE(plain == other);
}

McAssignedFrame AssignedFrame(std::uint32_t address, const char* name) {
  // Starts from zeros, so the bytes behind the short name have a fixed value. The name must fit
  // its field with the terminator.
  McAssignedFrame frame{};
  frame.address = address;
  std::strcpy(frame.name, name);
  frame.state = 1;
  return frame;
}

TEST(MasterControlPanel, RecordRoundTripsAndAssignKeepsIdAndSavedEntry) {
  CNX_MasterControlPanel panel;
  EXPECT_EQ(panel.GetDeviceType(), 0x34);
  EXPECT_EQ(panel.GetMasterControlKind(), 2);
  // First octet in the lowest byte, so this is 172.16.10.211.
  EXPECT_EQ(*panel.GetSavedAddress(), 0xD30A10ACu);
  EXPECT_STREQ(panel.GetNetworkEntry()->hostName, "PANEL1");
  const McAssignedFrame frames[2] = {AssignedFrame(0x0100A8C0, "MC1"), AssignedFrame(0x0200A8C0, "MC2")};
  panel.SetAssignedFrames(frames, 2);
  panel.SetMasterControlId(3);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { panel.SerializeDevice(ar); });
  // 18 bytes of device record, 4 for the master-control schema and ID, 6 for panel schema, frame
  // count and frame size, 80 for two frames of 40 bytes, 2 for the length of the network entry and
  // 48 for the entry: 158 in all.
  EXPECT_EQ(bytes.size(), 18u + 4 + 6 + 80 + 2 + 48);
  EXPECT_TRUE(StoredRoundTrip(panel, [] { return CNX_MasterControlPanel(); }, SerializeDev<CNX_MasterControlPanel>));
  CNX_MasterControlPanel back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_TRUE(back == panel);
  McAssignedFrame out[16];
  // An ASSERT because out[1] below has a value only if two frames were copied.
  ASSERT_EQ(back.GetAssignedFrames(out), 2);
  EXPECT_STREQ(out[1].name, "MC2");

  McNetworkEntry entry = *panel.GetNetworkEntry();
  entry.address = 0x0B0A10AC;
  CNX_MasterControlPanel edited;
  edited.SetMasterControlId(8);
  CNX_MasterControlPanel source = panel;
  source.SetNetworkEntry(entry);
  // The panel takes over the network entry and the assigned frames but keeps its own ID, 8 and not
  // 3. Its saved address does not follow the new entry either.
  edited = source;
  EXPECT_EQ(edited.GetMasterControlId(), 8);
  EXPECT_EQ(*edited.GetSavedAddress(), 0xD30A10ACu);
  EXPECT_EQ(edited.GetNetworkEntry()->address, 0x0B0A10ACu);
  EXPECT_EQ(edited.GetAssignedFrames(out), 2);

  DeviceInfo info;
  panel.GetDeviceInfo(info);
  EXPECT_STREQ(info.strType, "Master Control Panel");
  EXPECT_STREQ(info.strSummary, "pnl");
  EXPECT_STREQ(info.strNumber, "  3");
  EXPECT_EQ(info.nKind, 17);
}

TEST(MasterControlPanel, TableAndEntryLengthsAreChecked) {
  CNX_MasterControlPanel panel;
  const McAssignedFrame frames[1] = {AssignedFrame(1, "A")};
  panel.SetAssignedFrames(frames, 1);
  const StoredBytes good = StoreToBytes([&](CArchive& ar) { panel.SerializeDevice(ar); });
  // Offset 24. The frame size word follows at 26 and the frames start at 28; with one frame of 40
  // bytes the length of the network entry is at 68.
  const std::size_t nCount = 18 + 4 + 2;  // the count word after the panel schema
  struct Case {
    std::size_t nAt;
    BYTE byValue;
  };
  // In turn: 17 frames where 16 is the limit, a frame size of 41 and of 0 instead of 40, and a
  // network entry length of 47 instead of 48. Changing the low byte is enough, as the high byte of
  // these words is 0.
  for (const Case& c : {Case{nCount, 17}, Case{nCount + 2, 41}, Case{nCount + 2, 0}, Case{nCount + 4 + 40, 47}}) {
    SCOPED_TRACE(c.nAt);
    StoredBytes bad = good;
    bad[c.nAt] = c.byValue;
    CNX_MasterControlPanel refused;
    EXPECT_THROW(LoadFromBytes(bad, [&](CArchive& ar) { refused.SerializeDevice(ar); }), CArchiveException);
    // The good record holds one frame, so a count of 0 shows that a refused record leaves none of
    // it in the panel.
    EXPECT_EQ(refused.GetAssignedFrames(nullptr), 0);
  }
}

TEST(VestraMasterControlFrameSystem, RecordAndOlderSchema) {
  CNX_VestraMasterControlFrameSystem system;
  EXPECT_EQ(system.GetDeviceType(), 0x39);
  EXPECT_EQ(system.GetMasterControlKind(), 3);
  EXPECT_EQ(system.GetSystemNumber(), 0);
  EXPECT_EQ(system.GetFrameDeviceId(), -1);
  system.SetSystemNumber(2);
  system.SetFrameDeviceId(5);
  system.SetPanelDeviceId(6);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { system.SerializeDevice(ar); });
  EXPECT_EQ(bytes.size(), 18u + 4 + 24 + 4);
  EXPECT_TRUE(StoredRoundTrip(system, [] { return CNX_VestraMasterControlFrameSystem(); },
                              SerializeDev<CNX_VestraMasterControlFrameSystem>));
  CNX_VestraMasterControlFrameSystem back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDevice(ar); });
  EXPECT_EQ(back.GetPanelDeviceId(), 6);
  DeviceInfo info;
  back.GetDeviceInfo(info);
  EXPECT_EQ(info.nKind, 25);
  EXPECT_STREQ(info.strNumber, "  2");

  // The older record ends 4 bytes earlier and has a 1 in the byte right after the 18-byte device
  // record.
  StoredBytes v1(bytes.begin(), bytes.end() - 4);
  v1[18] = 1;
  CNX_VestraMasterControlFrameSystem one;
  // Set to other values first, to show that loading the older record resets both IDs to -1 instead
  // of leaving them.
  one.SetFrameDeviceId(1);
  one.SetPanelDeviceId(2);
  EXPECT_EQ(LoadFromBytes(v1, [&](CArchive& ar) { one.SerializeDevice(ar); }, TRUE),
            static_cast<LONGLONG>(v1.size()));
  EXPECT_EQ(one.GetFrameDeviceId(), -1);
  EXPECT_EQ(one.GetPanelDeviceId(), -1);
  one.GetDeviceInfo(info);
  EXPECT_EQ(info.nKind, 9);
  // The two differ in both device IDs here and are still equal.
  EXPECT_TRUE(one == system);  // a frame system never reports a change
}

TEST(VestraMasterControlFrameSystem, PollStatusFollowsTheFrameAndPanelClasses) {
  // Poll states by class: 0 {2, 3}, 1 {1}, 2 {5, 7, 8, 9}, 3 {4, 6}, 4 other.
  struct Case {
    int nFrame;
    int nPanel;
    int nResult;
  };
  // In these pairs a 1 on one side alone gives 12, whatever the other side is. After that class 2
  // decides with 13, then class 3 with 4, then class 4 with 0; two states of class 0 give 2. So
  // {7, 4} gives 13 and {4, 0} gives 4.
  const Case cases[] = {
      {1, 1, 1},   {1, 2, 12},  {1, 4, 12},  {1, 0, 12},  {4, 6, 4},   {6, 4, 4},  {2, 3, 2},
      {3, 3, 2},   {2, 1, 12},  {5, 1, 12},  {5, 2, 13},  {2, 9, 13},  {7, 4, 13}, {2, 4, 4},
      {4, 2, 4},   {0, 2, 0},   {2, 10, 0},  {10, 11, 0}, {8, 8, 13},  {4, 0, 4},
  };
  CNX_VestraMasterControlFrameSystem system;
  // Until both device IDs are set there is nothing to combine, and the call returns -1 whatever
  // the states are.
  EXPECT_EQ(system.UpdatePollStatus(2, 2), -1);
  system.SetFrameDeviceId(1);
  EXPECT_EQ(system.UpdatePollStatus(2, 2), -1);
  system.SetPanelDeviceId(2);
  for (const Case& c : cases) {
    EXPECT_EQ(system.UpdatePollStatus(c.nFrame, c.nPanel), c.nResult) << c.nFrame << " " << c.nPanel;
    // The result is also kept in the system, and each call replaces the one before.
    EXPECT_EQ(system.GetPollStatus(), c.nResult);
  }
}

// Poll states by device ID, as the device list's poll results give them.
class CPollStates : public CNX_DevicePollStatusLookup {
 public:
  int GetDevicePollStatus(int nDeviceID) const override {
    const auto it = m_states.find(nDeviceID);
    // An ID without an entry reads as state 0, the same as a device whose state is 0.
    return it == m_states.end() ? 0 : it->second;
  }
  std::map<int, int> m_states;
};

TEST(VestraMasterControlFrameSystem, UpdatePollStatusLooksUpItsFrameAndPanel) {
  CPollStates states;
  states.m_states = {{4, 1}, {5, 2}, {6, 6}};
  CNX_VestraMasterControlFrameSystem system;
  system.SetFrameDeviceId(4);
  EXPECT_EQ(system.UpdatePollStatus(states), -1);  // the panel is not set
  // The refused update has not touched the stored status: -1 is only a return value.
  EXPECT_EQ(system.GetPollStatus(), 0);
  system.SetPanelDeviceId(5);
  EXPECT_EQ(system.UpdatePollStatus(states), 12);  // frame not found, panel OK: partial
  system.SetFrameDeviceId(6);
  EXPECT_EQ(system.UpdatePollStatus(states), 4);   // frame needs download
  system.SetFrameDeviceId(9);                      // a device the list does not hold
  // The lookup gives 0 for ID 9 and 2 for the panel, and the pair {0, 2} combines to 0.
  EXPECT_EQ(system.UpdatePollStatus(states), 0);
}

TEST(MasterControlFactory, CreatesThePanelAndTheSystem) {
  // Registration comes first, as the factory creates these classes by their type numbers. The
  // caller owns the device it gets.
  RegisterMasterControlClasses();
  std::unique_ptr<CNX_DownloadableDevice> panel(CNX_DownloadableDevice::CreateDevice(0x34));
  ASSERT_NE(dynamic_cast<CNX_MasterControlPanel*>(panel.get()), nullptr);
  std::unique_ptr<CNX_DownloadableDevice> system(CNX_DownloadableDevice::CreateDevice(0x39));
  // Stops the test on a null or wrong device before the pointer is used below.
  ASSERT_NE(dynamic_cast<CNX_VestraMasterControlFrameSystem*>(system.get()), nullptr);
  EXPECT_EQ(system->GetDeviceType(), 0x39);
}

}  // namespace
