// CEngineServer: the engine's server side, running in the host process
// behind the hidden engine window. It owns the live router image, the
// window list, and the salvo store and preset slots of the open database
// (CSalvoService, SalvoService.h), answers the clients' requests, pings the
// clients, reaps the windows of dead processes and loads and saves the
// database files.
//
// Live routing (the router link, takes, locks and protects, status
// notifications) sits in CLiveRouter (LiveRouter.h), which this class owns
// and forwards the live requests to. The salvo and preset managers reach it
// through this class:
//   - TakeCrosspoints(): takes logical crosspoints on the router with a
//     requester id (0xFFFF overrides), leaves out the destinations another
//     owner locked or protected and counts them; 0, -6 (no link) or -73.
//   - SetModeTakeSink(): receives the LogicalTake of windows in modes 2
//     and 4 and the QueryDestination of mode-2 windows (ModeTakeSink.h).
//   - QueueStatus(): one "RTTE_StatusChanged" to one window (flag 2 salvo,
//     8 preset), kept in order with everything else the engine sends.
//   - SendLiveStatus(): resends the whole live status to one window.
//   - IsTakeBlocked(): whether a lock or protect stops a requester.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/RouterImage.h"
#include "engine/RequestChannel.h"
#include "engine/RequestPayload.h"
#include "engine/server/NXWindowList.h"
#include "platform/core/WinTypes.h"

namespace engine {

// Settings of the host read from "RouterEngine.ini" (see EngineIni.h).
struct EngineIniValues;
class CLiveRouter;
class IModeTakeSink;
class CSalvoService;

// One logical crosspoint to take: the source (-1 disconnects) on a
// destination of a level.
struct LogicalCrosspoint {
  int level = 0;
  int destination = 0;
  int source = -1;
};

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

  // ---- live routing (see the top of this file)
  CLiveRouter& Live() { return *m_live; }
  // The salvos, presets and GPI table (SalvoService.h).
  CSalvoService& Salvos() { return *m_salvoService; }
  // Takes the crosspoints on the router (in demo mode reports them as done
  // without a command). Levels that are disabled, or where the destination
  // or source has no physical number, are skipped. *blocked (when given)
  // receives how many distinct destinations were left out because another
  // owner locked or protected them. 0 when every crosspoint sent was taken,
  // -6 when the router link is not connected, -73 when the router did not
  // take one.
  int TakeCrosspoints(const std::vector<LogicalCrosspoint>& crosspoints, int requester, int* blocked = nullptr);
  // Whether a lock or protect stops requester on the crosspoint.
  bool IsTakeBlocked(int level, int destination, int requester) const;
  // The salvo and preset managers' side of LogicalTake; null: none.
  void SetModeTakeSink(IModeTakeSink* sink);
  // Queues "RTTE_StatusChanged" (source -1 = disconnected) for one window;
  // it goes out when the current request or timer tick ends.
  void QueueStatus(HWND window, int destination, int level, int flags, int source);
  // Resends the live router status (flag 1) to one window.
  void SendLiveStatus(HWND window);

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

  // ---- live routing: every live request goes to m_live
  int OnLive(RequestContext& ctx);

  // ---- salvos, presets and GPI: every such request goes to m_salvoService
  int OnSalvo(RequestContext& ctx);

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
  std::unique_ptr<CLiveRouter> m_live;
  HWND m_window = 0;
  CRouterImage m_image;
  std::unique_ptr<CSalvoService> m_salvoService;
  CNXWindowList m_windows;
  std::map<uint64_t, ClientArea> m_areas;
  // The argument and answer buffers of finished requests, kept for the next
  // ones (a handler may itself be asked again meanwhile, so there are several).
  std::vector<std::vector<uint8_t>> m_spareBuffers;
  // Category and index walks of callers that gave no known window.
  std::map<uint64_t, int> m_processCursors;
  std::vector<Handler> m_table;

  bool m_loadFailed = false;  // the start-up load failed and nothing was opened or saved since
  bool m_loadDamaged = false;  // ... and its file was there (not a new database)
  std::vector<ProcessId> m_toldLoadFailure;  // the programs told so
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
