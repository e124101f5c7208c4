// Points, sizes and rectangles with the member functions the window code
// is written against. Plain values over the POINT, SIZE and RECT records, so
// model code can use them without pulling in the user interface.
#pragma once

#include <algorithm>

#include "platform/core/WinTypes.h"

class CSize;
class CRect;

// A point in some window's coordinates.
class CPoint : public POINT {
 public:
  // A default point is 0, 0 and not left unset, so a member or local may be read before it is
  // assigned.
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  // Implicit on purpose of use: a plain POINT returned by a function or held in a record can go
  // wherever a CPoint is wanted. The conversions between points and sizes are explicit, so the
  // POINT and SIZE overloads of + and - stay distinct.
  CPoint(POINT pt) : POINT(pt) {}  // NOLINT(google-explicit-constructor)
  explicit CPoint(SIZE sz) : POINT{sz.cx, sz.cy} {}
  // Low word x, high word y, both signed (the packing of mouse messages).
  explicit CPoint(LPARAM dw)
      : POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(dw))),
              static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(dw)))} {}

  void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
  void Offset(POINT pt) { x += pt.x; y += pt.y; }
  void SetPoint(int X, int Y) { x = X; y = Y; }

  bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
  bool operator!=(POINT pt) const { return !(*this == pt); }
  void operator+=(POINT pt) { x += pt.x; y += pt.y; }
  void operator-=(POINT pt) { x -= pt.x; y -= pt.y; }
  CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
  // The difference of two points is again a CPoint; where it is meant as an extent, convert it
  // with CSize(pt).
  CPoint operator-(POINT pt) const { return CPoint(x - pt.x, y - pt.y); }
  CPoint operator-() const { return CPoint(-x, -y); }
  inline CPoint operator+(SIZE sz) const;
  inline CPoint operator-(SIZE sz) const;
};

// A width and height.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE sz) : SIZE(sz) {}  // NOLINT(google-explicit-constructor)
  explicit CSize(POINT pt) : SIZE{pt.x, pt.y} {}

  bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
  bool operator!=(SIZE sz) const { return !(*this == sz); }
  void operator+=(SIZE sz) { cx += sz.cx; cy += sz.cy; }
  void operator-=(SIZE sz) { cx -= sz.cx; cy -= sz.cy; }
  CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
  CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  void SetSize(int CX, int CY) { cx = CX; cy = CY; }
};

// Moves the point by the width and height; the result stays a CPoint, so calls can be chained.
inline CPoint CPoint::operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
inline CPoint CPoint::operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }

// A rectangle; right and bottom lie just outside it, as everywhere in the
// window system.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  // The sides are stored as given, even when left exceeds right; NormalizeRect puts them in order.
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& rc) : RECT(rc) {}  // NOLINT(google-explicit-constructor)
  // A null pointer gives the all-zero rectangle, which UnionRect relies on when it copies its
  // operands.
  CRect(LPCRECT prc) : RECT(prc ? *prc : RECT{0, 0, 0, 0}) {}  // NOLINT(google-explicit-constructor)
  // The far corner is the sum: point 10, 20 with size 30 x 40 gives 10, 20, 40, 60, where column
  // 39 is the last one inside.
  CRect(POINT pt, SIZE sz) : RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy} {}
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative while left lies beyond right, so test IsRectEmpty before using it as a count of
  // pixels.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the fraction toward zero: 0 to 5 gives 2, and -3 to 0 gives -1, not -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // Hands out the object itself, not a copy: what a function writes through the pointer changes
  // this rectangle.
  operator LPRECT() { return this; }  // NOLINT(google-explicit-constructor)
  operator LPCRECT() const { return this; }  // NOLINT(google-explicit-constructor)

  // A rectangle with its sides reversed counts as empty too, not just one of zero width or height.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  // Narrower than empty: 5, 5, 5, 5 is empty but not null.
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // From 0 to 10 it takes 0 through 9, so two rectangles sharing an edge never both claim a point.
  // A rectangle that IsRectEmpty accepts contains no point.
  bool PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }

  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT src) { *this = *src; }
  bool EqualRect(LPCRECT rc) const { return *this == *rc; }

  // Each side moves out, so the width grows by twice x: 10 to 20 inflated by 2 becomes 8 to 22.
  void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
  void InflateRect(SIZE sz) { InflateRect(sz.cx, sz.cy); }
  // The four values are distances for the separate sides, not coordinates; the LPCRECT form below
  // reads its record the same way.
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void InflateRect(LPCRECT rc) { InflateRect(rc->left, rc->top, rc->right, rc->bottom); }
  // Nothing stops the sides from crossing: 0 to 4 deflated by 3 becomes 3 to 1, which IsRectEmpty
  // reports as empty.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE sz) { InflateRect(-sz.cx, -sz.cy); }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void DeflateRect(LPCRECT rc) { DeflateRect(rc->left, rc->top, rc->right, rc->bottom); }
  void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
  void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
  void OffsetRect(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
  // The right side must be set first, because Width() still needs the old left. Moving 10 to 30 to
  // x 50 gives right 70, then left 50; with left set first the width would come out as -20.
  void MoveToX(int x) { right = x + Width(); left = x; }
  void MoveToY(int y) { bottom = y + Height(); top = y; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }
  // Needed after a drag or a calculation that may run leftward or upward, since the tests and the
  // intersection treat reversed sides as empty.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // Both return false (and leave an empty rectangle) when nothing is left.
  bool IntersectRect(LPCRECT a, LPCRECT b) {
    // The inner edges win: 0 to 10 and 5 to 20 give 5 to 10. All four values are worked out before
    // SetRect stores any, so this object may itself be an operand, as in operator&=.
    SetRect(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    // Operands apart or merely touching leave crossed or equal sides (0 to 10 and 20 to 30 give 20
    // to 10); these are replaced by zeros, so a failed result is also null.
    if (IsRectEmpty()) { SetRectEmpty(); return false; }
    return true;
  }
  bool UnionRect(LPCRECT a, LPCRECT b) {
    // The copies turn a null operand into an empty rectangle and keep both values while this
    // object is overwritten.
    const CRect ra(a), rb(b);
    // An empty operand is left out, or an all-zero one would stretch the result to the origin.
    // When both are empty, b is copied as it stands, so the result need not be all zeros.
    if (ra.IsRectEmpty()) { *this = rb; } else if (rb.IsRectEmpty()) { *this = ra; } else {
      SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom));
    }
    return !IsRectEmpty();
  }

  bool operator==(const RECT& rc) const {
    return left == rc.left && top == rc.top && right == rc.right && bottom == rc.bottom;
  }
  bool operator!=(const RECT& rc) const { return !(*this == rc); }
  void operator+=(POINT pt) { OffsetRect(pt); }
  void operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); }
  // This object is both operand and destination; with no overlap it ends up all zeros.
  void operator&=(const RECT& rc) { IntersectRect(this, &rc); }
  void operator|=(const RECT& rc) { UnionRect(this, &rc); }
  CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
  CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
  CRect operator&(const RECT& rc) const { CRect r; r.IntersectRect(this, &rc); return r; }
  CRect operator|(const RECT& rc) const { CRect r; r.UnionRect(this, &rc); return r; }
};

// The free functions of the window system over the same records.
inline BOOL SetRect(LPRECT rc, int l, int t, int r, int b) { *rc = RECT{l, t, r, b}; return TRUE; }
inline BOOL SetRectEmpty(LPRECT rc) { *rc = RECT{0, 0, 0, 0}; return TRUE; }
inline BOOL CopyRect(LPRECT dst, LPCRECT src) { *dst = *src; return TRUE; }
inline BOOL IsRectEmpty(LPCRECT rc) { return rc->right <= rc->left || rc->bottom <= rc->top; }
inline BOOL PtInRect(LPCRECT rc, POINT pt) { return CRect(rc).PtInRect(pt); }
// Works on the caller's own record through the member function, whereas PtInRect above tests a
// copy.
inline BOOL OffsetRect(LPRECT rc, int x, int y) { static_cast<CRect*>(rc)->OffsetRect(x, y); return TRUE; }
inline BOOL InflateRect(LPRECT rc, int x, int y) { static_cast<CRect*>(rc)->InflateRect(x, y); return TRUE; }
// Unlike the setters above, the result says something: it is FALSE when no area is left.
inline BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) { return static_cast<CRect*>(dst)->IntersectRect(a, b); }
inline BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) { return static_cast<CRect*>(dst)->UnionRect(a, b); }
inline BOOL EqualRect(LPCRECT a, LPCRECT b) { return CRect(a) == *b; }
inline int MulDiv(int number, int numerator, int denominator) {
  // The error value -1 is also a possible true result, as for 1 * -1 / 1, so a caller that must
  // tell them apart has to check the denominator itself.
  if (denominator == 0) return -1;
  // Rounds half away from zero, like the system's.
  long long p = static_cast<long long>(number) * numerator;
  // The product is formed in 64 bits, so two large factors do not overflow before the division
  // brings the value down.
  long long q = denominator;
  bool neg = (p < 0) != (q < 0);
  if (p < 0) p = -p;
  if (q < 0) q = -q;
  // Adding half the divisor rounds a quotient that division would cut off. This works on
  // magnitudes, so the sign was set aside first: -7 * 1 / 2 has p 7 and q 2, (7 + 1) / 2 is 4, and
  // -4 is returned.
  long long r = (p + q / 2) / q;
  return static_cast<int>(neg ? -r : r);
}
