// CNX_DeviceListTieLineSource: a database's device list as the tie-line
// connections manager reads it.
#pragma once

#include "editor/tielines/manager/NX_TieLineDeviceSource.h"

class CNX_DeviceList;

class CNX_DeviceListTieLineSource : public CNX_TieLineDeviceSource {
 public:
  explicit CNX_DeviceListTieLineSource(const CNX_DeviceList* pList) : m_pList(pList) {}
  // The list is held as const, yet fn receives devices it may change.
  void ForEachDevice(const std::function<void(CNX_DownloadableDevice*)>& fn) const override;
  CNX_DownloadableDevice* FindDeviceByNumber(int nKind, int nNumber) const override;
  CNX_DownloadableDevice* FindDeviceByTypeAndNumber(int nType, int nNumber) const override;

 private:
  // Not owned: the list must outlive this object. Null is allowed and acts as a list without
  // devices.
  const CNX_DeviceList* m_pList;
};
