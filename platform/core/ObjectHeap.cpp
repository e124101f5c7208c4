#include "platform/core/ObjectHeap.h"

#include <sys/mman.h>
#include <sys/single_threaded.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>

// The process's heap outlives every static that may still free an object.
static_assert(std::is_trivially_destructible_v<std::mutex>, "the process heap's locks must survive exit");

// A slab's header sits at its start: a freed object finds its slab by
// rounding its address down to the slab size.
struct CObjectHeap::Slab {
  Slab* prev;
  Slab* next;
  void* free;  // slots given back, chained through their first word
  unsigned char* bump;  // first slot never handed out
  unsigned char* end;   // end of the last whole slot
  Region* region;       // nullptr: from the general allocator
  unsigned used;
  bool listed;  // in its class's open list
};

// A region's header lives in the general allocator; its slabs are cut from
// the start one after another, and slabs given back are chained for reuse.
struct CObjectHeap::Region {
  Region* prev;
  Region* next;
  unsigned char* base;
  Slab* free;     // slabs given back, chained through their next
  size_t unused;  // slabs never handed out
  size_t live;    // slabs handed out
  bool listed;    // in the roomy list
};

namespace {

// A size class's lock, skipped while the process has a single thread (it
// costs more than cutting the slot, and there is nobody to exclude; the C
// library clears the flag before a second thread starts).
class SlabClassGuard {
 public:
  explicit SlabClassGuard(std::mutex& m) : m_pLock(__libc_single_threaded ? nullptr : &m) {
    if (m_pLock) m_pLock->lock();
  }
  ~SlabClassGuard() {
    if (m_pLock) m_pLock->unlock();
  }
  SlabClassGuard(const SlabClassGuard&) = delete;
  SlabClassGuard& operator=(const SlabClassGuard&) = delete;

 private:
  std::mutex* m_pLock;
};

constexpr size_t kObjectSlabHeader = 64;
// A slab asks the general allocator for a word less than its alignment: with
// the allocator's size word that is exactly one alignment step, so slabs cut
// one after another from the top of the heap sit back to back, each already
// aligned, instead of leaving a gap of nearly a slab before every one.
constexpr size_t kObjectSlabBytes = CObjectHeap::kSlabSize - sizeof(size_t);
// From this many slabs on, a class's new slab is mapped in one call instead
// of faulting in page by page as its objects are written: it is going to be
// filled (a large load is under way), and one call costs less than its faults.
constexpr size_t kPopulateFromSlabs = 8;
constexpr size_t kSlabsPerRegion = CObjectHeap::kRegionSize / CObjectHeap::kSlabSize;

template <class T>
void LinkFirstInHeap(T*& head, T* p) {
  p->prev = nullptr;
  p->next = head;
  if (head) head->prev = p;
  head = p;
  p->listed = true;
}

template <class T>
void UnlinkFromHeap(T*& head, T* p) {
  if (p->prev) {
    p->prev->next = p->next;
  } else {
    head = p->next;
  }
  if (p->next) p->next->prev = p->prev;
  p->prev = p->next = nullptr;
  p->listed = false;
}

void ResetObjectSlab(CObjectHeap::Slab* s, size_t nSlot, CObjectHeap::Region* region) {
  unsigned char* first = reinterpret_cast<unsigned char*>(s) + kObjectSlabHeader;
  s->prev = s->next = nullptr;
  s->free = nullptr;
  s->bump = first;
  s->end = first + (kObjectSlabBytes - kObjectSlabHeader) / nSlot * nSlot;
  s->region = region;
  s->used = 0;
  s->listed = false;
}

void PopulateObjectSlab(void* p) {
#ifdef MADV_POPULATE_WRITE
  // Only a hint: an older kernel refuses it and the pages fault in as usual.
  const auto page = static_cast<std::uintptr_t>(4096);
  const auto start = reinterpret_cast<std::uintptr_t>(p) & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), CObjectHeap::kSlabSize, MADV_POPULATE_WRITE);
#else
  (void)p;
#endif
}

// Never destroyed (see Process).
union ProcessHeapHolder {
  constexpr ProcessHeapHolder() : heap() {}
  ~ProcessHeapHolder() {}
  CObjectHeap heap;
};
constinit ProcessHeapHolder g_processObjectHeap;

}  // namespace

static_assert(sizeof(CObjectHeap::Slab) <= kObjectSlabHeader, "the slab header must fit before the first slot");

CObjectHeap::~CObjectHeap() {
  for (SizeClass& k : m_classes) {
    std::free(k.spare);
    k.spare = nullptr;
  }
}

CObjectHeap& CObjectHeap::Process() { return g_processObjectHeap.heap; }

CObjectHeap::Slab* CObjectHeap::TakeRegionSlab() {
  std::lock_guard<std::mutex> guard(m_regionLock);
  Region* r = m_roomy;
  if (!r) {
    // Mapped twice the size, then trimmed to an aligned region, so that a
    // huge page can back it.
    void* map = mmap(nullptr, 2 * kRegionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return nullptr;
    auto* raw = static_cast<unsigned char*>(map);
    const auto at = reinterpret_cast<std::uintptr_t>(raw);
    auto* base = reinterpret_cast<unsigned char*>((at + kRegionSize - 1) & ~static_cast<std::uintptr_t>(kRegionSize - 1));
    if (base > raw) munmap(raw, static_cast<size_t>(base - raw));
    if (raw + 2 * kRegionSize > base + kRegionSize) {
      munmap(base + kRegionSize, static_cast<size_t>(raw + 2 * kRegionSize - (base + kRegionSize)));
    }
#ifdef MADV_HUGEPAGE
    madvise(base, kRegionSize, MADV_HUGEPAGE);
#endif
    r = static_cast<Region*>(std::malloc(sizeof(Region)));
    if (!r) {
      munmap(base, kRegionSize);
      return nullptr;
    }
    *r = Region{nullptr, nullptr, base, nullptr, kSlabsPerRegion, 0, false};
    LinkFirstInHeap(m_roomy, r);
    ++m_regions;
  }
  Slab* s;
  if (r->free) {
    s = r->free;
    r->free = s->next;
  } else {
    s = reinterpret_cast<Slab*>(r->base + (kSlabsPerRegion - r->unused) * kSlabSize);
    --r->unused;
  }
  ++r->live;
  if (!r->free && !r->unused) UnlinkFromHeap(m_roomy, r);
  s->region = r;
  return s;
}

void CObjectHeap::ReturnRegionSlab(Slab* s) noexcept {
  std::lock_guard<std::mutex> guard(m_regionLock);
  Region* r = s->region;
  if (--r->live == 0) {
    // Empty: back to the kernel, so that the next large load starts from
    // fresh memory as it would from the general allocator.
    if (r->listed) UnlinkFromHeap(m_roomy, r);
    munmap(r->base, kRegionSize);
    std::free(r);
    --m_regions;
    return;
  }
  // The slab's pages stay mapped while its region is in use.
  s->next = r->free;
  r->free = s;
  if (!r->listed) LinkFirstInHeap(m_roomy, r);
}

CObjectHeap::Slab* CObjectHeap::NewSlab(SizeClass& k, size_t nSlot) {
  Slab* s = k.spare;
  if (s) {
    k.spare = nullptr;
  } else if (k.slabs < kMallocSlabs) {
    void* block = nullptr;
    if (posix_memalign(&block, kSlabSize, kObjectSlabBytes) != 0) throw std::bad_alloc();
    if (k.slabs >= kPopulateFromSlabs) PopulateObjectSlab(block);
    s = static_cast<Slab*>(block);
    ++k.slabs;
    ResetObjectSlab(s, nSlot, nullptr);
  } else {
    s = TakeRegionSlab();
    if (!s) throw std::bad_alloc();
    PopulateObjectSlab(s);
    ++k.regionSlabs;
    ResetObjectSlab(s, nSlot, s->region);
  }
  LinkFirstInHeap(k.open, s);
  return s;
}

void CObjectHeap::ReleaseSlab(SizeClass& k, Slab* s, size_t nSlot) noexcept {
  if (s->listed) UnlinkFromHeap(k.open, s);
  if (s->region) {
    --k.regionSlabs;
    ReturnRegionSlab(s);
  } else if (!k.spare) {
    ResetObjectSlab(s, nSlot, nullptr);
    k.spare = s;
  } else {
    std::free(s);
    --k.slabs;
  }
}

void* CObjectHeap::Allocate(size_t nSize) {
  const size_t c = nSize ? (nSize - 1) / kGrain : 0;
  const size_t nSlot = (c + 1) * kGrain;
  SizeClass& k = m_classes[c];
  SlabClassGuard guard(k.lock);
  Slab* s = k.open ? k.open : NewSlab(k, nSlot);
  void* p;
  if (s->free) {
    p = s->free;
    s->free = *static_cast<void**>(p);
  } else {
    p = s->bump;
    s->bump += nSlot;
  }
  ++s->used;
  if (!s->free && static_cast<size_t>(s->end - s->bump) < nSlot) UnlinkFromHeap(k.open, s);
  return p;
}

void CObjectHeap::Free(void* p, size_t nSize) noexcept {
  if (!p) return;
  const size_t c = nSize ? (nSize - 1) / kGrain : 0;
  SizeClass& k = m_classes[c];
  Slab* s = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(p) & ~static_cast<std::uintptr_t>(kSlabSize - 1));
  SlabClassGuard guard(k.lock);
  *static_cast<void**>(p) = s->free;
  s->free = p;
  if (--s->used == 0) {
    ReleaseSlab(k, s, (c + 1) * kGrain);
    return;
  }
  if (!s->listed) LinkFirstInHeap(k.open, s);
}

size_t CObjectHeap::GetSlabCount() const {
  size_t n = 0;
  for (const SizeClass& k : m_classes) {
    std::lock_guard<std::mutex> guard(k.lock);
    n += k.slabs;
  }
  return n;
}

size_t CObjectHeap::GetRegionSlabCount() const {
  size_t n = 0;
  for (const SizeClass& k : m_classes) {
    std::lock_guard<std::mutex> guard(k.lock);
    n += k.regionSlabs;
  }
  return n;
}

size_t CObjectHeap::GetRegionCount() const {
  std::lock_guard<std::mutex> guard(m_regionLock);
  return m_regions;
}
