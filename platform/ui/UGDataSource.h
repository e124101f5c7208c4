// CUGDataSource: where a grid of the kit takes its rows, columns and cells
// from. The grid keeps nothing per cell: every cell it draws is asked of
// its current data source at that moment (headings too: rows below 0 are
// the top-heading rows, column -1 the side heading), and every edit the
// user makes is handed back to it to store. The base answers with an
// empty grid that stores nothing.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/UiTypes.h"

class CUGCell;
class CUGCtrl;
class CWnd;

class CUGDataSource {
 public:
  CUGDataSource();
  virtual ~CUGDataSource();
  CUGDataSource(const CUGDataSource&) = delete;
  CUGDataSource& operator=(const CUGDataSource&) = delete;

  virtual long GetNumRows();
  virtual int GetNumCols();
  // Fills the cell; 0 when it has data, 1 when there is none.
  virtual int GetCell(int col, long row, CUGCell* cell);
  // Stores an edited cell; 0 on success.
  virtual int SetCell(int col, long row, CUGCell* cell);
  // Searches: the first match (-1: not supported) and the next match from
  // a cell (flags of UGDefs.h); 0 and the cell found, else -1.
  virtual int FindFirst(CString* string, int* col, long* row, long flags);
  virtual int FindNext(CString* string, int* col, long* row, int flags);
  // The edit notifications; non-zero lets the edit go on.
  virtual int OnEditStart(int col, long row, CWnd** edit);
  virtual int OnEditVerify(int col, long row, CWnd* edit, UINT* vcKey);
  virtual int OnEditFinish(int col, long row, CWnd* edit, LPCSTR string, BOOL cancelFlag);
  virtual int OnEditContinue(int oldcol, long oldrow, int* newcol, long* newrow);

  // The grid the source is registered with.
  CUGCtrl* m_ctrl = nullptr;
};
