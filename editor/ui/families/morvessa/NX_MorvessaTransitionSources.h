// CNX_MorvessaTransitionSources: "Source", the page of the audio processing
// sheet that chooses the source of each channel of an audio group: an
// input of the matrix, shown as "Group %d - Channel %d".
#pragma once

#include <array>

#include "editor/ui/families/morvessa/NX_MorvessaTransitionPage.h"

class CNX_MorvessaTransitionSources : public CNX_MorvessaTransitionPage {
  DECLARE_DYNAMIC(CNX_MorvessaTransitionSources)
 public:
  static constexpr UINT IDD = 379;
  static constexpr int kLists[4] = {890, 891, 613, 614};

  CNX_MorvessaTransitionSources(int nMatrix, CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel,
                                CNX_MorvessaParametricTransition* pTransition);

  int GetSource(int nGroup, int nChannel) const { return static_cast<int>(m_sources[nGroup][nChannel]); }

 protected:
  const int* ChannelIDs(int& nCount) const override;
  void FillChannels() override;
  void ShowValues() override;
  void ClearValues() override;
  void OnPresence(BOOL bPresent) override;
  void ReadValues() override;
  void WriteValues(int nOutput) override;
  LPCTSTR QuestionFormat() const override {
    return "One or more PGM %d audio sources have been modified.  Do you wish\nto set these changes to the frame "
           "before continuing?";
  }
  LPCTSTR QuestionTitle() const override { return "Audio Source Setting"; }
  UINT TimerID() const override { return 3; }
  LPCTSTR BusyText() const override { return "Updating transition source parameter status.  Please wait..."; }

 private:
  void OnSourceChosen(UINT nID);

  std::array<std::array<UINT, 4>, 4> m_sources;
};
