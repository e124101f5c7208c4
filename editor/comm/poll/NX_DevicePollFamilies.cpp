/*
 * Maps family codes 1 to 5 to borrowed operation objects; slot 0 stays empty.
 */
#include "editor/comm/poll/NX_DevicePollFamilies.h"

#include <array>

namespace {

std::array<CNX_PollFamily*, 6>& Registry() {
  // Built on first use, so a registration during static initialisation finds a null-filled table.
  static std::array<CNX_PollFamily*, 6> registry{};
  return registry;
}

}  // namespace

void CNX_PollFamily::Register(int nCode, CNX_PollFamily* pOperations) {
  if (nCode >= kAltrivon && nCode <= kStravel) Registry()[static_cast<std::size_t>(nCode)] = pOperations;
}

CNX_PollFamily* CNX_PollFamily::Find(int nCode) {
  if (nCode < kAltrivon || nCode > kStravel) return nullptr;
  return Registry()[static_cast<std::size_t>(nCode)];
}
