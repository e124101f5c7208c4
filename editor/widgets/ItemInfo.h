// CItemInfo: the base of the records the editor shows as rows of its list
// controls (alarms, trap addresses, matrix rows, tie-line connections and
// the like). It gives each record an identifier and the virtual copy and
// compare operations that derived records replace for their own fields.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;

// One list row's record: an identifier, -1 when the record has none.
class CItemInfo : public CObject {
  DECLARE_SERIAL(CItemInfo)

 public:
  CItemInfo();
  explicit CItemInfo(int nID);
  CItemInfo(const CItemInfo& other);
  ~CItemInfo() override;

  // Writes and reads nothing of its own: derived records store their
  // fields (the identifier is given by the list that holds the record).
  void Serialize(CArchive& ar) override;

  // Copies the identifier.
  virtual CItemInfo& operator=(const CItemInfo& other);
  // Equal when the identifiers are equal.
  virtual BOOL operator==(const CItemInfo& other) const;
  virtual BOOL operator!=(const CItemInfo& other) const;

  int GetID() const { return m_nID; }
  void SetID(int nID) { m_nID = nID; }

 protected:
  int m_nID;
};
