// TLM_TieLineConnectionsManager: the picture of a database's tie-line
// network written to the tie-line connections file ("<database>.mln"): the
// connections (at most 5120, each with a connection ID 0..5119 of its own),
// every frame a connection touches (at most 512) and every combiner system
// (at most 8, unique by ID). An analysis part works on the connections in
// memory: the links between frames, the loop search and a few queries; it
// is never written.
//
// File layout, version 3 (a reader accepts 1-3; version 1 has connections
// only, version 2 no combiner systems), little-endian, no class records:
//   w16 3 | i32 N | N connections | i32 F | F frame entries |
//   i32 C | C combiner systems
// The editor writes the file and never reads it; the reader here serves the
// tests and refuses counts above the tables (and cuts names to 20).
#pragma once

#include <memory>
#include <vector>

#include "editor/model/tielines/OwnedTable.h"
#include "editor/model/tielines/TLM_CombinerSystem.h"
#include "editor/model/tielines/TLM_TieLineConnection.h"
#include "editor/model/tielines/TLM_TieLineFrameInfo.h"
#include "editor/model/tielines/TLM_TieLineLoop.h"
#include "editor/model/tielines/TLM_TieLineLoopsManager.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_IDManager;
class TLM_TieLineFrameIDs;

class TLM_TieLineConnectionsManager : public CObject {
  DECLARE_SERIAL(TLM_TieLineConnectionsManager)
 public:
  static constexpr WORD kVersion = 3;
  static constexpr int kMaxConnections = 5120;
  static constexpr int kMaxFrameInfos = 512;
  static constexpr int kMaxCombinerSystems = 8;
  static constexpr int kMaxLinks = 256;

  TLM_TieLineConnectionsManager();
  TLM_TieLineConnectionsManager(const TLM_TieLineConnectionsManager& other);
  ~TLM_TieLineConnectionsManager() override;

  void Serialize(CArchive& ar) override;
  // Deep copy of the connections, frame entries, systems and both ID
  // allocators (not the links and loops).
  virtual TLM_TieLineConnectionsManager& operator=(const TLM_TieLineConnectionsManager& other);
  // Connections, frame entries and combiner systems, in order.
  virtual BOOL operator==(const TLM_TieLineConnectionsManager& other) const;
  virtual BOOL operator!=(const TLM_TieLineConnectionsManager& other) const { return !(*this == other); }

  // Writes the model to the file through an archive with a 4096-byte
  // buffer; the old file stays when the write fails. 1 written, 0 not.
  int WriteToFile(LPCTSTR lpszPath) const;

  // ---- connections
  // Gives the connection the lowest free ID and its index and takes it;
  // the index, or -1 for no connection or a full table.
  int AddConnection(TLM_TieLineConnection* pConnection);
  int GetConnectionCount() const { return m_connections.GetCount(); }
  TLM_TieLineConnection* GetConnectionAt(int nIndex) const { return m_connections.GetAt(nIndex); }
  // Frees the ID and deletes the connection; the last one moves into the
  // slot and takes its index.
  BOOL RemoveConnectionAt(int nIndex);
  BOOL RemoveConnectionByID(int nConnectionID);
  TLM_TieLineConnection* FindConnectionByID(int nConnectionID) const;
  void RemoveAllConnections();

  // ---- frame entries
  // The index of the frame's entry, appended when new (name cut to 20);
  // -1 when 512 are held.
  int AddFrameInfo(int nFrameID, int nCombinerSystemID, int nTieLineMode, LPCTSTR lpszName);
  int GetFrameInfoCount() const { return m_frameInfos.GetCount(); }
  TLM_TieLineFrameInfo* GetFrameInfoAt(int nIndex) const { return m_frameInfos.GetAt(nIndex); }
  TLM_TieLineFrameInfo* FindFrameInfo(int nFrameID) const;
  void RemoveAllFrameInfos();

  // ---- combiner systems
  // Takes the system: a held system of the same ID takes its values (the
  // given one is deleted) and its index is returned; otherwise appended.
  // With 8 held and none of that ID the system is deleted: -1.
  int AddCombinerSystem(TLM_CombinerSystem* pSystem);
  int GetCombinerSystemCount() const { return m_systems.GetCount(); }
  TLM_CombinerSystem* GetCombinerSystemAt(int nIndex) const { return m_systems.GetAt(nIndex); }
  TLM_CombinerSystem* FindCombinerSystem(int nSystemID) const;
  // The last system moves into the slot.
  BOOL RemoveCombinerSystemAt(int nIndex) { return m_systems.RemoveAtMovingLast(nIndex); }
  void RemoveAllCombinerSystems() { m_systems.RemoveAll(); }

  // ---- analysis
  // The first connection equal to the template in connection number, both
  // frames, both levels, output, input and combiner system; -1 in the
  // template matches anything.
  TLM_TieLineConnection* FindConnection(const TLM_TieLineConnection& pattern) const;
  // Iterators: a position of -1 starts at the first match; the call gives
  // the connection at the position and moves the position to the next
  // match, -1 after the last.
  TLM_TieLineConnection* FindNextBetweenFrames(int nSourceFrameID, int nDestinationFrameID, int& nPosition) const;
  TLM_TieLineConnection* FindNextBetweenFramesOnLevel(int nSourceFrameID, int nDestinationFrameID, int nSourceLevel,
                                                      int& nPosition) const;
  TLM_TieLineConnection* FindNextOfCombinerSystem(int nSystemID, int& nPosition) const;
  BOOL HasDestinationFrame(int nFrameID) const;
  BOOL HasFrameOfCombinerSystem(int nSystemID) const;
  // The frame IDs of the system's "Primary" entries, up to nCapacity; their
  // number.
  int GetPrimaryFrames(int* pFrameIDs, int nCapacity, int nSystemID) const;
  // The source frames of the level's connections at which no connection
  // arrives, each once; the list's value becomes -2 when any were found.
  void CollectHeadFrames(TLM_TieLineFrameIDs& frames, int nLevel) const;
  // Lists every loop of tie lines on a level; returns the loops manager.
  TLM_TieLineLoopsManager* FindLoops();

  // The link table of the last loop search.
  int AddLink(int nFromFrameID, int nToFrameID, int nLevel);
  int GetLinkCount() const { return static_cast<int>(m_links.size()); }
  TLM_TieLineLink GetLinkAt(int nIndex) const;
  void PruneLinks();
  TLM_TieLineLoopsManager* GetLoopsManager() const { return m_pLoops.get(); }

 private:
  template <class Match>
  TLM_TieLineConnection* FindNextMatching(int& nPosition, Match match) const;
  void SearchLoopsFrom(int nFrameID, TLM_TieLineLoop& loop);

  CNX_OwnedTable<TLM_TieLineConnection, kMaxConnections> m_connections;
  std::unique_ptr<CNX_IDManager> m_pConnectionIDs;
  CNX_OwnedTable<TLM_TieLineFrameInfo, kMaxFrameInfos> m_frameInfos;
  std::unique_ptr<CNX_IDManager> m_pFrameInfoIDs;
  std::vector<TLM_TieLineLink> m_links;
  std::unique_ptr<TLM_TieLineLoopsManager> m_pLoops;
  CNX_OwnedTable<TLM_CombinerSystem, kMaxCombinerSystems> m_systems;
};
