// The device lists of the connections manager's tests: Altrivon frames, a
// Morvessa frame and combiner systems with the numbers the test
// gives them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/tielineconnections/NX_TieLineProgress.h"

namespace tieline_test {

// One matrix with one component per level, nPorts inputs and outputs
// each from 0, port i on connector i.
inline void AddLevels(CNX_RouterFrame& frame, std::initializer_list<int> levels, int nPorts = 16) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
  for (int nLevel : levels) {
    auto* pComp = new CNX_Component;
    pComp->SetLevel(nLevel);
    pComp->SetInputCount(nPorts);
    pComp->SetOutputCount(nPorts);
    for (int i = 0; i < nPorts; ++i) {
      pComp->SetInputPort(i, i);
      pComp->SetOutputPort(i, i);
    }
    pMatrix->GetComponentManager()->AddComponent(pComp);
  }
  frame.GetMatrixManager()->AddMatrix(pMatrix);
}

// A device list filled in the test: devices keep the numbers they carry.
class Devices : public CNX_DeviceList {
 public:
  CNX_AltrivonFrame* AddAltrivon(int nFrameID, std::initializer_list<int> levels, int nSystemID = -1,
                                 int nMode = 0) {
    auto* pFrame = new CNX_AltrivonFrame;
    pFrame->SetFrameID(nFrameID);
    pFrame->SetCombinerSystemID(nSystemID);
    pFrame->SetTieLineMode(nMode);
    AddLevels(*pFrame, levels);
    AddDeviceKeepingIDs(pFrame);
    return pFrame;
  }
  CNX_MorvessaRouter* AddMorvessa(int nFrameID, std::initializer_list<int> levels) {
    auto* pFrame = new CNX_MorvessaRouter;
    pFrame->SetFrameID(nFrameID);
    AddLevels(*pFrame, levels);
    AddDeviceKeepingIDs(pFrame);
    return pFrame;
  }
  CNX_AltrivonCombinerSystem* AddSystem(int nSystemID, std::vector<int> primaries, std::vector<int> combiners) {
    auto* pSystem = new CNX_AltrivonCombinerSystem;
    pSystem->SetSystemID(nSystemID);
    pSystem->SetCombNumPrimFrames(static_cast<int>(primaries.size()));
    pSystem->SetCombNumCombFrames(static_cast<int>(combiners.size()));
    for (std::size_t i = 0; i < primaries.size(); ++i) pSystem->SetPrimFrameID(static_cast<int>(i), primaries[i]);
    for (std::size_t i = 0; i < combiners.size(); ++i) pSystem->SetCombFrameID(static_cast<int>(i), combiners[i]);
    AddDeviceKeepingIDs(pSystem);
    return pSystem;
  }
};

// Records what the manager tells its owner window.
class ProgressRecorder : public CNX_TieLineProgress {
 public:
  void OnTieLineProgress(int nStep, int nTotal) override {
    calls.push_back("1341:" + std::to_string(nStep) + "/" + std::to_string(nTotal));
  }
  void OnTieLineSaving() override { calls.push_back("1342"); }
  void PumpMessages() override { ++pumps; }

  std::vector<std::string> calls;
  int pumps = 0;
};

}  // namespace tieline_test
