// CStravelPollOperations: the device poll's operations for Stravel frames:
// the frame's upload, with the keep comparison for a frame the list knows
// (a poll of what changed) and taking over a new one.
#pragma once

#include "editor/comm/poll/NX_DevicePollFamilies.h"

class CStravelPollOperations : public CNX_StravelPollFamily {
 public:
  // The frame's upload status (3 taken over, 2 the same, 4 different, 1 or
  // 25 failed); 1 for a device that is no Stravel frame.
  int Upload(CNX_DownloadableDevice& frame, CNX_DownloadableDeviceInterface& channel, BOOL bChangedOnly) override;
};

// Registers the operations as the poll's Stravel family (once is enough).
void RegisterStravelPollFamily();
