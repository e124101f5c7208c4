/*
 * Starts as kind 0 by an explicit SetKind in the default constructor, before a source matrix is
 * copied in; the record itself is left to SerializeMatrixKind.
 */
#include "editor/model/devices/NX_AnalogVideoMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_AnalogVideoMatrix, CNX_Matrix, 1)

CNX_AnalogVideoMatrix::CNX_AnalogVideoMatrix() {
  SetKind(kType);
}

CNX_AnalogVideoMatrix::CNX_AnalogVideoMatrix(const CNX_Matrix& other) : CNX_AnalogVideoMatrix() { Copy(other); }

CNX_AnalogVideoMatrix::~CNX_AnalogVideoMatrix() = default;

void CNX_AnalogVideoMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_AnalogVideoMatrix"); }
