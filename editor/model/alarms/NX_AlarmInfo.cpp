/*
 * Pairs one alarm record with an item ID, copies and compares the two together, and turns general
 * alarm numbers or mask bits into display names through one fixed table.
 */
#include "editor/model/alarms/NX_AlarmInfo.h"

IMPLEMENT_SERIAL(CNX_AlarmInfo, CItemInfo, 1)

namespace {

// Index 0 names no valid alarm; 25 all the used ones.
constexpr const char* kGeneralAlarmNames[] = {
    "Unknown Alarm",      "Fan 1",           "Fan 2",           "Power Supply 1",     "Power Supply 2",
    "Bit-5 Not Used",     "Bit-6 Not Used",  "Bit-7 Not Used",  "Bit-8 Not Used",     "Sys Power Supply 1",
    "Sys Power Supply 2", "Sys Power Supply 3", "Sys Power Supply 4", "Sys Fan 1",     "Sys Fan 2",
    "Sys Fan 3",          "Sys Fan 4",       "Sys Fan 5",       "Sys Fan 6",          "XY Bus 1",
    "XY Bus 2",           "No Flash",        "Old Database",    "Bit-23 Not Used",    "Bit-24 Not Used",
    "All Alarms"};

}  // namespace

CNX_AlarmInfo::CNX_AlarmInfo() : CItemInfo(-1) {}

CNX_AlarmInfo::CNX_AlarmInfo(const AlarmEntryRecord& record) : CItemInfo(-1), m_record(record) {}

// The ID is copied along with the record; constructing from a bare record leaves it at -1 instead.
CNX_AlarmInfo::CNX_AlarmInfo(const CNX_AlarmInfo& other) : CItemInfo(other.GetID()), m_record(other.m_record) {}

void CNX_AlarmInfo::Serialize(CArchive&) {}

CNX_AlarmInfo& CNX_AlarmInfo::Assign(const CNX_AlarmInfo& other) {
  SetID(other.GetID());
  m_record = other.m_record;
  return *this;
}

bool CNX_AlarmInfo::IsEqual(const CNX_AlarmInfo& other) const {
  return GetID() == other.GetID() && m_record == other.m_record;
}

CString CNX_AlarmInfo::GetGeneralAlarmName(int nIndex) {
  // Index 25 is accepted, so the table has to keep all 26 strings; 0, 26 or -5 fall back to slot
  // 0.
  return kGeneralAlarmNames[nIndex >= 1 && nIndex <= kAllAlarms ? nIndex : 0];
}

CString CNX_AlarmInfo::GetGeneralAlarmNameOfMask(int nMask) {
  for (int bit = 0; bit < kGeneralAlarmCount; ++bit) {
    // Bits count from 0 and names from 1: mask 0x6 has bit 1 lowest and gives name 2, "Fan 2".
    if (nMask & (1 << bit)) return GetGeneralAlarmName(bit + 1);
  }
  return GetGeneralAlarmName(0);
}
