#include "editor/comm/poll/PindralPollOperations.h"

#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/transfer/PindralGatewayTransfer.h"

int CPindralPollOperations::Upload(CNX_DownloadableDevice& gateway, CNX_DownloadableDeviceInterface& channel,
                                   BOOL bChangedOnly) {
  auto* pGateway = dynamic_cast<CPindralGateway*>(&gateway);
  if (pGateway == nullptr) return 1;
  int nStatus = 1;
  pGateway->Upload(&channel, &nStatus, bChangedOnly ? 1 : 0);
  return nStatus;
}

void RegisterPindralPollFamily() {
  static CPindralPollOperations operations;
  RegisterPindralGatewayTransfer();
  CNX_PollFamily::Register(CNX_PollFamily::kPindral, &operations);
}
