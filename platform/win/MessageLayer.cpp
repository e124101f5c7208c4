#include "platform/win/MessageLayer.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/core/Clock.h"
#include "platform/core/LastError.h"
#include "platform/core/ProcessTable.h"
#include "platform/win/QtBridge.h"
#include "platform/win/WindowBase.h"
#include "platform/win/WindowTable.h"

namespace {

// A send without a time-out still gives up after this much program time:
// on Windows it would hang for ever, here it logs and fails.
constexpr DWORD kSendGuardMs = 120000;
// How often a waiting sender checks that the receiving process lives.
constexpr int kAliveCheckMs = 100;
// Windows' shortest timer interval.
constexpr UINT kMinTimerMs = 10;
// While a wait reads the one connection it waits on (a burst's, a reply's),
// every connection is still looked at at least this often (real time).
constexpr std::int64_t kLookAroundNs = 1000 * 1000;

std::int64_t DeadlineNs(DWORD realMs) {
  if (realMs == INFINITE) return INT64_MAX;
  return RealNowNs() + static_cast<std::int64_t>(realMs) * 1000000LL;
}

int MsUntil(std::int64_t deadlineNs) {
  if (deadlineNs == INT64_MAX) return -1;
  std::int64_t left = deadlineNs - RealNowNs();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>((left + 999999) / 1000000, 1 << 30));
}

const COPYDATASTRUCT* CopyDataOf(UINT msg, LPARAM lParam) {
  return msg == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(lParam) : nullptr;
}

// The frame of one message: a copy-data record travels as its bytes (the
// payload) and its kind, never as the sender's pointer.
wire::FrameHeader MessageFrame(std::uint8_t type, HWND target, UINT msg, WPARAM wParam, LPARAM lParam,
                               const COPYDATASTRUCT* cds) {
  wire::FrameHeader h{};
  h.type = type;
  h.target = target;
  h.msg = msg;
  h.wParam = static_cast<std::uint64_t>(wParam);
  h.lParam = cds ? 0 : static_cast<std::int64_t>(lParam);
  if (cds) {
    h.flags = wire::kFlagCopyData;
    h.dwData = cds->dwData;
  }
  return h;
}

// What a send answers once its reply is in: the result, and whether the
// window it went to existed.
LRESULT Answered(LRESULT result, bool noWindow, bool* ok) {
  *ok = !noWindow;
  if (noWindow) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return result;
}

const void* PayloadOf(const COPYDATASTRUCT* cds) { return cds ? cds->lpData : nullptr; }
std::size_t PayloadSize(const COPYDATASTRUCT* cds) { return cds ? cds->cbData : 0; }

// Checks a copy-data record before its bytes are read.
bool ValidCopyData(const COPYDATASTRUCT* cds) {
  if (!cds) return true;
  if (cds->cbData > MAX_COPYDATA_BYTES || (cds->cbData && !cds->lpData)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// Thread and process ids, cached (both are system calls); a forked child
// clears them. Every send and every wait asks which thread it runs on: the
// library is linked, never loaded later, so its thread's id is read at a
// fixed offset rather than looked up through the loader on each call.
[[gnu::tls_model("initial-exec")]] thread_local pid_t t_tid = 0;
pid_t g_pid = 0;

pid_t ProcessId() {
  if (!g_pid) g_pid = getpid();
  return g_pid;
}

// The ranges PrefetchOnNextFrame asked for, fetched (and forgotten) when the
// thread next takes a frame in.
struct PrefetchRanges {
  static constexpr int kRanges = 4;
  static constexpr std::size_t kMaxBytes = 256;  // a few cache lines a range
  const char* p[kRanges];
  std::size_t bytes[kRanges];
  int count = 0;
};
[[gnu::tls_model("initial-exec")]] thread_local PrefetchRanges t_prefetch;

void FetchAskedRanges() {
  PrefetchRanges& r = t_prefetch;
  for (int i = 0; i < r.count; ++i) {
    const std::size_t n = std::min(r.bytes[i], PrefetchRanges::kMaxBytes);
    for (std::size_t off = 0; off < n; off += 64) __builtin_prefetch(r.p[i] + off);
    __builtin_prefetch(r.p[i] + n - 1);
  }
  r.count = 0;
}

void AtExit() { CMessageLayer::Get().Shutdown(); }
void ChildAfterFork() { CMessageLayer::Get().AfterFork(); }

}  // namespace

struct CMessageLayer::CrossCall {
  enum State { kQueued, kRunning, kDone, kAbandoned };
  enum Kind { kSendCall, kNotifyCall, kQueryCall, kBatchCall };
  Kind kind = kSendCall;
  HWND hwnd = 0;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD realTimeoutMs = INFINITE;
  // A notification's copy-data bytes and batch records are copied: the
  // caller does not wait.
  bool copyData = false;
  ULONG_PTR dwData = 0;
  std::vector<char> bytes;
  std::vector<NOTIFYRECORD> records;
  std::mutex m;
  std::condition_variable cv;
  State state = kQueued;
  LRESULT result = 0;
  bool ok = false;
};

CMessageLayer& CMessageLayer::Get() {
  static auto* layer = new CMessageLayer;
  return *layer;
}

void CMessageLayer::PrefetchOnNextFrame(const void* p, std::size_t bytes) {
  PrefetchRanges& r = t_prefetch;
  if (!p || bytes == 0 || r.count == PrefetchRanges::kRanges) return;
  r.p[r.count] = static_cast<const char*>(p);
  r.bytes[r.count] = bytes;
  ++r.count;
}

bool CMessageLayer::IsMessageThread() {
  if (!t_tid) t_tid = static_cast<pid_t>(syscall(SYS_gettid));
  return t_tid == ProcessId();
}

bool CMessageLayer::EnsureStarted() {
  if (m_started) return true;
  std::lock_guard<std::mutex> guard(m_startLock);
  if (m_started) return true;
  int slot = CProcessTable::MySlot();
  if (slot < 0) return false;
  if (!m_transport.Start(slot, CProcessTable::MyGeneration())) return false;
  CProcessTable::SetMyFlags(CProcessTable::kFlagMessageEndpoint, 0);
  static bool hooks = false;
  if (!hooks) {
    hooks = true;
    std::atexit(AtExit);
    pthread_atfork(nullptr, nullptr, ChildAfterFork);
  }
  m_started = true;
  return true;
}

void CMessageLayer::Shutdown() {
  if (!m_started) return;
  // Messages already handed to PostMessage/SendNotifyMessage should not be
  // lost because their sender ends right after.
  m_transport.FlushAll(static_cast<int>(ScaleTimeout(2000)));
  CProcessTable::SetMyFlags(0, CProcessTable::kFlagMessageEndpoint);
  m_transport.Stop();
  m_started = false;
}

void CMessageLayer::AfterFork() {
  // The child must not read the parent's sockets.
  t_tid = 0;
  g_pid = 0;
  m_transport.AfterFork();
  m_started = false;
  new (&m_startLock) std::mutex;
  new (&m_lock) std::mutex;
  m_incoming.clear();
  m_pending.clear();
  m_posted.clear();
  m_cross.clear();
  m_crossQueued.store(false, std::memory_order_relaxed);
  m_timers.clear();
  m_readNotify.clear();
  m_readyFds.clear();
  m_answeredConn = 0;
  m_answerSpin = false;
}

CMessageLayer::Pending* CMessageLayer::FindPending(std::uint32_t seq) {
  for (Pending& p : m_pending)
    if (p.seq == seq) return &p;
  return nullptr;
}

void CMessageLayer::AddPending(std::uint32_t seq, std::uint64_t connId) {
  Pending p;
  p.seq = seq;
  p.connId = connId;
  m_pending.push_back(p);
}

void CMessageLayer::ErasePending(std::uint32_t seq) {
  for (std::size_t i = 0; i < m_pending.size(); ++i) {
    if (m_pending[i].seq != seq) continue;
    m_pending[i] = m_pending.back();
    m_pending.pop_back();
    return;
  }
}

std::uint32_t CMessageLayer::NextSeq() {
  if (++m_seq == 0) ++m_seq;
  return m_seq;
}

// ---------------------------------------------------------------------------
// Delivery

LRESULT CMessageLayer::Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, DWORD realTimeoutMs,
                            bool* ok) {
  *ok = false;
  if (hWnd == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (!ValidCopyData(CopyDataOf(msg, lParam))) return 0;
  if (!EnsureStarted()) return 0;
  if (!IsMessageThread()) {
    auto call = std::make_shared<CrossCall>();
    call->kind = CrossCall::kSendCall;
    call->hwnd = hWnd;
    call->msg = msg;
    call->wParam = wParam;
    call->lParam = lParam;
    call->realTimeoutMs = realTimeoutMs;
    return CallOnMessageThread(call, realTimeoutMs, ok);
  }
  if (hWnd == HWND_BROADCAST) {
    SendBroadcast(msg, wParam, lParam);
    *ok = true;
    return 0;
  }
  if (CWindowTable::IsLocal(hWnd)) {
    CWindowBase* wnd = CWindowTable::Find(hWnd);
    if (!wnd) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    *ok = true;
    return wnd->WindowProc(msg, wParam, lParam);
  }
  return SendRemote(wire::kSend, hWnd, msg, wParam, lParam, realTimeoutMs, ok);
}

LRESULT CMessageLayer::SendRemote(std::uint8_t type, HWND target, UINT msg, WPARAM wParam, LPARAM lParam,
                                  DWORD realTimeoutMs, bool* ok) {
  *ok = false;
  const int slot = CWindowTable::SlotOf(target);
  const COPYDATASTRUCT* cds = CopyDataOf(msg, lParam);
  wire::FrameHeader h = MessageFrame(type, target, msg, wParam, lParam, cds);
  h.seq = NextSeq();
  h.senderTid = static_cast<std::uint32_t>(ProcessId());
  const std::uint64_t connId = m_transport.SendToSlot(slot, h, PayloadOf(cds), PayloadSize(cds));
  if (!connId) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  AddPending(h.seq, connId);
  return WaitReply(h.seq, connId, slot, realTimeoutMs, ok);
}

LRESULT CMessageLayer::WaitReply(std::uint32_t seq, std::uint64_t connId, int slot, DWORD realTimeoutMs,
                                 bool* ok) {
  const bool guarded = realTimeoutMs == INFINITE;
  const std::int64_t deadline = DeadlineNs(guarded ? ScaleTimeout(kSendGuardMs) : realTimeoutMs);
  const std::int64_t start = RealNowNs();
  std::int64_t nextAliveCheck = start + kAliveCheckMs * 1000000LL;
  // For a short while the thread keeps reading the connection it sent on
  // rather than going to sleep (AnswerSpinHelps). That is no time-out: the
  // wait goes on as before once it has passed, and what arrives elsewhere
  // (other processes, other threads) waits at most this long.
  const std::int64_t spinUntil = AnswerSpinHelps() ? std::min<std::int64_t>(start + kAnswerSpinNs, deadline) : 0;
  for (;;) {
    // Serve whatever arrived: sends of other processes (which may nest
    // further sends of ours), and replies, ours or those of outer waits.
    // The wait below takes in what arrives, so here it is only handled:
    // looking again without waiting would find nothing new.
    if (m_started && IsMessageThread()) DispatchIncoming();
    const Pending* pending = FindPending(seq);
    if (pending && pending->done) {
      const LRESULT result = pending->result;
      const bool noWindow = pending->noWindow;
      ErasePending(seq);
      return Answered(result, noWindow, ok);
    }
    bool failed = !m_transport.IsConnAlive(connId);
    if (!failed && RealNowNs() >= nextAliveCheck) {
      failed = !CProcessTable::IsSlotAlive(slot);
      nextAliveCheck = RealNowNs() + kAliveCheckMs * 1000000LL;
    }
    if (failed) {
      ErasePending(seq);
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (RealNowNs() >= deadline) {
      ErasePending(seq);  // a late reply finds nobody and is dropped
      if (guarded)
        std::fprintf(stderr, "vt: a message sent to process slot %d was not answered; giving up\n", slot);
      SetLastError(ERROR_TIMEOUT);
      return 0;
    }
    if (spinUntil && SpinOnConn(connId, spinUntil)) {
      LRESULT result = 0;
      if (TakeLoneReply(seq, connId, &result, ok)) return result;
      continue;
    }
    int wait = std::min(kAliveCheckMs, MsUntil(deadline));
    Poll(wait);
  }
}

bool CMessageLayer::SpinOnConn(std::uint64_t connId, std::int64_t untilNs) {
  const std::int64_t start = RealNowNs();
  if (start >= untilNs) return false;
  // What was gathered for other peers goes out first, as before any wait.
  m_transport.FlushGathered();
  std::int64_t now = start;
  do {
    if (m_transport.ReadConn(connId, m_incoming)) {
      FetchAskedRanges();
      // What came on this one connection is handled without a look at all
      // of them first, as long as their last look is recent: a burst read
      // here does not keep the others waiting for longer than that.
      if (IsMessageThread()) {
        m_justTookIn = start - m_lookedNs < kLookAroundNs;
        m_tookInNs = now;
      }
      return true;
    }
    now = RealNowNs();
  } while (now < untilNs);
  return false;
}

bool CMessageLayer::TakeLoneReply(std::uint32_t seq, std::uint64_t connId, LRESULT* result, bool* ok) {
  if (m_incoming.size() != 1) return false;
  const InFrame& f = m_incoming.front();
  const wire::FrameHeader& h = f.h;
  if (h.type != wire::kReply || h.seq != seq || f.connId != connId || !f.payload.empty() ||
      (h.flags & wire::kFlagCopyData))
    return false;
  const bool noWindow = (h.flags & wire::kFlagNoWindow) != 0;
  const LRESULT answer = static_cast<LRESULT>(h.lParam);
  m_incoming.pop_front();
  ErasePending(seq);
  *result = Answered(answer, noWindow, ok);
  return true;
}

void CMessageLayer::SendBroadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Other processes first (each handles its windows while we wait), then
  // ours.
  const int me = CProcessTable::MySlot();
  std::vector<std::pair<std::uint32_t, std::pair<std::uint64_t, int>>> waits;
  const COPYDATASTRUCT* cds = CopyDataOf(msg, lParam);
  for (const ProcessSlotInfo& p : CProcessTable::LiveProcesses()) {
    if (p.slot == me || !(p.flags & CProcessTable::kFlagMessageEndpoint)) continue;
    wire::FrameHeader h = MessageFrame(wire::kSend, HWND_BROADCAST, msg, wParam, lParam, cds);
    h.seq = NextSeq();
    std::uint64_t connId = m_transport.SendToSlot(p.slot, h, PayloadOf(cds), PayloadSize(cds));
    if (!connId) continue;
    AddPending(h.seq, connId);
    waits.push_back({h.seq, {connId, p.slot}});
  }
  for (auto& w : waits) {
    bool ok = false;
    WaitReply(w.first, w.second.first, w.second.second, INFINITE, &ok);
  }
  for (HWND h : CWindowTable::TopLevelWindows())
    if (CWindowBase* wnd = CWindowTable::Find(h)) wnd->WindowProc(msg, wParam, lParam);
}

LRESULT CMessageLayer::CallOnMessageThread(const std::shared_ptr<CrossCall>& call, DWORD realTimeoutMs,
                                           bool* ok) {
  QueueCross(call);
  const bool guarded = realTimeoutMs == INFINITE;
  const DWORD limit = guarded ? ScaleTimeout(kSendGuardMs) : realTimeoutMs;
  std::unique_lock<std::mutex> lock(call->m);
  if (!call->cv.wait_for(lock, std::chrono::milliseconds(limit),
                         [&] { return call->state == CrossCall::kDone; })) {
    if (call->state == CrossCall::kQueued) {
      call->state = CrossCall::kAbandoned;
      SetLastError(ERROR_TIMEOUT);
      *ok = false;
      return 0;
    }
    // Already running on the message thread: its arguments point into our
    // stack, so we must not leave before it is done.
    call->cv.wait(lock, [&] { return call->state == CrossCall::kDone; });
  }
  *ok = call->ok;
  return call->result;
}

void CMessageLayer::QueueCross(const std::shared_ptr<CrossCall>& call) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_cross.push_back(call);
    m_crossQueued.store(true, std::memory_order_release);
  }
  m_transport.Wake();
}

void CMessageLayer::RunCrossCall(CrossCall& call) {
  {
    std::lock_guard<std::mutex> guard(call.m);
    if (call.state != CrossCall::kQueued) return;
    call.state = CrossCall::kRunning;
  }
  bool ok = false;
  LRESULT result = 0;
  switch (call.kind) {
    case CrossCall::kSendCall:
      result = Send(call.hwnd, call.msg, call.wParam, call.lParam, call.realTimeoutMs, &ok);
      break;
    case CrossCall::kQueryCall:
      result = QueryWindow(call.hwnd);
      ok = true;
      break;
    case CrossCall::kNotifyCall: {
      COPYDATASTRUCT cds{call.dwData, static_cast<DWORD>(call.bytes.size()),
                         call.bytes.empty() ? nullptr : call.bytes.data()};
      ok = Notify(call.hwnd, call.msg, call.wParam, call.copyData ? reinterpret_cast<LPARAM>(&cds) : call.lParam);
      break;
    }
    case CrossCall::kBatchCall:
      ok = NotifyBatch(call.hwnd, call.records.data(), static_cast<UINT>(call.records.size()));
      break;
  }
  std::lock_guard<std::mutex> guard(call.m);
  call.result = result;
  call.ok = ok;
  call.state = CrossCall::kDone;
  call.cv.notify_all();
}

BOOL CMessageLayer::Post(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const COPYDATASTRUCT* cds = CopyDataOf(msg, lParam);
  if (!ValidCopyData(cds)) return FALSE;
  if (!EnsureStarted()) return FALSE;
  if (hWnd == HWND_BROADCAST) {
    const int me = CProcessTable::MySlot();
    for (const ProcessSlotInfo& p : CProcessTable::LiveProcesses()) {
      if (p.slot == me || !(p.flags & CProcessTable::kFlagMessageEndpoint)) continue;
      wire::FrameHeader h = MessageFrame(wire::kBroadcast, HWND_BROADCAST, msg, wParam, lParam, cds);
      m_transport.SendToSlot(p.slot, h, PayloadOf(cds), PayloadSize(cds));
    }
    EnqueueBroadcastLocally(msg, wParam, lParam, cds);
    return TRUE;
  }
  if (hWnd == 0 || CWindowTable::IsLocal(hWnd)) {
    if (hWnd != 0 && !CWindowTable::Exists(hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    PostedItem item;
    item.hwnd = hWnd;
    item.msg = msg;
    item.wParam = wParam;
    item.lParam = lParam;
    if (cds) {
      item.copyData = true;
      item.dwData = cds->dwData;
      item.bytes.assign(static_cast<const char*>(cds->lpData),
                        static_cast<const char*>(cds->lpData) + cds->cbData);
    }
    Enqueue(std::move(item));
    return TRUE;
  }
  wire::FrameHeader h = MessageFrame(wire::kPost, hWnd, msg, wParam, lParam, cds);
  if (!m_transport.SendToSlot(CWindowTable::SlotOf(hWnd), h, PayloadOf(cds), PayloadSize(cds))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

void CMessageLayer::EnqueueBroadcastLocally(UINT msg, WPARAM wParam, LPARAM lParam, const COPYDATASTRUCT* cds) {
  for (HWND h : CWindowTable::TopLevelWindows()) {
    PostedItem item;
    item.hwnd = h;
    item.msg = msg;
    item.wParam = wParam;
    item.lParam = lParam;
    if (cds) {
      item.copyData = true;
      item.dwData = cds->dwData;
      if (cds->cbData)
        item.bytes.assign(static_cast<const char*>(cds->lpData),
                          static_cast<const char*>(cds->lpData) + cds->cbData);
    }
    Enqueue(std::move(item));
  }
}

void CMessageLayer::Enqueue(PostedItem&& item) {
  item.time = GetTickCount();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_posted.push_back(std::move(item));
  }
  if (IsMessageThread()) {
    if (CQtBridge::Attached()) CQtBridge::SchedulePosted();
  } else {
    m_transport.Wake();
  }
}

BOOL CMessageLayer::NotifyRemote(HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
  const COPYDATASTRUCT* cds = CopyDataOf(msg, lParam);
  wire::FrameHeader h = MessageFrame(wire::kSendNotify, target, msg, wParam, lParam, cds);
  return m_transport.SendToSlot(CWindowTable::SlotOf(target), h, PayloadOf(cds), PayloadSize(cds)) != 0;
}

BOOL CMessageLayer::Notify(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const COPYDATASTRUCT* cds = CopyDataOf(msg, lParam);
  if (!ValidCopyData(cds)) return FALSE;
  if (hWnd == 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!EnsureStarted()) return FALSE;
  const bool local = hWnd == HWND_BROADCAST || CWindowTable::IsLocal(hWnd);
  if (local && !IsMessageThread()) {
    // Our own windows belong to the message thread: hand it over, copying
    // what the pointer of a copy-data record refers to.
    auto call = std::make_shared<CrossCall>();
    call->kind = CrossCall::kNotifyCall;
    call->hwnd = hWnd;
    call->msg = msg;
    call->wParam = wParam;
    call->lParam = lParam;
    if (cds) {
      call->copyData = true;
      call->dwData = cds->dwData;
      if (cds->cbData)
        call->bytes.assign(static_cast<const char*>(cds->lpData),
                           static_cast<const char*>(cds->lpData) + cds->cbData);
    }
    if (hWnd != HWND_BROADCAST && !CWindowTable::Exists(hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    QueueCross(call);
    return TRUE;
  }
  if (hWnd == HWND_BROADCAST) {
    const int me = CProcessTable::MySlot();
    for (const ProcessSlotInfo& p : CProcessTable::LiveProcesses())
      if (p.slot != me && (p.flags & CProcessTable::kFlagMessageEndpoint)) {
        wire::FrameHeader h = MessageFrame(wire::kSendNotify, HWND_BROADCAST, msg, wParam, lParam, cds);
        m_transport.SendToSlot(p.slot, h, PayloadOf(cds), PayloadSize(cds));
      }
    for (HWND h : CWindowTable::TopLevelWindows())
      if (CWindowBase* wnd = CWindowTable::Find(h)) wnd->WindowProc(msg, wParam, lParam);
    return TRUE;
  }
  if (local) {
    CWindowBase* wnd = CWindowTable::Find(hWnd);
    if (!wnd) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wnd->WindowProc(msg, wParam, lParam);
    return TRUE;
  }
  if (!NotifyRemote(hWnd, msg, wParam, lParam)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL CMessageLayer::NotifyBatch(HWND hWnd, const NOTIFYRECORD* records, UINT count) {
  if (count == 0) return TRUE;
  if (!records || hWnd == 0 || hWnd == HWND_BROADCAST) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!EnsureStarted()) return FALSE;
  if (CWindowTable::IsLocal(hWnd)) {
    if (!CWindowTable::Exists(hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (!IsMessageThread()) {
      auto call = std::make_shared<CrossCall>();
      call->kind = CrossCall::kBatchCall;
      call->hwnd = hWnd;
      call->records.assign(records, records + count);
      QueueCross(call);
      return TRUE;
    }
    for (UINT i = 0; i < count; ++i) {
      CWindowBase* wnd = CWindowTable::Find(hWnd);
      if (!wnd) break;  // destroyed by an earlier record
      wnd->WindowProc(records[i].message, records[i].wParam, records[i].lParam);
    }
    return TRUE;
  }
  const int slot = CWindowTable::SlotOf(hWnd);
  constexpr UINT kPerFrame = 64u * 1024u * 1024u / sizeof(wire::BatchRecord);
  // The wire copy is kept for the next burst (the engine sends them all the
  // time); only an unusually large one gives its memory back.
  static thread_local std::vector<wire::BatchRecord> wireRecords;
  static thread_local std::vector<wire::CompactRecord> compactRecords;
  struct GiveBack {
    ~GiveBack() {
      if (wireRecords.capacity() * sizeof(wire::BatchRecord) > (1u << 20))
        std::vector<wire::BatchRecord>().swap(wireRecords);
      if (compactRecords.capacity() * sizeof(wire::CompactRecord) > (1u << 20))
        std::vector<wire::CompactRecord>().swap(compactRecords);
    }
  } giveBack;
  for (UINT start = 0; start < count; start += kPerFrame) {
    const UINT n = std::min(kPerFrame, count - start);
    const NOTIFYRECORD* frame = records + start;
    wire::FrameHeader h{};
    h.type = wire::kNotifyBatch;
    h.target = hWnd;
    // Compact in one pass, noting any record that does not fit.
    compactRecords.resize(n);
    wire::CompactRecord* out = compactRecords.data();
    const UINT message = frame[0].message;
    std::uint64_t misfit = 0;
    for (UINT i = 0; i < n; ++i) {
      const std::uint64_t w = static_cast<std::uint64_t>(frame[i].wParam);
      const std::uint64_t l = static_cast<std::uint64_t>(frame[i].lParam);
      misfit |= (frame[i].message ^ message) | (w >> 32) | (l >> 32);
      out[i] = wire::CompactRecord{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(l)};
    }
    const void* payload;
    std::size_t bytes;
    if (misfit == 0) {
      h.flags = wire::kFlagSameMessage;
      h.msg = message;
      payload = compactRecords.data();
      bytes = n * sizeof(wire::CompactRecord);
    } else {
      wireRecords.resize(n);
      for (UINT i = 0; i < n; ++i)
        wireRecords[i] = wire::BatchRecord{frame[i].message, 0, static_cast<std::uint64_t>(frame[i].wParam),
                                           static_cast<std::int64_t>(frame[i].lParam)};
      payload = wireRecords.data();
      bytes = n * sizeof(wire::BatchRecord);
    }
    if (!m_transport.SendToSlot(slot, h, payload, bytes)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CMessageLayer::QueryWindow(HWND hWnd) {
  if (hWnd == 0 || hWnd == HWND_BROADCAST) return FALSE;
  if (CWindowTable::IsLocal(hWnd)) return CWindowTable::Exists(hWnd);
  const int slot = CWindowTable::SlotOf(hWnd);
  if (!CProcessTable::IsSlotAlive(slot)) return FALSE;
  if (!EnsureStarted()) return FALSE;
  if (!IsMessageThread()) {
    auto call = std::make_shared<CrossCall>();
    call->kind = CrossCall::kQueryCall;
    call->hwnd = hWnd;
    bool ok = false;
    return CallOnMessageThread(call, ScaleTimeout(5000), &ok) != 0;
  }
  bool ok = false;
  LRESULT r = SendRemote(wire::kQueryWindow, hWnd, 0, 0, 0, ScaleTimeout(5000), &ok);
  return ok && r != 0;
}

// ---------------------------------------------------------------------------
// Incoming

void CMessageLayer::ServeSent() {
  if (!m_started || !IsMessageThread()) return;
  if (m_justTookIn) {
    m_justTookIn = false;
  } else {
    Poll(0);
  }
  DispatchIncoming();
}

void CMessageLayer::WaitForActivity(int timeoutMs) {
  if (!m_started) {
    if (timeoutMs != 0) usleep(static_cast<useconds_t>(std::clamp(timeoutMs, 0, 10)) * 1000);
    return;
  }
  // A peer calling back to back is likely to send again within moments of
  // its answer: its line is looked at for a short while (no time-out: the
  // wait goes on as before after it; what arrives elsewhere waits at most
  // that long). Once a burst, not once an answer: its first send is slept
  // for, and so is the first after a pause.
  if (m_answerSpin && timeoutMs != 0 && IsMessageThread()) {
    m_answerSpin = false;
    const std::int64_t until =
        std::min<std::int64_t>(RealNowNs() + kAnswerSpinNs, DeadlineNs(static_cast<DWORD>(timeoutMs)));
    if (SpinOnConn(m_answeredConn, until)) return;
  }
  const bool tookIn = Poll(timeoutMs);
  if (IsMessageThread()) m_justTookIn = tookIn && timeoutMs != 0;
}

bool CMessageLayer::Poll(int timeoutMs) {
  const bool tookIn = m_transport.Poll(timeoutMs, m_incoming);
  if (tookIn) FetchAskedRanges();
  if (IsMessageThread()) {
    m_lookedNs = RealNowNs();
    if (tookIn) m_tookInNs = m_lookedNs;
  }
  m_transport.TakeReadyFds(m_readyFds);
  if (m_readyFds.empty()) return tookIn;
  std::vector<int> ready;
  ready.swap(m_readyFds);
  for (int fd : ready) {
    auto it = m_readNotify.find(fd);
    if (it == m_readNotify.end() || it->second.queued) continue;
    it->second.queued = true;
    PostedItem item;
    item.hwnd = it->second.hwnd;
    item.msg = it->second.msg;
    item.wParam = static_cast<WPARAM>(fd);
    item.readFd = fd;
    Enqueue(std::move(item));
  }
  return tookIn;
}

// ---------------------------------------------------------------------------
// Descriptor notifications

BOOL CMessageLayer::SetReadNotify(int fd, HWND hWnd, UINT msg) {
  if (!IsMessageThread() || fd < 0 || msg == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!(CWindowTable::IsLocal(hWnd) && CWindowTable::Exists(hWnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (!EnsureStarted()) return FALSE;
  KillReadNotify(fd);
  if (!m_transport.WatchFd(fd)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  m_readNotify[fd] = ReadNotify{hWnd, msg, false};
  return TRUE;
}

BOOL CMessageLayer::KillReadNotify(int fd) {
  if (!IsMessageThread()) return FALSE;
  auto it = m_readNotify.find(fd);
  if (it == m_readNotify.end()) return FALSE;
  m_readNotify.erase(it);
  m_transport.UnwatchFd(fd);
  m_readyFds.erase(std::remove(m_readyFds.begin(), m_readyFds.end(), fd), m_readyFds.end());
  // A notification still queued would name a descriptor that may be closed
  // and reused by the time it is handled.
  std::lock_guard<std::mutex> guard(m_lock);
  m_posted.erase(std::remove_if(m_posted.begin(), m_posted.end(),
                                [fd](const PostedItem& p) { return p.readFd == fd; }),
                 m_posted.end());
  return TRUE;
}

void CMessageLayer::ReadNotifyTaken(int fd) {
  auto it = m_readNotify.find(fd);
  if (it == m_readNotify.end()) return;
  it->second.queued = false;
  if (CWindowTable::Find(it->second.hwnd)) {
    m_transport.WatchFd(fd);
  } else {
    // Nobody would hear it: a readable descriptor must not keep the loop busy.
    m_readNotify.erase(it);
    m_transport.UnwatchFd(fd);
  }
}

void CMessageLayer::DispatchIncoming() {
  for (;;) {
    if (!m_incoming.empty()) {
      // One at a time: a handler may wait and serve the rest itself.
      InFrame f = std::move(m_incoming.front());
      m_incoming.pop_front();
      HandleFrame(f);
      continue;
    }
    // Looked at without the lock first: a call queued after this look
    // wakes the thread, which comes round again.
    if (!m_crossQueued.load(std::memory_order_acquire)) break;
    std::shared_ptr<CrossCall> call;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_cross.empty()) break;
      call = std::move(m_cross.front());
      m_cross.pop_front();
      if (m_cross.empty()) m_crossQueued.store(false, std::memory_order_relaxed);
    }
    RunCrossCall(*call);
  }
}

LRESULT CMessageLayer::Deliver(HWND target, UINT msg, WPARAM wParam, LPARAM lParam, const InFrame* frame,
                               bool* found) {
  // The receiver's copy-data record points into the frame, which lives
  // until the window procedure returns.
  COPYDATASTRUCT cds{};
  if (frame && (frame->h.flags & wire::kFlagCopyData)) {
    cds.dwData = static_cast<ULONG_PTR>(frame->h.dwData);
    cds.cbData = static_cast<DWORD>(frame->payload.size());
    cds.lpData = frame->payload.empty() ? nullptr : const_cast<char*>(frame->payload.data());
    lParam = reinterpret_cast<LPARAM>(&cds);
  }
  if (target == HWND_BROADCAST) {
    for (HWND h : CWindowTable::TopLevelWindows())
      if (CWindowBase* wnd = CWindowTable::Find(h)) wnd->WindowProc(msg, wParam, lParam);
    *found = true;
    return 0;
  }
  CWindowBase* wnd = CWindowTable::IsLocal(target) ? CWindowTable::Find(target) : nullptr;
  *found = wnd != nullptr;
  return wnd ? wnd->WindowProc(msg, wParam, lParam) : 0;
}

void CMessageLayer::HandleFrame(InFrame& f) {
  const wire::FrameHeader& h = f.h;
  // A pointer travels only as the bytes of a copy-data record.
  if ((h.flags & wire::kFlagCopyData) && h.msg != WM_COPYDATA) return;
  if (!(h.flags & wire::kFlagCopyData) && !f.payload.empty() && h.type != wire::kNotifyBatch) return;
  const HWND target = h.target;
  const WPARAM wParam = static_cast<WPARAM>(h.wParam);
  const LPARAM lParam = static_cast<LPARAM>(h.lParam);
  switch (h.type) {
    case wire::kSend:
    case wire::kQueryWindow: {
      bool found = false;
      LRESULT result = 0;
      const bool backToBack = f.connId == m_answeredConn && m_tookInNs - m_answeredNs < kAnswerSpinNs;
      if (h.type == wire::kSend) {
        const std::uint64_t outer = m_transport.AnswerOn(f.connId);
        result = Deliver(target, h.msg, wParam, lParam, &f, &found);
        m_transport.AnswerOn(outer);
      } else {
        found = true;
        result = CWindowTable::IsLocal(target) && CWindowTable::Exists(target) ? 1 : 0;
      }
      wire::FrameHeader reply{};
      reply.type = wire::kReply;
      reply.seq = h.seq;
      reply.target = target;
      reply.msg = h.msg;
      reply.lParam = static_cast<std::int64_t>(result);
      reply.flags = found ? 0 : wire::kFlagNoWindow;
      m_transport.SendOnConn(f.connId, reply, nullptr, 0);
      m_answeredConn = f.connId;
      m_answeredNs = RealNowNs();
      m_answerSpin = backToBack && AnswerSpinHelps();
      break;
    }
    case wire::kSendNotify: {
      bool found = false;
      Deliver(target, h.msg, wParam, lParam, &f, &found);
      break;
    }
    case wire::kNotifyBatch: {
      // The window is looked up again only after a window went away (a
      // record's handler may destroy it).
      CWindowBase* wnd = nullptr;
      unsigned long long removals = 0;
      bool first = true;
      wire::ForEachBatchRecord(h, f.payload.data(), f.payload.size(),
                               [&](std::uint32_t msg, std::uint64_t w, std::int64_t l) {
                                 if (first || CWindowTable::Removals() != removals) {
                                   first = false;
                                   removals = CWindowTable::Removals();
                                   wnd = CWindowTable::IsLocal(target) ? CWindowTable::Find(target) : nullptr;
                                 }
                                 if (!wnd) return false;
                                 wnd->WindowProc(msg, static_cast<WPARAM>(w), static_cast<LPARAM>(l));
                                 return true;
                               });
      break;
    }
    case wire::kReply: {
      Pending* pending = FindPending(h.seq);
      if (!pending || pending->connId != f.connId) break;  // given up on
      pending->done = true;
      pending->result = static_cast<LRESULT>(h.lParam);
      pending->noWindow = (h.flags & wire::kFlagNoWindow) != 0;
      break;
    }
    case wire::kPost:
    case wire::kBroadcast: {
      COPYDATASTRUCT cds{};
      const COPYDATASTRUCT* pcds = nullptr;
      if (h.flags & wire::kFlagCopyData) {
        cds.dwData = static_cast<ULONG_PTR>(h.dwData);
        cds.cbData = static_cast<DWORD>(f.payload.size());
        cds.lpData = f.payload.data();
        pcds = &cds;
      }
      if (h.type == wire::kBroadcast || target == HWND_BROADCAST) {
        EnqueueBroadcastLocally(h.msg, wParam, lParam, pcds);
      } else if (CWindowTable::IsLocal(target) && CWindowTable::Exists(target)) {
        PostedItem item;
        item.hwnd = target;
        item.msg = h.msg;
        item.wParam = wParam;
        item.lParam = lParam;
        if (pcds) {
          item.copyData = true;
          item.dwData = cds.dwData;
          item.bytes = std::move(f.payload);
        }
        Enqueue(std::move(item));
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Posted queue

bool CMessageLayer::HasPosted() {
  std::lock_guard<std::mutex> guard(m_lock);
  return !m_posted.empty();
}

std::size_t CMessageLayer::DispatchPosted(std::size_t max) {
  std::size_t done = 0;
  while (done < max) {
    PostedItem item;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_posted.empty()) break;
      item = std::move(m_posted.front());
      m_posted.pop_front();
    }
    ++done;
    if (item.readFd >= 0) ReadNotifyTaken(item.readFd);
    CWindowBase* wnd = item.hwnd ? CWindowTable::Find(item.hwnd) : nullptr;
    if (!wnd) continue;  // window gone, or a thread message nobody asked for
    if (item.copyData) {
      COPYDATASTRUCT cds{item.dwData, static_cast<DWORD>(item.bytes.size()),
                         item.bytes.empty() ? nullptr : item.bytes.data()};
      wnd->WindowProc(item.msg, item.wParam, reinterpret_cast<LPARAM>(&cds));
    } else {
      wnd->WindowProc(item.msg, item.wParam, item.lParam);
    }
  }
  return done;
}

std::size_t CMessageLayer::DispatchQueuedPosted() {
  std::size_t queued;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    queued = m_posted.size();
  }
  return DispatchPosted(queued);
}

BOOL CMessageLayer::Peek(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT flags) {
  if (!msg) return FALSE;
  EnsureStarted();
  ServeSent();
  const bool remove = (flags & PM_REMOVE) != 0;
  auto matches = [&](HWND h, UINT m) {
    if (hWnd && h != hWnd) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m >= filterMin && m <= filterMax;
  };
  // The record of a removed copy-data message lives until the next Peek.
  static thread_local std::vector<char> s_bytes;
  static thread_local COPYDATASTRUCT s_cds;
  std::unique_lock<std::mutex> lock(m_lock);
  for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
    if (!matches(it->hwnd, it->msg)) continue;
    *msg = MSG{it->hwnd, it->msg, it->wParam, it->lParam, it->time, POINT{0, 0}};
    if (it->copyData) {
      s_bytes = it->bytes;
      s_cds = COPYDATASTRUCT{it->dwData, static_cast<DWORD>(s_bytes.size()),
                             s_bytes.empty() ? nullptr : s_bytes.data()};
      msg->lParam = reinterpret_cast<LPARAM>(&s_cds);
    }
    if (remove) {
      const int readFd = it->readFd;
      m_posted.erase(it);
      if (readFd >= 0) {
        lock.unlock();
        ReadNotifyTaken(readFd);
      }
    }
    return TRUE;
  }
  if (m_quit && matches(0, WM_QUIT)) {
    *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0, GetTickCount(), POINT{0, 0}};
    if (remove) m_quit = false;
    return TRUE;
  }
  const std::int64_t now = RealNowNs();
  for (Timer& t : m_timers) {
    if (t.dueNs > now || !matches(t.hwnd, WM_TIMER)) continue;
    *msg = MSG{t.hwnd, WM_TIMER, static_cast<WPARAM>(t.id), reinterpret_cast<LPARAM>(t.proc), GetTickCount(),
               POINT{0, 0}};
    if (remove) t.dueNs = now + static_cast<std::int64_t>(t.realMs) * 1000000LL;
    return TRUE;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Timers

UINT_PTR CMessageLayer::SetTimer(HWND hWnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  EnsureStarted();
  if (hWnd != 0 && !(CWindowTable::IsLocal(hWnd) && CWindowTable::Exists(hWnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const DWORD realMs = ScaleTimeout(std::max(elapseMs, kMinTimerMs));
  UINT_PTR result;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (hWnd == 0) {
      // A thread timer: the id is ours to choose, unless the caller names
      // one it got from us before.
      bool known = false;
      for (const Timer& t : m_timers) known = known || (t.hwnd == 0 && t.id == id && id != 0);
      if (!known) id = ++m_nextTimerId;
    }
    Timer* timer = nullptr;
    for (Timer& t : m_timers)
      if (t.hwnd == hWnd && t.id == id) timer = &t;
    if (!timer) {
      m_timers.push_back(Timer{});
      timer = &m_timers.back();
      timer->hwnd = hWnd;
      timer->id = id;
    }
    timer->realMs = realMs;
    timer->proc = proc;
    timer->dueNs = RealNowNs() + static_cast<std::int64_t>(realMs) * 1000000LL;
    timer->serial = ++m_timerSerial;
    result = hWnd ? (id ? id : 1) : id;
  }
  TimersChanged();
  return result;
}

BOOL CMessageLayer::KillTimer(HWND hWnd, UINT_PTR id) {
  bool found = false;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hWnd && t.id == id; });
    if (it != m_timers.end()) {
      m_timers.erase(it);
      found = true;
    }
  }
  if (found) TimersChanged();
  return found ? TRUE : FALSE;
}

void CMessageLayer::KillTimersOf(HWND hWnd) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hwnd == hWnd; }),
                 m_timers.end());
}

void CMessageLayer::TimersChanged() {
  if (IsMessageThread()) {
    if (CQtBridge::Attached()) CQtBridge::ArmTimer(NextTimerMs());
  } else {
    m_transport.Wake();
  }
}

int CMessageLayer::NextTimerMs() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_timers.empty()) return -1;
  std::int64_t due = INT64_MAX;
  for (const Timer& t : m_timers) due = std::min(due, t.dueNs);
  return MsUntil(due);
}

void CMessageLayer::FireTimers() {
  if (!IsMessageThread()) return;
  const std::int64_t now = RealNowNs();
  std::vector<std::pair<std::uint64_t, Timer>> due;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (Timer& t : m_timers) {
      if (t.dueNs > now) continue;
      due.emplace_back(t.serial, t);
      // Like WM_TIMER, a late timer fires once, not once per missed period.
      t.dueNs = now + static_cast<std::int64_t>(t.realMs) * 1000000LL;
    }
  }
  for (auto& [serial, t] : due) {
    {
      // An earlier handler may have killed or reset this timer.
      std::lock_guard<std::mutex> guard(m_lock);
      bool alive = false;
      for (const Timer& x : m_timers) alive = alive || (x.serial == serial);
      if (!alive) continue;
    }
    if (t.proc) {
      t.proc(t.hwnd, WM_TIMER, t.id, GetTickCount());
    } else if (CWindowBase* wnd = CWindowTable::Find(t.hwnd)) {
      wnd->WindowProc(WM_TIMER, t.id, 0);
    } else if (t.hwnd) {
      KillTimersOf(t.hwnd);
    }
  }
  if (CQtBridge::Attached()) CQtBridge::ArmTimer(NextTimerMs());
}

// ---------------------------------------------------------------------------
// Quit

void CMessageLayer::PostQuit(int code) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_quit = true;
    m_quitCode = code;
  }
  if (IsMessageThread()) {
    if (CQtBridge::Attached()) CQtBridge::Exit(code);
  } else {
    m_transport.Wake();
  }
}

bool CMessageLayer::IsQuitPosted() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_quit;
}

bool CMessageLayer::ConsumeQuit(int* code) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (!m_quit) return false;
  m_quit = false;
  if (code) *code = m_quitCode;
  return true;
}

// ---------------------------------------------------------------------------
// Qt side

void CMessageLayer::OnEndpointReady() {
  ServeSent();
  if (IsQuitPosted()) CQtBridge::Exit(m_quitCode);
  if (HasPosted()) CQtBridge::SchedulePosted();
  CQtBridge::ArmTimer(NextTimerMs());
}

void CMessageLayer::OnPostedTimer() {
  // Only what was there when we started: messages posted by the handlers
  // wait for the next turn, so Qt's own events are not starved.
  DispatchQueuedPosted();
  if (HasPosted()) CQtBridge::SchedulePosted();
}

void CMessageLayer::OnTimerDue() { FireTimers(); }

void CMessageLayer::OnAboutToBlock() {
  if (m_started && IsMessageThread()) m_transport.UnparkAll();
}
