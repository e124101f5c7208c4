/*
 * A handle is the object's own address, and the registry of open addresses decides whether it may
 * be used. Publish enters an object, FromHandle looks it up for the waiting calls, and CloseHandle
 * takes it out and deletes it.
 */
#include <mutex>
#include <unordered_set>

#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"

namespace {

// The open handles of this process, so that a stale or foreign handle is
// refused instead of followed.
struct HandleRegistry {
  std::mutex lock;
  std::unordered_set<CKernelObject*> open;
};

HandleRegistry& Handles() {
  static auto* r = new HandleRegistry;  // outlives static destructors that close handles
  return *r;
}

}  // namespace

CKernelObject::~CKernelObject() = default;

// The answer for a kind of object that does not override Wait.
DWORD CKernelObject::Wait(DWORD) {
  SetLastError(ERROR_INVALID_HANDLE);
  return WAIT_FAILED;
}

HANDLE CKernelObject::Publish() {
  HandleRegistry& r = Handles();
  std::lock_guard<std::mutex> guard(r.lock);
  r.open.insert(this);
  return static_cast<HANDLE>(this);
}

CKernelObject* CKernelObject::FromHandle(HANDLE h) {
  if (!h || h == INVALID_HANDLE_VALUE) return nullptr;
  auto* obj = static_cast<CKernelObject*>(h);
  HandleRegistry& r = Handles();
  std::lock_guard<std::mutex> guard(r.lock);
  // Compares the address only; a stale pointer is not followed to find out that it is closed.
  return r.open.count(obj) ? obj : nullptr;
}

DWORD WaitForSingleObject(HANDLE h, DWORD timeoutMs) {
  CKernelObject* obj = CKernelObject::FromHandle(h);
  if (!obj) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return obj->Wait(ScaleTimeout(timeoutMs));
}

BOOL CloseHandle(HANDLE h) {
  if (!h || h == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto* obj = static_cast<CKernelObject*>(h);
  {
    HandleRegistry& r = Handles();
    std::lock_guard<std::mutex> guard(r.lock);
    // Of two threads closing one handle, only the one whose erase succeeds goes on to delete.
    if (!r.open.erase(obj)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  // Runs after the lock is released, since a destructor that closes another handle would lock the
  // same non-recursive mutex again.
  delete obj;
  return TRUE;
}
