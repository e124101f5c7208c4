// CNX_Parametric: the rule set of one parametric key: a named, ordered list
// of rules (NX_ParametricInfo.h), monitoring rules first, then blink rules,
// then control rules. The set owns its rules and gives them IDs 0-999.
//
// A rule's sort is the type of its condition operator in the definitions
// (NX_NumOperatorLookup.h); a rule whose condition is no known operator has
// no sort: it is never copied out, never deleted by a merge and keeps its
// place.
//
// Every copy of a set renumbers its rules 0, 1, 2 ... in list order.
//
// Stored record: w16 1 | i32 ID | i32 name length n + n bytes | i32 rule
// count | the rules. Read on its own, a set keeps the stored rule IDs. A
// stored name longer than 20 characters is read whole and cut to 20.
// Another schema reads nothing more (an archive error in a database file).
#pragma once

#include "editor/model/logicaldb/NX_IDManager.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
class CNX_NumOperatorLookup;
class CNX_ParametricInfo;

class CNX_Parametric : public CObject {
  DECLARE_SERIAL(CNX_Parametric)
 public:
  static constexpr int kMaxNameLength = 20;

  CNX_Parametric();
  CNX_Parametric(const CNX_Parametric& other);
  ~CNX_Parametric() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_Parametric& operator=(const CNX_Parametric& other) { return Assign(other); }
  // ID, name, and the rules pairwise in order.
  virtual bool operator==(const CNX_Parametric& other) const;
  virtual bool operator!=(const CNX_Parametric& other) const { return !(*this == other); }
  // Removes the rules, copies ID and name, then adds copies of the other's
  // rules with fresh IDs 0, 1, 2 ...
  CNX_Parametric& Assign(const CNX_Parametric& other);

  int GetId() const { return m_nId; }
  void SetId(int nId) { m_nId = nId; }
  void GetName(char* pBuffer) const;
  CString GetName() const { return m_name; }
  // Keeps the first 20 characters.
  void SetName(const char* lpszName);

  int GetRuleCount() const { return static_cast<int>(m_rules.GetCount()); }
  // The rule at a 0-based position; nullptr outside.
  CNX_ParametricInfo* GetRule(int nIndex) const;
  CNX_ParametricInfo* GetRuleAt(int nIndex) const { return GetRule(nIndex); }
  CNX_ParametricInfo* FindRule(int nId) const;
  POSITION GetHeadPosition() const { return m_rules.GetHeadPosition(); }
  CNX_ParametricInfo* GetNextRule(POSITION& pos) const;

  // Takes the rule over, gives it the lowest free ID, appends it; the ID.
  int AddRule(CNX_ParametricInfo* pRule);
  // Appends a copy: with bKeepId it keeps its ID (marked used), else the
  // lowest free ID. Returns the copy's ID.
  int AddRuleCopy(const CNX_ParametricInfo& rule, int bKeepId);
  // Assigns into the rule with the same ID; the ID, or -1.
  int UpdateRule(const CNX_ParametricInfo& rule);
  void RemoveRule(int nId);
  void RemoveAllRules();

  // Copies of this set's rules of one sort into the working set target,
  // which then takes this set's ID and name.
  void CopyControlRules(CNX_Parametric& target, const CNX_NumOperatorLookup& defs) const;
  void CopyMonitorRules(CNX_Parametric& target, const CNX_NumOperatorLookup& defs) const;
  void CopyBlinkRules(CNX_Parametric& target, const CNX_NumOperatorLookup& defs) const;
  // Replaces this set's rules of one sort by copies of the edited set's,
  // keeping the order monitoring, blink, control.
  void MergeControlRules(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs);
  void MergeMonitorRules(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs);
  void MergeBlinkRules(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs);
  // The first control (blink or control) rule; when there is none *pFound
  // becomes 0 and the last rule's position is returned; nullptr for an
  // empty set (*pFound stays 1).
  POSITION FindFirstControlRule(const CNX_NumOperatorLookup& defs, int* pFound) const;
  POSITION FindFirstBlinkOrControlRule(const CNX_NumOperatorLookup& defs, int* pFound) const;

  // Re-association: rules naming a frame (matrix, level) get the new one;
  // rules holding -1 keep it.
  void SetFrameId(int nFrameId);
  void SetMatrix(int nMatrix);
  void SetLevel(int nLevel);

 private:
  void CopySort(CNX_Parametric& target, const CNX_NumOperatorLookup& defs, int nType) const;
  void RemoveSort(const CNX_NumOperatorLookup& defs, int nType);
  void MergeBefore(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs, bool bBlinkToo);
  POSITION FindFirstOf(const CNX_NumOperatorLookup& defs, bool bBlinkToo, int* pFound) const;

  int m_nId = -1;
  CString m_name;
  CList<CNX_ParametricInfo*, CNX_ParametricInfo*> m_rules;
  CNX_IDManager m_ids{1000, 1000};
};
