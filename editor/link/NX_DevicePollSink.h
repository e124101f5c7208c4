// CNX_DevicePollSink: what the device queries hand to the device poll. The
// channel parses the replies into these records; the poll turns them into
// its poll results. The device poll implements the sink.
#pragma once

// An "I!T" answer: address, device type code, the long-form values (mode,
// CRC, firmware; present only when the reply has exactly five values), the
// answer form and the variant.
struct DeviceTypeAnnouncement {
  int address = -1;
  int typeCode = 0x1A;
  int mode = 0;
  int crc = 0;
  int firmware = 0;
  int form = 0;
  int variant = 0;
};

// The ten values of an "MI" panel answer.
struct PanelAnswer {
  int panelId = 0;
  int modelCode = 0;
  int answerFamily = 0;
  int firmware = 0;
  int version = 0;
  int crc = 0;
  int panelNumber = 0;
  int eighth = 0;
  int mode = 1;
  int typeHigh = 0;
};

// A frame slot record of an "F:" reply: the frame number after "I" (-1
// without one), the slot, inputs, outputs, first input, first output.
struct FrameSlotRecord {
  int frame = -1;
  int slot = 0;
  int inputs = 0;
  int outputs = 0;
  int firstInput = 0;
  int firstOutput = 0;
};

// A "T" thread answer: the answering device id and the five values after
// "!," (frame type, firmware major, firmware minor, mode, CRC). The
// firmware word the poll keeps is (major << 8) | minor.
struct FrameThreadReply {
  int deviceId = 0;
  int values[5] = {0, 0, 0, 0, 0};
  int FirmwareWord() const { return ((values[1] & 0xFF) << 8) | (values[2] & 0xFF); }
};

class CNX_DevicePollSink {
 public:
  virtual ~CNX_DevicePollSink() = default;
  virtual void OnTypeAnnouncement(const DeviceTypeAnnouncement& announcement) = 0;
  // A frame's thread answer (a poll result of kind 0 with the answering id
  // as poll ID).
  virtual void OnFrameReply(const FrameThreadReply& reply) = 0;
  // A panel answer (a poll result of kind 1 with the panel ID as poll ID).
  virtual void OnPanelReply(const PanelAnswer& answer) = 0;
  virtual void OnFrameDefinition(const FrameSlotRecord& record) = 0;
};
