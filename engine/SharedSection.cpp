#include "engine/SharedSection.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "engine/EngineLog.h"
#include "platform/core/IpcName.h"
#include "platform/core/ProcessTable.h"

namespace engine {

namespace {

constexpr COLORREF kPalette[kLevels] = {
    RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),   RGB(200, 160, 0),
    RGB(160, 0, 160), RGB(0, 160, 160), RGB(255, 128, 0), RGB(128, 64, 0),
    RGB(255, 0, 128), RGB(64, 128, 0),  RGB(0, 64, 128), RGB(128, 128, 255),
    RGB(128, 0, 0),   RGB(0, 96, 0),    RGB(0, 0, 128),   RGB(96, 96, 96),
};

std::string SectionName() { return IpcShmName("engine.section"); }

void InitMutex(pthread_mutex_t* m) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(m, &attr);
  pthread_mutexattr_destroy(&attr);
}

// Forgets dead users, adds this process, and reports whether another live
// process uses the section.
bool RegisterUser(SharedSection& s) {
  ProcessId me = CurrentProcessId();
  bool othersAlive = false;
  int freeSlot = -1;
  bool present = false;
  for (int i = 0; i < kSectionUsers; ++i) {
    ProcessId& u = s.users[i];
    if (u.pid == 0) {
      if (freeSlot < 0) freeSlot = i;
      continue;
    }
    if (u.pid == me.pid && u.startTime == me.startTime) {
      present = true;
      continue;
    }
    if (IsProcessAlive(u)) {
      othersAlive = true;
    } else {
      u = ProcessId{};
      if (freeSlot < 0) freeSlot = i;
    }
  }
  if (!present && freeSlot >= 0) s.users[freeSlot] = me;
  return othersAlive;
}

// Everything but the header, the lock and the user table goes back to the
// state of a new section.
void ResetState(SharedSection& s) {
  s.engineState = kEngineNone;
  s.host = ProcessId{};
  s.starter = ProcessId{};
  s.startDeadlineMs = 0;
  s.engineWindow = 0;
  PublishEngineWindow(s);
  s.clientCount = 0;
  s.windowCount = 0;
  s.lastSaveResult = 1;
  s.networkMode = kNetworkNone;
  s.remoteTimeOutMinutes = 30;
  s.tokenHeld = 0;
  s.tokenKey = 0;
  s.tokenHolder = ProcessId{};
  std::memset(s.tokenMachine, 0, sizeof s.tokenMachine);
  s.settingsChangeActive = 0;
  s.settingsChangeKey = 0;
  std::memset(s.databasePath, 0, sizeof s.databasePath);
  ResetSectionSettings(s);
  s.controllingWindow = 0;
  s.linkConnected = s.linkPolled = s.linkDialling = 0;
  s.responseTimeMs = 100;
  std::memset(s.gpi, 0, sizeof s.gpi);
  for (int i = 0; i < kAlarmFrames; ++i) {
    s.frames[i] = AlarmFrameRecord{};
    s.frames[i].index = i;
  }
}

// One attempt at mapping the section; *retry is set when the section found
// was being removed by the last process to leave (then a new one is made).
SharedSection* MapSectionOnce(bool* retry) {
  *retry = false;
  const std::string name = SectionName();
  const size_t size = sizeof(SharedSection);
  bool created = false;
  int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    created = true;
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
      EngineLog("engine: cannot size the shared section %s: %s", name.c_str(), std::strerror(errno));
      close(fd);
      shm_unlink(name.c_str());
      return nullptr;
    }
  } else if (errno == EEXIST) {
    fd = shm_open(name.c_str(), O_RDWR, 0600);
    if (fd < 0) {
      EngineLog("engine: cannot open the shared section %s: %s", name.c_str(), std::strerror(errno));
      return nullptr;
    }
    // The creator may not have sized it yet.
    struct stat st{};
    for (int i = 0; i < 400; ++i) {
      if (fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) >= size) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (static_cast<size_t>(st.st_size) != size) {
      EngineLog("engine: the shared section %s has %lld bytes, expected %zu",
                name.c_str(), static_cast<long long>(st.st_size), size);
      close(fd);
      return nullptr;
    }
  } else {
    EngineLog("engine: cannot create the shared section %s: %s", name.c_str(), std::strerror(errno));
    return nullptr;
  }
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (p == MAP_FAILED) {
    EngineLog("engine: cannot map the shared section: %s", std::strerror(errno));
    return nullptr;
  }
  auto* s = static_cast<SharedSection*>(p);
  if (created) {
    InitialiseSection(*s);
  } else {
    for (int i = 0; i < 2000 && s->initDone.load(std::memory_order_acquire) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (s->initDone.load(std::memory_order_acquire) != 0 && s->magic == kSectionRetiredMagic) {
      munmap(p, size);
      *retry = true;
      return nullptr;
    }
    if (s->initDone.load(std::memory_order_acquire) == 0 || s->magic != kSectionMagic ||
        s->version != kSectionVersion || s->size != size) {
      EngineLog("engine: the shared section %s is not usable (another build?)", name.c_str());
      munmap(p, size);
      return nullptr;
    }
  }
  bool retired = false;
  {
    SectionLock lock(s);
    // The last user may have removed it between our open and our lock.
    retired = s->magic == kSectionRetiredMagic;
    // Every process that used it has gone: start afresh, as the section of
    // a library that the last process unloaded would.
    if (!retired && !RegisterUser(*s) && !created) ResetState(*s);
  }
  if (retired) {
    munmap(p, size);
    *retry = true;
    return nullptr;
  }
  return s;
}

SharedSection* g_section = nullptr;

// At exit: this process leaves the user table, and the last live user
// removes the section's name, so that nothing is left in the shared-memory
// folder once every program has ended. (A section whose last user was
// killed is started afresh by the next process, which removes it in turn.)
void LeaveSection() {
  SharedSection* s = g_section;
  if (!s) return;
  SectionLock lock(s);
  const ProcessId me = CurrentProcessId();
  bool othersAlive = false;
  for (ProcessId& u : s->users) {
    if (u.pid == 0) continue;
    if (u.pid == me.pid && u.startTime == me.startTime)
      u = ProcessId{};
    else if (IsProcessAlive(u))
      othersAlive = true;
  }
  if (othersAlive) return;
  s->magic = kSectionRetiredMagic;
  shm_unlink(SectionName().c_str());
}

SharedSection* MapSection() {
  for (int attempt = 0; attempt < 4; ++attempt) {
    bool retry = false;
    SharedSection* s = MapSectionOnce(&retry);
    if (!retry) return s;
  }
  return nullptr;
}

}  // namespace

COLORREF DefaultLevelColor(int level) {
  return (level >= 0 && level < kLevels) ? kPalette[level] : 0;
}

void ResetSectionSettings(SharedSection& s) {
  s.settings.SetDefaults();
  for (int i = 0; i < kLevels; ++i) s.settings.levelColors[i] = DefaultLevelColor(i);
  s.autoSend = 0;
  s.singleClient = 0;
  s.watchdogEnabled = 1;
}

void InitialiseSection(SharedSection& s) {
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  new (&s.settings) CEngineSettingsRecord();
  s.magic = kSectionMagic;
  s.version = kSectionVersion;
  s.size = sizeof(SharedSection);
  InitMutex(&s.lock);
  ResetState(s);
  s.initDone.store(1, std::memory_order_release);
}

ProcessId CurrentProcessId() {
  static std::mutex m;
  static ProcessId cached;
  std::lock_guard<std::mutex> g(m);
  int pid = getpid();
  if (cached.pid != pid) {  // first call, or a forked child
    cached.pid = pid;
    cached.startTime = CProcessTable::ProcessStartTime(pid);
  }
  return cached;
}

bool IsProcessAlive(const ProcessId& p) {
  return p.pid > 0 && CProcessTable::IsProcessAlive(p.pid, p.startTime);
}

uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

int EffectiveEngineState(SharedSection& s) {
  switch (s.engineState) {
    case kEngineStarting:
      // A starter that died, or a start that overran, leaves no engine.
      if (IsProcessAlive(s.starter) && MonotonicMs() < s.startDeadlineMs) return kEngineStarting;
      if (s.host.pid != 0 && IsProcessAlive(s.host)) return kEngineStarting;
      break;
    case kEngineRunning:
    case kEngineStopping:
      if (IsProcessAlive(s.host)) return s.engineState;
      EngineLog("engine: the engine host (pid %d) is gone", s.host.pid);
      break;
    default:
      return kEngineNone;
  }
  s.engineState = kEngineNone;
  s.host = ProcessId{};
  s.starter = ProcessId{};
  s.engineWindow = 0;
  PublishEngineWindow(s);
  s.clientCount = 0;
  s.windowCount = 0;
  s.linkConnected = s.linkPolled = s.linkDialling = 0;
  return kEngineNone;
}

SharedSection* Section() {
  // Every engine call asks: a function-local static costs one load once it
  // is set, where a once flag costs a library call each time.
  static SharedSection* const s = [] {
    SharedSection* mapped = MapSection();
    g_section = mapped;
    if (mapped) {
      std::atexit(LeaveSection);
      std::at_quick_exit(LeaveSection);
    }
    return mapped;
  }();
  return s;
}

SectionLock::SectionLock(SharedSection* s) : m_s(s) {
  if (!m_s) return;
  int rc = pthread_mutex_lock(&m_s->lock);
  if (rc == EOWNERDEAD) {
    // The previous owner died inside; the fields it was changing are plain
    // values that every reader re-validates.
    pthread_mutex_consistent(&m_s->lock);
  } else if (rc != 0) {
    EngineLog("engine: shared section lock failed: %s", std::strerror(rc));
    m_s = nullptr;
  }
}

SectionLock::~SectionLock() {
  if (m_s) pthread_mutex_unlock(&m_s->lock);
}

}  // namespace engine
