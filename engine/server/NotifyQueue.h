// CNotifyQueue: the engine's outgoing notifications, gathered per window
// and sent as one burst per window when the request or timer tick that made
// them ends. A poll or a full status resend can make a quarter of a million
// "RTTE_StatusChanged" records; sent one by one they would cost a frame
// each. Copy-data records cannot travel in a burst, so they flush their
// window's burst first and keep the order the engine made them in.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/win/Messages.h"

namespace engine {

class CNotifyQueue {
 public:
  // Queues one notification for the window.
  void Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The records queued for the window, for a caller that adds many in a
  // row (as Add does: a window or message of 0 is not to be queued).
  std::vector<NOTIFYRECORD>& RecordsOf(HWND window) { return BurstOf(window).records; }
  // Sends a copy-data record (dwData = kind) from `from` to the window,
  // after what was queued for it. Never waits for the receiver.
  void CopyData(HWND window, HWND from, ULONG_PTR kind, const void* data, DWORD size);
  // Sends every queued burst.
  void Flush();
  // Forgets what is queued for a window that left.
  void Drop(HWND window);

  std::size_t Pending() const;

 private:
  struct Burst {
    HWND window;
    std::vector<NOTIFYRECORD> records;
  };
  Burst& BurstOf(HWND window);
  static void Send(Burst& b);

  std::vector<Burst> m_bursts;
  // Emptied record buffers, kept for the next bursts (a resend sends one
  // slice after the other); a buffer grown past kKeepRecords is let go.
  std::vector<std::vector<NOTIFYRECORD>> m_spare;
  static constexpr std::size_t kKeepRecords = 32 * 1024;
  static constexpr std::size_t kKeepBuffers = 16;
};

}  // namespace engine
