#include "platform/core/NameTable.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <mutex>
#include <new>
#include <thread>

#include "platform/core/IpcName.h"
#include "platform/core/LastError.h"
#include "platform/core/SharedMemory.h"

namespace nametable {
namespace {

// Process-local view of the segment. The attach lock only guards the first
// use; afterwards readers see the published pointer and slot.
std::mutex g_attachLock;
std::atomic<Segment*> g_seg{nullptr};
std::atomic<int> g_slot{-1};
bool g_exiting = false;
bool g_hooksInstalled = false;
CSharedMemory* volatile g_shm = nullptr;  // kept (and its mapping) for the life of the process

void LockRaw(Segment* seg);

// Takes back every open of a slot and frees the slot.
void ReapSlotLocked(Segment* seg, int s) {
  auto take = [s](OpenCounts& c) {
    std::uint32_t n = c.perSlot[s];
    c.perSlot[s] = 0;
    c.total = c.total >= n ? c.total - n : 0;
    return c.total == 0;
  };
  for (auto& e : seg->mutexes)
    if (e.inUse && take(e.opens)) FreeMutexEntry(e);
  for (auto& e : seg->events)
    if (e.inUse && take(e.opens)) FreeEventEntry(e);
  for (auto& e : seg->mappings)
    if (e.inUse && take(e.opens)) FreeMappingEntry(e);
  ProcSlot& p = seg->procs[s];
  p.flags.store(0);
  p.startTime.store(0);
  p.pid.store(0, std::memory_order_release);
}

// Starts every table afresh; only done when no live process is left.
void ReinitLocked(Segment* seg) {
  for (auto& e : seg->mappings)
    if (e.inUse) UnlinkMappingObject(e.name);
  char* begin = reinterpret_cast<char*>(&seg->procs);
  char* end = reinterpret_cast<char*>(seg) + sizeof(Segment);
  std::memset(begin, 0, static_cast<std::size_t>(end - begin));
  ++seg->resets;
}

void RecountOpens(OpenCounts& c) {
  std::uint32_t sum = 0;
  for (std::uint16_t n : c.perSlot) sum += n;
  c.total = sum;
}

// After a process died holding the segment lock its last change may be half
// done: terminate every text, recount opens, drop entries nobody holds.
void RepairLocked(Segment* seg) {
  for (auto& e : seg->mutexes) {
    e.name[kNameBytes - 1] = 0;
    RecountOpens(e.opens);
    if (e.inUse && e.opens.total == 0) FreeMutexEntry(e);
  }
  for (auto& e : seg->events) {
    e.name[kNameBytes - 1] = 0;
    RecountOpens(e.opens);
    if (e.inUse && e.opens.total == 0) FreeEventEntry(e);
  }
  for (auto& e : seg->mappings) {
    e.name[kNameBytes - 1] = 0;
    RecountOpens(e.opens);
    if (e.inUse && e.opens.total == 0) FreeMappingEntry(e);
  }
  for (auto& a : seg->atoms) a.name[kAtomNameBytes - 1] = 0;
  for (auto& m : seg->messages) m.name[kNameBytes - 1] = 0;
  ReapDeadLocked(seg);
}

void LockRaw(Segment* seg) {
  int rc = pthread_mutex_lock(&seg->lock);
  if (rc == EOWNERDEAD) {
    pthread_mutex_consistent(&seg->lock);
    RepairLocked(seg);
  } else if (rc != 0) {
    // Not recoverable: nothing sensible is left but to carry on unlocked
    // rather than hang; this only happens if someone broke the protocol.
    std::fprintf(stderr, "vt: names segment lock failed (%d)\n", rc);
  }
}

void InitFresh(Segment* seg) {
  std::memset(static_cast<void*>(seg), 0, sizeof(Segment));
  pthread_mutexattr_t attr;
  InitMutexAttr(&attr, false);
  pthread_mutex_init(&seg->lock, &attr);
  pthread_mutexattr_destroy(&attr);
  seg->version = kVersion;
  seg->size = sizeof(Segment);
  seg->magic.store(kMagic, std::memory_order_release);
}

// Maps the segment, creating it when absent and re-creating it when its
// layout does not match or its creator died before finishing it.
Segment* OpenSegment() {
  for (int attempt = 0; attempt < 4; ++attempt) {
    auto* shm = new CSharedMemory;
    CSharedMemory::Result r = shm->CreateNew("names", sizeof(Segment));
    if (r == CSharedMemory::kCreated) {
      auto* seg = static_cast<Segment*>(shm->Map());
      if (!seg) {
        shm->Unlink();
        delete shm;
        return nullptr;
      }
      InitFresh(seg);
      g_shm = shm;
      return seg;
    }
    if (errno != EEXIST || !shm->Open("names")) {
      delete shm;
      if (errno == ENOENT) continue;
      return nullptr;
    }
    // Someone else made it: wait (briefly) until it is sized and stamped.
    Segment* seg = nullptr;
    bool good = false, retired = false;
    for (int i = 0; i < 2000; ++i) {
      std::size_t size = shm->Size();
      if (size == sizeof(Segment)) {
        if (!seg) seg = static_cast<Segment*>(shm->Map());
        const std::uint32_t magic = seg ? seg->magic.load(std::memory_order_acquire) : 0;
        if (magic == kMagic) {
          good = seg->version == kVersion && seg->size == sizeof(Segment);
          break;
        }
        if (magic == kRetiredMagic) {
          retired = true;
          break;
        }
      } else if (size > 0) {
        break;  // another layout
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (good) {
      g_shm = shm;
      return seg;
    }
    if (retired) {
      // Its name is gone already (or belongs to a newer segment): open again.
      delete shm;
      continue;
    }
    // Wrong layout or a creator that never finished: start a new one. A
    // process of another build keeps its own (now nameless) copy.
    shm->Unlink();
    delete shm;
  }
  return nullptr;
}

std::uint64_t MyStartTime() { return CProcessTable::ProcessStartTime(getpid()); }

// The last process to leave removes the segment's name, and with it the
// named mappings that nobody holds any more: nothing is left in the
// shared-memory folder once every program has ended. (A segment whose last
// user was killed is started afresh by the next one, which removes it in turn.)
void RetireLocked(Segment* seg) {
  for (auto& e : seg->mappings)
    if (e.inUse) UnlinkMappingObject(e.name);
  seg->magic.store(kRetiredMagic, std::memory_order_release);
  CSharedMemory::Unlink("names");
}

void ReleaseImpl(bool exiting) {
  std::lock_guard<std::mutex> guard(g_attachLock);
  if (exiting) g_exiting = true;
  Segment* seg = g_seg.load();
  int slot = g_slot.load();
  if (!seg || slot < 0) return;
  LockRaw(seg);
  if (seg->procs[slot].pid.load() == getpid()) ReapSlotLocked(seg, slot);
  if (exiting) {
    ReapDeadLocked(seg);
    bool anyLive = false;
    for (auto& p : seg->procs)
      if (p.pid.load() != 0) anyLive = true;
    if (!anyLive) RetireLocked(seg);
  }
  pthread_mutex_unlock(&seg->lock);
  g_slot.store(-1);
}

void ReleaseAtExit() { ReleaseImpl(true); }

void AfterForkInChild() {
  // The child is a new process: it takes its own slot on next use. Its
  // inherited handles count against the parent's slot and stay so.
  g_slot.store(-1);
  new (&g_attachLock) std::mutex;
}

Segment* Attach() {
  std::lock_guard<std::mutex> guard(g_attachLock);
  Segment* seg = g_seg.load();
  if (seg && g_slot.load() >= 0) return seg;
  if (g_exiting) return nullptr;
  for (int attempt = 0;; ++attempt) {
    if (!seg) {
      seg = OpenSegment();
      if (!seg) return nullptr;
      g_seg.store(seg);
    }
    LockRaw(seg);
    if (seg->magic.load(std::memory_order_acquire) == kMagic) break;
    // The last process left between our open and our lock: its segment is
    // nameless now. The mapping stays (others may still point into it).
    pthread_mutex_unlock(&seg->lock);
    g_seg.store(nullptr);
    seg = nullptr;
    if (attempt >= 3) return nullptr;
  }
  ReapDeadLocked(seg);
  bool anyLive = false;
  for (auto& p : seg->procs)
    if (p.pid.load() != 0) anyLive = true;
  if (!anyLive) ReinitLocked(seg);
  int slot = -1;
  for (int s = 0; s < kSlots; ++s) {
    if (seg->procs[s].pid.load() == 0) {
      slot = s;
      break;
    }
  }
  if (slot >= 0) {
    ProcSlot& p = seg->procs[slot];
    p.generation.store(++seg->nextGeneration == 0 ? ++seg->nextGeneration : seg->nextGeneration);
    p.startTime.store(MyStartTime());
    p.flags.store(0);
    p.pid.store(getpid(), std::memory_order_release);
  }
  pthread_mutex_unlock(&seg->lock);
  if (slot < 0) return nullptr;
  g_slot.store(slot);
  if (!g_hooksInstalled) {
    g_hooksInstalled = true;
    std::atexit(ReleaseAtExit);
    std::at_quick_exit(ReleaseAtExit);
    pthread_atfork(nullptr, nullptr, AfterForkInChild);
  }
  return seg;
}

}  // namespace

void InitMutexAttr(pthread_mutexattr_t* attr, bool recursive) {
  pthread_mutexattr_init(attr);
  pthread_mutexattr_setpshared(attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(attr, PTHREAD_MUTEX_ROBUST);
  if (recursive) pthread_mutexattr_settype(attr, PTHREAD_MUTEX_RECURSIVE);
}

void FreeMutexEntry(MutexEntry& e) {
  e.inUse = 0;
  e.name[0] = 0;
  std::memset(&e.opens, 0, sizeof e.opens);
}

void FreeEventEntry(EventEntry& e) {
  e.inUse = 0;
  e.name[0] = 0;
  std::memset(&e.opens, 0, sizeof e.opens);
}

void FreeMappingEntry(MappingEntry& e) {
  UnlinkMappingObject(e.name);
  e.inUse = 0;
  e.name[0] = 0;
  e.size = 0;
  std::memset(&e.opens, 0, sizeof e.opens);
}

Segment* Get() {
  Segment* seg = g_seg.load(std::memory_order_acquire);
  if (seg && g_slot.load(std::memory_order_acquire) >= 0) return seg;
  return Attach();
}

void ReleaseSlot() { ReleaseImpl(false); }

int MySlot() {
  if (g_slot.load() < 0) Get();
  return g_slot.load();
}

Lock::Lock() {
  Segment* seg = Get();
  if (!seg) return;
  LockRaw(seg);
  m_seg = seg;
}

Lock::~Lock() {
  if (m_seg) pthread_mutex_unlock(&m_seg->lock);
}

void ReapDeadLocked(Segment* seg) {
  pid_t self = getpid();
  for (int s = 0; s < kSlots; ++s) {
    ProcSlot& p = seg->procs[s];
    pid_t pid = p.pid.load();
    if (pid == 0 || pid == self) continue;
    if (!CProcessTable::IsProcessAlive(pid, p.startTime.load())) ReapSlotLocked(seg, s);
  }
}

void AddOpen(OpenCounts& counts, int slot) {
  if (slot < 0 || slot >= kSlots) return;
  if (counts.perSlot[slot] < 0xFFFF) {
    ++counts.perSlot[slot];
    ++counts.total;
  }
}

bool ReleaseOpen(OpenCounts& counts, int slot) {
  if (slot < 0 || slot >= kSlots || counts.perSlot[slot] == 0) return false;
  --counts.perSlot[slot];
  if (counts.total > 0) --counts.total;
  return counts.total == 0;
}

bool CopyName(char* field, int fieldBytes, const char* name) {
  std::size_t len = std::strlen(name);
  if (len >= static_cast<std::size_t>(fieldBytes)) return false;
  std::memcpy(field, name, len + 1);
  return true;
}

const char* TableName(const char* name) {
  if (std::strncmp(name, "Global\\", 7) == 0) name += 7;
  else if (std::strncmp(name, "Local\\", 6) == 0) name += 6;
  if (std::strlen(name) >= static_cast<std::size_t>(kNameBytes)) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  return name;
}

void UnlinkMappingObject(const char* name) {
  if (name && *name) shm_unlink(IpcShmName(name).c_str());
}

NamedAccess::NamedAccess(const char* name) : m_key(TableName(name)) {
  if (!m_key) return;  // TableName set the last error
  m_slot = MySlot();
  if (!m_lock.seg() || m_slot < 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return;
  }
  ReapDeadLocked(m_lock.seg());
}

}  // namespace nametable
