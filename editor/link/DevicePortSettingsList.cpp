#include "editor/link/DevicePortSettingsList.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CDevicePortSettingsList, CObject, 1)

CDevicePortSettingsList::CDevicePortSettingsList() = default;
CDevicePortSettingsList::CDevicePortSettingsList(const CDevicePortSettingsList& other)
    : CObject(), m_ports(other.m_ports) {}
CDevicePortSettingsList::~CDevicePortSettingsList() = default;

BOOL CDevicePortSettingsList::IsEqual(const CDevicePortSettingsList& other) const {
  if (other.m_ports.size() < m_ports.size()) return FALSE;
  for (std::size_t i = 0; i < m_ports.size(); ++i) {
    if (!m_ports[i].IsEqual(other.m_ports[i])) return FALSE;
  }
  return TRUE;
}

void CDevicePortSettingsList::Serialize(CArchive& ar) {
  for (CDevicePortSettings& port : m_ports) port.Serialize(ar);
}
