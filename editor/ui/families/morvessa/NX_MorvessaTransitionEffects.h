// CNX_MorvessaTransitionEffects: "Effects", the page of the audio
// processing sheet that chooses the effect of each channel pair of an audio
// group ("Channel 1 && 2:", "Channel 3 && 4:"). Its values are the
// transition page's effects table.
#pragma once

#include "editor/ui/families/morvessa/NX_MorvessaTransitionPage.h"

class CNX_MorvessaTransitionEffects : public CNX_MorvessaTransitionPage {
  DECLARE_DYNAMIC(CNX_MorvessaTransitionEffects)
 public:
  static constexpr UINT IDD = 378;
  enum : int { IDC_PAIR_1 = 890, IDC_PAIR_2 = 891 };

  CNX_MorvessaTransitionEffects(int nMatrix, CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel,
                                CNX_MorvessaParametricTransition* pTransition);

  // The name of an effect code 1-6; empty for any other.
  static LPCTSTR EffectName(int nEffect);

 protected:
  const int* ChannelIDs(int& nCount) const override;
  void FillChannels() override;
  void ShowValues() override;
  void ClearValues() override;
  void OnPresence(BOOL bPresent) override;
  void ReadValues() override;
  void WriteValues(int nOutput) override;
  BOOL RereadsOnOutput() const override { return FALSE; }
  LPCTSTR QuestionFormat() const override {
    return "One or more PGM %d audio effects have been modified.  Do you wish\nto set these changes to the frame "
           "before continuing?";
  }
  LPCTSTR QuestionTitle() const override { return "Audio Effect Setting"; }
  UINT TimerID() const override { return 1; }
  LPCTSTR BusyText() const override { return "Updating transition effect parameter status.  Please wait..."; }

 private:
  void OnEffectChosen(UINT nID);
};
