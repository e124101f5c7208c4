/*
 * Reads the engine's settings from the ini files on each call and holds no state of its own.
 * ReadEngineIni finds its file through EngineIniPath and passes its numbers, except the trace
 * switch, through ReadInt, which pulls them into range. The remote time-out comes from a separate
 * ini file, and NetworkModeWord turns a mode number into the word the host is started with.
 */
#include "engine/EngineIni.h"

#include <cstdlib>

#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"

namespace engine {

namespace {

// A value outside lo to hi moves to the nearer bound, not to the default: StartTimeOut=9999 gives
// 600, and 0 gives 1. The cast to int lets a negative entry compare below lo.
int ReadInt(const char* section, const char* key, int def, int lo, int hi, const std::string& file) {
  const int v = static_cast<int>(GetPrivateProfileInt(section, key, def, file.c_str()));
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

std::string EngineIniPath() {
  const char* override = std::getenv("VT_PROGRAM_DIR");
  // The address of this function selects the module that contains it, so the folder is the
  // library's own even when the program lives elsewhere. An empty variable counts as unset.
  CString dir = (override && *override)
                    ? GetProgramDir()
                    : GetModuleDirOf(reinterpret_cast<const void*>(&EngineIniPath));
  return std::string(dir.GetString()) + "/RouterEngine.ini";
}

EngineIniValues ReadEngineIni() {
  EngineIniValues v;
  const std::string file = EngineIniPath();
  v.networkMode = ReadInt("Network", "Mode", 0, 0, 2, file);
  v.networkTimeOutSec = ReadInt("Network", "TimeOut", 30, 1, 3600, file);
  v.serialTimeOutMs = ReadInt("Serial", "TimeOut", 2000, 10, 60000, file);
  // Clamped in seconds before scaling, so the product is at most 600000 and cannot overflow.
  v.startTimeOutMs = static_cast<DWORD>(ReadInt("Engine", "StartTimeOut", 20, 1, 600, file)) * 1000u;
  v.pingIntervalMs = static_cast<DWORD>(ReadInt("Engine", "PingInterval", 5, 1, 600, file)) * 1000u;
  v.missedPings = ReadInt("Engine", "MissedPings", 3, 1, 100, file);
  v.saveLockTimeOutMs = static_cast<DWORD>(ReadInt("Engine", "SaveLockTimeOut", 10, 1, 600, file)) * 1000u;
  CString stored = GetPrivateProfileString("Debug", "LogFile", "", file.c_str());
  stored.Trim();
  if (!stored.IsEmpty()) {
    // A stored path, like the panel file's: it means a place beside the ini
    // file, never one under the current folder.
    CString path, why;
    // At most one of logFile and logFileRefused is filled; a blank entry leaves both empty.
    if (ResolveStoredPath(stored, AbsoluteFolderOf(file.c_str()), path, &why))
      v.logFile = path.GetString();
    else
      v.logFileRefused = why.GetString();
  }
  v.traceRequests = GetPrivateProfileInt("Debug", "TraceRequests", 0, file.c_str()) != 0;
  return v;
}

int ReadRemoteTimeOutMinutes() {
  const int v = static_cast<int>(GetPrivateProfileInt("Preferences", "RemoteTimeOutInterval", 30, "sadira.ini"));
  return v < 1 ? 1 : (v > 240 ? 240 : v);
}

const char* NetworkModeWord(int mode) {
  switch (mode) {
    case 1:
      return "NetworkClient";
    case 2:
      return "NetworkServer";
    default:
      return "NotNetworkedCommand";
  }
}

}  // namespace engine
