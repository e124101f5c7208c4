#include "tools/testclient/QuillonExchange.h"

#include <cstring>

#include "common/NX_BulkMappings.h"
#include "common/NX_MemoryMappedFile.h"
#include "common/RouterImage.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/server/QuillonCodec.h"
#include "platform/core/KernelObjects.h"
#include "platform/win/Messages.h"

namespace testclient {

namespace {

// Holds "InitializeRouterImage" for one scope.
class ImageLock {
 public:
  ImageLock() : m_h(CreateMutex(nullptr, FALSE, engine::kImageMutex)) {
    if (m_h) m_held = WaitForSingleObject(m_h, 30000) != WAIT_TIMEOUT;
  }
  ~ImageLock() {
    if (m_h && m_held) ReleaseMutex(m_h);
    if (m_h) CloseHandle(m_h);
  }

 private:
  HANDLE m_h;
  bool m_held = false;
};

// Runs call with a mapping of the name and size; fill/read see its bytes.
template <class Call, class Use>
int WithMapping(const char* call, size_t size, Call engineCall, Use use) {
  CNX_MemoryMappedFile* m = CNX_BulkMappings::Acquire((std::string(engine::kBulkPrefix) + call).c_str(),
                                                      static_cast<DWORD>(size));
  auto* p = m ? static_cast<uint8_t*>(m->MapView()) : nullptr;
  if (!p) return -2;
  return use(p, size, engineCall);
}

int Keep(int first, int rc) { return first != 0 ? first : rc; }

}  // namespace

bool PullDatabase(CRouterImage& image, HWND hwnd) {
  namespace q = engine::quillon;
  ImageLock lock;
  bool ok = true;
  int physSrc[16], physDst[16];
  for (int k = 0; k < 16; ++k) {
    physSrc[k] = image.GetPhysicalSourceCount(k);
    physDst[k] = image.GetPhysicalDestinationCount(k);
  }
  const int nSrc = GetLogicalSources(hwnd);
  image.SetLogicalSourceCount(nSrc, physSrc);
  if (nSrc > 0) {
    ok &= WithMapping("GetQuillonSourceDefinitions", nSrc * q::kSourceRecord,
                      [&] { return GetQuillonSourceDefinitions(hwnd); },
                      [&](uint8_t* p, size_t n, auto call) {
                        if (call() != 0) return -1;
                        return q::PushSources(p, n, image);
                      }) == 0;
  }
  const int nDst = GetLogicalDestinations(hwnd);
  image.SetLogicalDestinationCount(nDst, physDst);
  if (nDst > 0) {
    ok &= WithMapping("GetQuillonDestinationDefinitions", nDst * q::kDestinationRecord,
                      [&] { return GetQuillonDestinationDefinitions(hwnd); },
                      [&](uint8_t* p, size_t n, auto call) {
                        if (call() != 0) return -1;
                        return q::PushDestinations(p, n, image);
                      }) == 0;
  }
  struct NameKind {
    const char* call;
    int (*count)(HWND);
    int (*get)(HWND);
    CNX_CategoryNameManager& list;
  };
  NameKind kinds[] = {
      {"GetQuillonCategoryDefinitions", &GetCategoryNameCount, &GetQuillonCategoryDefinitions,
       image.GetCategoryNames()},
      {"GetQuillonIndexDefinitions", &GetIndexNameCount, &GetQuillonIndexDefinitions, image.GetIndexNames()},
  };
  for (NameKind& kind : kinds) {
    kind.list.RemoveAll();
    const int n = kind.count(hwnd);
    if (n <= 0) continue;
    ok &= WithMapping(kind.call, n * q::kCategoryRecord, [&] { return kind.get(hwnd); },
                      [&](uint8_t* p, size_t, auto call) {
                        if (call() != 0) return -1;
                        for (int i = 0; i < n; ++i) {
                          CNX_CategoryRecord rec;
                          std::memcpy(&rec, p + i * q::kCategoryRecord, sizeof rec);
                          rec.name[sizeof rec.name - 1] = 0;
                          kind.list.AddEntry(&rec);
                        }
                        return 0;
                      }) == 0;
  }
  ok &= WithMapping("GetQuillonPhysicalSize", q::kPhysicalSizeBytes, [&] { return GetQuillonPhysicalSize(hwnd); },
                    [&](uint8_t* p, size_t, auto call) {
                      if (call() != 0) return -1;
                      for (int k = 0; k < 16; ++k) {
                        int32_t s, d;
                        std::memcpy(&s, p + 4 * k, 4);
                        std::memcpy(&d, p + 64 + 4 * k, 4);
                        image.SetPhysicalSourceCount(k, s < 2 ? 2 : s);
                        image.SetPhysicalDestinationCount(k, d < 1 ? 1 : d);
                      }
                      return 0;
                    }) == 0;
  const int c = q::StatusNameRecords(image);
  if (c > 0) {
    ok &= WithMapping("GetQuillonStatusNames", c * q::kStatusRecord, [&] { return GetQuillonStatusNames(hwnd); },
                      [&](uint8_t* p, size_t n, auto call) {
                        if (call() != 0) return -1;
                        return q::PushStatusNames(p, n, image);
                      }) == 0;
  }
  int enables[16];
  GetLevelEnables(enables, hwnd);
  CNXBitFlag mask;
  mask.SetFromArray(enables);
  image.SetLevelEnableMask(mask);
  for (int k = 0; k < 16; ++k) {
    char name[21];
    GetLevelName(k, name, hwnd);
    image.SetLevelName(k, name);
    image.SetLevelColor(k, GetLevelColor(k));
  }
  return ok;
}

int PushDatabase(const CRouterImage& image, HWND key, bool broadcast) {
  namespace q = engine::quillon;
  ImageLock lock;
  int first = 0;
  first = Keep(first, SetLogicalSources(image.GetSourceCount(), key));
  if (image.GetSourceCount() > 0) {
    first = Keep(first, WithMapping("SetQuillonSourceDefinitions", q::SourceBytes(image),
                                    [&] { return SetQuillonSourceDefinitions(key); },
                                    [&](uint8_t* p, size_t n, auto call) {
                                      q::PullSources(image, p, n);
                                      return call();
                                    }));
  }
  first = Keep(first, SetLogicalDestinations(image.GetDestinationCount(), key));
  if (image.GetDestinationCount() > 0) {
    first = Keep(first, WithMapping("SetQuillonDestinationDefinitions", q::DestinationBytes(image),
                                    [&] { return SetQuillonDestinationDefinitions(key); },
                                    [&](uint8_t* p, size_t n, auto call) {
                                      q::PullDestinations(image, p, n);
                                      return call();
                                    }));
  }
  const CNX_CategoryNameManager* lists[] = {&image.GetCategoryNames(), &image.GetIndexNames()};
  const char* calls[] = {"SetQuillonCategoryDefinitions", "SetQuillonIndexDefinitions"};
  int (*sets[])(HWND) = {&SetQuillonCategoryDefinitions, &SetQuillonIndexDefinitions};
  for (int i = 0; i < 2; ++i) {
    const int n = lists[i]->GetCount();
    first = Keep(first, WithMapping(calls[i], q::kCategoryPushHeader + n * q::kCategoryRecord,
                                    [&] { return sets[i](key); },
                                    [&](uint8_t* p, size_t, auto call) {
                                      const int32_t count = n;
                                      std::memcpy(p, &count, 4);
                                      for (int j = 0; j < n; ++j) {
                                        CNX_CategoryRecord rec;
                                        lists[i]->GetAt(j)->ToRecord(rec);
                                        std::memcpy(p + q::kCategoryPushHeader + j * q::kCategoryRecord, &rec,
                                                    sizeof rec);
                                      }
                                      return call();
                                    }));
  }
  first = Keep(first, WithMapping("SetQuillonPhysicalSize", q::kPhysicalSizeBytes,
                                  [&] { return SetQuillonPhysicalSize(key); },
                                  [&](uint8_t* p, size_t n, auto call) {
                                    q::PullPhysicalSize(image, p, n);
                                    return call();
                                  }));
  if (q::StatusNameRecords(image) > 0) {
    first = Keep(first, WithMapping("SetQuillonStatusNames", q::StatusNameBytes(image),
                                    [&] { return SetQuillonStatusNames(key); },
                                    [&](uint8_t* p, size_t n, auto call) {
                                      q::PullStatusNames(image, p, n);
                                      return call();
                                    }));
  }
  int enables[16];
  image.GetLevelEnableMask().ToArray(enables);
  first = Keep(first, SetLevelEnables(enables, key));
  for (int k = 0; k < 16; ++k) {
    first = Keep(first, SetLevelName(k, image.GetLevelName(k), key));
    first = Keep(first, SetLevelColor(k, image.GetLevelColor(k)));
  }
  if (broadcast) PostMessage(HWND_BROADCAST, RegisterWindowMessage(engine::kMsgDBChanged), 0, 0);
  return first;
}

}  // namespace testclient
