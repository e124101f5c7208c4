// CNX_AlarmsManager: the alarm definitions of one control panel, in the
// order they were added; the manager owns them and gives them IDs 0-999.
//
// Stored record: w16 1 | i32 count | the alarms' own records (no class
// information). Loading replaces every alarm; each keeps its stored ID,
// which is marked used. Another schema leaves the manager as it was (an
// archive error in a database file).
#pragma once

#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_Alarm;

class CNX_AlarmsManager : public CObject {
  DECLARE_SERIAL(CNX_AlarmsManager)
 public:
  CNX_AlarmsManager();
  CNX_AlarmsManager(const CNX_AlarmsManager& other);
  ~CNX_AlarmsManager() override;

  void Serialize(CArchive& ar) override;
  // Replaces every alarm with copies of the other's, IDs kept.
  virtual CNX_AlarmsManager& operator=(const CNX_AlarmsManager& other) { return Assign(other); }
  virtual bool operator==(const CNX_AlarmsManager& other) const { return IsEqual(other); }
  virtual bool operator!=(const CNX_AlarmsManager& other) const { return !IsEqual(other); }
  CNX_AlarmsManager& Assign(const CNX_AlarmsManager& other);
  // The ID managers, the counts and the alarms pairwise in list order.
  bool IsEqual(const CNX_AlarmsManager& other) const;

  int GetCount() const { return static_cast<int>(m_alarms.GetCount()); }
  // Takes the alarm over, gives it the lowest free ID and appends it;
  // returns the ID (-1 when all are in use; the alarm is still appended).
  int AddAlarm(CNX_Alarm* pAlarm);
  // Appends a copy: with bKeepId the copy keeps the alarm's ID (marked
  // used; the caller vouches that it is free), else it gets the lowest free
  // ID. Returns the copy's ID.
  int AddAlarmCopy(const CNX_Alarm& alarm, int bKeepId);
  // The first alarm with that ID, or nullptr.
  CNX_Alarm* FindAlarm(int nId) const;
  CNX_Alarm* GetAlarm(int nId) const { return FindAlarm(nId); }
  // Copies the alarm into the held alarm with its ID; returns the ID, or
  // -1 when no alarm has it.
  int UpdateAlarm(const CNX_Alarm& alarm);
  // Deletes the first alarm with that ID and frees the ID.
  void RemoveAlarm(int nId);
  void RemoveAllAlarms();

  POSITION GetHeadPosition() const { return m_alarms.GetHeadPosition(); }
  CNX_Alarm* GetNextAlarm(POSITION& pos) const;

  // Points every alarm's frame-specific entries at the frame.
  void AssociateWithFrame(int nFrameId);

  const CNX_IDManager& GetIDManager() const { return m_ids; }

 private:
  CList<CNX_Alarm*, CNX_Alarm*> m_alarms;
  CNX_IDManager m_ids{1000, 1000};
};
