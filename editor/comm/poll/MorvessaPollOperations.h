// CMorvessaPollOperations: the device poll's operations for Morvessa
// frames: the frame's own poll (an upload in the advanced control style,
// else its registers queried), comparing a frame the list knows and taking
// over a new one. The out-of-range rows the poll reports are handed back.
#pragma once

#include "editor/comm/poll/NX_DevicePollFamilies.h"

class CMorvessaPollOperations : public CNX_MorvessaPollFamily {
 public:
  // The frame's poll status (3 taken over, 2 the same, 4 different, 9
  // hardware changed, 1, 25 or 26 failed).
  int Poll(CNX_MorvessaRouter& frame, CNX_DownloadableDeviceInterface& channel,
           std::vector<std::unique_ptr<CObject>>& owned, BOOL bChangedOnly) override;
};

// Registers the operations as the poll's Morvessa family (once is enough).
void RegisterMorvessaPollFamily();
