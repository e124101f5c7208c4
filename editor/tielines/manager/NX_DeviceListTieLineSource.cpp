/*
 * Answers tie-line device queries by passing them on to a device list. Without a list the walk
 * calls nothing and both lookups give null.
 */
#include "editor/tielines/manager/NX_DeviceListTieLineSource.h"

#include "editor/devices/list/NX_DeviceList.h"

void CNX_DeviceListTieLineSource::ForEachDevice(const std::function<void(CNX_DownloadableDevice*)>& fn) const {
  if (m_pList == nullptr) return;
  // GetNextDevice moves pos on before fn runs, so the walk already stands past the device that fn
  // receives.
  for (POSITION pos = m_pList->GetHeadPosition(); pos != nullptr;) fn(m_pList->GetNextDevice(pos));
}

CNX_DownloadableDevice* CNX_DeviceListTieLineSource::FindDeviceByNumber(int nKind, int nNumber) const {
  return m_pList != nullptr ? m_pList->FindDeviceByNumber(nKind, nNumber) : nullptr;
}

CNX_DownloadableDevice* CNX_DeviceListTieLineSource::FindDeviceByTypeAndNumber(int nType, int nNumber) const {
  return m_pList != nullptr ? m_pList->FindDeviceByTypeAndNumber(nType, nNumber) : nullptr;
}
