// CNX_DeviceListMatrixPartitioningInfo: the per-level summary of a device
// list's frame matrices that the printed database report lays out: for each
// level 0-15 its component count (at least 1), source and destination
// counts and first numbers, and up to 100 entries naming each component on
// the level (device ID, matrix index, component index, stereo half: 1 the
// left and 2 the right half of an analog stereo matrix, 0 otherwise).
#pragma once

#include "platform/core/Object.h"

class CNX_DeviceList;
class CNX_Matrix;
class CNX_Component;

class CNX_DeviceListMatrixPartitioningInfo : public CObject {
  DECLARE_DYNAMIC(CNX_DeviceListMatrixPartitioningInfo)
 public:
  static constexpr int kLevels = 16;
  static constexpr int kEntries = 100;

  struct Entry {
    int deviceId = -1;
    int matrix = -1;
    int component = -1;
    int stereoHalf = 0;
  };

  explicit CNX_DeviceListMatrixPartitioningInfo(const CNX_DeviceList* pList);
  ~CNX_DeviceListMatrixPartitioningInfo() override;

  // Levels outside 0-15 give 0 (entries: a null component or matrix).
  int GetComponentCountOfLevel(int nLevel) const;
  int GetSourceCount(int nLevel) const;
  int GetFirstSource(int nLevel) const;
  int GetDestinationCount(int nLevel) const;
  int GetFirstDestination(int nLevel) const;
  const Entry* GetEntry(int nLevel, int nEntry) const;
  CNX_Component* GetComponent(int nLevel, int nEntry) const;
  CNX_Matrix* GetMatrix(int nLevel, int nEntry) const;
  int GetStereoHalf(int nLevel, int nEntry) const;
  // More than one component, an offset level, or a wild port map on it.
  BOOL IsLevelPartitioned(int nLevel) const;
  BOOL IsAnyLevelPartitioned() const;

 private:
  static bool IsLevel(int nLevel) { return nLevel >= 0 && nLevel < kLevels; }

  const CNX_DeviceList* m_pList;
  int m_componentCount[kLevels] = {};
  int m_sourceCount[kLevels] = {};
  int m_firstSource[kLevels] = {};
  int m_destinationCount[kLevels] = {};
  int m_firstDestination[kLevels] = {};
  Entry m_entries[kLevels][kEntries];
};
