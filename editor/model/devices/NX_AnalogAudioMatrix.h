// CNX_AnalogAudioMatrix: the "Analog Mono Audio" matrix kind (type 1), drawn in palette entry 1.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_AnalogAudioMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_AnalogAudioMatrix)
 public:
  static constexpr int kType = 1;

  CNX_AnalogAudioMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_AnalogAudioMatrix(const CNX_Matrix& other);
  CNX_AnalogAudioMatrix(const CNX_AnalogAudioMatrix& other) : CNX_AnalogAudioMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_AnalogAudioMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_AnalogAudioMatrix& operator=(const CNX_AnalogAudioMatrix& other) = default;
};
