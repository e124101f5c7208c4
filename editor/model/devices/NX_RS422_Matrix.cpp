#include "editor/model/devices/NX_RS422_Matrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_RS422_Matrix, CNX_Matrix, 1)

CNX_RS422_Matrix::CNX_RS422_Matrix() {
  SetKind(kType);
}

CNX_RS422_Matrix::CNX_RS422_Matrix(const CNX_Matrix& other) : CNX_RS422_Matrix() { Copy(other); }

CNX_RS422_Matrix::~CNX_RS422_Matrix() = default;

void CNX_RS422_Matrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_RS422_Matrix"); }
