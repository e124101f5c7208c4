/*
 * Translates a take's logical numbers to physical ones through the router image, one level at a
 * time. The level-set form repeats that lookup for each requested bit.
 */
#include "common/TakeCrosspoint.h"

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterDbDefs.h"
#include "common/RouterImage.h"

bool FindTakeCrosspoint(const CRouterImage& image, int level, int destination, int source,
                        int* physicalDestination, int* physicalSource) {
  if (!routerdb::IsValidLevel(level) || source < -1) return false;
  const CLogicalDestination* dst = image.GetLogicalDestination(destination);
  if (!dst || !dst->IsValidOnLevel(level)) return false;
  const int pd = dst->GetPhysicalIndex(level);
  if (pd < 0) return false;
  int ps = -1;
  if (source >= 0) {
    const CLogicalSource* src = image.GetLogicalSource(source);
    if (!src || !src->IsValidOnLevel(level)) return false;
    const int p = src->GetPhysicalIndex(level);
    // Unassigned fails the take; any other negative number passes and leaves ps at -1, a
    // disconnect.
    if (p == routerdb::kUnassigned) return false;
    if (p >= 0) ps = p;
  }
  // Written only on success, so a failed call leaves the caller's values untouched; either pointer
  // may be null.
  if (physicalDestination) *physicalDestination = pd;
  if (physicalSource) *physicalSource = ps;
  return true;
}

std::uint16_t TakeCrosspointLevels(const CRouterImage& image, std::uint16_t levels, int destination, int source) {
  std::uint16_t out = 0;
  // Bits at or above kMaxLevels are dropped.
  for (int k = 0; k < routerdb::kMaxLevels; ++k)
    if ((levels & (1u << k)) && FindTakeCrosspoint(image, k, destination, source, nullptr, nullptr))
      out = static_cast<std::uint16_t>(out | (1u << k));
  return out;
}
