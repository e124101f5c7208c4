// CNX_HighDefinitionMatrix: the "High Definition" matrix kind (type 3), drawn in palette entry 3.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_HighDefinitionMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_HighDefinitionMatrix)
 public:
  static constexpr int kType = 3;

  CNX_HighDefinitionMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_HighDefinitionMatrix(const CNX_Matrix& other);
  CNX_HighDefinitionMatrix(const CNX_HighDefinitionMatrix& other) : CNX_HighDefinitionMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_HighDefinitionMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_HighDefinitionMatrix& operator=(const CNX_HighDefinitionMatrix& other) = default;
};
