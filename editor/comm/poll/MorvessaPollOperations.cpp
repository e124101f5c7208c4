/*
 * Runs a Morvessa frame's own poll, returns its status and moves the reported rows into the
 * caller's list.
 */
#include "editor/comm/poll/MorvessaPollOperations.h"

#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"

int CMorvessaPollOperations::Poll(CNX_MorvessaRouter& frame, CNX_DownloadableDeviceInterface& channel,
                                  std::vector<std::unique_ptr<CObject>>& owned, BOOL bChangedOnly) {
  CNX_MorvessaRouter::PollResults results;
  // Starts at 1, a failure, so a poll that leaves the status unset does not count as a success.
  int nStatus = 1;
  frame.Poll(&channel, &results, &nStatus, bChangedOnly);
  for (auto& row : results) owned.push_back(std::move(row));
  return nStatus;
}

void RegisterMorvessaPollFamily() {
  static CMorvessaPollOperations operations;
  CNX_PollFamily::Register(CNX_PollFamily::kMorvessa, &operations);
}
