// CNX_UnknownRouterFrame: a frame the poll found answering for part of the
// router that no known frame accounts for (type code 0x31). It keeps what
// the router reported: the frame ID it answered under, the level and the
// inputs and outputs its reply covers. The poll gives it no frame ID of its
// own (-1).
//
// Record (SerializeDevice), schema 2, reads 1-2:
//   w16 2 | frame record | w16 level, first input, first output, input
//   count, output count (read unsigned; schema 1 has none of them)
// The reported frame ID is not stored: a loaded frame has -1. Another
// schema word reads nothing more (an archive error in a database file).
#pragma once

#include "editor/model/frames/NX_RouterFrame.h"

class CNX_UnknownRouterFrame : public CNX_RouterFrame {
  DECLARE_SERIAL(CNX_UnknownRouterFrame)
 public:
  static constexpr int kTypeCode = 0x31;
  static constexpr WORD kUnknownSchema = 2;

  // What the router reported, in the order of SetReportedConfiguration.
  struct ReportedConfiguration {
    int nFrameID = -1;
    int nLevel = 0;
    int nInputs = 0;
    int nOutputs = 0;
    int nFirstInput = 0;
    int nFirstOutput = 0;
    bool operator==(const ReportedConfiguration&) const = default;
  };

  CNX_UnknownRouterFrame();
  ~CNX_UnknownRouterFrame() override;

  // Copies the frame and the six values from an unknown frame; nothing
  // from another device.
  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_UnknownRouterFrame& operator=(const CNX_UnknownRouterFrame& other);
  // The same type code, the frame fields and the six values.
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  BOOL operator!=(const CNX_DownloadableDevice& other) const override { return !operator==(other); }
  void SerializeDevice(CArchive& ar) override;
  BOOL IsDownloadable() const override { return FALSE; }
  // Display flags 23; the reported frame ID ("%3d", a single space for -1)
  // as the number text.
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  void SetReportedConfiguration(int nFrameID, int nLevel, int nInputs, int nOutputs, int nFirstInput,
                                int nFirstOutput);
  const ReportedConfiguration& GetReportedConfiguration() const { return m_reported; }
  // The name the router-service bridge knows it by.
  const ReportedConfiguration& GetFrameInfo() const { return m_reported; }

 private:
  ReportedConfiguration m_reported;
};
