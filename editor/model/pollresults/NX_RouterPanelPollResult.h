// CNX_RouterPanelPollResult: the poll result of a control panel: its
// firmware word and the ten values of the panel's answer (PanelAnswer, the
// record the device queries parse), copied in one piece.
//
// A new result holds panel ID -1, model code 24, answer family -1,
// firmware 0, hardware version 0, CRC 0xFFFF, panel number 40, eighth value
// 0xFFFF, mode 0 and type high byte 0.
//
// Stored record: the base record, then schema 2: w16 2 | w16 firmware
// | record values panel ID, answer family, model code, panel number,
// firmware, hardware version, CRC, eighth value as w16 (read unsigned)
// | mode and type high byte as i32. Schema 1 ends after the eight words;
// another schema word reads nothing more.
#pragma once

#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/link/NX_DevicePollSink.h"

class CNX_RouterPanelPollResult : public CNX_DevicePollResult {
  DECLARE_SERIAL(CNX_RouterPanelPollResult)
 public:
  static constexpr WORD kOwnSchema = 2;

  CNX_RouterPanelPollResult();
  CNX_RouterPanelPollResult(const CNX_RouterPanelPollResult& other);
  ~CNX_RouterPanelPollResult() override;

  void Serialize(CArchive& ar) override;
  CNX_DevicePollResult& operator=(const CNX_DevicePollResult& other) override;
  BOOL operator==(const CNX_DevicePollResult& other) const override;

  int GetFirmware() const { return m_nFirmware; }
  void SetFirmware(int n) { m_nFirmware = n; }
  void SetPanelRecord(const PanelAnswer& record) { m_record = record; }
  const PanelAnswer& GetPanelRecord() const { return m_record; }
  void GetPanelRecord(PanelAnswer& out) const { out = m_record; }
  // The device type code the answer stands for: the panel number when it
  // is 48-52, otherwise the model index of the model code.
  int GetDeviceType() const;

 private:
  int m_nFirmware = 0;
  PanelAnswer m_record;
};
