// CNX_HD3GMatrix: the "HD 3G" matrix kind (type 11), drawn in palette entry 11.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_HD3GMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_HD3GMatrix)
 public:
  static constexpr int kType = 11;

  CNX_HD3GMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_HD3GMatrix(const CNX_Matrix& other);
  CNX_HD3GMatrix(const CNX_HD3GMatrix& other) : CNX_HD3GMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_HD3GMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_HD3GMatrix& operator=(const CNX_HD3GMatrix& other) = default;
};
