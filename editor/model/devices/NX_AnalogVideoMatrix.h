// CNX_AnalogVideoMatrix: the "Analog Video" matrix kind (type 0), drawn in palette entry 0.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_AnalogVideoMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_AnalogVideoMatrix)
 public:
  static constexpr int kType = 0;

  CNX_AnalogVideoMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_AnalogVideoMatrix(const CNX_Matrix& other);
  CNX_AnalogVideoMatrix(const CNX_AnalogVideoMatrix& other) : CNX_AnalogVideoMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_AnalogVideoMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_AnalogVideoMatrix& operator=(const CNX_AnalogVideoMatrix& other) = default;
};
