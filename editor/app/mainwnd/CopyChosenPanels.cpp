/*
 * Lets the copy flow work on a duplicate of the device list, then carries the panels that differ
 * back into the real one. Any answer but IDOK leaves the real list untouched.
 */
#include "editor/app/mainwnd/CopyChosenPanels.h"

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "platform/ui/UiStyles.h"

// Groups models into families for the flow; a model outside the ranges gets 0.
int CopyPanelFamily(int nModel) {
  if (nModel >= 31 && nModel <= 33) return 4;
  if ((nModel >= 34 && nModel <= 39) || (nModel >= 42 && nModel <= 44)) return 3;
  if (nModel == 50 || nModel == 51) return 2;
  if (nModel >= 53 && nModel <= 57) return 1;
  return 0;
}

BOOL CopyChosenPanels(CWnd* pParent, CNX_DeviceList& devices, const CControlPanel& source,
                      const std::function<void(CControlPanel&)>& changed) {
  const auto& flow = CNX_RouterWindowFlows::Get().copyPanels;
  if (!flow) return FALSE;
  CNX_DeviceList copy(devices);
  if (flow(pParent, copy, source.GetPanelId(), CopyPanelFamily(source.GetPanelModel()), source.GetTransferMode()) !=
      IDOK)
    return FALSE;
  BOOL bChanged = FALSE;
  for (POSITION pos = devices.GetFirstPanelPosition(); pos;) {
    CControlPanel* panel = devices.GetNextPanel(pos);
    if (!panel) break;
    // Panels are paired by address; those missing from the duplicate or equal to it are skipped,
    // so an OK without changes returns FALSE.
    CControlPanel* copied = copy.FindPanelByAddress(panel->GetPanelId());
    if (!copied || *copied == *panel) continue;
    *panel = *copied;
    if (changed) changed(*panel);
    bChanged = TRUE;
  }
  return bChanged;
}
