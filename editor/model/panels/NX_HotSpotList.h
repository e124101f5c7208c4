// CNX_HotSpotList: the hot spots of one hot-spot window, in insertion order,
// owned by the list, each with an ID 0-999 of the list's own ID manager.
//
// Stored record: w16 schema 1 | w16 count | each hot spot's record. Another
// schema reads nothing more. Reading empties the list first and gives the
// hot spots read fresh IDs 0, 1, 2 ... in list order, whatever was stored.
#pragma once

#include <vector>

#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_HotSpot;
class CNX_RelativePoint;

class CNX_HotSpotList : public CObject {
  DECLARE_SERIAL(CNX_HotSpotList)
 public:
  static constexpr int kMaxHotSpots = 1000;

  CNX_HotSpotList();
  CNX_HotSpotList(const CNX_HotSpotList& other);
  ~CNX_HotSpotList() override;

  void Serialize(CArchive& ar) override;
  // Holds copies of the other list's hot spots (after RemoveAll).
  virtual CNX_HotSpotList& operator=(const CNX_HotSpotList& other);
  virtual BOOL operator==(const CNX_HotSpotList& other) const;
  virtual BOOL operator!=(const CNX_HotSpotList& other) const { return !(*this == other); }

  int GetCount() const { return static_cast<int>(m_hotSpots.size()); }
  // nullptr for a position outside the list.
  CNX_HotSpot* GetAt(int nPos) const;
  // Gives the hot spot the lowest free ID and appends it; the list owns it.
  // Returns the ID, or -1 when all 1000 are taken: the hot spot is then not
  // added and stays the caller's.
  int AddHotSpot(CNX_HotSpot* pHotSpot);
  // Releases the ID of the first hot spot with it and deletes that hot spot.
  void RemoveHotSpot(int nId);
  void RemoveAll();
  BOOL HitTest(const CNX_RelativePoint& point) const;
  // The first hot spot in list order that holds the point; nullptr if none.
  CNX_HotSpot* HotSpotAt(const CNX_RelativePoint& point) const;

 private:
  std::vector<CNX_HotSpot*> m_hotSpots;
  CNX_IDManager m_ids;
};
