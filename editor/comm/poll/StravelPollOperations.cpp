#include "editor/comm/poll/StravelPollOperations.h"

#include "editor/model/families/stravel/StravelRouter.h"

int CStravelPollOperations::Upload(CNX_DownloadableDevice& frame, CNX_DownloadableDeviceInterface& channel,
                                   BOOL bChangedOnly) {
  auto* pFrame = dynamic_cast<CStravelRouter*>(&frame);
  if (pFrame == nullptr) return 1;
  int nStatus = 1;
  pFrame->Upload(&channel, &nStatus, bChangedOnly != FALSE);
  return nStatus;
}

void RegisterStravelPollFamily() {
  static CStravelPollOperations operations;
  CNX_PollFamily::Register(CNX_PollFamily::kStravel, &operations);
}
