// CNX_ParametricManager: the parametric rule sets of one control panel, in
// order; the manager owns them and gives them IDs 0-999.
//
// Stored record: w16 1 | i32 count | the sets' own records (no class
// information). Loading replaces every set; each keeps its stored ID and
// its rules are renumbered 0, 1, 2 ... Another schema leaves the manager as
// it was (an archive error in a database file).
#pragma once

#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CArchive;
class CNX_Parametric;

class CNX_ParametricManager : public CObject {
  DECLARE_SERIAL(CNX_ParametricManager)
 public:
  CNX_ParametricManager();
  CNX_ParametricManager(const CNX_ParametricManager& other);
  ~CNX_ParametricManager() override;

  void Serialize(CArchive& ar) override;
  // Replaces every set with copies of the other's, IDs kept.
  virtual CNX_ParametricManager& operator=(const CNX_ParametricManager& other);
  // The counts and the sets pairwise in order.
  virtual bool operator==(const CNX_ParametricManager& other) const;
  virtual bool operator!=(const CNX_ParametricManager& other) const { return !(*this == other); }

  int GetCount() const { return static_cast<int>(m_sets.GetCount()); }
  CNX_Parametric* FindParametric(int nId) const;
  CNX_Parametric* GetParametric(int nId) const { return FindParametric(nId); }
  POSITION GetHeadPosition() const { return m_sets.GetHeadPosition(); }
  CNX_Parametric* GetNextParametric(POSITION& pos) const;

  // Takes the set over, gives it the lowest free ID, appends it; the ID.
  int AddParametric(CNX_Parametric* pSet);
  // Appends a copy (rules renumbered): with bKeepId it keeps its ID (marked
  // used), else the lowest free ID. Returns the copy's ID.
  int AddParametricCopy(const CNX_Parametric& set, int bKeepId);
  // Assigns into the set with the same ID; the ID, or -1.
  int UpdateParametric(const CNX_Parametric& set);
  void RemoveParametric(int nId);
  // Unlinks the set and frees its ID; the caller owns it. nullptr if none.
  CNX_Parametric* DetachParametric(int nId);
  void RemoveAllParametrics();

  // Re-association of every set's rules.
  void AssociateWithFrame(int nFrameId);
  void SetMatrix(int nMatrix);
  void SetLevel(int nLevel);

 private:
  POSITION FindPosition(int nId) const;

  CList<CNX_Parametric*, CNX_Parametric*> m_sets;
  CNX_IDManager m_ids{1000, 1000};
};
