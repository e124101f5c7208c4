// CNX_AltrivonAllowedMatrixSizeList: allowed sizes, largest first (by
// logical inputs, then logical outputs; a size equal to an entry goes in
// front of it), each with an ID from 0-999 that the list hands out.
//
// Stored record (version 1 only): w16 1 | w16 n | n size records. Loading
// empties the list and adds each size read, so the sizes are re-sorted and
// numbered afresh in load order. More than 1000 sizes refuse the record.
//
// A copy keeps the source's order and IDs and marks those IDs used, so
// sizes added to the copy later get IDs of their own.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CNX_AltrivonAllowedMatrixSize;
class CNX_IDManager;

class CNX_AltrivonAllowedMatrixSizeList : public CObject {
 public:
  static constexpr int kMaxIDs = 1000;
  // A position of the walk: the index of the next size, or -1 at the end.
  using POSITION = int;

  CNX_AltrivonAllowedMatrixSizeList();
  CNX_AltrivonAllowedMatrixSizeList(const CNX_AltrivonAllowedMatrixSizeList& other);
  ~CNX_AltrivonAllowedMatrixSizeList() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_AltrivonAllowedMatrixSizeList& operator=(const CNX_AltrivonAllowedMatrixSizeList& other);
  // Same count, and each size equals the other's size of the same ID.
  virtual BOOL operator==(const CNX_AltrivonAllowedMatrixSizeList& other) const;
  virtual BOOL operator!=(const CNX_AltrivonAllowedMatrixSizeList& other) const { return !(*this == other); }

  // Takes the size over, gives it the lowest free ID and inserts it in
  // order; returns its ID (-1, and the size deleted, when every ID is used).
  int AddSize(CNX_AltrivonAllowedMatrixSize* pSize);
  void RemoveSize(int nID);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_sizes.size()); }
  CNX_AltrivonAllowedMatrixSize* GetSize(int nIndex) const;
  CNX_AltrivonAllowedMatrixSize* FindSizeByID(int nID) const;
  CNX_AltrivonAllowedMatrixSize* GetFirstSize(POSITION& pos) const;
  CNX_AltrivonAllowedMatrixSize* GetNextSize(POSITION& pos) const;

 private:
  std::vector<std::unique_ptr<CNX_AltrivonAllowedMatrixSize>> m_sizes;
  std::unique_ptr<CNX_IDManager> m_pIDs;
};
