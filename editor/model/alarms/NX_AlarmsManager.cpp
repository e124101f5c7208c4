/*
 * Owns alarms through a pointer list and keeps an ID pool in step with it: adding allocates or
 * reserves an ID, removing gives it back. Assignment and loading both empty the manager first and
 * then go through AddAlarmCopy with IDs kept, so the pool marks the IDs the alarms carry. Lookup
 * by ID walks the list and takes the first match.
 */
#include "editor/model/alarms/NX_AlarmsManager.h"

#include <memory>

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_AlarmsManager, CObject, 1)

CNX_AlarmsManager::CNX_AlarmsManager() = default;

CNX_AlarmsManager::CNX_AlarmsManager(const CNX_AlarmsManager& other) : CObject() { Assign(other); }

CNX_AlarmsManager::~CNX_AlarmsManager() { RemoveAllAlarms(); }

int CNX_AlarmsManager::AddAlarm(CNX_Alarm* pAlarm) {
  if (!pAlarm) return -1;
  const int id = m_ids.AllocateID(-1);
  pAlarm->SetID(id);
  m_alarms.AddTail(pAlarm);
  return id;
}

int CNX_AlarmsManager::AddAlarmCopy(const CNX_Alarm& alarm, int bKeepId) {
  auto* pCopy = new CNX_Alarm(alarm);
  if (bKeepId) {
    // Marking the kept ID as used stops a later AllocateID from handing it out a second time.
    m_ids.ReserveID(pCopy->GetID());
  } else {
    pCopy->SetID(m_ids.AllocateID(-1));
  }
  m_alarms.AddTail(pCopy);
  return pCopy->GetID();
}

CNX_Alarm* CNX_AlarmsManager::FindAlarm(int nId) const {
  for (POSITION pos = m_alarms.GetHeadPosition(); pos;) {
    CNX_Alarm* p = m_alarms.GetNext(pos);
    if (p->GetID() == nId) return p;
  }
  return nullptr;
}

int CNX_AlarmsManager::UpdateAlarm(const CNX_Alarm& alarm) {
  CNX_Alarm* p = FindAlarm(alarm.GetID());
  if (!p) return -1;
  // The held object is overwritten in place, so its list position and pointers to it stay valid.
  p->Assign(alarm);
  return p->GetID();
}

void CNX_AlarmsManager::RemoveAlarm(int nId) {
  for (POSITION pos = m_alarms.GetHeadPosition(); pos;) {
    // The position is saved before GetNext steps past it, since RemoveAt needs the node of the
    // match.
    const POSITION at = pos;
    CNX_Alarm* p = m_alarms.GetNext(pos);
    if (p->GetID() == nId) {
      m_alarms.RemoveAt(at);
      delete p;
      m_ids.ReleaseID(nId);
      return;
    }
  }
}

void CNX_AlarmsManager::RemoveAllAlarms() {
  // This frees the alarms but leaves their nodes in the list, so RemoveAll has to follow before
  // anything else walks it.
  for (POSITION pos = m_alarms.GetHeadPosition(); pos;) delete m_alarms.GetNext(pos);
  m_alarms.RemoveAll();
  m_ids.ReleaseAll();
}

CNX_Alarm* CNX_AlarmsManager::GetNextAlarm(POSITION& pos) const {
  if (!pos) return nullptr;
  return m_alarms.GetNext(pos);
}

void CNX_AlarmsManager::AssociateWithFrame(int nFrameId) {
  for (POSITION pos = m_alarms.GetHeadPosition(); pos;) m_alarms.GetNext(pos)->SetFrameId(nFrameId);
}

CNX_AlarmsManager& CNX_AlarmsManager::Assign(const CNX_AlarmsManager& other) {
  if (this == &other) return *this;
  RemoveAllAlarms();
  // Keeping the IDs preserves gaps: alarms 0, 2 and 5 are still 0, 2 and 5 in the copy.
  for (POSITION pos = other.m_alarms.GetHeadPosition(); pos;) AddAlarmCopy(*other.m_alarms.GetNext(pos), 1);
  return *this;
}

bool CNX_AlarmsManager::IsEqual(const CNX_AlarmsManager& other) const {
  // The same alarms in a different order compare unequal, because the walk below pairs them by
  // position.
  if (m_ids != other.m_ids || m_alarms.GetCount() != other.m_alarms.GetCount()) return false;
  POSITION a = m_alarms.GetHeadPosition();
  POSITION b = other.m_alarms.GetHeadPosition();
  while (a && b) {
    if (!m_alarms.GetNext(a)->IsEqual(*other.m_alarms.GetNext(b))) return false;
  }
  return true;
}

void CNX_AlarmsManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(m_alarms.GetCount());
    for (POSITION pos = m_alarms.GetHeadPosition(); pos;) m_alarms.GetNext(pos)->Serialize(ar);
    return;
  }
  WORD schema = 0;
  // The schema is checked before the alarms are removed, so a rejected record does not cost the
  // current ones.
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_AlarmsManager")) return;
  RemoveAllAlarms();
  // An alarm is at least its schema, ID, name length and entry count.
  const int n = ReadCount32(ar, 0x7FFFFFFF, "CNX_AlarmsManager", "alarm count", 14);
  for (int i = 0; i < n; ++i) {
    // A new local alarm is read in each round, so no field carries over from the previous record;
    // the list receives a heap copy.
    CNX_Alarm alarm;
    alarm.Serialize(ar);
    AddAlarmCopy(alarm, 1);
  }
}
