/*
 * Keeps a table of live sources by level and destination and works out each salvo's active flag
 * from it. AddSalvo must come before AddCrosspoint for the same id, since a crosspoint of an
 * unknown salvo is dropped. AddCrosspoint and MarkLive both recompute the flag, so crosspoints and
 * live routes may arrive in either order. The rows of the list box change only in Repaint, which
 * the caller runs after changes.
 */
#include "control/ui/NXActiveSalvos.h"

#include <algorithm>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ListBox.h"

IMPLEMENT_DYNAMIC(CNXActiveSalvos, CWnd)

namespace {
// What a list row keeps free around its text, both sides together.
constexpr int kRowPadding = 8;
}  // namespace

CNXActiveSalvos::CNXActiveSalvos() = default;

// The list goes while both objects are whole.
CNXActiveSalvos::~CNXActiveSalvos() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CNXActiveSalvos::Create(const RECT& rect, CWnd* pParent, UINT nID) {
  if (!CWnd::Create(nullptr, "", WS_CHILD, rect, pParent, nID)) return FALSE;
  m_list = std::make_unique<CListBox>();
  CRect client;
  GetClientRect(&client);
  m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, client, this,
                 IDC_ACTIVE_LIST);
  return TRUE;
}

void CNXActiveSalvos::Empty() {
  m_salvos.clear();
  m_live.clear();
}

void CNXActiveSalvos::AddSalvo(int salvoId, const char* name) {
  // A repeated id keeps the first entry with its name and crosspoints.
  for (const Salvo& s : m_salvos)
    if (s.id == salvoId) return;
  Salvo s;
  s.id = salvoId;
  s.name = name ? name : "";
  m_salvos.push_back(s);
}

void CNXActiveSalvos::AddCrosspoint(int salvoId, int level, int source, int destination) {
  for (Salvo& s : m_salvos) {
    if (s.id != salvoId) continue;
    s.crosspoints.push_back({level, source, destination});
    s.active = Evaluate(s);
    return;
  }
}

bool CNXActiveSalvos::Evaluate(Salvo& s) const {
  // Without this test the loop would find nothing to fail on and an empty salvo would count as
  // active.
  if (s.crosspoints.empty()) return false;
  for (const Crosspoint& x : s.crosspoints) {
    const auto it = m_live.find({x.level, x.destination});
    if (it == m_live.end() || it->second != x.source) return false;
  }
  return true;
}

bool CNXActiveSalvos::MarkLive(int level, int source, int destination) {
  // Stored before the loop because Evaluate reads m_live. Say a salvo needs source 3 on
  // destination 5 at levels 0 and 1, and only level 0 has it: MarkLive(1, 3, 5) makes it active
  // and returns true, and the same call again returns false.
  m_live[{level, destination}] = source;
  bool changed = false;
  for (Salvo& s : m_salvos) {
    bool touches = false;
    for (const Crosspoint& x : s.crosspoints) touches = touches || (x.level == level && x.destination == destination);
    if (!touches) continue;
    const bool active = Evaluate(s);
    if (active != s.active) changed = true;
    s.active = active;
  }
  return changed;
}

bool CNXActiveSalvos::IsSalvoActive(int salvoId) const {
  for (const Salvo& s : m_salvos)
    if (s.id == salvoId) return s.active;
  return false;
}

std::vector<int> CNXActiveSalvos::GetActiveSalvos() const {
  std::vector<int> out;
  for (const Salvo& s : m_salvos)
    if (s.active) out.push_back(s.id);
  return out;
}

void CNXActiveSalvos::Repaint() {
  if (m_list) {
    m_list->ResetContent();
    for (const Salvo& s : m_salvos)
      if (s.active) m_list->SetItemData(m_list->AddString(s.name), static_cast<DWORD_PTR>(s.id));
  }
  if (m_hWnd) Invalidate();
}

int CNXActiveSalvos::GetWidthForNames() const {
  if (!m_list || !m_list->GetSafeHwnd()) return 0;
  CClientDC dc(m_list.get());
  // A list given no font draws in the system font, which is the context's own.
  CFont* font = m_list->GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  // With a widest name of 90, an edge of 2 and a scroll bar of 17, the result is 90 + 4 + 8 + 17 =
  // 119.
  int widest = 0;
  for (const Salvo& s : m_salvos) widest = std::max<int>(widest, dc.GetTextExtent(s.name).cx);
  if (old) dc.SelectObject(old);
  // The list's border on both sides, the padding of its rows and its
  // scroll bar, which comes with the fourth or so name.
  return widest + 2 * GetSystemMetrics(SM_CXEDGE) + kRowPadding + GetSystemMetrics(SM_CXVSCROLL);
}

void CNXActiveSalvos::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A size message can arrive while the window is being created, before the list exists.
  if (m_list) m_list->MoveWindow(0, 0, cx, cy);
}
