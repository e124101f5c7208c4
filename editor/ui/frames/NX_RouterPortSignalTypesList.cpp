/*
 * Orders port rows through the shared row comparison, with column 3 holding the names.
 */
#include "editor/ui/frames/NX_RouterPortSignalTypesList.h"

#include "editor/ui/frames/SignalTypeRows.h"

int CNX_RouterPortSignalTypesList::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  return signaltypes::CompareRows(lParam1, lParam2, GetSortColumn(), IsSortAscending(), 3);
}
