#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/NameTable.h"

namespace {

// Events sleep on a futex rather than a process-shared condition variable:
// a waiter killed inside a condition wait can leave the variable's internal
// counts wrong for everyone after it, a futex word cannot.
long FutexWait(std::atomic<std::uint32_t>* word, std::uint32_t expected, const timespec* rel) {
  return syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAIT, expected, rel,
                 nullptr, 0);
}

void FutexWakeAll(std::atomic<std::uint32_t>* word) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(word), FUTEX_WAKE, INT_MAX, nullptr, nullptr,
          0);
}

std::int64_t NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// An event handle: a slot of the shared table, or private state.
class CEventObject : public CKernelObject {
 public:
  explicit CEventObject(int entry) : m_entry(entry) {
    m_state = &nametable::Get()->events[entry].state;
  }
  CEventObject(bool manualReset, bool initialState) : m_own(std::make_unique<nametable::EventState>()) {
    m_own->manualReset = manualReset ? 1 : 0;
    m_own->signaled.store(initialState ? 1 : 0);
    m_own->seq.store(0);
    m_state = m_own.get();
  }

  ~CEventObject() override {
    if (m_own) return;
    nametable::Lock lock;
    nametable::Segment* seg = lock.seg();
    int slot = nametable::MySlot();
    if (!seg || slot < 0) return;
    // Opens of dead processes go first, so that the last live holder's
    // close really ends the object.
    nametable::ReapDeadLocked(seg);
    nametable::EventEntry& e = seg->events[m_entry];
    if (e.inUse && nametable::ReleaseOpen(e.opens, slot)) nametable::FreeEventEntry(e);
  }

  // Takes the signal (auto reset) or just sees it (manual reset).
  bool TryTake() {
    if (m_state->manualReset) return m_state->signaled.load() != 0;
    std::uint32_t expected = 1;
    return m_state->signaled.compare_exchange_strong(expected, 0);
  }

  DWORD Wait(DWORD realMs) override {
    const bool infinite = realMs == INFINITE;
    const std::int64_t deadline = NowNs() + static_cast<std::int64_t>(infinite ? 0 : realMs) * 1000000LL;
    for (;;) {
      // Read the sequence before testing, so that a SetEvent in between
      // changes it and the futex wait returns at once.
      std::uint32_t seq = m_state->seq.load();
      if (TryTake()) return WAIT_OBJECT_0;
      timespec rel{};
      const timespec* relp = nullptr;
      if (!infinite) {
        std::int64_t left = deadline - NowNs();
        if (left <= 0) return WAIT_TIMEOUT;
        rel.tv_sec = static_cast<time_t>(left / 1000000000LL);
        rel.tv_nsec = static_cast<long>(left % 1000000000LL);
        relp = &rel;
      }
      FutexWait(&m_state->seq, seq, relp);
    }
  }

  void Set() {
    m_state->signaled.store(1);
    m_state->seq.fetch_add(1);
    // Wake everyone: an auto-reset event is taken by whoever wins the
    // exchange, the others sleep again.
    FutexWakeAll(&m_state->seq);
  }

  void Reset() { m_state->signaled.store(0); }

 private:
  int m_entry = -1;
  nametable::EventState* m_state = nullptr;
  std::unique_ptr<nametable::EventState> m_own;
};

int FindEvent(nametable::Segment* seg, const char* name) {
  for (int i = 0; i < MAX_NAMED_EVENTS; ++i)
    if (seg->events[i].inUse && std::strcmp(seg->events[i].name, name) == 0) return i;
  return -1;
}

CEventObject* EventFromHandle(HANDLE h) {
  auto* obj = dynamic_cast<CEventObject*>(CKernelObject::FromHandle(h));
  if (!obj) SetLastError(ERROR_INVALID_HANDLE);
  return obj;
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_SUCCESS);
    return (new CEventObject(manualReset != FALSE, initialState != FALSE))->Publish();
  }
  nametable::NamedAccess at(name);
  if (!at.ok()) return nullptr;
  const char* key = at.key();
  nametable::Segment* seg = at.seg();
  const int slot = at.slot();
  int i = FindEvent(seg, key);
  if (i >= 0) {
    nametable::AddOpen(seg->events[i].opens, slot);
    SetLastError(ERROR_ALREADY_EXISTS);
    return (new CEventObject(i))->Publish();
  }
  for (i = 0; i < MAX_NAMED_EVENTS; ++i)
    if (!seg->events[i].inUse) break;
  if (i == MAX_NAMED_EVENTS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  nametable::EventEntry& e = seg->events[i];
  e.state.manualReset = manualReset ? 1 : 0;
  e.state.signaled.store(initialState ? 1 : 0);
  e.state.seq.store(0);
  nametable::CopyName(e.name, nametable::kNameBytes, key);
  std::memset(&e.opens, 0, sizeof e.opens);
  nametable::AddOpen(e.opens, slot);
  e.inUse = 1;
  SetLastError(ERROR_SUCCESS);
  return (new CEventObject(i))->Publish();
}

HANDLE OpenEvent(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  nametable::NamedAccess at(name);
  if (!at.ok()) return nullptr;
  const char* key = at.key();
  nametable::Segment* seg = at.seg();
  const int slot = at.slot();
  int i = FindEvent(seg, key);
  if (i < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  nametable::AddOpen(seg->events[i].opens, slot);
  SetLastError(ERROR_SUCCESS);
  return (new CEventObject(i))->Publish();
}

BOOL SetEvent(HANDLE h) {
  CEventObject* obj = EventFromHandle(h);
  if (!obj) return FALSE;
  obj->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE h) {
  CEventObject* obj = EventFromHandle(h);
  if (!obj) return FALSE;
  obj->Reset();
  return TRUE;
}
