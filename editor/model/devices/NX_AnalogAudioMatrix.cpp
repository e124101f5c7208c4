/*
 * Runs SetKind with 1 in the default constructor, so a matrix copied in arrives after the kind is
 * set; SerializeMatrixKind handles the record under the class name.
 */
#include "editor/model/devices/NX_AnalogAudioMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_AnalogAudioMatrix, CNX_Matrix, 1)

CNX_AnalogAudioMatrix::CNX_AnalogAudioMatrix() {
  SetKind(kType);
}

CNX_AnalogAudioMatrix::CNX_AnalogAudioMatrix(const CNX_Matrix& other) : CNX_AnalogAudioMatrix() { Copy(other); }

CNX_AnalogAudioMatrix::~CNX_AnalogAudioMatrix() = default;

void CNX_AnalogAudioMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_AnalogAudioMatrix"); }
