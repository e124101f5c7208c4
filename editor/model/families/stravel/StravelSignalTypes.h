// CStravelSignalTypes: the matrix signal types that the gateway's matrix
// map asks for, answered by the Stravel type conversions
// (CStravelTypeHelper). InstallStravelSignalTypes installs one for the
// program's life; the editor does so at start.
#pragma once

#include "editor/model/families/pindral/documents/NX_MatrixSignalTypes.h"

class CStravelSignalTypes : public CNX_MatrixSignalTypes {
 public:
  int GetInputSignalType(int nMatrixType) const override;
  int GetOutputSignalType(int nMatrixType) const override;
};

// Installs the program's one (in place of any other) and returns it.
const CStravelSignalTypes& InstallStravelSignalTypes();
