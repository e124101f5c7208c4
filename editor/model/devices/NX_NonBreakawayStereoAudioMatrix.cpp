#include "editor/model/devices/NX_NonBreakawayStereoAudioMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_NonBreakawayStereoAudioMatrix, CNX_Matrix, 1)

CNX_NonBreakawayStereoAudioMatrix::CNX_NonBreakawayStereoAudioMatrix() {
  SetKind(kType);
}

CNX_NonBreakawayStereoAudioMatrix::CNX_NonBreakawayStereoAudioMatrix(const CNX_Matrix& other) : CNX_NonBreakawayStereoAudioMatrix() { Copy(other); }

CNX_NonBreakawayStereoAudioMatrix::~CNX_NonBreakawayStereoAudioMatrix() = default;

void CNX_NonBreakawayStereoAudioMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_NonBreakawayStereoAudioMatrix"); }
