#include "editor/model/families/pindral/documents/NX_MatrixSignalTypes.h"

namespace {
const CNX_MatrixSignalTypes* g_pSignalTypes = nullptr;
}  // namespace

const CNX_MatrixSignalTypes* GetMatrixSignalTypes() { return g_pSignalTypes; }

const CNX_MatrixSignalTypes* SetMatrixSignalTypes(const CNX_MatrixSignalTypes* pTypes) {
  const CNX_MatrixSignalTypes* pOld = g_pSignalTypes;
  g_pSignalTypes = pTypes;
  return pOld;
}
