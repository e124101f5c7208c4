// CStravelMatrixShareInputGUI: the slot-map picture of partitions that
// share inputs. Outputs are split down the diagonal as in the contiguous
// picture; each block starts at its partition's lowest input, and its
// input sides grow or shrink the partition over the matrix's input list
// rather than trading with a neighbour.
#pragma once

#include "editor/ui/families/stravel/StravelMatrixContiguousGUI.h"

class CStravelMatrixShareInputGUI : public CStravelMatrixContiguousGUI {
 public:
  CStravelMatrixShareInputGUI();

  // The partition's input entry of the smallest (largest) board, then
  // port: its place in the partition's list, -1 when it has none.
  static int FindLowestInput(const CMatrixDisplayInfo& partition);
  static int FindHighestInput(const CMatrixDisplayInfo& partition);

 protected:
  double BlockLeft(const CMatrixDisplayInfo& partition, double running) const override;
  bool DragInputs(int nZone, int nPartition, CPoint point, int nStep) override;
  int NumberFontWidth(const CRect& block) const override;
  int NumberFontHeight(const CRect& block) const override;
  bool FillsPickId() const override { return false; }
  // The place of the partition's input entry in the matrix's list.
  int MatrixPosition(const CMatrixDisplayInfo& partition, int nEntry) const;
};
