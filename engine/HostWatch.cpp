/*
 * Maps each attached window to the host it reached, and looks for dead hosts on a timer tick and
 * on each IsLost call. Attached fills the map and starts the timer, Check marks a session lost and
 * posts the message, and Detached stops the timer once the map is empty. g_lock guards both the
 * map and the timer id.
 */
#include "engine/HostWatch.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/EngineCodes.h"
#include "engine/EngineLog.h"
#include "engine/SharedSection.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace engine {

namespace {

struct Session {
  std::string path;
  ProcessId host;
  // Set by Check, so a window is told once of a dead host; a new Attached resets it.
  bool lost = false;
};

std::mutex g_lock;
std::map<HWND, Session> g_sessions;
UINT_PTR g_timer = 0;

void OnTick(HWND, UINT, UINT_PTR, DWORD) { CHostWatch::Check(); }

// The host that runs now, as the section names it.
ProcessId CurrentHost() {
  SharedSection* s = Section();
  if (!s) return ProcessId{};
  SectionLock lock(s);
  return s->host;
}

}  // namespace

void CHostWatch::Attached(HWND hwnd, const std::string& databasePath) {
  // Read before g_lock is taken, so the section's lock and g_lock do not nest here.
  const ProcessId host = CurrentHost();
  bool startTimer = false;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    g_sessions[hwnd] = Session{databasePath, host, false};
    startTimer = g_timer == 0;
  }
  // Timers belong to the message thread; the attach runs there.
  if (startTimer) {
    const UINT_PTR id = SetTimer(0, 0, kTickMs, &OnTick);
    std::lock_guard<std::mutex> guard(g_lock);
    g_timer = id;
  }
}

void CHostWatch::Detached(HWND hwnd) {
  UINT_PTR stop = 0;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    g_sessions.erase(hwnd);
    // The swap also zeroes g_timer under the lock, so the next Attached starts a new timer.
    if (g_sessions.empty()) std::swap(stop, g_timer);
  }
  if (stop) KillTimer(0, stop);
}

bool CHostWatch::IsLost(HWND hwnd, std::string* path) {
  Check();
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_sessions.find(hwnd);
  if (it == g_sessions.end() || !it->second.lost) return false;
  if (path) *path = it->second.path;
  return true;
}

void CHostWatch::Check() {
  std::vector<HWND> told;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    for (auto& [hwnd, session] : g_sessions) {
      // A session with pid 0 has no host to lose and is passed over.
      if (session.lost || session.host.pid == 0 || IsProcessAlive(session.host)) continue;
      session.lost = true;
      told.push_back(hwnd);
    }
  }
  if (told.empty()) return;
  EngineLog("engine: the engine host is gone; %zu window(s) of this process are told", told.size());
  const UINT msg = RegisterWindowMessage(kMsgConnectionChanged);
  for (HWND hwnd : told) PostMessage(hwnd, msg, 0, kConnectionEngineLost);
}

}  // namespace engine
