// CStravelMatrixRGBShareInputGUI: the shared-input picture whose blocks
// only resize across: the left and right handles alone are drawn and
// active, and the outputs cannot be dragged.
#pragma once

#include "editor/ui/families/stravel/StravelMatrixShareInputGUI.h"

class CStravelMatrixRGBShareInputGUI : public CStravelMatrixShareInputGUI {
 protected:
  bool HandleShown(int nZone) const override { return nZone == kZoneLeft || nZone == kZoneRight; }
  bool DragOutputs(int, int, CPoint, int) override { return false; }
  int NumberFontWidth(const CRect&) const override { return 0; }
  int NumberFontHeight(const CRect& block) const override { return 2 * (block.Width() / 10); }
};
