/*
 * Opens the modal error report only when the manager holds errors, and hooks that same function
 * into the router window's callback registry for the end of a poll.
 */
#include "editor/ui/tielines/CombinerSystemReport.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"
#include "editor/ui/tielines/NX_TieLineSysErrorReport.h"
#include "platform/ui/MessageBox.h"

BOOL ShowCombinerSystemReport(const CNX_TieLineSysErrorManager* pManager, CWnd* pParent, BOOL bAfterPoll) {
  if (!pManager || !pManager->HasErrors()) {
    if (!bAfterPoll)
      ShowMessageBox(pParent, "The last router system poll detected no system error!", "System Issue Report",
                     MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  // The report works on the caller's manager through this pointer, so the manager must stay alive
  // until DoModal returns.
  CNX_TieLineSysErrorReport report(pManager, pParent);
  report.DoModal();
  return TRUE;
}

void InstallCombinerSystemReport() {
  // Assigning replaces whatever callback the slot held, so calling this twice changes nothing. The
  // BOOL result is dropped.
  CNX_RouterWindowFlows::Get().systemErrorReport = [](CWnd* pParent, CNX_TieLineSysErrorManager& errors) {
    ShowCombinerSystemReport(&errors, pParent, TRUE);
  };
}
