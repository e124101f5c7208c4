// CNX_IDManager: hands out small non-negative IDs 0..count-1 and remembers
// which are in use. Owners keep one per kind of number (device IDs, panel
// addresses, name numbers, ...), ask it for an ID when they create an
// object, reserve the ID of an object they adopt and release it when the
// object goes.
//
// The used set is never stored: Serialize writes and reads nothing, and an
// owner that loads its objects calls ReleaseAll and then ReserveID for each
// object read. A manager made by dynamic creation has count 1000.
#pragma once

#include "common/NXTag2.h"
#include "platform/core/Object.h"

class CArchive;

class CNX_IDManager : public CObject {
  DECLARE_SERIAL(CNX_IDManager)
 public:
  CNX_IDManager();
  // nSecondCount is kept beside the count, copied and compared; owners pass
  // the count itself.
  CNX_IDManager(int nCount, int nSecondCount);
  CNX_IDManager(const CNX_IDManager& other);
  ~CNX_IDManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_IDManager& operator=(const CNX_IDManager& other);
  virtual BOOL operator==(const CNX_IDManager& other) const;
  virtual BOOL operator!=(const CNX_IDManager& other) const { return !(*this == other); }

  // The ID given out and marked used; -1 when none. A preferred ID of -1
  // means 0; a used preferred ID gives the first free ID above it (never one
  // below it); a preferred ID outside the range (other than -1) comes back
  // unchanged and nothing is marked.
  int AllocateID(int nPreferred);
  // What AllocateID would give, without marking anything.
  int FindFreeID(int nPreferred) const;
  // 1, or 0 when the ID is outside the range (nothing changes).
  int ReserveID(int nID);
  int ReleaseID(int nID);
  void ReleaseAll();
  // 1 when used; 0 when free or outside the range.
  int IsUsed(int nID) const;

  int GetCount() const { return m_nCount; }
  int GetSecondCount() const { return m_nSecondCount; }

 private:
  CNXTag2 m_used;
  int m_nCount;
  int m_nSecondCount;
};
