// CNX_EditLogicalDestinationGrid: the logical grid of the destinations page
// (help topic 714): at least 1 destination, at most 16383.
#pragma once

#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"

// Keeps no state of its own: what it shows comes from the data source and the preferences held by
// the base.
class CNX_EditLogicalDestinationGrid : public CNX_EditLogicalGrid {
  DECLARE_DYNAMIC(CNX_EditLogicalDestinationGrid)
 public:
  static constexpr DWORD kHelpTopic = 714;
  // OnMenuCommand compares these three ids before its switch over the shared commands, so a shared
  // command with an equal number would never reach its case.
  static constexpr int kAdd = 1003;
  static constexpr int kDelete = 1004;
  static constexpr int kPrint = 1005;

  CNX_EditLogicalDestinationGrid();
  ~CNX_EditLogicalDestinationGrid() override;

 protected:
  int ItemCount() const override;
  // Deletion is refused once the count is down to this number, so the last destination stays.
  int MinItems() const override { return 1; }
  const char* MaxItemsText() const override;
  const char* MinItemsText() const override;
  const char* HowManyText() const override;
  UINT HowManyHelp() const override { return 170; }
  const char* ConfirmDeleteText() const override;
  void AddItems(int nCount) override;
  void DeleteItem(int nItem) override;
  int PhysicalCount(int nLevel) const override;
  int AddCommand() const override { return kAdd; }
  int DeleteCommand() const override { return kDelete; }
  int PrintCommand() const override { return kPrint; }
  const char* AddText() const override;
  const char* DeleteText() const override;
  CString DescribeError(int nItem, int nLevel) const override;
  BOOL HasErrorMark(int nItem, int nLevel) const override;
  BOOL HasWarningMark(int nItem, int nLevel) const override;
  void DescribeWarning(int nItem, int nLevel) override;
  // Replaces the extension of the database path: "plant.db" gives "plant.ddg" for the default view
  // and "plant.dgs" for the current one.
  const char* ViewExtension(BOOL bDefault) const override { return bDefault ? "ddg" : "dgs"; }
  BOOL EditPreferences() override;
};
