/*
 * Gives the matrix kind 2 in the default constructor, which the other constructors run before
 * copying, and leaves loading and storing to SerializeMatrixKind.
 */
#include "editor/model/devices/NX_AES_EBU_Matrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_AES_EBU_Matrix, CNX_Matrix, 1)

CNX_AES_EBU_Matrix::CNX_AES_EBU_Matrix() {
  SetKind(kType);
}

CNX_AES_EBU_Matrix::CNX_AES_EBU_Matrix(const CNX_Matrix& other) : CNX_AES_EBU_Matrix() { Copy(other); }

CNX_AES_EBU_Matrix::~CNX_AES_EBU_Matrix() = default;

void CNX_AES_EBU_Matrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_AES_EBU_Matrix"); }
