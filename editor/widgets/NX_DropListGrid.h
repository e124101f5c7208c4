// What the grid drop lists need of the grid whose cell they edit. The
// logical database grids implement it; the lists know the grid only
// through it.
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

class CNX_DropListGrid {
 public:
  // Notification code of a chosen drop-list item.
  static constexpr long kDropListSelect = 101;

  virtual ~CNX_DropListGrid() = default;
  // The cell type's notification (code, and the chosen index as its
  // parameter); non-zero lets the list write the item's text into the cell.
  virtual int OnCellTypeNotify(long nTypeID, int nCol, long nRow, long nMsg, long nParam) = 0;
  // Reads the cell, sets its text, stores it back and redraws it.
  virtual void SetCellText(int nCol, long nRow, LPCSTR lpszText) = 0;
  // The grid's cell area: the parent of the lists, repainted when one closes.
  virtual CWnd* GetCellArea() = 0;
};
