/*
 * Stores a tree item as schema word, ID, kind and label, and reads the fields back in that order.
 */
#include "editor/model/devices/DeviceTreeItem.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

void CDeviceTreeItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_nID << m_nKind << m_strLabel;
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 1, "CDeviceTreeItem")) return;
  ar >> m_nID >> m_nKind >> m_strLabel;
}
