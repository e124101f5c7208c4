/*
 * Keeps the engine's picture of the router and turns client requests into router commands.
 * Requests arrive through Dispatch and its table, while the link calls back with the Report
 * methods and LinkEvent. Reports carry physical numbers, which a lazily rebuilt map turns into
 * logical ones before they update the image or the hold attributes and are queued for the windows.
 * Queued messages leave when AfterRequest, the timer, a readable line or a link event flushes the
 * queue. Code that uses the map or the image's live crosspoints calls EnsureMap first, because a
 * changed database merely marks the map stale.
 */
#include "engine/server/LiveRouter.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "common/RouterImage.h"
#include "common/TakeCrosspoint.h"
#include "comms/Dialect.h"
#include "comms/NorvexLink.h"
#include "comms/NorvexSettings.h"
#include "engine/EngineCodes.h"
#include "engine/EngineIni.h"
#include "engine/EngineLog.h"
#include "engine/RequestCodes.h"
#include "engine/SharedSection.h"
#include "engine/server/EngineServer.h"
#include "engine/server/ModeTakeSink.h"
#include "platform/core/Clock.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace engine {

namespace {

// Longest free command line a client may hand to the router.
constexpr size_t kMaxCommandText = 1024;

// How deep requests of other clients may nest inside waiting takes.
constexpr int kMaxServingDepth = 8;

// Packs level and destination into one set key, the level in the upper 16 bits: level 3,
// destination 5 gives 0x30005. The destination must fit 16 bits and must not be negative, or it
// would spill into the level.
std::uint32_t HoldKey(int level, int destination) {
  return (static_cast<std::uint32_t>(level) << 16) | static_cast<std::uint32_t>(destination);
}

// Compares through the signed difference, so it still works when the tick counter wraps: with
// deadline 0xFFFFFFF0 and now 0x10 the difference is 32 and the deadline counts as reached. Both
// times must lie within 2^31 ms (about 24 days) of each other.
bool Reached(DWORD now, DWORD deadline) { return static_cast<int32_t>(now - deadline) >= 0; }

// The gate for live traffic: windows in these two modes get crosspoint and hold changes and may
// poll, lock and protect. The other modes are left out of all that, though they still get what
// NotifyEveryWindow sends.
bool IsStatusWindow(const WindowEntry& e) { return e.mode == kModeLiveStatus || e.mode == kModePreset; }

// Index into m_physical, which holds one row of kMaxPhysical outputs per level: level 2, output 5
// lies at 2 * kMaxPhysical + 5. A physical number of kMaxPhysical or more would land in the next
// level's row.
std::size_t PhysicalIndex(int level, int physical) {
  return static_cast<std::size_t>(level) * kMaxPhysical + static_cast<std::size_t>(physical);
}

// The codes that change what the physical map is built from.
bool ChangesMapping(int code) {
  switch (code) {
    case kReqSetPhysicalSource:
    case kReqSetPhysicalDestination:
    case kReqSetSourceValidLevels:
    case kReqSetDestinationValidLevels:
    case kReqSetLogicalSources:
    case kReqSetLogicalDestinations:
    case kReqOpenDatabase:
    case kReqResetSettings:
    case kReqSetQuillonSourceDefinitions:
    case kReqSetQuillonDestinationDefinitions:
    case kReqSetQuillonPhysicalSize:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The link receives this object as the target of its reports, so the two depend on each other for
// their whole life. The physical table starts at -1, meaning no known source, and the request
// table is indexed directly by request code, with null for codes this class does not handle.
CLiveRouter::CLiveRouter(CEngineServer& server)
    : m_server(server),
      m_link(std::make_unique<norvex::CNorvexLink>(*this)),
      m_physical(static_cast<std::size_t>(kLevels) * kMaxPhysical, -1),
      m_msgStatusChanged(RegisterWindowMessage(kMsgStatusChanged)),
      m_msgConnectionChanged(RegisterWindowMessage(kMsgConnectionChanged)),
      m_msgInitError(RegisterWindowMessage(kMsgInitError)),
      m_msgDialing(RegisterWindowMessage(kMsgDialing)),
      m_msgWatchDog(RegisterWindowMessage(kMsgWatchDog)),
      m_msgRemoteInactive(RegisterWindowMessage(kMsgRemoteInactive)),
      m_msgDoDisconnect(RegisterWindowMessage(kMsgDoDisconnect)),
      m_msgDeviceReboot(RegisterWindowMessage(kMsgDeviceReboot)),
      m_msgSrcParam(RegisterWindowMessage(kMsgSrcParamStatusChanged)),
      m_msgDestParam(RegisterWindowMessage(kMsgDestParamStatusChanged)) {
  m_msgResendSlice = RegisterWindowMessage(kMsgResendSlice);
  m_msgLinkReadable = RegisterWindowMessage(kMsgLinkReadable);
  m_table.assign(kLastRequest + 1, nullptr);
  m_table[kReqEnableStatusNotify] = &CLiveRouter::OnEnableStatusNotify;
  m_table[kReqDisableStatusNotify] = &CLiveRouter::OnDisableStatusNotify;
  m_table[kReqLogicalTake] = &CLiveRouter::OnLogicalTake;
  m_table[kReqQueryDestination] = &CLiveRouter::OnQueryDestination;
  m_table[kReqPollRouter] = &CLiveRouter::OnPollRouter;
  m_table[kReqRepollRouter] = &CLiveRouter::OnPollRouter;
  m_table[kReqRequestAllRouterStatus] = &CLiveRouter::OnRequestAllRouterStatus;
  m_table[kReqDisconnectAllClients] = &CLiveRouter::OnDisconnectAllClients;
  m_table[kReqLockDestination] = &CLiveRouter::OnLockOrProtect;
  m_table[kReqProtectDestination] = &CLiveRouter::OnLockOrProtect;
  m_table[kReqIsLogDestLocked2] = &CLiveRouter::OnLockQuery;
  m_table[kReqIsLogDestProtected2] = &CLiveRouter::OnLockQuery;
  m_table[kReqGetLockProtOwner2] = &CLiveRouter::OnLockQuery;
  m_table[kReqGetLockOwnerName] = &CLiveRouter::OnGetLockOwnerName;
  m_table[kReqEnableTextForwarding] = &CLiveRouter::OnTextForwarding;
  m_table[kReqDisableTextForwarding] = &CLiveRouter::OnTextForwarding;
  m_table[kReqSendRouterCommand] = &CLiveRouter::OnSendRouterCommand;
  m_table[kReqGetResponseTime] = &CLiveRouter::OnGetResponseTime;
  m_lastTraffic = GetTickCount();
}

// The link holds a reference back to this object, so it is closed and destroyed here, while the
// queue, the map and the attributes its callbacks touch still exist.
CLiveRouter::~CLiveRouter() {
  ShutDown();
  m_link.reset();
}

// Names the same codes the constructor puts into m_table. A code added to one list must be added
// to the other as well, since Dispatch answers kOutOfRange for a code without a table entry.
const std::vector<int>& CLiveRouter::RequestCodes() {
  static const std::vector<int> codes = {
      kReqEnableStatusNotify,     kReqDisableStatusNotify,  kReqLogicalTake,
      kReqQueryDestination,       kReqPollRouter,           kReqRepollRouter,
      kReqRequestAllRouterStatus, kReqDisconnectAllClients, kReqLockDestination,
      kReqProtectDestination,     kReqIsLogDestLocked2,     kReqIsLogDestProtected2,
      kReqGetLockProtOwner2,      kReqGetLockOwnerName,     kReqEnableTextForwarding,
      kReqDisableTextForwarding,  kReqSendRouterCommand,    kReqGetResponseTime,
  };
  return codes;
}

int CLiveRouter::Dispatch(RequestContext& ctx) {
  if (ctx.code < 0 || ctx.code > kLastRequest || !m_table[static_cast<std::size_t>(ctx.code)])
    return kOutOfRange;
  return (this->*m_table[static_cast<std::size_t>(ctx.code)])(ctx);
}

// Marks the map stale by request code alone, whether or not the request succeeded. The rebuild
// waits for the next EnsureMap, so a client that sets a hundred physical numbers in a row causes
// one rebuild rather than a hundred, unless something needs the map in between.
void CLiveRouter::AfterRequest(int code) {
  if (ChangesMapping(code)) m_mapStale = true;
  m_queue.Flush();
}

// ---------------------------------------------------------------------------
// State helpers

bool CLiveRouter::DemoWanted() const {
  SharedSection* s = Section();
  if (!s) return false;
  SectionLock lock(s);
  return s->settings.demoMode != 0 && s->singleClient == 0;
}

// Demo holds either because the open link is itself a demo link or because no link is open and the
// settings ask for demo. An open link to a real router wins over the setting until it is closed.
bool CLiveRouter::InDemo() const {
  if (m_link->IsDemo()) return true;
  return !m_link->IsOpen() && DemoWanted();
}

// True for a real router alone: a demo link also counts as connected, but there is nothing behind
// it to query, lock or watch.
bool CLiveRouter::RouterConnected() const { return m_link->IsConnected() && !m_link->IsDemo(); }

// One bit per level, bit k for level k: levels 0, 2 and 3 enabled give 0x000D. Without the shared
// section the mask is 0, so takes, queries and status resends find no level to work on.
std::uint16_t CLiveRouter::EnabledLevels() const {
  SharedSection* s = Section();
  if (!s) return 0;
  SectionLock lock(s);
  std::uint16_t mask = 0;
  for (int k = 0; k < kLevels; ++k)
    if (s->settings.levelEnables[k]) mask = static_cast<std::uint16_t>(mask | (1u << k));
  return mask;
}

// Cached once it is known. The window in the section is accepted only if this process is the
// registered host; otherwise the result is 0 and the next call looks again.
HWND CLiveRouter::EngineWindow() {
  if (m_engineWindow == 0) {
    if (SharedSection* s = Section()) {
      SectionLock lock(s);
      if (SameProcess(s->host, CurrentProcessId())) m_engineWindow = s->engineWindow;
    }
  }
  return m_engineWindow;
}

namespace {

// Only the host that runs writes the link state (under the lock).
bool WritesLinkState(const SharedSection& s) { return s.host.pid == 0 || SameProcess(s.host, CurrentProcessId()); }

}  // namespace

// A negative argument leaves that flag as it is: (-1, 1, -1) marks the router as polled and
// touches nothing else. A process that is not the running host writes nothing.
void CLiveRouter::SetLinkFlags(int connected, int polled, int dialling) {
  SharedSection* s = Section();
  if (!s) return;
  SectionLock lock(s);
  if (!WritesLinkState(*s)) return;
  if (connected >= 0) s->linkConnected = connected;
  if (polled >= 0) s->linkPolled = polled;
  if (dialling >= 0) s->linkDialling = dialling;
}

void CLiveRouter::Traffic() { m_lastTraffic = GetTickCount(); }

// Copies everything the link needs while the section is locked, so that opening the link, which
// can take seconds, works on the copy without holding the lock.
norvex::NorvexSettings CLiveRouter::LinkSettings() const {
  norvex::NorvexSettings n;
  const std::string ini = EngineIniPath();
  n.routerEngineIni = ini;
  // Puts the second settings file beside the first: "/x/RouterEngine.ini" gives "/x/Norvex.ini".
  // Without a slash, npos + 1 wraps to 0 and the bare file name remains.
  n.norvexIni = ini.substr(0, ini.find_last_of('/') + 1) + "Norvex.ini";
  SharedSection* s = Section();
  if (!s) return n;
  SectionLock lock(s);
  const CEngineSettingsRecord& r = s->settings;
  n.connectionType = r.connectionType;
  n.demo = r.demoMode != 0 && s->singleClient == 0;
  n.commPort = r.commPort;
  n.baudCode = r.baudCode;
  n.modemInit = r.modemInit;
  n.dialMode = std::string(1, r.dialMode == 'P' || r.dialMode == 'p' ? 'P' : 'T');
  n.phone = r.phone;
  n.maxRetries = r.maxRetries;
  n.waitPeriod = r.waitPeriod;
  n.pausePeriod = r.pausePeriod;
  n.waitAfterConnect = r.waitAfterConnect;
  // The count comes from shared memory; clamping it keeps the loop inside the address array
  // whatever value stands there.
  const int count = std::clamp(r.ipCount, 0, CEngineSettingsRecord::kMaxIpAddresses);
  for (int i = 0; i < count; ++i) n.ipTable.emplace_back(r.ipAddresses[i]);
  n.ipFailover = r.ipFailover;
  n.ipRetries = r.ipRetries;
  n.databasePath = s->databasePath;
  return n;
}

bool CLiveRouter::AnyStatusEnabled() const {
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (e.statusEnabled) return true;
  return false;
}

// Opens the link unless it is open already, and refuses while a settings change is under way,
// because the link would start with settings about to be replaced. The watchdog state is reset
// before Open, so that an unanswered keep-alive of an earlier link is not held against the new
// one.
bool CLiveRouter::Connect() {
  if (m_link->IsOpen()) return true;
  SharedSection* s = Section();
  bool changing = false;
  if (s) {
    SectionLock lock(s);
    changing = s->settingsChangeActive != 0;
  }
  if (changing) {
    EngineLog("engine: the router link stays closed while the settings change");
    NotifyEveryWindow(m_msgInitError, kInitCommsNotOpened, 0);
    return false;
  }
  const norvex::NorvexSettings settings = LinkSettings();
  m_keepAlivePending = false;
  m_watchdogFired = false;
  m_nextKeepAlive = GetTickCount() + kKeepAliveIntervalMs;
  Traffic();
  const bool ok = m_link->Open(settings);
  if (!ok) {
    EngineLog("engine: the router link (connection type %d) did not open", settings.connectionType);
    return false;
  }
  // The router may hold locks and protects from before this engine ran:
  // they are known before the first take goes out.
  if (RouterConnected()) {
    // LinkEvent sets this flag when a connection comes up. The holds are asked for right here, so
    // the flag is cleared to keep the next timer tick from asking again.
    m_rereadDue = false;
    AskRouterState(false, true);
  }
  return true;
}

// Ends the link on purpose. While m_quiet is set, LinkEvent neither treats the close as a loss nor
// tells the windows; the single connection message at the end does that instead. Single-client
// mode ends with the link.
void CLiveRouter::EndLink() {
  m_quiet = true;
  m_link->Close();
  m_quiet = false;
  m_keepAlivePending = false;
  m_watchdogFired = false;
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    if (s->host.pid == 0 || SameProcess(s->host, CurrentProcessId())) {
      s->linkConnected = s->linkPolled = s->linkDialling = 0;
      s->singleClient = 0;
    }
  }
  NotifyEveryWindow(m_msgConnectionChanged, 0, 0);
}

// Flushes by itself, so that connection and error messages queued during the attempt go out
// without waiting for the end of a request or a tick.
int CLiveRouter::OpenComm() {
  const bool ok = Connect();
  m_queue.Flush();
  return ok ? 1 : 0;
}

// Expects e to be out of the window list already: AnyStatusEnabled walks that list and would
// otherwise still count it, leaving the link open. Queued messages and a running resend for the
// window are dropped first.
void CLiveRouter::WindowRemoved(const WindowEntry& e) {
  m_queue.Drop(e.hwnd);
  std::erase_if(m_resends, [&e](const Resend& r) { return r.window == e.hwnd; });
  if (e.statusEnabled && !AnyStatusEnabled() && m_link->IsOpen()) {
    EngineLog("engine: the last window with live status left; the router link ends");
    EndLink();
    m_queue.Flush();
  }
}

// May be called more than once; the destructor calls it too. Pending notifications and resends are
// discarded, not sent, and m_quiet keeps the close from announcing a lost link.
void CLiveRouter::ShutDown() {
  if (!m_link) return;
  m_quiet = true;
  const bool wasOpen = m_link->IsOpen();
  m_link->Close();
  m_quiet = false;
  if (wasOpen) SetLinkFlags(0, 0, 0);
  m_queue = CNotifyQueue();
  m_resends.clear();
}

// ---------------------------------------------------------------------------
// Notifications

void CLiveRouter::NotifyEveryWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const WindowEntry& e : m_server.Windows().Entries()) m_queue.Add(e.hwnd, message, wParam, lParam);
}

// The destination travels in wParam, while level, flags and logical source are packed together
// into lParam; source -1 means disconnected.
void CLiveRouter::QueueStatus(HWND window, int destination, int level, int flags, int source) {
  m_queue.Add(window, m_msgStatusChanged, static_cast<WPARAM>(destination),
              static_cast<LPARAM>(PackStatusChanged(level, flags, source)));
}

void CLiveRouter::NotifyStatusWindows(int destination, int level, int source) {
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (IsStatusWindow(e)) QueueStatus(e.hwnd, destination, level, kStatusLive, source);
}

// The record is four 32-bit integers in the order level, destination, owner, on (1 set, 0
// released), with kind telling a lock from a protect. ResendSlice builds the same record by hand,
// so a change of layout must be made in both places.
void CLiveRouter::SendHoldChange(int kind, int level, int destination, int owner, int on) {
  const int32_t record[4] = {level, destination, owner, on};
  const HWND from = EngineWindow();
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (IsStatusWindow(e))
      m_queue.CopyData(e.hwnd, from, static_cast<ULONG_PTR>(kind), record, sizeof record);
}

// Queues one record per enabled level and valid destination in one go, without slices: 4 levels
// with 200 valid destinations make 800 records. With disconnected set, each of them says -1 and
// the image itself stays as it is.
void CLiveRouter::QueueWholeStatus(HWND window, bool disconnected) {
  EnsureMap();
  const CRouterImage& image = m_server.Image();
  const std::uint16_t enabled = EnabledLevels();
  const int count = image.GetDestinationCount();
  for (int k = 0; k < kLevels; ++k) {
    if (!(enabled & (1u << k))) continue;
    for (int d = 0; d < count; ++d) {
      if (!image.GetLogicalDestination(d)->IsValidOnLevel(k)) continue;
      QueueStatus(window, d, k, kStatusLive, disconnected ? -1 : image.GetCrosspoint(k, d));
    }
  }
}

// Starts a sliced resend and returns at once. A window that already has one starts again from the
// beginning instead of getting a second entry, so a client that asks repeatedly does not pile up
// work.
void CLiveRouter::SendLiveStatus(HWND window) {
  if (window == 0) return;
  auto it = std::find_if(m_resends.begin(), m_resends.end(), [window](const Resend& r) { return r.window == window; });
  if (it != m_resends.end())
    *it = Resend{window};
  else
    m_resends.push_back(Resend{window});
  PostResendSlice();
}

// Frees the level records no waiting resend still needs, then posts one message to the engine
// window to continue. Resends already at their holds need no level records; if all are, lowest
// stays kLevels and every level is released. m_slicePosted keeps it to one message at a time,
// however many resends wait.
void CLiveRouter::PostResendSlice() {
  int lowest = kLevels;
  for (const Resend& r : m_resends)
    if (!r.holds) lowest = std::min(lowest, r.level);
  m_resendLevels.ReleaseBelow(lowest);
  if (m_slicePosted || m_resends.empty()) return;
  const HWND engine = EngineWindow();
  m_slicePosted = engine != 0 && PostMessage(engine, m_msgResendSlice, 0, 0);
  if (!m_slicePosted) {
    // No loop to come back to: send it all now.
    std::vector<Resend> resends;
    // The list is emptied before sending, so that nothing here can be picked up a second time by a
    // later slice.
    resends.swap(m_resends);
    EnsureMap();
    CResendLevels levels;
    for (Resend& r : resends) ResendSlice(r, INT32_MAX, levels);
  }
}

// Serves the resends in turn: with windows A and B waiting, A gets a slice and goes to the back,
// then B gets one. Requests and router reports can run between the messages, which one long resend
// would hold up. A window that left or changed its mode meanwhile is silently dropped from the
// list.
void CLiveRouter::OnResendSlice() {
  // Cleared first, because PostResendSlice at the end posts nothing while it is set and the
  // resends would stop after one slice.
  m_slicePosted = false;
  if (m_resends.empty()) return;
  // One slice of the first resend, which then waits behind the others.
  Resend r = m_resends.front();
  m_resends.erase(m_resends.begin());
  const WindowEntry* w = m_server.Windows().Find(r.window);
  if (w && IsStatusWindow(*w)) {
    // Before the records are read: a rebuilt map shows the status anew.
    if (m_mapStale) m_resendLevels.Forget();
    EnsureMap();
    CResendLevels own;
    if (!ResendSlice(r, kSliceRecords, m_otherWork > 0 ? own : m_resendLevels)) m_resends.push_back(r);
  }
  m_queue.Flush();
  PostResendSlice();
}

// Builds a level's packed records on the first call and returns the same ones while the level's
// bit in m_made is set. They are in ascending destination order with invalid destinations left
// out; ResendSlice's binary search depends on that order.
const std::vector<CLiveRouter::CResendLevels::Record>& CLiveRouter::CResendLevels::Level(const CRouterImage& image,
                                                                                       int level) {
  std::vector<Record>& records = m_levels[level];
  if (m_made & (1u << level)) return records;
  m_made = static_cast<std::uint16_t>(m_made | (1u << level));
  records.clear();
  const int count = image.GetDestinationCount();
  records.reserve(static_cast<std::size_t>(count));
  for (int d = 0; d < count; ++d) {
    if (!image.GetLogicalDestination(d)->IsValidOnLevel(level)) continue;
    records.push_back(Record{d, PackStatusChanged(level, kStatusLive, image.GetCrosspoint(level, d))});
  }
  return records;
}

// Swapping with an empty vector gives the memory back, which clear() would not do. The bit in
// m_made goes too, so a later resend that starts again at level 0 rebuilds the level.
void CLiveRouter::CResendLevels::ReleaseBelow(int level) {
  for (int k = 0; k < level && k < kLevels; ++k) {
    if (m_levels[k].capacity() == 0) continue;
    m_made = static_cast<std::uint16_t>(m_made & ~(1u << k));
    std::vector<Record>().swap(m_levels[k]);
  }
}

// Sends up to budget steps of one window's resend and returns true once it is complete. r is the
// bookmark: first level and destination for the crosspoints, then, with holds set, destination
// alone for the locks and protects. If the budget runs out, the next call continues from there.
bool CLiveRouter::ResendSlice(Resend& r, int budget, CResendLevels& levels) {
  const CRouterImage& image = m_server.Image();
  const int count = image.GetDestinationCount();
  if (!r.holds) {
    const std::uint16_t enabled = EnabledLevels();
    // The slice's records go straight into the window's burst, as
    // QueueStatus would put them there one by one.
    std::vector<NOTIFYRECORD>* burst =
        r.window != 0 && m_msgStatusChanged != 0 ? &m_queue.RecordsOf(r.window) : nullptr;
    while (r.level < kLevels && budget > 0) {
      if (enabled & (1u << r.level)) {
        // The level's records from the resend's destination on; a slice
        // that ends inside the level goes on after its last record.
        const std::vector<CResendLevels::Record>& level = levels.Level(image, r.level);
        const auto from = std::lower_bound(
            level.begin(), level.end(), r.destination,
            [](const CResendLevels::Record& record, int destination) { return record.destination < destination; });
        // Takes what is left of the level or of the budget, whichever is smaller. With valid
        // destinations 0, 3 and 7 and a budget of 2, it sends 0 and 3 and sets the bookmark to 4;
        // the next slice's lower_bound then finds 7.
        const auto to = from + std::min<std::ptrdiff_t>(level.end() - from, budget);
        if (burst) {
          const std::size_t at = burst->size();
          burst->resize(at + static_cast<std::size_t>(to - from));
          NOTIFYRECORD* out = burst->data() + at;
          for (auto it = from; it != to; ++it, ++out)
            *out = NOTIFYRECORD{m_msgStatusChanged, static_cast<WPARAM>(it->destination), static_cast<LPARAM>(it->status)};
        }
        // Spent even when there is no burst to write to, so the bookmark moves on and the resend
        // still ends.
        budget -= static_cast<int>(to - from);
        if (to != level.end()) {
          r.destination = to[-1].destination + 1;
          return false;
        }
      }
      ++r.level;
      r.destination = 0;
    }
    if (r.level < kLevels) return false;
    r.holds = true;
    r.destination = 0;
  }
  // The holds: few are set, so a slice looks at many destinations. Those
  // without a hold are skipped a run at a time, each still counting in the
  // slice's budget, so slices end where they always did.
  const HWND from = EngineWindow();
  while (r.destination < count && budget > 0) {
    // Compares with the remainder instead of adding first, because a budget of INT32_MAX plus a
    // destination would overflow. Example: destination 10, budget 50, count 200 give limit 60; a
    // hold at 25 costs 15 steps for the skipped run and 1 for itself, leaving 34.
    const int limit = budget >= count - r.destination ? count : r.destination + budget;
    const int held = m_attributes.NextHeldDestination(r.destination, limit);
    budget -= held - r.destination;
    r.destination = held;
    if (held >= limit) break;
    for (int k = 0; k < kLevels; ++k) {
      const bool locked = m_attributes.IsLocked(k, r.destination);
      if (!locked && !m_attributes.IsProtected(k, r.destination)) continue;
      // A window told of a hold the router no longer has would show it
      // until the sweep ends; one the router has again reaches it with
      // the router's report.
      if (m_holdsUnconfirmed && !m_holdsSeen.count(HoldKey(k, r.destination))) continue;
      const int32_t record[4] = {k, r.destination, m_attributes.GetOwner(k, r.destination), 1};
      m_queue.CopyData(r.window, from, locked ? kCopyLockChange : kCopyProtectChange, record, sizeof record);
    }
    ++r.destination;
    --budget;
  }
  return r.destination >= count;
}

// ---------------------------------------------------------------------------
// The router's reports

void CLiveRouter::EnsureMap() {
  if (!m_mapStale) return;
  m_mapStale = false;
  CRouterImage& image = m_server.Image();
  m_map.Build(image);
  // The logical status follows from the physical one; a new mapping shows
  // it anew (the windows learn it with their next resend or poll).
  image.ClearCrosspoints();
  for (int k = 0; k < kLevels; ++k) {
    // Limited to the width of a level's row in m_physical; a larger count in the database would
    // read into the next level.
    const int outputs = std::min(image.GetPhysicalDestinationCount(k), kMaxPhysical);
    for (int pd = 0; pd < outputs; ++pd) {
      const int ps = m_physical[PhysicalIndex(k, pd)];
      if (ps < 0) continue;
      // Several logical sources can share one physical input. The report does not say which was
      // meant, so the lowest-numbered one is shown.
      const int source = m_map.LowestSource(k, ps);
      for (int32_t d : m_map.Destinations(k, pd)) image.SetCrosspoint(k, d, source);
    }
  }
}

// Forgets the crosspoints, physical and logical, and which levels were read, so that a window's
// first poll asks for them again. Locks and protects are kept.
void CLiveRouter::ClearStatus() {
  m_crosspointLevelsRead = 0;
  std::fill(m_physical.begin(), m_physical.end(), static_cast<std::int16_t>(-1));
  m_server.Image().ClearCrosspoints();
}

// Records one physical crosspoint and carries it over to the logical destinations on that output.
// If output 7 feeds destinations 3 and 12 and the input's lowest logical source is 2, both are set
// to 2 and each change is queued for the status windows. Destinations that already show the source
// are skipped, so a full reread does not flood the windows.
int CLiveRouter::ReportPhysicalCrosspoint(int level, int physicalDestination, int physicalSource) {
  if (level < 0 || level >= kLevels) return kOutOfRange;
  CRouterImage& image = m_server.Image();
  const int sources = image.GetPhysicalSourceCount(level);
  if (physicalDestination < 0 || physicalDestination >= image.GetPhysicalDestinationCount(level) ||
      physicalSource < -1 || physicalSource >= sources)
    return sources;
  // The map first: a rebuild recomputes the image from the physical table,
  // and this report must still count as a change afterwards.
  EnsureMap();
  m_physical[PhysicalIndex(level, physicalDestination)] = static_cast<std::int16_t>(physicalSource);
  const int source = physicalSource < 0 ? -1 : m_map.LowestSource(level, physicalSource);
  for (int32_t d : m_map.Destinations(level, physicalDestination)) {
    if (image.GetCrosspoint(level, d) == source) continue;
    image.SetCrosspoint(level, d, source);
    NotifyStatusWindows(d, level, source);
  }
  return kOk;
}

void CLiveRouter::ReportCrosspoint(int level, int physDst, int physSrc) {
  Traffic();
  ReportPhysicalCrosspoint(level, physDst, physSrc);
}

// Every lock and protect report goes out, changed or not: the router's
// answer to a refused lock names the holder, and a panel's own sweep of
// "W?" queries is how it learns the holds.
void CLiveRouter::ReportLock(int level, int dst, int owner, int on) {
  Traffic();
  EnsureMap();
  for (int32_t d : m_map.Destinations(level, dst)) {
    if (m_holdSweep && on) m_holdsSeen.insert(HoldKey(level, d));
    m_attributes.SetLock(level, d, owner, on != 0);
    SendHoldChange(kCopyLockChange, level, d, owner, on);
  }
}

void CLiveRouter::ReportProtect(int level, int dst, int owner, int on) {
  Traffic();
  EnsureMap();
  for (int32_t d : m_map.Destinations(level, dst)) {
    if (m_holdSweep && on) m_holdsSeen.insert(HoldKey(level, d));
    m_attributes.SetProtect(level, d, owner, on != 0);
    SendHoldChange(kCopyProtectChange, level, d, owner, on);
  }
}

// wParam carries the level in its high word and the logical source in its low word; lParam carries
// 1 and the value. Level 2, source 5, value 3 give 0x20005 and 0x10003. The mask keeps a negative
// value from overwriting the high word.
void CLiveRouter::ReportSourceParam(int level, int src, int value) {
  Traffic();
  EnsureMap();
  for (int32_t s : m_map.Sources(level, src))
    NotifyEveryWindow(m_msgSrcParam, (static_cast<WPARAM>(level) << 16) | static_cast<WPARAM>(s),
                      static_cast<LPARAM>((1u << 16) | (static_cast<unsigned>(value) & 0xFFFFu)));
}

// Here the value sits in the high word of lParam and the 1 in the low word, so value 3 gives
// 0x30001, the other way round from ReportSourceParam.
void CLiveRouter::ReportDestinationParam(int level, int dst, int value) {
  Traffic();
  EnsureMap();
  for (int32_t d : m_map.Destinations(level, dst))
    NotifyEveryWindow(m_msgDestParam, (static_cast<WPARAM>(level) << 16) | static_cast<WPARAM>(d),
                      static_cast<LPARAM>(((static_cast<unsigned>(value) & 0xFFFFu) << 16) | 1u));
}

void CLiveRouter::ReportReboot(int unit, int kind) {
  Traffic();
  NotifyEveryWindow(m_msgDeviceReboot, static_cast<WPARAM>(unit), static_cast<LPARAM>(kind));
}

// Remembers the router's own name for an owner, cut to the length a window's owner name may have.
// OnGetLockOwnerName falls back on it when no window carries that owner id.
void CLiveRouter::ReportOwnerName(int owner, const char* name) {
  if (owner >= 0 && name) m_routerOwnerNames[owner] = std::string(name).substr(0, kOwnerNameChars);
}

// The size includes the terminating zero, so the receiving window can read the data as a C string.
void CLiveRouter::ForwardText(const char* line) {
  if (!line) return;
  const HWND from = EngineWindow();
  const DWORD size = static_cast<DWORD>(std::strlen(line) + 1);
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (e.textForwarding) m_queue.CopyData(e.hwnd, from, kCopyRouterText, line, size);
}

void CLiveRouter::LinkEvent(int code, long lParam) {
  switch (code) {
    case norvex::kLinkConnection:
      // Coming up leaves the polled flag alone, while going down clears it, since nothing polled
      // before is known any more. Dialling is over in both cases.
      SetLinkFlags(lParam ? 1 : 0, lParam ? -1 : 0, 0);
      // Answers still owed by the previous connection will not arrive, so the counters start again
      // together and a sweep under way is abandoned. Clearing m_polledWindows makes each window's
      // next poll a first poll again.
      m_queriesSent = m_queriesAnswered = 0;
      m_crosspointLevelsRead = m_holdLevelsRead = 0;
      m_polledWindows.clear();
      m_holdSweep = false;
      if (lParam) {
        m_keepAlivePending = false;
        m_nextKeepAlive = GetTickCount() + kKeepAliveIntervalMs;
        Traffic();
        // Asked at the next tick, outside the link's own call; a first
        // connect asks at once (see Connect).
        m_rereadDue = true;
      } else if (!m_quiet) {
        LinkLost();
      }
      if (!m_quiet) NotifyEveryWindow(m_msgConnectionChanged, lParam ? 1 : 0, 0);
      break;
    case norvex::kLinkDialing:
      SetLinkFlags(-1, -1, 1);
      NotifyEveryWindow(m_msgDialing, static_cast<WPARAM>(lParam), 0);
      break;
    case norvex::kLinkNotOpened:
      SetLinkFlags(0, 0, 0);
      NotifyEveryWindow(m_msgInitError, kInitCommsNotOpened, 0);
      break;
    default:
      NotifyEveryWindow(m_msgInitError, static_cast<WPARAM>(code), static_cast<LPARAM>(lParam));
      break;
  }
  // Progress must reach the windows while the link still works on (a TCP
  // connect or a modem dial can take seconds).
  m_queue.Flush();
}

// Crosspoints are forgotten at once and shown as disconnected, but locks and protects stay
// recorded and still block takes. They are marked unconfirmed until a sweep over the new
// connection ends, and m_linkWasLost makes the timer read everything again after the reconnect.
void CLiveRouter::LinkLost() {
  EngineLog("engine: the router link is down; its crosspoints are unknown until it is back");
  m_linkWasLost = true;
  m_holdsUnconfirmed = true;
  ClearStatus();
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (IsStatusWindow(e)) QueueWholeStatus(e.hwnd, true);
}

// Acts when at least one logical destination on the output lacks the hold the router named.
// ReportLock or ReportProtect then covers every destination on that output, so one call is enough
// and the loop returns. If the hold is known already, nothing is sent.
void CLiveRouter::ReportTakeRefused(int level, int dst, int reason, int holder) {
  Traffic();
  const bool lock = reason == norvex::kRefusedLocked;
  if (!lock && reason != norvex::kRefusedProtected) return;
  // A hold the engine did not know of (its report was missed): learn it.
  EnsureMap();
  for (int32_t d : m_map.Destinations(level, dst)) {
    if (lock ? m_attributes.IsLocked(level, d) : m_attributes.IsProtected(level, d)) continue;
    EngineLog("engine: the router refused a take into a %s destination the engine thought free",
              lock ? "locked" : "protected");
    if (lock)
      ReportLock(level, dst, holder, 1);
    else
      ReportProtect(level, dst, holder, 1);
    return;
  }
}

// Counts answers against the number m_queriesSent had when the sweep was asked. If the sweep's
// query was the fifth, it ends with the fifth answer and not with an earlier one still under way.
// The closing query follows the hold queries on the line, so by then their reports have arrived.
void CLiveRouter::QueryAnswered() {
  ++m_queriesAnswered;
  if (m_holdSweep && static_cast<int>(m_queriesAnswered - m_holdSweepEnd) >= 0) EndHoldSweep();
}

// Does nothing unless OnLogicalTake has allowed it. A request served here may be a take that waits
// in turn, so the depth is capped; beyond it the wait goes on without serving anyone, which bounds
// the stack.
void CLiveRouter::WaitingForRouter() {
  if (!m_serveWhileWaiting || m_servingDepth >= kMaxServingDepth) return;
  // The other clients' requests are served while this take waits; the
  // router's answers to both arrive on the same line.
  ++m_servingDepth;
  MSG msg;
  // PeekMessage delivers messages other threads have sent while it looks at the queue, and that is
  // how the requests get handled. PM_NOREMOVE leaves posted messages, such as the next resend
  // slice, for the main loop.
  PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE);
  --m_servingDepth;
}

void CLiveRouter::LineOpened(int fd) {
  m_lineFd = fd;
  m_lineWatchResting = false;
  WatchLine();
}

// Stops the watch and forgets the descriptor, so that neither OnLinkReadable nor the timer goes on
// using a number that may later belong to another file.
void CLiveRouter::LineClosing(int fd) {
  KillReadNotify(fd);
  m_lineFd = -1;
  m_lineWatchResting = false;
}

// Without an engine window or an open line there is nothing to arm. Reading still goes on then,
// because OnTimer pumps the link at each tick.
void CLiveRouter::WatchLine() {
  const HWND window = EngineWindow();
  if (m_lineFd >= 0 && window && !SetReadNotify(m_lineFd, window, m_msgLinkReadable))
    EngineLog("engine: the router's line cannot be watched; it is read on the timer only");
}

// Reads what has arrived and passes the results on at once. If the link still has a backlog, the
// watch is taken off and the timer carries on reading; OnTimer arms it again once the backlog is
// gone.
void CLiveRouter::OnLinkReadable() {
  m_link->Pump();
  m_queue.Flush();
  if (m_link->HasBacklog() && m_lineFd >= 0 && !m_lineWatchResting) {
    KillReadNotify(m_lineFd);
    m_lineWatchResting = true;
  }
}

void CLiveRouter::AskRouterState(bool crosspoints, bool wait) {
  if (!RouterConnected()) return;
  const std::uint16_t enabled = EnabledLevels();
  // Holds are asked on every level that has one, enabled or not (a panel
  // holds levels 0-7, another controller any): a hold on a level not asked
  // could never be confirmed nor dropped.
  AskRouterLevels(crosspoints ? enabled : 0, static_cast<std::uint16_t>(enabled | HeldLevels()), wait);
}

// Sends the crosspoint queries first, then the hold queries, then "Q?" as an end mark. The level
// is one hex digit, so level 10 is asked as "S?A". With wait, the last command is given "Q!" as
// the reply to expect; the other commands do not name one. Levels are noted as read when they are
// asked, not when the answers come.
void CLiveRouter::AskRouterLevels(std::uint16_t crosspointLevels, std::uint16_t holdLevels, bool wait) {
  if (!RouterConnected()) return;
  Traffic();
  static const char kDigits[] = "0123456789ABCDEF";
  for (int k = 0; k < kLevels; ++k) {
    if (!(crosspointLevels & (1u << k))) continue;
    const std::string query = "S?" + std::string(1, kDigits[k]);
    m_link->SendCommand(query.c_str(), " ", norvex::kFramePrefix);
  }
  m_crosspointLevelsRead = static_cast<std::uint16_t>(m_crosspointLevelsRead | crosspointLevels);
  if (holdLevels == 0 && !wait) return;
  for (int k = 0; k < kLevels; ++k)
    if (holdLevels & (1u << k)) m_link->SendCommand(norvex::FormatHoldQuery(k).c_str(), " ", norvex::kFramePrefix);
  m_holdLevelsRead = static_cast<std::uint16_t>(m_holdLevelsRead | holdLevels);
  // Counts the "Q?" sent below, not the individual level queries. QueryAnswered compares its own
  // count with this one, so the two must keep to one step per end mark.
  ++m_queriesSent;
  // Without hold levels a sweep under way keeps its levels and what it has
  // seen so far.
  if (holdLevels != 0) {
    m_holdSweep = true;
    m_holdSweepLevels = holdLevels;
    m_holdsSeen.clear();
    m_holdSweepEnd = m_queriesSent;
  }
  m_link->SendCommand("Q?", wait ? "Q!" : " ", norvex::kFramePrefix);
}

// Looks at held destinations alone, jumping from one to the next, and returns a level bit for each
// lock or protect found.
std::uint16_t CLiveRouter::HeldLevels() const {
  std::uint16_t levels = 0;
  for (int d = m_attributes.NextHeldDestination(0, kMaxLogical); d < kMaxLogical;
       d = m_attributes.NextHeldDestination(d + 1, kMaxLogical))
    for (int k = 0; k < kLevels; ++k)
      if (m_attributes.IsLocked(k, d) || m_attributes.IsProtected(k, d)) levels |= static_cast<std::uint16_t>(1u << k);
  return levels;
}

// Compares the recorded holds with those the router reported during the sweep and releases the
// rest. If locks on destinations 5 and 9 of a swept level are recorded and only 5 was reported,
// the windows are told that 9 is free. Levels outside the sweep are left alone, because silence
// about them proves nothing.
void CLiveRouter::EndHoldSweep() {
  m_holdSweep = false;
  m_holdsUnconfirmed = false;
  for (int k = 0; k < kLevels; ++k) {
    if (!(m_holdSweepLevels & (1u << k))) continue;
    for (int d = m_attributes.NextHeldDestination(0, kMaxLogical); d < kMaxLogical;
         d = m_attributes.NextHeldDestination(d + 1, kMaxLogical)) {
      const bool locked = m_attributes.IsLocked(k, d);
      if (!locked && !m_attributes.IsProtected(k, d)) continue;
      if (m_holdsSeen.count(HoldKey(k, d))) continue;
      // The router no longer holds it.
      const int owner = m_attributes.GetOwner(k, d);
      if (locked) {
        m_attributes.SetLock(k, d, owner, false);
        SendHoldChange(kCopyLockChange, k, d, owner, 0);
      } else {
        m_attributes.SetProtect(k, d, owner, false);
        SendHoldChange(kCopyProtectChange, k, d, owner, 0);
      }
    }
  }
  m_holdsSeen.clear();
  // Told last, once the holds the engine reports are the router's.
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    if (WritesLinkState(*s)) ++s->holdReadsEnded;
  }
}

// Any reply settles the pending keep-alive. The windows hear of it (wParam 1) only if they had
// been told that the router was silent.
void CLiveRouter::ReplySeen() {
  m_keepAlivePending = false;
  if (m_watchdogFired) {
    m_watchdogFired = false;
    EngineLog("engine: the router answers again");
    NotifyEveryWindow(m_msgWatchDog, 1, 0);
  }
}

// ---------------------------------------------------------------------------
// Timer

void CLiveRouter::Watchdog(DWORD now) {
  bool enabled = false;
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    enabled = s->watchdogEnabled != 0;
  }
  if (!enabled || !RouterConnected()) {
    m_keepAlivePending = false;
    // Pushed forward while the watchdog is off or there is no router, so a full interval passes
    // after it becomes active before the first keep-alive is sent.
    m_nextKeepAlive = now + kKeepAliveIntervalMs;
    return;
  }
  if (m_keepAlivePending && Reached(now, m_keepAliveSent + kKeepAliveAnswerMs)) {
    m_keepAlivePending = false;
    if (!m_watchdogFired) {
      m_watchdogFired = true;
      EngineLog("engine: the router does not answer the keep-alive");
      NotifyEveryWindow(m_msgWatchDog, 0, 0);
    }
  }
  if (!m_keepAlivePending && Reached(now, m_nextKeepAlive)) {
    m_keepAlivePending = true;
    m_keepAliveSent = now;
    m_nextKeepAlive = now + kKeepAliveIntervalMs;
    m_link->SendCommand("? 3", " ", norvex::kFramePrefix);
  }
}

// Tells the windows when a modem or IP link has carried no traffic for the set time, limited to 1
// to 240 minutes; 30 minutes are 1,800,000 ms. It does not close the link. Other links restart the
// period on each call, so switching to a remote link does not count the earlier quiet time.
void CLiveRouter::CheckInactivity(DWORD now) {
  int minutes = 30;
  int type = kConnSerial;
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    minutes = std::clamp(static_cast<int>(s->remoteTimeOutMinutes), 1, 240);
    type = s->settings.connectionType;
  }
  const bool remote = RouterConnected() && (type == kConnModem || type == kConnIp);
  if (!remote) {
    m_lastTraffic = now;
    return;
  }
  if (!Reached(now, m_lastTraffic + static_cast<DWORD>(minutes) * 60000u)) return;
  // Restarts the period, so the message comes again after another full timeout and not at each
  // tick.
  m_lastTraffic = now;
  EngineLog("engine: no router traffic for %d minutes on a remote link", minutes);
  NotifyEveryWindow(m_msgRemoteInactive, 0, 0);
}

// Pumps first, so that replies already waiting on the line are taken in before Watchdog and
// CheckInactivity judge how long the router has been silent.
void CLiveRouter::OnTimer() {
  m_link->Pump();
  if (m_lineWatchResting && !m_link->HasBacklog()) {
    m_lineWatchResting = false;
    WatchLine();
  }
  if (m_rereadDue && RouterConnected()) {
    m_rereadDue = false;
    // Both flags are taken and cleared before the queries go out, so that a loss during the
    // sending sets them again for a later tick. After a connect without a loss, only the holds are
    // asked.
    const bool wasLost = m_linkWasLost;
    m_linkWasLost = false;
    // Back after a loss: everything the router holds is read again.
    AskRouterState(wasLost, false);
    if (wasLost) m_link->SendCommand("E?s,,,", " ", norvex::kFramePrefix);
  }
  const DWORD now = GetTickCount();
  Watchdog(now);
  CheckInactivity(now);
  const int rt = m_link->GetResponseTime();
  if (rt != m_publishedResponseTime) {
    m_publishedResponseTime = rt;
    if (SharedSection* s = Section()) {
      SectionLock lock(s);
      if (SameProcess(s->host, CurrentProcessId())) s->responseTimeMs = rt;
    }
  }
  m_queue.Flush();
}

// ---------------------------------------------------------------------------
// Takes

void CLiveRouter::BuildTake(const std::vector<LogicalCrosspoint>& crosspoints, int requester,
                            std::vector<norvex::TakeItem>& items, int* blocked) {
  const CRouterImage& image = m_server.Image();
  const std::uint16_t enabled = EnabledLevels();
  std::set<int> blockedDestinations;
  for (const LogicalCrosspoint& x : crosspoints) {
    if (x.level < 0 || x.level >= kLevels || !(enabled & (1u << x.level))) continue;
    int pd = 0;
    int ps = 0;
    if (!FindTakeCrosspoint(image, x.level, x.destination, x.source, &pd, &ps)) continue;
    if (ps < 0) ps = norvex::kDisconnected;
    if (m_attributes.BlocksTake(x.level, x.destination, requester)) {
      blockedDestinations.insert(x.destination);
      continue;
    }
    items.push_back(norvex::TakeItem{x.level, pd, ps});
  }
  if (blocked) *blocked = static_cast<int>(blockedDestinations.size());
}

// An empty list is a success, because nothing failed; callers that must tell "nothing to do" apart
// check beforehand. In demo without an open link, the crosspoints pass through the report path, so
// the image and the windows change just as after a real take.
int CLiveRouter::SendTake(const std::vector<norvex::TakeItem>& items, int requester) {
  if (items.empty()) return kOk;
  Traffic();
  if (!m_link->IsOpen() && InDemo()) {
    // Demo without an open link: reported back as if the router had.
    for (const norvex::TakeItem& it : items)
      ReportPhysicalCrosspoint(it.level, it.dst, it.src == norvex::kDisconnected ? -1 : it.src);
    return kOk;
  }
  const int rc = m_link->CommSendTake(items, requester & 0xFFFF);
  if (rc == norvex::kCommOk) return kOk;
  return rc == norvex::kCommNotOpen ? kNotConnected : kNoRouterResponse;
}

int CLiveRouter::TakeCrosspoints(const std::vector<LogicalCrosspoint>& crosspoints, int requester,
                                 int* blocked) {
  // Set before the first return, so the caller reads a defined count even when the link is down.
  if (blocked) *blocked = 0;
  if (!m_link->IsConnected() && !InDemo()) return kNotConnected;
  std::vector<norvex::TakeItem> items;
  BuildTake(crosspoints, requester, items, blocked);
  return SendTake(items, requester);
}

// Windows editing salvos or presets have their take stored by the sink and nothing goes to the
// router; windows with live status take on the router. The first range check uses the fixed
// limits, and the live path then checks against the sizes of the open database too.
int CLiveRouter::OnLogicalTake(RequestContext& ctx) {
  int levels[kLevels];
  ctx.in.Ints(levels, kLevels);
  const int destination = ctx.in.Int();
  const int source = ctx.in.Int();
  const int override = ctx.in.Int();
  WindowEntry* w = m_server.Windows().Find(ctx.window);
  if (!w || w->mode == kModeAttached) return kNotConnected;
  if (!ctx.in.Ok() || destination < 0 || destination >= kMaxLogical || source < -1 || source >= kMaxLogical)
    return kOutOfRange;
  const std::uint16_t enabled = EnabledLevels();
  int flagged[kLevels];
  bool any = false;
  for (int k = 0; k < kLevels; ++k) {
    flagged[k] = (levels[k] && (enabled & (1u << k))) ? 1 : 0;
    any = any || flagged[k];
  }
  if (w->mode == kModeSalvoEdit || w->mode == kModePreset) {
    if (!m_modeSink) return kNoRouterResponse;
    return m_modeSink->StoreModeTake(*w, flagged, destination, source);
  }
  if (w->mode != kModeLiveStatus) return kNoRouterResponse;
  if (!m_link->IsConnected() && !InDemo()) return kNotConnected;
  const CRouterImage& image = m_server.Image();
  if (destination >= image.GetDestinationCount() || source >= image.GetSourceCount()) return kOutOfRange;
  const int requester = override ? kAllOwners : (w->ownerId & 0xFFFF);
  std::vector<LogicalCrosspoint> crosspoints;
  for (int k = 0; k < kLevels; ++k)
    if (flagged[k]) crosspoints.push_back(LogicalCrosspoint{k, destination, source});
  std::vector<norvex::TakeItem> items;
  int blocked = 0;
  BuildTake(crosspoints, requester, items, &blocked);
  // Tells a take that names nothing the router has from one stopped by a hold. The first is logged
  // and refused here; the second goes on, sends what is free, if anything, and is refused at the
  // end.
  if (!any || (items.empty() && blocked == 0)) {
    EngineLog("engine: take of source %d to destination %d names no crosspoint of the router", source,
              destination);
    return kNoRouterResponse;
  }
  // While this take waits for the router, the other clients are served.
  const bool outer = m_serveWhileWaiting;
  m_serveWhileWaiting = true;
  const int rc = SendTake(items, requester);
  m_serveWhileWaiting = outer;
  if (rc != kOk) return rc;
  // A partly blocked take still reports failure, although its free crosspoints were sent and
  // taken.
  return blocked ? kNoRouterResponse : kOk;
}

// ---------------------------------------------------------------------------
// Status registration

int CLiveRouter::OnEnableStatusNotify(RequestContext& ctx) {
  const int ownerId = ctx.in.Int();
  const std::string name = ctx.in.Text(kMaxCommandText);
  if (!ctx.in.Ok()) return 0;
  WindowEntry* w = m_server.Windows().Find(ctx.window);
  if (!w) {
    EngineLog("engine: status for window %u refused: it is not attached", ctx.window);
    return 0;
  }
  // The link opens before the window is changed, so a failed connect leaves the window's owner,
  // name and mode as they were.
  if (!Connect()) return 0;
  // Connecting may have served other requests meanwhile; look the window up again.
  w = m_server.Windows().Find(ctx.window);
  if (!w) return 0;
  w->ownerId = ownerId;
  std::memset(w->ownerName, 0, sizeof w->ownerName);
  std::memcpy(w->ownerName, name.data(), std::min(name.size(), static_cast<size_t>(kOwnerNameChars)));
  w->statusEnabled = true;
  // A window that is merely attached moves to live status. One in another mode keeps it, and its
  // previous mode is raised instead, so the registration does not interrupt an edit.
  if (w->mode == kModeAttached)
    w->mode = kModeLiveStatus;
  else if (w->previousMode == kModeAttached)
    w->previousMode = kModeLiveStatus;
  return 1;
}

// Window 0 stands for all windows. Modes are lowered in the reverse way to OnEnableStatusNotify,
// and the link ends once no window has status enabled any more.
int CLiveRouter::OnDisableStatusNotify(RequestContext& ctx) {
  bool any = false;
  for (WindowEntry& e : m_server.Windows().Entries()) {
    if (ctx.window != 0 && e.hwnd != ctx.window) continue;
    any = any || e.statusEnabled;
    e.statusEnabled = false;
    if (e.mode == kModeLiveStatus) e.mode = kModeAttached;
    if (e.previousMode == kModeLiveStatus) e.previousMode = kModeAttached;
  }
  if (!AnyStatusEnabled() && (any || m_link->IsOpen())) EndLink();
  return kOk;
}

// ---------------------------------------------------------------------------
// Queries and polls

int CLiveRouter::OnQueryDestination(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int destination = ctx.in.Int();
  if (!ctx.in.Ok() || level < 0 || level >= kLevels || destination < 0 ||
      destination >= m_server.Image().GetDestinationCount())
    return kOutOfRange;
  if (!(EnabledLevels() & (1u << level))) return kNotFound;
  if (ctx.window != 0) {
    const WindowEntry* w = m_server.Windows().Find(ctx.window);
    if (!w) return kNotFound;
    if (w->mode == kModeSalvoEdit)
      return m_modeSink ? m_modeSink->QueryModeDestination(*w, level, destination) : kNotFound;
    if (!IsStatusWindow(*w)) return kNotFound;
  }
  EnsureMap();
  return m_server.Image().GetCrosspoint(level, destination);
}

// A repoll forgets the crosspoints and asks for all of them. A plain poll for window 0, or a
// window's second and later polls on this connection, asks for everything but keeps the known
// state meanwhile. A window's first poll takes the cheaper way below.
int CLiveRouter::OnPollRouter(RequestContext& ctx) {
  const bool repoll = ctx.code == kReqRepollRouter;
  if (ctx.window != 0) {
    const WindowEntry* w = m_server.Windows().Find(ctx.window);
    if (!w || !IsStatusWindow(*w)) return 0;
  }
  if (InDemo()) {
    // No router to ask: the image is the router's state.
    for (const WindowEntry& e : m_server.Windows().Entries())
      if (IsStatusWindow(e) && (ctx.window == 0 || e.hwnd == ctx.window)) QueueWholeStatus(e.hwnd, false);
    SetLinkFlags(-1, 1, -1);
    return 1;
  }
  if (!RouterConnected()) return 0;
  if (repoll) {
    ClearStatus();
    AskRouterState(true, false);
  } else if (ctx.window == 0 || !m_polledWindows.insert(ctx.window).second) {
    AskRouterState(true, false);
  } else {
    // Every panel polls as it opens or comes back, and an engine restart
    // brings them back together: a window's first poll asks the router
    // only for the levels this link has not read yet, and the window is
    // sent what the engine knows. The router's reports keep that current.
    const std::uint16_t enabled = EnabledLevels();
    // Enabled levels not yet asked on this connection: enabled 0x000F with 0x0003 read leaves
    // 0x000C, so levels 2 and 3 are queried. When both masks are 0, the router gets no query.
    const auto crosspoints = static_cast<std::uint16_t>(enabled & ~m_crosspointLevelsRead);
    const auto holds = static_cast<std::uint16_t>((enabled | HeldLevels()) & ~m_holdLevelsRead);
    if (crosspoints || holds) AskRouterLevels(crosspoints, holds, false);
    SendLiveStatus(ctx.window);
  }
  SetLinkFlags(-1, 1, -1);
  return 1;
}

int CLiveRouter::OnRequestAllRouterStatus(RequestContext& ctx) {
  const WindowEntry* w = m_server.Windows().Find(ctx.window);
  if (!w || !IsStatusWindow(*w)) return 0;
  SendLiveStatus(ctx.window);
  return 1;
}

// The disconnected status is queued before the disconnect message, so the windows blank their
// crosspoints first. The router link itself stays open.
int CLiveRouter::OnDisconnectAllClients(RequestContext&) {
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (IsStatusWindow(e)) QueueWholeStatus(e.hwnd, true);
  ClearStatus();
  for (const WindowEntry& e : m_server.Windows().Entries())
    if (IsStatusWindow(e)) m_queue.Add(e.hwnd, m_msgDoDisconnect, 0, 0);
  return kOk;
}

// ---------------------------------------------------------------------------
// Locks and protects

int CLiveRouter::OnLockOrProtect(RequestContext& ctx) {
  const bool lock = ctx.code == kReqLockDestination;
  int levels[kLevels];
  ctx.in.Ints(levels, kLevels);
  const int destination = ctx.in.Int();
  const int on = ctx.in.Int();
  const int allOwners = ctx.in.Int();
  const WindowEntry* w = m_server.Windows().Find(ctx.window);
  if (InDemo() || !w || !IsStatusWindow(*w)) {
    EngineLog("engine: %s of destination %d ignored (demo mode or window %u without status)",
              lock ? "lock" : "protect", destination, ctx.window);
    return kOk;
  }
  if (!ctx.in.Ok() || destination < 0 || destination >= m_server.Image().GetDestinationCount())
    return kOutOfRange;
  if (!RouterConnected()) return kNotConnected;
  const int owner = allOwners ? kAllOwners : (w->ownerId & 0xFFFF);
  const CLogicalDestination* dst = m_server.Image().GetLogicalDestination(destination);
  const std::uint16_t enabled = EnabledLevels();
  int rc = kOk;
  Traffic();
  for (int k = 0; k < kLevels; ++k) {
    if (!levels[k] || !(enabled & (1u << k)) || !dst->IsValidOnLevel(k)) continue;
    const int pd = dst->GetPhysicalIndex(k);
    if (pd < 0) continue;
    const int r =
        lock ? m_link->CommSendLock(k, pd, owner, on != 0) : m_link->CommSendProtect(k, pd, owner, on != 0);
    // The loop goes on after a failure, so the other levels still get their lock or protect; the
    // result is that of the last level that failed.
    if (r != norvex::kCommOk) rc = r == norvex::kCommNotOpen ? kNotConnected : kNoRouterResponse;
  }
  return rc;
}

// Answered from the recorded holds without asking the router. A bad destination yields "no owner"
// or 0, not an error code.
int CLiveRouter::OnLockQuery(RequestContext& ctx) {
  const int destination = ctx.in.Int();
  const bool owner = ctx.code == kReqGetLockProtOwner2;
  if (!ctx.in.Ok() || destination < 0 || destination >= kMaxLogical)
    return owner ? CNXDestAttributes::kNoOwner : 0;
  if (owner) return m_attributes.GetLockProtOwner(destination);
  if (ctx.code == kReqIsLogDestLocked2) return m_attributes.IsLockedOnAnyLevel(destination) ? 1 : 0;
  return m_attributes.IsProtectedOnAnyLevel(destination) ? 1 : 0;
}

// A name given by an attached window comes before the router's name for the same id. An id in
// range that nobody has named still succeeds, with the text "Unknown".
int CLiveRouter::OnGetLockOwnerName(RequestContext& ctx) {
  const int ownerId = ctx.in.Int();
  if (!ctx.in.Ok() || ownerId < 0 || ownerId >= 512) return 0;
  for (const WindowEntry& e : m_server.Windows().Entries()) {
    if (e.ownerId == ownerId && e.ownerName[0]) {
      ctx.out.Text(e.ownerName);
      return 1;
    }
  }
  auto it = m_routerOwnerNames.find(ownerId);
  ctx.out.Text(it != m_routerOwnerNames.end() ? it->second.c_str() : "Unknown");
  return 1;
}

// ---------------------------------------------------------------------------
// Text forwarding and free commands

int CLiveRouter::OnTextForwarding(RequestContext& ctx) {
  WindowEntry* w = m_server.Windows().Find(ctx.window);
  if (ctx.code == kReqEnableTextForwarding) {
    if (!w) return kNotFound;
    w->textForwarding = true;
    return kOk;
  }
  if (w) w->textForwarding = false;
  return kOk;
}

// Hands the client's line to the router together with the reply it expects. Without a real router,
// or with a malformed request, the result is 0; the response time is written in either case, so
// the answer has the same layout.
int CLiveRouter::OnSendRouterCommand(RequestContext& ctx) {
  const std::string line = ctx.in.Text(kMaxCommandText);
  const std::string expected = ctx.in.Text(kMaxCommandText);
  const int flags = ctx.in.Int();
  int result = 0;
  if (ctx.in.Ok() && RouterConnected()) {
    Traffic();
    result = m_link->SendCommand(line.c_str(), expected.c_str(), flags);
  }
  ctx.out.Int(m_link->GetResponseTime());
  return result;
}

int CLiveRouter::OnGetResponseTime(RequestContext&) { return m_link->GetResponseTime(); }

}  // namespace engine
