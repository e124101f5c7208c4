// CNXWindowList: the client windows attached to the engine, as the host
// keeps them: each window's process, its sessions, its mode and what it has
// asked for (owner, text forwarding, salvo edit, preset slot), when it last
// answered a ping, and its own walk through the category and index names.
#pragma once

#include <functional>
#include <vector>

#include "engine/EngineCodes.h"
#include "engine/SharedSection.h"
#include "platform/core/WinTypes.h"

namespace engine {

// One attached window.
struct WindowEntry {
  HWND hwnd = 0;
  ProcessId process;
  int sessions = 0;          // successful attaches not yet closed
  int mode = kModeAttached;
  int previousMode = kModeAttached;
  int ownerId = -1;
  char ownerName[kOwnerNameChars + 1] = {};
  bool textForwarding = false;
  // Live status asked for (EnableStatusNotify) and not ended since; the
  // router link stays open while any window has it.
  bool statusEnabled = false;
  int salvoId = -1;          // the salvo it edits (mode 2)
  int salvoKind = 0;
  int presetSlot = -1;       // its preset slot (mode 4)
  DWORD lastPingAnswer = 0;  // program-time ms
  int categoryCursor = 0;    // next category record to hand out
  int indexCursor = 0;       // next index-name record to hand out
};

class CNXWindowList {
 public:
  // Adds a session of the window (a new entry, or one more session of a
  // known window). now is the program time, which counts as an answer.
  WindowEntry& Attach(HWND hwnd, const ProcessId& process, DWORD now);
  // Ends one session; the entry goes with its last session. False for a
  // window the list does not know (nothing changes then).
  bool Detach(HWND hwnd, WindowEntry* removed = nullptr);

  WindowEntry* Find(HWND hwnd);
  const WindowEntry* Find(HWND hwnd) const;

  // Sessions over all windows: what GetClientCount reports.
  int SessionCount() const;
  int WindowCount() const { return static_cast<int>(m_entries.size()); }
  bool Empty() const { return m_entries.empty(); }

  // Records a ping answer: of the window, or of every window of the process
  // when the window is 0 or unknown. False when nothing matched.
  bool MarkAnswered(HWND hwnd, const ProcessId& process, DWORD now);
  // The most recent answer of any window (0 when the list is empty).
  DWORD LastAnswer() const;

  // Removes every window whose process is no longer alive and returns them,
  // so that the caller can release what they held.
  std::vector<WindowEntry> Reap(const std::function<bool(const ProcessId&)>& isAlive);
  // Removes every window of one process.
  std::vector<WindowEntry> RemoveProcess(const ProcessId& process);

  std::vector<WindowEntry>& Entries() { return m_entries; }
  const std::vector<WindowEntry>& Entries() const { return m_entries; }
  void Clear() { m_entries.clear(); }

 private:
  std::vector<WindowEntry> m_entries;
};

}  // namespace engine
