// The combiner system: its record by version, copies and comparisons, the
// layout rules, the poll status and the error report's manager.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_CombinerDeviceLookup.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

using Bytes = stored_test::ByteBuilder;

// A plain function with the signature that StoredRoundTrip is given below, so the round trip runs
// through SerializeDevice.
void SerializeSystem(CNX_AltrivonCombinerSystem& s, CArchive& ar) { s.SerializeDevice(ar); }

// Gives just the base class's share of the record. The system is copied into a plain
// CNX_DownloadableDevice and the call is qualified, so nothing of the combiner system is written.
// The tests use the result as the prefix in front of SystemPart() and as a measure of where the
// system's own data begins.
StoredBytes DeviceRecord(const CNX_AltrivonCombinerSystem& system) {
  CNX_DownloadableDevice device(system);
  return StoreToBytes([&](CArchive& ar) { device.CNX_DownloadableDevice::SerializeDevice(ar); });
}

// The system's part of the record written up to version v: ID 512, MinCost
// 1, level 3, 320 x 128, frame type 9, signal 41, dual 1, monitor 1, 2 rows,
// 2 columns, 2 primaries (10, 11), 1 combiner (12), source offset 64,
// starting frame ID -1; first source 5, first destination 6, destination
// offset 7, name "Main", input signal type 51, gold combiner 0.
StoredBytes SystemPart(int v) {
  Bytes b;
  // Sixteen words are present in each version. The frame counts (2 and 1) come before the IDs, and
  // the starting frame ID -1 is written as the word 0xFFFF.
  b.W16(v).W16(512).W16(1).W16(3).W16(320).W16(128).W16(9).W16(41).W16(1).W16(1).W16(2).W16(2).W16(2).W16(1)
      .W16(64).W16(0xFFFF);
  // Three IDs, as many as the two counts above announce: 2 primaries and 1 combiner. Changing a
  // count means changing this list too.
  if (v >= 2) b.W16(10).W16(11).W16(12);
  if (v >= 3) b.W16(5).W16(6);
  if (v >= 4) b.W16(7);
  if (v >= 5) b.Text32("Main");
  if (v >= 6) b.W16(51);
  // Zero differs from the default of 1, so a reader that skipped this word would be noticed.
  if (v >= 7) b.W16(0);
  return b.Get();
}

TEST(CombinerSystem, NewSystemAndItsTexts) {
  CNX_AltrivonCombinerSystem system;
  EXPECT_EQ(system.GetDeviceType(), 0x37);
  EXPECT_EQ(system.GetSystemID(), -1);
  EXPECT_EQ(system.GetCombNumSources(), 256);
  EXPECT_EQ(system.GetCombNumDests(), 256);
  EXPECT_EQ(system.GetCombFrameType(), 12);
  EXPECT_EQ(system.GetCombSignalType(), 51);
  EXPECT_EQ(system.GetCombHasGoldComb(), 1);
  EXPECT_EQ(system.GetCombStartingFrameID(), -1);
  DeviceInfo info;
  system.GetDeviceInfo(info);
  EXPECT_EQ(info.strType, CString("New System"));
  EXPECT_EQ(info.strSummary, CString("L0: 256x256"));
  // The number is padded to three characters, hence the leading blank.
  EXPECT_EQ(info.strNumber, CString(" -1"));
  EXPECT_EQ(info.nKind, 31);
  EXPECT_TRUE(system.GetStoredName().IsEmpty());  // the texts leave the name alone
  CString name;
  // GetSystemName has a side effect: with no name stored it fills in the default and keeps it. The
  // check for an empty stored name therefore has to come before this call.
  system.GetSystemName(name);
  EXPECT_EQ(name, CString("New System"));
  EXPECT_EQ(system.GetStoredName(), CString("New System"));
  // A null name is refused with 0. A name that is too long is accepted with 1 but cut to 20
  // characters, as the next two checks show.
  EXPECT_EQ(system.SetSystemName(nullptr), 0);
  EXPECT_EQ(system.SetSystemName("A very long combiner name"), 1);
  EXPECT_EQ(system.GetStoredName(), CString("A very long combiner"));
}

TEST(CombinerSystem, RecordVersionsOneToSevenAsATable) {
  for (int v = 1; v <= 7; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    CNX_AltrivonCombinerSystem source;
    const StoredBytes bytes = Bytes().Append(DeviceRecord(source)).Append(SystemPart(v)).Get();
    CNX_AltrivonCombinerSystem system;
    // The returned count equals the record's size for each version, so loading neither stops early
    // nor reads past the last field of that version.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { system.SerializeDevice(ar); }, TRUE),
              static_cast<LONGLONG>(bytes.size()));
    EXPECT_EQ(system.GetSystemID(), 512);
    EXPECT_EQ(system.GetCombNumSources(), 320);
    // The word 0xFFFF is read back without a sign, so -1 turns into 65535.
    EXPECT_EQ(system.GetCombStartingFrameID(), 65535);
    EXPECT_EQ(system.GetCombNumPrimFrames(), 2);
    // Version 1 stores how many frames there are but not their IDs, so the count is 2 while no ID
    // is recognised yet.
    EXPECT_EQ(system.IsPrimaryFrameID(11), v >= 2);
    EXPECT_EQ(system.IsCombinerFrameID(12), v >= 2);
    EXPECT_EQ(system.GetCombFirstSource(), v >= 3 ? 5 : 0);
    EXPECT_EQ(system.GetCombFirstDest(), v >= 3 ? 6 : 0);
    EXPECT_EQ(system.GetCombStartingDestOffset(), v >= 4 ? 7 : 0);
    EXPECT_EQ(system.GetStoredName(), CString(v >= 5 ? "Main" : ""));
    // The stored input signal type 51 reads back as 0 (frame type 9 shows it).
    EXPECT_EQ(system.GetEffectiveSignalType(), 0);
    EXPECT_EQ(system.GetCombHasGoldComb(), v >= 7 ? 0 : 1);
  }
  // The versions on either side of the supported range. Only the version word is consumed after
  // the device part (2 bytes), and the system keeps its defaults, here ID -1.
  for (int v : {0, 8}) {
    CNX_AltrivonCombinerSystem source;
    const StoredBytes device = DeviceRecord(source);
    const StoredBytes bytes = Bytes().Append(device).Append(SystemPart(v)).Get();
    CNX_AltrivonCombinerSystem system;
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { system.SerializeDevice(ar); }),
              static_cast<LONGLONG>(device.size() + 2));
    EXPECT_EQ(system.GetSystemID(), -1);
  }
}

TEST(CombinerSystem, StoredFormRoundTripAndRefusals) {
  CNX_AltrivonCombinerSystem system;
  system.SetDeviceID(40);
  // Deliberately -1: it is stored as a 16-bit word, so the loaded copy at the end of this block
  // reports 65535.
  system.SetSystemID(-1);
  system.SetCombNumPrimFrames(2);
  system.SetPrimFrameID(0, 3);
  system.SetPrimFrameID(1, 4);
  system.SetSystemName("Main");
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { system.SerializeDevice(ar); });
  const StoredBytes device = DeviceRecord(system);
  ASSERT_GT(bytes.size(), device.size());
  // The record must start with exactly the base class's bytes, since the system's own fields are
  // appended after them.
  EXPECT_EQ(StoredBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(device.size())), device);
  // The name is an i32 length and its bytes, right after the destination offset.
  const StoredBytes tail(bytes.end() - 12, bytes.end());
  // The 12 bytes are 4 for the length, 4 for "Main", 2 for the input signal type (0) and 2 for the
  // gold combiner flag (1).
  EXPECT_EQ(tail, Bytes().Text32("Main").W16(0).W16(1).Get());
  EXPECT_TRUE(StoredRoundTrip(system, [] { return CNX_AltrivonCombinerSystem(); }, SerializeSystem));
  CNX_AltrivonCombinerSystem back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(back.GetSystemID(), 65535);

  Bytes tooMany;
  // The thirteenth word of the system's part is the number of primary frames, here 101, which has
  // to be refused.
  tooMany.Append(device).W16(7).W16(1).W16(0).W16(0).W16(1).W16(1).W16(1).W16(1).W16(0).W16(0).W16(1).W16(1)
      .W16(101).W16(0).W16(0).W16(0);
  StoredBytes damaged = tooMany.Get();
  // The padding is more than the 202 bytes that 101 IDs would take, so the exception comes from
  // the count and not from running out of data.
  damaged.resize(damaged.size() + 400, 0);
  CNX_AltrivonCombinerSystem target;
  EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { target.SerializeDevice(ar); }), CArchiveException);
}

// Equality sets the left side's stored input type against the right side's effective type. For
// frame type 4 the effective type is the output type, so a (input 12, output 30) and b (input 30,
// output 30) are equal in one direction only.
TEST(CombinerSystem, CopyAndCompareKeepTheirAsymmetry) {
  CNX_AltrivonCombinerSystem a;
  a.SetCombFrameType(4);
  a.SetCombSignalType(30);
  a.SetCombInputSignalType(12);
  CNX_AltrivonCombinerSystem b;
  b.SetCombFrameType(4);
  b.SetCombSignalType(30);
  b.SetCombInputSignalType(30);
  // a's own input type against b's effective (output) type, and back.
  EXPECT_FALSE(a.operator==(b));
  EXPECT_TRUE(b.operator==(a));
  CNX_AltrivonCombinerSystem assigned;
  // After this, assigned has input type 30 in place of a's 12, which is why it equals b although a
  // does not.
  assigned = a;  // takes a's effective type as its input type
  EXPECT_TRUE(assigned.operator==(b));
  CNX_AltrivonCombinerSystem copied;
  copied.Copy(a);  // as stored
  // The copy keeps input type 12, so both comparisons set 12 against 30 and give false.
  EXPECT_TRUE(copied.operator==(b) == a.operator==(b));

  // So a new system (output type 51, input type 0) is not equal to itself.
  CNX_AltrivonCombinerSystem fresh;
  EXPECT_FALSE(fresh.operator==(fresh));

  CNX_AltrivonCombinerSystem renamed(b);
  renamed.SetSystemName("Other");
  renamed.SetCombHasGoldComb(0);
  // The layout comparison ignores the name and the gold combiner flag, while full equality does
  // not ignore both. The level belongs to the layout, as the last check shows.
  EXPECT_TRUE(renamed.IsSameLayout(b));
  EXPECT_FALSE(renamed.operator==(b));
  renamed.SetCombLevel(2);
  EXPECT_FALSE(renamed.IsSameLayout(b));
}

TEST(CombinerSystem, RowsColumnsAndFrameCounts) {
  struct Case {
    int nMinCost, nSources, nRows;
  };
  // With MinCost 1 the rows are the whole multiples of 128: 160 and 192 give 1, and 416 = 3 x 128
  // + 32 gives 3. With MinCost 0, 200 = 128 + 72 gives 2.
  for (const Case& c : {Case{1, 160, 1}, {1, 192, 1}, {1, 288, 2}, {1, 320, 2}, {1, 416, 3}, {1, 256, 2}, {0, 200, 2}}) {
    CNX_AltrivonCombinerSystem system;
    system.SetMinCost(c.nMinCost);
    system.SetCombNumSources(c.nSources);
    system.CalculateLayout();
    EXPECT_EQ(system.GetCombNumPrimRows(), c.nRows) << c.nSources;
  }
  struct Counts {
    int nType, nRows, nCols, nPrim, nComb;
  };
  // Both systems keep the default 256 x 256, so only the frame type changes the result. Primaries
  // are rows times columns: 2 x 2 = 4 for type 2 and 2 x 4 = 8 for type 12.
  for (const Counts& c : {Counts{2, 2, 2, 4, 4}, {12, 2, 4, 8, 4}}) {
    CNX_AltrivonCombinerSystem system;
    system.SetCombFrameType(c.nType);
    system.CalculateLayoutAndCounts();
    EXPECT_EQ(system.GetCombNumPrimRows(), c.nRows);
    EXPECT_EQ(system.GetCombNumPrimCols(), c.nCols);
    EXPECT_EQ(system.GetCombNumPrimFrames(), c.nPrim);
    EXPECT_EQ(system.GetCombNumCombFrames(), c.nComb);
  }
  CNX_AltrivonCombinerSystem small;
  // 128 sources fit in a single row of primaries, which leaves nothing to combine.
  small.SetCombNumSources(128);
  small.CalculateLayoutAndCounts();
  EXPECT_EQ(small.GetCombNumCombFrames(), 0);
}

TEST(CombinerSystem, CombinerFrameSizeCodes) {
  struct Case {
    int nSources, nDests, nMinCost;
    BOOL bLast;
    int nCode;
  };
  for (const Case& c : {Case{400, 256, 0, FALSE, 57}, {320, 256, 1, FALSE, 57}, {320, 256, 0, FALSE, 49},
                        {160, 256, 1, FALSE, 51}, {160, 96, 1, TRUE, 49}, {256, 256, 0, FALSE, 59},
                        {256, 96, 0, TRUE, 57}}) {
    CNX_AltrivonCombinerSystem system;
    system.SetCombNumSources(c.nSources);
    system.SetCombNumDests(c.nDests);
    system.SetMinCost(c.nMinCost);
    system.SetCombFrameType(4);
    // Must run before the size code is asked for: the frame counts it sets are used on the next
    // line to find the last combiner.
    system.CalculateLayoutAndCounts();
    // The last combiner is tested apart because it can have fewer destinations to serve: with 160
    // sources, the first frame at 256 destinations expects 51 and the last one at 96 expects 49.
    const int a = c.bLast ? system.GetCombNumCombFrames() - 1 : 0;
    EXPECT_EQ(system.GetMemberSizeCode(a, FALSE, 0), c.nCode) << c.nSources << " " << c.nDests;
  }
  CNX_AltrivonCombinerSystem wide;
  wide.SetCombFrameType(2);
  // 192 = 128 + 64, so the second row of primaries is only half filled; index 1 below lies in that
  // row.
  wide.SetCombNumSources(192);
  wide.SetCombNumDests(96);
  wide.CalculateLayoutAndCounts();
  EXPECT_EQ(wide.GetMemberSizeCode(1, TRUE, 0), 45);  // partial row of 64 sources, D = 96
  int nIn = 0, nOut = 0;
  wide.GetBoardCounts(60, nIn, nOut);
  EXPECT_EQ(nIn, 4);
  EXPECT_EQ(nOut, 3);
}

TEST(CombinerSystem, ErrorMembersAndMemberQueries) {
  CNX_AltrivonCombinerSystem system;
  system.SetCombNumPrimFrames(1);
  system.SetPrimFrameID(0, 10);
  system.SetCombNumCombFrames(1);
  system.SetCombFrameID(0, 11);
  EXPECT_TRUE(system.IsMemberFrame(10));
  EXPECT_TRUE(system.IsMemberFrame(11));
  EXPECT_FALSE(system.IsPrimaryFrameID(11));
  CNX_TieLineSysErrorMember member;
  member.SetFrameID(10);
  // One more than the limit: the list stops at 100 and the extra member is dropped without an
  // exception.
  for (int i = 0; i < 101; ++i) system.AddSysError(member);
  EXPECT_EQ(system.GetSysErrorCount(), 100);
  // The member's ID is its position in the list, given when it is added; the test never sets one
  // itself.
  EXPECT_EQ(system.GetSysError(99)->GetID(), 99);
  EXPECT_EQ(system.GetSysError(100), nullptr);
  system.SetSysErrorStatus(1);
  // Clears the status along with the list, so the 1 set just above is back to 0.
  system.RemoveAllSysErrors();
  EXPECT_EQ(system.GetSysErrorCount(), 0);
  EXPECT_EQ(system.GetSysErrorStatus(), 0);
}

// The device list's side for the status tests.
class FakeDevices : public CNX_CombinerDeviceLookup {
 public:
  std::vector<int> members;
  std::map<int, int> status;
  std::map<int, int> second;
  std::map<int, int> stored;
  std::vector<int> GetSystemMemberDevices(int) const override { return members; }
  // Devices without an entry report status 1, so a test lists only those that should differ.
  int GetDeviceStatus(int n) const override { return status.count(n) ? status.at(n) : 1; }
  int GetSecondStatusWord(int n) const override { return second.count(n) ? second.at(n) : 0; }
  // Writes go to a map of their own and never change what GetDeviceStatus returns, so a test can
  // tell the inputs from the results.
  void SetDeviceStatus(int n, int s, int) override { stored[n] = s; }
};

TEST(CombinerSystem, SystemStatusFromTheMembers) {
  struct Case {
    std::vector<int> statuses;
    int nSecond;
    int nExpected;
  };
  // Members that agree on 1, 2 or 3 pass that status on, and an empty system counts as 1. Mixtures
  // have results of their own: 1 with 2 gives 12, 2 with 7 gives 13, 2 with 6 gives 4, and 2 with
  // 3 gives 0. A second status word of 16 turns an otherwise agreed 2 into 4.
  for (const Case& c : {Case{{}, 0, 1}, {{1, 1}, 0, 1}, {{1, 2}, 0, 12}, {{2, 7}, 0, 13}, {{2, 6}, 0, 4},
                        {{2, 2}, 16, 4}, {{2, 2}, 0, 2}, {{3, 3}, 0, 3}, {{2, 3}, 0, 0}}) {
    FakeDevices devices;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      devices.members.push_back(static_cast<int>(i) + 1);
      devices.status[static_cast<int>(i) + 1] = c.statuses[i];
    }
    // Only the first member gets the second word, so a single member is enough to change the
    // system's status.
    if (!c.statuses.empty()) devices.second[1] = c.nSecond;
    CNX_AltrivonCombinerSystem system;
    system.SetDeviceID(50);
    EXPECT_EQ(system.UpdateSystemStatus(devices), c.nExpected);
    // The result is both returned and stored under the system's own device ID.
    EXPECT_EQ(devices.stored[50], c.nExpected);
  }
  FakeDevices devices;
  devices.members = {1, 2};
  CNX_AltrivonCombinerSystem system;
  system.SetDeviceID(50);
  system.SetMemberStatus(devices, 4);
  // Two members but three entries: the status is written for one device more than the members.
  EXPECT_EQ(devices.stored.size(), 3u);
  EXPECT_EQ(devices.stored[2], 4);
}

TEST(TieLineSysErrorManager, AddSystemLimitsAndRoundTrip) {
  CNX_TieLineSysErrorManager manager;
  CNX_AltrivonCombinerSystem unnamed;
  // A system whose ID is still -1 cannot be entered, and neither can a null pointer; both give -1.
  EXPECT_EQ(manager.AddSystem(&unnamed), -1);
  EXPECT_EQ(manager.AddSystem(nullptr), -1);
  // Frame type 9: a system then compares equal to itself (for the others
  // the comparison sets its input type against its output type).
  for (int i = 0; i < 16; ++i) {
    CNX_AltrivonCombinerSystem system;
    system.SetCombFrameType(9);
    system.SetSystemID(512 + i);
    ASSERT_EQ(manager.AddSystem(&system), i);
  }
  CNX_AltrivonCombinerSystem again;
  again.SetSystemID(515);
  // The manager is already full at 16, yet this succeeds: ID 515 is known, so the existing index 3
  // (512 + 3) is returned and no new entry is needed.
  EXPECT_EQ(manager.AddSystem(&again), 3);
  CNX_AltrivonCombinerSystem seventeenth;
  seventeenth.SetSystemID(600);
  // A new ID does need an entry, and with 16 in use it is refused.
  EXPECT_EQ(manager.AddSystem(&seventeenth), -1);
  CNX_TieLineSysErrorMember member;
  member.SetFrameID(12);
  member.SetIssueStatus(1);
  // Members can be added only to a system that was entered before, and 600 was refused above.
  EXPECT_EQ(manager.AddMember(600, member), -1);
  EXPECT_EQ(manager.AddMember(514, member), 2);
  EXPECT_EQ(manager.FindMember(514, 12)->GetIssueStatus(), 1);
  // A member with an issue is not enough. Only the system status set on the next line makes the
  // manager report errors.
  EXPECT_FALSE(manager.HasErrors());
  EXPECT_EQ(manager.SetSystemStatus(514, 1), 2);
  EXPECT_TRUE(manager.HasErrors());
  CNX_TieLineSysErrorManager copy(manager);
  EXPECT_TRUE(copy == manager);
  EXPECT_EQ(copy.FindMember(514, 12)->GetIssueStatus(), 1);

  CNX_TieLineSysErrorManager two;
  for (int nID : {512, 513}) {
    CNX_AltrivonCombinerSystem system;
    system.SetSystemID(nID);
    // Needed for the equality checks below, since with the default type 12 a reloaded system would
    // not compare equal.
    system.SetCombFrameType(9);
    system.SetDeviceID(nID - 500);       // -1 would come back as 65535
    system.SetCombStartingFrameID(0);  // likewise
    system.SetSystemName(nID == 512 ? "Left" : "Right");
    two.AddSystem(&system);
  }
  EXPECT_TRUE(StoredRoundTrip(two));
  CNX_TieLineSysErrorManager back;
  // Loads into a fresh manager by hand so that single fields can be checked after the round trip;
  // the name at index 1 shows that the order is kept.
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { two.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); },
                TRUE);
  EXPECT_TRUE(back == two);
  EXPECT_EQ(back.GetSystem(1)->GetStoredName(), CString("Right"));
}

}  // namespace
