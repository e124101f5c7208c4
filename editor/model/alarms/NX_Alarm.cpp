#include "editor/model/alarms/NX_Alarm.h"

#include <cstring>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_Alarm, CItemInfo, 1)

CNX_Alarm::CNX_Alarm() : CItemInfo(-1) { SetDefaults(); }

CNX_Alarm::CNX_Alarm(const CNX_Alarm& other) : CNX_Alarm() { Assign(other); }

void CNX_Alarm::SetDefaults() { m_name = "New Alarm"; }

void CNX_Alarm::SetName(LPCTSTR lpszName) {
  CString name(lpszName ? lpszName : "");
  m_name = name.GetLength() > kMaxNameLength ? name.Left(kMaxNameLength) : name;
}

void CNX_Alarm::GetName(char* pBuffer) const {
  if (!pBuffer) return;
  std::memcpy(pBuffer, m_name.GetString(), static_cast<std::size_t>(m_name.GetLength()) + 1);
}

CNX_Alarm& CNX_Alarm::Assign(const CNX_Alarm& other) {
  if (this == &other) return *this;
  SetID(other.GetID());
  m_name = other.m_name;
  m_entries = other.m_entries;
  return *this;
}

bool CNX_Alarm::IsEqual(const CNX_Alarm& other) const {
  return GetID() == other.GetID() && m_name == other.m_name && m_entries == other.m_entries;
}

void CNX_Alarm::SetFrameId(int nFrameId) {
  for (int i = 0; i < m_entries.GetCount(); ++i) {
    AlarmEntryRecord* p = m_entries.GetEntry(i);
    if (p->frameId != -1) p->frameId = nFrameId;
  }
}

void CNX_Alarm::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(GetID());
    WriteText32(ar, m_name);
    ar << static_cast<LONG>(m_entries.GetCount());
    for (int i = 0; i < m_entries.GetCount(); ++i) {
      const AlarmEntryRecord* p = m_entries.GetEntry(i);
      ar << LONG(p->detectionStyle) << LONG(p->generalAlarms) << LONG(p->alarmType) << LONG(p->frameId)
         << LONG(p->frameType) << LONG(p->module) << LONG(p->levelOrSlot) << LONG(p->reserved1)
         << LONG(p->reserved2);
    }
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_Alarm")) return;
  LONG id = 0;
  ar >> id;
  SetID(id);
  ReadText32(ar, m_name, kMaxNameLength, "CNX_Alarm", "name");
  m_entries.RemoveAll();
  const int n = ReadCount32(ar, 0x7FFFFFFF, "CNX_Alarm", "entry count", 9 * sizeof(LONG));
  for (int i = 0; i < n; ++i) {
    LONG v[9];
    for (LONG& x : v) ar >> x;
    AlarmEntryRecord r;
    r.detectionStyle = v[0];
    r.generalAlarms = v[1];
    r.alarmType = v[2];
    r.frameId = v[3];
    r.frameType = v[4];
    r.module = v[5];
    r.levelOrSlot = v[6];
    r.reserved1 = v[7];
    r.reserved2 = v[8];
    if (r.module == -1 || r.module == 0xFFFF || r.detectionStyle == 0) r.module = 0;
    m_entries.AddEntry(r);
  }
}
