// CNX_NonBreakawayStereoAudioMatrix: the "Stereo Audio" matrix kind (type 10), drawn in palette entry 10.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_NonBreakawayStereoAudioMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_NonBreakawayStereoAudioMatrix)
 public:
  static constexpr int kType = 10;

  CNX_NonBreakawayStereoAudioMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_NonBreakawayStereoAudioMatrix(const CNX_Matrix& other);
  CNX_NonBreakawayStereoAudioMatrix(const CNX_NonBreakawayStereoAudioMatrix& other) : CNX_NonBreakawayStereoAudioMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_NonBreakawayStereoAudioMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_NonBreakawayStereoAudioMatrix& operator=(const CNX_NonBreakawayStereoAudioMatrix& other) = default;
};
