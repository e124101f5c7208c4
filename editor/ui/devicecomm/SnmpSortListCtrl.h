// CSnmpSortListCtrl: the trap destinations of an SNMP agent configuration
// as a sortable report list: "Address" (with ":port"), "Timeout", "Retry",
// "Community" and "Version". Each row's item data is a destination of the
// configuration (not owned). The list has no text call-backs: a row's cells
// are written from its destination whenever the row is made or redrawn.
#pragma once

#include "editor/widgets/SortedListCtrl.h"
#include "platform/core/String.h"

class CSNMPData;
class CTrapAddress;

class CSnmpSortListCtrl : public CSortedListCtrl {
  DECLARE_DYNAMIC(CSnmpSortListCtrl)
 public:
  enum Column { kColAddress = 0, kColTimeout, kColRetry, kColCommunity, kColVersion, kColCount };

  CSnmpSortListCtrl();

  void SetData(CSNMPData* pData) { m_pData = pData; }
  CSNMPData* GetData() const { return m_pData; }

  // A cell's text for a destination (the community "---" while the list
  // has no data).
  CString GetCellText(const CTrapAddress& trap, int nColumn) const;
  // Appends a row for the destination; its index.
  int AppendRow(CTrapAddress* pTrap);
  // Writes a row's cells from its destination again.
  void RedrawRow(int nItem);
  void RedrawAllRows();
  CTrapAddress* GetTrap(int nItem) const;

  // The order of two rows' destinations in the sort column.
  int CompareItems(LPARAM lParam1, LPARAM lParam2) override;

 private:
  CSNMPData* m_pData = nullptr;
};
