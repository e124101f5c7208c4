/*
 * Sets the kind's type and colour on construction and delegates its stored record to
 * SerializeMatrixKind.
 */
#include "editor/model/devices/NX_HighDefinitionMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_HighDefinitionMatrix, CNX_Matrix, 1)

CNX_HighDefinitionMatrix::CNX_HighDefinitionMatrix() {
  SetKind(kType);
}

// Copy also takes over the type, so building from a type 4 matrix leaves 4 here.
CNX_HighDefinitionMatrix::CNX_HighDefinitionMatrix(const CNX_Matrix& other) : CNX_HighDefinitionMatrix() { Copy(other); }

CNX_HighDefinitionMatrix::~CNX_HighDefinitionMatrix() = default;

void CNX_HighDefinitionMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_HighDefinitionMatrix"); }
