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

int CLayoutManager::SideValue(const Rule& rule, Side side, const CRect& container, std::map<UINT, CRect>& done,
                              std::map<UINT, int>& state, bool& ok) const {
  ok = true;
  switch (rule.kind) {
    case Kind::kContainer:
      switch (side) {
        case kLeft: return container.left + rule.offset;
        case kTop: return container.top + rule.offset;
        case kRight: return container.right - rule.offset;
        default: return container.bottom - rule.offset;
      }
    case Kind::kControl:
    case Kind::kPercent: {
      const Child* base = Find(rule.base);
      if (!base || !m_pContainer->GetDlgItem(static_cast<int>(rule.base)) || state[rule.base] == 1) break;
      const CRect b = Compute(*base, done, state);
      if (rule.kind == Kind::kPercent) {
        const bool across = side == kLeft || side == kRight;
        const int extent = across ? b.Width() : b.Height();
        return (across ? b.left : b.top) + extent * rule.percent / 100 + rule.offset;
      }
      switch (rule.baseSide) {
        case kLeft: return b.left + rule.offset;
        case kTop: return b.top + rule.offset;
        case kRight: return b.right + rule.offset;
        default: return b.bottom + rule.offset;
      }
    }
    default: break;
  }
  ok = false;
  return 0;
}

CRect CLayoutManager::Compute(const Child& child, std::map<UINT, CRect>& done, std::map<UINT, int>& state) const {
  if (state[child.id] == 2) return done[child.id];
  state[child.id] = 1;
  CRect container;
  m_pContainer->GetClientRect(&container);
  const CRect now = CurrentRect(child.id);
  const int width = child.original.Width(), height = child.original.Height();
  int v[4] = {now.left, now.top, now.right, now.bottom};
  bool set[4] = {};
  for (int s = 0; s < 4; ++s) {
    bool ok = false;
    const int value = SideValue(child.sides[s], static_cast<Side>(s), container, done, state, ok);
    if (ok) {
      v[s] = value;
      set[s] = true;
    }
  }
  // Free sides keep the size against the side that is set.
  if (set[kLeft] && !set[kRight]) v[kRight] = v[kLeft] + width;
  if (!set[kLeft] && set[kRight]) v[kLeft] = v[kRight] - width;
  if (!set[kLeft] && !set[kRight]) v[kRight] = v[kLeft] + width;
  if (set[kTop] && !set[kBottom]) v[kBottom] = v[kTop] + height;
  if (!set[kTop] && set[kBottom]) v[kTop] = v[kBottom] - height;
  if (!set[kTop] && !set[kBottom]) v[kBottom] = v[kTop] + height;
  CRect rc(v[kLeft], v[kTop], v[kRight], v[kBottom]);
  done[child.id] = rc;
  state[child.id] = 2;
  return rc;
}

BOOL CLayoutManager::GetLayoutRect(UINT nID, CRect& rect) const {
  const Child* c = Find(nID);
  if (!c || !m_pContainer || !m_pContainer->GetDlgItem(static_cast<int>(nID))) return FALSE;
  std::map<UINT, CRect> done;
  std::map<UINT, int> state;
  rect = Compute(*c, done, state);
  return TRUE;
}

void CLayoutManager::Apply() {
  if (!m_pContainer || !m_pContainer->GetSafeHwnd()) return;
  std::map<UINT, CRect> done;
  std::map<UINT, int> state;
  for (const Child& c : m_children) {
    if (!m_pContainer->GetDlgItem(static_cast<int>(c.id))) continue;
    Compute(c, done, state);
  }
  for (const auto& [id, rc] : done) {
    CWnd* w = m_pContainer->GetDlgItem(static_cast<int>(id));
    if (!w) continue;
    CRect now;
    w->GetWindowRect(&now);
    m_pContainer->ScreenToClient(&now);
    if (now != rc) w->MoveWindow(&rc, TRUE);
  }
}
