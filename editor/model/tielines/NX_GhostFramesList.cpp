/*
 * Keeps one ghost frame per ghost ID when filled through Add, which either extends the matching
 * entry or creates a new one. Storage and ownership are left to the table, and Serialize hands
 * each entry its own part of the record.
 */
#include "editor/model/tielines/NX_GhostFramesList.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_GhostFramesList, CObject, 1)

CNX_GhostFramesList::CNX_GhostFramesList() = default;

CNX_GhostFramesList::CNX_GhostFramesList(const CNX_GhostFramesList& other) : CObject(), m_ghosts(other.m_ghosts) {}

CNX_GhostFramesList::~CNX_GhostFramesList() = default;

CNX_GhostFramesList& CNX_GhostFramesList::operator=(const CNX_GhostFramesList& other) {
  m_ghosts = other.m_ghosts;
  return *this;
}

int CNX_GhostFramesList::Add(int nGhostID, int nFrameID, int nFirstInput) {
  if (nGhostID < 0 || nFrameID < 0) return -1;
  for (int i = 0; i < GetCount(); ++i) {
    CNX_GhostFrames* pGhost = GetAt(i);
    if (pGhost->GetGhostID() != nGhostID) continue;
    // A frame that is already a member counts as success, and its new first input is ignored. If
    // the member is refused, the search ends here rather than starting a second ghost frame with
    // the same ID.
    if (pGhost->FindMember(nFrameID) < 0 && pGhost->AddMember(nFrameID, nFirstInput) < 0) return -1;
    return i;
  }
  // Checked before anything is allocated, so the table has room when it takes over the pointer
  // below.
  if (m_ghosts.IsFull()) return -1;
  auto pGhost = std::make_unique<CNX_GhostFrames>();
  pGhost->SetGhostID(nGhostID);
  // Cannot be refused, because the new ghost frame is still empty.
  pGhost->AddMember(nFrameID, nFirstInput);
  return m_ghosts.Add(pGhost.release());
}

int CNX_GhostFramesList::FindGhostOf(int nFrameID) const {
  if (nFrameID < 0) return -1;
  for (int i = 0; i < GetCount(); ++i) {
    if (GetAt(i)->FindMember(nFrameID) >= 0) return i;
  }
  return -1;
}

void CNX_GhostFramesList::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_GhostFramesList";
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<WORD>(GetCount());
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  m_ghosts.RemoveAll();
  const int nCount = ReadCount16(ar, kMaxGhosts, kClass, "count", 2);
  for (int i = 0; i < nCount; ++i) {
    auto pGhost = std::make_unique<CNX_GhostFrames>();
    pGhost->Serialize(ar);
    m_ghosts.Add(pGhost.release());
  }
}
