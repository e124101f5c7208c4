/*
 * Owns a set of hot spots through raw pointers and keeps their IDs in step with an ID manager. Hot
 * spots arrive through AddHotSpot, by copying or by reading, and removing one releases its ID and
 * deletes it. Hit tests walk the list from the front, so insertion order decides between
 * overlapping areas.
 */
#include "editor/model/panels/NX_HotSpotList.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_HotSpotList, CObject, 1)

namespace {
// The smallest stored hot spot (schema 1, empty name): the bound a stored
// count is checked against.
constexpr UINT kMinStoredHotSpot = 2 + 2 + 2 + 34 + 8;
}  // namespace

CNX_HotSpotList::CNX_HotSpotList() : m_ids(kMaxHotSpots, kMaxHotSpots) {}
CNX_HotSpotList::CNX_HotSpotList(const CNX_HotSpotList& other) : CObject(), m_ids(kMaxHotSpots, kMaxHotSpots) {
  *this = other;
}
CNX_HotSpotList::~CNX_HotSpotList() { RemoveAll(); }

CNX_HotSpotList& CNX_HotSpotList::operator=(const CNX_HotSpotList& other) {
  // Without this test RemoveAll would delete the very hot spots about to be copied.
  if (this == &other) return *this;
  RemoveAll();
  for (const CNX_HotSpot* p : other.m_hotSpots) {
    m_hotSpots.push_back(new CNX_HotSpot(*p));
    // The copy keeps the source's IDs, gaps included, and marks them as taken for later additions.
    // Equality needs this too, because hot spots compare their IDs.
    m_ids.ReserveID(p->GetId());
  }
  return *this;
}

BOOL CNX_HotSpotList::operator==(const CNX_HotSpotList& other) const {
  if (m_hotSpots.size() != other.m_hotSpots.size()) return FALSE;
  for (size_t i = 0; i < m_hotSpots.size(); ++i)
    if (*m_hotSpots[i] != *other.m_hotSpots[i]) return FALSE;
  return TRUE;
}

CNX_HotSpot* CNX_HotSpotList::GetAt(int nPos) const {
  if (nPos < 0 || nPos >= GetCount()) return nullptr;
  return m_hotSpots[static_cast<size_t>(nPos)];
}

int CNX_HotSpotList::AddHotSpot(CNX_HotSpot* pHotSpot) {
  if (!pHotSpot) return -1;
  const int id = m_ids.AllocateID(-1);
  // The hot spot has not been touched yet, so on -1 the caller still owns it unchanged.
  if (id < 0 || id >= kMaxHotSpots) return -1;
  pHotSpot->SetId(id);
  m_hotSpots.push_back(pHotSpot);
  return id;
}

void CNX_HotSpotList::RemoveHotSpot(int nId) {
  for (auto it = m_hotSpots.begin(); it != m_hotSpots.end(); ++it) {
    if ((*it)->GetId() != nId) continue;
    m_ids.ReleaseID(nId);
    delete *it;
    m_hotSpots.erase(it);
    // The erase has invalidated the iterator, so the loop must end here.
    return;
  }
}

void CNX_HotSpotList::RemoveAll() {
  for (CNX_HotSpot* p : m_hotSpots) {
    m_ids.ReleaseID(p->GetId());
    delete p;
  }
  m_hotSpots.clear();
  m_ids.ReleaseAll();
}

BOOL CNX_HotSpotList::HitTest(const CNX_RelativePoint& point) const { return HotSpotAt(point) != nullptr; }

CNX_HotSpot* CNX_HotSpotList::HotSpotAt(const CNX_RelativePoint& point) const {
  for (CNX_HotSpot* p : m_hotSpots)
    if (p->Contains(point)) return p;
  return nullptr;
}

void CNX_HotSpotList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_hotSpots.size());
    for (CNX_HotSpot* p : m_hotSpots) p->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_HotSpotList")) return;
  // kMinStoredHotSpot comes to 48 bytes, so a count of 10 stands for at least 480 bytes of
  // records.
  const int count = ReadCount16(ar, kMaxHotSpots, "CNX_HotSpotList", "count", kMinStoredHotSpot);
  // Comes after the schema check, so a record that is not accepted leaves the current hot spots in
  // place.
  RemoveAll();
  for (int i = 0; i < count; ++i) {
    auto hotSpot = std::make_unique<CNX_HotSpot>();
    hotSpot->Serialize(ar);
    // Once added, the hot spot belongs to the list, so the unique_ptr must let go of it; if not
    // added, it is deleted here. Stored IDs 0, 4 and 7 come back as 0, 1 and 2.
    if (AddHotSpot(hotSpot.get()) >= 0) hotSpot.release();
  }
}
