/*
 * Keeps one entry per window handle and counts the sessions opened on it, so a window attached
 * twice stays listed until it is detached twice. Ping answers are stamped on the entries, and the
 * newest stamp can be read back for the whole list. Entries live by value in one vector, so a
 * reference or pointer from Attach or Find holds only until the list next grows or loses an entry.
 */
#include "engine/server/NXWindowList.h"

#include <algorithm>

namespace engine {

WindowEntry& CNXWindowList::Attach(HWND hwnd, const ProcessId& process, DWORD now) {
  if (WindowEntry* e = Find(hwnd)) {
    ++e->sessions;
    e->process = process;
    e->lastPingAnswer = now;
    return *e;
  }
  WindowEntry e;
  e.hwnd = hwnd;
  e.process = process;
  e.sessions = 1;
  e.lastPingAnswer = now;
  m_entries.push_back(e);
  return m_entries.back();
}

bool CNXWindowList::Detach(HWND hwnd, WindowEntry* removed) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [hwnd](const WindowEntry& e) { return e.hwnd == hwnd; });
  if (it == m_entries.end()) return false;
  // While sessions remain, the result is true but removed is left untouched; it is filled only
  // when the entry goes.
  if (--it->sessions > 0) return true;
  if (removed) *removed = *it;
  m_entries.erase(it);
  return true;
}

WindowEntry* CNXWindowList::Find(HWND hwnd) {
  if (hwnd == 0) return nullptr;
  for (auto& e : m_entries)
    if (e.hwnd == hwnd) return &e;
  return nullptr;
}

const WindowEntry* CNXWindowList::Find(HWND hwnd) const {
  return const_cast<CNXWindowList*>(this)->Find(hwnd);
}

int CNXWindowList::SessionCount() const {
  int n = 0;
  for (const auto& e : m_entries) n += e.sessions;
  return n;
}

bool CNXWindowList::MarkAnswered(HWND hwnd, const ProcessId& process, DWORD now) {
  if (WindowEntry* e = Find(hwnd)) {
    e->lastPingAnswer = now;
    return true;
  }
  bool any = false;
  for (auto& e : m_entries) {
    if (SameProcess(e.process, process)) {
      e.lastPingAnswer = now;
      any = true;
    }
  }
  return any;
}

DWORD CNXWindowList::LastAnswer() const {
  DWORD last = 0;
  // Without this flag a stamp such as 0x80000001 would lose to the starting 0, because their
  // signed difference is negative.
  bool first = true;
  for (const auto& e : m_entries) {
    // Program time wraps after 49 days; compare by difference.
    if (first || static_cast<int32_t>(e.lastPingAnswer - last) > 0) last = e.lastPingAnswer;
    first = false;
  }
  return last;
}

std::vector<WindowEntry> CNXWindowList::Reap(
    const std::function<bool(const ProcessId&)>& isAlive) {
  std::vector<WindowEntry> gone;
  // The dead entries are copied out before the erase, and both groups keep their attach order.
  auto keep = std::stable_partition(m_entries.begin(), m_entries.end(),
                                    [&](const WindowEntry& e) { return isAlive(e.process); });
  gone.assign(keep, m_entries.end());
  m_entries.erase(keep, m_entries.end());
  return gone;
}

std::vector<WindowEntry> CNXWindowList::RemoveProcess(const ProcessId& process) {
  return Reap([&](const ProcessId& p) { return !SameProcess(p, process); });
}

}  // namespace engine
