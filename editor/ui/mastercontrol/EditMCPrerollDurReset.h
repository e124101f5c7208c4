// CEditMCPrerollDurReset: "Preroll Duration Reset", one duration (0 to 100
// seconds) for the prerolls of every input; a number above 100 is brought
// down to 100 as it is typed.
#pragma once

#include "platform/ui/Dialog.h"

class CEditMCPrerollDurReset : public CDialog {
  DECLARE_DYNAMIC(CEditMCPrerollDurReset)
 public:
  static constexpr UINT IDD = 282;
  static constexpr int IDC_DURATION = 626;
  static constexpr int kHelpTopic = 547;
  static constexpr int kMaxSeconds = 100;

  explicit CEditMCPrerollDurReset(CWnd* pParent = nullptr);

  int m_nDuration = 5;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  void OnDurationChange();
};
