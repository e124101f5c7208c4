// CNX_MorvessaSignalListCtrl: the list of the Morvessa signal-type pages
// (bypass, reclocker, cable equalisation, slew rate): one row per source or
// destination, its data a pointer into the page's array of per-row values.
// Column 0 sorts by row order; column 1 by the value, or by the value's
// signal-type name (ignoring case) when the rate-name flag is set.
#pragma once

#include "editor/widgets/SortedListCtrl.h"

class CNX_MorvessaSignalListCtrl : public CSortedListCtrl {
  DECLARE_DYNAMIC(CNX_MorvessaSignalListCtrl)
 public:
  CNX_MorvessaSignalListCtrl();
  ~CNX_MorvessaSignalListCtrl() override;

  // Returns the flag.
  BOOL SetRateNameSort(BOOL bOn) { return m_bRateNames = bOn ? TRUE : FALSE; }
  BOOL GetRateNameSort() const { return m_bRateNames; }
  // The names the values sort by when the rate-name flag is set, in place
  // of the signal-type names (a page whose values are reclocker rates).
  void SetValueNames(const char* (*pNames)(int)) { m_pNames = pNames; }

  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;

 private:
  BOOL m_bRateNames = FALSE;
  const char* (*m_pNames)(int) = nullptr;
};
