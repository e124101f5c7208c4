// CFrame: one of the 512 alarm frame records of the shared section, as the
// engine library hands it out (FindAlarmFrame). It names a slot; every
// accessor reads the record's current values, so a frame found once stays
// usable while the records change.
#pragma once

#include "platform/core/WinTypes.h"

class CFrame {
 public:
  static constexpr int kCount = 512;

  explicit CFrame(int index) : m_index(index) {}

  // The record's slot, 0-511.
  int GetIndex() const { return m_index; }
  // The level the frame reports on; -1 for a record that holds no frame.
  int GetLevel() const;
  int GetStartDestination() const;
  int GetStartSource() const;
  DWORD GetAlarmFlags() const;
  // -1 when the record holds no frame.
  int GetFrameId() const;

 private:
  int m_index;
};
