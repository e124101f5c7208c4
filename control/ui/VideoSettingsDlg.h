// CVideoSettingsDlg: "Video Settings", the formats the video input offers;
// OK keeps the chosen one.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CVideoSettingsDlg : public CDialog {
  DECLARE_DYNAMIC(CVideoSettingsDlg)

 public:
  static constexpr UINT IDD = 4048;
  enum : int { IDC_FORMAT_LIST = 4049 };

  // formats: the input's formats in its order; current: the one in use
  // (-1: none chosen yet, the first is selected).
  CVideoSettingsDlg(const std::vector<CString>& formats, int current, CWnd* pParent = nullptr);

  // The chosen row after OK (-1 when the list is empty).
  int m_chosen = -1;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<CString> m_formats;
};
