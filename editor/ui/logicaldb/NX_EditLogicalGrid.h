// CNX_EditLogicalGrid: the grid of the logical sources page and of the
// logical destinations page. It shows every logical item of the sheet's
// working router image in two rows (name, icon and per level the physical
// index and component numbers, through its data source), edits them in
// place with name completion, keeps column widths and heading sizes within
// limits, offers the item commands and the level headings' column-width
// commands in its pop-up menus, and keeps the user's view in two small text
// files beside the database (the current view and a default view).
//
// The two subclasses say only what differs: texts, limits, commands and the
// sources' status names.
#pragma once

#include "editor/ui/logicaldb/NX_EditGridBase.h"

class CNX_EditDatabasePreferences;
class CNX_GridViewFile;
class CNX_LogicalDatabaseDataSource;
class CRouterImage;

class CNX_EditLogicalGrid : public CNX_EditGridBase {
  DECLARE_DYNAMIC(CNX_EditLogicalGrid)
 public:
  // Grid kinds.
  static constexpr int kSources = 0;
  static constexpr int kDestinations = 1;
  // Menu commands.
  enum Command {
    kEditPreferences = 1000,
    kEditRouterSize = 1002,
    kDescribeError = 1010,
    kDescribeWarning = 1011,
    kFind = 1012,
    kClearInvalid = 1014,
    kComponentsOfLevel = 1015,
    kComponentsOfAllLevels = 1016,
    kLevelsToWidth = 1017,
    kHideLevel = 1018,
    kSaveDefaultView = 1019,
    kRestoreDefaultView = 1020,
    kShowAllLevels = 1021,
    kMakeCategory = 1100,
    kMakeIndex = 1101,
  };
  static constexpr int kMaxItems = 16383;

  ~CNX_EditLogicalGrid() override;

  void SetPreferences(CNX_EditDatabasePreferences* pPreferences) { m_pPreferences = pPreferences; }
  void SetDataSource(CNX_LogicalDatabaseDataSource* pSource);
  CNX_LogicalDatabaseDataSource* GetDataSource() const { return m_pSource; }
  int GetGridKind() const { return m_nKind; }

  // The view files: the current view (read on the page's first activation,
  // written when the page goes) and the default view (the level headings'
  // menu). Nothing happens without a database path.
  void RestoreCurrentView();
  void SaveCurrentView();
  // Heading heights, side heading width, row height and column widths into
  // the preferences; FALSE (with the message) when the preferences define
  // fewer columns than the grid has.
  BOOL StoreLayoutInPreferences();
  // The row count again when the image's item count changed.
  void RefreshRowCount();
  // The height of a top-heading row (-1 the lowest); -1 for other rows.
  virtual int GetHeadingRowHeight(int nRow);
  // The levels dialog on the working image (command 1002).
  void EditRouterSize();
  void FindNext(CNX_SearchLogGridDlg& dlg) override;

  // The working image's item count as the grid last showed it.
  int GetShownCount() const { return m_nShownCount; }

 protected:
  CNX_EditLogicalGrid(int nKind, DWORD nHelpTopic);

  // The data source checks the database again; the sheet hears of each
  // count that is not the one it was before.
  void RecheckErrorsAndTellCounts();

  // ---- what the subclasses say
  virtual int ItemCount() const = 0;
  virtual int MinItems() const = 0;
  virtual const char* MaxItemsText() const = 0;
  virtual const char* MinItemsText() const = 0;
  virtual const char* HowManyText() const = 0;
  virtual UINT HowManyHelp() const = 0;
  virtual const char* ConfirmDeleteText() const = 0;
  virtual void AddItems(int nCount) = 0;
  virtual void DeleteItem(int nItem) = 0;
  virtual int PhysicalCount(int nLevel) const = 0;
  virtual int AddCommand() const = 0;
  virtual int DeleteCommand() const = 0;
  virtual int PrintCommand() const = 0;
  virtual const char* AddText() const = 0;
  virtual const char* DeleteText() const = 0;
  virtual CString DescribeError(int nItem, int nLevel) const = 0;
  virtual BOOL HasErrorMark(int nItem, int nLevel) const = 0;
  virtual BOOL HasWarningMark(int nItem, int nLevel) const = 0;
  virtual void DescribeWarning(int nItem, int nLevel) = 0;
  virtual const char* ViewExtension(BOOL bDefault) const = 0;
  // Edits a copy of the preferences in the grid's preferences dialog; TRUE
  // when the copy was taken over.
  virtual BOOL EditPreferences() = 0;
  // The item menu's part between Find and the last item (the sources' status
  // commands); the destinations add nothing.
  virtual void AddStatusItems(int /*col*/, long /*row*/, int /*section*/) {}
  virtual BOOL OnOwnCommand(int /*col*/, long /*row*/, int /*item*/) { return FALSE; }
  // The print dialog for the working image (when the program has one).
  void PrintDatabase();

  // ---- the kit's notifications
  void OnSetup() override;
  int OnCanSizeCol(int col) override;
  void OnColSizing(int col, int* width) override;
  void OnColSized(int col, int* width) override;
  int OnCanSizeRow(long row) override;
  void OnRowSizing(long row, int* height) override;
  int OnCanSizeTopHdg() override;
  int OnCanSizeSideHdg() override;
  void OnTopHdgSizing(int* height) override;
  void OnSideHdgSizing(int* width) override;
  void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed) override;
  int OnCellTypeNotify(long ID, int col, long row, long msg, long param) override;
  int OnEditStart(int col, long row, CWnd** edit) override;
  int OnEditVerify(int col, long row, CWnd* edit, UINT* vcKey) override;
  int OnEditFinish(int col, long row, CWnd* edit, LPCSTR string, BOOL cancelFlag) override;
  int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow) override;
  int OnMenuStart(int col, long row, int section) override;
  void OnMenuCommand(int col, long row, int section, int item) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The wheel while an entry is open: back to the edited cell.
  virtual BOOL OnEditWheel();

  int LevelOf(int col) const;
  BOOL LevelInUse(int nLevel) const;
  CRouterImage* Image() const;
  BOOL IsEditingFlag() const;
  // The level's name as the engine has it (the image's when none).
  CString EngineLevelName(int nLevel) const;

  CNX_LogicalDatabaseDataSource* m_pSource = nullptr;
  CNX_EditDatabasePreferences* m_pPreferences = nullptr;

 private:
  // Sizing limits, also held to a view read from a file.
  int ClampColumnWidth(int col, int width) const;
  int ClampRowHeight(int height) const;
  int ClampSideHeadingWidth(int width) const;
  int ClampHeadingRow(int height) const;
  // The grid and grid-area widths the limits are taken from.
  int GridWidth() const;
  int GridHeight() const;
  int AreaWidth() const;
  // The file of a view beside the database; empty without a database.
  CString ViewPath(BOOL bDefault) const;
  CNX_GridViewFile CurrentView() const;
  // Reads a view file into the grid; bUser: the user's own restore, which
  // tells why nothing was restored.
  void RestoreView(BOOL bDefault, BOOL bUser);
  void AddItemCommand();
  void DeleteItemCommand();
  void BuildLevelMenu(int col, long row);
  // The column-width commands of the level headings.
  void SetLevelWidths(int col, int item);
  void FitLastColumn();
  LRESULT OnComplete(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditorMenu(WPARAM wParam, LPARAM lParam);

  int m_nKind;
  int m_nShownCount = 0;
};
