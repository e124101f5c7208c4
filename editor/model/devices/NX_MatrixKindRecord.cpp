#include "editor/model/devices/NX_MatrixKindRecord.h"

#include "editor/model/devices/NX_Matrix.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

void SerializeMatrixKind(CNX_Matrix& matrix, CArchive& ar, LPCTSTR lpszKind) {
  if (ar.IsStoring()) {
    ar << WORD(1);
    matrix.CNX_Matrix::Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, lpszKind)) return;
  matrix.CNX_Matrix::Serialize(ar);
}
