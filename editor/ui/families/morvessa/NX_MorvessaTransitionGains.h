// CNX_MorvessaTransitionGains: "Gain", the page of the audio processing
// sheet that sets the gain of each channel of an audio group with a slider
// and an edit. A gain index 1-254 stands for 20 log10(index / 128) dB (128
// is 0 dB), 0 for muted ("-INF"); the sliders run upside down (position
// 254 - index).
#pragma once

#include <array>

#include "editor/ui/families/morvessa/NX_MorvessaTransitionPage.h"

class CNX_MorvessaTransitionGains : public CNX_MorvessaTransitionPage {
  DECLARE_DYNAMIC(CNX_MorvessaTransitionGains)
 public:
  static constexpr UINT IDD = 376;
  static constexpr int kMaxGain = 254;
  static constexpr int kSliders[4] = {885, 741, 742, 743};
  static constexpr int kEdits[4] = {886, 887, 888, 889};

  CNX_MorvessaTransitionGains(int nMatrix, CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel,
                              CNX_MorvessaParametricTransition* pTransition);

  // The dB value of a gain index 1-254.
  static double Decibels(int nIndex);
  // "-INF" for 0, else "%0.2f" of the dB value.
  static CString GainText(int nIndex);
  // The smallest index 1-254 whose dB value is not below the value (254
  // above every value).
  static int IndexAtLeast(double dDecibels);
  int GetGain(int nGroup, int nChannel) const { return m_gains[nGroup][nChannel]; }

 protected:
  const int* ChannelIDs(int& nCount) const override;
  void FillChannels() override;
  void ShowValues() override;
  void ClearValues() override;
  void OnPresence(BOOL bPresent) override;
  void ReadValues() override;
  void WriteValues(int nOutput) override;
  LPCTSTR QuestionFormat() const override {
    return "One or more PGM %d audio gains have been modified.  Do you wish\nto set these changes to the frame "
           "before continuing?";
  }
  LPCTSTR QuestionTitle() const override { return "Audio Gain Setting"; }
  UINT TimerID() const override { return 2; }
  LPCTSTR BusyText() const override { return "Updating transition gain parameter status.  Please wait..."; }
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  void OnEditChanged(UINT nID);
  void OnEditLeft(UINT nID);
  void SetGain(int nChannel, int nIndex, BOOL bMoveSlider);
  void SetEditText(int nChannel, LPCTSTR lpszText);

  std::array<std::array<UINT, 4>, 4> m_gains;
  BOOL m_bEditing = FALSE;
};
