#include "tools/testclient/TestDatabase.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/RouterImage.h"
#include "engine/server/QuillonCodec.h"

namespace testclient {

namespace {

// A small deterministic generator (the tests compare exact values).
struct Rng {
  unsigned s;
  unsigned Next() {
    s = s * 1103515245u + 12345u;
    return (s >> 8) & 0xFFFFFF;
  }
};

void Name(char* out, const char* prefix, int i, unsigned salt) {
  // 20 characters: the prefix, the number and filler.
  char text[64];
  std::snprintf(text, sizeof text, "%s%05d%07uABCDEFGHIJKLMNOP", prefix, i % 100000, salt % 10000000u);
  std::memcpy(out, text, 20);
  out[20] = 0;
}

uint64_t Fnv(const uint8_t* p, size_t n, uint64_t h) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

void FillTestDatabase(CRouterImage& image, int n, unsigned seed) {
  Rng rng{seed * 2654435761u + 1};
  image.RemoveAll();
  image.SetLevelCount(16);
  int phys[16];
  for (int k = 0; k < 16; ++k) {
    phys[k] = n > 0 ? n - static_cast<int>(rng.Next() % 4) : 0;
    if (phys[k] < 2) phys[k] = n > 0 ? 2 : 0;
    image.SetPhysicalSourceCount(k, phys[k]);
    image.SetPhysicalDestinationCount(k, phys[k]);
    char name[21];
    Name(name, "L", k, seed);
    image.SetLevelName(k, name);
    image.SetLevelColor(k, rng.Next());
  }
  CNXBitFlag enables(0x0FFF | (seed & 0xF000));
  image.SetLevelEnableMask(enables);
  image.SetLogicalSourceCount(n, phys);
  image.SetLogicalDestinationCount(n, phys);
  for (int i = 0; i < n; ++i) {
    for (int d = 0; d < 2; ++d) {
      CLogicalRouterObject* obj = d == 0 ? static_cast<CLogicalRouterObject*>(image.GetLogicalSource(i))
                                         : image.GetLogicalDestination(i);
      char name[21];
      Name(name, d == 0 ? "S" : "D", i, seed);
      obj->SetName(name);
      int valid[16];
      const unsigned bits = rng.Next();
      for (int k = 0; k < 16; ++k) valid[k] = (bits >> k) & 1;
      valid[0] = 1;
      obj->SetValidLevels(valid);
      for (int k = 0; k < 16; ++k) {
        const unsigned r = rng.Next() % 20;
        int p = static_cast<int>(rng.Next() % static_cast<unsigned>(phys[k]));
        if (r == 0) p = -2;
        if (r == 1 && d == 0) p = -1;
        obj->SetPhysicalIndex(k, p);
      }
      obj->SetIcon(static_cast<int>(rng.Next() % 44) - 1);
      if (d == 0) image.GetLogicalSource(i)->SetStatusLevels(CNXBitFlag(rng.Next() & 0xFFFF));
    }
  }
  const int cats = n > 0 ? 1 + static_cast<int>(seed % 40) : 0;
  for (int i = 0; i < cats; ++i) {
    char name[21];
    Name(name, "C", i, seed);
    image.GetCategoryNames().Add(name);
    Name(name, "I", i, seed + 1);
    image.GetIndexNames().Add(name);
  }
  CNX_StatusNames& st = image.GetStatusNames();
  for (int k = 0; k < 16; ++k) {
    for (int j = 0; j < phys[k]; j += 1 + static_cast<int>(rng.Next() % 3)) {
      char name[21];
      Name(name, "P", j, seed + static_cast<unsigned>(k));
      st.SetName(k, j, name);
      st.SetDirty(k, j, static_cast<int>(rng.Next() & 1));
    }
  }
}

std::string DigestDatabase(const CRouterImage& image) {
  namespace q = engine::quillon;
  uint64_t h = 1469598103934665603ull;
  std::vector<uint8_t> buf;
  auto add = [&](size_t size, auto fill) {
    buf.assign(size, 0);
    fill(buf.data(), buf.size());
    h = Fnv(buf.data(), buf.size(), h);
  };
  add(q::SourceBytes(image), [&](uint8_t* p, size_t n) { q::PullSources(image, p, n); });
  add(q::DestinationBytes(image), [&](uint8_t* p, size_t n) { q::PullDestinations(image, p, n); });
  add(q::CategoryPullBytes(image.GetCategoryNames()),
      [&](uint8_t* p, size_t n) { q::PullCategories(image.GetCategoryNames(), p, n); });
  add(q::CategoryPullBytes(image.GetIndexNames()),
      [&](uint8_t* p, size_t n) { q::PullCategories(image.GetIndexNames(), p, n); });
  add(q::kPhysicalSizeBytes, [&](uint8_t* p, size_t n) { q::PullPhysicalSize(image, p, n); });
  add(q::StatusNameBytes(image), [&](uint8_t* p, size_t n) { q::PullStatusNames(image, p, n); });
  for (int k = 0; k < 16; ++k) {
    const char* name = image.GetLevelName(k);
    h = Fnv(reinterpret_cast<const uint8_t*>(name), std::strlen(name) + 1, h);
    const COLORREF c = image.GetLevelColor(k);
    h = Fnv(reinterpret_cast<const uint8_t*>(&c), sizeof c, h);
  }
  const DWORD mask = image.GetLevelEnableMask().Value();
  h = Fnv(reinterpret_cast<const uint8_t*>(&mask), sizeof mask, h);
  char out[40];
  std::snprintf(out, sizeof out, "%d/%d/%016llx", image.GetSourceCount(), image.GetDestinationCount(),
                static_cast<unsigned long long>(h));
  return out;
}

}  // namespace testclient
