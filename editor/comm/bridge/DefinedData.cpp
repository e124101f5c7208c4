#include "editor/comm/bridge/DefinedData.h"

#include <cstring>

namespace {

bool FindIn(const std::vector<DataEntry>& list, LPCSTR lpszName, DataEntry& out) {
  if (!lpszName) return false;
  for (const DataEntry& e : list) {
    if (std::strcmp(e.strName.GetString(), lpszName) != 0) continue;
    out = e;
    return true;
  }
  return false;
}

}  // namespace

bool CDefinedData::FindDeviceType(LPCSTR lpszName, DataEntry& out) const {
  return FindIn(m_deviceTypes, lpszName, out);
}

bool CDefinedData::FindDeviceCategory(LPCSTR lpszName, DataEntry& out) const {
  return FindIn(m_deviceCategories, lpszName, out);
}
