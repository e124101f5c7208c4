// CNX_AlarmInfo: one row of an alarm being edited: a single general alarm
// (one bit of the general alarm mask) or one extended alarm, as an alarm
// entry record, with an item ID of its own within its list
// (NX_AlarmInfoList.h). Never stored.
//
// General alarm n (1-24) is bit n-1 of the mask. General alarms 5-8, 23
// and 24 are spare (mask 0xC000F0): not used, never offered.
#pragma once

#include "editor/model/alarms/NX_AlarmEntryList.h"
#include "editor/widgets/ItemInfo.h"
#include "platform/core/String.h"

class CNX_AlarmInfo : public CItemInfo {
  DECLARE_SERIAL(CNX_AlarmInfo)
 public:
  static constexpr int kGeneralAlarmCount = 24;
  static constexpr int kSpareGeneralAlarms = 0xC000F0;
  // The name index of "All Alarms".
  static constexpr int kAllAlarms = 25;

  CNX_AlarmInfo();
  explicit CNX_AlarmInfo(const AlarmEntryRecord& record);
  CNX_AlarmInfo(const CNX_AlarmInfo& other);
  ~CNX_AlarmInfo() override = default;

  // Stores nothing.
  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  virtual CNX_AlarmInfo& operator=(const CNX_AlarmInfo& other) { return Assign(other); }
  virtual bool operator==(const CNX_AlarmInfo& other) const { return IsEqual(other); }
  virtual bool operator!=(const CNX_AlarmInfo& other) const { return !IsEqual(other); }
  // ID and record.
  CNX_AlarmInfo& Assign(const CNX_AlarmInfo& other);
  bool IsEqual(const CNX_AlarmInfo& other) const;

  int GetId() const { return GetID(); }
  void SetId(int nId) { SetID(nId); }
  const AlarmEntryRecord* GetRecord() const { return &m_record; }
  // Copies all nine fields; the ID stays.
  void SetRecord(const AlarmEntryRecord& record) { m_record = record; }

  int GetDetectionStyle() const { return m_record.detectionStyle; }
  int GetGeneralAlarms() const { return m_record.generalAlarms; }
  int GetAlarmType() const { return m_record.alarmType; }
  int GetFrameId() const { return m_record.frameId; }
  int GetFrameType() const { return m_record.frameType; }
  int GetModule() const { return m_record.module; }
  int GetLevelOrSlot() const { return m_record.levelOrSlot; }
  int GetReserved1() const { return m_record.reserved1; }
  int GetReserved2() const { return m_record.reserved2; }
  // Extended: detection style 1; every other style reads as general.
  bool IsExtended() const { return m_record.detectionStyle == 1; }

  // The name of general alarm 1-24, or "All Alarms" for 25; "Unknown
  // Alarm" for any other index.
  static CString GetGeneralAlarmName(int nIndex);
  // The name of the lowest set bit among bits 0-23; "Unknown Alarm" when
  // none is set.
  static CString GetGeneralAlarmNameOfMask(int nMask);

 private:
  AlarmEntryRecord m_record;
};
