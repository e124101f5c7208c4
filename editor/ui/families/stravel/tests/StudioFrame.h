// The frame the Stravel window tests edit: "Studio Stravel", frame ID 3, a
// 28RU frame with its card slots made and nothing else.
#pragma once

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/core/String.h"

namespace stravel_ui_test {

// A new frame the caller owns (or hands to a device list).
inline CStravelRouter* NewStudioFrame() {
  CNX_DeviceList warmUp;  // registers every device class
  auto* pFrame = static_cast<CStravelRouter*>(CNX_DownloadableDevice::CreateDevice(CStravelRouter::kTypeCode));
  pFrame->SetFrameID(3);
  pFrame->SetFrameName(CString("Studio Stravel"));
  pFrame->SetFrameSize(8);
  pFrame->ResetCardSlots(true);
  return pFrame;
}

}  // namespace stravel_ui_test
