/*
 * Keeps a tie-line network in three bounded tables (connections, frame entries, combiner systems),
 * answers queries by scanning them in order, and loads or stores them through an archive. An ID
 * allocator is kept in step with the connection table on add, remove, clear and load. The loop
 * search is a derived layer: FindLoops turns same-level connections into links, PruneLinks thins
 * them, and SearchLoopsFrom walks the rest and hands closed routes to the loops manager. Links and
 * loops do not follow later changes to the connections, so FindLoops must run again after an edit.
 */
#include "editor/model/tielines/TLM_TieLineConnectionsManager.h"

#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TLM_TieLineFrameIDs.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_TieLineConnectionsManager, CObject, 1)

namespace {
constexpr LPCTSTR kTlmTieLineConnectionsManagerClass = "TLM_TieLineConnectionsManager";
// The mode value by which GetPrimaryFrames selects entries; entries with other modes are passed
// over.
constexpr int kPrimaryMode = 2;
}  // namespace

// The allocators are sized by the same constants as the tables they serve, so a change of a table
// limit carries over to its IDs.
TLM_TieLineConnectionsManager::TLM_TieLineConnectionsManager()
    : m_pConnectionIDs(std::make_unique<CNX_IDManager>(kMaxConnections, kMaxConnections)),
      m_pFrameInfoIDs(std::make_unique<CNX_IDManager>(kMaxFrameInfos, kMaxFrameInfos)),
      m_pLoops(std::make_unique<TLM_TieLineLoopsManager>()) {}

// Delegates to the default constructor first, because operator= writes through the allocator
// pointers and they must already exist.
TLM_TieLineConnectionsManager::TLM_TieLineConnectionsManager(const TLM_TieLineConnectionsManager& other)
    : TLM_TieLineConnectionsManager() {
  *this = other;
}

// Defaulted here and not in the header, where CNX_IDManager is only forward-declared: the
// unique_ptr members need the complete type to delete it.
TLM_TieLineConnectionsManager::~TLM_TieLineConnectionsManager() = default;

TLM_TieLineConnectionsManager& TLM_TieLineConnectionsManager::operator=(const TLM_TieLineConnectionsManager& other) {
  if (this == &other) return *this;
  m_connections = other.m_connections;
  *m_pConnectionIDs = *other.m_pConnectionIDs;
  m_frameInfos = other.m_frameInfos;
  *m_pFrameInfoIDs = *other.m_pFrameInfoIDs;
  m_systems = other.m_systems;
  return *this;
}

// The ID allocators, links and loops are left out, so two models with equal tables are equal even
// if one has run a loop search and the other has not.
BOOL TLM_TieLineConnectionsManager::operator==(const TLM_TieLineConnectionsManager& other) const {
  return m_connections.IsEqual(other.m_connections) && m_frameInfos.IsEqual(other.m_frameInfos) &&
         m_systems.IsEqual(other.m_systems);
}

int TLM_TieLineConnectionsManager::WriteToFile(LPCTSTR lpszPath) const {
  if (lpszPath == nullptr) return 0;
  auto* pThis = const_cast<TLM_TieLineConnectionsManager*>(this);  // storing changes nothing
  return WriteStoredFile(lpszPath, [&](CArchive& ar) { pThis->Serialize(ar); }) == kStoredFileOk ? 1 : 0;
}

// ------------------------------------------------------------ connections

int TLM_TieLineConnectionsManager::AddConnection(TLM_TieLineConnection* pConnection) {
  // On failure the connection is not taken over: the caller still owns it, unlike a system refused
  // by AddCombinerSystem. Fullness is tested before an ID is allocated, so a refused connection
  // does not use one up.
  if (pConnection == nullptr || m_connections.IsFull()) return -1;
  const int nID = m_pConnectionIDs->AllocateID(-1);
  if (nID < 0) return -1;
  pConnection->SetConnectionID(nID);
  // The count before the add is the slot the connection is about to get: with 3 held, the new one
  // has index 3.
  pConnection->SetIndex(GetConnectionCount());
  return m_connections.Add(pConnection);
}

BOOL TLM_TieLineConnectionsManager::RemoveConnectionAt(int nIndex) {
  const TLM_TieLineConnection* pConnection = GetConnectionAt(nIndex);
  if (pConnection == nullptr) return FALSE;
  // The ID has to be read and released first, because the next step deletes the connection.
  m_pConnectionIDs->ReleaseID(pConnection->GetConnectionID());
  m_connections.RemoveAtMovingLast(nIndex);
  // With 5 held, removing index 1 brings the former index 4 into slot 1, and its own index must
  // follow. When the last connection was the one removed, the slot is now past the end and there
  // is nothing to renumber.
  if (TLM_TieLineConnection* pMoved = GetConnectionAt(nIndex)) pMoved->SetIndex(nIndex);
  return TRUE;
}

BOOL TLM_TieLineConnectionsManager::RemoveConnectionByID(int nConnectionID) {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    // Returning at once matters: the removal reorders the table, so the scan could not simply go
    // on.
    if (GetConnectionAt(i)->GetConnectionID() == nConnectionID) return RemoveConnectionAt(i);
  }
  return FALSE;
}

TLM_TieLineConnection* TLM_TieLineConnectionsManager::FindConnectionByID(int nConnectionID) const {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    if (GetConnectionAt(i)->GetConnectionID() == nConnectionID) return GetConnectionAt(i);
  }
  return nullptr;
}

// Table and allocator are emptied together; otherwise the IDs of deleted connections would stay
// taken and later adds would run out early.
void TLM_TieLineConnectionsManager::RemoveAllConnections() {
  m_connections.RemoveAll();
  m_pConnectionIDs->ReleaseAll();
}

// ------------------------------------------------------------ frame entries

int TLM_TieLineConnectionsManager::AddFrameInfo(int nFrameID, int nCombinerSystemID, int nTieLineMode,
                                                LPCTSTR lpszName) {
  // A frame already listed keeps its entry as it is: the system, mode and name passed in are
  // ignored. The lookup comes before the full test, so known frames are still found when the table
  // is full.
  for (int i = 0; i < GetFrameInfoCount(); ++i) {
    if (GetFrameInfoAt(i)->GetFrameID() == nFrameID) return i;
  }
  if (m_frameInfos.IsFull()) return -1;
  return m_frameInfos.Add(new TLM_TieLineFrameInfo(nFrameID, nCombinerSystemID, nTieLineMode, lpszName));
}

TLM_TieLineFrameInfo* TLM_TieLineConnectionsManager::FindFrameInfo(int nFrameID) const {
  for (int i = 0; i < GetFrameInfoCount(); ++i) {
    if (GetFrameInfoAt(i)->GetFrameID() == nFrameID) return GetFrameInfoAt(i);
  }
  return nullptr;
}

void TLM_TieLineConnectionsManager::RemoveAllFrameInfos() {
  m_frameInfos.RemoveAll();
  m_pFrameInfoIDs->ReleaseAll();
}

// ------------------------------------------------------------ combiner systems

int TLM_TieLineConnectionsManager::AddCombinerSystem(TLM_CombinerSystem* pSystem) {
  if (pSystem == nullptr) return -1;
  // Owns the given system from here on, so the replace and table-full returns delete it.
  std::unique_ptr<TLM_CombinerSystem> pGiven(pSystem);
  for (int i = 0; i < GetCombinerSystemCount(); ++i) {
    // With systems 3 and 7 held, giving another 7 overwrites the values at index 1 and returns 1.
    // The held object stays in place, so pointers to it remain valid.
    if (GetCombinerSystemAt(i)->GetSystemID() == pGiven->GetSystemID()) {
      *GetCombinerSystemAt(i) = *pGiven;
      return i;
    }
  }
  // Must come before release(): once released, a system that found no slot would have no owner.
  if (m_systems.IsFull()) return -1;
  return m_systems.Add(pGiven.release());
}

TLM_CombinerSystem* TLM_TieLineConnectionsManager::FindCombinerSystem(int nSystemID) const {
  for (int i = 0; i < GetCombinerSystemCount(); ++i) {
    if (GetCombinerSystemAt(i)->GetSystemID() == nSystemID) return GetCombinerSystemAt(i);
  }
  return nullptr;
}

// ------------------------------------------------------------ queries

TLM_TieLineConnection* TLM_TieLineConnectionsManager::FindConnection(const TLM_TieLineConnection& pattern) const {
  // The wildcard works one way: -1 in the pattern matches whatever the connection holds, but a
  // connection's own -1 is matched only by a pattern of -1.
  auto matches = [](int nPattern, int nValue) { return nPattern == -1 || nPattern == nValue; };
  for (int i = 0; i < GetConnectionCount(); ++i) {
    TLM_TieLineConnection* p = GetConnectionAt(i);
    if (matches(pattern.GetConnectionNumber(), p->GetConnectionNumber()) &&
        matches(pattern.GetSourceFrameID(), p->GetSourceFrameID()) &&
        matches(pattern.GetSourceLevel(), p->GetSourceLevel()) &&
        matches(pattern.GetOutputNumber(), p->GetOutputNumber()) &&
        matches(pattern.GetDestinationFrameID(), p->GetDestinationFrameID()) &&
        matches(pattern.GetDestinationLevel(), p->GetDestinationLevel()) &&
        matches(pattern.GetInputNumber(), p->GetInputNumber()) &&
        matches(pattern.GetCombinerSystemID(), p->GetCombinerSystemID())) {
      return p;
    }
  }
  return nullptr;
}

// Shared step of the FindNext... iterators, which looks one match ahead. With matches at 2 and 5,
// a position of -1 returns connection 2 and sets the position to 5; the next call returns 5 and
// sets -1. Callers must stop on -1, since passing it in again restarts from the beginning. The
// position is a plain index, so removing connections between calls can skip or repeat matches.
template <class Match>
TLM_TieLineConnection* TLM_TieLineConnectionsManager::FindNextMatching(int& nPosition, Match match) const {
  int nFound = -1;
  for (int i = nPosition < 0 ? 0 : nPosition; i < GetConnectionCount(); ++i) {
    if (match(*GetConnectionAt(i))) {
      nFound = i;
      break;
    }
  }
  // Set before the look-ahead, so both "nothing found" and "that was the last match" leave -1.
  nPosition = -1;
  if (nFound < 0) return nullptr;
  for (int j = nFound + 1; j < GetConnectionCount(); ++j) {
    if (match(*GetConnectionAt(j))) {
      nPosition = j;
      break;
    }
  }
  return GetConnectionAt(nFound);
}

TLM_TieLineConnection* TLM_TieLineConnectionsManager::FindNextBetweenFrames(int nSourceFrameID,
                                                                            int nDestinationFrameID,
                                                                            int& nPosition) const {
  // -1 stands for no frame here; without this test it would match connections whose frame IDs are
  // unset.
  if (nSourceFrameID == -1 || nDestinationFrameID == -1) {
    nPosition = -1;
    return nullptr;
  }
  return FindNextMatching(nPosition, [&](const TLM_TieLineConnection& c) {
    return c.GetSourceFrameID() == nSourceFrameID && c.GetDestinationFrameID() == nDestinationFrameID;
  });
}

TLM_TieLineConnection* TLM_TieLineConnectionsManager::FindNextBetweenFramesOnLevel(int nSourceFrameID,
                                                                                   int nDestinationFrameID,
                                                                                   int nSourceLevel,
                                                                                   int& nPosition) const {
  if (nSourceFrameID == -1 || nDestinationFrameID == -1) {
    nPosition = -1;
    return nullptr;
  }
  return FindNextMatching(nPosition, [&](const TLM_TieLineConnection& c) {
    return c.GetSourceFrameID() == nSourceFrameID && c.GetDestinationFrameID() == nDestinationFrameID &&
           c.GetSourceLevel() == nSourceLevel;
  });
}

// Unlike the frame iterators this has no test for -1: that system ID returns the connections whose
// combiner system is -1.
TLM_TieLineConnection* TLM_TieLineConnectionsManager::FindNextOfCombinerSystem(int nSystemID, int& nPosition) const {
  return FindNextMatching(nPosition,
                          [&](const TLM_TieLineConnection& c) { return c.GetCombinerSystemID() == nSystemID; });
}

// Looks at connections on every level; CollectHeadFrames depends on that.
BOOL TLM_TieLineConnectionsManager::HasDestinationFrame(int nFrameID) const {
  for (int i = 0; i < GetConnectionCount(); ++i) {
    if (GetConnectionAt(i)->GetDestinationFrameID() == nFrameID) return TRUE;
  }
  return FALSE;
}

// Asks the frame entries, not the connections, so a system used only by connections is not found.
BOOL TLM_TieLineConnectionsManager::HasFrameOfCombinerSystem(int nSystemID) const {
  for (int i = 0; i < GetFrameInfoCount(); ++i) {
    if (GetFrameInfoAt(i)->GetCombinerSystemID() == nSystemID) return TRUE;
  }
  return FALSE;
}

// A null buffer or a capacity of 0 or less gives 0. A result equal to nCapacity can mean that
// further primary frames were left out.
int TLM_TieLineConnectionsManager::GetPrimaryFrames(int* pFrameIDs, int nCapacity, int nSystemID) const {
  int n = 0;
  for (int i = 0; i < GetFrameInfoCount() && pFrameIDs != nullptr && n < nCapacity; ++i) {
    const TLM_TieLineFrameInfo* pInfo = GetFrameInfoAt(i);
    if (pInfo->GetCombinerSystemID() == nSystemID && pInfo->GetTieLineMode() == kPrimaryMode) {
      pFrameIDs[n++] = pInfo->GetFrameID();
    }
  }
  return n;
}

// The list is emptied first but its value is not reset: if no head is found, the value from before
// the call remains.
void TLM_TieLineConnectionsManager::CollectHeadFrames(TLM_TieLineFrameIDs& frames, int nLevel) const {
  frames.RemoveAll();
  BOOL bAny = FALSE;
  for (int i = 0; i < GetConnectionCount(); ++i) {
    const TLM_TieLineConnection* p = GetConnectionAt(i);
    // With 1->2 and 2->3 on the level, only frame 1 is a head. An arrival on a different level
    // also disqualifies a frame, because HasDestinationFrame ignores levels.
    if (p->GetSourceLevel() != nLevel || HasDestinationFrame(p->GetSourceFrameID())) continue;
    if (frames.Find(p->GetSourceFrameID()) >= 0) continue;
    if (frames.Add(p->GetSourceFrameID()) >= 0) bAny = TRUE;
  }
  if (bAny) frames.SetValue(-2);
}

// ------------------------------------------------------------ loops

int TLM_TieLineConnectionsManager::AddLink(int nFromFrameID, int nToFrameID, int nLevel) {
  // Parallel tie lines collapse: two connections from frame 1 to frame 2 on level 0 give one link,
  // and the second call returns the index of the first. A new link beyond kMaxLinks gives -1.
  const TLM_TieLineLink link{nFromFrameID, nToFrameID, nLevel};
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    if (m_links[i] == link) return static_cast<int>(i);
  }
  if (GetLinkCount() >= kMaxLinks) return -1;
  m_links.push_back(link);
  return GetLinkCount() - 1;
}

TLM_TieLineLink TLM_TieLineConnectionsManager::GetLinkAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetLinkCount()) return TLM_TieLineLink{};
  return m_links[static_cast<std::size_t>(nIndex)];
}

// Shrinks the table before the recursive search. Levels are ignored here, so a link may survive
// that is in no loop on its own level, and so may a link joining two separate loops;
// SearchLoopsFrom sorts those out. Link order is not kept.
void TLM_TieLineConnectionsManager::PruneLinks() {
  // A link that no link enters, or that leads nowhere further, is in no loop.
  auto prune = [this](auto isDeadEnd) {
    // Repeats until a full scan removes nothing, since each removal can turn a neighbour into a
    // dead end. In 1->2, 2->3, 3->4 with no way back, dropping 1->2 leaves 2->3 without an entry,
    // and so on.
    for (BOOL bRemoved = TRUE; bRemoved;) {
      bRemoved = FALSE;
      for (std::size_t i = 0; i < m_links.size(); ++i) {
        if (!isDeadEnd(m_links[i])) continue;
        m_links[i] = m_links.back();
        m_links.pop_back();
        bRemoved = TRUE;
        // The scan restarts because the last link now sits in slot i, and links already passed may
        // have become dead ends.
        break;
      }
    }
  };
  prune([this](const TLM_TieLineLink& link) {
    for (const TLM_TieLineLink& other : m_links) {
      if (other.nToFrameID == link.nFromFrameID) return false;
    }
    return true;
  });
  // One run of each pass is enough: a link removed here leads to a frame that no link leaves, so
  // no remaining link loses its entry.
  prune([this](const TLM_TieLineLink& link) {
    for (const TLM_TieLineLink& other : m_links) {
      if (other.nFromFrameID == link.nToFrameID) return false;
    }
    return true;
  });
}

// Rebuilds links and loops from scratch. The result belongs to this object and is emptied by the
// next call. The frame entries must be filled beforehand, as the searches start only from frames
// listed there.
TLM_TieLineLoopsManager* TLM_TieLineConnectionsManager::FindLoops() {
  m_pLoops->RemoveAll();
  m_links.clear();
  for (int i = 0; i < GetConnectionCount(); ++i) {
    const TLM_TieLineConnection* p = GetConnectionAt(i);
    // A loop stays on one level, so connections that change level are not turned into links.
    if (p->GetSourceLevel() == p->GetDestinationLevel()) {
      AddLink(p->GetSourceFrameID(), p->GetDestinationFrameID(), p->GetSourceLevel());
    }
  }
  PruneLinks();
  for (int f = 0; f < GetFrameInfoCount(); ++f) {
    const int nFrameID = GetFrameInfoAt(f)->GetFrameID();
    // Levels 0 to 15 are searched, each with a route of its own, and only where a link still
    // leaves the frame after pruning.
    for (int nLevel = 0; nLevel < 16; ++nLevel) {
      BOOL bLeaves = FALSE;
      for (const TLM_TieLineLink& link : m_links) {
        if (link.nFromFrameID == nFrameID && link.nLevel == nLevel) bLeaves = TRUE;
      }
      if (!bLeaves) continue;
      TLM_TieLineLoop loop(nFrameID, nLevel);
      SearchLoopsFrom(nFrameID, loop);
    }
  }
  return m_pLoops.get();
}

// Depth-first walk that extends the route one link at a time, on the level of the loop. Each call
// leaves the route as it found it, which lets the caller try its next link. It ends because a link
// already in the route is not followed again and the route length is capped by AddLink.
void TLM_TieLineConnectionsManager::SearchLoopsFrom(int nFrameID, TLM_TieLineLoop& loop) {
  // The links are read by index: the table does not change during a search.
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    const TLM_TieLineLink link = m_links[i];
    if (link.nFromFrameID != nFrameID || link.nLevel != loop.GetLevel()) continue;
    // The route has already left the target frame. If that is the start, the loop is closed and
    // recorded; otherwise the frame may be passed again, but only over a link not yet in the
    // route.
    if (loop.HoldsLinkLeaving(link.nToFrameID)) {
      if (link.nToFrameID == loop.GetStartFrameID()) {
        if (loop.AddLink(link) < 0) continue;
        m_pLoops->AddLoop(&loop);
        // Takes the closing link off again, so that the remaining links of this frame are tried
        // from the same route.
        loop.RemoveLastLink();
        continue;
      }
      if (loop.HoldsLink(link)) continue;
    }
    if (loop.AddLink(link) < 0) continue;
    SearchLoopsFrom(link.nToFrameID, loop);
    loop.RemoveLastLink();
  }
}

// ------------------------------------------------------------ the file

void TLM_TieLineConnectionsManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << GetConnectionCount();
    for (int i = 0; i < GetConnectionCount(); ++i) GetConnectionAt(i)->Serialize(ar);
    ar << GetFrameInfoCount();
    for (int i = 0; i < GetFrameInfoCount(); ++i) GetFrameInfoAt(i)->Serialize(ar);
    ar << GetCombinerSystemCount();
    for (int i = 0; i < GetCombinerSystemCount(); ++i) GetCombinerSystemAt(i)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  // A refused version returns before anything is cleared, so the model keeps its contents.
  if (!ReadSchema16(ar, wVersion, 1, kVersion, kTlmTieLineConnectionsManagerClass, "version")) return;
  RemoveAllConnections();
  const int nConnections = ReadCount32(ar, kMaxConnections, kTlmTieLineConnectionsManagerClass, "connection count", 2);
  for (int i = 0; i < nConnections; ++i) {
    // Held by unique_ptr while it is read, so an exception from the archive does not leak it.
    auto pConnection = std::make_unique<TLM_TieLineConnection>();
    pConnection->Serialize(ar);
    pConnection->SetIndex(i);
    // Marks the loaded ID as taken, so that a later AddConnection does not hand it out a second
    // time.
    m_pConnectionIDs->ReserveID(pConnection->GetConnectionID());
    m_connections.Add(pConnection.release());
  }
  // Cleared outside the version test: a version 1 file has no frame entries, and those of the
  // previous model must not remain. The systems below are treated the same way.
  RemoveAllFrameInfos();
  if (wVersion >= 2) {
    const int nFrames = ReadCount32(ar, kMaxFrameInfos, kTlmTieLineConnectionsManagerClass, "frame entry count", 2);
    for (int i = 0; i < nFrames; ++i) {
      auto pInfo = std::make_unique<TLM_TieLineFrameInfo>();
      pInfo->Serialize(ar);
      m_pFrameInfoIDs->ReserveID(pInfo->GetFrameID());
      m_frameInfos.Add(pInfo.release());
    }
  }
  RemoveAllCombinerSystems();
  if (wVersion >= 3) {
    const int nSystems =
        ReadCount32(ar, kMaxCombinerSystems, kTlmTieLineConnectionsManagerClass, "combiner system count", 2);
    m_systems.LoadAppended(ar, nSystems);
  }
}
