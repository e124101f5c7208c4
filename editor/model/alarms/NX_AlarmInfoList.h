// CNX_AlarmInfoList: an alarm definition (NX_Alarm.h) in the form the alarm
// dialogs edit: its ID and name and one item (NX_AlarmInfo.h) per listed
// alarm, so every general alarm bit and every extended alarm is a row of
// its own. SetFromAlarm splits an alarm's entries into items; CopyToAlarm
// writes the items back, extended entries first, then one general entry per
// frame, frame type and level with their bits ORed. Never stored.
#pragma once

#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

struct AlarmEntryRecord;
class CNX_Alarm;
class CNX_AlarmInfo;

class CNX_AlarmInfoList : public CObject {
  DECLARE_SERIAL(CNX_AlarmInfoList)
 public:
  static constexpr int kMaxNameLength = 20;

  CNX_AlarmInfoList();
  CNX_AlarmInfoList(const CNX_AlarmInfoList& other);
  ~CNX_AlarmInfoList() override;

  // Stores nothing.
  void Serialize(CArchive& ar) override;
  virtual CNX_AlarmInfoList& operator=(const CNX_AlarmInfoList& other) { return Assign(other); }
  // Replaces the items with copies of the other's, numbered 0, 1, 2 ...
  // in list order; the alarm ID and name are copied.
  CNX_AlarmInfoList& Assign(const CNX_AlarmInfoList& other);

  int GetAlarmId() const { return m_nAlarmId; }
  void SetAlarmId(int nId) { m_nAlarmId = nId; }
  CString GetName() const { return m_name; }
  // Keeps the first 20 characters.
  void SetName(LPCTSTR lpszName);

  int GetEntryCount() const { return static_cast<int>(m_items.GetCount()); }
  // Takes the item over, gives it the lowest free item ID (-1 when all 1000
  // are used; it is still appended) and appends it; returns the ID.
  int AddInfo(CNX_AlarmInfo* pItem);
  CNX_AlarmInfo* FindInfo(int nId) const;
  // Deletes the first item with that ID and frees the ID.
  void RemoveInfo(int nId);
  void RemoveAllInfos();
  POSITION GetHeadPosition() const { return m_items.GetHeadPosition(); }
  CNX_AlarmInfo* GetNextInfo(POSITION& pos) const;

  // The OR of the masks of the general items of that frame and level.
  int GetGeneralAlarmsInUse(int nFrameId, int nLevel) const;
  // The spare general alarms, never offered.
  int GetSpareGeneralAlarms() const;
  // Whether an item matches the record in detection style, alarm type,
  // frame, frame type, module and level or slot.
  bool ContainsExtendedAlarm(const AlarmEntryRecord& record) const;

  // Takes the alarm's ID and name and one item per extended entry and per
  // general alarm bit (0-23) of each other entry; the item count. 0 for a
  // null alarm.
  int SetFromAlarm(const CNX_Alarm* pAlarm);
  // Replaces the alarm's ID, name and entries; its entry count. 0 for a
  // null alarm.
  int CopyToAlarm(CNX_Alarm* pAlarm);

 private:
  // Takes the first item of the merge list off it with every later item
  // of the same group, its record holding their ORed bits.
  AlarmEntryRecord MergeGeneralEntries();

  int m_nAlarmId = -1;
  CString m_name;
  CList<CNX_AlarmInfo*, CNX_AlarmInfo*> m_items;
  CNX_IDManager m_ids{1000, 1000};
  // Only CopyToAlarm uses it; owns nothing and is empty between calls.
  CList<CNX_AlarmInfo*, CNX_AlarmInfo*> m_mergeList;
};
