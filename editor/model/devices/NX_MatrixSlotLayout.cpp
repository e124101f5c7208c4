// The slot layouts of CNX_Matrix: which boards a matrix occupies from its
// first slot on and which input or output each of their ports carries,
// derived from the matrix type and the counts of its size.
#include <algorithm>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_SlotLayout.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

using L = CNX_SlotLayout;

// Writes a layout slot by slot; slots and ports beyond the layout's bounds
// are never written, and a board's port count is cut to the layout's.
class SlotLayoutWriter {
 public:
  explicit SlotLayoutWriter(CNX_SlotLayout& layout) : m_layout(layout) {}

  void SetSlotCount(int n) { m_layout.nSlotCount = std::clamp(n, 0, L::kSlots); }
  void Board(int s, int nKind, int nClass, int nPorts) {
    if (!InSlots(s)) return;
    m_layout.anSlotKind[s] = nKind;
    m_layout.anBoardClass[s] = nClass;
    m_layout.anPortCount[s] = std::clamp(nPorts, 0, L::kPorts);
  }
  void Empty(int s) {
    if (!InSlots(s)) return;
    m_layout.anSlotKind[s] = L::kEmpty;
    m_layout.anPortCount[s] = 0;
  }
  // nCount ports from port nFirst on, numbered from nNumber on.
  void Ports(int s, int nFirst, int nCount, int nSide, int nNumber) {
    if (!InSlots(s)) return;
    const int last = std::min(nFirst + nCount, L::kPorts);
    for (int port = std::max(nFirst, 0); port < last; ++port) {
      m_layout.anPortSide[s][port] = nSide;
      m_layout.anPortNumber[s][port] = nNumber + (port - nFirst);
    }
  }
  int Kind(int s) const { return InSlots(s) ? m_layout.anSlotKind[s] : L::kEmpty; }
  int PortCount(int s) const { return InSlots(s) ? m_layout.anPortCount[s] : 0; }

 private:
  static bool InSlots(int s) { return s >= 0 && s < L::kSlots; }
  CNX_SlotLayout& m_layout;
};

// The boards of an Altrivon frame's analog, SDI and AES matrices, placed one
// after another from slot 0.
class BoardSequence {
 public:
  BoardSequence(SlotLayoutWriter& writer, int nLogicalOutputs) : m_w(writer), m_nOutputs(nLogicalOutputs) {}

  void Empty() { m_w.Empty(m_nSlot++); }
  void Empties(int n) {
    for (int k = 0; k < n; ++k) Empty();
  }
  // An output board of min(outputs - base, limit) ports carrying the
  // outputs from base on; returns that port count (0 when none).
  int Output(int nLimit, int nBase) {
    const int count = std::max(0, std::min(m_nOutputs - nBase, nLimit));
    m_w.Board(m_nSlot, L::kOutputBoard, 1, count);
    m_w.Ports(m_nSlot, 0, count, L::kOutputSide, nBase);
    ++m_nSlot;
    return count;
  }
  // n input boards of 32 ports, numbered on from the last input board.
  void Inputs(int n) {
    for (int k = 0; k < n; ++k) {
      m_w.Board(m_nSlot, L::kInputBoard, 1, 32);
      m_w.Ports(m_nSlot, 0, 32, L::kInputSide, m_nInput);
      m_nInput += 32;
      ++m_nSlot;
    }
  }

 private:
  SlotLayoutWriter& m_w;
  int m_nOutputs;
  int m_nSlot = 0;
  int m_nInput = 0;
};

}  // namespace

void CNX_Matrix::BuildSlotLayoutAltrivon(CNX_SlotLayout& layout) const {
  const CNX_MatrixSize& size = *GetSize();
  const int B = size.GetBoardCount();
  const int LB = size.GetLogicalBoardCount();
  const int IB = size.GetInputBoardCount();
  const int OB = size.GetOutputBoardCount();
  const int LIB = size.GetLogicalInputBoardCount();
  const int LOB = size.GetLogicalOutputBoardCount();
  const bool S = size.IsStereo() != 0;
  const int LI = size.GetLogicalInputs();
  const int LO = size.GetLogicalOutputs();
  SlotLayoutWriter w(layout);
  w.SetSlotCount(B);
  BoardSequence seq(w, LO);
  switch (GetMatrixType()) {
    case 0:  // Analog Video
    case 4: {  // SDI
      if (S) seq.Empty();
      const int first = LOB > 0 ? seq.Output(32, 0) : 0;
      seq.Inputs(LIB);
      seq.Empties(IB - LIB);
      if (LOB > (S ? 2 : 1)) seq.Output(32, first);
      else if (OB > 1) seq.Empty();
      if (S) seq.Empty();
      break;
    }
    case 1:  // Analog Mono Audio
      if (LOB > 0) seq.Output(64, 0);
      seq.Inputs(LIB);
      seq.Empties(IB - LIB);
      if (LOB > 1) seq.Output(64, 64);
      else if (OB > 1) seq.Empty();
      break;
    case 2:  // AES EBU: the third output board goes in front
      if (LOB > 2) seq.Output(32, 64);
      else if (OB > 2) seq.Empty();
      if (LOB > 0) seq.Output(32, 0);
      seq.Inputs(LIB);
      seq.Empties(IB - LIB);
      if (LOB > 1) seq.Output(32, 32);
      else if (OB > 1) seq.Empty();
      if (LOB > 3) seq.Output(32, 96);
      else if (OB > 3) seq.Empty();
      break;
    case 3:  // High Definition: 16 inputs and 16 outputs a board
      for (int s = 0; s < 2 && s < LB; ++s) {
        w.Board(s, L::kOutputBoard, 1, 32);
        w.Ports(s, 0, 16, L::kInputSide, 16 * s);
        w.Ports(s, 16, 16, L::kOutputSide, 16 * s);
      }
      break;
    case 5:    // RS422
    case 8: {  // Data Router: 16 inputs and 16 outputs a combined board
      const int e = LI / 16;
      const int f = LO / 16;
      for (int s = 0; s < B; ++s) {
        w.Empty(s);
        if (s >= LB) continue;
        const int sides = (s < e ? 1 : 0) + (s < f ? 1 : 0);
        w.Board(s, L::kCombinedBoard, 2, 16 * sides);
      }
      int in = 0, out = 0;
      for (int s = 0; s < LB && s < B; ++s) {
        if (w.PortCount(s) == 32) {
          w.Ports(s, 0, 16, L::kInputSide, in);
          w.Ports(s, 16, 16, L::kOutputSide, out);
          in += 16;
          out += 16;
        } else if (w.PortCount(s) == 16 && s < f) {
          w.Ports(s, 0, 16, L::kOutputSide, out);
          out += 16;
        } else if (w.PortCount(s) == 16) {
          w.Ports(s, 0, 16, L::kInputSide, in);
          in += 16;
        }
      }
      break;
    }
    case 6: {  // Analog Stereo Audio: boards of 64
      w.Board(0, L::kOutputBoard, 1, 64);
      for (int s = 1; s < B; ++s) {
        if (s <= LIB) w.Board(s, L::kInputBoard, 1, 64);
        else w.Empty(s);
      }
      if (LOB > 1) w.Board(B - 1, L::kOutputBoard, 1, 64);
      int in = 0, out = 0;
      for (int s = 0; s < B; ++s) {
        if (w.Kind(s) == L::kEmpty) continue;
        if (w.Kind(s) == L::kOutputBoard) {
          w.Ports(s, 0, 64, L::kOutputSide, out);
          if (s < LOB) out += 64;
        } else {
          w.Ports(s, 0, 64, L::kInputSide, in);
          if (w.Kind(s) == L::kInputBoard) in += 64;
        }
      }
      break;
    }
    case 9: {  // Multi-Rate Digital: 16 input and 16 output slots of 8
      w.SetSlotCount(L::kSlots);
      const int e = LI / 8;
      const int f = LO / 8;
      int in = 0, out = 0;
      for (int s = 0; s < 16; ++s) {
        if (s < e) {
          w.Board(s, L::kInputBoard, 1, 8);
          w.Ports(s, 0, 8, L::kInputSide, in);
          in += 8;
        } else {
          w.Empty(s);
        }
      }
      for (int s = 16; s < 32; ++s) {
        if (s < f + 16) {
          w.Board(s, L::kOutputBoard, 1, 8);
          w.Ports(s, 0, 8, L::kOutputSide, out);
          out += 8;
        } else {
          w.Empty(s);
        }
      }
      break;
    }
    default:  // 7, 10, 11: the slot count only
      break;
  }
}

void CNX_Matrix::BuildSlotLayoutMorvessa(CNX_SlotLayout& layout) const {
  const int LI = std::max(0, GetSize()->GetLogicalInputs());
  const int LO = std::max(0, GetSize()->GetLogicalOutputs());
  SlotLayoutWriter w(layout);
  if (LI <= 16 && LO <= 16) {
    BuildSlotLayoutSingleBoard(layout);
    return;
  }
  w.SetSlotCount(2);
  const int a = std::min(LI, 16);
  const int b = std::min(LO, 16);
  w.Board(0, L::kCombinedBoard, 2, a + b);
  w.Ports(0, 0, a, L::kInputSide, 0);
  w.Ports(0, a, b, L::kOutputSide, 0);
  w.Board(1, L::kCombinedBoard, 2, (LI - a) + (LO - b));
  w.Ports(1, 0, LI - a, L::kInputSide, a);
  w.Ports(1, LI - a, LO - b, L::kOutputSide, b);
}

void CNX_Matrix::BuildSlotLayoutSingleBoard(CNX_SlotLayout& layout) const {
  const int LI = std::max(0, GetSize()->GetLogicalInputs());
  const int LO = std::max(0, GetSize()->GetLogicalOutputs());
  SlotLayoutWriter w(layout);
  w.SetSlotCount(1);
  w.Board(0, L::kCombinedBoard, 1, LI + LO);
  w.Ports(0, 0, LI, L::kInputSide, 0);
  w.Ports(0, LI, LO, L::kOutputSide, 0);
}
