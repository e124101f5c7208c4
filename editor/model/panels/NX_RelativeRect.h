// CNX_RelativeRect: a rectangle on a picture drawn at any size, held as
// fractions of the picture (0 left/top, 1 right/bottom). Hot spots store
// their areas so; device pictures build hot spots with them.
//
// Stored record: w16 1 | f64 left, top, right, bottom. Another schema reads
// nothing more (an archive error in a database file).
#pragma once

#include "platform/core/Object.h"

class CArchive;
class CNX_RelativePoint;

class CNX_RelativeRect : public CObject {
  DECLARE_SERIAL(CNX_RelativeRect)
 public:
  CNX_RelativeRect();
  CNX_RelativeRect(double dLeft, double dTop, double dRight, double dBottom);
  CNX_RelativeRect(const CNX_RelativeRect& other);
  ~CNX_RelativeRect() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_RelativeRect& operator=(const CNX_RelativeRect& other);
  // All four exactly equal (no tolerance).
  virtual BOOL operator==(const CNX_RelativeRect& other) const;
  virtual BOOL operator!=(const CNX_RelativeRect& other) const { return !(*this == other); }

  void SetRect(double dLeft, double dTop, double dRight, double dBottom);
  // Left, top, right, bottom.
  void SetRect(const double values[4]);
  void SetLeft(double d) { m_dLeft = d; }
  void SetTop(double d) { m_dTop = d; }
  void SetRight(double d) { m_dRight = d; }
  void SetBottom(double d) { m_dBottom = d; }
  double GetLeft() const { return m_dLeft; }
  double GetTop() const { return m_dTop; }
  double GetRight() const { return m_dRight; }
  double GetBottom() const { return m_dBottom; }
  // Right minus left.
  double GetWidth() const { return m_dRight - m_dLeft; }
  // Top minus bottom (negative for a rectangle whose top is above its
  // bottom): the device pictures count on this sign.
  double GetHeight() const { return m_dTop - m_dBottom; }
  // Inclusive on all four sides.
  BOOL Contains(const CNX_RelativePoint& point) const;

 private:
  double m_dLeft = 0;
  double m_dTop = 0;
  double m_dRight = 0;
  double m_dBottom = 0;
};
