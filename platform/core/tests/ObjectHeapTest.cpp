// The small-object heap: objects of every size class are aligned and apart,
// slots are reused, memory goes back (slabs to the general allocator and
// regions to the kernel) once empty, frees from other threads land in the
// right slab; and CObject's operator new and delete use it through any base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/ObjectHeap.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kProcessHeapInUse = false;  // objects keep their own allocations
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kProcessHeapInUse = false;
#else
constexpr bool kProcessHeapInUse = true;
#endif
#else
constexpr bool kProcessHeapInUse = true;
#endif

// Enough objects of nSize to fill every slab a class takes from the general
// allocator and spill into a few regions.
size_t SpillCount(size_t nSize) {
  const size_t slot = (nSize + 15) / 16 * 16;
  return (CObjectHeap::kMallocSlabs + 3 * CObjectHeap::kRegionSize / CObjectHeap::kSlabSize) *
         (CObjectHeap::kSlabSize / slot);
}

TEST(ObjectHeapTest, EverySizeClassGivesAlignedDisjointObjectsAndGivesTheMemoryBack) {
  for (size_t nSize : {size_t{1}, size_t{16}, size_t{17}, size_t{48}, size_t{100}, size_t{255}, size_t{256}}) {
    SCOPED_TRACE(nSize);
    CObjectHeap heap;
    const size_t n = SpillCount(nSize);
    std::vector<unsigned char*> objects;
    objects.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      auto* p = static_cast<unsigned char*>(heap.Allocate(nSize));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
      std::memset(p, static_cast<int>(i & 0xFF), nSize);
      objects.push_back(p);
    }
    EXPECT_EQ(heap.GetSlabCount(), CObjectHeap::kMallocSlabs);
    EXPECT_GE(heap.GetRegionCount(), 3u);
    // Every object still holds its own bytes: none overlaps another.
    for (size_t i = 0; i < n; ++i) {
      ASSERT_EQ(objects[i][0], static_cast<unsigned char>(i & 0xFF)) << i;
      ASSERT_EQ(objects[i][nSize - 1], static_cast<unsigned char>(i & 0xFF)) << i;
    }
    std::vector<unsigned char*> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < n; ++i) ASSERT_GE(static_cast<size_t>(sorted[i] - sorted[i - 1]), nSize);

    std::shuffle(objects.begin(), objects.end(), std::mt19937(7));
    for (unsigned char* p : objects) heap.Free(p, nSize);
    EXPECT_EQ(heap.GetSlabCount(), 1u);  // the one empty slab kept
    EXPECT_EQ(heap.GetRegionSlabCount(), 0u);
    EXPECT_EQ(heap.GetRegionCount(), 0u);
  }
}

TEST(ObjectHeapTest, FreedSlotsAreReusedBeforeNewSlabs) {
  CObjectHeap heap;
  std::vector<void*> objects;
  for (int i = 0; i < 5000; ++i) objects.push_back(heap.Allocate(40));
  const size_t slabs = heap.GetSlabCount();
  // Free every other object, then allocate as many again: they fit in the
  // slots given back.
  std::vector<void*> freed;
  for (size_t i = 0; i < objects.size(); i += 2) {
    heap.Free(objects[i], 40);
    freed.push_back(objects[i]);
  }
  std::vector<void*> again;
  for (size_t i = 0; i < freed.size(); ++i) again.push_back(heap.Allocate(40));
  EXPECT_EQ(heap.GetSlabCount(), slabs);
  std::sort(freed.begin(), freed.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, freed);
  for (size_t i = 1; i < objects.size(); i += 2) heap.Free(objects[i], 40);
  for (void* p : again) heap.Free(p, 40);
  EXPECT_EQ(heap.GetSlabCount(), 1u);
}

TEST(ObjectHeapTest, ALoneObjectCreatedAndFreedInALoopKeepsOneSlab) {
  CObjectHeap heap;
  for (int i = 0; i < 1000; ++i) heap.Free(heap.Allocate(64), 64);
  EXPECT_EQ(heap.GetSlabCount(), 1u);
  // A slab from a region is never the one kept: a region goes back whole.
  std::vector<void*> objects;
  for (size_t i = 0; i < SpillCount(64); ++i) objects.push_back(heap.Allocate(64));
  for (void* p : objects) heap.Free(p, 64);
  EXPECT_EQ(heap.GetRegionCount(), 0u);
  EXPECT_EQ(heap.GetSlabCount(), 1u);
}

TEST(ObjectHeapTest, ObjectsFreedOnOtherThreadsWhileOthersAllocate) {
  CObjectHeap heap;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 60000;
  // Each thread allocates its objects, then frees the ones of its neighbour
  // while the neighbour may still be allocating.
  std::vector<std::vector<void*>> made(kThreads);
  for (auto& v : made) v.resize(kPerThread, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const size_t nSize = 32 + 16 * (t % 2);
      for (int i = 0; i < kPerThread; ++i) {
        auto* p = static_cast<int*>(heap.Allocate(nSize));
        p[0] = t;
        p[1] = i;
        made[t][i] = p;
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; i += 997) {
      const int* p = static_cast<const int*>(made[t][i]);
      ASSERT_EQ(p[0], t);
      ASSERT_EQ(p[1], i);
    }
  }
  threads.clear();
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const int other = (t + 1) % kThreads;
      const size_t nSize = 32 + 16 * (other % 2);
      for (void* p : made[other]) heap.Free(p, nSize);
      // And some churn of its own meanwhile.
      for (int i = 0; i < 20000; ++i) heap.Free(heap.Allocate(24), 24);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(heap.GetRegionCount(), 0u);
  EXPECT_LE(heap.GetSlabCount(), 3u);  // one kept for each class used
}

// ---------------------------------------------------------------- CObject

class CHeapSmall : public CObject {
 public:
  explicit CHeapSmall(int n = 0) : m_n(n) {}
  int m_n;
  char m_pad[20] = {};
};

class CHeapBig : public CObject {
 public:
  char m_data[1000] = {};
};

class alignas(64) CHeapAligned : public CObject {
 public:
  int m_n = 0;
};

class CHeapThrows : public CObject {
 public:
  CHeapThrows() { throw std::runtime_error("refused"); }
  char m_pad[40] = {};
};

TEST(ObjectHeapTest, CObjectsOfEveryKindComeAndGoThroughAnyBase) {
  const size_t regionsBefore = CObjectHeap::Process().GetRegionCount();
  // Enough small objects to reach regions when the heap is in use.
  std::vector<CObject*> objects;
  for (int i = 0; i < 300000; ++i) objects.push_back(new CHeapSmall(i));
  if (kProcessHeapInUse) {
    EXPECT_GT(CObjectHeap::Process().GetRegionCount(), regionsBefore);
  }
  objects.push_back(new CHeapBig);
  auto* aligned = new CHeapAligned;
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
  objects.push_back(aligned);
  for (int i = 0; i < 300000; i += 1111) EXPECT_EQ(static_cast<CHeapSmall*>(objects[i])->m_n, i);
  for (CObject* p : objects) delete p;
  EXPECT_EQ(CObjectHeap::Process().GetRegionCount(), regionsBefore);

  // A constructor that throws gives its memory back.
  const size_t slabsBefore = CObjectHeap::Process().GetSlabCount();
  for (int i = 0; i < 10000; ++i) {
    EXPECT_THROW(delete new CHeapThrows, std::runtime_error);
  }
  EXPECT_LE(CObjectHeap::Process().GetSlabCount(), slabsBefore + 1);

  // Placement and the standard owners still work on CObject classes.
  alignas(CHeapSmall) unsigned char storage[sizeof(CHeapSmall)];
  auto* placed = new (storage) CHeapSmall(5);
  EXPECT_EQ(placed->m_n, 5);
  placed->~CHeapSmall();
  auto owned = std::make_unique<CHeapSmall>(6);
  auto shared = std::make_shared<CHeapSmall>(7);
  EXPECT_EQ(owned->m_n + shared->m_n, 13);
}

}  // namespace
