// CNX_EditLogicalSourceGrid: the logical grid of the sources page (help
// topic 717): at least 2 sources, at most 16383; besides the destination
// grid's commands it shows the status names of the physical sources in
// place of their indexes, and marks the levels that are status levels of
// a source.
#pragma once

#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"

class CNX_EditLogicalSourceGrid : public CNX_EditLogicalGrid {
  DECLARE_DYNAMIC(CNX_EditLogicalSourceGrid)
 public:
  static constexpr DWORD kHelpTopic = 717;
  static constexpr int kPrint = 1001;
  static constexpr int kEditPhysicalIndexes = 1005;
  static constexpr int kShowStatusNames = 1006;
  static constexpr int kAdd = 1007;
  static constexpr int kDelete = 1008;
  static constexpr int kStatus = 1009;

  CNX_EditLogicalSourceGrid();
  ~CNX_EditLogicalSourceGrid() override;

  BOOL ShowsStatusNames() const;

 protected:
  int ItemCount() const override;
  int MinItems() const override { return 2; }
  const char* MaxItemsText() const override;
  const char* MinItemsText() const override;
  const char* HowManyText() const override;
  UINT HowManyHelp() const override { return 148; }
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
  const char* ViewExtension(BOOL bDefault) const override { return bDefault ? "sdg" : "sgs"; }
  BOOL EditPreferences() override;
  void AddStatusItems(int col, long row, int section) override;
  BOOL OnOwnCommand(int col, long row, int item) override;

  void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed) override;
  void OnDClicked(int col, long row, RECT* rect, POINT* point, BOOL processed) override;

 private:
  void SetStatusNamesShown(BOOL bShown);
};
