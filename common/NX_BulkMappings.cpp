/*
 * Keeps one memory mapping per name in a table guarded by a single mutex. Both public acquire
 * calls go through Take, which reuses, replaces or creates the mapping, and they differ only in
 * zeroing. The table owns the mappings, so callers must not delete the pointer they get.
 */
#include "common/NX_BulkMappings.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "common/NX_MemoryMappedFile.h"

namespace {

struct KeptMappings {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<CNX_MemoryMappedFile>> mappings;
};

// Never destroyed: programs end with their mappings open, and the name
// table forgets a process's mappings when it is gone.
KeptMappings& TheMappings() {
  static KeptMappings* kept = new KeptMappings;
  return *kept;
}

}  // namespace

CNX_MemoryMappedFile* CNX_BulkMappings::Acquire(const char* name, DWORD size) { return Take(name, size, true); }

CNX_MemoryMappedFile* CNX_BulkMappings::AcquireForAnswer(const char* name, DWORD size) {
  return Take(name, size, false);
}

CNX_MemoryMappedFile* CNX_BulkMappings::Take(const char* name, DWORD size, bool zeroed) {
  if (!name || !*name) return nullptr;
  size = std::max<DWORD>(size, 4);
  KeptMappings& kept = TheMappings();
  std::lock_guard<std::mutex> guard(kept.lock);
  // Looking up a new name inserts an empty entry, which the failure path below has to erase again.
  std::unique_ptr<CNX_MemoryMappedFile>& m = kept.mappings[name];
  if (m && (m->GetSize() < size || !m->MapView())) m.reset();
  if (!m) {
    auto made = std::make_unique<CNX_MemoryMappedFile>();
    if (!made->Create(name, size) || !made->MapView()) {
      kept.mappings.erase(name);
      return nullptr;
    }
    m = std::move(made);
  }
  // Only the requested part is cleared: asking for 100 bytes of a kept 4096 leaves the other 3996
  // as they were.
  if (zeroed) std::memset(m->MapView(), 0, size);
  return m.get();
}

void CNX_BulkMappings::ReleaseAll() {
  KeptMappings& kept = TheMappings();
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.mappings.clear();
}
