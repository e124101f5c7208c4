#include "editor/comm/poll/NX_MasterControlPollOperations.h"

#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlSocketDnldInterface.h"

namespace {

class CMasterControlPollOperations : public CNX_MasterControlPollFamily {
 public:
  int QueryConfiguration(CNX_DownloadableDevice& device, CNX_DownloadableDeviceInterface& channel,
                         HWND hProgress) override {
    auto* pFrame = dynamic_cast<CNX_MasterControlFrame*>(&device);
    return pFrame ? pFrame->Upload(&channel, hProgress) : -2;
  }
};

}  // namespace

void RegisterMasterControlPollOperations() {
  static CMasterControlPollOperations operations;
  RegisterMasterControlInterface();
  CNX_PollFamily::Register(CNX_PollFamily::kMasterControl, &operations);
}
