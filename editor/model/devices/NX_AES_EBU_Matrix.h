// CNX_AES_EBU_Matrix: the "AES EBU" matrix kind (type 2), drawn in palette entry 2.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_AES_EBU_Matrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_AES_EBU_Matrix)
 public:
  static constexpr int kType = 2;

  CNX_AES_EBU_Matrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_AES_EBU_Matrix(const CNX_Matrix& other);
  CNX_AES_EBU_Matrix(const CNX_AES_EBU_Matrix& other) : CNX_AES_EBU_Matrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_AES_EBU_Matrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_AES_EBU_Matrix& operator=(const CNX_AES_EBU_Matrix& other) = default;
};
