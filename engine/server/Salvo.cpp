/*
 * Keeps a salvo's crosspoints in a map ordered by a packed key, with the destination above a
 * four-bit level. Counting and listing rely on that order to meet a destination's levels one after
 * another.
 */
#include "engine/server/Salvo.h"

#include <cstring>

namespace engine {

void CSalvo::SetName(const char* name) {
  std::memset(m_name, 0, sizeof m_name);
  if (name) std::memcpy(m_name, name, strnlen(name, kNameChars));
}

int CSalvo::GetCrosspoint(int level, int destination) const {
  if (!IsValidPlace(level, destination)) return kNone;
  auto it = m_points.find(Key(level, destination));
  return it == m_points.end() ? kNone : it->second;
}

bool CSalvo::HasCrosspoint(int level, int destination) const {
  return IsValidPlace(level, destination) && m_points.count(Key(level, destination)) != 0;
}

bool CSalvo::SetCrosspoint(int level, int destination, int source) {
  if (!IsValidPlace(level, destination) || !IsValidSource(source)) return false;
  m_points[Key(level, destination)] = static_cast<int16_t>(source);
  return true;
}

int CSalvo::GetDestinationCount() const {
  int n = 0;
  // No key shifted right by four can equal UINT32_MAX, so the first entry counts too. Keys 0x50,
  // 0x52 and 0x70 give destinations 5, 5 and 7, and the answer is 2.
  uint32_t last = UINT32_MAX;
  for (const auto& [key, source] : m_points) {
    const uint32_t dst = key >> 4;
    if (dst != last) ++n;
    last = dst;
  }
  return n;
}

std::vector<SalvoCrosspoint> CSalvo::GetCrosspoints() const {
  std::vector<SalvoCrosspoint> out;
  out.reserve(m_points.size());
  for (const auto& [key, source] : m_points)
    out.push_back({static_cast<int>(key & 0xF), static_cast<int>(key >> 4), source});
  return out;
}

void CSalvo::Merge(const CSalvo& other) {
  for (const auto& [key, source] : other.m_points) m_points[key] = source;
}

}  // namespace engine
