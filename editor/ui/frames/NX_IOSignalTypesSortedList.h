// CNX_IOSignalTypesSortedList: a list of a component's inputs or outputs
// with their signal types. A row's item data points at its code in the
// owning dialog's per-port array: column 0 sorts by port, column 1 by
// signal-type name.
#pragma once

#include "editor/widgets/SortedListCtrl.h"

class CNX_IOSignalTypesSortedList : public CSortedListCtrl {
 public:
  CNX_IOSignalTypesSortedList() : CSortedListCtrl(TRUE) {}
  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;
};
