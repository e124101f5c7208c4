// CNX_RelativePoint: a point on a picture drawn at any size, as fractions of
// the picture (see CNX_RelativeRect).
//
// Stored record: w16 1 | f64 x, y.
#pragma once

#include "platform/core/Object.h"

class CArchive;

class CNX_RelativePoint : public CObject {
  DECLARE_SERIAL(CNX_RelativePoint)
 public:
  CNX_RelativePoint();
  CNX_RelativePoint(double dX, double dY);
  CNX_RelativePoint(const CNX_RelativePoint& other);
  ~CNX_RelativePoint() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_RelativePoint& operator=(const CNX_RelativePoint& other);
  virtual BOOL operator==(const CNX_RelativePoint& other) const;
  virtual BOOL operator!=(const CNX_RelativePoint& other) const { return !(*this == other); }

  void SetPoint(double dX, double dY);
  void SetPoint(const double values[2]);
  double GetX() const { return m_dX; }
  double GetY() const { return m_dY; }

 private:
  double m_dX = 0;
  double m_dY = 0;
};
