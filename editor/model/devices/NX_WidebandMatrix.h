// CNX_WidebandMatrix: the "Multi-Rate Digital" matrix kind (type 9), drawn in palette entry 9.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_WidebandMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_WidebandMatrix)
 public:
  static constexpr int kType = 9;

  CNX_WidebandMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_WidebandMatrix(const CNX_Matrix& other);
  CNX_WidebandMatrix(const CNX_WidebandMatrix& other) : CNX_WidebandMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_WidebandMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_WidebandMatrix& operator=(const CNX_WidebandMatrix& other) = default;
};
