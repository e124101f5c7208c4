// What a master-control socket channel tells about replies that arrive on
// their own (the panel exchange's packets).
#pragma once

#include "platform/core/WinTypes.h"

class CNX_MasterControlReplyReceiver {
 public:
  virtual ~CNX_MasterControlReplyReceiver() = default;
  // One whole reply (from its "~" to the closing backslash and "00").
  virtual void OnReply(const BYTE* pReply, int nLength) = 0;
};
