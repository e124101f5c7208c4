// CEngineServer: the engine's server side, running in the host process
// behind the hidden engine window. It owns the live router image, the
// window list and the salvo records of the open database, answers the
// clients' requests, pings the clients, reaps the windows of dead
// processes and loads and saves the database files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterImage.h"
#include "engine/RequestChannel.h"
#include "engine/RequestPayload.h"
#include "engine/server/NXWindowList.h"
#include "platform/core/WinTypes.h"

namespace engine {

// Settings of the host read from "RouterEngine.ini" (see EngineIni.h).
struct EngineIniValues;

// One request as a handler sees it.
struct RequestContext {
  int code = 0;
  HWND window = 0;          // the caller window, or the write key
  ProcessId caller;         // the calling process
  int callerSlot = -1;      // its process slot (names its mappings)
  PayloadReader in{nullptr, 0};
  std::vector<uint8_t> outBytes;
  PayloadWriter out{&outBytes};
};

class CEngineServer {
 public:
  CEngineServer();
  ~CEngineServer();
  CEngineServer(const CEngineServer&) = delete;
  CEngineServer& operator=(const CEngineServer&) = delete;

  // Loads the database named in the shared section and publishes the
  // engine window. False when the host must not run (another host runs,
  // or the start was given up).
  bool Initialize(HWND engineWindow);

  // "CNXWM_ThisSucks": reads the caller's request slot, runs the handler,
  // writes the answer back. Returns the handler's result.
  LRESULT OnRequest(WPARAM code, LPARAM address);
  // Timer 500: pings, reaping, shutdown.
  void OnTimer();

  bool IsShutDown() const { return m_shutDown; }
  // Clears the engine's fields in the section; the host exits after it.
  void ShutDown();

  // Runs one request from plain bytes (the channel's core; tests use it).
  int Dispatch(RequestContext& ctx);

  // The live database (tests look at it).
  CRouterImage& Image() { return m_image; }
  CNXWindowList& Windows() { return m_windows; }

 private:
  using Handler = int (CEngineServer::*)(RequestContext&);
  void BuildTable();

  // ---- sessions
  int OnAttach(RequestContext& ctx);
  int OnDetach(RequestContext& ctx);
  int OnAnswerPing(RequestContext& ctx);
  int OnIsSingleClient(RequestContext& ctx);
  int OnSetSingleClientMode(RequestContext& ctx);

  // ---- database files
  int OnOpenDatabase(RequestContext& ctx);
  int OnSaveRouterState(RequestContext& ctx);
  int OnSaveRouterStateAs(RequestContext& ctx);
  int OnResetSettings(RequestContext& ctx);

  // ---- logical objects (destination calls share the source handlers)
  int OnSetName(RequestContext& ctx);
  int OnGetName(RequestContext& ctx);
  int OnSetIcon(RequestContext& ctx);
  int OnGetIconNumber(RequestContext& ctx);
  int OnSetPhysical(RequestContext& ctx);
  int OnGetLogical(RequestContext& ctx);
  int OnGetPhysicalCount(RequestContext& ctx);
  int OnSetValidLevels(RequestContext& ctx);
  int OnGetValidLevels(RequestContext& ctx);
  int OnSetCount(RequestContext& ctx);
  int OnGetCount(RequestContext& ctx);

  // ---- status names
  int OnGetPhysSourceName(RequestContext& ctx);
  int OnSetPhysSourceName(RequestContext& ctx);
  int OnIsPhysStatusNameDirty(RequestContext& ctx);
  int OnSetPhysStatusNameDirty(RequestContext& ctx);

  // ---- category and index names
  int OnNameCount(RequestContext& ctx);
  int OnNameRewind(RequestContext& ctx);
  int OnNameNext(RequestContext& ctx);
  int OnNameGet(RequestContext& ctx);
  int OnNameAdd(RequestContext& ctx);

  // ---- bulk exchange
  int OnBulk(RequestContext& ctx);

  // ---- helpers
  bool IsDestinationCall(int code) const;
  CLogicalRouterObject* Object(int code, int index);
  CNX_CategoryNameManager& NameList(int code);
  int& NameCursor(int code, const RequestContext& ctx);
  // The write-token check of a setter (logged when refused).
  int CheckToken(const RequestContext& ctx, const char* what);

  // Loads the database at path into the live state; a routerdb::FileResult.
  int Load(const std::string& path);
  // Writes the live state to path under "TEDBWriteStateAccess"; 1 / 0.
  int Save(const std::string& path);
  // Empties the image and salvos and restores default settings.
  void ResetDatabase();

  // Sends a registered message to every window (never waits on a client).
  void NotifyAll(UINT message, WPARAM wParam, LPARAM lParam);
  // Mirrors the session and window counts into the section.
  void PublishCounts();
  // Drops what a departed window held (token, controlling window, cursors).
  void ForgetWindow(const WindowEntry& e);
  // Removes the windows of dead processes.
  void ReapDeadWindows();
  // Ends the engine: the last client left, or nobody answers pings.
  void RequestShutDown(const char* why);

  // The request area of a client process, opened on first use.
  struct ClientArea {
    HANDLE mapping = nullptr;
    RequestArea* area = nullptr;
    ProcessId process;
  };
  ClientArea* Area(int slot, uint32_t generation);
  void CloseDeadAreas();

  std::unique_ptr<EngineIniValues> m_ini;
  HWND m_window = 0;
  CRouterImage m_image;
  std::vector<CNX_SalvoRecord> m_salvos;
  CNXWindowList m_windows;
  std::map<uint64_t, ClientArea> m_areas;
  // Category and index walks of callers that gave no known window.
  std::map<uint64_t, int> m_processCursors;
  std::vector<Handler> m_table;

  bool m_loadFailed = false;       // the start-up load failed: tell the first window
  bool m_reportedLoadFailure = false;
  bool m_shutDown = false;
  DWORD m_lastPing = 0;
  DWORD m_answerAtLastPing = 0;
  int m_unansweredPings = 0;
  DWORD m_lastAreaSweep = 0;

  UINT m_msgInitError = 0;
  UINT m_msgDBChanged = 0;
  UINT m_msgPing = 0;
};

// The server of this process (null outside the host).
CEngineServer* Server();

}  // namespace engine
