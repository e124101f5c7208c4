/*
 * Holds four edges and stores them behind a schema word. Assignment, loading and the array form of
 * SetRect all go through the four-value SetRect, which neither orders the edges nor limits them to
 * 0 to 1.
 */
#include "editor/model/panels/NX_RelativeRect.h"

#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_RelativeRect, CObject, 1)

CNX_RelativeRect::CNX_RelativeRect() = default;
CNX_RelativeRect::CNX_RelativeRect(double dLeft, double dTop, double dRight, double dBottom)
    : m_dLeft(dLeft), m_dTop(dTop), m_dRight(dRight), m_dBottom(dBottom) {}
CNX_RelativeRect::CNX_RelativeRect(const CNX_RelativeRect& other) : CObject() { *this = other; }
CNX_RelativeRect::~CNX_RelativeRect() = default;

CNX_RelativeRect& CNX_RelativeRect::operator=(const CNX_RelativeRect& other) {
  SetRect(other.m_dLeft, other.m_dTop, other.m_dRight, other.m_dBottom);
  return *this;
}

BOOL CNX_RelativeRect::operator==(const CNX_RelativeRect& other) const {
  return m_dLeft == other.m_dLeft && m_dTop == other.m_dTop && m_dRight == other.m_dRight &&
         m_dBottom == other.m_dBottom;
}

void CNX_RelativeRect::SetRect(double dLeft, double dTop, double dRight, double dBottom) {
  m_dLeft = dLeft;
  m_dTop = dTop;
  m_dRight = dRight;
  m_dBottom = dBottom;
}

// The parameter is really a pointer, so the compiler does not check the length; the caller must
// supply four values.
void CNX_RelativeRect::SetRect(const double values[4]) { SetRect(values[0], values[1], values[2], values[3]); }

BOOL CNX_RelativeRect::Contains(const CNX_RelativePoint& point) const {
  return m_dLeft <= point.GetX() && point.GetX() <= m_dRight && m_dTop <= point.GetY() && point.GetY() <= m_dBottom;
}

void CNX_RelativeRect::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << m_dLeft << m_dTop << m_dRight << m_dBottom;
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_RelativeRect")) return;
  // The edges reach the members together after the last read, so a read that throws midway leaves
  // the old rectangle whole.
  double l = 0, t = 0, r = 0, b = 0;
  ar >> l >> t >> r >> b;
  SetRect(l, t, r, b);
}
