#include "editor/model/devices/NX_RouterExtendedAlarm.h"

IMPLEMENT_SERIAL(CNX_RouterExtendedAlarm, CItemInfo, 1)

CNX_RouterExtendedAlarm::CNX_RouterExtendedAlarm() : CItemInfo(-1) {}

CNX_RouterExtendedAlarm::CNX_RouterExtendedAlarm(const CNX_RouterExtendedAlarm& other) : CItemInfo(other) {
  Copy(other);
}

CNX_RouterExtendedAlarm::~CNX_RouterExtendedAlarm() = default;

CItemInfo& CNX_RouterExtendedAlarm::operator=(const CItemInfo& other) {
  if (const auto* pOther = dynamic_cast<const CNX_RouterExtendedAlarm*>(&other)) {
    Copy(*pOther);
  } else {
    CItemInfo::operator=(other);
  }
  return *this;
}

BOOL CNX_RouterExtendedAlarm::operator==(const CItemInfo& other) const {
  const auto* pOther = dynamic_cast<const CNX_RouterExtendedAlarm*>(&other);
  return pOther && IsEqual(*pOther);
}

CNX_RouterExtendedAlarm& CNX_RouterExtendedAlarm::operator=(const CNX_RouterExtendedAlarm& other) {
  Copy(other);
  return *this;
}

void CNX_RouterExtendedAlarm::Copy(const CNX_RouterExtendedAlarm& other) {
  m_nID = other.m_nID;
  m_nAlarmNumber = other.m_nAlarmNumber;
  m_nAvailability = other.m_nAvailability;
}

BOOL CNX_RouterExtendedAlarm::IsEqual(const CNX_RouterExtendedAlarm& other) const {
  return m_nID == other.m_nID && m_nAlarmNumber == other.m_nAlarmNumber && m_nAvailability == other.m_nAvailability;
}
