#include "editor/model/alarms/NX_AlarmDevice.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_AlarmDevice, CItemInfo, 1)

namespace {

bool IsAlarmNumber(int nNumber) { return nNumber >= 0 && nNumber < CNX_AlarmDevice::kAlarmTypeCount; }

// One text line of the stored record; the end of the file before it ends
// the record as any short read does.
void ReadTextLine(CArchive& ar, CString& text) {
  if (!ar.ReadString(text)) AfxThrowArchiveException(CArchiveException::endOfFile);
}

}  // namespace

CNX_AlarmDevice::CNX_AlarmDevice() : CItemInfo(-1) { SetDefaults(); }

// A copy takes the other's texts as they are: starting from the defaults
// first would copy all 512 texts twice, for every device of a catalogue.
CNX_AlarmDevice::CNX_AlarmDevice(const CNX_AlarmDevice& other)
    : CItemInfo(other.GetID()),
      m_names(other.m_names),
      m_nDeviceType(other.m_nDeviceType),
      m_nSubType(other.m_nSubType),
      m_name(other.m_name) {}

CString CNX_AlarmDevice::DefaultShortName(int nNumber) {
  CString text;
  text.Format("Type %3d", nNumber + 1);
  return text;
}

CString CNX_AlarmDevice::DefaultLongName(int nNumber) {
  CString text;
  text.Format("Alarm Type %3d", nNumber);
  return text;
}

void CNX_AlarmDevice::SetDefaults() {
  m_nDeviceType = kDefaultDeviceType;
  m_nSubType = 0;
  m_name = "Default";
  // Both default texts of a number show it counted from 1. They are made
  // once: a catalogue makes a device per line it reads, and every device
  // starts from these 512 texts.
  static const std::array<Names, kAlarmTypeCount> defaults = [] {
    std::array<Names, kAlarmTypeCount> names;
    for (int n = 0; n < kAlarmTypeCount; ++n) {
      names[n].shortName = DefaultShortName(n);
      names[n].longName = DefaultLongName(n + 1);
    }
    return names;
  }();
  m_names = defaults;
}

CString CNX_AlarmDevice::GetShortName(int nNumber) const {
  return IsAlarmNumber(nNumber) ? m_names[nNumber].shortName : DefaultShortName(nNumber);
}

CString CNX_AlarmDevice::GetLongName(int nNumber) const {
  return IsAlarmNumber(nNumber) ? m_names[nNumber].longName : DefaultLongName(nNumber);
}

void CNX_AlarmDevice::SetShortName(int nNumber, LPCTSTR lpszName) {
  if (IsAlarmNumber(nNumber)) m_names[nNumber].shortName = lpszName ? lpszName : "";
}

void CNX_AlarmDevice::SetLongName(int nNumber, LPCTSTR lpszName) {
  if (IsAlarmNumber(nNumber)) m_names[nNumber].longName = lpszName ? lpszName : "";
}

CNX_AlarmDevice& CNX_AlarmDevice::Assign(const CNX_AlarmDevice& other) {
  if (this == &other) return *this;
  SetID(other.GetID());
  m_nDeviceType = other.m_nDeviceType;
  m_nSubType = other.m_nSubType;
  m_name = other.m_name;
  m_names = other.m_names;
  return *this;
}

bool CNX_AlarmDevice::IsEqual(const CNX_AlarmDevice& other) const {
  if (GetID() != other.GetID() || m_nDeviceType != other.m_nDeviceType || m_nSubType != other.m_nSubType ||
      m_name != other.m_name)
    return false;
  for (int n = 0; n < kAlarmTypeCount; ++n) {
    if (m_names[n].shortName != other.m_names[n].shortName || m_names[n].longName != other.m_names[n].longName)
      return false;
  }
  return true;
}

void CNX_AlarmDevice::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(GetID()) << static_cast<LONG>(m_nDeviceType) << static_cast<LONG>(m_nSubType);
    ar.WriteString(m_name + "\n");
    for (const Names& names : m_names) {
      ar.WriteString(names.shortName + "\n");
      ar.WriteString(names.longName + "\n");
    }
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_AlarmDevice")) return;
  LONG id = 0, type = 0, subType = 0;
  ar >> id >> type >> subType;
  SetID(id);
  m_nDeviceType = type;
  m_nSubType = subType;
  ReadTextLine(ar, m_name);
  for (Names& names : m_names) {
    ReadTextLine(ar, names.shortName);
    ReadTextLine(ar, names.longName);
  }
}
