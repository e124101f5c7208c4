/*
 * Turns an alarm into heap-allocated items for editing and packs them into an alarm again. The
 * item list owns its pointers, and the ID pool is kept in step with it as items come and go.
 * CopyToAlarm sorts the items by detection style, borrowing the non-extended ones in a second list
 * that MergeGeneralEntries drains one group at a time. Neither direction changes its source, so an
 * edit takes effect when CopyToAlarm is called.
 */
#include "editor/model/alarms/NX_AlarmInfoList.h"

#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmInfo.h"

IMPLEMENT_SERIAL(CNX_AlarmInfoList, CObject, 1)

namespace {

// General items that write back as one entry.
bool SameGeneralGroup(const AlarmEntryRecord& a, const AlarmEntryRecord& b) {
  // The alarm type, module and reserved fields are not compared, so a merged entry carries those
  // of the first item in its group.
  return a.detectionStyle == b.detectionStyle && a.frameId == b.frameId && a.frameType == b.frameType &&
         a.levelOrSlot == b.levelOrSlot;
}

}  // namespace

CNX_AlarmInfoList::CNX_AlarmInfoList() : m_name("New Alarm") {}

CNX_AlarmInfoList::CNX_AlarmInfoList(const CNX_AlarmInfoList& other) : CNX_AlarmInfoList() { Assign(other); }

CNX_AlarmInfoList::~CNX_AlarmInfoList() {
  // The merge list merely borrows pointers from m_items, so it is emptied without deleting
  // anything.
  m_mergeList.RemoveAll();
  RemoveAllInfos();
}

void CNX_AlarmInfoList::Serialize(CArchive&) {}

void CNX_AlarmInfoList::SetName(LPCTSTR lpszName) {
  CString name(lpszName ? lpszName : "");
  m_name = name.GetLength() > kMaxNameLength ? name.Left(kMaxNameLength) : name;
}

int CNX_AlarmInfoList::AddInfo(CNX_AlarmInfo* pItem) {
  if (!pItem) return -1;
  const int id = m_ids.AllocateID(-1);
  pItem->SetID(id);
  m_items.AddTail(pItem);
  return id;
}

CNX_AlarmInfo* CNX_AlarmInfoList::FindInfo(int nId) const {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CNX_AlarmInfo* p = m_items.GetNext(pos);
    if (p->GetID() == nId) return p;
  }
  return nullptr;
}

void CNX_AlarmInfoList::RemoveInfo(int nId) {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    // GetNext moves pos on to the following node, so the current position is saved first for
    // RemoveAt.
    const POSITION at = pos;
    CNX_AlarmInfo* p = m_items.GetNext(pos);
    if (p->GetID() == nId) {
      m_items.RemoveAt(at);
      delete p;
      m_ids.ReleaseID(nId);
      return;
    }
  }
}

void CNX_AlarmInfoList::RemoveAllInfos() {
  while (!m_items.IsEmpty()) delete m_items.RemoveHead();
  // The IDs are freed together with the items, so numbering starts again from the lowest one.
  m_ids.ReleaseAll();
}

CNX_AlarmInfo* CNX_AlarmInfoList::GetNextInfo(POSITION& pos) const { return pos ? m_items.GetNext(pos) : nullptr; }

int CNX_AlarmInfoList::GetGeneralAlarmsInUse(int nFrameId, int nLevel) const {
  // Items with masks 0x2 and 0x10 on the same frame and level give 0x12; with no match the result
  // is 0.
  int nMask = 0;
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    const CNX_AlarmInfo* p = m_items.GetNext(pos);
    if (p->GetDetectionStyle() == 0 && p->GetFrameId() == nFrameId && p->GetLevelOrSlot() == nLevel)
      nMask |= p->GetGeneralAlarms();
  }
  return nMask;
}

int CNX_AlarmInfoList::GetSpareGeneralAlarms() const { return CNX_AlarmInfo::kSpareGeneralAlarms; }

bool CNX_AlarmInfoList::ContainsExtendedAlarm(const AlarmEntryRecord& r) const {
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    const AlarmEntryRecord& x = *m_items.GetNext(pos)->GetRecord();
    // The general alarm mask and the two reserved fields are left out, so records that differ just
    // there count as the same alarm.
    if (x.detectionStyle == r.detectionStyle && x.alarmType == r.alarmType && x.frameId == r.frameId &&
        x.frameType == r.frameType && x.module == r.module && x.levelOrSlot == r.levelOrSlot)
      return true;
  }
  return false;
}

int CNX_AlarmInfoList::SetFromAlarm(const CNX_Alarm* pAlarm) {
  // A null alarm leaves the current items, ID and name as they are.
  if (!pAlarm) return 0;
  RemoveAllInfos();
  m_nAlarmId = pAlarm->GetId();
  SetName(pAlarm->GetName());
  for (int i = 0; i < pAlarm->GetEntryCount(); ++i) {
    const AlarmEntryRecord& entry = *pAlarm->GetEntry(i);
    if (entry.detectionStyle == 1) {
      AddInfo(new CNX_AlarmInfo(entry));
      continue;
    }
    // A mask of 0x6 becomes two items, 0x2 and 0x4, that share the other fields. An entry whose
    // mask has none of bits 0-23 produces no item and so is absent when the alarm is written back.
    for (int bit = 0; bit < CNX_AlarmInfo::kGeneralAlarmCount; ++bit) {
      if (!(entry.generalAlarms & (1 << bit))) continue;
      AlarmEntryRecord one = entry;
      one.generalAlarms = 1 << bit;
      AddInfo(new CNX_AlarmInfo(one));
    }
  }
  return GetEntryCount();
}

AlarmEntryRecord CNX_AlarmInfoList::MergeGeneralEntries() {
  // The record is copied by value, so the OR below does not alter the item, which stays in m_items
  // as a single-bit row.
  AlarmEntryRecord record = *m_mergeList.RemoveHead()->GetRecord();
  for (POSITION pos = m_mergeList.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    const AlarmEntryRecord& other = *m_mergeList.GetNext(pos)->GetRecord();
    // Items of another group stay queued in their order and are picked up by a later call.
    if (!SameGeneralGroup(record, other)) continue;
    record.generalAlarms |= other.generalAlarms;
    m_mergeList.RemoveAt(at);
  }
  return record;
}

int CNX_AlarmInfoList::CopyToAlarm(CNX_Alarm* pAlarm) {
  if (!pAlarm) return 0;
  // The old entries go first because AddEntry below appends.
  pAlarm->RemoveAllEntries();
  pAlarm->SetId(m_nAlarmId);
  pAlarm->SetName(m_name);
  m_mergeList.RemoveAll();
  for (POSITION pos = m_items.GetHeadPosition(); pos;) {
    CNX_AlarmInfo* p = m_items.GetNext(pos);
    if (p->GetDetectionStyle() == 1) pAlarm->AddEntry(*p->GetRecord());
    else m_mergeList.AddTail(p);
  }
  while (!m_mergeList.IsEmpty()) pAlarm->AddEntry(MergeGeneralEntries());
  return pAlarm->GetEntryCount();
}

CNX_AlarmInfoList& CNX_AlarmInfoList::Assign(const CNX_AlarmInfoList& other) {
  if (this == &other) return *this;
  RemoveAllInfos();
  m_nAlarmId = other.m_nAlarmId;
  m_name = other.m_name;
  for (POSITION pos = other.m_items.GetHeadPosition(); pos;) {
    // Building from the record alone leaves the ID to AddInfo, so items numbered 0, 2 and 5 in the
    // source become 0, 1 and 2 here.
    AddInfo(new CNX_AlarmInfo(*other.m_items.GetNext(pos)->GetRecord()));
  }
  return *this;
}
