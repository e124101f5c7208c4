// CNX_LumoRouter: the Lumo router card, type code 0x45: a router frame the editor
// keeps as described by hand; it is neither polled in detail nor downloaded.
// Assignment and comparison work only between frames of the same type code;
// display flags 19 with exactly one configured matrix, else 25.
// Its record in the device list (SerializeDevice) is wrapped: w16 1, then
// the frame record (another word reads nothing more).
#pragma once

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_LumoRouter : public CNX_RouterFrame {
  DECLARE_SERIAL(CNX_LumoRouter)
 public:
  static constexpr int kTypeCode = 0x45;

  CNX_LumoRouter();
  ~CNX_LumoRouter() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override { return AssignSameType(other); }
  BOOL operator==(const CNX_DownloadableDevice& other) const override { return IsEqualSameType(other); }
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !IsEqualSameType(other); }
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
};
