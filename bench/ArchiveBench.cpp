// Archive throughput: one million small records (a schema word, a name of
// 10 to 20 characters and two ints) stored to and loaded from a memory
// file, once through the object stream (a class tag per record and the
// object map) and once flat (the record's Serialize called directly).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <vector>

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace {

constexpr int kRecords = 1000000;

// The record: what a typical model class stores.
class CBenchRecord : public CObject {
  DECLARE_SERIAL(CBenchRecord)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << static_cast<WORD>(1) << m_strName << m_nA << m_nB;
    } else {
      WORD wSchema;
      ar >> wSchema >> m_strName >> m_nA >> m_nB;
    }
  }
  CString m_strName;
  int m_nA = 0;
  int m_nB = 0;
};
IMPLEMENT_SERIAL(CBenchRecord, CObject, 1)

const std::vector<std::unique_ptr<CBenchRecord>>& Records() {
  static const std::vector<std::unique_ptr<CBenchRecord>> records = [] {
    std::vector<std::unique_ptr<CBenchRecord>> v;
    v.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      auto r = std::make_unique<CBenchRecord>();
      r->m_strName.Format("Record %0*d", 3 + i % 11, i % 100000000);
      r->m_nA = i;
      r->m_nB = -i;
      v.push_back(std::move(r));
    }
    return v;
  }();
  return records;
}

void StoreAll(CMemFile& file, bool objects) {
  CArchive ar(&file, CArchive::store);
  ar.WriteCount(kRecords);
  for (const auto& r : Records()) {
    if (objects) {
      ar << r.get();
    } else {
      r->Serialize(ar);
    }
  }
  ar.Close();
}

void BM_Store(benchmark::State& state) {
  const bool objects = state.range(0) != 0;
  Records();
  size_t bytes = 0;
  for (auto _ : state) {
    CMemFile file(1 << 20);
    StoreAll(file, objects);
    bytes = file.GetLength();
    benchmark::DoNotOptimize(file.GetData());
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(kRecords) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_Load(benchmark::State& state) {
  const bool objects = state.range(0) != 0;
  CMemFile source(1 << 20);
  StoreAll(source, objects);
  const UINT size = static_cast<UINT>(source.GetLength());
  std::vector<BYTE> image(source.GetData(), source.GetData() + size);
  for (auto _ : state) {
    CMemFile file(image.data(), size);
    CArchive ar(&file, CArchive::load);
    const DWORD_PTR n = ar.ReadCount();
    std::vector<CBenchRecord*> loaded;
    loaded.reserve(n);
    for (DWORD_PTR i = 0; i < n; ++i) {
      if (objects) {
        CBenchRecord* p = nullptr;
        ar >> p;
        loaded.push_back(p);
      } else {
        auto* p = new CBenchRecord;
        p->Serialize(ar);
        loaded.push_back(p);
      }
    }
    ar.Close();
    state.PauseTiming();
    for (CBenchRecord* p : loaded) delete p;
    // Those frees leave a million small chunks on the allocator's fast
    // lists; the next load's first large request (its pointer vector) would
    // merge them all inside the timed loop. Merge them here, and hand the
    // memory back, so that every load starts from the heap of a fresh
    // process: its page faults stay timed, the last run's clean-up does not.
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(kRecords) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(size) * state.iterations());
}

}  // namespace

BENCHMARK(BM_Store)->Arg(1)->Arg(0)->ArgName("objects")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(1)->Arg(0)->ArgName("objects")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
