// CNX_RouterPortSignalTypesList: the port list of "Edit Port Signal
// Types". A row's item data points at the port's code in the dialog's
// per-port array: columns 0-2 (port, source, destination) sort by port,
// column 3 by signal-type name.
#pragma once

#include "editor/widgets/SortedListCtrl.h"

class CNX_RouterPortSignalTypesList : public CSortedListCtrl {
 public:
  CNX_RouterPortSignalTypesList() : CSortedListCtrl(TRUE) {}
  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;
};
