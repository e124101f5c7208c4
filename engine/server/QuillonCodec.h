// The byte layouts of the twelve bulk calls ("REPMMF_...Quillon..."), read
// and written against the host's router image. All numbers are 32-bit
// little-endian; texts are single-byte and end inside fixed fields.
//
//   sources        count x 220: name[24], physical[16] at 24, valid[16] at
//                  88, status levels[16] at 152, icon at 216
//   destinations   count x 156: the same first 152 bytes, icon at 152
//   categories     pull: count x 28 (id, name[24]); push: count at 0,
//                  bytes 4-111 unused, record i at 112 + 28 i
//   physical size  128: 16 physical source counts, 16 destination counts
//   status names   c x 400 (c = the largest physical source count): name of
//                  input j on level k at 21 k, edited flag at 336 + 4 k
//
// A push is checked whole before anything changes: the mapping must hold
// the records its count asks for, counts and ids must be in range, and
// physical indexes must be -2 (or -1, "X", on sources) or a real input. A
// refused push leaves the image as it was. Text fields get a terminator
// whatever the bytes hold.
#pragma once

#include <cstddef>
#include <cstdint>

class CRouterImage;
class CNX_CategoryNameManager;

namespace engine::quillon {

constexpr std::size_t kSourceRecord = 220;
constexpr std::size_t kDestinationRecord = 156;
constexpr std::size_t kCategoryRecord = 28;
constexpr std::size_t kCategoryPushHeader = 112;
constexpr std::size_t kPhysicalSizeBytes = 128;
constexpr std::size_t kStatusRecord = 400;

// Bytes each mapping needs for the image as it is.
std::size_t SourceBytes(const CRouterImage& image);
std::size_t DestinationBytes(const CRouterImage& image);
std::size_t CategoryPullBytes(const CNX_CategoryNameManager& names);
std::size_t StatusNameBytes(const CRouterImage& image);
// The largest physical source count over the 16 levels.
int StatusNameRecords(const CRouterImage& image);

// Pulls fill the buffer from the image; 0, or -2 when the buffer is too
// small for what the image holds (nothing is written then).
int PullSources(const CRouterImage& image, std::uint8_t* data, std::size_t size);
int PullDestinations(const CRouterImage& image, std::uint8_t* data, std::size_t size);
int PullCategories(const CNX_CategoryNameManager& names, std::uint8_t* data, std::size_t size);
int PullPhysicalSize(const CRouterImage& image, std::uint8_t* data, std::size_t size);
int PullStatusNames(const CRouterImage& image, std::uint8_t* data, std::size_t size);

// Pushes read the buffer into the image; 0, or -2 when the buffer is
// refused (the image is unchanged then). Sources and destinations take as
// many records as the image has objects (the count is set first).
int PushSources(const std::uint8_t* data, std::size_t size, CRouterImage& image);
int PushDestinations(const std::uint8_t* data, std::size_t size, CRouterImage& image);
int PushCategories(const std::uint8_t* data, std::size_t size, CNX_CategoryNameManager& names);
int PushPhysicalSize(const std::uint8_t* data, std::size_t size, CRouterImage& image);
int PushStatusNames(const std::uint8_t* data, std::size_t size, CRouterImage& image);

}  // namespace engine::quillon
