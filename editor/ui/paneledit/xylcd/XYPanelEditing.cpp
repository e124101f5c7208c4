/*
 * Runs the modal sheet for an XY panel on a copy and writes the result back only if it was
 * accepted and differs. InstallXYPanelEditors registers a callback by device type that leads to
 * EditXYPanel, which picks the LCD or the plain sheet by model. After the write-back the device
 * list, if there is one, gets the panel's state, address and status, and the document is marked
 * modified.
 */
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"

#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/base/PanelEditResources.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"

namespace {
constexpr int kNeedsDownload = 4;
constexpr int kEditedPanelState = 6;
}  // namespace

void EditXYPanel(CXYControlPanel& panel, CWnd*) {
  const bool bLCD = xyedit::IsLCDModel(panel.GetPanelModel());
  if (!xyedit::IsEditedModel(panel.GetPanelModel()) && !bLCD) return;
  CXYControlPanel working(panel);
  const bool bSmall = PanelEditorScreenSizeClass() == 0;
  bool bOk = false;
  if (bLCD) {
    CEditXYLCDPanel sheet(&working, bSmall, nullptr);
    bOk = sheet.DoModal() == IDOK;
  } else {
    CEditXYPanel sheet(&working, bSmall, nullptr);
    bOk = sheet.DoModal() == IDOK;
  }
  if (!bOk) return;
  // The legends follow the keys the sheet left before the comparison.
  if (bLCD) working.GetLCDLegends().RefreshFromPanel(working);
  // The panel itself changes only past this point, so a cancelled or unchanged edit leaves its
  // alarms and rule sets alone.
  if (!working.operator!=(panel)) return;
  // Read before the assignment overwrites it: for an ID changed from 3 to 5, MovePanelAddress gets
  // 5 and 3.
  const int nOldId = panel.GetPanelId();
  // The assignment brings every alarm and rule set the copy's keys and
  // pages refer to; those the sheet released (a removed page's) go here.
  if (bLCD) {
    panel.GetAlarmsManager()->RemoveAllAlarms();
    panel.GetParametricManager()->RemoveAllParametrics();
  }
  panel = working;
  if (CNX_DeviceList* pDevices = PanelEditorDeviceList()) {
    pDevices->SetPanelState(panel.GetPanelId(), kEditedPanelState);
    pDevices->MovePanelAddress(panel.GetPanelId(), nOldId);
    pDevices->SetDeviceStatus(panel.GetDeviceID(), kNeedsDownload, 0);
  }
  PanelEditorSetModified();
}

void InstallXYPanelEditors() {
  paneledit::RegisterPanelEditResources();
  for (int nModel = 1; nModel <= 57; ++nModel) {
    if (!xyedit::IsEditedModel(nModel) && !xyedit::IsLCDModel(nModel)) continue;
    CNX_DownloadableDevice::InstallEditor(CNX_DownloadableDevice::PanelNumberToDeviceType(nModel),
                                          [](CNX_DownloadableDevice& device, CWnd* pParent) {
                                            // A device of another class fails the cast, and no
                                            // sheet opens for it.
                                            if (auto* pPanel = dynamic_cast<CXYControlPanel*>(&device))
                                              EditXYPanel(*pPanel, pParent);
                                          });
  }
}
