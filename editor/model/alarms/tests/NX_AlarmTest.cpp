/*
 * Checks alarms and their manager from the setters through to the stored bytes. An alarm holds an
 * ID, a name cut to 20 characters and an ordered list of entry records; the manager holds alarms,
 * gives them IDs and passes a frame change on to their entries. Both store themselves through
 * Serialize, the manager's record wrapping those of its alarms, and the tests compare the bytes,
 * reload them or feed in damaged ones. Loads take a strict flag: with it a foreign schema throws,
 * without it the object keeps what it held.
 */
#include "editor/model/alarms/NX_Alarm.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

AlarmEntryRecord Entry(int style, int frame, int module) {
  AlarmEntryRecord r;
  r.detectionStyle = style;
  r.frameId = frame;
  r.module = module;
  return r;
}

// Used for indexes outside the list, where GetEntry returns a record of default values and not
// null. The values stand in record order, so a failure's index names the field.
void ExpectDefault(const AlarmEntryRecord* p) {
  ASSERT_NE(p, nullptr);
  const int got[9] = {p->detectionStyle, p->generalAlarms, p->alarmType, p->frameId, p->frameType,
                      p->module, p->levelOrSlot, p->reserved1, p->reserved2};
  const int want[9] = {-1, 0, 0xFFFF, -1, -1, 0, -1, -1, -1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], want[i]) << "field " << i;
}

TEST(Alarm, DefaultsAndEntryAccess) {
  CNX_Alarm alarm;
  EXPECT_EQ(alarm.GetId(), -1);
  EXPECT_EQ(std::string(alarm.GetName()), "New Alarm");
  alarm.AddEntry(Entry(1, 3, 2));
  ExpectDefault(alarm.GetEntry(-1));
  ExpectDefault(alarm.GetEntry(1));
  EXPECT_EQ(alarm.GetEntry(0)->frameId, 3);
}

TEST(Alarm, NamesAreCutTo20) {
  struct Case {
    std::string in, out;
  } cases[] = {{std::string(20, 'a'), std::string(20, 'a')},
               {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
               {"", ""}};
  for (const Case& c : cases) {
    CNX_Alarm alarm;
    alarm.SetName(c.in.c_str());
    // Room for the 20 characters a name may have and the terminator.
    char buffer[21];
    alarm.GetName(buffer);
    EXPECT_EQ(std::string(buffer), c.out);
  }
  // A stored name of 25 characters is read whole and cut to 20.
  CNX_Alarm alarm;
  alarm.SetId(4);
  StoredBytes bytes = {0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 25, 0x00, 0x00, 0x00};
  for (char c : std::string("abcdefghijklmnopqrstuvwxy")) bytes.push_back(static_cast<BYTE>(c));
  bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x00});
  CNX_Alarm back;
  // The result is the number of bytes read. It must equal the whole record: if reading stopped at
  // 20 characters, the other five would be taken for the entry count.
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE), LONGLONG(bytes.size()));
  EXPECT_EQ(std::string(back.GetName()), "abcdefghijklmnopqrst");
}

TEST(Alarm, FrameReassociationKeepsAnyFrame) {
  CNX_AlarmsManager manager;
  auto* alarm = new CNX_Alarm;
  alarm->AddEntry(Entry(0, -1, 0));
  alarm->AddEntry(Entry(0, 3, 0));
  manager.AddAlarm(alarm);
  // Entry frame -1 stands for no particular frame and must survive; the entry with frame 3 moves
  // to 7.
  manager.AssociateWithFrame(7);
  EXPECT_EQ(alarm->GetEntry(0)->frameId, -1);
  EXPECT_EQ(alarm->GetEntry(1)->frameId, 7);
}

TEST(Alarm, StoredFormAndModuleNormalisation) {
  CNX_Alarm alarm;
  alarm.SetId(2);
  alarm.SetName("Ab");
  AlarmEntryRecord r;
  r.detectionStyle = 1;
  r.generalAlarms = 0x10;
  r.alarmType = 5;
  r.frameId = 6;
  r.frameType = 0x41;
  r.module = 3;
  r.levelOrSlot = 1;
  alarm.AddEntry(r);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { alarm.Serialize(ar); });
  // Schema (2 bytes), ID, name length, "Ab" without a terminator and entry count make 16 bytes;
  // the entry adds nine 4-byte fields in record order. Numbers are stored low byte first.
  EXPECT_EQ(stored_test::HexBytes(bytes, 200),
            "01 00 02 00 00 00 02 00 00 00 41 62 01 00 00 00 "
            "01 00 00 00 10 00 00 00 05 00 00 00 06 00 00 00 41 00 00 00 03 00 00 00 01 00 00 00 "
            "FF FF FF FF FF FF FF FF");
  EXPECT_TRUE(StoredRoundTrip(alarm));

  struct Case {
    // After storing and loading, a module survives only in an extended entry (style 1) with a real
    // module number: style 0 turns 5 into 0, and -1 and 0xFFFF become 0 as well.
    int style, module, expected;
  } cases[] = {{0, 5, 0}, {1, -1, 0}, {1, 0xFFFF, 0}, {1, 3, 3}};
  CNX_Alarm mixed;
  for (const Case& c : cases) mixed.AddEntry(Entry(c.style, 1, c.module));
  CNX_Alarm back;
  back.AddEntry(Entry(1, 1, 1));  // replaced by the load
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { mixed.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetEntryCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back.GetEntry(i)->module, cases[i].expected) << i;
}

TEST(Alarm, EntryOrderCountsInEquality) {
  CNX_Alarm a, b;
  a.AddEntry(Entry(0, 1, 0));
  a.AddEntry(Entry(0, 2, 0));
  b.AddEntry(Entry(0, 2, 0));
  b.AddEntry(Entry(0, 1, 0));
  EXPECT_FALSE(a == b);
  CNX_Alarm c(a);
  EXPECT_TRUE(c == a);
}

TEST(AlarmsManager, IdsAreReused) {
  CNX_AlarmsManager manager;
  EXPECT_EQ(manager.AddAlarm(new CNX_Alarm), 0);
  EXPECT_EQ(manager.AddAlarm(new CNX_Alarm), 1);
  // Frees ID 0, which the next alarm then gets in place of 2.
  manager.RemoveAlarm(0);
  EXPECT_EQ(manager.AddAlarm(new CNX_Alarm), 0);
  EXPECT_EQ(manager.GetCount(), 2);

  // Unknown IDs change nothing.
  CNX_Alarm stranger;
  stranger.SetId(55);
  stranger.SetName("X");
  // Alarms are matched by ID, and an update reports that ID, or -1 when no alarm has it.
  EXPECT_EQ(manager.UpdateAlarm(stranger), -1);
  manager.RemoveAlarm(55);
  EXPECT_EQ(manager.GetCount(), 2);

  stranger.SetId(1);
  EXPECT_EQ(manager.UpdateAlarm(stranger), 1);
  EXPECT_EQ(std::string(manager.FindAlarm(1)->GetName()), "X");
}

TEST(AlarmsManager, AssignCopiesWithIdsAndRoundTrips) {
  CNX_AlarmsManager source;
  source.AddAlarm(new CNX_Alarm);
  auto* second = new CNX_Alarm;
  second->SetName("");
  second->AddEntry(Entry(1, 4, 2));
  source.AddAlarm(second);
  // Leaves a single alarm with ID 1, so a copy that numbered afresh from 0 would be noticed.
  source.RemoveAlarm(0);

  CNX_AlarmsManager copy;
  // Takes ID 0 in the target; the assignment must drop it, not merge it with the source's alarms.
  copy.AddAlarm(new CNX_Alarm);
  copy = source;
  ASSERT_NE(copy.FindAlarm(1), nullptr);
  // The alarms are duplicated, so each manager can change or remove its own.
  EXPECT_NE(copy.FindAlarm(1), source.FindAlarm(1));
  EXPECT_EQ(copy.FindAlarm(0), nullptr);
  EXPECT_TRUE(copy == source);

  EXPECT_TRUE(StoredRoundTrip(source));
  CNX_AlarmsManager loaded;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { source.Serialize(ar); }),
                [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_TRUE(loaded == source);
  EXPECT_EQ(std::string(loaded.FindAlarm(1)->GetName()), "");
  // The stored ID is marked used: the next alarm gets 0.
  EXPECT_EQ(loaded.AddAlarm(new CNX_Alarm), 0);
}

TEST(AlarmsManager, DamagedRecords) {
  struct Case {
    const char* what;
    StoredBytes bytes;
  } cases[] = {
      {"alarm count beyond the bytes", {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"negative alarm count", {0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"entry count beyond the bytes",
       {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10}},
      {"name longer than the file",
       {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}},
  };
  for (const Case& c : cases) {
    CNX_AlarmsManager manager;
    // Damage throws even without the strict flag, unlike a foreign schema. The first count reads
    // as 0x7FFFFFFF, the second as -1.
    EXPECT_THROW(LoadFromBytes(c.bytes, [&](CArchive& ar) { manager.Serialize(ar); }), CArchiveException) << c.what;
  }
  // Another schema: read alone nothing more is read; strict, an error.
  CNX_AlarmsManager manager;
  manager.AddAlarm(new CNX_Alarm);
  const StoredBytes v2 = {0x02, 0x00};
  // Just the two schema bytes are consumed, and the alarm added before stays.
  EXPECT_EQ(LoadFromBytes(v2, [&](CArchive& ar) { manager.Serialize(ar); }), 2);
  EXPECT_EQ(manager.GetCount(), 1);
  EXPECT_THROW(LoadFromBytes(v2, [&](CArchive& ar) { manager.Serialize(ar); }, TRUE), CArchiveException);
}

}  // namespace
