// CNX_SlotLayout: the boards a matrix occupies in its frame, from the
// matrix's first slot on, as the router service records them: per slot the
// kind of board (-1 empty, 0 output board, 1 input board, 2 combined input
// and output board), the board's class (1 or 2, the variant the service
// records), its port count, and per port whether it carries a matrix input
// (1) or output (2) and which one. Slot s is frame slot first slot + s. The
// caller resets it; CNX_Matrix fills it (BuildSlotLayoutAltrivon ...), never
// beyond 32 slots of 128 ports.
#pragma once

struct CNX_SlotLayout {
  static constexpr int kSlots = 32;
  static constexpr int kPorts = 128;
  static constexpr int kEmpty = -1;
  static constexpr int kOutputBoard = 0;
  static constexpr int kInputBoard = 1;
  static constexpr int kCombinedBoard = 2;
  static constexpr int kInputSide = 1;
  static constexpr int kOutputSide = 2;

  int nSlotCount = 0;
  int anSlotKind[kSlots] = {};
  int anBoardClass[kSlots] = {};
  int anPortCount[kSlots] = {};
  int anPortSide[kSlots][kPorts] = {};
  int anPortNumber[kSlots][kPorts] = {};

  // Every value 0.
  void Reset() { *this = CNX_SlotLayout(); }
};
