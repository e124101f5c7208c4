// CNX_GhostFramesList: a frame's ghost frames, at most 100, owned.
//
// Stored record, version 1 only: w16 1 | w16 count | each ghost frame's own
// record. Reading deletes the held ghost frames first; a count above 100
// refuses the record.
#pragma once

#include "editor/model/tielines/NX_GhostFrames.h"
#include "editor/model/tielines/OwnedTable.h"
#include "platform/core/Object.h"

class CArchive;

class CNX_GhostFramesList : public CObject {
  DECLARE_SERIAL(CNX_GhostFramesList)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxGhosts = 100;

  CNX_GhostFramesList();
  CNX_GhostFramesList(const CNX_GhostFramesList& other);
  ~CNX_GhostFramesList() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_GhostFramesList& operator=(const CNX_GhostFramesList& other);
  virtual BOOL operator==(const CNX_GhostFramesList& other) const { return m_ghosts.IsEqual(other.m_ghosts); }
  virtual BOOL operator!=(const CNX_GhostFramesList& other) const { return !(*this == other); }

  // Records the frame under the ghost frame of that ID (made when new): the
  // ghost frame's index, or -1 for a negative ID, a refused member or a
  // full list.
  int Add(int nGhostID, int nFrameID, int nFirstInput);
  int GetCount() const { return m_ghosts.GetCount(); }
  CNX_GhostFrames* GetAt(int nIndex) const { return m_ghosts.GetAt(nIndex); }
  // The first ghost frame whose members include the frame; -1 when none.
  int FindGhostOf(int nFrameID) const;
  void RemoveAll() { m_ghosts.RemoveAll(); }

 private:
  CNX_OwnedTable<CNX_GhostFrames, kMaxGhosts> m_ghosts;
};
