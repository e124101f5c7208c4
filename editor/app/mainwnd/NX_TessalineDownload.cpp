// The router window's download commands: the set to download (chosen in
// the question before a download, or a folder's devices), the checks that
// may refuse it, the unknown-status question, the download dialog and the
// DIP-switch warning after it.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include "editor/app/shell/NX_UnknownStatusDeviceDlg.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/NX_DownloadDevice.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kTieLinesChanged =
    "Tie Line configuration has changed.  Please save the database before selecting download.";
constexpr const char* kSelectForDownload = "Device must be selected for download.";
constexpr const char* kAllDevices =
    "You have chosen to download ALL devices in the router system.\n\nAll Altrivon and Morvessa frames will be "
    "reset.\n\nDo you wish to continue?";
constexpr const char* kDiscovered =
    "One or more of the devices you have selected for download is incomplete because it was \n\"Discovered\" and "
    "therefore missing data.  Please \"Poll\" or \"Edit\" incomplete device before downlload.";
constexpr const char* kPollErrors =
    "One or more of the devices you have selected for download has errors that were found during the last Poll "
    "operation. Double-click the devices showing errors in the Status column of the device list for a more "
    "detailed description of the error. You must correct the errors before these devices can be downloaded.";
constexpr const char* kPanelErrors =
    "One or more of the panels you have selected to download has errors. Double-click on the panel to view the "
    "errors. ";
constexpr const char* kCategoryKeys =
    "   Some of the 'ABA style panels you've selected to download have sources and\\or destinations that can not be "
    "accessed by the set of Category keys you've assigned to the panel.";
constexpr const char* kDipSwitch =
    "One or more of the Altrivon frames that you have downloaded are in the Dip Switch Mode. The frames must be in "
    "the Program Mode before the downloaded configuration will take effect.";
constexpr const char* kOldFirmware =
    "There %s %d %s found with an old version of firmware. You will need to update the firmware before you can "
    "edit or download %s. Please, contact your Norvex representative about getting updated firmware.";

int Status(const CNX_DeviceList& devices, int nID) { return devices.GetDeviceStatus(nID); }

}  // namespace

void CNX_TessalineMainWnd::OnDownload() {
  CWaitCursor wait;
  if (RefuseInDemoMode()) return;
  CSadiraDoc* doc = GetSadiraDoc();
  if (!doc) return;
  doc->ReloadLocalSalvos();
  if (!CheckDatabaseBeforeDownload(TRUE)) return;
  if (doc->HaveTieLinesChanged()) {
    MessageBox(kTieLinesChanged, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  CNXTag ids;
  ids.Create(kDeviceIDs);
  ChooseDownloadSet(ids);
  DownloadDevices(ids);
  SetFocus();
}

void CNX_TessalineMainWnd::OnDownloadFolder() {
  CNXTag ids;
  ids.Create(kDeviceIDs);
  BOOL bUnused = FALSE;
  if (!CollectFolderDevices(ids, FALSE, bUnused)) return;
  DownloadDevices(ids);
  SetFocus();
}

void CNX_TessalineMainWnd::ChooseDownloadSet(CNXTag& ids) {
  ids.ClearAll();
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  if (!doc || !devices) return;
  CNXTag all, selected, changed;
  all.Create(kDeviceIDs);
  selected.Create(kDeviceIDs);
  changed.Create(kDeviceIDs);
  devices->CollectDownloadable(all, TRUE);
  CollectSelectedForDownload(selected);
  devices->CollectNeedingDownload(changed);
  if (::GetProfileInt("Preferences", "AdvanceDownloadOptions", 0) != 0 && selected.CountSet() == 0) {
    MessageBox(kSelectForDownload, nullptr, MB_OK);
    return;
  }
  CAboutToDownload dlg(this);
  dlg.m_nSelected = selected.CountSet();
  dlg.m_nChanged = changed.CountSet();
  if (dlg.DoModal() != IDOK) return;
  switch (dlg.m_nChoice) {
    case CAboutToDownload::kSelectedDevices:
      ForEachID(selected, [&](int id) {
        if (all.TestBit(id)) ids.SetBit(id);
      });
      break;
    case CAboutToDownload::kChangedDevices: ids.CopyBits(changed); break;
    case CAboutToDownload::kAllDevices:
      if (MessageBox(kAllDevices, "Warning", MB_YESNO | MB_ICONWARNING) != IDYES) return;
      ids.CopyBits(all);
      if (CNX_DownloadNameManager* names = doc->GetDownloadNames()) names->DeleteAll();
      break;
    default: break;
  }
}

void CNX_TessalineMainWnd::CollectSelectedForDownload(CNXTag& ids) {
  ids.ClearAll();
  CDeviceTree* tree = Tree();
  if (!tree) return;
  const std::vector<HTREEITEM> items = SelectedItems();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const CDeviceTree::Node* node = NodeOfItem(*it);
    if (!node) continue;
    if (node->item.m_nKind == CDeviceTreeItem::kDevice) {
      CNX_DownloadableDevice* device = DeviceOfLabel(node->item.m_strLabel);
      if (device && device->IsVestraMasterControlSystem()) {
        // A member selected below the system is what is taken.
        const ItemRecord* record = GetItemRecord(*it);
        if (record && record->pDevice) device = record->pDevice;
      }
      AddDeviceToSelection(ids, device);
    } else if (node->item.m_nKind == CDeviceTreeItem::kFolder) {
      std::vector<CString> labels;
      tree->CollectDevices(node, labels);
      for (const CString& label : labels) AddDeviceToSelection(ids, DeviceOfLabel(label));
    }
  }
}

void CNX_TessalineMainWnd::DownloadDevices(CNXTag& ids) {
  CSadiraDoc* doc = GetSadiraDoc();
  CNX_DeviceList* devices = Devices();
  if (!doc || !devices || ids.CountSet() == 0) return;
  BOOL bDiscovered = FALSE;
  ForEachID(ids, [&](int id) {
    const CNX_DownloadableDevice* device = devices->FindDeviceByID(id);
    if (device && device->GetProvisional() == 1) bDiscovered = TRUE;
  });
  if (bDiscovered) {
    MessageBox(kDiscovered, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  if (HasPollErrors(ids)) {
    MessageBox(kPollErrors, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  if (!CheckPanelsBeforeDownload(ids)) return;
  if (::GetProfileInt("Preferences", "WarnOnUnknownStatus", 0) != 0 && CollectUnknownStatus(ids)) {
    CNX_UnknownStatusDeviceDlg dlg(this);
    dlg.DoModal();
    switch (dlg.GetChoice()) {
      case CNX_UnknownStatusDeviceDlg::kProceed: break;
      case CNX_UnknownStatusDeviceDlg::kProceedKnown:
        ForEachID(m_unknownStatus, [&](int id) { ids.ClearBit(id); });
        break;
      case CNX_UnknownStatusDeviceDlg::kPollFirst:
        OnPoll();
        DropUndownloadable(ids);
        break;
      default: return;
    }
    if (ids.CountSet() == 0) return;
  }
  const CNX_DeviceList before(*devices);
  {
    CNX_DownloadDevice dlg(this);
    dlg.SetSelection(&ids);
    dlg.SetDeviceList(devices);
    dlg.DoModal();
  }
  std::vector<CNX_AltrivonCombinerSystem*> systems;
  devices->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (auto* system = dynamic_cast<CNX_AltrivonCombinerSystem*>(device)) systems.push_back(system);
    return true;
  });
  for (CNX_AltrivonCombinerSystem* system : systems) system->UpdateSystemStatus(*devices);
  if (*devices != before) doc->SetModifiedFlag(TRUE);
  RebuildDeviceTree();
  UpdateButtonStates();
  if (devices->HasAltrivonFrameInDipSwitchMode(&ids)) MessageBox(kDipSwitch, nullptr, MB_OK | MB_ICONWARNING);
}

BOOL CNX_TessalineMainWnd::HasPollErrors(const CNXTag& ids) {
  CNX_DeviceList* devices = Devices();
  BOOL bErrors = FALSE;
  ForEachID(ids, [&](int id) {
    const CNX_DownloadableDevice* device = devices ? devices->FindDeviceByID(id) : nullptr;
    if (device && CheckDeviceState(*device, FALSE)) bErrors = TRUE;
  });
  return bErrors;
}

BOOL CNX_TessalineMainWnd::CheckDeviceState(const CNX_DownloadableDevice& device, BOOL bShowMessage) {
  CNX_DeviceList* devices = Devices();
  const int type = device.GetDeviceType();
  if (type == 0x2F || type == 0x30) {
    if (bShowMessage) {
      const CNX_DevicePollResult* result = devices ? devices->GetPollResults()->GetResult(device.GetDeviceID()) : nullptr;
      const int count = result ? result->GetCount() : 0;
      CString word = type == 0x2F ? "KMT" : "Altrivon";
      if (count > 1) word += "s";
      CString text;
      text.Format(kOldFirmware, count > 1 ? "were" : "was", count, word.GetString(),
                  count > 1 ? "these devices" : "this device");
      MessageBox(text, nullptr, MB_OK | MB_ICONERROR);
    }
    return TRUE;
  }
  const int status = devices ? Status(*devices, device.GetDeviceID()) : 1;
  switch (status) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 20: case 28: return FALSE;
    case 5: return device.IsRouterFrame() ? FALSE : TRUE;
    default: return TRUE;
  }
}

BOOL CNX_TessalineMainWnd::CheckPanelsBeforeDownload(const CNXTag& ids) {
  CNX_DeviceList* devices = Devices();
  if (!devices) return TRUE;
  BOOL bFailed = FALSE, bCategories = FALSE;
  ForEachID(ids, [&](int id) {
    auto* panel = dynamic_cast<CControlPanel*>(devices->FindDeviceByID(id));
    if (!panel) return;
    CNX_ErrorList errors;
    if (!panel->CheckAllPages(errors)) {
      devices->SetDeviceStatus(id, CNX_DownloadDevice::kConfigurationErrors, 0);
      bFailed = TRUE;
    }
    if (const auto* aba = dynamic_cast<const CNX_ABAPanel*>(panel); aba && !aba->AreUsedNamesOnKeys())
      bCategories = TRUE;
  });
  if (bFailed) {
    MessageBox(kPanelErrors, nullptr, MB_OK | MB_ICONERROR);
    RebuildDeviceTree();
    UpdateButtonStates();
    return FALSE;
  }
  if (bCategories) MessageBox(kCategoryKeys, nullptr, MB_OK | MB_ICONERROR);
  return TRUE;
}

BOOL CNX_TessalineMainWnd::CollectUnknownStatus(const CNXTag& ids) {
  CNX_DeviceList* devices = Devices();
  m_unknownStatus.Create(kDeviceIDs);
  m_bUnknownOtherThanMasterControl = FALSE;
  BOOL bAny = FALSE;
  ForEachID(ids, [&](int id) {
    const CNX_DownloadableDevice* device = devices ? devices->FindDeviceByID(id) : nullptr;
    if (!device || Status(*devices, id) != 0) return;
    m_unknownStatus.SetBit(id);
    if (device->GetDeviceType() != 0x33) m_bUnknownOtherThanMasterControl = TRUE;
    bAny = TRUE;
  });
  return bAny;
}

void CNX_TessalineMainWnd::DropUndownloadable(CNXTag& ids) {
  CNX_DeviceList* devices = Devices();
  if (!devices) return;
  ForEachID(ids, [&](int id) {
    const CNX_DownloadableDevice* device = devices->FindDeviceByID(id);
    const int status = Status(*devices, id);
    bool drop = status == 0 || status == 1 || status == 5 || status == 7 || status == 10 || status == 11;
    if (status == 2) {
      const int type = device ? device->GetDeviceType() : 0;
      if (type == 0x26 || type == 0x4B || type == 0x41) {
        const auto* result =
            dynamic_cast<const CNX_RouterFramePollResult*>(devices->GetPollResults()->GetResult(id));
        const int thread = result ? result->GetThreadStatus() : 0;
        drop = thread == 0 || thread == 14 || thread == 17;
      } else {
        drop = true;
      }
    }
    if (drop) ids.ClearBit(id);
  });
}
