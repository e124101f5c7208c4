// The table of the suite's live processes, shared by all of them. A process
// takes a slot at its first use of a shared object and gives it back at
// exit; a slot whose process died (checked by pid and process start time,
// so a reused pid is not mistaken for it) is reaped by whoever notices.
// When a process finds no live process in the table, it starts all the
// shared tables afresh: that is how the suite recovers after every process
// was killed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

// One process as the table records it.
struct ProcessSlotInfo {
  int slot = -1;
  pid_t pid = 0;
  std::uint64_t startTime = 0;  // clock ticks after boot, from /proc/<pid>/stat
  std::uint32_t generation = 0;  // changes every time a slot is taken
  std::uint32_t flags = 0;
};

// Access to the shared process table. All members are static: there is one
// table per namespace and one slot per process.
class CProcessTable {
 public:
  static constexpr int kMaxSlots = 256;

  // Flag bits a process publishes about itself.
  static constexpr std::uint32_t kFlagMessageEndpoint = 0x0001;  // listens for window messages

  // This process's slot, taken on first use; -1 when the table is full or
  // the shared segment is unusable.
  static int MySlot();
  static std::uint32_t MyGeneration();

  // The record of a slot, if taken (its process may have died since).
  static bool GetSlot(int slot, ProcessSlotInfo* info);

  // True while the slot's process lives; a dead one is reaped.
  static bool IsSlotAlive(int slot);

  // Every live process (reaping dead ones first), this one included.
  static std::vector<ProcessSlotInfo> LiveProcesses();

  // Sets and clears flag bits of this process's slot.
  static void SetMyFlags(std::uint32_t set, std::uint32_t clear);

  // Frees this process's slot now (done at exit anyway).
  static void ReleaseMySlot();

  // True when the pid is a running (not zombie) process started at
  // startTime; startTime 0 skips that check.
  static bool IsProcessAlive(pid_t pid, std::uint64_t startTime);
  // The start time of a process, 0 if it does not exist.
  static std::uint64_t ProcessStartTime(pid_t pid);
};
