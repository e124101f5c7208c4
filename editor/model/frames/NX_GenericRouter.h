// CNX_GenericRouter: a router of another maker (no frame ID: -1), type code 0x42: a router frame the editor
// keeps as described by hand; it is neither polled in detail nor downloaded.
// Assignment and comparison work only between frames of the same type code;
// display flags 19.
// Its record in the device list (SerializeDevice) is wrapped: w16 1, then
// the frame record (another word reads nothing more).
#pragma once

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_GenericRouter : public CNX_RouterFrame {
  DECLARE_SERIAL(CNX_GenericRouter)
 public:
  static constexpr int kTypeCode = 0x42;

  CNX_GenericRouter();
  ~CNX_GenericRouter() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override { return AssignSameType(other); }
  BOOL operator==(const CNX_DownloadableDevice& other) const override { return IsEqualSameType(other); }
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !IsEqualSameType(other); }
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
};
