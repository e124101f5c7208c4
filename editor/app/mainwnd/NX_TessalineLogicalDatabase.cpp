// The router window's run of the "Edit Logical Database" sheet and what
// follows a changed logical database: the level list, the tree, and the
// devices that hold logical names.
#include <algorithm>

#include "common/RouterImage.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr int kNeedsDownload = 4;

}  // namespace

void CNX_TessalineMainWnd::EditLogicalDatabase(UINT nID) {
  LogicalDatabaseCopies copies;
  if (RunLogicalDatabaseSheet(nID, copies, TRUE) != IDOK) return;
  CSadiraDoc* doc = GetSadiraDoc();
  BOOL imageChanged = FALSE;
  {
    CWaitCursor wait;
    // Released (and two seconds given to the other programs) before the
    // wait cursor ends.
    const CRouterImageEditLock lock;
    CRouterImage* image = doc->GetRouterImage();
    if (*copies.pImage != *image) {
      *image = *copies.pImage;
      doc->PushEditedDefinitions();
      RefreshLevelList();
      if (image->GetSourceCount() < copies.nSources || image->GetDestinationCount() < copies.nDestinations)
        TrimPanelsToDatabase();
      doc->SetModifiedFlag(TRUE);
      doc->GetDeviceList()->ResetDefaultABAPanels();
      imageChanged = TRUE;
    }
    if (CNX_LogicalDatabaseErrors* errors = doc->GetErrors(); errors && *copies.pErrors != *errors) {
      *errors = *copies.pErrors;
      errors->SetRouterImage(image);
    }
    if (*copies.pDevices != *doc->GetDeviceList()) {
      *doc->GetDeviceList() = *copies.pDevices;
      KeepMasterControlMembers(*copies.pDevices, *doc->GetDeviceList());
      RefreshLevelList();
      doc->SetModifiedFlag(TRUE);
      doc->SetTieLinesChanged(TRUE);
      RebuildDeviceTree();
      UpdateButtonStates();
    }
  }
  if (!imageChanged) return;
  std::vector<int> told;
  const CPreferences* prefs = doc->GetPreferences();
  const auto& offer = CNX_RouterWindowFlows::Get().offerNameUpdate;
  if (prefs && prefs->GetDBSyncSupport() && offer) told = offer(this, *doc->GetDeviceList());
  MarkDevicesForNames(told);
}

void CNX_TessalineMainWnd::MarkDevicesForNames(const std::vector<int>& told) {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = doc ? doc->GetDeviceList() : nullptr;
  if (!devices) return;
  CNX_DevicePollResultsList* results = devices->GetPollResults();
  BOOL marked = FALSE;
  for (POSITION pos = devices->GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* device = devices->GetNextDevice(pos);
    if (!device || CNameSyncConfigDlg::KindOf(*device) == CNameSyncConfigDlg::kNotListed) continue;
    if (device->GetAutomation() != 0 && CNameSyncConfigDlg::GetServerCount(*device) != 0) continue;
    if (std::find(told.begin(), told.end(), device->GetDeviceID()) != told.end()) continue;
    if (CNX_DevicePollResult* result = results ? results->GetResult(device->GetDeviceID()) : nullptr) {
      result->SetStatus(kNeedsDownload);
      marked = TRUE;
    }
  }
  // The other panels whose names changed: a panel that takes its names
  // by synchronisation, or was just sent them, is not one of them.
  if (devices->MarkPanelsWithChangedNames([](const CHardControlPanel& panel) {
        return CNameSyncConfigDlg::KindOf(panel) == CNameSyncConfigDlg::kNotListed;
      }))
    marked = TRUE;
  if (!marked) return;
  RebuildDeviceTree();
  UpdateButtonStates();
}
