// Attaching to and detaching from the engine: the start-up sequence of the
// first client (which starts the host), the database check of later
// clients, and the session-level calls that go to the host.

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/NX_BulkMappings.h"
#include "engine/EngineCodes.h"
#include "engine/EngineIni.h"
#include "engine/EngineLog.h"
#include "engine/HostWatch.h"
#include "engine/RequestChannel.h"
#include "engine/RequestCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/core/Clock.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace {

thread_local int g_lastError = engine::kEngineErrorNone;

// The engine keeps the database in its real folder under the name the user
// gave it: a database file that is a link ("current.da4" -> "v3.da4") is
// the set of "current" in the link's folder, whose database file is
// written through the link. A path that still carries Windows separators
// goes through the platform's one mapping, as the panel file's paths do; a
// Windows drive or share path names nothing here and is refused (empty,
// the reason in the log), never taken against the current folder.
std::string CanonicalPath(const char* path) {
  CString why;
  const CString absolute = AbsolutePath(path, &why);
  if (absolute.IsEmpty()) {
    engine::EngineLog("engine: database path refused: %s", why.GetString());
    return std::string();
  }
  std::string p(absolute.GetString());
  char buf[PATH_MAX];
  const size_t slash = p.find_last_of('/');
  const std::string dir = slash == 0 ? "/" : p.substr(0, slash);
  const std::string name = p.substr(slash + 1);
  if (realpath(dir.c_str(), buf)) {
    std::string r = buf;
    if (r.back() != '/') r += '/';
    return r + name;
  }
  return p;
}

std::string HostPath() {
  const char* override = std::getenv("VT_CORVANE_PATH");
  if (override && *override) return override;
  CString dir = GetModuleDirOf(reinterpret_cast<const void*>(&OpenEngineSession));
  return std::string(dir.GetString()) + "/corvane";
}

UINT Msg(const char* name) { return RegisterWindowMessage(name); }

// Starts the host with its mode word; the host reparents itself, so the
// child object can be let go.
bool StartHost(const engine::EngineIniValues& ini, CProcess& child) {
  const std::string path = HostPath();
  if (ini.networkMode != engine::kNetworkNone)
    engine::EngineLog("engine: network mode %d is not available; the host runs without network", ini.networkMode);
  std::vector<CString> args = {path.c_str(), engine::NetworkModeWord(ini.networkMode)};
  if (!child.Start(args)) {
    engine::EngineLog("engine: cannot start the engine host \"%s\" (errno %d)", path.c_str(), child.GetStartError());
    return false;
  }
  return true;
}

// Gives up a start that this process began.
void AbandonStart() {
  engine::SharedSection* s = engine::Section();
  if (!s) return;
  engine::SectionLock lock(s);
  if (s->engineState == engine::kEngineStarting && engine::SameProcess(s->starter, engine::CurrentProcessId())) {
    s->engineState = engine::kEngineNone;
    s->starter = engine::ProcessId{};
    s->host = engine::ProcessId{};
  }
}

}  // namespace

int GetEngineLastError() { return g_lastError; }

BOOL OpenEngineSession(const char* databasePath, HWND hwnd) {
  g_lastError = engine::kEngineErrorNone;
  engine::SharedSection* s = engine::Section();
  if (!s || hwnd == 0) return FALSE;
  const std::string canon = (databasePath && *databasePath) ? CanonicalPath(databasePath) : "";
  if (databasePath && *databasePath && canon.empty()) {
    g_lastError = engine::kEngineErrorNoPath;
    return FALSE;
  }
  if (static_cast<int>(canon.size()) > engine::kDatabasePathChars) {
    engine::EngineLog("engine: database path \"%s\" is longer than the %d characters the engine keeps; refused",
                      canon.c_str(), engine::kDatabasePathChars);
    g_lastError = engine::kEngineErrorNoPath;
    return FALSE;
  }
  const engine::EngineIniValues ini = engine::ReadEngineIni();
  const UINT msgInit = Msg(engine::kMsgInitError);

  // Up to three rounds: a host that is shutting down as we arrive makes us
  // start a new one.
  for (int round = 0; round < 3; ++round) {
    bool starter = false;
    const DWORD waitMs = ini.startTimeOutMs + 5000;
    const BOOL settled = WaitServingMessages(
        [&] {
          engine::SectionLock lock(s);
          const int state = engine::EffectiveEngineState(*s);
          if (state == engine::kEngineRunning) return true;
          if (state == engine::kEngineNone) {
            if (canon.empty()) return true;  // nothing to start with
            s->engineState = engine::kEngineStarting;
            s->starter = engine::CurrentProcessId();
            s->host = engine::ProcessId{};
            s->startDeadlineMs = engine::MonotonicMs() + ScaleTimeout(ini.startTimeOutMs);
            s->clientCount = 0;
            s->windowCount = 0;
            std::memset(s->databasePath, 0, sizeof s->databasePath);
            std::memcpy(s->databasePath, canon.data(), canon.size());
            starter = true;
            return true;
          }
          return false;  // another process is starting or stopping the host
        },
        waitMs, WAIT_PUMP_ALL);
    if (!settled) {
      engine::EngineLog("engine: the engine host did not settle within %u ms", waitMs);
      PostMessage(hwnd, msgInit, engine::kInitHostNotStarted, 0);
      return FALSE;
    }
    if (!starter && engine::EngineWindow() == 0) {
      g_lastError = engine::kEngineErrorNoPath;  // a first client must name a database
      return FALSE;
    }

    if (starter) {
      SendMessage(hwnd, msgInit, engine::kInitLoading, 0);
      CProcess child;
      if (!StartHost(ini, child)) {
        AbandonStart();
        PostMessage(hwnd, msgInit, engine::kInitHostNotStarted, 0);
        return FALSE;
      }
      const BOOL running = WaitServingMessages(
          [&] {
            engine::SectionLock lock(s);
            const int state = engine::EffectiveEngineState(*s);
            return state == engine::kEngineRunning || state == engine::kEngineNone || !child.IsAlive();
          },
          ini.startTimeOutMs, WAIT_PUMP_ALL);
      child.Detach();
      if (!running || engine::EngineWindow() == 0) {
        engine::EngineLog("engine: the engine host did not start");
        AbandonStart();
        PostMessage(hwnd, msgInit, engine::kInitHostNotStarted, 0);
        return FALSE;
      }
    }

    std::vector<uint8_t> args;
    engine::PayloadWriter(&args).Text(canon.c_str()).Int(starter ? 1 : 0);
    const engine::Reply r = engine::EngineCall(engine::kReqAttach, hwnd, args);
    if (!r.delivered || r.result == engine::kNotConnected) continue;  // the host went away: try again
    if (r.result == 0) {
      g_lastError = engine::kEngineErrorOtherDatabase;
      PostMessage(hwnd, msgInit, engine::kInitOtherDatabase, 0);
      return FALSE;
    }
    if (r.result != 1) return FALSE;
    engine::PayloadReader out = r.Reader();
    const int loadFailed = out.Int();
    if (out.Ok() && loadFailed) {
      g_lastError = engine::kEngineErrorDatabaseNotLoaded;
      PostMessage(hwnd, msgInit, engine::kInitDatabaseNotLoaded, 0);
    }
    if (starter) PostMessage(hwnd, msgInit, engine::kInitReady, 0);
    PostMessage(hwnd, Msg(engine::kMsgDBChanged), engine::kDBReloadAll, 0);
    std::string inUse = canon;
    if (inUse.empty()) {
      engine::SectionLock lock(s);
      inUse.assign(s->databasePath, strnlen(s->databasePath, sizeof s->databasePath));
    }
    engine::CHostWatch::Attached(hwnd, inUse);
    return TRUE;
  }
  PostMessage(hwnd, msgInit, engine::kInitHostNotStarted, 0);
  return FALSE;
}

BOOL CloseEngineSession(HWND hwnd) {
  engine::CHostWatch::Detached(hwnd);
  engine::EngineCall(engine::kReqDetach, hwnd);
  // The bulk mappings this process kept for its exchanges go with the
  // session (a later exchange makes them again).
  CNX_BulkMappings::ReleaseAll();
  return TRUE;
}

int GetClientCount(HWND) {
  engine::SharedSection* s = engine::Section();
  if (!s) return 0;
  engine::SectionLock lock(s);
  return engine::EffectiveEngineState(*s) == engine::kEngineRunning ? s->clientCount : 0;
}

BOOL IsAnyClientConnected() { return GetClientCount() > 0 ? TRUE : FALSE; }

void AnswerEnginePing(HWND hwnd) { engine::EngineCall(engine::kReqAnswerPing, hwnd); }

int IsSingleClient(int) {
  const engine::Reply r = engine::EngineCall(engine::kReqIsSingleClient, 0);
  return r.delivered ? r.result : 0;
}

int SetSingleClientMode(HWND hwnd, int flag) {
  std::vector<uint8_t> args;
  engine::PayloadWriter(&args).Int(flag);
  const engine::Reply r = engine::EngineCall(engine::kReqSetSingleClientMode, hwnd, args);
  return r.delivered ? r.result : 0;
}

int OpenDatabase(const char* path, HWND hwnd) {
  if (!path || !*path) return 0;
  const std::string canon = CanonicalPath(path);
  if (canon.empty() || static_cast<int>(canon.size()) > engine::kDatabasePathChars) return 0;
  std::vector<uint8_t> args;
  engine::PayloadWriter(&args).Text(canon.c_str());
  const engine::Reply r = engine::EngineCall(engine::kReqOpenDatabase, hwnd, args);
  return r.delivered ? r.result : 0;
}

int SaveRouterState(HWND hwnd) {
  const engine::Reply r = engine::EngineCall(engine::kReqSaveRouterState, hwnd);
  g_lastError = r.delivered ? engine::kEngineErrorNone : engine::kEngineErrorNotDelivered;
  return r.delivered ? r.result : 0;
}

int SaveRouterStateAs(const char* path, HWND hwnd) {
  g_lastError = engine::kEngineErrorNoPath;
  if (!path || !*path) return 0;
  const std::string canon = CanonicalPath(path);
  if (canon.empty() || static_cast<int>(canon.size()) > engine::kDatabasePathChars) return 0;
  std::vector<uint8_t> args;
  engine::PayloadWriter(&args).Text(canon.c_str());
  const engine::Reply r = engine::EngineCall(engine::kReqSaveRouterStateAs, hwnd, args);
  g_lastError = r.delivered ? engine::kEngineErrorNone : engine::kEngineErrorNotDelivered;
  return r.delivered ? r.result : 0;
}

int ResetSettings(HWND key) {
  const engine::Reply r = engine::EngineCall(engine::kReqResetSettings, key);
  return r.delivered ? r.result : engine::kNotConnected;
}
