// CNX_VestraRouter: the Vestra router, type code 0x40: a router frame the editor
// keeps as described by hand; it is neither polled in detail nor downloaded.
// Assignment and comparison work only between frames of the same type code;
// display flags 19.
// Its record in the device list (SerializeDevice) is wrapped: w16 1, then
// the frame record (another word reads nothing more).
#pragma once

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_VestraRouter : public CNX_RouterFrame {
  DECLARE_SERIAL(CNX_VestraRouter)
 public:
  static constexpr int kTypeCode = 0x40;

  CNX_VestraRouter();
  ~CNX_VestraRouter() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override { return AssignSameType(other); }
  BOOL operator==(const CNX_DownloadableDevice& other) const override { return IsEqualSameType(other); }
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !IsEqualSameType(other); }
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
};
