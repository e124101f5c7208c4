#include "common/NX_Crc32.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace routerdb {
namespace {

// Eight tables so that the loop takes eight bytes per step: a full database
// is several megabytes and is checked on every load.
struct Tables {
  std::array<std::array<std::uint32_t, 256>, 8> t{};
  Tables() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (std::size_t i = 0; i < 256; ++i) {
      for (std::size_t s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// The running (inverted) register over the bytes, eight at a time.
std::uint32_t TableCrc(const unsigned char* p, std::size_t size, std::uint32_t crc) {
  const auto& t = GetTables().t;
  while (size >= 8) {
    std::uint32_t lo;
    std::uint32_t hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + 4, 4);
    lo ^= crc;
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
          t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    p += 8;
    size -= 8;
  }
  while (size-- > 0) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
  return crc;
}

#if defined(__x86_64__)

constexpr std::size_t kFoldBlock = 64;

// One 16-byte lane moved forward by the distance its constants stand for.
__attribute__((target("pclmul,sse2"))) inline __m128i FoldLane(__m128i x, __m128i k) {
  return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

__attribute__((target("sse2"))) inline __m128i LoadLane(const unsigned char* q) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
}

// The same register over a multiple of 16 bytes, at least 64, folded four
// blocks of 16 bytes at a time with carry-less multiplication and reduced
// at the end (Barrett): several times the tables' speed on the megabytes of
// a full database. The constants are the powers of x modulo the reflected
// polynomial that the folding distances need.
__attribute__((target("pclmul,sse2"))) std::uint32_t FoldedCrc(const unsigned char* p, std::size_t size,
                                                                std::uint32_t crc) {
  const __m128i k1k2 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
  const __m128i k3k4 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
  const __m128i k5 = _mm_set_epi64x(0, 0x163cd6124LL);
  const __m128i poly = _mm_set_epi64x(0x1f7011641LL, 0x1db710641LL);
  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);

  __m128i x1 = _mm_xor_si128(LoadLane(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = LoadLane(p + 16);
  __m128i x3 = LoadLane(p + 32);
  __m128i x4 = LoadLane(p + 48);
  p += kFoldBlock;
  size -= kFoldBlock;
  while (size >= kFoldBlock) {
    x1 = _mm_xor_si128(FoldLane(x1, k1k2), LoadLane(p));
    x2 = _mm_xor_si128(FoldLane(x2, k1k2), LoadLane(p + 16));
    x3 = _mm_xor_si128(FoldLane(x3, k1k2), LoadLane(p + 32));
    x4 = _mm_xor_si128(FoldLane(x4, k1k2), LoadLane(p + 48));
    p += kFoldBlock;
    size -= kFoldBlock;
  }
  x1 = _mm_xor_si128(FoldLane(x1, k3k4), x2);
  x1 = _mm_xor_si128(FoldLane(x1, k3k4), x3);
  x1 = _mm_xor_si128(FoldLane(x1, k3k4), x4);
  while (size >= 16) {
    x1 = _mm_xor_si128(FoldLane(x1, k3k4), LoadLane(p));
    p += 16;
    size -= 16;
  }
  // 128 bits to 64, then to 32 more, then the reduction to the register.
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 4), _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), k5, 0x00));
  __m128i t = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask32), poly, 0x10), mask32);
  t = _mm_xor_si128(_mm_clmulepi64_si128(t, poly, 0x00), x1);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(t, 4)));
}

bool HasCarrylessMultiply() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
  return has;
}

#endif

}  // namespace

std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc) {
  const auto* p = static_cast<const unsigned char*>(data);
  crc = ~crc;
#if defined(__x86_64__)
  if (size >= kFoldBlock && HasCarrylessMultiply()) {
    const std::size_t folded = size & ~static_cast<std::size_t>(15);
    crc = FoldedCrc(p, folded, crc);
    p += folded;
    size -= folded;
  }
#endif
  return ~TableCrc(p, size, crc);
}

std::uint32_t Crc32ByTables(const void* data, std::size_t size, std::uint32_t crc) {
  return ~TableCrc(static_cast<const unsigned char*>(data), size, ~crc);
}

}  // namespace routerdb
