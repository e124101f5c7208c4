/*
 * Defaults for an unconfigured grid source: both counts are zero, cell reads and writes report
 * failure, and searches return -1, so a derived class overrides just the calls it supports.
 */
#include "platform/ui/UGDataSource.h"

CUGDataSource::CUGDataSource() = default;
CUGDataSource::~CUGDataSource() = default;

long CUGDataSource::GetNumRows() { return 0; }
int CUGDataSource::GetNumCols() { return 0; }
int CUGDataSource::GetCell(int, long, CUGCell*) { return 1; }
int CUGDataSource::SetCell(int, long, CUGCell*) { return 1; }
int CUGDataSource::FindFirst(CString*, int*, long*, long) { return -1; }
int CUGDataSource::FindNext(CString*, int*, long*, int) { return -1; }
// Non-zero means "go on" here, the reverse of GetCell and SetCell, where 0 is success.
int CUGDataSource::OnEditStart(int, long, CWnd**) { return TRUE; }
int CUGDataSource::OnEditVerify(int, long, CWnd*, UINT*) { return TRUE; }
int CUGDataSource::OnEditFinish(int, long, CWnd*, LPCSTR, BOOL) { return TRUE; }
int CUGDataSource::OnEditContinue(int, long, int*, long*) { return TRUE; }
