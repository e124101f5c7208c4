// CNX_UndeterminedMatrix: the "Undetermined" matrix kind (type 7), drawn in palette entry 7.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_UndeterminedMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_UndeterminedMatrix)
 public:
  static constexpr int kType = 7;

  CNX_UndeterminedMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_UndeterminedMatrix(const CNX_Matrix& other);
  CNX_UndeterminedMatrix(const CNX_UndeterminedMatrix& other) : CNX_UndeterminedMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_UndeterminedMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_UndeterminedMatrix& operator=(const CNX_UndeterminedMatrix& other) = default;
};
