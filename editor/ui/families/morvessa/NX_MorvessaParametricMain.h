// CNX_MorvessaParametricMain: the live parametric settings of a running
// Morvessa frame, a modal sheet of up to three pages: "Clean Switch" (the
// frame has a clean-switch or clean-quiet-switch matrix), "Quiet Switch" (a
// quiet-switch matrix) and "Transition" (a clean-quiet-switch matrix). The
// first page present refreshes as soon as the sheet shows, every other
// page the first time the user opens it. The caller gives the command
// channel and the result status (-1 before the run; the transition page
// sets 4 when the frame needs a download).
#pragma once

#include <functional>
#include <memory>

#include "editor/ui/families/morvessa/NX_MorvessaLiveSheet.h"

class CNX_MorvessaInterface;
class CNX_MorvessaParametricCS;
class CNX_MorvessaParametricQS;
class CNX_MorvessaParametricTransition;
class CNX_MorvessaRouter;

class CNX_MorvessaParametricMain : public CNX_MorvessaLiveSheet {
  DECLARE_DYNAMIC(CNX_MorvessaParametricMain)
 public:
  // markModified: marks the document modified (the frame model changed).
  CNX_MorvessaParametricMain(LPCTSTR lpszCaption, CNX_MorvessaRouter* pFrame, CNX_MorvessaInterface* pChannel,
                             int* pResultStatus, CWnd* pParent, UINT nFirstPage,
                             std::function<void()> markModified = {});
  ~CNX_MorvessaParametricMain() override;

  BOOL OnInitDialog() override;
  UINT DefaultHelpContext() const override { return 971; }

  // The pages present (null when absent).
  CNX_MorvessaParametricCS* GetCleanSwitchPage() const { return m_pCleanSwitch.get(); }
  CNX_MorvessaParametricQS* GetQuietSwitchPage() const { return m_pQuietSwitch.get(); }
  CNX_MorvessaParametricTransition* GetTransitionPage() const { return m_pTransition.get(); }

 private:
  BOOL m_bCleanQuiet;
  std::unique_ptr<CNX_MorvessaParametricCS> m_pCleanSwitch;
  std::unique_ptr<CNX_MorvessaParametricQS> m_pQuietSwitch;
  std::unique_ptr<CNX_MorvessaParametricTransition> m_pTransition;
};
