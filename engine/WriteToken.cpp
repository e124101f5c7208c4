/*
 * Checks and frees the one write token in the shared section: CheckWriteToken drops a holder whose
 * process is gone before it answers for a key, and the two release functions clear the token only
 * when the given key or process matches the holder.
 */
#include "engine/WriteToken.h"

#include <cstring>

#include "engine/EngineCodes.h"
#include "engine/EngineLog.h"

namespace engine {

namespace {

void Clear(SharedSection& s) {
  // A settings change begun under another key stays active.
  if (s.settingsChangeActive && s.settingsChangeKey == s.tokenKey) {
    s.settingsChangeActive = 0;
    s.settingsChangeKey = 0;
  }
  s.tokenHeld = 0;
  s.tokenKey = 0;
  s.tokenHolder = ProcessId{};
  std::memset(s.tokenMachine, 0, sizeof s.tokenMachine);
}

}  // namespace

int CheckWriteToken(SharedSection& s, HWND key) {
  if (s.tokenHeld && !IsProcessAlive(s.tokenHolder)) {
    EngineLog("engine: write token of key %u freed: its process %d is gone", s.tokenKey,
              s.tokenHolder.pid);
    Clear(s);
  }
  if (!s.tokenHeld) return kNoTokenHeld;
  return s.tokenKey == key ? kOk : kTokenHeldByOther;
}

bool ReleaseTokenOfKey(SharedSection& s, HWND key) {
  if (!s.tokenHeld || s.tokenKey != key) return false;
  Clear(s);
  return true;
}

bool ReleaseTokenOfProcess(SharedSection& s, const ProcessId& process) {
  if (!s.tokenHeld || !SameProcess(s.tokenHolder, process)) return false;
  Clear(s);
  return true;
}

}  // namespace engine
