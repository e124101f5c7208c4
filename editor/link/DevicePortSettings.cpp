#include "editor/link/DevicePortSettings.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CDevicePortSettings, CObject, 1)

namespace {
BYTE Flag(BYTE b) { return b ? 1 : 0; }
}  // namespace

CDevicePortSettings::CDevicePortSettings() = default;
CDevicePortSettings::CDevicePortSettings(const CDevicePortSettings& other) : CObject() { Copy(other); }
CDevicePortSettings::~CDevicePortSettings() = default;

void CDevicePortSettings::Copy(const CDevicePortSettings& o) {
  m_strCurrentIP = o.m_strCurrentIP;
  m_strCurrentGateway = o.m_strCurrentGateway;
  m_strCurrentSubnet = o.m_strCurrentSubnet;
  m_strCurrentMAC = o.m_strCurrentMAC;
  m_byCurrentFlagA = o.m_byCurrentFlagA;
  m_byCurrentFlagB = o.m_byCurrentFlagB;
  m_nCurrentPortID = o.m_nCurrentPortID;
  m_strConfigedIP = o.m_strConfigedIP;
  m_strConfigedGateway = o.m_strConfigedGateway;
  m_strConfigedSubnet = o.m_strConfigedSubnet;
  m_byConfigedFlagA = o.m_byConfigedFlagA;
  m_byConfigedFlagB = o.m_byConfigedFlagB;
  m_byEnabled = o.m_byEnabled;
  m_nConfigedPortID = o.m_nConfigedPortID;
  m_byIPMode = o.m_byIPMode;
  m_byChanged = o.m_byChanged;
  m_byEnabledState = o.m_byEnabledState;
}

BOOL CDevicePortSettings::IsEqual(const CDevicePortSettings& o) const {
  return m_strCurrentIP == o.m_strCurrentIP && m_strCurrentGateway == o.m_strCurrentGateway &&
         m_strCurrentSubnet == o.m_strCurrentSubnet && m_strCurrentMAC == o.m_strCurrentMAC &&
         m_byCurrentFlagA == o.m_byCurrentFlagA && m_byCurrentFlagB == o.m_byCurrentFlagB &&
         m_nCurrentPortID == o.m_nCurrentPortID && m_strConfigedIP == o.m_strConfigedIP &&
         m_strConfigedGateway == o.m_strConfigedGateway && m_strConfigedSubnet == o.m_strConfigedSubnet &&
         m_byConfigedFlagA == o.m_byConfigedFlagA && m_byConfigedFlagB == o.m_byConfigedFlagB &&
         m_byEnabled == o.m_byEnabled && m_nConfigedPortID == o.m_nConfigedPortID && m_byIPMode == o.m_byIPMode &&
         m_byChanged == o.m_byChanged && m_byEnabledState == o.m_byEnabledState;
}

void CDevicePortSettings::CopyCurrentToConfigured() {
  m_strConfigedIP = m_strCurrentIP;
  m_strConfigedGateway = m_strCurrentGateway;
  m_strConfigedSubnet = m_strCurrentSubnet;
  m_byConfigedFlagA = m_byCurrentFlagA;
  m_byConfigedFlagB = m_byCurrentFlagB;
  m_nConfigedPortID = m_nCurrentPortID;
}

void CDevicePortSettings::CopyConfiguredToCurrent() {
  m_strCurrentIP = m_strConfigedIP;
  m_strCurrentGateway = m_strConfigedGateway;
  m_strCurrentSubnet = m_strConfigedSubnet;
  m_byCurrentFlagA = m_byConfigedFlagA;
  m_byCurrentFlagB = m_byConfigedFlagB;
  m_nCurrentPortID = m_nConfigedPortID;
}

void CDevicePortSettings::ResetCurrent() {
  const CDevicePortSettings defaults;
  m_strCurrentIP = defaults.m_strCurrentIP;
  m_strCurrentGateway = defaults.m_strCurrentGateway;
  m_strCurrentSubnet = defaults.m_strCurrentSubnet;
  m_strCurrentMAC = defaults.m_strCurrentMAC;
  m_byCurrentFlagA = defaults.m_byCurrentFlagA;
  m_byCurrentFlagB = defaults.m_byCurrentFlagB;
  m_nCurrentPortID = defaults.m_nCurrentPortID;
  m_byIPMode = 1;
  m_byEnabled = 0;
  m_byEnabledState = 0;
}

void CDevicePortSettings::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << Flag(m_byIPMode) << m_strCurrentIP << m_strCurrentGateway << m_strCurrentSubnet << m_strCurrentMAC
       << Flag(m_byCurrentFlagA) << Flag(m_byCurrentFlagB) << static_cast<WORD>(m_nCurrentPortID) << m_strConfigedIP
       << m_strConfigedGateway << m_strConfigedSubnet << Flag(m_byConfigedFlagA) << Flag(m_byConfigedFlagB)
       << static_cast<WORD>(m_nConfigedPortID) << Flag(m_byEnabled) << Flag(m_byEnabledState);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CDevicePortSettings")) return;
  CDevicePortSettings read(*this);
  WORD currentPort = 0, configedPort = 0;
  ar >> read.m_byIPMode >> read.m_strCurrentIP >> read.m_strCurrentGateway >> read.m_strCurrentSubnet >>
      read.m_strCurrentMAC >> read.m_byCurrentFlagA >> read.m_byCurrentFlagB >> currentPort >> read.m_strConfigedIP >>
      read.m_strConfigedGateway >> read.m_strConfigedSubnet >> read.m_byConfigedFlagA >> read.m_byConfigedFlagB >>
      configedPort >> read.m_byEnabled >> read.m_byEnabledState;
  read.m_nCurrentPortID = currentPort;
  read.m_nConfigedPortID = configedPort;
  Copy(read);
}
