// ILogGridSearch: what the Find dialog of the logical grids and the status
// names grid asks of the grid that opened it: run the search with the
// dialog's current options, and show the grid's own help.
#pragma once

class CNX_SearchLogGridDlg;

class ILogGridSearch {
 public:
  virtual ~ILogGridSearch() = default;
  // "Find Next" was pressed; the grid reads the options from the dialog.
  virtual void FindNext(CNX_SearchLogGridDlg& dlg) = 0;
  // F1 in the dialog.
  virtual void ShowSearchHelp() = 0;
};
