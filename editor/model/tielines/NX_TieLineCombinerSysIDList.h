// CNX_TieLineCombinerSysIDList: one member list per combiner system (at
// most 128), filled by a routing-thread dialog while it lists the frames.
#pragma once

#include "editor/model/tielines/NX_TieLineCombinerSysID.h"
#include "editor/model/tielines/OwnedTable.h"

class CNX_TieLineCombinerSysIDList {
 public:
  static constexpr int kMaxSystems = 128;

  CNX_TieLineCombinerSysIDList();
  CNX_TieLineCombinerSysIDList(const CNX_TieLineCombinerSysIDList& other);
  virtual ~CNX_TieLineCombinerSysIDList();

  virtual CNX_TieLineCombinerSysIDList& operator=(const CNX_TieLineCombinerSysIDList& other);
  virtual BOOL operator==(const CNX_TieLineCombinerSysIDList& other) const;
  virtual BOOL operator!=(const CNX_TieLineCombinerSysIDList& other) const { return !(*this == other); }

  // The index of the system's entry (also when the entry refused the
  // member); -1 for a negative ID or when a new system does not fit.
  int AddFrame(int nSystemID, int nDeviceID, int nRole);
  CNX_TieLineCombinerSysID* FindBySystemID(int nSystemID) const;
  int GetCount() const { return m_entries.GetCount(); }
  CNX_TieLineCombinerSysID* GetAt(int nIndex) const { return m_entries.GetAt(nIndex); }
  void RemoveAll() { m_entries.RemoveAll(); }

 private:
  CNX_OwnedTable<CNX_TieLineCombinerSysID, kMaxSystems> m_entries;
};
