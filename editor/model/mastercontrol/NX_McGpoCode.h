// CNX_McGpoCode: the GPO function codes of the machine commands of the
// frame's sources, and back. Every source owns seven consecutive codes,
// offset Play 0, Stop 1, FF 2, Rew 3, Cue 4, Mark 5, Blank 6, while its
// stored commands run Play, Stop, Cue, Mark, Blank, Rew, FF
// (McMachineCommand). Primary input i (0-15) owns 77 + 7i, key source k
// (0-3) 189 + 7k, audio over r (0-7) 217 + 7r, the audio-over preview
// 294. The virtual keyer lines of key source 0 take slots 7 to 10: GPO 275
// (7), GPI 115 (8), GPO 276 (9), GPI 116 (10).
#pragma once

class CNX_McGpoCode {
 public:
  enum Block { kNone = 0, kPrimaryInput, kKeySource, kAudioOver, kPreview };
  static constexpr int kPrimaryInputBase = 77;
  static constexpr int kKeySourceBase = 189;
  static constexpr int kAudioOverBase = 217;
  static constexpr int kPreviewBase = 294;

  // The offset in a source's seven codes of a stored command slot (0-6),
  // and back; -1 outside 0-6.
  static int OffsetOfSlot(int nSlot);
  static int SlotOfOffset(int nOffset);
  // The code of a source's stored command slot (0-6); -1 for a source or
  // slot outside its block. The preview has source 0.
  static int Encode(Block block, int nSource, int nSlot);
  // The block, source and stored slot of a machine-command code (77-272,
  // 294-300); the virtual keyer codes 115, 116, 275 and 276 give key source
  // 0 with slots 8, 10, 7 and 9. False (and kNone) for any other code.
  static bool Decode(int nCode, Block& block, int& nSource, int& nSlot);
};
