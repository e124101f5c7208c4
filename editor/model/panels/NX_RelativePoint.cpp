/*
 * Holds an x and y pair and stores it behind a schema word. Assignment, loading and the array form
 * of SetPoint all end in the two-value SetPoint, which checks no range.
 */
#include "editor/model/panels/NX_RelativePoint.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_RelativePoint, CObject, 1)

CNX_RelativePoint::CNX_RelativePoint() = default;
CNX_RelativePoint::CNX_RelativePoint(double dX, double dY) : m_dX(dX), m_dY(dY) {}
CNX_RelativePoint::CNX_RelativePoint(const CNX_RelativePoint& other) : CObject(), m_dX(other.m_dX), m_dY(other.m_dY) {}
CNX_RelativePoint::~CNX_RelativePoint() = default;

CNX_RelativePoint& CNX_RelativePoint::operator=(const CNX_RelativePoint& other) {
  SetPoint(other.m_dX, other.m_dY);
  return *this;
}

// Compares exactly, so values that differ by a rounding error are unequal.
BOOL CNX_RelativePoint::operator==(const CNX_RelativePoint& other) const {
  return m_dX == other.m_dX && m_dY == other.m_dY;
}

void CNX_RelativePoint::SetPoint(double dX, double dY) {
  m_dX = dX;
  m_dY = dY;
}

void CNX_RelativePoint::SetPoint(const double values[2]) { SetPoint(values[0], values[1]); }

void CNX_RelativePoint::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << m_dX << m_dY;
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_RelativePoint")) return;
  // Read into locals first: if the archive throws between the two numbers, the point keeps its old
  // pair.
  double x = 0, y = 0;
  ar >> x >> y;
  SetPoint(x, y);
}
