/*
 * Keeps a caption of its own and hands it to the standard file dialog just before that runs.
 */
#include "editor/widgets/NX_CustomFileDialog.h"

CNX_CustomFileDialog::CNX_CustomFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                                           DWORD dwFlags, LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

CNX_CustomFileDialog::~CNX_CustomFileDialog() = default;

void CNX_CustomFileDialog::SetTitle(const char* lpszTitle) {
  CString title(lpszTitle ? lpszTitle : "");
  m_strTitle = title.GetLength() > kMaxTitle ? title.Left(kMaxTitle) : title;
}

INT_PTR CNX_CustomFileDialog::DoModal() {
  // The structure holds just a pointer to the title's characters, which SetTitle may replace, so
  // it is filled in at the last moment.
  m_ofn.lpstrTitle = m_strTitle;
  return CFileDialog::DoModal();
}
