/*
 * Makes a matrix of kind 7: both constructors set the kind, the second then copies another matrix
 * over it, and SerializeMatrixKind handles storing and loading.
 */
#include "editor/model/devices/NX_UndeterminedMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_UndeterminedMatrix, CNX_Matrix, 1)

CNX_UndeterminedMatrix::CNX_UndeterminedMatrix() {
  SetKind(kType);
}

CNX_UndeterminedMatrix::CNX_UndeterminedMatrix(const CNX_Matrix& other) : CNX_UndeterminedMatrix() { Copy(other); }

CNX_UndeterminedMatrix::~CNX_UndeterminedMatrix() = default;

void CNX_UndeterminedMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_UndeterminedMatrix"); }
