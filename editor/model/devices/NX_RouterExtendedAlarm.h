// CNX_RouterExtendedAlarm: one row of a matrix's signal-type alarm list
// (alarm numbers 0-255 on the frame editor's alarm page): the alarm number
// and whether the matrix offers that alarm. A new row has ID -1, alarm
// number -1 and availability 0.
#pragma once

#include "editor/widgets/ItemInfo.h"

class CNX_RouterExtendedAlarm : public CItemInfo {
  DECLARE_SERIAL(CNX_RouterExtendedAlarm)
 public:
  CNX_RouterExtendedAlarm();
  CNX_RouterExtendedAlarm(const CNX_RouterExtendedAlarm& other);
  ~CNX_RouterExtendedAlarm() override;

  // From another alarm row the ID and both fields; from another row the ID.
  CItemInfo& operator=(const CItemInfo& other) override;
  BOOL operator==(const CItemInfo& other) const override;
  BOOL operator!=(const CItemInfo& other) const override { return !operator==(other); }
  virtual CNX_RouterExtendedAlarm& operator=(const CNX_RouterExtendedAlarm& other);
  virtual BOOL operator==(const CNX_RouterExtendedAlarm& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_RouterExtendedAlarm& other) const { return !IsEqual(other); }

  void Copy(const CNX_RouterExtendedAlarm& other);
  BOOL IsEqual(const CNX_RouterExtendedAlarm& other) const;

  int GetAlarmNumber() const { return m_nAlarmNumber; }
  void SetAlarmNumber(int n) { m_nAlarmNumber = n; }
  int GetAvailability() const { return m_nAvailability; }
  void SetAvailability(int n) { m_nAvailability = n; }

 private:
  int m_nAlarmNumber = -1;
  int m_nAvailability = 0;
};
