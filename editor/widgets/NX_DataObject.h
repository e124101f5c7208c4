// CNX_DataObject: the base of the records a names-table entry can carry.
// Its one member, the kind, tells an owner what the record is (0 a plain
// data object, 1 a category-index record); the kind is never stored.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_DataObject : public CObject {
  DECLARE_SERIAL(CNX_DataObject)
 public:
  CNX_DataObject() = default;
  CNX_DataObject(const CNX_DataObject& other) : CObject(), m_nID(other.m_nID) {}
  ~CNX_DataObject() override;

  // Writes the schema word 1; reads one word and ignores it.
  void Serialize(CArchive& ar) override;

  virtual CNX_DataObject& operator=(const CNX_DataObject& other);
  virtual BOOL operator==(const CNX_DataObject& other) const;
  virtual BOOL operator!=(const CNX_DataObject& other) const { return !(*this == other); }

  int GetID() const { return m_nID; }
  void SetID(int nID) { m_nID = nID; }

 protected:
  int m_nID = 0;
};
