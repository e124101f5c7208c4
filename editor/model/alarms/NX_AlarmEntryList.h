// CNX_AlarmEntryList: the entries of one alarm definition, each a fixed
// record of nine ints (AlarmEntryRecord). The owning alarm stores them; the
// list's own Serialize writes and reads nothing.
#pragma once

#include <vector>

#include "platform/core/Object.h"

// One alarm entry: general alarms of a level, or one extended alarm type of
// a device type, for one frame (or any). Copied, compared and stored whole,
// in this order.
struct AlarmEntryRecord {
  int detectionStyle = -1;  // 0 general, 1 extended, -1 unset
  int generalAlarms = 0;    // general: bit n-1 for general alarm n
  int alarmType = 0xFFFF;   // extended: 0-255 in the device type's catalogue
  int frameId = -1;         // 0-511; -1 any frame
  int frameType = -1;       // extended: device type code
  int module = 0;           // extended: catalogue sub-type
  int levelOrSlot = -1;     // general: level 0-15 or -1; extended: slot 0/1
  int reserved1 = -1;
  int reserved2 = -1;

  bool operator==(const AlarmEntryRecord&) const = default;
};

class CNX_AlarmEntryList : public CObject {
  DECLARE_SERIAL(CNX_AlarmEntryList)
 public:
  CNX_AlarmEntryList() = default;
  CNX_AlarmEntryList(const CNX_AlarmEntryList&) = default;
  CNX_AlarmEntryList& operator=(const CNX_AlarmEntryList&) = default;

  // Stores nothing: the owning alarm stores the entries.
  void Serialize(CArchive& ar) override;

  // Appends a copy; returns the new count.
  int AddEntry(const AlarmEntryRecord& record);
  // The record at a 0-based index; the default record outside 0..count-1.
  // The pointer stays valid until the entries change.
  const AlarmEntryRecord* GetEntry(int nIndex) const;
  AlarmEntryRecord* GetEntry(int nIndex);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  void RemoveAll() { m_entries.clear(); }

  bool operator==(const CNX_AlarmEntryList& other) const { return m_entries == other.m_entries; }

 private:
  std::vector<AlarmEntryRecord> m_entries;
  AlarmEntryRecord m_default;
};
