// The add-frame wizard and the combiner system's editor as the editor
// reaches them: InstallAltrivonAddEditing (at start-up) makes the wizard
// the router window's Add router frame flow and installs the combiner
// system's Edit; both reach the open document through the access given.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

class CNX_AltrivonCombinerSystem;
class CNX_DeviceList;
class CWnd;

struct AltrivonAddAccess {
  std::function<CNX_DeviceList*()> getDeviceList;
  std::function<void()> setModified;
  std::function<void()> setTieLinesChanged;
  std::function<void()> fitRouterImageToDevices;
  // The main window and its views after a system's frames were rebuilt.
  std::function<void()> refreshViews;
};

void InstallAltrivonAddEditing(const AltrivonAddAccess& access);

// The combiner system's Edit: the "Edit Combiner" sheet on a working copy.
// A changed name (or combiner type) alone is assigned to the system; a
// changed layout removes the system's tie lines and member frames and
// builds them anew. Either way the members and the system need a
// download (status 4). TRUE when the system changed.
BOOL EditCombinerSystem(CNX_AltrivonCombinerSystem& system, CNX_DeviceList& devices, CWnd* pParent,
                        const AltrivonAddAccess& access);
