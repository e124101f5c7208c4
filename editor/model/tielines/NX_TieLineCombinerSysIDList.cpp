/*
 * Groups frames by combiner system, creating a system's entry when its first frame is added.
 * AddFrame searches before it creates, so frames added through it share one entry per system ID.
 */
#include "editor/model/tielines/NX_TieLineCombinerSysIDList.h"

#include <memory>

CNX_TieLineCombinerSysIDList::CNX_TieLineCombinerSysIDList() = default;

CNX_TieLineCombinerSysIDList::CNX_TieLineCombinerSysIDList(const CNX_TieLineCombinerSysIDList& other)
    : m_entries(other.m_entries) {}

CNX_TieLineCombinerSysIDList::~CNX_TieLineCombinerSysIDList() = default;

CNX_TieLineCombinerSysIDList& CNX_TieLineCombinerSysIDList::operator=(const CNX_TieLineCombinerSysIDList& other) {
  m_entries = other.m_entries;
  return *this;
}

BOOL CNX_TieLineCombinerSysIDList::operator==(const CNX_TieLineCombinerSysIDList& other) const {
  return m_entries.IsEqual(other.m_entries);
}

int CNX_TieLineCombinerSysIDList::AddFrame(int nSystemID, int nDeviceID, int nRole) {
  if (nSystemID < 0 || nDeviceID < 0) return -1;
  for (int i = 0; i < GetCount(); ++i) {
    if (GetAt(i)->GetSystemID() == nSystemID) {
      // The result is ignored: the system's index is returned even if the frame was already a
      // member or the entry is full.
      GetAt(i)->AddFrame(nDeviceID, nRole);
      return i;
    }
  }
  // Checked after the search, so existing systems can still gain members when the list is full.
  if (m_entries.IsFull()) return -1;
  auto pEntry = std::make_unique<CNX_TieLineCombinerSysID>();
  pEntry->SetSystemID(nSystemID);
  pEntry->AddFrame(nDeviceID, nRole);
  return m_entries.Add(pEntry.release());
}

CNX_TieLineCombinerSysID* CNX_TieLineCombinerSysIDList::FindBySystemID(int nSystemID) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetAt(i)->GetSystemID() == nSystemID) return GetAt(i);
  }
  return nullptr;
}
