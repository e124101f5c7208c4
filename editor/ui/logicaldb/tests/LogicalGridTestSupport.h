// What the tests of the logical grids share: a recording stand-in for the
// logical database sheet, and small helpers to reach a grid's cells as a
// user does.
#pragma once

#include <string>
#include <vector>

#include "editor/ui/logicaldb/LogicalDatabaseSheet.h"
#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CUGCtrl;
class CWnd;

namespace gridtest {

// The sheet: every call written down in order ("categories 3", ...).
class RecordingSheet : public ILogicalDatabaseSheet {
 public:
  void SetCategoryCount(int nCount) override { Log("categories", nCount); }
  void SetIndexCount(int nCount) override { Log("indexes", nCount); }
  void SetWarningCount(int nCount) override { Log("warnings", nCount); }
  void SetErrorCount(int nCount) override { Log("errors", nCount); }
  void SetAutoGenerateCategories(int bOn) override { Log("autogenerate", bOn); }
  void ShowStatusNameCell(int nCol, long nRow) override {
    calls.push_back("status cell " + std::to_string(nCol) + " " + std::to_string(nRow));
  }
  void ShowStatusNamesNote() override { calls.push_back("note"); }

  bool Saw(const std::string& call) const;
  std::vector<std::string> calls;

 private:
  void Log(const char* what, int n) { calls.push_back(std::string(what) + " " + std::to_string(n)); }
};

// The area window that shows a cell and the centre of the cell in it.
CWnd* CellWindow(CUGCtrl& grid, int col, long row);
CPoint CellCentre(CUGCtrl& grid, int col, long row);
// The user clicks a cell (left button), right-clicks it, double-clicks it.
void ClickCell(CUGCtrl& grid, int col, long row);
void RightClickCell(CUGCtrl& grid, int col, long row);
void DoubleClickCell(CUGCtrl& grid, int col, long row);
// Types into the grid's editor (which must be showing) and presses Enter.
void TypeAndEnter(CUGCtrl& grid, const char* text);
// The colour of a pixel of an area as drawn now.
COLORREF PixelAt(CWnd& area, CPoint point);

}  // namespace gridtest
