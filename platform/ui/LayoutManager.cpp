/*
 * Works out where the controls of a container belong from a rule for each of their four sides, and
 * moves them there. Rules are kept per control id together with the rectangle the control had when
 * registered, and nothing moves until Apply runs. Apply and GetLayoutRect both go through Compute,
 * which asks SideValue for each side; SideValue and RuleValue call each other to follow rules from
 * one control to the next. A Memo shared through a pass holds the finished sides and marks those
 * still being worked out.
 */
#include "platform/ui/LayoutManager.h"

#include "platform/ui/Wnd.h"

void CLayoutManager::Attach(CWnd* pContainer) {
  m_pContainer = pContainer;
  m_children.clear();
}

CLayoutManager::Child* CLayoutManager::Find(UINT nID) {
  for (Child& c : m_children)
    if (c.id == nID) return &c;
  return nullptr;
}

const CLayoutManager::Child* CLayoutManager::Find(UINT nID) const {
  for (const Child& c : m_children)
    if (c.id == nID) return &c;
  return nullptr;
}

CRect CLayoutManager::CurrentRect(UINT nID) const {
  CRect rc(0, 0, 0, 0);
  CWnd* w = m_pContainer ? m_pContainer->GetDlgItem(static_cast<int>(nID)) : nullptr;
  if (!w) return rc;
  w->GetWindowRect(&rc);
  m_pContainer->ScreenToClient(&rc);
  return rc;
}

// Returns the existing entry when the id is known, so the size kept is that of the first
// registration. The reference points into m_children, and a later Register that adds an entry can
// move the vector and leave it dangling.
CLayoutManager::Child& CLayoutManager::Register(UINT nID) {
  if (Child* c = Find(nID)) return *c;
  Child c;
  c.id = nID;
  c.original = CurrentRect(nID);
  m_children.push_back(c);
  return m_children.back();
}

void CLayoutManager::AddChild(UINT nID) { Register(nID); }

void CLayoutManager::AttachToContainer(UINT nID, Side side, int nOffset) {
  Rule& r = Register(nID).sides[side];
  r = Rule{};
  r.kind = Kind::kContainer;
  r.offset = nOffset;
}

void CLayoutManager::AttachToControl(UINT nID, Side side, UINT nBaseID, Side baseSide, int nOffset) {
  // The base is registered before the reference r is taken, since adding it could move the vector
  // r points into.
  Register(nBaseID);
  Rule& r = Register(nID).sides[side];
  r = Rule{};
  r.kind = Kind::kControl;
  r.base = nBaseID;
  r.baseSide = baseSide;
  r.offset = nOffset;
}

void CLayoutManager::AttachToPercent(UINT nID, Side side, UINT nBaseID, int nPercent, int nOffset) {
  Register(nBaseID);
  Rule& r = Register(nID).sides[side];
  r = Rule{};
  r.kind = Kind::kPercent;
  r.base = nBaseID;
  r.percent = nPercent;
  r.offset = nOffset;
}

void CLayoutManager::RemoveAll() { m_children.clear(); }

int CLayoutManager::SideValue(const Child& child, Side side, Memo& memo) const {
  const int key = static_cast<int>(child.id) * 4 + side;
  const auto found = memo.find(key);
  if (found != memo.end()) {
    if (found->second.done) return found->second.value;
    // A rule chain that loops: the side stays where it is.
    return CurrentSide(child.id, side);
  }
  // The unfinished entry goes in before the rule is followed; a chain that returns to this side
  // finds it and stops instead of recursing without end.
  memo[key] = MemoEntry{};
  int value = 0;
  if (!RuleValue(child, side, memo, value)) {
    // A free side keeps the size against its opposite, or its place.
    const Side opposite = static_cast<Side>((side + 2) % 4);
    const bool across = side == kLeft || side == kRight;
    const int extent = across ? child.original.Width() : child.original.Height();
    int other = 0;
    // RuleValue is asked for the opposite side, not SideValue, so two free sides do not call each
    // other. For an 80 wide control whose right side is 10 inside a 300 wide client area, right is
    // 290 and the free left is 290 - 80 = 210.
    if (RuleValue(child, opposite, memo, other)) value = side < 2 ? other - extent : other + extent;
    else value = side < 2 ? CurrentSide(child.id, side) : CurrentSide(child.id, opposite) + extent;
  }
  memo[key] = MemoEntry{true, value};
  return value;
}

bool CLayoutManager::RuleValue(const Child& child, Side side, Memo& memo, int& value) const {
  const Rule& rule = child.sides[side];
  switch (rule.kind) {
    case Kind::kContainer: {
      CRect container;
      m_pContainer->GetClientRect(&container);
      switch (side) {
        case kLeft: value = container.left + rule.offset; break;
        case kTop: value = container.top + rule.offset; break;
        case kRight: value = container.right - rule.offset; break;
        default: value = container.bottom - rule.offset; break;
      }
      return true;
    }
    case Kind::kControl: {
      const Child* base = Find(rule.base);
      if (!base || !m_pContainer->GetDlgItem(static_cast<int>(rule.base))) return false;
      value = SideValue(*base, rule.baseSide, memo) + rule.offset;
      return true;
    }
    case Kind::kPercent: {
      const Child* base = Find(rule.base);
      if (!base || !m_pContainer->GetDlgItem(static_cast<int>(rule.base))) return false;
      const bool across = side == kLeft || side == kRight;
      const int low = SideValue(*base, across ? kLeft : kTop, memo);
      const int high = SideValue(*base, across ? kRight : kBottom, memo);
      // Multiplying before dividing keeps the fraction: low 20, high 220, 50 percent and offset 5
      // give 20 + 10000 / 100 + 5 = 125.
      value = low + (high - low) * rule.percent / 100 + rule.offset;
      return true;
    }
    default: return false;
  }
}

int CLayoutManager::CurrentSide(UINT nID, Side side) const {
  const CRect rc = CurrentRect(nID);
  switch (side) {
    case kLeft: return rc.left;
    case kTop: return rc.top;
    case kRight: return rc.right;
    default: return rc.bottom;
  }
}

CRect CLayoutManager::Compute(const Child& child, Memo& memo) const {
  return CRect(SideValue(child, kLeft, memo), SideValue(child, kTop, memo), SideValue(child, kRight, memo),
               SideValue(child, kBottom, memo));
}

BOOL CLayoutManager::GetLayoutRect(UINT nID, CRect& rect) const {
  const Child* c = Find(nID);
  if (!c || !m_pContainer || !m_pContainer->GetDlgItem(static_cast<int>(nID))) return FALSE;
  Memo memo;
  rect = Compute(*c, memo);
  return TRUE;
}

void CLayoutManager::Apply() {
  if (!m_pContainer || !m_pContainer->GetSafeHwnd()) return;
  Memo memo;
  // The rectangles are all computed before the first move, because free and looping sides read the
  // controls' current positions.
  std::vector<std::pair<UINT, CRect>> placed;
  for (const Child& c : m_children) {
    if (!m_pContainer->GetDlgItem(static_cast<int>(c.id))) continue;
    placed.emplace_back(c.id, Compute(c, memo));
  }
  for (const auto& [id, rc] : placed) {
    CWnd* w = m_pContainer->GetDlgItem(static_cast<int>(id));
    if (!w) continue;
    CRect now;
    w->GetWindowRect(&now);
    m_pContainer->ScreenToClient(&now);
    if (now != rc) w->MoveWindow(&rc, TRUE);
  }
}
