// CDeviceTreeItem: one item of the device tree the main window shows: a
// folder (kind 1: the root, the folders of the device kinds and folders the
// user adds) or a link to a device (kind 2, labelled with the device ID in
// decimal). The ID comes from the tree's ID pool; the root has ID 0. A new
// item has ID -1, kind -1 and an empty label.
//
// Stored record, schema 1: w16 1 | i32 ID | i32 kind | label (counted
// string). Another schema word reads nothing more.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;

class CDeviceTreeItem {
 public:
  static constexpr WORD kSchema = 1;
  enum Kind { kFolder = 1, kDevice = 2 };

  CDeviceTreeItem() = default;
  CDeviceTreeItem(int nID, int nKind, const CString& label) : m_nID(nID), m_nKind(nKind), m_strLabel(label) {}
  CDeviceTreeItem(const CDeviceTreeItem& other) = default;
  ~CDeviceTreeItem() = default;
  CDeviceTreeItem& operator=(const CDeviceTreeItem& other) = default;

  void Serialize(CArchive& ar);

  int m_nID = -1;
  int m_nKind = -1;
  CString m_strLabel;
};
