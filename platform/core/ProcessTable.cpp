/*
 * Tells which processes of the suite are alive by joining two sources: the slots of the shared
 * segment from nametable, and the kernel's view through kill and /proc. A slot's pid marks it as
 * taken, with 0 meaning free, and its start time tells the process from a later one given the same
 * pid. Single slots are read without the lock, while both calls that reap hold nametable::Lock.
 */
#include "platform/core/ProcessTable.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/NameTable.h"

namespace {

// Reads /proc/<pid>/stat: the state letter and the start time (field 22).
// The command name (field 2) may hold spaces and parentheses, so fields are
// counted from the last ')'.
bool ReadStat(pid_t pid, char* state, std::uint64_t* startTime) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[1024];
  // One byte is held back for the terminator, so strrchr stops inside the buffer.
  ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return false;
  buf[n] = 0;
  char* p = std::strrchr(buf, ')');
  if (!p) return false;
  ++p;
  // Fields after the name: 3 state, 4 ppid, ... 22 starttime.
  int field = 2;
  char* save = nullptr;
  // For "42 (a) b) S 1 ..." the scan starts after the second ')': "S" is field 3 and the start
  // time is the 20th token.
  for (char* tok = strtok_r(p, " ", &save); tok; tok = strtok_r(nullptr, " ", &save)) {
    ++field;
    if (field == 3) *state = tok[0];
    if (field == 22) {
      *startTime = std::strtoull(tok, nullptr, 10);
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint64_t CProcessTable::ProcessStartTime(pid_t pid) {
  char state = 0;
  std::uint64_t start = 0;
  if (!ReadStat(pid, &state, &start)) return 0;
  return start;
}

bool CProcessTable::IsProcessAlive(pid_t pid, std::uint64_t startTime) {
  // To kill, 0 or a negative pid would mean a process group or every process.
  if (pid <= 0) return false;
  // Signal 0 delivers nothing and only tests; EPERM still proves that the process exists. A zombie
  // passes too, hence the state check below.
  if (kill(pid, 0) != 0 && errno != EPERM) return false;
  char state = 0;
  std::uint64_t start = 0;
  if (!ReadStat(pid, &state, &start)) return false;
  if (state == 'Z' || state == 'X' || state == 'x') return false;  // dead, not yet reaped
  return startTime == 0 || start == startTime;
}

int CProcessTable::MySlot() { return nametable::MySlot(); }

std::uint32_t CProcessTable::MyGeneration() {
  nametable::Segment* seg = nametable::Get();
  int slot = nametable::MySlot();
  if (!seg || slot < 0) return 0;
  return seg->procs[slot].generation.load();
}

bool CProcessTable::GetSlot(int slot, ProcessSlotInfo* info) {
  if (slot < 0 || slot >= kMaxSlots) return false;
  nametable::Segment* seg = nametable::Get();
  if (!seg) return false;
  const nametable::ProcSlot& p = seg->procs[slot];
  // Loaded first and with acquire, so the loads below cannot move ahead of it.
  pid_t pid = p.pid.load(std::memory_order_acquire);
  if (pid == 0) return false;
  if (info) {
    info->slot = slot;
    info->pid = pid;
    info->startTime = p.startTime.load();
    info->generation = p.generation.load();
    info->flags = p.flags.load();
  }
  return true;
}

bool CProcessTable::IsSlotAlive(int slot) {
  ProcessSlotInfo info;
  if (!GetSlot(slot, &info)) return false;
  if (slot == nametable::MySlot()) return true;
  if (IsProcessAlive(info.pid, info.startTime)) return true;
  // The lock is taken only once the process is found dead, so asking about a live one never waits.
  nametable::Lock lock;
  if (lock.seg()) nametable::ReapDeadLocked(lock.seg());
  return false;
}

std::vector<ProcessSlotInfo> CProcessTable::LiveProcesses() {
  std::vector<ProcessSlotInfo> out;
  nametable::Lock lock;
  nametable::Segment* seg = lock.seg();
  if (!seg) return out;
  // The lock is held from here through the loop, so a nonzero pid needs no second check.
  nametable::ReapDeadLocked(seg);
  for (int s = 0; s < kMaxSlots; ++s) {
    const nametable::ProcSlot& p = seg->procs[s];
    pid_t pid = p.pid.load();
    if (pid == 0) continue;
    ProcessSlotInfo info;
    info.slot = s;
    info.pid = pid;
    info.startTime = p.startTime.load();
    info.generation = p.generation.load();
    info.flags = p.flags.load();
    out.push_back(info);
  }
  return out;
}

void CProcessTable::SetMyFlags(std::uint32_t set, std::uint32_t clear) {
  nametable::Segment* seg = nametable::Get();
  int slot = nametable::MySlot();
  if (!seg || slot < 0) return;
  std::atomic<std::uint32_t>& flags = seg->procs[slot].flags;
  std::uint32_t old = flags.load();
  // A failed exchange reloads old, so concurrent changes are kept. Clearing comes first: old 5,
  // clear 1, set 2 gives 6, and a bit in both masks ends up set.
  while (!flags.compare_exchange_weak(old, (old & ~clear) | set)) {
  }
}

void CProcessTable::ReleaseMySlot() {
  // Same as at exit, but the process may take a new slot later.
  nametable::Segment* seg = nametable::Get();
  int slot = nametable::MySlot();
  if (!seg || slot < 0) return;
  nametable::ReleaseSlot();
}
