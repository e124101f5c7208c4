/*
 * Holds one program-wide relay pointer without owning it; the setter swaps and never deletes.
 */
#include "editor/base/utilities/CopyDataRelay.h"

namespace {
CCopyDataRelay* g_pRelay = nullptr;
}  // namespace

CCopyDataRelay* GetCopyDataRelay() { return g_pRelay; }

CCopyDataRelay* SetCopyDataRelay(CCopyDataRelay* pRelay) {
  CCopyDataRelay* pPrevious = g_pRelay;
  g_pRelay = pRelay;
  return pPrevious;
}
