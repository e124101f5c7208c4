// CNX_MorvessaTransitionMain: "Audio Processing Settings", the sheet the
// transition page's "Advanced..." opens: the effects, gains and sources of
// the audio groups of a clean-quiet-switch matrix's program outputs, live
// on the frame. Nothing here is stored.
#pragma once

#include "editor/ui/families/morvessa/NX_MorvessaLiveSheet.h"
#include "editor/ui/families/morvessa/NX_MorvessaTransitionEffects.h"
#include "editor/ui/families/morvessa/NX_MorvessaTransitionGains.h"
#include "editor/ui/families/morvessa/NX_MorvessaTransitionSources.h"

class CNX_MorvessaTransitionMain : public CNX_MorvessaLiveSheet {
  DECLARE_DYNAMIC(CNX_MorvessaTransitionMain)
 public:
  CNX_MorvessaTransitionMain(LPCTSTR lpszCaption, int nMatrix, CNX_MorvessaRouter* pFrame,
                             CNX_MorvessaInterface* pChannel, CNX_MorvessaParametricTransition* pTransition,
                             UINT nFirstPage);

  // Every other page that shows the output and group shows the group again.
  void NotifyGroupPresence(int nPageCode, int nOutput, int nGroup);
  UINT DefaultHelpContext() const override { return 889; }
  BOOL OnInitDialog() override;

  CNX_MorvessaTransitionEffects& GetEffectsPage() { return m_effects; }
  CNX_MorvessaTransitionGains& GetGainsPage() { return m_gains; }
  CNX_MorvessaTransitionSources& GetSourcesPage() { return m_sources; }

 private:
  CNX_MorvessaTransitionEffects m_effects;
  CNX_MorvessaTransitionGains m_gains;
  CNX_MorvessaTransitionSources m_sources;
};
