// CSortedHeaderCtrl: the header of the editor's sorted lists. It keeps the
// sort column and direction of its list and draws an arrow in the sorted
// column's item.
#pragma once

#include "platform/ui/HeaderCtrl.h"

// A header whose sorted column is owner-drawn with an up or down arrow.
class CSortedHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CSortedHeaderCtrl)

 public:
  CSortedHeaderCtrl();
  ~CSortedHeaderCtrl() override;

  // Records the column and direction, makes that item owner-drawn (for
  // good: a column sorted once stays owner-drawn) and repaints the header.
  // Returns the previous sort column.
  int SetSortImage(int nColumn, BOOL bAscending);
  // -1 when no column is sorted.
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL IsSortAscending() const { return m_bSortAscending; }

  // The width the column's item needs to show its whole text beside the
  // arrow, in the header's font (its own, else its list's, else the
  // program's): the text, its inset on both sides and the arrow's room.
  int GetSortedItemWidth(int nColumn) const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  int m_nSortColumn = -1;
  BOOL m_bSortAscending = TRUE;
};
