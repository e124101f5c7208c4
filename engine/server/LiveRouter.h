// CLiveRouter: the engine host's live side. It owns the router link, hears
// the router's reports through IEngineSink, keeps the physical crosspoints
// the router reported and the locks and protects, turns them into the
// status of the logical image and the notifications of the client windows,
// and answers the live requests: status registration, takes, queries,
// polls, locks and protects, text forwarding and free router commands. It
// pumps the link as soon as the router's line has something to read (the
// line's descriptor is watched by the host's message loop); its timer
// duties are the same pump (time-outs, dialling, reconnects), the watchdog
// keep-alive and the remote inactivity check.
//
// Who hears what: "RTTE_StatusChanged" flag 1 and the lock and protect
// copy-data records go to windows in modes 1 and 4; router text lines to
// the windows that asked for them; connection, progress, watchdog,
// inactivity, parameter and reboot messages to every window.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "comms/EngineSink.h"
#include "engine/server/NXDestAttributes.h"
#include "engine/server/NotifyQueue.h"
#include "engine/server/PhysicalMap.h"
#include "platform/core/WinTypes.h"

class CRouterImage;

namespace norvex {
class CNorvexLink;
struct NorvexSettings;
struct TakeItem;
}  // namespace norvex

namespace engine {

class CEngineServer;
class IModeTakeSink;
struct LogicalCrosspoint;
struct RequestContext;
struct WindowEntry;

class CLiveRouter : public norvex::IEngineSink {
 public:
  // The keep-alive the watchdog sends, and how long it waits for its answer
  // (program time). Any sound line from the router answers it: a router
  // busy with a long status reading answers the keep-alive itself only
  // after the reading, and it is plainly alive meanwhile.
  static constexpr DWORD kKeepAliveIntervalMs = 5000;
  static constexpr DWORD kKeepAliveAnswerMs = 2000;

  explicit CLiveRouter(CEngineServer& server);
  ~CLiveRouter() override;
  CLiveRouter(const CLiveRouter&) = delete;
  CLiveRouter& operator=(const CLiveRouter&) = delete;

  // The request codes served here.
  static const std::vector<int>& RequestCodes();
  int Dispatch(RequestContext& ctx);
  // Runs after every request of the host: sends what the request queued
  // and notes definition changes that make the physical map stale.
  void AfterRequest(int code);

  // Timer 500: the link's pump, the watchdog, remote inactivity.
  void OnTimer();
  // The private message posted to the engine window when the router's line
  // has something to read: the link is pumped at once, so a reply does not
  // wait for the next tick of the timer (which keeps the time-outs). A
  // router that never stops talking is read a turn a tick instead, so the
  // clients keep their share of the host; the watch resumes at the first
  // tick that finds the line caught up.
  static constexpr const char kMsgLinkReadable[] = "NX_EngineLinkReadable";
  void OnLinkReadable();
  // "RTTE_OpenComm": opens the link by the shared settings when it is not
  // open. 1 when open afterwards, else 0.
  int OpenComm();
  // A window left the list: drop what is queued for it, and end the link
  // when it was the last one with live status.
  void WindowRemoved(const WindowEntry& e);
  // Closes the link without telling anyone (the host is ending).
  void ShutDown();

  // ---- for the salvo and preset managers (see EngineServer.h)
  int TakeCrosspoints(const std::vector<LogicalCrosspoint>& crosspoints, int requester, int* blocked);
  bool IsTakeBlocked(int level, int destination, int requester) const {
    return m_attributes.BlocksTake(level, destination, requester);
  }
  void SetModeTakeSink(IModeTakeSink* sink) { m_modeSink = sink; }
  void QueueStatus(HWND window, int destination, int level, int flags, int source);
  // Resends the whole live status and the holds to one window, a slice at
  // a time (see OnResendSlice); a resend already under way starts over.
  void SendLiveStatus(HWND window);
  void FlushNotifications() { m_queue.Flush(); }

  // The private message that runs the next resend slice, posted to the
  // engine window: between two slices the host serves the requests that
  // came in, so a take is not kept waiting behind a 16-client resend.
  static constexpr const char kMsgResendSlice[] = "NX_EngineResendSlice";
  void OnResendSlice();
  // The host starts and ends handling anything but a resend slice, which
  // may change the status the resends share: it is made again at the next
  // slice, and a slice that runs inside such a handler (a wait serves
  // messages) makes its own.
  void OtherWorkBegins() {
    m_resendLevels.Forget();
    ++m_otherWork;
  }
  void OtherWorkEnds() {
    m_resendLevels.Forget();
    --m_otherWork;
  }
  // Records one slice queues at most (one level of a full-size router).
  static constexpr int kSliceRecords = 16384;

  // A physical crosspoint as the router reports it (source -1 =
  // disconnected): stored, mapped onto the logical destinations and
  // notified where a logical crosspoint changed. 0 when stored; the level's
  // physical source count when a number is outside the level; -2 for a
  // level outside 0-15.
  int ReportPhysicalCrosspoint(int level, int physicalDestination, int physicalSource);

  const CNXDestAttributes& Attributes() const { return m_attributes; }
  norvex::CNorvexLink& Link() { return *m_link; }

  // ---- IEngineSink
  void ReportCrosspoint(int level, int physDst, int physSrc) override;
  void ReportLock(int level, int dst, int owner, int on) override;
  void ReportProtect(int level, int dst, int owner, int on) override;
  void ReportSourceParam(int level, int src, int value) override;
  void ReportDestinationParam(int level, int dst, int value) override;
  void ReportReboot(int unit, int kind) override;
  void ReportOwnerName(int owner, const char* name) override;
  void ForwardText(const char* line) override;
  void LinkEvent(int code, long lParam) override;
  void ReplySeen() override;
  void ReportTakeRefused(int level, int dst, int reason, int holder) override;
  void QueryAnswered() override;
  void WaitingForRouter() override;
  void LineOpened(int fd) override;
  void LineClosing(int fd) override;

 private:
  using Handler = int (CLiveRouter::*)(RequestContext&);

  int OnEnableStatusNotify(RequestContext& ctx);
  int OnDisableStatusNotify(RequestContext& ctx);
  int OnLogicalTake(RequestContext& ctx);
  int OnQueryDestination(RequestContext& ctx);
  int OnPollRouter(RequestContext& ctx);
  int OnRequestAllRouterStatus(RequestContext& ctx);
  int OnDisconnectAllClients(RequestContext& ctx);
  int OnLockOrProtect(RequestContext& ctx);
  int OnLockQuery(RequestContext& ctx);
  int OnGetLockOwnerName(RequestContext& ctx);
  int OnTextForwarding(RequestContext& ctx);
  int OnSendRouterCommand(RequestContext& ctx);
  int OnGetResponseTime(RequestContext& ctx);

  // Demo as the settings ask for it: the demo flag without single-client
  // mode (single-client mode suspends demo for its one client).
  bool DemoWanted() const;
  // Takes and polls are answered from the image instead of the router.
  bool InDemo() const;
  // Lines can flow to the router (a real, connected link).
  bool RouterConnected() const;
  norvex::NorvexSettings LinkSettings() const;
  // Opens the link; false when it could not be opened or a settings change
  // runs (then "RTTE_InitError" 2 goes to every window).
  bool Connect();
  // Ends the link for good: closes it, clears the link flags and
  // single-client mode, sends "RTTE_ConnectionChanged" 0 to every window.
  void EndLink();
  bool AnyStatusEnabled() const;

  // Sends takes of physical crosspoints (or reports them back in demo).
  int SendTake(const std::vector<norvex::TakeItem>& items, int requester);
  // Logical crosspoints to physical take items; counts blocked destinations.
  void BuildTake(const std::vector<LogicalCrosspoint>& crosspoints, int requester,
                 std::vector<norvex::TakeItem>& items, int* blocked);

  void EnsureMap();
  void ClearStatus();
  std::uint16_t EnabledLevels() const;
  HWND EngineWindow();
  void SetLinkFlags(int connected, int polled, int dialling);
  void Traffic();
  void Watchdog(DWORD now);
  void CheckInactivity(DWORD now);

  void NotifyEveryWindow(UINT message, WPARAM wParam, LPARAM lParam);
  void NotifyStatusWindows(int destination, int level, int source);
  void SendHoldChange(int kind, int level, int destination, int owner, int on);
  // Every crosspoint of the enabled levels, as status flag 1 (source -1 for
  // all when disconnected is set) to one window.
  void QueueWholeStatus(HWND window, bool disconnected);
  void PostResendSlice();

  // A resend under way: the status records level by level, then the holds
  // destination by destination.
  struct Resend {
    HWND window = 0;
    int level = 0;
    int destination = 0;
    bool holds = false;
  };
  // The status records of the levels the resends read: a level's records
  // are made when the first slice reaches it, and every later slice of any
  // resend copies from them until the host does anything else (a request,
  // a tick, the router's line), which may change what they are made from:
  // then they are made anew from the image.
  class CResendLevels {
   public:
    // One record: a destination valid on the level and its packed status.
    struct Record {
      std::int32_t destination;
      std::uint32_t status;
    };
    // The records of the destinations valid on the level, ascending.
    const std::vector<Record>& Level(const CRouterImage& image, int level);
    void Forget() { m_made = 0; }
    // Gives back the records of the levels below `level`, which no resend
    // reads any more (so a resend round holds two or three levels, not all).
    void ReleaseBelow(int level);

   private:
    std::uint16_t m_made = 0;
    std::vector<Record> m_levels[kLevels];
  };
  // Queues up to `budget` records of the resend; true when it is complete.
  bool ResendSlice(Resend& r, int budget, CResendLevels& levels);

  // Asks the router for the holds of the enabled levels and of every level
  // that has one (and, with crosspoints, for every crosspoint of the
  // enabled levels and the signals too), then "Q?".
  // Holds of those levels that do not come back before its answer are
  // forgotten (and the windows told). With wait, returns once the router
  // answered "Q?" (or its time ran out).
  void AskRouterState(bool crosspoints, bool wait);
  // The same for the crosspoints and the holds of these levels only; no
  // hold sweep starts without hold levels.
  void AskRouterLevels(std::uint16_t crosspointLevels, std::uint16_t holdLevels, bool wait);
  // The link went down by itself: nothing it reported can be vouched for.
  void LinkLost();
  void EndHoldSweep();
  // The levels on which some destination is locked or protected.
  std::uint16_t HeldLevels() const;

  CEngineServer& m_server;
  std::unique_ptr<norvex::CNorvexLink> m_link;
  IModeTakeSink* m_modeSink = nullptr;
  CNotifyQueue m_queue;
  CPhysicalMap m_map;
  bool m_mapStale = true;
  CNXDestAttributes m_attributes;
  // 16 x 16383 physical sources as the router reported them (-1 none).
  std::vector<std::int16_t> m_physical;
  std::map<int, std::string> m_routerOwnerNames;
  std::vector<Handler> m_table;
  HWND m_engineWindow = 0;
  std::vector<Resend> m_resends;  // served in turn, one slice each
  CResendLevels m_resendLevels;
  int m_otherWork = 0;
  bool m_slicePosted = false;
  UINT m_msgResendSlice;
  UINT m_msgLinkReadable;
  // The router's line as the link announced it (-1 none), and whether its
  // watch rests because the router floods it.
  int m_lineFd = -1;
  bool m_lineWatchResting = false;
  void WatchLine();

  // Set while the engine itself closes the link: its connection event is
  // then announced by EndLink (once), or not at all at shutdown.
  bool m_quiet = false;

  DWORD m_nextKeepAlive = 0;
  DWORD m_keepAliveSent = 0;
  bool m_keepAlivePending = false;
  bool m_watchdogFired = false;
  DWORD m_lastTraffic = 0;
  int m_publishedResponseTime = -1;

  // The link came back by itself: the router's state is asked anew at the
  // next timer tick.
  bool m_linkWasLost = false;
  bool m_rereadDue = false;
  // "Q?" lines sent and answered since the link came up; a hold sweep ends
  // when the answer to its own "Q?" is in.
  unsigned m_queriesSent = 0;
  unsigned m_queriesAnswered = 0;
  // The levels whose crosspoints and holds were asked of the router on this
  // link, since its status was last cleared: the router reports every
  // change on them after that, so a poll need not ask for them again.
  std::uint16_t m_crosspointLevelsRead = 0;
  std::uint16_t m_holdLevelsRead = 0;
  // The windows that polled on this link: a window's first poll is how it
  // learns the state, which the engine already has; a later one is a
  // refresh and asks the router again.
  std::set<HWND> m_polledWindows;
  bool m_holdSweep = false;
  unsigned m_holdSweepEnd = 0;
  std::uint16_t m_holdSweepLevels = 0;
  // (level << 16 | logical destination) of the holds reported in the sweep.
  std::set<std::uint32_t> m_holdsSeen;
  // Set when the link was lost, until a sweep after it has ended: the holds
  // the engine still has are the old link's, which the router may no longer
  // have. A resend then gives only those the router has reported again.
  bool m_holdsUnconfirmed = false;
  // Requests of other clients served while a take waits for the router.
  bool m_serveWhileWaiting = false;
  int m_servingDepth = 0;

  UINT m_msgStatusChanged;
  UINT m_msgConnectionChanged;
  UINT m_msgInitError;
  UINT m_msgDialing;
  UINT m_msgWatchDog;
  UINT m_msgRemoteInactive;
  UINT m_msgDoDisconnect;
  UINT m_msgDeviceReboot;
  UINT m_msgSrcParam;
  UINT m_msgDestParam;
};

}  // namespace engine
