// CEditMCTrans: "Transition", the frame's transition settings: the four
// video transition rates, the fade-to-black and silent rates (1-300 each),
// what an aborted take, silence or fade to black does, how audio follows a
// video cross-fade, "Silent While FTB", which of fade to black, silence
// and hold are enabled, the VBI line and "Enable Effects". "Enable
// Effects" acts at once: unchecked, it clears the enabled byte of all
// sixteen effects in the effects page's working copy and tells that page
// through the frame's transition hint that effects are off.
#pragma once

#include <cstdint>

#include "editor/ui/mastercontrol/McFramePage.h"

class CEditMCTrans : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCTrans)
 public:
  static constexpr UINT IDD = 270;
  enum : int {
    IDC_RATE_SLOW = 544,
    IDC_RATE_MED = 545,
    IDC_RATE_FAST = 546,
    IDC_RATE_CUT = 547,
    IDC_TAKE_START = 548,
    IDC_TAKE_END = 549,
    IDC_FOLLOW_VIDEO = 550,
    IDC_V_FADE = 551,
    IDC_SILENT_WHILE_FTB = 554,
    IDC_RATE_SILENT = 556,
    IDC_RATE_FTB = 557,
    IDC_FTB_START = 561,
    IDC_FTB_END = 562,
    IDC_SILENT_START = 228,
    IDC_SILENT_END = 569,
    IDC_ENABLE_SILENT = 674,
    IDC_ENABLE_HOLD = 675,
    IDC_ENABLE_FTB = 676,
    IDC_RATE_CHANGE = 698,
    IDC_RATE_CHANGE_TEXT = 699,
    IDC_ENABLE_EFFECTS = 737,
    IDC_LINE_21 = 780,
    IDC_HV_WIPES = 781,
    IDC_BARNDOOR_WIPES = 782,
    IDC_TAKE_LABEL = 783,
    IDC_SILENT_LABEL = 784,
    IDC_FTB_LABEL = 785,
  };
  static constexpr int kHelpTopic = 785;
  static constexpr int kRateEdits[] = {IDC_RATE_SLOW, IDC_RATE_MED, IDC_RATE_FAST, IDC_RATE_CUT, IDC_RATE_SILENT,
                                       IDC_RATE_FTB};

  explicit CEditMCTrans(CEditVestraMasterControl* pSheet);

  const McTransition& GetTransition() const { return m_transition; }
  int GetEffectsEnabled() const { return m_nEffectsEnabled; }
  const std::uint8_t (&GetTransitionOptions() const)[3] { return m_options; }
  int GetVbiOption() const { return m_nVbiOption; }

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;

  // The record into the controls (rates, abort rows, audio, "Silent While
  // FTB").
  void ShowTransition();
  // The controls into the copies ("Enable Effects" only by its click).
  void ReadControls();

 private:
  void OnRateChange(int nId);
  void OnRadio(int nId);
  void OnEnableEffects();

  McTransition m_transition{};
  int m_nEffectsEnabled = 0;
  std::uint8_t m_options[3] = {0, 0, 0};
  int m_nVbiOption = 0;
};
