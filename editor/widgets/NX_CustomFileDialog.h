// CNX_CustomFileDialog: the file dialog of database backup and restore,
// with a title of the caller's choice ("Select" until one is set).
#pragma once

#include "platform/ui/CommonDialogs.h"

class CNX_CustomFileDialog : public CFileDialog {
 public:
  static constexpr int kMaxTitle = 259;

  explicit CNX_CustomFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                                CWnd* pParentWnd = nullptr);
  ~CNX_CustomFileDialog() override;

  // Longer titles are cut to 259 characters.
  void SetTitle(const char* lpszTitle);
  const CString& GetTitle() const { return m_strTitle; }

  INT_PTR DoModal() override;

 private:
  CString m_strTitle = "Select";
};
