#include "editor/model/devices/NX_DataRouterMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_DataRouterMatrix, CNX_Matrix, 1)

CNX_DataRouterMatrix::CNX_DataRouterMatrix() {
  SetKind(kType);
  SetDataRouterType(1);
}

CNX_DataRouterMatrix::CNX_DataRouterMatrix(const CNX_Matrix& other) : CNX_DataRouterMatrix() { Copy(other); }

CNX_DataRouterMatrix::~CNX_DataRouterMatrix() = default;

void CNX_DataRouterMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_DataRouterMatrix"); }
