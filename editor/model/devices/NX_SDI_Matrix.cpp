#include "editor/model/devices/NX_SDI_Matrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_SDI_Matrix, CNX_Matrix, 1)

CNX_SDI_Matrix::CNX_SDI_Matrix() {
  SetKind(kType);
}

CNX_SDI_Matrix::CNX_SDI_Matrix(const CNX_Matrix& other) : CNX_SDI_Matrix() { Copy(other); }

CNX_SDI_Matrix::~CNX_SDI_Matrix() = default;

void CNX_SDI_Matrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_SDI_Matrix"); }
