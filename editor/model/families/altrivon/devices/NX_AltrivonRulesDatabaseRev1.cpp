/*
 * Gives combiner members a stricter placement rule than the base class; AssignFirstSlots reaches
 * it through the PlacementAllowed override, because IsCombinerPlacementAllowed is not virtual and
 * a base reference would pick the base's rule.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabaseRev1.h"

bool CNX_AltrivonRulesDatabaseRev1::IsCombinerPlacementAllowed(const CNX_RouterFrame& frame, int nMatrixType,
                                                               int nFirstSlot, int nOutputBoards,
                                                               int nLogicalOutputBoards, int nStereo) const {
  if (nStereo == 1 && nLogicalOutputBoards < 3) return false;
  if (nOutputBoards > 2 && nLogicalOutputBoards < 2) return false;
  if (nMatrixType == kMultiRate) return false;
  return SlotAllowed(frame, nMatrixType, nFirstSlot);
}
