// ILogicalDatabaseSheet: what the logical grids and their data sources ask
// of the logical database sheet that hosts them: the counters its pages
// paint, the auto-generate switch, and moving to a cell of the status names
// page (whose note the status names grid may bring back). The sheet
// implements it; tests give a recording stand-in.
#pragma once

class ILogicalDatabaseSheet {
 public:
  virtual ~ILogicalDatabaseSheet() = default;
  virtual void SetCategoryCount(int nCount) = 0;
  virtual void SetIndexCount(int nCount) = 0;
  virtual void SetWarningCount(int nCount) = 0;
  virtual void SetErrorCount(int nCount) = 0;
  virtual void SetAutoGenerateCategories(int bOn) = 0;
  // Makes the status names page active with its current cell at (level,
  // physical index).
  virtual void ShowStatusNameCell(int nCol, long nRow) = 0;
  // The status names page shows its note again.
  virtual void ShowStatusNamesNote() = 0;
};
