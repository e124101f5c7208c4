#include <pthread.h>
#include <time.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/NameTable.h"

namespace {

// A mutex handle: a slot of the shared table, or a private mutex when the
// object has no name.
class CMutexObject : public CKernelObject {
 public:
  explicit CMutexObject(int entry) : m_entry(entry) {
    m_mutex = &nametable::Get()->mutexes[entry].mutex;
  }
  CMutexObject() : m_own(std::make_unique<pthread_mutex_t>()) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(m_own.get(), &attr);
    pthread_mutexattr_destroy(&attr);
    m_mutex = m_own.get();
  }

  ~CMutexObject() override {
    if (m_own) {
      pthread_mutex_destroy(m_own.get());
      return;
    }
    nametable::Lock lock;
    nametable::Segment* seg = lock.seg();
    int slot = nametable::MySlot();
    if (!seg || slot < 0) return;
    // Opens of dead processes go first, so that the last live holder's
    // close really ends the object.
    nametable::ReapDeadLocked(seg);
    nametable::MutexEntry& e = seg->mutexes[m_entry];
    if (e.inUse && nametable::ReleaseOpen(e.opens, slot)) {
      // The last handle goes while this thread still owns the mutex: let go
      // of it before the slot is reused, or the thread's robust list would
      // point into a re-initialised mutex.
      while (OwnedByMe()) {
        if (pthread_mutex_unlock(m_mutex) != 0) break;
      }
      nametable::FreeMutexEntry(e);
    }
  }

  DWORD Wait(DWORD realMs) override {
    int rc;
    if (realMs == 0) {
      rc = pthread_mutex_trylock(m_mutex);
      if (rc == EBUSY) return WAIT_TIMEOUT;
    } else if (realMs == INFINITE) {
      rc = pthread_mutex_lock(m_mutex);
    } else {
      timespec abs{};
      clock_gettime(CLOCK_MONOTONIC, &abs);
      abs.tv_sec += realMs / 1000;
      abs.tv_nsec += static_cast<long>(realMs % 1000) * 1000000L;
      if (abs.tv_nsec >= 1000000000L) {
        abs.tv_sec += 1;
        abs.tv_nsec -= 1000000000L;
      }
      rc = pthread_mutex_clocklock(m_mutex, CLOCK_MONOTONIC, &abs);
    }
    switch (rc) {
      case 0:
        return WAIT_OBJECT_0;
      case ETIMEDOUT:
        return WAIT_TIMEOUT;
      case EOWNERDEAD:
        // The owner died holding it: we own it now, and say so.
        pthread_mutex_consistent(m_mutex);
        return WAIT_ABANDONED;
      default:
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
  }

  BOOL Release() {
    if (pthread_mutex_unlock(m_mutex) != 0) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    return TRUE;
  }

 private:
  // glibc keeps the owner's thread id in the mutex.
  bool OwnedByMe() const { return m_mutex->__data.__owner == gettid(); }

  int m_entry = -1;
  pthread_mutex_t* m_mutex = nullptr;
  std::unique_ptr<pthread_mutex_t> m_own;
};

int FindMutex(nametable::Segment* seg, const char* name) {
  for (int i = 0; i < MAX_NAMED_MUTEXES; ++i)
    if (seg->mutexes[i].inUse && std::strcmp(seg->mutexes[i].name, name) == 0) return i;
  return -1;
}

}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name) {
  if (!name || !*name) {
    auto* obj = new CMutexObject();
    if (initialOwner) obj->Wait(INFINITE);
    SetLastError(ERROR_SUCCESS);
    return obj->Publish();
  }
  nametable::NamedAccess at(name);
  if (!at.ok()) return nullptr;
  const char* key = at.key();
  nametable::Segment* seg = at.seg();
  const int slot = at.slot();
  int i = FindMutex(seg, key);
  if (i >= 0) {
    nametable::AddOpen(seg->mutexes[i].opens, slot);
    SetLastError(ERROR_ALREADY_EXISTS);
    return (new CMutexObject(i))->Publish();
  }
  for (i = 0; i < MAX_NAMED_MUTEXES; ++i)
    if (!seg->mutexes[i].inUse) break;
  if (i == MAX_NAMED_MUTEXES) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  nametable::MutexEntry& e = seg->mutexes[i];
  std::memset(&e.mutex, 0, sizeof e.mutex);
  pthread_mutexattr_t attr;
  nametable::InitMutexAttr(&attr, true);
  pthread_mutex_init(&e.mutex, &attr);
  pthread_mutexattr_destroy(&attr);
  nametable::CopyName(e.name, nametable::kNameBytes, key);
  std::memset(&e.opens, 0, sizeof e.opens);
  nametable::AddOpen(e.opens, slot);
  e.inUse = 1;
  auto* obj = new CMutexObject(i);
  if (initialOwner) obj->Wait(INFINITE);  // a fresh mutex: never blocks
  SetLastError(ERROR_SUCCESS);
  return obj->Publish();
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  nametable::NamedAccess at(name);
  if (!at.ok()) return nullptr;
  const char* key = at.key();
  nametable::Segment* seg = at.seg();
  const int slot = at.slot();
  int i = FindMutex(seg, key);
  if (i < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  nametable::AddOpen(seg->mutexes[i].opens, slot);
  SetLastError(ERROR_SUCCESS);
  return (new CMutexObject(i))->Publish();
}

BOOL ReleaseMutex(HANDLE h) {
  auto* obj = dynamic_cast<CMutexObject*>(CKernelObject::FromHandle(h));
  if (!obj) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return obj->Release();
}
