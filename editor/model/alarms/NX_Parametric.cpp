/*
 * Keeps an ordered rule list and lets one sort of rule be edited apart from the rest. A Copy call
 * extracts the rules of one sort into a working set; the matching Merge call deletes that sort
 * here and inserts the edited rules where they keep the sorts in order. SortOf looks the sort up
 * from a rule's condition each time, so a Copy and its Merge depend on the same definitions. The
 * list owns its rules, and the ID pool follows it on adding and removing.
 */
#include "editor/model/alarms/NX_Parametric.h"

#include <cstring>
#include <memory>

#include "editor/model/alarms/NX_NumOperatorLookup.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_Parametric, CObject, 1)

namespace {

// The rule's sort, or -1 when its condition is no known operator.
int SortOf(const CNX_ParametricInfo& rule, const CNX_NumOperatorLookup& defs) {
  int type = -1;
  // The type is used only after a successful lookup. The -1 equals none of the operator types, so
  // such a rule fails the comparisons made by the copies, removals and searches below.
  return defs.FindNumOperator(rule.GetCondition(), type) ? type : -1;
}

}  // namespace

CNX_Parametric::CNX_Parametric() : m_name("New Param") {}

CNX_Parametric::CNX_Parametric(const CNX_Parametric& other) : CNX_Parametric() { Assign(other); }

CNX_Parametric::~CNX_Parametric() { RemoveAllRules(); }

CNX_Parametric& CNX_Parametric::Assign(const CNX_Parametric& other) {
  // Without this check, assigning a set to itself would delete the rules it is about to copy.
  if (this == &other) return *this;
  RemoveAllRules();
  m_nId = other.m_nId;
  m_name = other.m_name;
  // AddRule numbers the copies afresh, so rules 3 and 7 of the source become 0 and 1 here.
  for (POSITION pos = other.m_rules.GetHeadPosition(); pos;)
    AddRule(new CNX_ParametricInfo(*other.m_rules.GetNext(pos)));
  return *this;
}

bool CNX_Parametric::operator==(const CNX_Parametric& other) const {
  if (m_nId != other.m_nId || m_name != other.m_name || m_rules.GetCount() != other.m_rules.GetCount())
    return false;
  POSITION a = m_rules.GetHeadPosition();
  POSITION b = other.m_rules.GetHeadPosition();
  while (a && b) {
    if (*m_rules.GetNext(a) != *other.m_rules.GetNext(b)) return false;
  }
  return true;
}

void CNX_Parametric::GetName(char* pBuffer) const {
  // The extra byte copies the terminating null. The caller's buffer must have room for it: 21
  // bytes for a name of 20 characters.
  if (pBuffer) std::memcpy(pBuffer, m_name.GetString(), static_cast<std::size_t>(m_name.GetLength()) + 1);
}

void CNX_Parametric::SetName(const char* lpszName) {
  CString name(lpszName ? lpszName : "");
  m_name = name.GetLength() > kMaxNameLength ? name.Left(kMaxNameLength) : name;
}

CNX_ParametricInfo* CNX_Parametric::GetRule(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetRuleCount()) return nullptr;
  POSITION pos = m_rules.GetHeadPosition();
  // Each call walks from the head, so a loop over all rules is cheaper with GetHeadPosition and
  // GetNextRule.
  for (int i = 0; i < nIndex; ++i) m_rules.GetNext(pos);
  return m_rules.GetNext(pos);
}

CNX_ParametricInfo* CNX_Parametric::FindRule(int nId) const {
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    CNX_ParametricInfo* p = m_rules.GetNext(pos);
    if (p->GetID() == nId) return p;
  }
  return nullptr;
}

CNX_ParametricInfo* CNX_Parametric::GetNextRule(POSITION& pos) const {
  if (!pos) return nullptr;
  return m_rules.GetNext(pos);
}

int CNX_Parametric::AddRule(CNX_ParametricInfo* pRule) {
  if (!pRule) return -1;
  pRule->SetID(m_ids.AllocateID(-1));
  m_rules.AddTail(pRule);
  return pRule->GetID();
}

int CNX_Parametric::AddRuleCopy(const CNX_ParametricInfo& rule, int bKeepId) {
  auto* pCopy = new CNX_ParametricInfo(rule);
  // A kept ID is reserved so that a later allocation does not give it to another rule.
  if (bKeepId)
    m_ids.ReserveID(pCopy->GetID());
  else
    pCopy->SetID(m_ids.AllocateID(-1));
  m_rules.AddTail(pCopy);
  return pCopy->GetID();
}

int CNX_Parametric::UpdateRule(const CNX_ParametricInfo& rule) {
  CNX_ParametricInfo* p = FindRule(rule.GetID());
  if (!p) return -1;
  *p = rule;
  return p->GetID();
}

void CNX_Parametric::RemoveRule(int nId) {
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    // GetNext advances pos, so the node to remove has to be remembered beforehand.
    const POSITION at = pos;
    CNX_ParametricInfo* p = m_rules.GetNext(pos);
    if (p->GetID() == nId) {
      m_rules.RemoveAt(at);
      delete p;
      m_ids.ReleaseID(nId);
      return;
    }
  }
}

void CNX_Parametric::RemoveAllRules() {
  // The nodes still hold deleted pointers after this loop, until RemoveAll drops them.
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) delete m_rules.GetNext(pos);
  m_rules.RemoveAll();
  m_ids.ReleaseAll();
}

// ------------------------------------------------------- sorts and merges

void CNX_Parametric::CopySort(CNX_Parametric& target, const CNX_NumOperatorLookup& defs, int nType) const {
  // The target is not emptied first: rules it already holds stay in front of the copies. The
  // copies get IDs from the target's own pool, so those generally differ from the IDs in this set.
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    const CNX_ParametricInfo* p = m_rules.GetNext(pos);
    if (SortOf(*p, defs) == nType) target.AddRule(new CNX_ParametricInfo(*p));
  }
  target.m_nId = m_nId;
  target.m_name = m_name;
}

void CNX_Parametric::CopyControlRules(CNX_Parametric& target, const CNX_NumOperatorLookup& defs) const {
  CopySort(target, defs, CNX_NumOperatorLookup::kWrite);
}

void CNX_Parametric::CopyMonitorRules(CNX_Parametric& target, const CNX_NumOperatorLookup& defs) const {
  CopySort(target, defs, CNX_NumOperatorLookup::kRead);
}

void CNX_Parametric::CopyBlinkRules(CNX_Parametric& target, const CNX_NumOperatorLookup& defs) const {
  CopySort(target, defs, CNX_NumOperatorLookup::kBlink);
}

void CNX_Parametric::RemoveSort(const CNX_NumOperatorLookup& defs, int nType) {
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    CNX_ParametricInfo* p = m_rules.GetNext(pos);
    if (SortOf(*p, defs) == nType) {
      m_rules.RemoveAt(at);
      // The ID is read from the rule, so it has to be released before the rule is deleted.
      m_ids.ReleaseID(p->GetID());
      delete p;
    }
  }
}

// The caller has to tell three outcomes apart. A match returns its position with *pFound 1, no
// match returns the tail with *pFound 0, and an empty list returns nullptr with *pFound still 1.
// The position must therefore be tested before the flag.
POSITION CNX_Parametric::FindFirstOf(const CNX_NumOperatorLookup& defs, bool bBlinkToo, int* pFound) const {
  if (pFound) *pFound = 1;
  if (m_rules.IsEmpty()) return nullptr;
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    const int type = SortOf(*m_rules.GetNext(pos), defs);
    if (type == CNX_NumOperatorLookup::kWrite || (bBlinkToo && type == CNX_NumOperatorLookup::kBlink)) return at;
  }
  if (pFound) *pFound = 0;
  // The tail is itself not a match, so new rules belong after it, not before it.
  return m_rules.GetTailPosition();
}

POSITION CNX_Parametric::FindFirstControlRule(const CNX_NumOperatorLookup& defs, int* pFound) const {
  return FindFirstOf(defs, false, pFound);
}

POSITION CNX_Parametric::FindFirstBlinkOrControlRule(const CNX_NumOperatorLookup& defs, int* pFound) const {
  return FindFirstOf(defs, true, pFound);
}

void CNX_Parametric::MergeControlRules(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs) {
  // The removal frees the old rules' IDs, which the copies added next can take. Control rules come
  // last in the set, so appending is enough to keep the order.
  RemoveSort(defs, CNX_NumOperatorLookup::kWrite);
  for (POSITION pos = edited.m_rules.GetHeadPosition(); pos;) AddRuleCopy(*edited.m_rules.GetNext(pos), 0);
}

// The insertion point is searched again for each rule, which keeps the edited order. With blink
// rule B and control rule C present, monitoring rule M1 goes before B, then M2 also goes before B,
// giving M1, M2, B, C.
void CNX_Parametric::MergeBefore(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs, bool bBlinkToo) {
  for (POSITION pos = edited.m_rules.GetHeadPosition(); pos;) {
    auto* pCopy = new CNX_ParametricInfo(*edited.m_rules.GetNext(pos));
    pCopy->SetID(m_ids.AllocateID(-1));
    int found = 1;
    // Once a rule has been appended to a set without a match, it is the new tail, so the next one
    // lands after it.
    const POSITION at = FindFirstOf(defs, bBlinkToo, &found);
    if (!at)
      m_rules.AddTail(pCopy);
    else if (found)
      m_rules.InsertBefore(at, pCopy);
    else
      m_rules.InsertAfter(at, pCopy);
  }
}

void CNX_Parametric::MergeMonitorRules(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs) {
  RemoveSort(defs, CNX_NumOperatorLookup::kRead);
  // Blink rules count as a stop here, so monitoring rules land ahead of both other sorts.
  MergeBefore(edited, defs, true);
}

void CNX_Parametric::MergeBlinkRules(const CNX_Parametric& edited, const CNX_NumOperatorLookup& defs) {
  RemoveSort(defs, CNX_NumOperatorLookup::kBlink);
  // Blink rules must not count as a stop here. Each one just inserted would be the first match for
  // the next, and B1, B2 would end up as B2, B1.
  MergeBefore(edited, defs, false);
}

// ---------------------------------------------------------- re-association

void CNX_Parametric::SetFrameId(int nFrameId) {
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    CNX_ParametricInfo* p = m_rules.GetNext(pos);
    // A rule for frame 3 moves to the new frame, while one holding -1 is not tied to a frame and
    // stays so.
    if (p->GetFrameId() != -1) p->SetFrameId(nFrameId);
  }
}

void CNX_Parametric::SetMatrix(int nMatrix) {
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    CNX_ParametricInfo* p = m_rules.GetNext(pos);
    if (p->GetMatrix() != -1) p->SetMatrix(nMatrix);
  }
}

void CNX_Parametric::SetLevel(int nLevel) {
  for (POSITION pos = m_rules.GetHeadPosition(); pos;) {
    CNX_ParametricInfo* p = m_rules.GetNext(pos);
    if (p->GetLevel() != -1) p->SetLevel(nLevel);
  }
}

// ---------------------------------------------------------------- storage

void CNX_Parametric::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(m_nId);
    // Loading reads ID, name, count and rules in this same sequence, so a change to one branch
    // needs the same change in the other.
    WriteText32(ar, m_name);
    ar << static_cast<LONG>(m_rules.GetCount());
    for (POSITION pos = m_rules.GetHeadPosition(); pos;) m_rules.GetNext(pos)->Serialize(ar);
    return;
  }
  WORD schema = 0;
  // Leaving here keeps the ID, name and rules as they were, since nothing has been assigned yet.
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_Parametric")) return;
  LONG id = 0;
  ar >> id;
  m_nId = id;
  ReadText32(ar, m_name, kMaxNameLength, "CNX_Parametric", "name");
  // The old rules and their IDs are cleared before loading, so the stored IDs can be reserved
  // without meeting earlier ones.
  RemoveAllRules();
  const int n = ReadCount32(ar, 0x7FFFFFFF, "CNX_Parametric", "rule count", 57);
  for (int i = 0; i < n; ++i) {
    CNX_ParametricInfo rule;
    rule.Serialize(ar);
    // Passing 1 keeps the stored IDs, gaps included, unlike Assign, which renumbers.
    AddRuleCopy(rule, 1);
  }
}
