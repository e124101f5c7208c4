// TLM_TieLineLoopsManager: the loops the model's loop search found, at most
// 5000, owned, each route once.
//
// Its own archive (in no file): w16 1 | i32 loop count | the loops.
#pragma once

#include "editor/model/tielines/OwnedTable.h"
#include "editor/model/tielines/TLM_TieLineLoop.h"
#include "platform/core/Object.h"

class CArchive;

class TLM_TieLineLoopsManager : public CObject {
  DECLARE_SERIAL(TLM_TieLineLoopsManager)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxLoops = 5000;

  TLM_TieLineLoopsManager();
  TLM_TieLineLoopsManager(const TLM_TieLineLoopsManager& other);
  ~TLM_TieLineLoopsManager() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_TieLineLoopsManager& operator=(const TLM_TieLineLoopsManager& other);
  virtual BOOL operator==(const TLM_TieLineLoopsManager& other) const { return m_loops.IsEqual(other.m_loops); }
  virtual BOOL operator!=(const TLM_TieLineLoopsManager& other) const { return !(*this == other); }

  // Stores a copy of the loop: its index, the index of a stored loop of the
  // same route, or -1 for no loop, a full table or a loop that enters a
  // frame twice.
  int AddLoop(const TLM_TieLineLoop* pLoop);
  int GetCount() const { return m_loops.GetCount(); }
  TLM_TieLineLoop* GetAt(int nIndex) const { return m_loops.GetAt(nIndex); }
  void RemoveAll() { m_loops.RemoveAll(); }

 private:
  CNX_OwnedTable<TLM_TieLineLoop, kMaxLoops> m_loops;
};
