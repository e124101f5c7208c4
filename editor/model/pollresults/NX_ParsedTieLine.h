// CNX_ParsedTieLine: one line of an input or output section of a frame's
// tie-line file as the device poll reads it back, with the IDs of the
// parsed access lists that apply to it (at most 64).
#pragma once

#include <array>

#include "platform/core/WinTypes.h"

class CNX_ParsedTieLine {
 public:
  static constexpr int kMaxAccessLists = 64;

  CNX_ParsedTieLine();
  CNX_ParsedTieLine(const CNX_ParsedTieLine& other);
  virtual ~CNX_ParsedTieLine();

  virtual CNX_ParsedTieLine& operator=(const CNX_ParsedTieLine& other);
  virtual BOOL operator==(const CNX_ParsedTieLine& other) const;
  virtual BOOL operator!=(const CNX_ParsedTieLine& other) const { return !(*this == other); }

  int GetIndex() const { return m_nIndex; }
  void SetIndex(int n) { m_nIndex = n; }
  int GetNumber() const { return m_nNumber; }
  void SetNumber(int n) { m_nNumber = n; }
  int GetTimeout() const { return m_nTimeout; }
  void SetTimeout(int n) { m_nTimeout = n; }
  int GetThreadTimeout() const { return m_nThreadTimeout; }
  void SetThreadTimeout(int n) { m_nThreadTimeout = n; }
  int GetFrameValue() const { return m_nThirdValue; }
  void SetFrameValue(int n) { m_nThirdValue = n; }

  // The ID's position, or -1 when 64 are held.
  int AddAccessList(int nID);
  // -1 outside 0..count-1.
  int GetAccessList(int nPosition) const;
  int GetAccessListCount() const { return m_nAccessListCount; }

 private:
  int m_nIndex = -1;
  int m_nNumber = -1;
  int m_nTimeout = -1;
  int m_nThreadTimeout = 60;
  std::array<int, kMaxAccessLists> m_accessLists;
  int m_nAccessListCount = 0;
  int m_nThirdValue = -1;
};
