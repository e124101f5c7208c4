#include "engine/server/NotifyQueue.h"

#include <algorithm>

#include "engine/EngineLog.h"

namespace engine {

CNotifyQueue::Burst& CNotifyQueue::BurstOf(HWND window) {
  // A handful of windows at most: a walk beats a map.
  for (Burst& b : m_bursts)
    if (b.window == window) return b;
  m_bursts.push_back(Burst{window, {}});
  if (!m_spare.empty()) {
    m_bursts.back().records.swap(m_spare.back());
    m_spare.pop_back();
  }
  return m_bursts.back();
}

void CNotifyQueue::Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == 0 || message == 0) return;
  BurstOf(window).records.push_back(NOTIFYRECORD{message, wParam, lParam});
}

void CNotifyQueue::Send(Burst& b) {
  if (b.records.empty()) return;
  // The window may be gone (its process died); the reaper removes it later.
  if (!SendNotifyBatch(b.window, b.records.data(), static_cast<UINT>(b.records.size())))
    EngineLog("engine: %zu notifications for window %u not delivered", b.records.size(), b.window);
  b.records.clear();
}

void CNotifyQueue::CopyData(HWND window, HWND from, ULONG_PTR kind, const void* data, DWORD size) {
  if (window == 0) return;
  for (Burst& b : m_bursts)
    if (b.window == window) Send(b);
  COPYDATASTRUCT cds{kind, size, const_cast<void*>(data)};
  SendNotifyMessage(window, WM_COPYDATA, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&cds));
}

void CNotifyQueue::Flush() {
  // A receiver in this process runs at once and may queue more; take the
  // bursts out first.
  std::vector<Burst> bursts;
  bursts.swap(m_bursts);
  for (Burst& b : bursts) {
    Send(b);
    if (b.records.capacity() <= kKeepRecords && m_spare.size() < kKeepBuffers) m_spare.push_back(std::move(b.records));
  }
}

void CNotifyQueue::Drop(HWND window) {
  m_bursts.erase(std::remove_if(m_bursts.begin(), m_bursts.end(),
                                [window](const Burst& b) { return b.window == window; }),
                 m_bursts.end());
}

std::size_t CNotifyQueue::Pending() const {
  std::size_t n = 0;
  for (const Burst& b : m_bursts) n += b.records.size();
  return n;
}

}  // namespace engine
