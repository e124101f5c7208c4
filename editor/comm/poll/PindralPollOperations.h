// CPindralPollOperations: the device poll's operations for Pindral
// gateways: the gateway's upload, compare-only for a gateway the list
// knows (a poll of what changed).
#pragma once

#include "editor/comm/poll/NX_DevicePollFamilies.h"

class CPindralPollOperations : public CNX_PindralPollFamily {
 public:
  // The gateway's upload status (2 read, 4 failed or different); 1 for a
  // device that is no gateway.
  int Upload(CNX_DownloadableDevice& gateway, CNX_DownloadableDeviceInterface& channel, BOOL bChangedOnly) override;
};

// Registers the operations as the poll's Pindral family, with the
// gateway's transfers (once is enough).
void RegisterPindralPollFamily();
