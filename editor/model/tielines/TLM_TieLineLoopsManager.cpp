#include "editor/model/tielines/TLM_TieLineLoopsManager.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_TieLineLoopsManager, CObject, 1)

TLM_TieLineLoopsManager::TLM_TieLineLoopsManager() = default;

TLM_TieLineLoopsManager::TLM_TieLineLoopsManager(const TLM_TieLineLoopsManager& other)
    : CObject(), m_loops(other.m_loops) {}

TLM_TieLineLoopsManager::~TLM_TieLineLoopsManager() = default;

TLM_TieLineLoopsManager& TLM_TieLineLoopsManager::operator=(const TLM_TieLineLoopsManager& other) {
  m_loops = other.m_loops;
  return *this;
}

int TLM_TieLineLoopsManager::AddLoop(const TLM_TieLineLoop* pLoop) {
  if (pLoop == nullptr || m_loops.IsFull() || pLoop->EntersFrameTwice()) return -1;
  for (int i = 0; i < GetCount(); ++i) {
    if (GetAt(i)->IsSameRoute(*pLoop)) return i;
  }
  return m_loops.Add(new TLM_TieLineLoop(*pLoop));
}

void TLM_TieLineLoopsManager::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "TLM_TieLineLoopsManager";
  if (ar.IsStoring()) {
    ar << kVersion << GetCount();
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  m_loops.RemoveAll();
  const int nCount = ReadCount32(ar, kMaxLoops, kClass, "loop count", 2);
  m_loops.LoadAppended(ar, nCount);
}
