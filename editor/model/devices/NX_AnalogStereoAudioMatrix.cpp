/*
 * Sets kind 6 first and copies second, since the copying constructor delegates to the default one;
 * Serialize only passes the object, archive and class name to SerializeMatrixKind.
 */
#include "editor/model/devices/NX_AnalogStereoAudioMatrix.h"

#include "editor/model/devices/NX_MatrixKindRecord.h"

IMPLEMENT_SERIAL(CNX_AnalogStereoAudioMatrix, CNX_Matrix, 1)

CNX_AnalogStereoAudioMatrix::CNX_AnalogStereoAudioMatrix() {
  SetKind(kType);
}

CNX_AnalogStereoAudioMatrix::CNX_AnalogStereoAudioMatrix(const CNX_Matrix& other) : CNX_AnalogStereoAudioMatrix() { Copy(other); }

CNX_AnalogStereoAudioMatrix::~CNX_AnalogStereoAudioMatrix() = default;

void CNX_AnalogStereoAudioMatrix::Serialize(CArchive& ar) { SerializeMatrixKind(*this, ar, "CNX_AnalogStereoAudioMatrix"); }
