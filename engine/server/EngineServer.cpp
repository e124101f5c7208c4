/*
 * Runs the host side of the engine. A client's message names a slot in that client's shared
 * request area; OnRequest copies the arguments out, Dispatch calls the handler listed for the
 * code, and the answer goes back into the same slot. Handlers work on m_image, the host's own
 * database, or pass the call to the live router or the salvo service. The handlers here that edit
 * objects, names or counts go through CheckToken first. Settings, database path, client counts and
 * engine state sit in the shared section and are reached under its lock, which is released before
 * files are read or written.
 */
#include "engine/server/EngineServer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/NX_DatabaseFile.h"
#include "common/NX_MemoryMappedFile.h"
#include "common/NX_SaveSet.h"
#include "common/RouterDbFileResult.h"
#include "engine/EngineCodes.h"
#include "engine/EngineIni.h"
#include "engine/EngineLog.h"
#include "engine/RequestCodes.h"
#include "engine/SharedSection.h"
#include "engine/WriteToken.h"
#include "engine/server/LiveRouter.h"
#include "engine/server/QuillonCodec.h"
#include "engine/server/SalvoService.h"
#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LocalPath.h"
#include "platform/core/ProcessTable.h"
#include "platform/win/Messages.h"

namespace engine {

namespace {

// Set by the constructor and cleared by the destructor, so Server() gives null outside the
// lifetime of the server object.
CEngineServer* g_server = nullptr;

bool IsRouterLevel(int level) { return level >= 0 && level < kLevels; }

// The "REPMMF_" call name of a bulk request.
const char* BulkCallName(int code) {
  // These names become part of the mapping name that OnBulk opens, so each must match the caller's
  // spelling letter for letter. A code added to the bulk range needs its name here, because OnBulk
  // builds a string from the result without testing for null.
  switch (code) {
    case kReqGetQuillonSourceDefinitions: return "GetQuillonSourceDefinitions";
    case kReqSetQuillonSourceDefinitions: return "SetQuillonSourceDefinitions";
    case kReqGetQuillonDestinationDefinitions: return "GetQuillonDestinationDefinitions";
    case kReqSetQuillonDestinationDefinitions: return "SetQuillonDestinationDefinitions";
    case kReqGetQuillonCategoryDefinitions: return "GetQuillonCategoryDefinitions";
    case kReqSetQuillonCategoryDefinitions: return "SetQuillonCategoryDefinitions";
    case kReqGetQuillonIndexDefinitions: return "GetQuillonIndexDefinitions";
    case kReqSetQuillonIndexDefinitions: return "SetQuillonIndexDefinitions";
    case kReqGetQuillonStatusNames: return "GetQuillonStatusNames";
    case kReqSetQuillonStatusNames: return "SetQuillonStatusNames";
    case kReqGetQuillonPhysicalSize: return "GetQuillonPhysicalSize";
    case kReqSetQuillonPhysicalSize: return "SetQuillonPhysicalSize";
    default: return nullptr;
  }
}

// A bulk call reads or writes the whole of the caller's mapping: its pages
// are mapped in one go rather than one fault at a time (where the system
// can; elsewhere they fault in as before).
void PrefaultView(void* data, size_t size, bool forWriting) {
#if defined(MADV_POPULATE_READ) && defined(MADV_POPULATE_WRITE)
  // madvise wants a page-aligned start, so the address is rounded down and the length grows by the
  // bytes skipped. With 4096-byte pages, a view at 0x12345 of 100 bytes becomes a start of 0x12000
  // and a length of 100 + 0x345 = 937. The result is ignored because this only saves time: pages
  // that were not populated fault in on first use.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t start = at & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), size + (at - start), forWriting ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
#else
  (void)data;
  (void)size;
  (void)forWriting;
#endif
}

}  // namespace

CEngineServer* Server() { return g_server; }

// Both services get a reference to this server while it is still being built. The salvo service
// must exist before it can be handed to the live router as its sink, hence the order.
CEngineServer::CEngineServer() : m_ini(std::make_unique<EngineIniValues>()) {
  m_live = std::make_unique<CLiveRouter>(*this);
  m_salvoService = std::make_unique<CSalvoService>(*this);
  m_live->SetModeTakeSink(m_salvoService.get());
  BuildTable();
  g_server = this;
}

CEngineServer::~CEngineServer() {
  // The link reports into the window list while it closes: it goes first.
  m_live.reset();
  // An area entry owns both its view and its mapping handle, so the two are given back here for
  // clients that are still connected when the host ends.
  for (auto& [key, a] : m_areas) {
    if (a.area) UnmapViewOfFile(a.area);
    if (a.mapping) CloseHandle(a.mapping);
  }
  if (g_server == this) g_server = nullptr;
}

void CEngineServer::BuildTable() {
  // The table is indexed by the request code itself, so it has kLastRequest + 1 entries. A code
  // without a handler keeps its null entry, and Dispatch answers such a code with kOutOfRange.
  m_table.assign(kLastRequest + 1, nullptr);
  // A later call for the same code replaces the earlier handler, so the order of the blocks below
  // decides which one wins if two of them name the same code.
  auto set = [this](int code, Handler h) { m_table[code] = h; };
  set(kReqAttach, &CEngineServer::OnAttach);
  set(kReqDetach, &CEngineServer::OnDetach);
  set(kReqAnswerPing, &CEngineServer::OnAnswerPing);
  set(kReqIsSingleClient, &CEngineServer::OnIsSingleClient);
  set(kReqSetSingleClientMode, &CEngineServer::OnSetSingleClientMode);
  set(kReqOpenDatabase, &CEngineServer::OnOpenDatabase);
  set(kReqSaveRouterState, &CEngineServer::OnSaveRouterState);
  set(kReqSaveRouterStateAs, &CEngineServer::OnSaveRouterStateAs);
  set(kReqResetSettings, &CEngineServer::OnResetSettings);
  // The source calls and the destination calls are laid out alike, 14 codes apart, and share their
  // handlers. A handler learns which side is meant from ctx.code through IsDestinationCall, so
  // both groups of codes must keep the same order and distance.
  for (int base : {0, 14}) {
    set(kReqSetSourceName + base, &CEngineServer::OnSetName);
    set(kReqGetSourceName + base, &CEngineServer::OnGetName);
    set(kReqSetSourceIcon + base, &CEngineServer::OnSetIcon);
    set(kReqGetSourceIcon + base, &CEngineServer::OnGetIconNumber);
    set(kReqGetSourceIconNumber + base, &CEngineServer::OnGetIconNumber);
    set(kReqSetPhysicalSource + base, &CEngineServer::OnSetPhysical);
    set(kReqGetLogicalSource + base, &CEngineServer::OnGetLogical);
    set(kReqGetPhysicalSources + base, &CEngineServer::OnGetPhysicalCount);
    set(kReqSetSourceValidLevels + base, &CEngineServer::OnSetValidLevels);
    set(kReqGetSourceValidLevels + base, &CEngineServer::OnGetValidLevels);
    set(kReqSetLogicalSources + base, &CEngineServer::OnSetCount);
    set(kReqGetLogicalSources + base, &CEngineServer::OnGetCount);
  }
  set(kReqGetPhysSourceName, &CEngineServer::OnGetPhysSourceName);
  set(kReqSetPhysSourceName, &CEngineServer::OnSetPhysSourceName);
  set(kReqIsPhysStatusNameDirty, &CEngineServer::OnIsPhysStatusNameDirty);
  set(kReqSetPhysStatusNameDirty, &CEngineServer::OnSetPhysStatusNameDirty);
  // Each name list has five consecutive codes: count, rewind, next, get and add. For the category
  // list, base + 2 is the "next" call; the index list repeats the pattern from its own base.
  for (int base : {kReqGetCategoryNameCount, kReqGetIndexNameCount}) {
    set(base, &CEngineServer::OnNameCount);
    set(base + 1, &CEngineServer::OnNameRewind);
    set(base + 2, &CEngineServer::OnNameNext);
    set(base + 3, &CEngineServer::OnNameGet);
    set(base + 4, &CEngineServer::OnNameAdd);
  }
  // The bulk codes must stay one unbroken range, since every code from the first to the last is
  // given to OnBulk.
  for (int code = kReqGetQuillonSourceDefinitions; code <= kReqSetQuillonPhysicalSize; ++code)
    set(code, &CEngineServer::OnBulk);
  for (int code : CLiveRouter::RequestCodes()) set(code, &CEngineServer::OnLive);
  // The salvo service is asked about every code, and because this runs last its claim replaces any
  // handler set above.
  for (int code = kFirstRequest; code <= kLastRequest; ++code)
    if (CSalvoService::Handles(code)) set(code, &CEngineServer::OnSalvo);
}

// ---------------------------------------------------------------------------
// Start, requests, timer, shutdown

bool CEngineServer::Initialize(HWND engineWindow) {
  *m_ini = ReadEngineIni();
  // The log file is set before anything below can log, so that messages about a failed start reach
  // it too.
  SetEngineLogFile(m_ini->logFile.c_str());
  if (!m_ini->logFileRefused.empty())
    EngineLog("engine: [Debug] LogFile refused, the log goes to standard error only: %s",
              m_ini->logFileRefused.c_str());
  m_window = engineWindow;
  // Registering the same text gives the same message number in every process, which lets clients
  // recognise these messages without a shared constant.
  m_msgInitError = RegisterWindowMessage(kMsgInitError);
  m_msgDBChanged = RegisterWindowMessage(kMsgDBChanged);
  m_msgPing = RegisterWindowMessage(kMsgPing);

  SharedSection* s = Section();
  if (!s) return false;
  std::string path;
  {
    // The lock covers the check of the state and the claim of the host field together, so of two
    // hosts starting at once only one gets past this block. The scope ends before Load, which
    // takes the lock itself.
    SectionLock lock(s);
    const int state = EffectiveEngineState(*s);
    if (state != kEngineStarting) {
      EngineLog("engine: host started without a client starting it (state %d); ending", state);
      return false;
    }
    // A host pid of 0 means that nobody has claimed the start yet. EffectiveEngineState has
    // already run, so a host that died no longer stands in the way.
    if (s->host.pid != 0 && !SameProcess(s->host, CurrentProcessId())) {
      EngineLog("engine: another host (pid %d) is starting; ending", s->host.pid);
      return false;
    }
    s->host = CurrentProcessId();
    // The path is copied out so that the load can run without holding up the other processes on
    // the lock.
    path = s->databasePath;
    s->networkMode = m_ini->networkMode;
    s->remoteTimeOutMinutes = ReadRemoteTimeOutMinutes();
  }
  if (m_ini->networkMode != kNetworkNone)
    EngineLog("engine: network mode %d is not available; running without network", m_ini->networkMode);

  // A failed load does not end the host. It goes on with an empty database and default settings,
  // and OnAttach passes the failure on to clients.
  const int r = Load(path);
  if (r != routerdb::kFileOk) {
    m_loadFailed = true;
    // A file that is there but could not be loaded, unlike a missing one
    // (the name of a new database, which the first client makes).
    m_loadDamaged = access(path.c_str(), F_OK) == 0;
    ResetDatabase();
  }

  SectionLock lock(s);
  // The lock was free during the load, so the state and the host may have changed, for instance
  // because the start was given up. The claim is checked again before anything is published.
  if (s->engineState != kEngineStarting || !SameProcess(s->host, CurrentProcessId())) {
    EngineLog("engine: the start was given up meanwhile; ending");
    return false;
  }
  s->engineWindow = engineWindow;
  s->clientCount = 0;
  s->windowCount = 0;
  s->lastSaveResult = 1;
  s->starter = ProcessId{};
  // The state and the window are both stored before PublishEngineWindow, which derives the value
  // clients read without the lock from these two fields. Published earlier, it would still be 0.
  s->engineState = kEngineRunning;
  PublishEngineWindow(*s);
  // The first ping round comes one full interval after the start, not on the first timer tick.
  m_lastPing = GetTickCount();
  m_answerAtLastPing = 0;
  if (m_loadDamaged)
    EngineLog("engine: running without a database: \"%s\" was not loaded (window %u)", path.c_str(), engineWindow);
  else
    EngineLog("engine: running with database \"%s\" (window %u)", path.c_str(), engineWindow);
  return true;
}

// Finds the request area of a client, opening and checking it on the client's first request. Null
// means that the request cannot be tied to a live process or a usable area. The pointer refers to
// an entry of m_areas and must be fetched again after anything that may run CloseDeadAreas.
CEngineServer::ClientArea* CEngineServer::Area(int slot, uint32_t generation) {
  // The slot fills the upper 32 bits and the generation the lower ones: slot 3, generation 7 gives
  // 0x0000000300000007. A slot reused by a new process has another generation and so gets an entry
  // of its own instead of the old client's memory.
  const uint64_t key = (static_cast<uint64_t>(slot) << 32) | generation;
  auto it = m_areas.find(key);
  if (it != m_areas.end()) return &it->second;
  // A new client: the areas of those gone since the last ping round are let
  // go first. Each holds a named mapping while it is open, and clients that
  // come and go quickly would otherwise use them all up before the round.
  CloseDeadAreas();
  ProcessSlotInfo info;
  // The slot must be in use, carry the generation named in the request and belong to a process
  // that still runs. A late message from an earlier user of the slot fails the generation test.
  if (!CProcessTable::GetSlot(slot, &info) || info.generation != generation ||
      !CProcessTable::IsProcessAlive(info.pid, info.startTime)) {
    EngineLog("engine: request from slot %d generation %u, which names no live process", slot,
              generation);
    return nullptr;
  }
  const std::string name = RequestAreaName(slot, generation);
  HANDLE h = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
  if (!h) {
    EngineLog("engine: cannot open the request area %s", name.c_str());
    return nullptr;
  }
  void* view = nullptr;
  // The size is checked before mapping, since a smaller mapping would let later accesses to
  // RequestArea run past its end. If it is too small the view stays null and the test below
  // refuses it.
  if (GetFileMappingSize(h) >= sizeof(RequestArea))
    view = MapViewOfFile(h, FILE_MAP_ALL_ACCESS, 0, 0, 0);
  auto* area = static_cast<RequestArea*>(view);
  if (!area || area->magic != kAreaMagic) {
    EngineLog("engine: the request area %s is not usable", name.c_str());
    // On this path nothing has been stored in m_areas, so the view and the handle must be released
    // here.
    if (view) UnmapViewOfFile(view);
    CloseHandle(h);
    return nullptr;
  }
  ClientArea a;
  a.mapping = h;
  a.area = area;
  a.process = ProcessId{static_cast<int32_t>(info.pid), 0, info.startTime};
  return &(m_areas[key] = a);
}

// Releases the areas of processes that no longer run. It is called from each ping round and before
// a new client's area is opened.
void CEngineServer::CloseDeadAreas() {
  for (auto it = m_areas.begin(); it != m_areas.end();) {
    if (IsProcessAlive(it->second.process)) {
      ++it;
      continue;
    }
    UnmapViewOfFile(it->second.area);
    CloseHandle(it->second.mapping);
    m_processCursors.erase((1ull << 40) | static_cast<uint32_t>(it->second.process.pid));
    // The loop goes on from the iterator that erase returns, because the old one is no longer
    // valid.
    it = m_areas.erase(it);
  }
}

namespace {

// A buffer taken from the spares for one request and given back, emptied,
// when it ends; one grown past a request's largest is let go.
struct BufferLease {
  // Swapping takes over the spare's storage without copying, so steady traffic reuses memory
  // instead of allocating it for each request. If no spare is left, the lease starts with an empty
  // buffer. A request handled while another is in progress gets different buffers, because those
  // in use are not in the list.
  explicit BufferLease(std::vector<std::vector<uint8_t>>& spares) : spares(spares) {
    if (!spares.empty()) {
      buffer.swap(spares.back());
      spares.pop_back();
    }
  }
  ~BufferLease() {
    if (buffer.capacity() > kRequestArgBytes + kRequestOutBytes) return;
    // Clearing drops the contents but keeps the capacity, which is what makes the spare worth
    // keeping.
    buffer.clear();
    spares.push_back(std::move(buffer));
  }
  BufferLease(const BufferLease&) = delete;
  BufferLease& operator=(const BufferLease&) = delete;

  std::vector<std::vector<uint8_t>>& spares;
  std::vector<uint8_t> buffer;
};

}  // namespace

// Handles one request message from start to end. When the request cannot be matched to its slot,
// or the area is gone afterwards, the function returns without storing doneSeq, so the slot is not
// marked as answered.
LRESULT CEngineServer::OnRequest(WPARAM code, LPARAM address) {
  int slot = 0, level = 0;
  uint32_t generation = 0;
  UnpackRequestAddress(address, &slot, &generation, &level);
  // The level indexes the slots array below, so it is checked before any use.
  if (level < 0 || level >= kRequestLevels) return 0;
  ClientArea* a = Area(slot, generation);
  if (!a) return 0;
  RequestSlot& rs = a->area->slots[level];
  // The acquire load keeps the reads of the code, length and arguments from moving ahead of it.
  // The same number is written to doneSeq at the end, which ties the answer to this request.
  const uint32_t seq = rs.seq.load(std::memory_order_acquire);
  // The arguments are copied out first: the caller's memory is not ours to
  // read twice.
  const uint32_t argBytes = rs.argBytes;
  // The code in the message must agree with the one in the slot; otherwise the slot holds a
  // different request. The length is tested on the local copy that the assign below uses, so the
  // copy stays within the slot's args.
  if (static_cast<int>(code) != rs.code || argBytes > kRequestArgBytes) {
    EngineLog("engine: request %d from pid %d does not match its slot", static_cast<int>(code),
              a->process.pid);
    return 0;
  }
  BufferLease argsLease(m_spareBuffers);
  BufferLease outLease(m_spareBuffers);
  std::vector<uint8_t>& args = argsLease.buffer;
  args.assign(rs.args, rs.args + argBytes);

  RequestContext ctx;
  // The answer is collected in the leased storage, which is swapped back after the copy so that it
  // returns to the spares.
  ctx.outBytes.swap(outLease.buffer);
  ctx.code = static_cast<int>(code);
  ctx.window = rs.window;
  ctx.caller = a->process;
  ctx.callerSlot = slot;
  // The reader works on the args buffer, whose lease lasts until this function returns and
  // therefore outlives the handler.
  ctx.in = PayloadReader(args.data(), args.size());
  int result = Dispatch(ctx);
  // An answer larger than the slot's out field would overrun it in the copy below. It is dropped
  // whole, and the caller gets kOutOfRange instead of a cut answer.
  if (ctx.outBytes.size() > kRequestOutBytes) {
    EngineLog("engine: answer of request %d too large (%zu bytes)", ctx.code, ctx.outBytes.size());
    ctx.outBytes.clear();
    result = kOutOfRange;
  }
  // The area may have gone meanwhile (a handler reaped its process).
  a = Area(slot, generation);
  if (!a) return result;
  // The slot is taken anew from the area just looked up. The earlier reference rs may point into a
  // view that was unmapped during the handler.
  RequestSlot& out = a->area->slots[level];
  out.result = result;
  out.outBytes = static_cast<uint32_t>(ctx.outBytes.size());
  if (!ctx.outBytes.empty()) std::memcpy(out.out, ctx.outBytes.data(), ctx.outBytes.size());
  // This store comes last and with release order, so a caller that reads the new number with
  // acquire order also sees the result, the length and the bytes.
  out.doneSeq.store(seq, std::memory_order_release);
  ctx.outBytes.swap(outLease.buffer);
  // A caller calling back to back writes its next request into the same
  // slot before it sends it: fetched as its frame is taken in.
  PrefetchOnNextMessage(&out, offsetof(RequestSlot, args) + 32);
  return result;
}

// Calls the handler for a code and then lets the live router do its follow-up work, whether or not
// the handler succeeded. An unknown code returns early and has no follow-up.
int CEngineServer::Dispatch(RequestContext& ctx) {
  // The range test must come before the table lookup, which would otherwise read outside m_table.
  if (ctx.code < kFirstRequest || ctx.code > kLastRequest || !m_table[ctx.code]) {
    EngineLog("engine: unknown request %d from pid %d", ctx.code, ctx.caller.pid);
    return kOutOfRange;
  }
  const int result = (this->*m_table[ctx.code])(ctx);
  m_live->AfterRequest(ctx.code);
  if (m_ini->traceRequests)
    EngineLog("engine: request %d window %u pid %d -> %d", ctx.code, ctx.window, ctx.caller.pid, result);
  return result;
}

// The live router gets every tick, while the ping round below runs only once per pingIntervalMs.
void CEngineServer::OnTimer() {
  if (m_shutDown) return;
  m_live->OnTimer();
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 it
  // gives 0x200, or 512 ms.
  if (now - m_lastPing < m_ini->pingIntervalMs) return;
  m_lastPing = now;
  ReapDeadWindows();
  CloseDeadAreas();
  // Reaping may have removed the last client and started the shutdown, in which case no further
  // ping is sent.
  if (m_shutDown) return;
  const DWORD lastAnswer = m_windows.LastAnswer();
  // The answer time is compared with the one noted at the previous round, so a changed value
  // clears the count. With missedPings at 3, the first and second rounds without a change count 1
  // and 2, and the third reaches 3 and ends the engine.
  if (lastAnswer != m_answerAtLastPing) {
    m_unansweredPings = 0;
  } else if (++m_unansweredPings >= m_ini->missedPings) {
    RequestShutDown("no client answered the last pings");
    return;
  }
  m_answerAtLastPing = lastAnswer;
  NotifyAll(m_msgPing, 0, 0);
}

// Marks the engine as stopping but takes nothing down; ShutDown does that. From here on OnAttach
// refuses clients and OnTimer does nothing. Repeated calls have no effect, so the first reason is
// the one logged.
void CEngineServer::RequestShutDown(const char* why) {
  if (m_shutDown) return;
  EngineLog("engine: shutting down: %s", why);
  m_shutDown = true;
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    // The section is changed only while this process is its recorded host, so that another host's
    // state is left alone.
    if (SameProcess(s->host, CurrentProcessId())) {
      s->engineState = kEngineStopping;
      // With the state no longer running, this sets the published window to 0, and clients stop
      // finding the engine before it is gone.
      PublishEngineWindow(*s);
    }
  }
}

void CEngineServer::ShutDown() {
  m_shutDown = true;
  // The live router is shut down before the lock is taken, so its closing work does not run under
  // the lock.
  m_live->ShutDown();
  SharedSection* s = Section();
  if (!s) return;
  SectionLock lock(s);
  // If another process has been recorded as host meanwhile, the fields below describe that one and
  // must stay as they are.
  if (!SameProcess(s->host, CurrentProcessId())) return;
  s->engineState = kEngineNone;
  s->host = ProcessId{};
  s->engineWindow = 0;
  PublishEngineWindow(*s);
  s->clientCount = 0;
  s->windowCount = 0;
  s->linkConnected = s->linkPolled = s->linkDialling = 0;
}

// SendNotifyMessage does not wait for windows of other threads to handle the message, so a hung
// client cannot hold up the host here.
void CEngineServer::NotifyAll(UINT message, WPARAM wParam, LPARAM lParam) {
  for (const WindowEntry& e : m_windows.Entries()) SendNotifyMessage(e.hwnd, message, wParam, lParam);
}

// The window list is the source of both counts and the section holds a copy for other processes.
// Call this after each change to the list.
void CEngineServer::PublishCounts() {
  SharedSection* s = Section();
  if (!s) return;
  SectionLock lock(s);
  s->clientCount = m_windows.SessionCount();
  s->windowCount = m_windows.WindowCount();
}

// Removes what the host keeps for a window that has left the list: its live routing data, its
// salvo data, the write token and the controlling role. It takes the section lock itself, so
// callers must not hold it.
void CEngineServer::ForgetWindow(const WindowEntry& e) {
  m_live->WindowRemoved(e);
  m_salvoService->ForgetWindow(e);
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    if (ReleaseTokenOfKey(*s, e.hwnd))
      EngineLog("engine: write token of window %u released as the window left", e.hwnd);
    if (s->controllingWindow == e.hwnd) s->controllingWindow = 0;
  }
}

// Does for clients that died what OnDetach does for those that leave properly.
void CEngineServer::ReapDeadWindows() {
  std::vector<WindowEntry> gone = m_windows.Reap([](const ProcessId& p) { return IsProcessAlive(p); });
  if (gone.empty()) return;
  for (const WindowEntry& e : gone) {
    EngineLog("engine: window %u of dead process %d removed", e.hwnd, e.process.pid);
    ForgetWindow(e);
    if (SharedSection* s = Section()) {
      SectionLock lock(s);
      // The token is also released by process, because the dead process may have taken it with a
      // key other than this window.
      ReleaseTokenOfProcess(*s, e.process);
    }
  }
  PublishCounts();
  // This is reached only when a window was removed, so a freshly started engine whose first client
  // has not attached yet is not ended here.
  if (m_windows.SessionCount() == 0) RequestShutDown("the last client is gone");
}

// Tells whether the calling window may edit: kOk when it holds the token, otherwise the code that
// the handler returns unchanged to its caller. The name in what is used only for the log.
int CEngineServer::CheckToken(const RequestContext& ctx, const char* what) {
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  SectionLock lock(s);
  const int rc = CheckWriteToken(*s, ctx.window);
  if (rc != kOk) EngineLog("engine: %s refused for key %u (%d)", what, ctx.window, rc);
  // A client that changes the database makes it the running one (the
  // editor's "New" after a database that could not be loaded).
  if (rc == kOk && m_loadFailed) {
    m_loadFailed = m_loadDamaged = false;
    m_toldLoadFailure.clear();
  }
  return rc;
}

// ---------------------------------------------------------------------------
// Sessions

int CEngineServer::OnAttach(RequestContext& ctx) {
  const std::string path = ctx.in.Text(kDatabasePathChars);
  ctx.in.Int();  // the caller started the host (informational)
  if (!ctx.in.Ok() || ctx.window == 0) return kOutOfRange;
  if (m_shutDown) return kNotConnected;
  // An empty path joins whatever database is open; a path that is given must name that same
  // database.
  if (!path.empty()) {
    SharedSection* s = Section();
    std::string open;
    if (s) {
      SectionLock lock(s);
      open = s->databasePath;
    }
    // The running database reached by another name of it (the link's target,
    // another linked folder) is the running one.
    if (path != open && !IsSameFile(path.c_str(), open.c_str())) {
      EngineLog("engine: window %u refused: it names \"%s\" while \"%s\" is open", ctx.window,
                path.c_str(), open.c_str());
      return 0;
    }
  }
  // The window is added only after all refusals, so a refused client leaves no trace in the
  // counts.
  m_windows.Attach(ctx.window, ctx.caller, GetTickCount());
  PublishCounts();
  // The first program hears that the database was not loaded. When the
  // file was there but damaged, every program that joins hears it too (once:
  // its further windows know it already), until a client opens, saves or
  // changes a database.
  bool report = false;
  if (m_loadFailed) {
    const bool told = std::any_of(m_toldLoadFailure.begin(), m_toldLoadFailure.end(),
                                  [&](const ProcessId& p) { return SameProcess(p, ctx.caller); });
    // After a missing file only the first process gets 1, because the list is no longer empty for
    // the second. After a damaged file a second process still gets 1, but another window of the
    // first process gets 0.
    report = !told && (m_toldLoadFailure.empty() || m_loadDamaged);
    if (report) m_toldLoadFailure.push_back(ctx.caller);
  }
  ctx.out.Int(report ? 1 : 0);
  return 1;
}

int CEngineServer::OnDetach(RequestContext& ctx) {
  if (!m_windows.Find(ctx.window)) return 1;  // unknown window: nothing changes
  WindowEntry removed;
  // A hwnd still 0 after Detach means that no window entry was removed, and then the window keeps
  // its token and its routing data.
  removed.hwnd = 0;
  m_windows.Detach(ctx.window, &removed);
  if (removed.hwnd) ForgetWindow(removed);
  PublishCounts();
  // Sessions are counted here, not windows: the engine ends once the attaches are balanced by
  // detaches.
  if (m_windows.SessionCount() == 0) RequestShutDown("the last client left");
  return 1;
}

int CEngineServer::OnAnswerPing(RequestContext& ctx) {
  m_windows.MarkAnswered(ctx.window, ctx.caller, GetTickCount());
  return 0;
}

int CEngineServer::OnIsSingleClient(RequestContext&) { return m_windows.WindowCount() == 1 ? 1 : 0; }

int CEngineServer::OnSetSingleClientMode(RequestContext& ctx) {
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  SharedSection* s = Section();
  if (!s) return 0;
  // Only switching the mode on depends on the window count; switching it off works with any number
  // attached.
  if (flag && m_windows.WindowCount() != 1) {
    EngineLog("engine: single-client mode refused: %d windows attached", m_windows.WindowCount());
    return 0;
  }
  SectionLock lock(s);
  s->singleClient = flag ? 1 : 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Database files

int CEngineServer::Load(const std::string& path) {
  // A save that was interrupted between its files is completed first, so that the read below sees
  // a matching pair.
  CNX_SaveSet::RecoverJournal(path.c_str(), CNX_SaveSet::kEngineJournal);
  // The file is read into local objects, so a failed read leaves the running database and settings
  // untouched. OnOpenDatabase relies on this when it answers 0 and carries on.
  CRouterImage image;
  CEngineSettingsRecord settings;
  int r = CNX_DatabaseFile::Read(path.c_str(), image, settings);
  if (r != routerdb::kFileOk) {
    EngineLog("engine: cannot load the database \"%s\": %s", path.c_str(), routerdb::FileResultText(r));
    return r;
  }
  m_image = std::move(image);
  // A salvo file that cannot be read leaves no salvos (logged, kept aside).
  m_salvoService->LoadBeside(path);
  // The settings go to the section as one record under one lock, so no process sees a mix of old
  // and new. The database path is not changed here; OnOpenDatabase stores it after success.
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    s->settings = settings;
  }
  return routerdb::kFileOk;
}

// Writes the running database and its salvo file under the given path. It returns 1 or 0, not an
// engine code, and keeps the same value in lastSaveResult once a path and a section are there.
int CEngineServer::Save(const std::string& path) {
  SharedSection* s = Section();
  if (!s || path.empty()) return 0;
  CEngineSettingsRecord settings;
  {
    SectionLock lock(s);
    // A copy is taken so that the slow file work runs without the section lock, and both the image
    // and the settings record are written from the same values.
    settings = s->settings;
  }
  // The image carries the level data too; the section's copy is the live one.
  for (int k = 0; k < kLevels; ++k) {
    m_image.SetLevelName(k, settings.levelNames[k]);
    m_image.SetLevelColor(k, settings.levelColors[k]);
  }
  int enables[kLevels];
  for (int k = 0; k < kLevels; ++k) enables[k] = settings.levelEnables[k];
  CNXBitFlag mask;
  mask.SetFromArray(enables);
  m_image.SetLevelEnableMask(mask);

  HANDLE mutex = CreateMutex(nullptr, FALSE, kWriteStateMutex);
  // The wait is limited, so that a process holding the mutex cannot block the host for good. An
  // abandoned mutex counts as obtained: its owner ended without releasing it, and ownership has
  // passed to this thread.
  const DWORD w = mutex ? WaitForSingleObject(mutex, m_ini->saveLockTimeOutMs) : WAIT_FAILED;
  if (w != WAIT_OBJECT_0 && w != WAIT_ABANDONED) {
    EngineLog("engine: save of \"%s\" given up: \"%s\" was not free", path.c_str(), kWriteStateMutex);
    // The mutex was not obtained on this path, so the handle is closed without a release.
    if (mutex) CloseHandle(mutex);
    SectionLock lock(s);
    s->lastSaveResult = 0;
    return 0;
  }
  {
    SectionLock lock(s);
    // The result stands at 0 while the files are being written, so a host that dies during the
    // save leaves a failure behind and not the result of an earlier save.
    s->lastSaveResult = 0;
  }
  // The database and salvo files are replaced together: a host killed
  // between the two leaves a journal its next load finishes.
  CNX_SaveSet::RecoverJournal(path.c_str(), CNX_SaveSet::kEngineJournal);
  int rd, rs;
  {
    CNX_SaveSet set(path.c_str(), CNX_SaveSet::kEngineJournal);
    rd = CNX_DatabaseFile::Write(path.c_str(), m_image, settings);
    // The salvo file is always written, even with no salvo: backups need it.
    rs = m_salvoService->WriteBeside(path);
    CString why;
    // The set is committed only when both files were written. A failed commit is turned into a
    // write failure of the database, so the save as a whole reports 0.
    if (rd == routerdb::kFileOk && rs == routerdb::kFileOk && !set.Commit(&why)) {
      EngineLog("engine: %s", why.GetString());
      rd = routerdb::kFileWriteFailed;
    }
  }
  if (rd != routerdb::kFileOk)
    EngineLog("engine: cannot save the database \"%s\": %s", path.c_str(), routerdb::FileResultText(rd));
  if (rs != routerdb::kFileOk)
    EngineLog("engine: cannot save the salvo file of \"%s\": %s", path.c_str(), routerdb::FileResultText(rs));
  const int ok = (rd == routerdb::kFileOk && rs == routerdb::kFileOk) ? 1 : 0;
  if (ok) {  // the file now holds the running database
    m_loadFailed = m_loadDamaged = false;
    m_toldLoadFailure.clear();
  }
  {
    SectionLock lock(s);
    // The result is stored before the mutex is released, so the next holder of the mutex does not
    // have its own result overwritten by this one.
    s->lastSaveResult = ok;
  }
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return ok;
}

// Empties the database in memory and restores the default settings; nothing is written to disk.
// Initialize uses it after a failed load, and OnResetSettings on request.
void CEngineServer::ResetDatabase() {
  m_image.RemoveAll();
  m_salvoService->RemoveAll();
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    ResetSectionSettings(*s);
  }
}

int CEngineServer::OnOpenDatabase(RequestContext& ctx) {
  const std::string path = ctx.in.Text(kDatabasePathChars);
  if (!ctx.in.Ok() || path.empty()) return 0;
  // A failed load ends the call before the path, the failure flags or the clients are touched, so
  // the previous database stays the open one.
  if (Load(path) != routerdb::kFileOk) return 0;
  m_loadFailed = m_loadDamaged = false;
  m_toldLoadFailure.clear();
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    // The whole field is zeroed first, so a shorter path leaves no tail of the old one. The field
    // has one byte more than kDatabasePathChars, the limit given when the path was read, which
    // leaves room for the closing zero.
    std::memset(s->databasePath, 0, sizeof s->databasePath);
    std::memcpy(s->databasePath, path.data(), path.size());
  }
  // Clients are told after the new path is in place and the lock is released, so a client that
  // reacts at once finds the new database and can take the lock.
  NotifyAll(m_msgDBChanged, kDBReloadAll, 0);
  return 1;
}

int CEngineServer::OnSaveRouterState(RequestContext&) {
  std::string path;
  if (SharedSection* s = Section()) {
    SectionLock lock(s);
    // Without a section the path stays empty, and Save answers 0 for that.
    path = s->databasePath;
  }
  return Save(path);
}

int CEngineServer::OnSaveRouterStateAs(RequestContext& ctx) {
  const std::string path = ctx.in.Text(kDatabasePathChars);
  if (!ctx.in.Ok() || path.empty()) return 0;
  SharedSection* s = Section();
  if (!s) return 0;
  // The path belongs to all clients, so saving under a new name would move the others to a
  // different file without their knowing. It is therefore allowed only with at most one session.
  if (m_windows.SessionCount() > 1) {
    EngineLog("engine: save as \"%s\" refused: %d clients attached", path.c_str(),
              m_windows.SessionCount());
    SectionLock lock(s);
    s->lastSaveResult = 0;
    return 0;
  }
  // The path is switched only after the new file exists; after a failed save the old file remains
  // the open one.
  if (!Save(path)) return 0;
  SectionLock lock(s);
  std::memset(s->databasePath, 0, sizeof s->databasePath);
  std::memcpy(s->databasePath, path.data(), path.size());
  return 1;
}

// Clears the logical objects and salvos along with the settings, which is more than the request's
// name says.
int CEngineServer::OnResetSettings(RequestContext& ctx) {
  const int rc = CheckToken(ctx, "ResetSettings");
  if (rc != kOk) return rc;
  ResetDatabase();
  return kOk;
}

// ---------------------------------------------------------------------------
// Logical objects

bool CEngineServer::IsDestinationCall(int code) const {
  // The test relies on the destination codes lying together, from the first setter to the last
  // getter. The source codes lie 14 lower and fall outside the range.
  return code >= kReqSetDestinationName && code <= kReqGetLogicalDestinations;
}

// Picks the source or destination with the given index. Handlers take a null result as an index
// out of range.
CLogicalRouterObject* CEngineServer::Object(int code, int index) {
  if (IsDestinationCall(code)) return m_image.GetLogicalDestination(index);
  return m_image.GetLogicalSource(index);
}

int CEngineServer::OnSetName(RequestContext& ctx) {
  const int index = ctx.in.Int();
  // The text is read with a wider limit than a name may have, so that a name over kNameChars can
  // be answered with kTooLong below.
  const std::string name = ctx.in.Text(kMaxRequestText);
  if (!ctx.in.Ok()) return kOutOfRange;
  // The token is checked before the index and the length, so a window without it gets the token's
  // code even when its arguments are wrong too. The other setters keep this order.
  const int rc = CheckToken(ctx, "SetName");
  if (rc != kOk) return rc;
  CLogicalRouterObject* obj = Object(ctx.code, index);
  if (!obj) return kOutOfRange;
  if (static_cast<int>(name.size()) > kNameChars) return kTooLong;
  obj->SetName(name.c_str());
  return kOk;
}

int CEngineServer::OnGetName(RequestContext& ctx) {
  const int index = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const CLogicalRouterObject* obj = Object(ctx.code, index);
  if (!obj) return kOutOfRange;
  ctx.out.Text(obj->GetName());
  return kOk;
}

int CEngineServer::OnSetIcon(RequestContext& ctx) {
  const int index = ctx.in.Int();
  const int icon = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const int rc = CheckToken(ctx, "SetIcon");
  if (rc != kOk) return rc;
  CLogicalRouterObject* obj = Object(ctx.code, index);
  // An icon of -1 is the lowest value accepted.
  if (!obj || icon < -1) return kOutOfRange;
  obj->SetIcon(icon);
  return kOk;
}

// Serves both the icon call and the icon number call, which share this handler in the table.
int CEngineServer::OnGetIconNumber(RequestContext& ctx) {
  const int index = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const CLogicalRouterObject* obj = Object(ctx.code, index);
  return obj ? obj->GetIcon() : kOutOfRange;
}

int CEngineServer::OnSetPhysical(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int index = ctx.in.Int();
  const int physical = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const int rc = CheckToken(ctx, "SetPhysical");
  if (rc != kOk) return rc;
  CLogicalRouterObject* obj = Object(ctx.code, index);
  if (!obj || !IsRouterLevel(level)) return kOutOfRange;
  const bool dst = IsDestinationCall(ctx.code);
  const int count = dst ? m_image.GetPhysicalDestinationCount(level) : m_image.GetPhysicalSourceCount(level);
  // A destination accepts -2 or a real index; a source also accepts -1. On a level with 32
  // physical inputs or outputs, 31 is accepted and 32 is refused.
  const bool ok = physical == -2 || (physical == -1 && !dst) || (physical >= 0 && physical < count);
  if (!ok) return kOutOfRange;
  obj->SetPhysicalIndex(level, physical);
  return kOk;
}

// Finds the logical object that stands for a physical index on one level. It searches from index
// 0, so when several objects share the physical index the lowest one is returned.
int CEngineServer::OnGetLogical(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int physical = ctx.in.Int();
  if (!ctx.in.Ok() || !IsRouterLevel(level) || physical < 0 || physical >= kMaxPhysical) return kOutOfRange;
  const bool dst = IsDestinationCall(ctx.code);
  const int count = dst ? m_image.GetDestinationCount() : m_image.GetSourceCount();
  for (int i = 0; i < count; ++i) {
    const CLogicalRouterObject* obj = Object(ctx.code, i);
    // An object that is not valid on the level is passed over even if its stored physical index
    // matches.
    if (obj->IsValidOnLevel(level) && obj->GetPhysicalIndex(level) == physical) return i;
  }
  return kNotFound;
}

int CEngineServer::OnGetPhysicalCount(RequestContext& ctx) {
  const int level = ctx.in.Int();
  if (!ctx.in.Ok() || !IsRouterLevel(level)) return kOutOfRange;
  return IsDestinationCall(ctx.code) ? m_image.GetPhysicalDestinationCount(level)
                                     : m_image.GetPhysicalSourceCount(level);
}

int CEngineServer::OnSetValidLevels(RequestContext& ctx) {
  const int index = ctx.in.Int();
  int levels[kLevels];
  // All kLevels values are read in one go, and a request with too few is refused as a whole before
  // anything is changed.
  ctx.in.Ints(levels, kLevels);
  if (!ctx.in.Ok()) return kOutOfRange;
  const int rc = CheckToken(ctx, "SetValidLevels");
  if (rc != kOk) return rc;
  CLogicalRouterObject* obj = Object(ctx.code, index);
  if (!obj) return kOutOfRange;
  // Any non-zero value counts as valid, so 5, 0, -1 is stored as 1, 0, 1.
  for (int& v : levels) v = v ? 1 : 0;
  obj->SetValidLevels(levels);
  return kOk;
}

int CEngineServer::OnGetValidLevels(RequestContext& ctx) {
  const int index = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const CLogicalRouterObject* obj = Object(ctx.code, index);
  if (!obj) return kOutOfRange;
  int levels[kLevels];
  obj->GetValidLevels(levels);
  ctx.out.Ints(levels, kLevels);
  return kOk;
}

int CEngineServer::OnSetCount(RequestContext& ctx) {
  const int count = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const int rc = CheckToken(ctx, IsDestinationCall(ctx.code) ? "SetLogicalDestinations" : "SetLogicalSources");
  if (rc != kOk) return rc;
  // Both ends are allowed: 0 leaves no objects and kMaxLogical is the largest count.
  if (count < 0 || count > kMaxLogical) return kOutOfRange;
  if (IsDestinationCall(ctx.code))
    m_image.SetLogicalDestinationCount(count);
  else
    m_image.SetLogicalSourceCount(count);
  return kOk;
}

int CEngineServer::OnGetCount(RequestContext& ctx) {
  return IsDestinationCall(ctx.code) ? m_image.GetDestinationCount() : m_image.GetSourceCount();
}

// ---------------------------------------------------------------------------
// Status names

int CEngineServer::OnGetPhysSourceName(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int physical = ctx.in.Int();
  // The bound is the number of physical sources on this level, so the same index may be accepted
  // on one level and refused on another.
  if (!ctx.in.Ok() || !IsRouterLevel(level) || physical < 0 ||
      physical >= m_image.GetPhysicalSourceCount(level))
    return kOutOfRange;
  ctx.out.Text(m_image.GetStatusNames().GetName(level, physical));
  return kOk;
}

int CEngineServer::OnSetPhysSourceName(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int physical = ctx.in.Int();
  const std::string name = ctx.in.Text(kMaxRequestText);
  if (!ctx.in.Ok()) return kOutOfRange;
  const int rc = CheckToken(ctx, "SetPhysSourceName");
  if (rc != kOk) return rc;
  if (!IsRouterLevel(level) || physical < 0 || physical >= m_image.GetPhysicalSourceCount(level))
    return kOutOfRange;
  if (static_cast<int>(name.size()) > kNameChars) return kTooLong;
  // A refusal by the name table itself is also reported as kOutOfRange.
  return m_image.GetStatusNames().SetName(level, physical, name.c_str()) ? kOk : kOutOfRange;
}

int CEngineServer::OnIsPhysStatusNameDirty(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int physical = ctx.in.Int();
  // The answer is a plain yes or no, so an unreadable request counts as "not dirty" and gives no
  // error code.
  if (!ctx.in.Ok()) return 0;
  return m_image.GetStatusNames().IsDirty(level, physical) ? 1 : 0;
}

int CEngineServer::OnSetPhysStatusNameDirty(RequestContext& ctx) {
  const int level = ctx.in.Int();
  const int physical = ctx.in.Int();
  const int flag = ctx.in.Int();
  if (!ctx.in.Ok()) return kOutOfRange;
  const int rc = CheckToken(ctx, "SetPhysStatusNameDirty");
  if (rc != kOk) return rc;
  if (!IsRouterLevel(level) || physical < 0 || physical >= m_image.GetPhysicalSourceCount(level))
    return kOutOfRange;
  // Any non-zero flag is stored as 1.
  m_image.GetStatusNames().SetDirty(level, physical, flag ? 1 : 0);
  return kOk;
}

// ---------------------------------------------------------------------------
// Category and index names

CNX_CategoryNameManager& CEngineServer::NameList(int code) {
  // The index name codes lie above the category name codes, so one comparison is enough for the
  // codes that reach these handlers.
  return code >= kReqGetIndexNameCount ? m_image.GetIndexNames() : m_image.GetCategoryNames();
}

// Returns the caller's place in a name walk by reference, so OnNameRewind and OnNameNext change it
// directly. The category walk and the index walk have separate cursors and can run side by side.
int& CEngineServer::NameCursor(int code, const RequestContext& ctx) {
  const bool index = code >= kReqGetIndexNameCount;
  if (WindowEntry* e = m_windows.Find(ctx.window)) return index ? e->indexCursor : e->categoryCursor;
  // A caller without an attached window walks per process.
  const uint64_t key = (index ? (1ull << 41) : 0) | (1ull << 40) | static_cast<uint32_t>(ctx.caller.pid);
  // The marker bits lie above the 32-bit pid, so the two lists cannot collide: for pid 1234 the
  // category key is 2^40 + 1234, and the index key adds 2^41. A new entry starts at 0, so a first
  // walk needs no rewind.
  return m_processCursors[key];
}

int CEngineServer::OnNameCount(RequestContext& ctx) { return NameList(ctx.code).GetCount(); }

int CEngineServer::OnNameRewind(RequestContext& ctx) {
  NameCursor(ctx.code, ctx) = 0;
  return kOk;
}

int CEngineServer::OnNameNext(RequestContext& ctx) {
  int& cursor = NameCursor(ctx.code, ctx);
  const CNX_CategoryInfo* info = NameList(ctx.code).GetAt(cursor);
  // At the end of the list the cursor stays where it is, so further calls also answer 0 until the
  // walk is rewound or a name is added behind it.
  if (!info) return 0;
  ++cursor;
  CNX_CategoryRecord rec;
  info->ToRecord(rec);
  // The record is sent as raw bytes, so the caller must be built with the same CNX_CategoryRecord
  // layout.
  ctx.out.Raw(&rec, sizeof rec);
  return 1;
}

int CEngineServer::OnNameGet(RequestContext& ctx) {
  const int id = ctx.in.Int();
  // kMaxCategoryId itself is a valid id.
  if (!ctx.in.Ok() || id < 0 || id > kMaxCategoryId) return kOutOfRange;
  const char* name = NameList(ctx.code).GetName(id);
  if (!name) return kNotFound;
  ctx.out.Text(name);
  return kOk;
}

int CEngineServer::OnNameAdd(RequestContext& ctx) {
  const std::string name = ctx.in.Text(kMaxRequestText);
  // This call answers with the result of Add, so an unreadable request is reported with one of
  // that function's own codes.
  if (!ctx.in.Ok()) return CNX_CategoryNameManager::kEmptyName;
  const int rc = CheckToken(ctx, "AddName");
  if (rc != kOk) return rc;
  return NameList(ctx.code).Add(name.c_str());
}

// ---------------------------------------------------------------------------
// Bulk exchange

int CEngineServer::OnBulk(RequestContext& ctx) {
  const char* call = BulkCallName(ctx.code);
  // Get and Set codes alternate from the first bulk code on: offsets 0, 2, 4 read the database and
  // 1, 3, 5 change it. Only the changing calls need the token, so a new pair must keep this order.
  const bool push = (ctx.code - kReqGetQuillonSourceDefinitions) % 2 == 1;
  if (push) {
    const int rc = CheckToken(ctx, call);
    if (rc != kOk) return rc;
  }
  const std::string name = std::string(kBulkPrefix) + call;
  CNX_MemoryMappedFile mapping;
  // The mapping is opened by the call's name together with the caller's slot, so two clients
  // making the same call each have their own data used.
  if (!mapping.OpenExisting(name.c_str(), ctx.callerSlot)) {
    EngineLog("engine: %s: the caller's mapping is missing", call);
    return kOutOfRange;
  }
  // The size comes from the mapping itself, not from the request, and goes to the codec along with
  // the data.
  const size_t size = static_cast<size_t>(mapping.GetSize());
  auto* data = static_cast<uint8_t*>(mapping.MapView());
  if (!data) return kOutOfRange;
  // A Get fills the caller's mapping and so needs its pages writable, while a Set only reads them;
  // hence the negation.
  PrefaultView(data, size, !push);
  int r = kOutOfRange;
  switch (ctx.code) {
    // Pull functions copy from the image to the caller's mapping and Push functions the other way,
    // which is why their arguments change places.
    case kReqGetQuillonSourceDefinitions: r = quillon::PullSources(m_image, data, size); break;
    case kReqSetQuillonSourceDefinitions: r = quillon::PushSources(data, size, m_image); break;
    case kReqGetQuillonDestinationDefinitions: r = quillon::PullDestinations(m_image, data, size); break;
    case kReqSetQuillonDestinationDefinitions: r = quillon::PushDestinations(data, size, m_image); break;
    case kReqGetQuillonCategoryDefinitions:
      r = quillon::PullCategories(m_image.GetCategoryNames(), data, size);
      break;
    case kReqSetQuillonCategoryDefinitions:
      r = quillon::PushCategories(data, size, m_image.GetCategoryNames());
      break;
    case kReqGetQuillonIndexDefinitions: r = quillon::PullCategories(m_image.GetIndexNames(), data, size); break;
    case kReqSetQuillonIndexDefinitions: r = quillon::PushCategories(data, size, m_image.GetIndexNames()); break;
    case kReqGetQuillonStatusNames: r = quillon::PullStatusNames(m_image, data, size); break;
    case kReqSetQuillonStatusNames: r = quillon::PushStatusNames(data, size, m_image); break;
    case kReqGetQuillonPhysicalSize: r = quillon::PullPhysicalSize(m_image, data, size); break;
    case kReqSetQuillonPhysicalSize: r = quillon::PushPhysicalSize(data, size, m_image); break;
    default: break;
  }
  if (r != kOk) EngineLog("engine: %s refused: the mapping of %zu bytes does not fit", call, size);
  return r;
}

// ---------------------------------------------------------------------------
// Live routing

int CEngineServer::OnLive(RequestContext& ctx) { return m_live->Dispatch(ctx); }

int CEngineServer::OnSalvo(RequestContext& ctx) { return m_salvoService->Handle(ctx); }

// This call and the ones below give code that holds only the server a way to the live router,
// which stays private to it.
int CEngineServer::TakeCrosspoints(const std::vector<LogicalCrosspoint>& crosspoints, int requester, int* blocked) {
  return m_live->TakeCrosspoints(crosspoints, requester, blocked);
}

bool CEngineServer::IsTakeBlocked(int level, int destination, int requester) const {
  return m_live->IsTakeBlocked(level, destination, requester);
}

void CEngineServer::SetModeTakeSink(IModeTakeSink* sink) { m_live->SetModeTakeSink(sink); }

void CEngineServer::QueueStatus(HWND window, int destination, int level, int flags, int source) {
  m_live->QueueStatus(window, destination, level, flags, source);
}

void CEngineServer::SendLiveStatus(HWND window) { m_live->SendLiveStatus(window); }

}  // namespace engine
