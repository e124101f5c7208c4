// The device lists of the tie-line window tests: frames built with the
// partitions a test gives them (level, first input and count, first output
// and count), combiner systems, and tie lines committed into the frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Button.h"
#include "platform/ui/Static.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/UiHarness.h"

namespace tieline_ui_test {

// One partition: level, first input, input count, first output, output count.
struct Part {
  int nLevel;
  int nFirstInput;
  int nInputs;
  int nFirstOutput;
  int nOutputs;
  int nSignalType = 4;
};

inline CNX_Component* MakeComponent(const Part& part) {
  auto* p = new CNX_Component;
  p->SetLevel(part.nLevel);
  p->SetInputCount(part.nInputs);
  p->SetOutputCount(part.nOutputs);
  p->SetFirstInput(part.nFirstInput);
  p->SetFirstOutput(part.nFirstOutput);
  for (int i = 0; i < part.nInputs; ++i) p->SetInputPort(i, i);
  for (int i = 0; i < part.nOutputs; ++i) p->SetOutputPort(i, i);
  p->SetSignalType(part.nSignalType);
  return p;
}

// One matrix of the type holding the partitions.
inline void AddMatrix(CNX_RouterFrame& frame, std::vector<Part> parts, int nType = 4) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  for (const Part& part : parts) pMatrix->GetComponentManager()->AddComponent(MakeComponent(part));
  frame.GetMatrixManager()->AddMatrix(pMatrix);
}

// A device list whose devices keep the numbers the test gives them (and
// device IDs in the order they come).
class Devices : public CNX_DeviceList {
 public:
  void Keep(CNX_DownloadableDevice* pDevice) {
    pDevice->SetDeviceID(m_nNextDeviceID++);
    AddDeviceKeepingIDs(pDevice);
  }
  CNX_AltrivonFrame* AddAltrivon(int nFrameID, const char* name, std::vector<Part> parts, int nSystemID = -1,
                                 int nMode = 0) {
    auto* pFrame = new CNX_AltrivonFrame;
    pFrame->SetFrameID(nFrameID);
    pFrame->SetFrameName(name);
    pFrame->SetCombinerSystemID(nSystemID);
    pFrame->SetTieLineMode(nMode);
    if (!parts.empty()) AddMatrix(*pFrame, parts);
    Keep(pFrame);
    return pFrame;
  }
  CNX_MorvessaRouter* AddMorvessa(int nFrameID, const char* name, std::vector<Part> parts, int nStyle) {
    auto* pFrame = new CNX_MorvessaRouter;
    pFrame->SetFrameID(nFrameID);
    pFrame->SetFrameName(name);
    pFrame->SetControlStyle(nStyle);
    AddMatrix(*pFrame, parts);
    Keep(pFrame);
    return pFrame;
  }
  CStravelRouter* AddStravel(int nFrameID, const char* name, std::vector<Part> parts) {
    auto* pFrame = new CStravelRouter;
    pFrame->SetFrameID(nFrameID);
    pFrame->SetFrameName(name);
    AddMatrix(*pFrame, parts);
    Keep(pFrame);
    return pFrame;
  }
  CNX_AltrivonCombinerSystem* AddSystem(int nSystemID, const char* name, int nLevel) {
    auto* pSystem = new CNX_AltrivonCombinerSystem;
    pSystem->SetSystemID(nSystemID);
    pSystem->SetSystemName(name);
    pSystem->SetCombLevel(nLevel);
    Keep(pSystem);
    return pSystem;
  }
  CNX_RouterFrame* Frame(int nFrameID) const {
    return dynamic_cast<CNX_RouterFrame*>(FindDeviceByNumber(0, nFrameID));
  }

 private:
  int m_nNextDeviceID = 100;
};

inline CNX_TieLineConnectionInfo* Tie(int nSrc, int nLevel, int nOutput, int nDst, int nInput) {
  auto* p = new CNX_TieLineConnectionInfo;
  p->SetSourceFrameID(nSrc);
  p->SetSourceLevel(nLevel);
  p->SetOutputNumber(nOutput);
  p->SetOutputSignalType(30);
  p->SetDestinationFrameID(nDst);
  p->SetDestinationLevel(nLevel);
  p->SetInputNumber(nInput);
  p->SetInputSignalType(30);
  p->SetThreadTimeout(60);
  return p;
}

// The tie lines of the list as "src:level:out>dst:level:in", in the order
// a fresh build finds them, sorted.
std::vector<std::string> TieLines(Devices& devices);

// Commits the connections into the frames (the manager takes them).
void Commit(Devices& devices, std::vector<CNX_TieLineConnectionInfo*> connections);

// Checks that the window fits a 1366 x 768 screen with nothing reaching
// past its window, and leaves its picture as <name>.png.
inline void Picture(CWnd& wnd, const char* name) {
  CRect outer;
  wnd.GetWindowRect(&outer);
  EXPECT_LE(outer.Width(), 1366) << name;
  EXPECT_LE(outer.Height(), 768) << name;
  for (const CString& fault : uitest::LayoutFaults(wnd)) ADD_FAILURE() << name << ": " << static_cast<LPCTSTR>(fault);
  // No one-line label or button text is cut.
  for (CWnd* child = wnd.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (!child->IsWindowVisible() || (!dynamic_cast<CStatic*>(child) && !dynamic_cast<CButton*>(child))) continue;
    if (uitest::Text(child).Find('\n') >= 0) continue;
    EXPECT_TRUE(uitest::ShowsWholeText(child)) << name << ": " << static_cast<LPCTSTR>(uitest::Text(child));
  }
  const std::string path = testenv::ArtifactPath(std::string(name) + ".png");
  EXPECT_TRUE(uitest::Screenshot(wnd, path.c_str())) << path;
}

}  // namespace tieline_ui_test
