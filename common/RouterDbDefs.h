// Limits and sentinel values shared by the router database classes, and the
// bounded text copy they all use for their fixed name slots.
#pragma once

#include <cstddef>
#include <cstring>

namespace routerdb {

constexpr int kMaxLevels = 16;          // levels 0 to 15
constexpr int kMaxLogical = 16383;      // logical sources / destinations, indexes 0 to 16382
constexpr int kMaxPhysical = 16383;     // physical inputs / outputs per level
constexpr int kNameLength = 20;         // longest name of a level, object or status
constexpr int kNameSlot = kNameLength + 1;

constexpr int kUnassigned = -2;         // physical index of an unassigned object
constexpr int kPhysicalX = -1;          // physical index "X" of a source

// Copies at most maxChars characters of src (null counts as empty) into dst
// and terminates it; dst must hold maxChars + 1 bytes. Returns the length
// copied.
inline int CopyBounded(char* dst, int maxChars, const char* src) {
  int n = 0;
  if (src != nullptr) {
    while (n < maxChars && src[n] != '\0') ++n;
    std::memcpy(dst, src, static_cast<std::size_t>(n));
  }
  dst[n] = '\0';
  return n;
}

// Length of src, but stops counting at limit + 1 so that over-long texts are
// recognised without scanning them to the end. Null counts as empty.
inline int BoundedLength(const char* src, int limit) {
  if (src == nullptr || limit < 0) return 0;
  return static_cast<int>(strnlen(src, static_cast<std::size_t>(limit) + 1));
}

inline bool IsValidLevel(int level) { return level >= 0 && level < kMaxLevels; }

}  // namespace routerdb
