/*
 * Build sorts the image's logical objects into groups by physical number, separately for sources
 * and destinations on each level, and the lookups then return slices of those groups. The slices
 * point into the map's own lists, so they hold only until the next Build or the end of the map.
 * Build must run again after the image's mappings change, since the map keeps no link to the
 * image.
 */
#include "engine/server/PhysicalMap.h"

#include "common/RouterImage.h"

namespace engine {

std::span<const std::int32_t> CPhysicalMap::Groups::Of(int physical) const {
  // Also covers a map not built yet, whose offsets are empty.
  if (physical < 0 || static_cast<std::size_t>(physical) + 1 >= offsets.size()) return {};
  const std::size_t b = static_cast<std::size_t>(offsets[static_cast<std::size_t>(physical)]);
  const std::size_t e = static_cast<std::size_t>(offsets[static_cast<std::size_t>(physical) + 1]);
  return std::span<const std::int32_t>(list.data() + b, e - b);
}

// A counting sort by physical number keeps each group in ascending logical
// order, which is what the lowest-source rule needs.
template <class GetObject>
void CPhysicalMap::Group(Groups& g, int count, int level, GetObject get) {
  g.offsets.assign(static_cast<std::size_t>(kMaxPhysical) + 1, 0);
  g.list.clear();
  std::vector<std::int32_t> phys(static_cast<std::size_t>(count), -1);
  int mapped = 0;
  for (int i = 0; i < count; ++i) {
    const CLogicalRouterObject* obj = get(i);
    if (!obj || !obj->IsValidOnLevel(level)) continue;
    const int p = obj->GetPhysicalIndex(level);
    if (p < 0 || p >= kMaxPhysical) continue;
    phys[static_cast<std::size_t>(i)] = p;
    // Counted one slot up, so that the running sum turns counts into start positions. With objects
    // 0, 1, 2 on numbers 5, 3, 5, offsets 3 to 6 become 0, 1, 1, 3 and the list becomes 1, 0, 2.
    ++g.offsets[static_cast<std::size_t>(p) + 1];
    ++mapped;
  }
  for (int p = 0; p < kMaxPhysical; ++p)
    g.offsets[static_cast<std::size_t>(p) + 1] += g.offsets[static_cast<std::size_t>(p)];
  g.list.resize(static_cast<std::size_t>(mapped));
  // A moving copy of the starts; offsets itself must stay unchanged for Of.
  std::vector<std::int32_t> fill(g.offsets.begin(), g.offsets.end() - 1);
  for (int i = 0; i < count; ++i) {
    const int p = phys[static_cast<std::size_t>(i)];
    if (p >= 0) g.list[static_cast<std::size_t>(fill[static_cast<std::size_t>(p)]++)] = i;
  }
}

void CPhysicalMap::Build(const CRouterImage& image) {
  for (int k = 0; k < kLevels; ++k) {
    Group(m_destinations[k], image.GetDestinationCount(), k,
          [&](int i) -> const CLogicalRouterObject* { return image.GetLogicalDestination(i); });
    Group(m_sources[k], image.GetSourceCount(), k,
          [&](int i) -> const CLogicalRouterObject* { return image.GetLogicalSource(i); });
  }
}

std::span<const std::int32_t> CPhysicalMap::Destinations(int level, int physical) const {
  if (level < 0 || level >= kLevels) return {};
  return m_destinations[level].Of(physical);
}

std::span<const std::int32_t> CPhysicalMap::Sources(int level, int physical) const {
  if (level < 0 || level >= kLevels) return {};
  return m_sources[level].Of(physical);
}

int CPhysicalMap::LowestSource(int level, int physical) const {
  const auto s = Sources(level, physical);
  return s.empty() ? -1 : s.front();
}

}  // namespace engine
