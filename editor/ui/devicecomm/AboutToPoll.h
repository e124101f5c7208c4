// The question before a poll: which devices to poll. The caller sets the
// count of selected devices, runs the dialog and reads the choice after OK.
#pragma once

#include "platform/ui/Dialog.h"

// "Poll": the selected devices (choice 0) or the entire router system (2).
class CAboutToPoll : public CDialog {
  DECLARE_DYNAMIC(CAboutToPoll)
 public:
  static constexpr UINT IDD = 523;
  static constexpr int IDC_SELECTED = 1366;
  static constexpr int IDC_ENTIRE = 1367;
  static constexpr UINT kHelpTopic = 701;
  enum { kSelectedDevices = 0, kEntireSystem = 2 };

  explicit CAboutToPoll(CWnd* pParent = nullptr);

  int m_nSelected = 0;
  int m_nChoice = kEntireSystem;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);
};
