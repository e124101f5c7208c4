// The engine library's shared data section: one block of named shared
// memory that every process of the suite maps. It holds what the Windows
// engine kept in its shared data segment: the engine's state and window,
// the client count, the write token, the connection settings, the database
// path, the level names, colours and enables, the panel fonts, the IP table,
// the GPI table and the alarm frame records. It holds no pointers (each
// process maps it elsewhere) and no request arguments (those travel with
// each request).
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <type_traits>

#include "common/EngineSettingsRecord.h"
#include "engine/EngineCodes.h"
#include "engine/EngineTypes.h"
#include "platform/core/WinTypes.h"

namespace engine {

// State of the engine host as the section records it.
enum EngineState : int32_t {
  kEngineNone = 0,      // no host
  kEngineStarting = 1,  // a first client is starting the host
  kEngineRunning = 2,   // the host has published its window
  kEngineStopping = 3,  // the host is shutting down
};

// A process known by pid and start time (the start time guards against a
// recycled pid).
struct ProcessId {
  int32_t pid = 0;
  uint32_t reserved = 0;
  uint64_t startTime = 0;
};

// One alarm frame record. A record that holds no frame has level -1, so
// that no level's search finds it.
struct AlarmFrameRecord {
  int32_t index = 0;
  int32_t level = -1;
  int32_t startDestination = 0;
  int32_t startSource = 0;
  int32_t frameId = -1;
  uint32_t alarmFlags = 0;
};

// The section is mapped by processes at different addresses and copied
// field by field: everything in it must be plain data.
static_assert(std::is_trivially_copyable_v<CEngineSettingsRecord>);

constexpr uint32_t kSectionMagic = 0x56544553;  // "SETV"
// Written by the last process to leave, under the lock, before it removes
// the section's name.
constexpr uint32_t kSectionRetiredMagic = 0x44525456;  // "VTRD"
constexpr uint32_t kSectionVersion = 4;
constexpr int kSectionUsers = 128;
constexpr int kGpiGroups = 16;
constexpr int kGpiPerGroup = 40;
constexpr int kAlarmFrames = 512;

struct SharedSection {
  // ---- header
  uint32_t magic;
  uint32_t version;
  uint32_t size;
  std::atomic<uint32_t> initDone;  // set last by the initialising process
  pthread_mutex_t lock;            // robust, process-shared
  // The processes that have the section mapped; when none of them lives any
  // more the next process starts from a fresh section, as Windows would.
  ProcessId users[kSectionUsers];

  // ---- engine
  int32_t engineState;
  ProcessId host;
  ProcessId starter;          // the first client while it starts the host
  uint64_t startDeadlineMs;   // real monotonic time the start must end by
  HWND engineWindow;
  // The engine window while the engine runs, else 0: changed with the state
  // and the window (under the lock, by PublishEngineWindow), read without
  // it by every engine call.
  std::atomic<HWND> runningEngineWindow;
  int32_t clientCount;   // sessions: successful attaches minus detaches
  int32_t windowCount;   // windows in the host's window list
  int32_t lastSaveResult;
  int32_t networkMode;
  int32_t remoteTimeOutMinutes;

  // ---- write token
  int32_t tokenHeld;
  HWND tokenKey;
  ProcessId tokenHolder;
  char tokenMachine[64];
  int32_t settingsChangeActive;
  HWND settingsChangeKey;

  // ---- settings and level data (the record the ".da4" file keeps: the
  // connection settings, level names, colours and enables, panel fonts)
  CEngineSettingsRecord settings;
  int32_t autoSend;
  char databasePath[kDatabasePathChars + 1];

  // ---- switches and link state
  int32_t singleClient;
  int32_t watchdogEnabled;
  int32_t linkConnected;
  int32_t linkPolled;
  int32_t linkDialling;
  // How many reads of the router's holds have ended (each read after a
  // connect ends by dropping the holds the router did not report).
  uint32_t holdReadsEnded;
  int32_t responseTimeMs;
  HWND controllingWindow;

  // ---- tables
  int32_t gpi[kGpiGroups][kGpiPerGroup];
  AlarmFrameRecord frames[kAlarmFrames];
};

// Default level colours (a fixed palette: the images the control program
// builds give their levels random colours of their own).
COLORREF DefaultLevelColor(int level);

// Puts the settings, level data and switches to their defaults (what
// ResetSettings restores).
void ResetSectionSettings(SharedSection& s);

// Fills a freshly created section: header, mutex, defaults.
void InitialiseSection(SharedSection& s);

// The identity of this process (pid and start time).
ProcessId CurrentProcessId();
// Whether the process still runs (same pid and same start time).
bool IsProcessAlive(const ProcessId& p);
inline bool SameProcess(const ProcessId& a, const ProcessId& b) {
  return a.pid == b.pid && a.startTime == b.startTime;
}

// Real monotonic milliseconds, comparable between processes (deadlines kept
// in the section use it).
uint64_t MonotonicMs();

// The engine state as far as live processes back it: a host or starter that
// died no longer counts. Call with the section locked; repairs the fields.
int EffectiveEngineState(SharedSection& s);

// The mapped section of this process, created or opened on first use; null
// only when the shared memory cannot be had at all (logged).
SharedSection* Section();

// Sets runningEngineWindow from the state and the window; the caller holds
// the lock and calls it after changing either.
inline void PublishEngineWindow(SharedSection& s) {
  s.runningEngineWindow.store(s.engineState == kEngineRunning ? s.engineWindow : 0, std::memory_order_release);
}

// Holds the section's lock for one scope; recovers it when its previous
// owner died while holding it.
class SectionLock {
 public:
  explicit SectionLock(SharedSection* s);
  ~SectionLock();
  SectionLock(const SectionLock&) = delete;
  SectionLock& operator=(const SectionLock&) = delete;

 private:
  SharedSection* m_s;
};

}  // namespace engine
