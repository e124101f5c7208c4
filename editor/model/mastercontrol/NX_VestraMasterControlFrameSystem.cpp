#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"

#include "editor/model/devices/NX_DevicePollStatusLookup.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_VestraMasterControlFrameSystem, CNX_MasterControl, 1)

CNX_VestraMasterControlFrameSystem::CNX_VestraMasterControlFrameSystem() {
  SetDeviceType(0x39);
  SetMasterControlKind(kFrameSystem);
}

CNX_VestraMasterControlFrameSystem::~CNX_VestraMasterControlFrameSystem() = default;

CNX_DownloadableDevice& CNX_VestraMasterControlFrameSystem::operator=(const CNX_DownloadableDevice& other) {
  if (this != &other) CopyDevice(other);
  return *this;
}

CNX_VestraMasterControlFrameSystem& CNX_VestraMasterControlFrameSystem::operator=(
    const CNX_VestraMasterControlFrameSystem& other) {
  operator=(static_cast<const CNX_DownloadableDevice&>(other));
  return *this;
}

BOOL CNX_VestraMasterControlFrameSystem::operator==(const CNX_DownloadableDevice&) const { return TRUE; }

int CNX_VestraMasterControlFrameSystem::Download(CNX_DownloadableDeviceInterface*) { return 0; }

DeviceInfo& CNX_VestraMasterControlFrameSystem::GetDeviceInfo(DeviceInfo& info) const {
  info = DeviceInfo();
  info.strType = "Vestra Frame System";
  info.strSummary = "Vestra Frame System";
  info.strNumber.Format("%3d", m_nSystemNumber);
  info.nKind = (m_nFrameDeviceId == -1 || m_nPanelDeviceId == -1) ? 9 : 25;
  return info;
}

void CNX_VestraMasterControlFrameSystem::SerializeDevice(CArchive& ar) {
  CNX_DownloadableDevice::SerializeDevice(ar);
  if (ar.IsStoring()) {
    ar << kSystemSchema << static_cast<WORD>(m_nSystemNumber);
    for (std::size_t i = 0; i < m_settingsA.size(); ++i) ar << m_settingsA[i] << m_settingsB[i];
    ar << static_cast<WORD>(m_nFrameDeviceId) << static_cast<WORD>(m_nPanelDeviceId);
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, kSystemSchema, "CNX_VestraMasterControlFrameSystem")) return;
  WORD wNumber = 0;
  ar >> wNumber;
  m_nSystemNumber = wNumber;
  for (std::size_t i = 0; i < m_settingsA.size(); ++i) ar >> m_settingsA[i] >> m_settingsB[i];
  if (wSchema < 2) {
    m_nFrameDeviceId = -1;
    m_nPanelDeviceId = -1;
    return;
  }
  WORD wFrame = 0, wPanel = 0;
  ar >> wFrame >> wPanel;
  m_nFrameDeviceId = (wFrame == 0xFFFF) ? -1 : wFrame;
  m_nPanelDeviceId = (wPanel == 0xFFFF) ? -1 : wPanel;
}

int CNX_VestraMasterControlFrameSystem::GetStatusClass(int nPollStatus) {
  switch (nPollStatus) {
    case 2:
    case 3: return 0;
    case 1: return 1;
    case 5:
    case 7:
    case 8:
    case 9: return 2;
    case 4:
    case 6: return 3;
    default: return 4;
  }
}

int CNX_VestraMasterControlFrameSystem::CombinePollStatus(int nFramePollStatus, int nPanelPollStatus) {
  const int f = GetStatusClass(nFramePollStatus);
  const int p = GetStatusClass(nPanelPollStatus);
  if (f == 1 && p == 1) return 1;   // Not Found
  if (f == 1) return 12;            // Partial Found
  if (f == 3 && p == 3) return 4;   // Needs Download
  if (f == 0 && p == 0) return 2;   // OK
  if (p == 1) return 12;
  if (f == 2 || p == 2) return 13;  // System Errors
  if (f == 3 || p == 3) return 4;
  return 0;
}

int CNX_VestraMasterControlFrameSystem::UpdatePollStatus(int nFramePollStatus, int nPanelPollStatus) {
  if (m_nFrameDeviceId == -1 || m_nPanelDeviceId == -1) return -1;
  m_nPollStatus = CombinePollStatus(nFramePollStatus, nPanelPollStatus);
  return m_nPollStatus;
}

int CNX_VestraMasterControlFrameSystem::UpdatePollStatus(const CNX_DevicePollStatusLookup& lookup) {
  if (m_nFrameDeviceId == -1 || m_nPanelDeviceId == -1) return -1;
  return UpdatePollStatus(lookup.GetDevicePollStatus(m_nFrameDeviceId), lookup.GetDevicePollStatus(m_nPanelDeviceId));
}
