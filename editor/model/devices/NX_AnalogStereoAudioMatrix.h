// CNX_AnalogStereoAudioMatrix: the "Analog Stereo Audio" matrix kind (type 6), drawn in palette entry 6.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_AnalogStereoAudioMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_AnalogStereoAudioMatrix)
 public:
  static constexpr int kType = 6;

  CNX_AnalogStereoAudioMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_AnalogStereoAudioMatrix(const CNX_Matrix& other);
  CNX_AnalogStereoAudioMatrix(const CNX_AnalogStereoAudioMatrix& other) : CNX_AnalogStereoAudioMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_AnalogStereoAudioMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_AnalogStereoAudioMatrix& operator=(const CNX_AnalogStereoAudioMatrix& other) = default;
};
