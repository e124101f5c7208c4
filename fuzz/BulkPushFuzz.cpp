// The engine host's reading of a caller's bulk mapping: the first byte picks
// the push (sources, destinations, category names, physical size, status
// names), the rest is the mapping, read into an image of 8 inputs, outputs,
// sources and destinations per level; what was taken is pulled back out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/RouterImage.h"
#include "engine/server/QuillonCodec.h"

namespace q = engine::quillon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  CRouterImage image;
  for (int k = 0; k < 16; ++k) {
    image.SetPhysicalSourceCount(k, 8);
    image.SetPhysicalDestinationCount(k, 8);
  }
  image.SetLogicalSourceCount(8);
  image.SetLogicalDestinationCount(8);
  const std::uint8_t* mapping = data + 1;
  const std::size_t bytes = size - 1;
  switch (data[0] % 5) {
    case 0: q::PushSources(mapping, bytes, image); break;
    case 1: q::PushDestinations(mapping, bytes, image); break;
    case 2: q::PushCategories(mapping, bytes, image.GetCategoryNames()); break;
    case 3: q::PushPhysicalSize(mapping, bytes, image); break;
    default: q::PushStatusNames(mapping, bytes, image); break;
  }
  std::vector<std::uint8_t> out(q::SourceBytes(image) + q::StatusNameBytes(image) + q::kPhysicalSizeBytes +
                                q::CategoryPullBytes(image.GetCategoryNames()) + q::DestinationBytes(image));
  q::PullSources(image, out.data(), out.size());
  q::PullDestinations(image, out.data(), out.size());
  q::PullCategories(image.GetCategoryNames(), out.data(), out.size());
  q::PullPhysicalSize(image, out.data(), out.size());
  q::PullStatusNames(image, out.data(), out.size());
  return 0;
}
