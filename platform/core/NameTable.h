// The shared "names" segment: the process table and the tables of named
// mutexes, events, mappings, global atoms and registered messages, all under
// one robust process-shared mutex. Internal to the platform core; programs
// use KernelObjects.h and ProcessTable.h.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "platform/core/KernelObjects.h"
#include "platform/core/ProcessTable.h"

namespace nametable {

constexpr std::uint32_t kMagic = 0x544E5456;  // "VTNT"
// Written by the last process to leave, under the lock, before it removes
// the name: a process that opened the segment just before then starts anew.
constexpr std::uint32_t kRetiredMagic = 0x44525456;  // "VTRD"
constexpr std::uint32_t kVersion = 1;
constexpr int kSlots = CProcessTable::kMaxSlots;
constexpr int kNameBytes = MAX_KERNEL_OBJECT_NAME + 1;
constexpr int kAtomNameBytes = 256;
constexpr int kMaxMessages = 2048;

struct ProcSlot {
  std::atomic<std::int32_t> pid;  // 0 when free
  std::atomic<std::uint32_t> generation;
  std::atomic<std::uint64_t> startTime;
  std::atomic<std::uint32_t> flags;
  std::uint32_t reserved;
};

// Who has a named object open: counts per process slot, so that the opens of
// a dead process can be taken back.
struct OpenCounts {
  std::uint32_t total;
  std::uint16_t perSlot[kSlots];
};

// State of an event; lives in the segment for named events and on the heap
// for private ones. Waiters sleep on the futex word `seq`.
struct EventState {
  std::atomic<std::uint32_t> signaled;
  std::atomic<std::uint32_t> seq;
  std::uint32_t manualReset;
  std::uint32_t reserved;
};

struct MutexEntry {
  std::uint32_t inUse;
  char name[kNameBytes];
  OpenCounts opens;
  pthread_mutex_t mutex;  // robust, recursive, process-shared
};

struct EventEntry {
  std::uint32_t inUse;
  char name[kNameBytes];
  OpenCounts opens;
  EventState state;
};

struct MappingEntry {
  std::uint32_t inUse;
  char name[kNameBytes];
  OpenCounts opens;
  std::uint64_t size;
};

struct AtomEntry {
  std::uint32_t refs;  // 0 when free
  char name[kAtomNameBytes];
};

struct MessageEntry {
  char name[kNameBytes];  // empty when free
};

struct Segment {
  std::atomic<std::uint32_t> magic;  // written last by the creator
  std::uint32_t version;
  std::uint64_t size;
  pthread_mutex_t lock;  // robust, process-shared
  std::uint32_t nextGeneration;
  std::uint32_t resets;  // how often the tables were started afresh
  ProcSlot procs[kSlots];
  MutexEntry mutexes[MAX_NAMED_MUTEXES];
  EventEntry events[MAX_NAMED_EVENTS];
  MappingEntry mappings[MAX_NAMED_MAPPINGS];
  AtomEntry atoms[MAX_GLOBAL_ATOMS];
  MessageEntry messages[kMaxMessages];
};

// The segment of this process's namespace, attached (and this process's
// slot taken) on first call; null when shared memory is unusable.
Segment* Get();

// This process's slot, -1 when it has none.
int MySlot();

// Gives this process's slot back (with every open it still counts).
void ReleaseSlot();

// Holds the segment's mutex. A holder that died is repaired after: dead
// slots reaped, texts terminated, open counts recounted.
class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  // The segment, or null when it could not be attached or locked.
  Segment* seg() const { return m_seg; }

 private:
  Segment* m_seg = nullptr;
};

// Reaps every dead slot (call with the lock held).
void ReapDeadLocked(Segment* seg);

// The table held for one create or open by name: the name's table key, the
// segment locked, this process's slot, dead slots already reaped. ok() is
// false, with the last error set, when any of them could not be had.
class NamedAccess {
 public:
  explicit NamedAccess(const char* name);
  bool ok() const { return m_key && m_lock.seg() && m_slot >= 0; }
  const char* key() const { return m_key; }
  Segment* seg() const { return m_lock.seg(); }
  int slot() const { return m_slot; }

 private:
  const char* m_key;
  Lock m_lock;
  int m_slot = -1;
};

// Counts one more (or one less) open of an object by this process. Release
// returns true when it took back an open of this process and nobody has
// the object open any more.
void AddOpen(OpenCounts& counts, int slot);
bool ReleaseOpen(OpenCounts& counts, int slot);

// Frees table entries (call with the lock held). A freed mapping's shm
// object is unlinked.
void FreeMutexEntry(MutexEntry& e);
void FreeEventEntry(EventEntry& e);
void FreeMappingEntry(MappingEntry& e);

// Attributes of every shared mutex: process-shared and robust.
void InitMutexAttr(pthread_mutexattr_t* attr, bool recursive);

// Copies a name into a fixed field; false when it does not fit.
bool CopyName(char* field, int fieldBytes, const char* name);

// The table key of an object name: a "Global\\" or "Local\\" prefix is
// dropped (there is one session). Sets the last error and returns null for
// a name that is too long.
const char* TableName(const char* name);

// Removes the shm object behind a named mapping.
void UnlinkMappingObject(const char* name);

}  // namespace nametable
