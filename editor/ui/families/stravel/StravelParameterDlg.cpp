#include "editor/ui/families/stravel/StravelParameterDlg.h"

#include "editor/ui/families/stravel/StravelDetectedPage.h"

IMPLEMENT_DYNAMIC(CStravelParameterDlg, CDialog)

CStravelParameterDlg::CStravelParameterDlg(LPCTSTR lpszSnapshotPath, CStravelRouter* pFrame,
                                           CStravelDetectedPage* pOwner)
    : CDialog(IDD), m_pFrame(pFrame), m_pOwner(pOwner), m_strSnapshotPath(lpszSnapshotPath) {}

CStravelParameterDlg::~CStravelParameterDlg() = default;

BOOL CStravelParameterDlg::Create(CWnd* pParent) { return CDialog::Create(IDD, pParent); }

void CStravelParameterDlg::ShowModule(LPCTSTR, int, LPCTSTR, LPCTSTR, LPCTSTR) {}

void CStravelParameterDlg::ShowEmptySlot(int, LPCTSTR) {}

void CStravelParameterDlg::PostClose() { CloseNow(); }

void CStravelParameterDlg::CloseNow() {
  if (m_pOwner) m_pOwner->OnDetailDialogClosed();
  DestroyWindow();
  delete this;
}
