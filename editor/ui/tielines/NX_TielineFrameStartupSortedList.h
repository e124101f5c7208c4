// CNX_TielineFrameStartupSortedList: the list of the "Frame Startup Delay"
// dialog: column 0 "Frame" (the frame name, sorted in natural order: "Frame
// 2" before "Frame 10"), column 1 "Delay" (the delay as a number, -1 for
// none). Each row's item data is a CNX_TielineFrameStartupInfo the list
// owns and deletes with the row.
#pragma once

#include "editor/widgets/SortedListCtrl.h"
#include "platform/core/String.h"

class CNX_TielineFrameStartupInfo;

class CNX_TielineFrameStartupSortedList : public CSortedListCtrl {
  DECLARE_DYNAMIC(CNX_TielineFrameStartupSortedList)
 public:
  CNX_TielineFrameStartupSortedList();
  ~CNX_TielineFrameStartupSortedList() override;

  // Appends a row for the info, which the list takes over; the row.
  int AddRow(CNX_TielineFrameStartupInfo* pInfo);
  CNX_TielineFrameStartupInfo* GetRowInfo(int nRow) const;
  // Writes the row's texts again from its info.
  void UpdateRow(int nRow);
  // The text a column shows for a row (the display text of the row).
  static CString GetCellText(const CNX_TielineFrameStartupInfo& info, int nColumn);

  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;
};
