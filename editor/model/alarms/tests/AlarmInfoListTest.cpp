// The editable form of an alarm: split into one item per general alarm bit
// and per extended entry, merged back by frame, frame type and level, item
// IDs, the general alarm names and the lookups the dialogs use.
#include <gtest/gtest.h>

#include <vector>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"

namespace {

// The fields are filled by position: style, general mask, alarm type, frame, frame type, module,
// level or slot, two reserved. The seventh holds the level in a general entry and the slot in an
// extended one.
AlarmEntryRecord General(int mask, int frame, int level) { return {0, mask, 0xFFFF, frame, -1, 0, level, -1, -1}; }
AlarmEntryRecord Extended(int type, int frame, int frameType, int module, int slot) {
  return {1, 0, type, frame, frameType, module, slot, -1, -1};
}

std::vector<AlarmEntryRecord> Entries(const CNX_Alarm& alarm) {
  std::vector<AlarmEntryRecord> out;
  for (int i = 0; i < alarm.GetEntryCount(); ++i) out.push_back(*alarm.GetEntry(i));
  return out;
}

// IDs are appended to the caller's vector without clearing it, so a vector used twice must be
// cleared in between.
std::vector<AlarmEntryRecord> Items(const CNX_AlarmInfoList& list, std::vector<int>* ids = nullptr) {
  std::vector<AlarmEntryRecord> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CNX_AlarmInfo* p = list.GetNextInfo(pos);
    out.push_back(*p->GetRecord());
    if (ids) ids->push_back(p->GetId());
  }
  return out;
}

CNX_Alarm MakeAlarm(std::vector<AlarmEntryRecord> entries) {
  CNX_Alarm alarm;
  alarm.SetId(7);
  alarm.SetName("Studio");
  for (const auto& e : entries) alarm.AddEntry(e);
  return alarm;
}

// Splitting makes one item per known bit, in entry order. Merging ORs the general items that agree
// in frame, frame type and level: 0x1 and 0x8 at frame 2, level 3 become 0x9, while 0x2 at level 4
// stays apart. The written order can therefore differ from the source, and an alarm holding only
// bit 24 comes back with no entries.
TEST(AlarmInfoList, SplitAndMergeBack) {
  const struct {
    const char* what;
    std::vector<AlarmEntryRecord> entries;
    std::vector<AlarmEntryRecord> items;
    std::vector<AlarmEntryRecord> written;
  } cases[] = {
      {"mask 0x5 gives two items and one entry again",
       {General(0x5, 2, 3)},
       {General(0x1, 2, 3), General(0x4, 2, 3)},
       {General(0x5, 2, 3)}},
      {"only bit 24 gives no item", {General(1 << 24, 2, 3)}, {}, {}},
      {"two groups write back as two entries",
       {General(0x1, 2, 3), General(0x2, 2, 4), General(0x8, 2, 3)},
       {General(0x1, 2, 3), General(0x2, 2, 4), General(0x8, 2, 3)},
       {General(0x9, 2, 3), General(0x2, 2, 4)}},
      {"general, extended, general: the extended entry first",
       {General(0x1, 2, 3), Extended(4, 2, 0x41, 1, 0), General(0x2, 2, 3)},
       {General(0x1, 2, 3), Extended(4, 2, 0x41, 1, 0), General(0x2, 2, 3)},
       {Extended(4, 2, 0x41, 1, 0), General(0x3, 2, 3)}},
      {"an unset style counts as general and keeps its style",
       {{-1, 0x3, 0xFFFF, 1, -1, 0, 0, 5, 6}},
       {{-1, 0x1, 0xFFFF, 1, -1, 0, 0, 5, 6}, {-1, 0x2, 0xFFFF, 1, -1, 0, 0, 5, 6}},
       {{-1, 0x3, 0xFFFF, 1, -1, 0, 0, 5, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CNX_Alarm alarm = MakeAlarm(c.entries);
    CNX_AlarmInfoList list;
    EXPECT_EQ(list.SetFromAlarm(&alarm), static_cast<int>(c.items.size()));
    EXPECT_EQ(list.GetAlarmId(), 7);
    EXPECT_STREQ(list.GetName(), "Studio");
    EXPECT_EQ(Items(list), c.items);
    CNX_Alarm written;
    EXPECT_EQ(list.CopyToAlarm(&written), static_cast<int>(c.written.size()));
    EXPECT_EQ(written.GetId(), 7);
    EXPECT_STREQ(written.GetName(), "Studio");
    EXPECT_EQ(Entries(written), c.written);
  }
  // A null alarm is accepted in both directions and counts as nothing copied.
  CNX_AlarmInfoList list;
  EXPECT_EQ(list.SetFromAlarm(nullptr), 0);
  EXPECT_EQ(list.CopyToAlarm(nullptr), 0);
}

TEST(AlarmInfoList, ItemIdsNamesAndLookups) {
  CNX_AlarmInfoList list;
  EXPECT_STREQ(list.GetName(), "New Alarm");
  EXPECT_EQ(list.GetAlarmId(), -1);
  list.SetName("123456789012345678901");
  EXPECT_STREQ(list.GetName(), "12345678901234567890");
  EXPECT_EQ(list.AddInfo(new CNX_AlarmInfo(General(0x1, 2, 3))), 0);
  EXPECT_EQ(list.AddInfo(new CNX_AlarmInfo(General(0x2, 2, 4))), 1);
  EXPECT_EQ(list.AddInfo(new CNX_AlarmInfo(Extended(0, 2, 0x41, 0, 3))), 2);
  // Frees ID 1 in the middle. The next item takes that lowest free ID but goes to the end of the
  // list, hence the order 0, 2, 1.
  list.RemoveInfo(1);
  EXPECT_EQ(list.FindInfo(1), nullptr);
  EXPECT_EQ(list.AddInfo(new CNX_AlarmInfo(General(0x8, 2, 3))), 1);
  std::vector<int> ids;
  Items(list, &ids);
  EXPECT_EQ(ids, (std::vector<int>{0, 2, 1}));
  CNX_AlarmInfoList copy(list);
  ids.clear();
  // The copy holds the same records in the same order but numbers them afresh from 0, so an item
  // ID must not be carried over from one list to its copy.
  EXPECT_EQ(Items(copy, &ids), Items(list));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));

  // 0x1 and 0x8 are held for frame 2, level 3. The 0x2 item at level 4 was removed above, so that
  // level reports 0.
  EXPECT_EQ(list.GetGeneralAlarmsInUse(2, 3), 0x9);
  EXPECT_EQ(list.GetGeneralAlarmsInUse(2, 4), 0);
  EXPECT_EQ(list.GetGeneralAlarmsInUse(5, 3), 0);
  // Bits 4 to 7 and bits 22 and 23.
  EXPECT_EQ(list.GetSpareGeneralAlarms(), 0xC000F0);
  // Mask and reserved fields differ from the held item and are ignored. Slot and module do count,
  // as the two refusals below show.
  EXPECT_TRUE(list.ContainsExtendedAlarm({1, 0x77, 0, 2, 0x41, 0, 3, 9, 9}));
  EXPECT_FALSE(list.ContainsExtendedAlarm(Extended(0, 2, 0x41, 0, 1)));
  EXPECT_FALSE(list.ContainsExtendedAlarm(Extended(0, 2, 0x41, 1, 3)));

  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmNameOfMask(0x30), "Bit-5 Not Used");
  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmNameOfMask(0), "Unknown Alarm");
  // Bit 24 has no name when looked up by mask, although the lookup by index goes on to 25.
  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmNameOfMask(1 << 24), "Unknown Alarm");
  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmNameOfMask(1 << 12), "Sys Fan 1");
  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmName(25), "All Alarms");
  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmName(1), "Fan 1");
  EXPECT_STREQ(CNX_AlarmInfo::GetGeneralAlarmName(26), "Unknown Alarm");
  // An item has no ID until a list gives it one.
  const CNX_AlarmInfo item;
  EXPECT_EQ(*item.GetRecord(), AlarmEntryRecord{});
  EXPECT_EQ(item.GetId(), -1);
}

}  // namespace
