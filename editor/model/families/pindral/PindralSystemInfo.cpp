#include "editor/model/families/pindral/PindralSystemInfo.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CPindralSystemInfo, CObject, VERSIONABLE_SCHEMA | 1)

CPindralSystemInfo::CPindralSystemInfo()
    : m_strDescription("Pindral Gateway"),
      m_strName("Pindral Frame"),
      m_dwConfigIp(0xC0A864FA),       // 192.168.100.250
      m_dwConfigGateway(0xC0A86401),  // 192.168.100.1
      m_dwConfigMask(0xFFFFFF00) {}   // 255.255.255.0

bool CPindralSystemInfo::operator==(const CPindralSystemInfo& o) const {
  return m_nBackPanelType == o.m_nBackPanelType && m_nBackPanelVersion == o.m_nBackPanelVersion &&
         m_strDescription == o.m_strDescription && m_strName == o.m_strName && m_nFrameId == o.m_nFrameId &&
         m_nFirmware == o.m_nFirmware && m_nFpga == o.m_nFpga && m_byTopDip == o.m_byTopDip &&
         m_byMiddleDip == o.m_byMiddleDip && m_byBottomDip == o.m_byBottomDip && m_dwActiveIp == o.m_dwActiveIp &&
         m_dwActiveGateway == o.m_dwActiveGateway && m_dwActiveMask == o.m_dwActiveMask &&
         m_strActiveMac == o.m_strActiveMac && m_dwConfigIp == o.m_dwConfigIp &&
         m_dwConfigGateway == o.m_dwConfigGateway && m_dwConfigMask == o.m_dwConfigMask &&
         m_strConfigMac == o.m_strConfigMac && m_nTimeServerTimeout == o.m_nTimeServerTimeout &&
         m_dwTimeServer == o.m_dwTimeServer && m_nTimeZone == o.m_nTimeZone;
}

void CPindralSystemInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(m_nBackPanelType) << static_cast<LONG>(m_nBackPanelVersion) << m_strDescription
       << m_byTopDip << m_byMiddleDip << m_byBottomDip << static_cast<LONG>(m_nFirmware) << static_cast<LONG>(m_nFpga)
       << m_dwActiveGateway << m_dwConfigGateway << m_dwActiveIp << m_dwConfigIp << m_strActiveMac << m_strConfigMac
       << m_strName << static_cast<LONG>(m_nFrameId) << m_dwActiveMask << m_dwConfigMask << m_dwTimeServer
       << static_cast<LONG>(m_nTimeServerTimeout) << static_cast<LONG>(m_nTimeZone);
    return;
  }
  const LONGLONG at = ar.GetOffset();
  if (!CheckSchema(ar, ar.GetObjectSchema(), 1, 1, "CPindralSystemInfo", "schema", at)) return;
  LONG type = 0, version = 0, firmware = 0, fpga = 0, frame = 0, timeout = 0, zone = 0;
  ar >> type >> version >> m_strDescription >> m_byTopDip >> m_byMiddleDip >> m_byBottomDip >> firmware >> fpga >>
      m_dwActiveGateway >> m_dwConfigGateway >> m_dwActiveIp >> m_dwConfigIp >> m_strActiveMac >> m_strConfigMac >>
      m_strName >> frame >> m_dwActiveMask >> m_dwConfigMask >> m_dwTimeServer >> timeout >> zone;
  m_nBackPanelType = type;
  m_nBackPanelVersion = version;
  m_nFirmware = firmware;
  m_nFpga = fpga;
  m_nFrameId = frame;
  m_nTimeServerTimeout = timeout;
  m_nTimeZone = zone;
}
