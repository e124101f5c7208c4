/*
 * Builds the requested panels one at a time, setting each up while it is still owned here and then
 * passing it to the device list. The loop ends early when no address is free, the model yields no
 * control panel, or the list refuses the device; panels added before that stay.
 */
#include "editor/app/mainwnd/AddChosenPanels.h"

#include <memory>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/XYControlPanel.h"

int AddChosenPanels(CNX_DeviceList& devices, const CNX_RouterWindowFlows::PanelChoice& choice,
                    const std::function<void(CNX_DownloadableDevice&)>& onAdded) {
  int first = -1;
  int address = choice.nFirstAddress >= 0 ? choice.nFirstAddress : devices.GetFreePanelAddress(-1);
  for (int made = 0; made < choice.nCount && address >= 0; ++made) {
    const int type = CNX_DownloadableDevice::PanelNumberToDeviceType(choice.nModel);
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(type));
    auto* panel = dynamic_cast<CControlPanel*>(device.get());
    // A failed cast covers a missing device as well as one that is not a control panel; the smart
    // pointer frees it.
    if (!panel) break;
    // The frame-associated models take the frame chosen for them, which
    // their alarm and transition keys name.
    if ((choice.nModel == 50 || choice.nModel == 51) && choice.nFrameID >= 0) {
      if (auto* xy = dynamic_cast<CXYControlPanel*>(panel)) xy->LayOutOnFrame(choice.nFrameID);
      else panel->SetAssociatedFrame(choice.nFrameID);
    }
    if (choice.nLevelMode == 2) {
      panel->SetTransferMode(2);
      panel->SetLevelCount(16);
      const int m = choice.nModel;
      if ((m >= 34 && m <= 39) || (m >= 42 && m <= 44)) {
        for (int level = 8; level < 16; ++level) panel->SetValidLevel(level, TRUE);
        if (auto* aba = dynamic_cast<CNX_ABAPanel*>(panel)) aba->ResetPages();
        panel->SetDefaultPortConfiguration();
      }
    } else {
      panel->SetTransferMode(choice.nLevelMode);
      panel->SetLevelCount(8);
    }
    panel->SetPanelId(address);
    if (choice.nModel == 48 || choice.nModel == 49) {
      if (auto* xy = dynamic_cast<CXYControlPanel*>(panel)) xy->SetUpAlarmKeys(address, choice.nModel == 48 ? 16 : 32, 4);
    }
    // Ownership is let go before the call, so a refused device must be deleted by hand.
    CNX_DownloadableDevice* added = device.release();
    if (devices.AddDevice(added) < 0) {
      delete added;
      break;
    }
    // The callback sees the panel with its address and levels set, but before its name and state
    // are.
    if (onAdded) onAdded(*added);
    CString name;
    // Address 7 gives "Panel   7", padded to three places.
    name.Format("Panel %3d", address);
    if (made == 0 && !choice.strName.IsEmpty()) name = choice.strName;
    panel->SetPanelName(name.Left(15));
    devices.SetPanelState(address, CNX_DeviceList::kPanelNew);
    if (first < 0) first = address;
    address = devices.GetFreePanelAddress(address + 1);
  }
  return first;
}
