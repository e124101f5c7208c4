// CNX_RemoteInputsAddress: the reach table the device poll builds for one
// connection: the frames and levels a signal can come from, with the matrix
// and component of the frame that carry the level and a visited flag (at
// most 100 entries; unused entries hold -1, -1, -1, -1, 0).
#pragma once

#include <array>

#include "platform/core/WinTypes.h"

class CNX_RemoteInputsAddress {
 public:
  static constexpr int kMaxEntries = 100;

  struct Entry {
    int nFrameID = -1;
    int nLevel = -1;
    int nMatrixIndex = -1;
    int nComponentIndex = -1;
    int nVisited = 0;
    bool operator==(const Entry&) const = default;
  };

  CNX_RemoteInputsAddress();
  CNX_RemoteInputsAddress(const CNX_RemoteInputsAddress& other);
  virtual ~CNX_RemoteInputsAddress();

  virtual CNX_RemoteInputsAddress& operator=(const CNX_RemoteInputsAddress& other);
  virtual BOOL operator==(const CNX_RemoteInputsAddress& other) const;
  virtual BOOL operator!=(const CNX_RemoteInputsAddress& other) const { return !(*this == other); }

  // The position, or -1 when 100 are held.
  int Add(int nFrameID, int nLevel, int nMatrixIndex, int nComponentIndex, int nVisited);
  // A copy; the "not set" entry outside 0..count-1.
  Entry GetEntry(int nPosition) const;
  void SetEntry(int nPosition, int nFrameID, int nLevel, int nMatrixIndex, int nComponentIndex, int nVisited);
  // The last entry moves into the position; returns 0.
  int RemoveEntry(int nPosition);
  void RemoveAll();
  int Find(int nFrameID, int nLevel, int nMatrixIndex, int nComponentIndex, int nVisited) const;
  int FindFrameLevel(int nFrameID, int nLevel) const;
  int GetCount() const { return m_nCount; }

 private:
  std::array<Entry, kMaxEntries> m_entries{};
  int m_nCount = 0;
};
