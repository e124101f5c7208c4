// CRC-32 (the common reflected polynomial 0xEDB88320) over a block; the
// database and salvo files end with it so that a torn or altered file is
// refused rather than half read.
#pragma once

#include <cstddef>
#include <cstdint>

namespace routerdb {

// Continues a running CRC (start with 0). Long blocks are folded with the
// processor's carry-less multiply where it has one.
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);
// The same through the lookup tables alone, on every processor (the tests
// hold the folded path to it).
std::uint32_t Crc32ByTables(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace routerdb
