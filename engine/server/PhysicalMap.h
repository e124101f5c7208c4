// CPhysicalMap: the way back from the router's physical numbers to the
// logical objects of the image, per level. A report names a physical output
// and input; every logical destination valid on the level and mapped to the
// output shows it, and the source it shows is the lowest-numbered logical
// source valid on the level with that input (-1 when none). Built from the
// image in one pass, so that a poll of a whole level costs one lookup per
// line instead of a walk over every object.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/EngineCodes.h"

class CRouterImage;

namespace engine {

class CPhysicalMap {
 public:
  CPhysicalMap() = default;

  void Build(const CRouterImage& image);

  // Logical destinations (ascending) on the physical output; empty when
  // none or out of range.
  std::span<const std::int32_t> Destinations(int level, int physical) const;
  // Logical sources (ascending) on the physical input.
  std::span<const std::int32_t> Sources(int level, int physical) const;
  // The lowest logical source on the physical input; -1 when none.
  int LowestSource(int level, int physical) const;

 private:
  // Objects grouped by physical number: the entries of number p are
  // list[offsets[p] .. offsets[p + 1]).
  struct Groups {
    std::vector<std::int32_t> offsets;
    std::vector<std::int32_t> list;
    std::span<const std::int32_t> Of(int physical) const;
  };
  template <class GetObject>
  static void Group(Groups& g, int count, int level, GetObject get);

  Groups m_destinations[kLevels];
  Groups m_sources[kLevels];
};

}  // namespace engine
