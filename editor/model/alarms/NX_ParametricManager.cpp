/*
 * Owns a list of heap-allocated rule sets and keeps an ID allocator in step with it. Sets enter
 * either by handing over a pointer or as a copy, and leave by deletion or by detaching, which
 * passes ownership back to the caller. Assignment and loading both empty the list first and then
 * refill it through AddParametricCopy with the IDs kept. Lookups scan the list from the head.
 */
#include "editor/model/alarms/NX_ParametricManager.h"

#include "editor/model/alarms/NX_Parametric.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ParametricManager, CObject, 1)

CNX_ParametricManager::CNX_ParametricManager() = default;

CNX_ParametricManager::CNX_ParametricManager(const CNX_ParametricManager& other) : CObject() { *this = other; }

CNX_ParametricManager::~CNX_ParametricManager() { RemoveAllParametrics(); }

CNX_ParametricManager& CNX_ParametricManager::operator=(const CNX_ParametricManager& other) {
  // Without this test, self-assignment would delete the very sets it is about to copy.
  if (this == &other) return *this;
  RemoveAllParametrics();
  for (POSITION pos = other.m_sets.GetHeadPosition(); pos;) AddParametricCopy(*other.m_sets.GetNext(pos), 1);
  return *this;
}

bool CNX_ParametricManager::operator==(const CNX_ParametricManager& other) const {
  if (m_sets.GetCount() != other.m_sets.GetCount()) return false;
  POSITION a = m_sets.GetHeadPosition();
  POSITION b = other.m_sets.GetHeadPosition();
  while (a && b) {
    if (*m_sets.GetNext(a) != *other.m_sets.GetNext(b)) return false;
  }
  return true;
}

POSITION CNX_ParametricManager::FindPosition(int nId) const {
  for (POSITION pos = m_sets.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the position of the set being tested has to be saved before the
    // call.
    const POSITION at = pos;
    if (m_sets.GetNext(pos)->GetId() == nId) return at;
  }
  return nullptr;
}

CNX_Parametric* CNX_ParametricManager::FindParametric(int nId) const {
  POSITION at = FindPosition(nId);
  return at ? m_sets.GetNext(at) : nullptr;
}

CNX_Parametric* CNX_ParametricManager::GetNextParametric(POSITION& pos) const {
  if (!pos) return nullptr;
  return m_sets.GetNext(pos);
}

int CNX_ParametricManager::AddParametric(CNX_Parametric* pSet) {
  if (!pSet) return -1;
  // The set's previous ID is overwritten, so callers must use the returned one.
  pSet->SetId(m_ids.AllocateID(-1));
  m_sets.AddTail(pSet);
  return pSet->GetId();
}

int CNX_ParametricManager::AddParametricCopy(const CNX_Parametric& set, int bKeepId) {
  auto* pCopy = new CNX_Parametric(set);
  if (bKeepId)
    m_ids.ReserveID(pCopy->GetId());
  else
    pCopy->SetId(m_ids.AllocateID(-1));
  m_sets.AddTail(pCopy);
  return pCopy->GetId();
}

int CNX_ParametricManager::UpdateParametric(const CNX_Parametric& set) {
  // The assignment goes into the existing object, so its place in the list and pointers to it stay
  // valid.
  CNX_Parametric* p = FindParametric(set.GetId());
  if (!p) return -1;
  *p = set;
  return p->GetId();
}

CNX_Parametric* CNX_ParametricManager::DetachParametric(int nId) {
  const POSITION at = FindPosition(nId);
  if (!at) return nullptr;
  // GetNext advances its argument, hence the second variable: the original position is still
  // needed for RemoveAt. The ID is free again afterwards, though the detached set still carries
  // it.
  POSITION pos = at;
  CNX_Parametric* p = m_sets.GetNext(pos);
  m_sets.RemoveAt(at);
  m_ids.ReleaseID(nId);
  return p;
}

// An unknown ID yields nullptr, and deleting that does nothing.
void CNX_ParametricManager::RemoveParametric(int nId) { delete DetachParametric(nId); }

void CNX_ParametricManager::RemoveAllParametrics() {
  // The list holds bare pointers, so RemoveAll would drop the nodes without destroying the sets;
  // they are deleted first.
  for (POSITION pos = m_sets.GetHeadPosition(); pos;) delete m_sets.GetNext(pos);
  m_sets.RemoveAll();
  m_ids.ReleaseAll();
}

// The frame goes to the sets present now; the manager does not remember it, so a set added later
// is not affected. SetMatrix and SetLevel work the same way.
void CNX_ParametricManager::AssociateWithFrame(int nFrameId) {
  for (POSITION pos = m_sets.GetHeadPosition(); pos;) m_sets.GetNext(pos)->SetFrameId(nFrameId);
}

void CNX_ParametricManager::SetMatrix(int nMatrix) {
  for (POSITION pos = m_sets.GetHeadPosition(); pos;) m_sets.GetNext(pos)->SetMatrix(nMatrix);
}

void CNX_ParametricManager::SetLevel(int nLevel) {
  for (POSITION pos = m_sets.GetHeadPosition(); pos;) m_sets.GetNext(pos)->SetLevel(nLevel);
}

void CNX_ParametricManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(m_sets.GetCount());
    for (POSITION pos = m_sets.GetHeadPosition(); pos;) m_sets.GetNext(pos)->Serialize(ar);
    return;
  }
  WORD schema = 0;
  // The schema is checked before anything is removed, so that a refused record leaves the current
  // sets in place.
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_ParametricManager")) return;
  RemoveAllParametrics();
  // A set is at least its schema, ID, name length and rule count.
  const int n = ReadCount32(ar, 0x7FFFFFFF, "CNX_ParametricManager", "set count", 14);
  for (int i = 0; i < n; ++i) {
    // A fresh local set per pass keeps one record's data out of the next; the list receives a heap
    // copy of it.
    CNX_Parametric set;
    set.Serialize(ar);
    AddParametricCopy(set, 1);
  }
}
