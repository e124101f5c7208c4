#include "editor/ui/families/morvessa/NX_MorvessaParametricMain.h"

#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricCS.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricQS.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaParametricMain, CNX_MorvessaLiveSheet)

CNX_MorvessaParametricMain::CNX_MorvessaParametricMain(LPCTSTR lpszCaption, CNX_MorvessaRouter* pFrame,
                                                       CNX_MorvessaInterface* pChannel, int* pResultStatus,
                                                       CWnd* pParent, UINT nFirstPage,
                                                       std::function<void()> markModified)
    : CNX_MorvessaLiveSheet(lpszCaption, pParent, nFirstPage),
      m_bCleanQuiet(pFrame && pFrame->HasCleanQuietSwitchMatrix() ? TRUE : FALSE) {
  if (pFrame == nullptr) return;
  if (pFrame->HasCleanSwitchMatrix() || m_bCleanQuiet) {
    m_pCleanSwitch = std::make_unique<CNX_MorvessaParametricCS>(pFrame, pChannel, m_bCleanQuiet);
    AddLivePage(m_pCleanSwitch.get());
  }
  if (pFrame->HasQuietSwitchMatrix()) {
    m_pQuietSwitch = std::make_unique<CNX_MorvessaParametricQS>(pFrame, pChannel);
    AddLivePage(m_pQuietSwitch.get());
  }
  if (m_bCleanQuiet) {
    m_pTransition = std::make_unique<CNX_MorvessaParametricTransition>(pFrame, pChannel, pResultStatus,
                                                                       std::move(markModified));
    AddLivePage(m_pTransition.get());
  }
}

CNX_MorvessaParametricMain::~CNX_MorvessaParametricMain() = default;

BOOL CNX_MorvessaParametricMain::OnInitDialog() {
  const BOOL result = CNX_MorvessaLiveSheet::OnInitDialog();
  std::vector<CNX_MorvessaLivePage*> order;
  if (m_pQuietSwitch) order.push_back(m_pQuietSwitch.get());
  if (m_pTransition) order.push_back(m_pTransition.get());
  // The first page present is shown.
  if (m_pCleanSwitch) order.push_back(m_pCleanSwitch.get());
  else if (m_pQuietSwitch) order.push_back(m_pQuietSwitch.get());
  else if (m_pTransition) order.push_back(m_pTransition.get());
  ActivateAndArrange(order);
  return result;
}
