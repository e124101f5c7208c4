/*
 * Holds one descriptor and at most one mapping, reached in the order create or open, size, map.
 * Creating or opening first closes what was held and then records the new name. Failures are told
 * through errno, which CreateOrOpen reads to choose between opening, retrying and giving up.
 */
#include "platform/core/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/IpcName.h"

CSharedMemory::~CSharedMemory() { Close(); }

CSharedMemory::Result CSharedMemory::CreateNew(const char* object, std::size_t size) {
  Close();
  m_name = IpcShmName(object);
  int fd = shm_open(m_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return kFailed;
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    // close and shm_unlink may overwrite errno, and CreateOrOpen decides by the value ftruncate
    // left.
    int err = errno;
    ::close(fd);
    shm_unlink(m_name.c_str());
    errno = err;
    return kFailed;
  }
  m_fd = fd;
  return kCreated;
}

CSharedMemory::Result CSharedMemory::CreateOrOpen(const char* object, std::size_t size) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    Result r = CreateNew(object, size);
    if (r != kFailed) return r;
    if (errno != EEXIST) return kFailed;
    if (Open(object)) return kOpened;
    // ENOENT means the object vanished after CreateNew had found it; four rounds keep two racing
    // processes from looping for ever.
    if (errno != ENOENT) return kFailed;
    // Removed between our two calls: try again.
  }
  return kFailed;
}

bool CSharedMemory::Open(const char* object) {
  Close();
  m_name = IpcShmName(object);
  int fd = shm_open(m_name.c_str(), O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  m_fd = fd;
  return true;
}

std::size_t CSharedMemory::Size() const {
  if (m_fd < 0) return 0;
  struct stat st {};
  if (fstat(m_fd, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::size_t>(st.st_size);
}

bool CSharedMemory::Resize(std::size_t size) {
  return m_fd >= 0 && ftruncate(m_fd, static_cast<off_t>(size)) == 0;
}

void* CSharedMemory::Map() {
  if (m_fd < 0) return nullptr;
  Unmap();
  std::size_t size = Size();
  // mmap refuses a length of zero, so an object without a size gives null.
  if (size == 0) return nullptr;
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
  if (p == MAP_FAILED) return nullptr;
  m_data = p;
  m_mapped = size;
  return p;
}

void CSharedMemory::Unmap() {
  if (m_data) munmap(m_data, m_mapped);
  m_data = nullptr;
  m_mapped = 0;
}

void CSharedMemory::Close() {
  // A mapping outlives its descriptor, so closing alone would leave it in place.
  Unmap();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

// Close keeps m_name, so the name can still be removed afterwards.
bool CSharedMemory::Unlink() { return !m_name.empty() && shm_unlink(m_name.c_str()) == 0; }

bool CSharedMemory::Unlink(const char* object) {
  return shm_unlink(IpcShmName(object).c_str()) == 0;
}
