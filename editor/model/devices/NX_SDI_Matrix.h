// CNX_SDI_Matrix: the "SDI" matrix kind (type 4), drawn in palette entry 4.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_SDI_Matrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_SDI_Matrix)
 public:
  static constexpr int kType = 4;

  CNX_SDI_Matrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_SDI_Matrix(const CNX_Matrix& other);
  CNX_SDI_Matrix(const CNX_SDI_Matrix& other) : CNX_SDI_Matrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_SDI_Matrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_SDI_Matrix& operator=(const CNX_SDI_Matrix& other) = default;
};
