/*
 * Answers the device list's questions about single families by casting the device to the family's
 * class and asking that class. A device of another class gets a neutral answer (-1, nullptr, no
 * addresses, 0, or no action), so callers need not test the type first.
 */
#include "editor/model/devicelist/FamilyDevices.h"

#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/core/Collections.h"

namespace family_devices {

namespace {

void Append(const CStringArray& from, std::vector<CString>& to) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.push_back(from[i]);
}

}  // namespace

int GatewayFrameID(const CNX_DownloadableDevice& device) {
  const auto* pGateway = dynamic_cast<const CPindralGateway*>(&device);
  return pGateway ? pGateway->GetFrameId() : -1;
}

CNX_MatrixManager* GatewayMatrices(const CNX_DownloadableDevice& device) {
  const auto* pGateway = dynamic_cast<const CPindralGateway*>(&device);
  return pGateway ? pGateway->GetConfiguredMatrices() : nullptr;
}

// The vector is cleared before the class is looked at, so addresses from an earlier call never
// remain, even for a device of no known family.
void GetFamilyAddresses(const CNX_DownloadableDevice& device, std::vector<CString>& addresses) {
  addresses.clear();
  CStringArray found;
  if (const auto* pGateway = dynamic_cast<const CPindralGateway*>(&device)) {
    pGateway->GetIpAddresses(found);
  } else if (const auto* pMorvessa = dynamic_cast<const CNX_MorvessaRouter*>(&device)) {
    pMorvessa->GetIPAddresses(found);
  } else if (const auto* pStravel = dynamic_cast<const CStravelRouter*>(&device)) {
    // A Stravel frame answers at the addresses of its network ports.
    if (const CDevicePortSettingsList* pPorts = pStravel->GetNetworkPorts()) {
      // Each port offers its current address and then its configured one. Empty ones are dropped,
      // but two equal ones both go in, so the result can hold duplicates.
      for (const CDevicePortSettings& port : pPorts->GetPorts()) {
        for (const CString& address : {port.GetCurrentIPAddress(), port.GetConfigedIPAddress()})
          if (!address.IsEmpty()) addresses.push_back(address);
      }
    }
  }
  // The gateway and Morvessa branches fill found; the Stravel branch writes to addresses itself
  // and leaves found empty, so this adds nothing for it.
  Append(found, addresses);
}

void SetStravelPortMapping(CNX_DownloadableDevice& device, int nValue) {
  if (auto* pStravel = dynamic_cast<CStravelRouter*>(&device)) pStravel->SetMatrixPortMapping(nValue);
}

// The device is not const because the question can change it: the family object may first have to
// bring its web server up to date before it can count. Devices of other classes give 0.
int PendingWebChanges(CNX_DownloadableDevice& device) {
  if (auto* pMorvessa = dynamic_cast<CNX_MorvessaRouter*>(&device)) return pMorvessa->VistrelNeedsDownload();
  // A gateway binds and feeds its server first; without one nothing is
  // pending.
  auto* pGateway = dynamic_cast<CPindralGateway*>(&device);
  return pGateway ? pGateway->WebDataNeedsDownload() : 0;
}

}  // namespace family_devices
