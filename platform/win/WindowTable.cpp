#include "platform/win/WindowTable.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <random>

#include "platform/core/ProcessTable.h"

namespace {

struct Entry {
  CWindowBase* wnd;
  bool topLevel;
  HWND parent;
  unsigned long long order;  // creation order, for "oldest first"
};

struct Table {
  std::mutex lock;
  std::map<HWND, Entry> windows;
  HWND nextSerial = 0;
  unsigned long long nextOrder = 0;
  int slot = -1;
  std::atomic<unsigned long long> removals{0};
};

Table& T() {
  static auto* t = new Table;  // windows may go away during static destruction
  return *t;
}

// The window this thread found last, good while no window has gone since:
// every message to a window looks it up, mostly the same one again.
struct FoundWindow {
  HWND hwnd = 0;
  CWindowBase* wnd = nullptr;
  unsigned long long removals = 0;
};
[[gnu::tls_model("initial-exec")]] thread_local FoundWindow t_found;

}  // namespace

HWND CWindowTable::Add(CWindowBase* wnd, bool topLevel, HWND parent) {
  const int slot = CProcessTable::MySlot();
  if (slot < 0 || slot + 1 > 1023) return 0;
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.slot != slot) {
    // First window of this process (or of a new slot after a fork): start
    // the serials at a random point so that handles of an earlier process
    // in the same slot are unlikely to name a window of ours.
    t.slot = slot;
    std::random_device rd;
    t.nextSerial = static_cast<HWND>(rd()) & kSerialMask;
  }
  const HWND prefix = static_cast<HWND>(slot + 1) << kSerialBits;
  for (HWND tries = 0; tries <= kSerialMask; ++tries) {
    HWND serial = t.nextSerial;
    t.nextSerial = (t.nextSerial + 1) & kSerialMask;
    if (serial == 0) continue;
    HWND h = prefix | serial;
    if (t.windows.count(h)) continue;
    t.windows[h] = Entry{wnd, topLevel, parent, t.nextOrder++};
    return h;
  }
  return 0;
}

void CWindowTable::Remove(HWND hWnd) {
  Table& t = T();
  std::lock_guard<std::mutex> guard(t.lock);
  if (t.windows.erase(hWnd)) t.removals.fetch_add(1, std::memory_order_release);
}

unsigned long long CWindowTable::Removals() { return T().removals.load(std::memory_order_acquire); }

CWindowBase* CWindowTable::Find(HWND hWnd) {
  Table& t = T();
  FoundWindow& found = t_found;
  if (found.hwnd == hWnd && found.removals == t.removals.load(std::memory_order_acquire))
    return found.wnd;  // (no window has handle 0: nothing is found for it)
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.windows.find(hWnd);
  if (it == t.windows.end()) return nullptr;
  found = FoundWindow{hWnd, it->second.wnd, t.removals.load(std::memory_order_relaxed)};
  return found.wnd;
}

std::vector<HWND> CWindowTable::TopLevelWindows() {
  Table& t = T();
  std::vector<std::pair<unsigned long long, HWND>> list;
  {
    std::lock_guard<std::mutex> guard(t.lock);
    for (auto& [h, e] : t.windows)
      if (e.topLevel) list.emplace_back(e.order, h);
  }
  std::sort(list.begin(), list.end());
  std::vector<HWND> out;
  out.reserve(list.size());
  for (auto& p : list) out.push_back(p.second);
  return out;
}

int CWindowTable::SlotOf(HWND hWnd) {
  HWND high = hWnd >> kSerialBits;
  if (high == 0) return -1;
  return static_cast<int>(high) - 1;
}

bool CWindowTable::IsLocal(HWND hWnd) {
  int slot = SlotOf(hWnd);
  return slot >= 0 && slot == CProcessTable::MySlot();
}
