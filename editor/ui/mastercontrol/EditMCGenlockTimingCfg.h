// CEditMCGenlockTimingCfg: "Timing Set Up", the frame's output timing
// against the frame itself: two wrapping up-down controls start at the
// recommended H and V; releasing one sends its value to the frame at once
// and shows what the frame then reports. OK sends both values when
// neither was sent yet. Cancel is hidden (Escape still cancels); what was
// sent stays in force on the frame.
#pragma once

#include "platform/ui/Dialog.h"

class CEditMCGenlockTiming;
class CScrollBar;

class CEditMCGenlockTimingCfg : public CDialog {
  DECLARE_DYNAMIC(CEditMCGenlockTimingCfg)
 public:
  static constexpr UINT IDD = 286;
  enum : int {
    IDC_H_SPIN = 679,
    IDC_V_SPIN = 680,
    IDC_H_VALUE = 682,
    IDC_V_VALUE = 683,
    IDC_FRAME_H = 685,
    IDC_FRAME_V = 686,
  };

  explicit CEditMCGenlockTimingCfg(CEditMCGenlockTiming* pParent);

  BOOL IsApplied() const { return m_bApplied; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  CEditMCGenlockTiming* m_pTiming;
  BOOL m_bApplied = FALSE;
};
