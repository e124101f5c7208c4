/*
 * Sets the kind's type and colour on construction and leaves the record wrapping to the shared
 * SerializeMatrixKind helper, named by class.
 */
#include "editor/model/devices/NX_HD3GMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_HD3GMatrix, CNX_Matrix, 1)

CNX_HD3GMatrix::CNX_HD3GMatrix() {
  SetKind(kType);
}

CNX_HD3GMatrix::CNX_HD3GMatrix(const CNX_Matrix& other) : CNX_HD3GMatrix() { Copy(other); }

CNX_HD3GMatrix::~CNX_HD3GMatrix() = default;

void CNX_HD3GMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_HD3GMatrix"); }
