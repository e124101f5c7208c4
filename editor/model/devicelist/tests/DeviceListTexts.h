// Devices and the device tree in comparable form, for the tests that save a
// device list somewhere and read it back: a device's record as the device
// file holds it, and the tree's nodes in pre-order.
#pragma once

#include <string>
#include <vector>

#include "editor/model/devices/DeviceTree.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace devicetexts {

// A device's record as the device file holds it.
inline std::string DeviceRecord(CNX_DownloadableDevice& device) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    device.SerializeDevice(ar);
    ar.Close();
  }
  return std::string(reinterpret_cast<const char*>(file.GetData()), static_cast<std::size_t>(file.GetLength()));
}

// The tree in pre-order: depth, kind, label and ID of each node.
inline std::vector<std::string> TreeRows(const CDeviceTree& tree) {
  std::vector<std::string> out;
  for (const CDeviceTree::Node* p = tree.GetRoot(); p; p = CDeviceTree::NextPreOrder(p))
    out.push_back(std::to_string(CDeviceTree::Depth(p)) + " " + std::to_string(p->item.m_nKind) + " " +
                  p->item.m_strLabel.str() + " #" + std::to_string(p->item.m_nID));
  return out;
}

}  // namespace devicetexts
