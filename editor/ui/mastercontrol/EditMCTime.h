// CEditMCTime: "Time Display", the frame's time format (12 or 24 hours),
// the time-outs after and before a take (0-1000 s), the timer word ("Timer
// Configuration": how the timer relates to transitions, 1 when nothing is
// checked) and the setup word ("Enter Setup", 0 "No Options"). The names
// and further settings of the time display go back as they came.
#pragma once

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCTime : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCTime)
 public:
  static constexpr UINT IDD = 330;
  enum : int {
    IDC_12_HOURS = 228,
    IDC_24_HOURS = 229,
    IDC_TIMEOUT_AFTER = 602,
    IDC_TIMEOUT_BEFORE = 603,
    IDC_IGNORE = 693,            // timer bit 1
    IDC_COUNT_UP = 1009,         // timer bit 2
    IDC_ACCOUNT = 1010,          // timer bit 4
    IDC_ACCOUNT_TEXT = 736,
    IDC_FROM_BEGINNING = 734,    // timer bit 8
    IDC_FROM_END = 735,          // timer bit 16
    IDC_NO_OPTIONS = 694,        // setup word 0
    IDC_NEXT_EVENT = 695,        // setup bit 1
    IDC_COUNT_DOWN = 696,        // setup bit 2
    IDC_TIMER_START = 697,       // setup bit 4
    IDC_STORE_LAST_TIME = 698,   // setup bit 8
  };
  static constexpr int kHelpTopic = 798;
  static constexpr int kTimeoutLimit = 1000;

  explicit CEditMCTime(CEditVestraMasterControl* pSheet);

  const McTimeDisplay& GetTimeDisplay() const { return m_timeDisplay; }
  // The setup word in the low, the timer word in the high 16 bits.
  DWORD GetTimerOptions() const { return m_dwTimerOptions; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  void ShowSettings();
  void ReadControls();

 private:
  void EnableTimerControls(BOOL bEnable);
  void EnableSetupControls(BOOL bEnable);
  void OnIgnore();
  void OnNoOptions();
  void OnTimeoutChange(int nId);

  McTimeDisplay m_timeDisplay{};
  DWORD m_dwTimerOptions = 0;
};
