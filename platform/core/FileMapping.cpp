/*
 * Provides shared memory blocks behind handles, named ones visible to other processes and unnamed
 * ones backed by a memfd. A named mapping consists of a shm object holding the bytes and an entry
 * in a shared name table that records who has it open; both are handled under the table's lock,
 * and the entry is freed when its last open is released. MapViewOfFile maps part of the object and
 * notes the real address and length in a table of this process, which UnmapViewOfFile needs to
 * undo it.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/core/IpcName.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/NameTable.h"

namespace {

// Sanity cap on one mapping; the suite's largest bulk transfers are a few
// megabytes.
constexpr std::uint64_t kMaxMappingBytes = 1ull << 30;

// A mapping handle: the descriptor of the shm object, plus its table entry
// when the object is named.
class CMappingObject : public CKernelObject {
 public:
  // Takes over the descriptor. entry is an index into the segment's mappings, or -1 for an unnamed
  // object, and its open must already be counted, since the destructor releases it.
  CMappingObject(int fd, int entry) : m_fd(fd), m_entry(entry) {}
  ~CMappingObject() override {
    if (m_fd >= 0) ::close(m_fd);
    if (m_entry < 0) return;
    nametable::Lock lock;
    nametable::Segment* seg = lock.seg();
    int slot = nametable::MySlot();
    if (!seg || slot < 0) return;
    // Opens of dead processes go first, so that the last live holder's
    // close really ends the object.
    nametable::ReapDeadLocked(seg);
    nametable::MappingEntry& e = seg->mappings[m_entry];
    if (e.inUse && nametable::ReleaseOpen(e.opens, slot)) nametable::FreeMappingEntry(e);
  }

  // Asks the object itself, so a handle to an existing mapping reports the size it was created
  // with. A failure gives 0, which makes MapViewOfFile refuse every offset.
  std::uint64_t Size() const {
    struct stat st {};
    if (fstat(m_fd, &st) != 0 || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
  }
  int Fd() const { return m_fd; }

 private:
  int m_fd;
  int m_entry;
};

// The views of this process: where the caller's pointer is, what was mapped.
struct ViewTable {
  std::mutex lock;
  std::map<const void*, std::pair<void*, std::size_t>> views;
};

ViewTable& Views() {
  // Allocated and never deleted, so views can still be unmapped while static objects are being
  // destroyed at exit.
  static auto* v = new ViewTable;
  return *v;
}

int FindMapping(nametable::Segment* seg, const char* name) {
  for (int i = 0; i < MAX_NAMED_MAPPINGS; ++i)
    if (seg->mappings[i].inUse && std::strcmp(seg->mappings[i].name, name) == 0) return i;
  return -1;
}

bool ReservedName(const char* key) { return std::strcmp(key, "names") == 0; }

int OpenObject(const char* key, int flags) {
  // A shared mapping with PROT_WRITE needs a descriptor opened for reading and writing, hence
  // O_RDWR for every open.
  return shm_open(IpcShmName(key).c_str(), flags | O_RDWR | O_CLOEXEC, 0600);
}

}  // namespace

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD, DWORD sizeHigh, DWORD sizeLow,
                         LPCSTR name) {
  if (file != INVALID_HANDLE_VALUE) {
    // Mappings of ordinary files are not used by the suite.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::uint64_t size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;
  // With sizeHigh 1 and sizeLow 0 the size is 4294967296, above the cap of 1073741824, and the
  // call fails with ERROR_NOT_ENOUGH_MEMORY.
  if (size == 0 || size > kMaxMappingBytes) {
    SetLastError(size == 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (!name || !*name) {
    int fd = memfd_create("vt-mapping", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
      if (fd >= 0) ::close(fd);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return (new CMappingObject(fd, -1))->Publish();
  }
  const char* key = nametable::TableName(name);
  if (!key) return nullptr;
  if (ReservedName(key)) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  nametable::Lock lock;
  nametable::Segment* seg = lock.seg();
  int slot = nametable::MySlot();
  if (!seg || slot < 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Without this, an entry held only by dead processes would be reported as an existing mapping,
  // old contents included.
  nametable::ReapDeadLocked(seg);
  int i = FindMapping(seg, key);
  if (i >= 0) {
    int fd = OpenObject(key, 0);
    if (fd >= 0) {
      nametable::AddOpen(seg->mappings[i].opens, slot);
      // The size asked for is ignored here. A caller tells an existing mapping from a new one by
      // this code, as both return a handle.
      SetLastError(ERROR_ALREADY_EXISTS);
      return (new CMappingObject(fd, i))->Publish();
    }
    // The table knows it but the object is gone (removed by hand): start
    // it again below.
    nametable::FreeMappingEntry(seg->mappings[i]);
  }
  for (i = 0; i < MAX_NAMED_MAPPINGS; ++i)
    if (!seg->mappings[i].inUse) break;
  if (i == MAX_NAMED_MAPPINGS) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // An object of that name that the table does not know is left over from
  // a crashed run: a new mapping starts zero-filled, so replace it.
  int fd = OpenObject(key, O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST) {
    nametable::UnlinkMappingObject(key);
    fd = OpenObject(key, O_CREAT | O_EXCL);
  }
  // The object must have its full size before the table names it; on failure it is removed again,
  // so no empty object stays behind.
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (fd >= 0) {
      ::close(fd);
      nametable::UnlinkMappingObject(key);
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  nametable::MappingEntry& e = seg->mappings[i];
  nametable::CopyName(e.name, nametable::kNameBytes, key);
  // The slot may have served another mapping, so its old opens are wiped before ours is counted.
  std::memset(&e.opens, 0, sizeof e.opens);
  nametable::AddOpen(e.opens, slot);
  e.size = size;
  e.inUse = 1;
  SetLastError(ERROR_SUCCESS);
  return (new CMappingObject(fd, i))->Publish();
}

HANDLE OpenFileMapping(DWORD, BOOL, LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  nametable::NamedAccess at(name);
  if (!at.ok()) return nullptr;
  const char* key = at.key();
  nametable::Segment* seg = at.seg();
  const int slot = at.slot();
  int i = FindMapping(seg, key);
  // Both the table entry and the object must exist. The open is counted only after this succeeds,
  // so a failure leaves the entry as it was.
  int fd = i >= 0 ? OpenObject(key, 0) : -1;
  if (fd < 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  nametable::AddOpen(seg->mappings[i].opens, slot);
  SetLastError(ERROR_SUCCESS);
  return (new CMappingObject(fd, i))->Publish();
}

ULONGLONG GetFileMappingSize(HANDLE mapping) {
  auto* obj = dynamic_cast<CMappingObject*>(CKernelObject::FromHandle(mapping));
  return obj ? obj->Size() : 0;
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
  auto* obj = dynamic_cast<CMappingObject*>(CKernelObject::FromHandle(mapping));
  if (!obj) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const std::uint64_t offset = (static_cast<std::uint64_t>(offsetHigh) << 32) | offsetLow;
  const std::uint64_t size = obj->Size();
  // Comparing with size - offset avoids the overflow that offset + bytes could have; the first
  // test keeps the subtraction from wrapping.
  if (offset >= size || (bytes != 0 && bytes > size - offset)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::uint64_t length = bytes ? bytes : size - offset;
  const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  // mmap accepts only page-aligned offsets. With 4096-byte pages, offset 5000 and 100 bytes, base
  // is 4096, 1004 bytes are mapped and the view starts 904 bytes in.
  const std::uint64_t base = offset - offset % page;
  const std::size_t mapped = static_cast<std::size_t>(length + (offset - base));
  void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED, obj->Fd(), static_cast<off_t>(base));
  if (p == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  void* view = static_cast<char*>(p) + (offset - base);
  ViewTable& v = Views();
  std::lock_guard<std::mutex> guard(v.lock);
  v.views[view] = {p, mapped};
  return view;
}

BOOL UnmapViewOfFile(LPCVOID view) {
  ViewTable& v = Views();
  std::pair<void*, std::size_t> m;
  {
    std::lock_guard<std::mutex> guard(v.lock);
    auto it = v.views.find(view);
    if (it == v.views.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    m = it->second;
    // The entry goes before munmap. In the other order another thread could be given the same
    // address, and its fresh entry would be erased here.
    v.views.erase(it);
  }
  munmap(m.first, m.second);
  return TRUE;
}
