// UpgradeWarningDialog: "Upgrade Warning", shown before a Stravel frame's
// firmware upgrade. "Proceed with Upgrade" stays grey until the user ticks
// that the read-me was read; the read-me ("ReadMeFirst.pdf" beside the
// program) opens with the desktop's opener.
#pragma once

#include "platform/ui/Dialog.h"

class UpgradeWarningDialog : public CDialog {
  DECLARE_DYNAMIC(UpgradeWarningDialog)
 public:
  static constexpr UINT IDD = 539;
  static constexpr int IDC_VIEW_README = 1429;
  static constexpr int IDC_READ_README = 1430;
  static constexpr int IDC_CAUTION = 1431;

  explicit UpgradeWarningDialog(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
