/*
 * Holds the three audio processing pages and keeps them in step when one of them changes whether a
 * group is present. That state lies in the transition page's effects table, which they share, so
 * NotifyGroupPresence passes no value on: it makes the pages concerned look it up again.
 */
#include "editor/ui/families/morvessa/NX_MorvessaTransitionMain.h"

#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaTransitionMain, CNX_MorvessaLiveSheet)

CNX_MorvessaTransitionMain::CNX_MorvessaTransitionMain(LPCTSTR lpszCaption, int nMatrix, CNX_MorvessaRouter* pFrame,
                                                       CNX_MorvessaInterface* pChannel,
                                                       CNX_MorvessaParametricTransition* pTransition, UINT nFirstPage)
    : CNX_MorvessaLiveSheet(lpszCaption, pTransition, nFirstPage),
      m_effects(nMatrix, pFrame, pChannel, pTransition),
      m_gains(nMatrix, pFrame, pChannel, pTransition),
      m_sources(nMatrix, pFrame, pChannel, pTransition) {
  AddLivePage(&m_effects);
  AddLivePage(&m_gains);
  AddLivePage(&m_sources);
}

BOOL CNX_MorvessaTransitionMain::OnInitDialog() {
  const BOOL result = CNX_MorvessaLiveSheet::OnInitDialog();
  ActivateAndArrange({&m_gains, &m_sources, &m_effects});
  return result;
}

void CNX_MorvessaTransitionMain::NotifyGroupPresence(int nPageCode, int nOutput, int nGroup) {
  for (CNX_MorvessaLivePage* live : m_livePages) {
    // The unchecked cast requires every page added to this sheet to be a
    // CNX_MorvessaTransitionPage.
    auto* page = static_cast<CNX_MorvessaTransitionPage*>(live);
    // The sender has already updated itself, and a page without a window has no controls to
    // update.
    if (page->GetKind() == nPageCode || !page->GetSafeHwnd()) continue;
    if (page->GetOutput() == nOutput && page->GetGroup() == nGroup) page->ShowGroup();
  }
}
