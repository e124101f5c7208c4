// The question before a download: which devices to include. The caller sets the counts, runs the dialog and reads the choice
// after OK.
#pragma once

#include "platform/ui/Dialog.h"

// "About to Download": the selected devices (choice 0), the devices changed
// since their last download (1) or all devices (2), with the warning that
// Altrivon and Morvessa frames are reset by a download.
class CAboutToDownload : public CDialog {
  DECLARE_DYNAMIC(CAboutToDownload)
 public:
  static constexpr UINT IDD = 138;
  static constexpr int IDC_SELECTED = 200;
  static constexpr int IDC_CHANGED = 201;
  static constexpr int IDC_ALL = 202;
  static constexpr int IDC_WARNING = 668;
  static constexpr UINT IDS_RESET_WARNING = 62037;
  static constexpr UINT kHelpTopic = 701;
  enum { kSelectedDevices = 0, kChangedDevices = 1, kAllDevices = 2 };

  explicit CAboutToDownload(CWnd* pParent = nullptr);

  int m_nSelected = 1;
  int m_nChanged = 0;
  int m_nChoice = kSelectedDevices;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);
};
