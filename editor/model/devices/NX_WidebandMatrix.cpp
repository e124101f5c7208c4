/*
 * Makes a matrix of kind 9: the copying constructor runs the default one before Copy, and
 * SerializeMatrixKind does the storing and loading.
 */
#include "editor/model/devices/NX_WidebandMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_WidebandMatrix, CNX_Matrix, 1)

CNX_WidebandMatrix::CNX_WidebandMatrix() {
  SetKind(kType);
}

CNX_WidebandMatrix::CNX_WidebandMatrix(const CNX_Matrix& other) : CNX_WidebandMatrix() { Copy(other); }

CNX_WidebandMatrix::~CNX_WidebandMatrix() = default;

void CNX_WidebandMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_WidebandMatrix"); }
