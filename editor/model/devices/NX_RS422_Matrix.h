// CNX_RS422_Matrix: the "RS422" matrix kind (type 5), drawn in palette entry 5.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_RS422_Matrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_RS422_Matrix)
 public:
  static constexpr int kType = 5;

  CNX_RS422_Matrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_RS422_Matrix(const CNX_Matrix& other);
  CNX_RS422_Matrix(const CNX_RS422_Matrix& other) : CNX_RS422_Matrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_RS422_Matrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_RS422_Matrix& operator=(const CNX_RS422_Matrix& other) = default;
};
