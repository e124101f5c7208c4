// CDefinedData: the router service's lists of device types and device
// categories, as the workstation software's service supplies them. The
// service is not on this system, so the lists stay as the bridge fills them
// (empty unless it does).
#pragma once

#include <vector>

#include "platform/core/String.h"

// One entry of a defined-data list: list number, the service's id, the
// name the lookups compare, a second text and a spare word.
struct DataEntry {
  int nList = 0;
  int nId = 0;
  CString strName;
  CString strText;
  int nSpare = 0;
};

class CDefinedData {
 public:
  void SetDeviceTypes(std::vector<DataEntry> entries) { m_deviceTypes = std::move(entries); }
  void SetDeviceCategories(std::vector<DataEntry> entries) { m_deviceCategories = std::move(entries); }
  // The first entry whose name equals the text (same bytes), copied out;
  // false when there is none.
  bool FindDeviceType(LPCSTR lpszName, DataEntry& out) const;
  bool FindDeviceCategory(LPCSTR lpszName, DataEntry& out) const;

 private:
  std::vector<DataEntry> m_deviceTypes;
  std::vector<DataEntry> m_deviceCategories;
};
