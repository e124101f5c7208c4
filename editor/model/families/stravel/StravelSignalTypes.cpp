#include "editor/model/families/stravel/StravelSignalTypes.h"

#include "editor/model/families/stravel/StravelTypeHelper.h"

int CStravelSignalTypes::GetInputSignalType(int nMatrixType) const {
  return CStravelTypeHelper(nMatrixType).GetInputSignalType();
}

int CStravelSignalTypes::GetOutputSignalType(int nMatrixType) const {
  return CStravelTypeHelper(nMatrixType).GetOutputSignalType();
}

const CStravelSignalTypes& InstallStravelSignalTypes() {
  static const CStravelSignalTypes types;
  SetMatrixSignalTypes(&types);
  return types;
}
