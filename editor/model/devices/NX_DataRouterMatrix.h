// CNX_DataRouterMatrix: the "Data Router" matrix kind (type 8), drawn in palette entry 8. It starts as data router type 1.
// Its record: w16 1, then the matrix record; any other word reads nothing
// more (an archive error in a database file).
#pragma once

#include "editor/model/devices/NX_Matrix.h"

class CNX_DataRouterMatrix : public CNX_Matrix {
  DECLARE_SERIAL(CNX_DataRouterMatrix)
 public:
  static constexpr int kType = 8;

  CNX_DataRouterMatrix();
  // The defaults, then a copy of the matrix, whatever its type.
  explicit CNX_DataRouterMatrix(const CNX_Matrix& other);
  CNX_DataRouterMatrix(const CNX_DataRouterMatrix& other) : CNX_DataRouterMatrix(static_cast<const CNX_Matrix&>(other)) {}
  ~CNX_DataRouterMatrix() override;

  void Serialize(CArchive& ar) override;
  using CNX_Matrix::operator=;
  CNX_DataRouterMatrix& operator=(const CNX_DataRouterMatrix& other) = default;
};
