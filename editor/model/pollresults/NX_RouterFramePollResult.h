// CNX_RouterFramePollResult: the poll result of a router frame or combiner
// system: the frame type number the frame reported, its firmware word and
// the thread status (0, or 14-19: the state of the frame's tie-line threads).
//
// Stored record: the base record, then schema 2: w16 2 | w16 frame type
// | w16 firmware | w16 thread status. Schema 1 has no thread status (it
// reads back 0); another schema word reads nothing more.
#pragma once

#include "editor/model/pollresults/NX_DevicePollResult.h"

class CNX_RouterFramePollResult : public CNX_DevicePollResult {
  DECLARE_SERIAL(CNX_RouterFramePollResult)
 public:
  static constexpr WORD kOwnSchema = 2;

  CNX_RouterFramePollResult();
  CNX_RouterFramePollResult(const CNX_RouterFramePollResult& other);
  ~CNX_RouterFramePollResult() override;

  void Serialize(CArchive& ar) override;
  CNX_DevicePollResult& operator=(const CNX_DevicePollResult& other) override;
  BOOL operator==(const CNX_DevicePollResult& other) const override;

  int GetFrameType() const { return m_nFrameType; }
  void SetFrameType(int n) { m_nFrameType = n; }
  // The frame size code of the reported frame type number (4 for a number
  // without one).
  int GetFrameSizeCode() const;
  int GetFirmware() const { return m_nFirmware; }
  void SetFirmware(int n) { m_nFirmware = n; }
  int GetThreadStatus() const { return m_nThreadStatus; }
  // Only 0 and 14-19 are taken; returns the given value.
  int SetThreadStatus(int nStatus);

 private:
  int m_nFrameType = 2;
  int m_nFirmware = 0;
  int m_nThreadStatus = 0;
};
