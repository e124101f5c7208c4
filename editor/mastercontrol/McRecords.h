// Packed records of the master-control devices, byte for byte as the frames
// and panels hold them and as the editor stores them. Addresses hold the
// first octet in the lowest byte (172.16.10.210 is the bytes AC 10 0A D2).
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// One entry of a network table (48 bytes).
struct McNetworkEntry {
  std::uint32_t address;
  char shortName[9];  // stored and transferred, never shown
  char hostName[33];
  std::uint8_t reserved[2];
};

// One master-control frame assigned to a panel (40 bytes).
struct McAssignedFrame {
  std::uint32_t address;
  char name[33];
  std::uint8_t state;  // 0 unassigned, 1 primary, 2 secondary, 3 not valid
  std::uint8_t reserved[2];
};
#pragma pack(pop)

static_assert(sizeof(McNetworkEntry) == 48, "McNetworkEntry is 48 bytes");
static_assert(sizeof(McAssignedFrame) == 40, "McAssignedFrame is 40 bytes");
