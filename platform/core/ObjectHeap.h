// CObjectHeap: the small-object heap behind CObject's operator new. Model
// classes come in the hundreds of thousands (a loaded archive is mostly
// records of a few dozen bytes), and the general allocator spends more on
// each of them than the load itself: a header and rounding per object, its
// bin search for every request, and a page fault for every 4 KiB of a fresh
// heap. Here objects of up to kMaxSize bytes are cut from 16 KiB slabs of
// their size class (in 16-byte steps).
//
// A class's first kMallocSlabs slabs come from the general allocator (so a
// program's ordinary objects stay where its heap statistics see them); a
// class that grows past them (a large load) takes further slabs from 2 MiB
// regions mapped on their own, which the kernel may back with huge pages.
// Memory goes back as soon as it is empty: a slab to the general allocator
// or its region, a region to the kernel (one empty slab from the general
// allocator is kept a class, so that a lone object created and freed in a
// loop does not cost a slab each time).
//
// Only Object.cpp and the tests include this header.
#pragma once

#include <cstddef>
#include <mutex>

class CObjectHeap {
 public:
  static constexpr size_t kMaxSize = 256;
  static constexpr size_t kSlabSize = 16 * 1024;
  static constexpr size_t kMallocSlabs = 64;
  static constexpr size_t kRegionSize = 2 * 1024 * 1024;

  constexpr CObjectHeap() = default;
  // Gives back the empty slabs kept; slabs still holding objects stay.
  ~CObjectHeap();
  CObjectHeap(const CObjectHeap&) = delete;
  CObjectHeap& operator=(const CObjectHeap&) = delete;

  // nSize bytes, 16-byte aligned; nSize is at most kMaxSize. Throws
  // std::bad_alloc when no slab can be had.
  void* Allocate(size_t nSize);
  // p came from Allocate of this heap with the same nSize.
  void Free(void* p, size_t nSize) noexcept;

  // Slabs held from the general allocator (the empty ones kept included),
  // slabs in use from regions, and regions mapped.
  size_t GetSlabCount() const;
  size_t GetRegionSlabCount() const;
  size_t GetRegionCount() const;

  // The process's heap; never destroyed, so that objects freed while the
  // program's statics are torn down still find it.
  static CObjectHeap& Process();

  struct Slab;
  struct Region;

 private:
  struct SizeClass {
    mutable std::mutex lock;
    Slab* open = nullptr;   // slabs with a free slot
    Slab* spare = nullptr;  // the empty slab kept
    size_t slabs = 0;        // from the general allocator
    size_t regionSlabs = 0;  // from regions
  };
  static constexpr size_t kGrain = 16;
  static constexpr size_t kClassCount = kMaxSize / kGrain;

  Slab* NewSlab(SizeClass& k, size_t nSlot);
  void ReleaseSlab(SizeClass& k, Slab* s, size_t nSlot) noexcept;
  Slab* TakeRegionSlab();
  void ReturnRegionSlab(Slab* s) noexcept;

  SizeClass m_classes[kClassCount];
  // Regions: taken only when a slab comes from or goes back to one.
  mutable std::mutex m_regionLock;
  Region* m_roomy = nullptr;  // regions with a slab to give
  size_t m_regions = 0;
};
