// The panels the add-panel sheet asked for, made into the device list: the
// model from the first address on (a negative one means the first free
// address), skipping taken addresses, each named "Panel %3d" with its
// address unless a name was given for the first, in state "New". Level mode
// 2 gives 16 levels (ABA panels of the 16-level models also get levels 8 to
// 15, fresh pages and the default ports); modes 0 and 1 give 8. The CQS
// and CQX models work with the chosen frame, which their alarm and
// transition keys name.
#pragma once

#include <functional>

#include "editor/base/support/NX_RouterWindowFlows.h"

class CNX_DeviceList;
class CNX_DownloadableDevice;

// onAdded runs for each panel right after it joined the list. Returns the
// address of the first panel made, -1 when none was.
int AddChosenPanels(CNX_DeviceList& devices, const CNX_RouterWindowFlows::PanelChoice& choice,
                    const std::function<void(CNX_DownloadableDevice&)>& onAdded = {});
