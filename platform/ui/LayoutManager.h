// CLayoutManager: keeps the controls of a form or dialog in place when the
// container is resized, in place of the outside toolkit's layout manager.
// Each side of a registered control is attached to one of:
// - the container: the same side of its client area, with an offset
//   towards the inside (a left side 10 from the left edge, a bottom 10
//   above the bottom edge);
// - another control: a side of it, with an offset towards the right or
//   down (negative: left or up);
// - a percentage of another control's width (left and right sides) or
//   height (top and bottom), measured from its left (top) side, with an
//   offset.
// A side left free keeps the control's size against the opposite side, or
// its position when both are free. Apply places every control by these
// rules (controls a rule names are placed first); controls not registered
// are left alone. A rule that names no existing control is ignored, and so
// is a rule chain that comes back to the side it started from.
#pragma once

#include <map>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/UiTypes.h"

class CWnd;

class CLayoutManager {
 public:
  enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

  CLayoutManager() = default;
  explicit CLayoutManager(CWnd* pContainer) : m_pContainer(pContainer) {}
  void Attach(CWnd* pContainer);
  CWnd* GetContainer() const { return m_pContainer; }

  // Registers a control with its current rectangle as the size its free
  // sides keep; rules register their control too.
  void AddChild(UINT nID);
  void AttachToContainer(UINT nID, Side side, int nOffset);
  void AttachToControl(UINT nID, Side side, UINT nBaseID, Side baseSide, int nOffset);
  void AttachToPercent(UINT nID, Side side, UINT nBaseID, int nPercent, int nOffset);
  // Forgets every control and rule.
  void RemoveAll();

  // Places every registered control (a rule chain that loops leaves the
  // sides on it where they are).
  void Apply();
  // Where Apply would put a control, in the container's client coordinates.
  BOOL GetLayoutRect(UINT nID, CRect& rect) const;

 private:
  enum class Kind { kFree, kContainer, kControl, kPercent };
  struct Rule {
    Kind kind = Kind::kFree;
    UINT base = 0;
    Side baseSide = kLeft;
    int percent = 0;
    int offset = 0;
  };
  struct Child {
    UINT id = 0;
    CRect original;  // where it was when registered
    Rule sides[4];
  };
  // The sides computed in one pass, by control id and side (a side being
  // computed is there, not done yet).
  struct MemoEntry {
    bool done = false;
    int value = 0;
  };
  using Memo = std::map<int, MemoEntry>;
  Child* Find(UINT nID);
  const Child* Find(UINT nID) const;
  Child& Register(UINT nID);
  // Each side on its own, so that a control may lean on another's side
  // while that one leans on a different side of it.
  CRect Compute(const Child& child, Memo& memo) const;
  int SideValue(const Child& child, Side side, Memo& memo) const;
  // The side by its rule; false for a free side or a rule whose control is
  // missing.
  bool RuleValue(const Child& child, Side side, Memo& memo, int& value) const;
  CRect CurrentRect(UINT nID) const;
  int CurrentSide(UINT nID, Side side) const;

  CWnd* m_pContainer = nullptr;
  std::vector<Child> m_children;
};
