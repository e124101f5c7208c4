// CSelectLevelSizeDlg ("Levels"): whether an export of the logical database
// is to carry 8 or 16 levels. The caller reads the count after the dialog
// closed, however it was closed.
#pragma once

#include "platform/ui/Dialog.h"

class CSelectLevelSizeDlg : public CDialog {
  DECLARE_DYNAMIC(CSelectLevelSizeDlg)

 public:
  static constexpr UINT IDD = 433;
  static constexpr int IDC_8_LEVELS = 228;
  static constexpr int IDC_16_LEVELS = 229;

  explicit CSelectLevelSizeDlg(CWnd* pParent = nullptr);
  ~CSelectLevelSizeDlg() override;

  // 8 or 16.
  int GetLevelCount() const { return m_nLevelCount; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nLevelCount = 8;
};
