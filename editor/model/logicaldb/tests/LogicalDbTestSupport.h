// Support of the logical database tests: a device list of frame components
// built by the test, and stored records as lists of 16-bit words.
#pragma once

#include <set>
#include <vector>

#include "editor/model/logicaldb/LevelComponentSource.h"
#include "platform/core/WinTypes.h"

class CObject;

namespace ldbtest {

// A device list that holds just the frame components a test gives it.
class FakeDeviceList : public ILevelComponentSource {
 public:
  // Adds a component of a matrix of a device.
  FakeDeviceList& Add(int deviceId, int matrixIndex, int componentIndex, int level, int matrixType = 4,
                      int firstInput = 0, int matrixInputs = 16);
  // Adds n components to one matrix of device 1 on the level.
  FakeDeviceList& AddMany(int level, int n);

  void GetFrameComponents(std::vector<FrameComponent>& out) const override { out = m_components; }
  int CountLevelComponents(int nLevel) const override;
  int GetLevelSourceCount(int nLevel) const override { return 100 + nLevel; }
  int GetLevelFirstSource(int nLevel) const override { return nLevel; }
  int GetLevelDestinationCount(int nLevel) const override { return 200 + nLevel; }
  int GetLevelFirstDestination(int nLevel) const override { return 2 * nLevel; }
  int CountFramesAndGateways() const override { return m_frames; }
  BOOL LevelHasAssignedComponent(int nLevel) const override { return m_assigned.count(nLevel) ? TRUE : FALSE; }
  BOOL LevelHasFlaggedMatrix(int nLevel) const override { return m_flagged.count(nLevel) ? TRUE : FALSE; }
  // The matrix and component are addresses inside the lookup log, so a
  // test can tell which entry was looked up.
  CNX_Matrix* FindMatrix(int nDeviceId, int nMatrixIndex) const override;
  CNX_Component* FindComponent(int nDeviceId, int nMatrixIndex, int nComponentIndex) const override;

  std::vector<FrameComponent> m_components;
  int m_frames = 1;
  std::set<int> m_assigned;
  std::set<int> m_flagged;
  // Every lookup as (device, matrix, component); -1 for a matrix lookup's
  // component.
  mutable std::vector<std::vector<int>> m_lookups;
};

// The 16-bit words an object's Serialize writes (the record must have an
// even length).
std::vector<WORD> StoreWords(CObject& object);
// Loads the object from words; returns the number of bytes left unread.
// Archive exceptions propagate.
int LoadWords(CObject& object, const std::vector<WORD>& words);

}  // namespace ldbtest
