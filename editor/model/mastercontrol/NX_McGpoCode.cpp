#include "editor/model/mastercontrol/NX_McGpoCode.h"

namespace {

// Stored slot (Play, Stop, Cue, Mark, Blank, Rew, FF) to offset.
constexpr int kOffsets[7] = {0, 1, 4, 5, 6, 3, 2};

struct BlockRange {
  CNX_McGpoCode::Block block;
  int base;
  int sources;
};

constexpr BlockRange kBlocks[] = {
    {CNX_McGpoCode::kPrimaryInput, CNX_McGpoCode::kPrimaryInputBase, 16},
    {CNX_McGpoCode::kKeySource, CNX_McGpoCode::kKeySourceBase, 4},
    {CNX_McGpoCode::kAudioOver, CNX_McGpoCode::kAudioOverBase, 8},
    {CNX_McGpoCode::kPreview, CNX_McGpoCode::kPreviewBase, 1},
};

// The virtual keyer lines of key source 0: code and slot.
constexpr int kVirtualKeyer[4][2] = {{275, 7}, {115, 8}, {276, 9}, {116, 10}};

}  // namespace

int CNX_McGpoCode::OffsetOfSlot(int nSlot) { return nSlot >= 0 && nSlot < 7 ? kOffsets[nSlot] : -1; }

int CNX_McGpoCode::SlotOfOffset(int nOffset) {
  for (int nSlot = 0; nSlot < 7; ++nSlot)
    if (kOffsets[nSlot] == nOffset) return nSlot;
  return -1;
}

int CNX_McGpoCode::Encode(Block block, int nSource, int nSlot) {
  for (const BlockRange& range : kBlocks)
    if (range.block == block) {
      if (nSource < 0 || nSource >= range.sources || OffsetOfSlot(nSlot) < 0) return -1;
      return range.base + 7 * nSource + OffsetOfSlot(nSlot);
    }
  return -1;
}

bool CNX_McGpoCode::Decode(int nCode, Block& block, int& nSource, int& nSlot) {
  block = kNone;
  nSource = 0;
  nSlot = 0;
  for (const auto& line : kVirtualKeyer)
    if (line[0] == nCode) {
      block = kKeySource;
      nSlot = line[1];
      return true;
    }
  for (const BlockRange& range : kBlocks)
    if (nCode >= range.base && nCode < range.base + 7 * range.sources) {
      block = range.block;
      nSource = (nCode - range.base) / 7;
      nSlot = SlotOfOffset((nCode - range.base) % 7);
      return true;
    }
  return false;
}
