// CNX_MorvessaSrcTimingSortedList: the clean-switch page's timing list, one
// row per matrix input. Its rows' data are CNX_MorvessaSourceTiming
// records owned by the page; header clicks sort them by the column's value
// (level names byte by byte).
#pragma once

#include "editor/widgets/SortedListCtrl.h"
#include "platform/core/String.h"

class CNX_MorvessaSourceTiming;

class CNX_MorvessaSrcTimingSortedList : public CSortedListCtrl {
  DECLARE_DYNAMIC(CNX_MorvessaSrcTimingSortedList)
 public:
  enum Column {
    kAvailability = 0, kLevel, kLevelInput, kSource, kVerticalTime, kHorizontalTime, kInTime, kSignal, kColumnCount
  };

  CNX_MorvessaSrcTimingSortedList();

  // The text a column shows for a row.
  static CString GetCellText(const CNX_MorvessaSourceTiming& row, int nColumn);
  // Adds a row at the end; the item's index.
  int AddRow(CNX_MorvessaSourceTiming* pRow);
  // Writes an item's texts again from its row.
  void UpdateRow(int nItem);
  void UpdateAllRows();
  CNX_MorvessaSourceTiming* GetRow(int nItem) const;

  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;
};
