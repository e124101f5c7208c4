// CNX_EditStatusNamesGrid: the grid of the status names page: one column
// per level, one row per physical source, each cell the status name of
// that input, edited in place (8 characters at most). Names follow their
// logical source until the user edits them; the grid's menu links a name
// back. Column widths, heading sizes and row height are kept within their
// limits and go into the page's preferences ("statname.prf").
#pragma once

#include "editor/ui/logicaldb/NX_EditGridBase.h"

class CNX_EditStatusNamesPreferences;
class CNX_StatusNamesDataSource;
class ILogicalDatabaseSheet;

class CNX_EditStatusNamesGrid : public CNX_EditGridBase {
  DECLARE_DYNAMIC(CNX_EditStatusNamesGrid)
 public:
  static constexpr DWORD kHelpTopic = 800;
  // Menu commands.
  static constexpr int kRestoreDefaults = 1000;
  static constexpr int kLink = 1001;
  static constexpr int kFind = 1002;
  // The in-cell editor's limit.
  static constexpr int kMaxName = 8;

  CNX_EditStatusNamesGrid();
  ~CNX_EditStatusNamesGrid() override;

  void SetDataSource(CNX_StatusNamesDataSource* pSource) { m_pSource = pSource; }
  void SetPreferences(CNX_EditStatusNamesPreferences* pPreferences) { m_pPreferences = pPreferences; }
  // The sheet the page belongs to (not owned; may be none).
  void SetSheet(ILogicalDatabaseSheet* pSheet) { m_pSheet = pSheet; }

  // The grid's layout into the preferences.
  void SaveLayout();
  // The preferences' defaults into the grid; the page shows its note again.
  void RestoreGridDefaults();
  // An unlinked name is linked again (and takes its source's name at once);
  // a linked one becomes unlinked.
  void ToggleLink(int nLevel, long nPhysical);
  void OpenFindDialog();
  void FindNext(CNX_SearchLogGridDlg& dlg) override;

 protected:
  void OnSetup() override;
  void OnColSizing(int col, int* width) override;
  void OnColSized(int col, int* width) override;
  void OnRowSizing(long row, int* height) override;
  void OnTopHdgSizing(int* height) override;
  void OnSideHdgSizing(int* width) override;
  void OnColChange(int oldcol, int newcol) override;
  void OnLClicked(int col, long row, int updn, RECT* rect, POINT* point, int processed) override;
  void OnSH_LClicked(int col, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
  int OnEditStart(int col, long row, CWnd** edit) override;
  int OnEditVerify(int col, long row, CWnd* edit, UINT* vcKey) override;
  int OnEditFinish(int col, long row, CWnd* edit, LPCSTR string, BOOL cancelFlag) override;
  int OnMenuStart(int col, long row, int section) override;
  void OnMenuCommand(int col, long row, int section, int item) override;

 private:
  CNX_StatusNamesDataSource* m_pSource = nullptr;
  CNX_EditStatusNamesPreferences* m_pPreferences = nullptr;
  ILogicalDatabaseSheet* m_pSheet = nullptr;
};
