// StravelNewMatrix: what "Add Matrix" gives the matrix page's row builders
// (name, type, format, modules, plug-ins, slots, level, offsets, audio
// choices). The page also fills one itself when a format change or a new
// Pallasto input calls for a Pallasto row, without showing the dialog.
#pragma once

#include <vector>

#include "platform/core/String.h"

struct StravelNewMatrix {
  // Matrix types of the "Matrix Type:" list.
  enum { kWideband = 1, kTdm = 2, kMultiView = 4 };
  // Audio types of the "Audio Type:" list.
  enum { kNoAudio = 0, kMono = 1, kStereo = 2 };

  CString strName;
  int nFormat = 9;
  int nMatrixType = 0;
  int nInputModule = 1;
  int nOutputModule = 2;
  // "MultiView": the multiviewer's extension module; else 0.
  int nSecondOutputModule = 0;
  std::vector<WORD> inputSlots;
  std::vector<WORD> outputSlots;
  int nLevel = 0;
  int nPhysicalInputs = 0;
  int nPhysicalOutputs = 0;
  int nInputOffset = 0;
  int nOutputOffset = 0;
  int nLinkMonitor = 0;
  int nAudioType = kNoAudio;
  std::vector<WORD> inputPlugins;
  std::vector<WORD> outputPlugins;
  int nPallastoModules = 0;
  // Stereo pairs (1-8) or mono channels (1-16) per device.
  int nIndependent = 1;
  int nBreakAudio = 0;
  int nBreakPairs = 0;
  int nBreakChannels = 0;
};

namespace stravelplugins {
// The audio (mux/demux) options: ProductIds 3, 4, 6 and 7.
bool HasAudioOption(const std::vector<WORD>& ids);
// The analog-video (double density) option: ProductId 1.
bool HasAnalogVideoOption(const std::vector<WORD>& ids);
}  // namespace stravelplugins
