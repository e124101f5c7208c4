// The demo's Altrivon frames as the frame pages draw them: each matrix on
// card slots of its own, inside the frame.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/String.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

using DemoAltrivonSlotsTest = DemoDevicesTest;

// Sweeps each frame's matrices in index order, so it asks for more than disjoint slots: a matrix
// with a higher index must also sit at higher slots. Gaps between matrices pass.
TEST_F(DemoAltrivonSlotsTest, NoTwoMatricesOfAFrameShareSlots) {
  int nFrames = 0;
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    auto* frame = dynamic_cast<CNX_AltrivonFrame*>(m_list.GetNextDevice(pos));
    // GetNextDevice has already moved pos on, so skipping another kind of device cannot stall the
    // loop.
    if (!frame) continue;
    ++nFrames;
    CString frameName;
    frame->GetFrameName(frameName);
    const std::string name = static_cast<const char*>(frameName);
    const CNX_MatrixManager& matrices = *frame->GetMatrixManager();
    int nNextFree = 0;
    for (int i = 0; i < matrices.GetCount(); ++i) {
      const CNX_Matrix& m = *matrices.GetMatrix(i);
      const int nBoards = m.GetMatrixSize()->GetBoardCount();
      // A matrix without boards would pass both range checks below while taking no slot.
      EXPECT_GT(nBoards, 0) << name << ", matrix " << i;
      EXPECT_GE(m.GetFirstSlot(), nNextFree) << name << ", matrix " << i << " overlaps the one before";
      EXPECT_LE(m.GetFirstSlot() + nBoards, frame->GetFrameHeight()) << name << ", matrix " << i;
      // One past the last slot taken: first slot 2 with 3 boards fills 2 to 4, so the next may
      // start at 5.
      nNextFree = m.GetFirstSlot() + nBoards;
    }
  }
  // Without this, a list holding no such frames would pass with nothing checked.
  EXPECT_GE(nFrames, 3);
}

}  // namespace
