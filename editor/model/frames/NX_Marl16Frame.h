// CNX_Marl16Frame: the Marl16x frame, type code 0x27: a router frame the editor
// keeps as described by hand; it is neither polled in detail nor downloaded.
// Assignment and comparison work only between frames of the same type code;
// display flags 19.
// In the device list its record is the plain frame record; stored as an
// object (Serialize) the record is wrapped: w16 1, then the frame record
// (another word reads nothing more).
#pragma once

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_Marl16Frame : public CNX_RouterFrame {
  DECLARE_SERIAL(CNX_Marl16Frame)
 public:
  static constexpr int kTypeCode = 0x27;

  CNX_Marl16Frame();
  ~CNX_Marl16Frame() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override { return AssignSameType(other); }
  BOOL operator==(const CNX_DownloadableDevice& other) const override { return IsEqualSameType(other); }
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !IsEqualSameType(other); }
  void Serialize(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
};
