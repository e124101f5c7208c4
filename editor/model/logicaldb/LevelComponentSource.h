// ILevelComponentSource: what the logical grid preferences read of the
// database's device list: the frame components on each level (of router
// frames and gateways, in their configured matrices) and the per-level
// figures the grids lay out their level columns by. The device list
// answers it; tests give a small fixture.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CNX_Matrix;
class CNX_Component;

class ILevelComponentSource {
 public:
  // One component of a configured matrix of a router frame or gateway.
  struct FrameComponent {
    int deviceId = -1;
    int matrixIndex = -1;     // within the device's matrix list
    int componentIndex = -1;  // within the matrix
    int level = 0;
    int matrixType = 0;       // 0 to 11; 6 is analog stereo audio
    int firstInput = 0;
    int matrixInputs = 0;     // the input count of the matrix's size
  };

  virtual ~ILevelComponentSource() = default;

  // Every component of the router frames and then of the gateways, each in
  // list order, each device's matrices in order, each matrix's components
  // in order.
  virtual void GetFrameComponents(std::vector<FrameComponent>& out) const = 0;
  // Components on the level over all frames and gateways.
  virtual int CountLevelComponents(int nLevel) const = 0;
  // The highest source (destination) number + 1 any frame or gateway uses
  // on the level, and the lowest first input (output) of its components.
  virtual int GetLevelSourceCount(int nLevel) const = 0;
  virtual int GetLevelFirstSource(int nLevel) const = 0;
  virtual int GetLevelDestinationCount(int nLevel) const = 0;
  virtual int GetLevelFirstDestination(int nLevel) const = 0;
  // The number of router frames and gateways.
  virtual int CountFramesAndGateways() const = 0;
  // A component on the level starts off input or output 0 of its matrix,
  // or maps its first input or output to a port other than 0.
  virtual BOOL LevelHasAssignedComponent(int nLevel) const = 0;
  // A wild-partitioned matrix that passes its own partition test has a
  // component on the level.
  virtual BOOL LevelHasFlaggedMatrix(int nLevel) const = 0;
  // The matrix (component) of a device found by its ID; null when absent.
  virtual CNX_Matrix* FindMatrix(int nDeviceId, int nMatrixIndex) const = 0;
  virtual CNX_Component* FindComponent(int nDeviceId, int nMatrixIndex, int nComponentIndex) const = 0;
};
