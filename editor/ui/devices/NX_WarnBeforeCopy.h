// CNX_WarnBeforeCopy: "Update Configured Matrices", asked by the Altrivon
// download when a frame in DIP-switch mode reports detected matrices that
// differ from its configured ones. DoModal gives IDOK for "YES" (copy the
// detected matrices) and IDCANCEL for "NO"; after "YES" the caller reads
// whether the user asked not to be asked again.
#pragma once

#include "platform/ui/Dialog.h"

class CNX_WarnBeforeCopy : public CDialog {
  DECLARE_DYNAMIC(CNX_WarnBeforeCopy)
 public:
  static constexpr UINT IDD = 345;
  static constexpr int IDC_QUESTION = 767;
  static constexpr int IDC_DO_NOT_ASK = 765;
  static constexpr const char* kQuestion =
      "   This Altrivon is operated in dipswitch mode and its detected matrices are different from its configured "
      "matrices!  Do you want to update the configured matrices so the logical database will be in sync with the "
      "frame's current configuration?";

  explicit CNX_WarnBeforeCopy(CWnd* pParent = nullptr);
  ~CNX_WarnBeforeCopy() override;

  // The check box's state after "YES"; 0 otherwise.
  int m_nDoNotAskAgain = 0;

  BOOL OnInitDialog() override;
  void OnOK() override;
};
