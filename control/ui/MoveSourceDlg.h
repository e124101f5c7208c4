// CMoveSourceDlg: chooses the source to which the multi-bus panel moves
// every destination of the selected source.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CMoveSourceDlg : public CDialog {
  DECLARE_DYNAMIC(CMoveSourceDlg)

 public:
  static constexpr UINT IDD = 203;
  enum : int { IDC_SOURCE_COMBO = 166 };

  explicit CMoveSourceDlg(const std::vector<CString>& names, CWnd* pParent = nullptr);

  // The chosen row (-1 before OK).
  int m_chosen = -1;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  std::vector<CString> m_names;
};
