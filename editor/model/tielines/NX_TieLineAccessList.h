// CNX_TieLineAccessList: the incoming tie lines (their input records)
// through which one group of a frame's remote inputs can be reached, ordered
// by connection number; equal numbers stand in the order added. The records
// belong to the frame's input lists: the access list only refers to them.
// Access lists are rebuilt by the frame's remote-input access manager and
// never stored: Serialize writes and reads nothing.
#pragma once

#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CNX_TieLineIN;

class CNX_TieLineAccessList : public CObject {
  DECLARE_SERIAL(CNX_TieLineAccessList)
 public:
  static constexpr int kMaxReferences = 1024;

  CNX_TieLineAccessList();
  CNX_TieLineAccessList(const CNX_TieLineAccessList& other);
  ~CNX_TieLineAccessList() override;

  void Serialize(CArchive& ar) override;
  // Copies the ID and the references: both lists then refer to the same
  // records.
  virtual CNX_TieLineAccessList& operator=(const CNX_TieLineAccessList& other);
  virtual BOOL operator==(const CNX_TieLineAccessList& other) const;
  virtual BOOL operator!=(const CNX_TieLineAccessList& other) const { return !(*this == other); }

  int GetID() const { return m_nID; }
  void SetID(int nID) { m_nID = nID; }
  // Inserts in connection-number order; the slot taken, or -1 for a null
  // record or a full list.
  int Add(CNX_TieLineIN* pRecord);
  int GetCount() const { return static_cast<int>(m_references.size()); }
  CNX_TieLineIN* GetAt(int nIndex) const;
  // Same count and, slot by slot, equal records (the IDs are not compared).
  BOOL HasSameReferences(const CNX_TieLineAccessList& other) const;
  // Forgets the references; no record is deleted.
  void RemoveAll() { m_references.clear(); }

 private:
  int m_nID = -1;
  std::vector<CNX_TieLineIN*> m_references;
};
