// CNX_GPI_Interface: the GPI table of the shared section, 16 groups of 40
// states that every process reads directly. A change is told to the client
// windows with "GPI_Changed" (wParam the group, lParam the index in its low
// word and the state in its high word); the engine host sends it, since it
// alone knows the windows (SetGpiState goes through it).
#pragma once

#include "platform/core/WinTypes.h"

namespace engine {

inline constexpr const char kMsgGpiChanged[] = "GPI_Changed";

class CNX_GPI_Interface {
 public:
  static constexpr int kGroups = 16;
  static constexpr int kPerGroup = 40;
  static constexpr int kMaxState = 0xFFFF;

  static bool IsValid(int group, int index) {
    return group >= 0 && group < kGroups && index >= 0 && index < kPerGroup;
  }

  // The state (0-65535); -2 for a group or index out of range, -6 when the
  // shared section cannot be had.
  int GetState(int group, int index) const;
  // 1 when the state changed, 0 when it already had that value, -2 for a
  // value out of range, -6 without the shared section.
  int SetState(int group, int index, int state);
  // Copies one group's 40 states; -2 for a group out of range.
  int GetGroup(int group, int states[kPerGroup]) const;
  // Every state back to 0.
  void Clear();

  // lParam of "GPI_Changed".
  static LPARAM PackChange(int index, int state) {
    return static_cast<LPARAM>((static_cast<uint32_t>(state & 0xFFFF) << 16) |
                               static_cast<uint32_t>(index & 0xFFFF));
  }
  static int ChangeIndex(LPARAM lParam) { return static_cast<int>(static_cast<uint32_t>(lParam) & 0xFFFF); }
  static int ChangeState(LPARAM lParam) {
    return static_cast<int>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
  }
};

}  // namespace engine
