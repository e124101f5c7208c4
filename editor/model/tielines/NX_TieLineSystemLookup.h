// CNX_TieLineSystemLookup: how the tie-line configuration file of a frame
// learns the settings of the combiner system the frame belongs to. The
// device list's side (above the tie lines) finds the combiner system by
// its ID and copies the values the file carries into a
// CNX_TieLineFileSystem.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// The combiner-system values of the "G:", "H: ", "X:", "N:" and "M:" lines.
struct CNX_TieLineFileSystem {
  int nSystemID = -1;
  int nNumSources = 0;        // "CombNumSources"
  int nNumDests = 0;          // "CombNumDests"
  int nLevel = 0;             // "CombLevel"
  int nFirstSource = 0;       // "CombFirstSource"
  int nMinCost = 0;           // "MinCost"
  int nFirstDest = 0;         // "CombFirstDest"
  int nStartingSourceOffset = 0;
  int nStartingDestOffset = 0;
  int nFrameType = 0;         // "CombFrameType"
  int nHasGoldComb = 0;       // "CombHasGoldComb"
  int nHasDualOutput = 0;     // "CombHasDualOutput"
  std::vector<int> primaryFrames;   // "CombNumPrimFrames" IDs in order
  std::vector<int> combinerFrames;  // "CombNumCombFrames" IDs in order
  CString strName;            // as held; an empty name is written "New System"
};

class CNX_TieLineSystemLookup {
 public:
  virtual ~CNX_TieLineSystemLookup() = default;
  // Fills the values of the combiner system with that ID; FALSE when the
  // device list holds none.
  virtual BOOL FindCombinerSystem(int nSystemID, CNX_TieLineFileSystem& system) const = 0;
};
