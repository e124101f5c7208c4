// The frame definitions the router reports, against a snapshot of the
// working list: frames that carry them, frames answering under their
// number, combiner systems, Morvessa Lite frames and legacy frames.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/tielineconnections/tests/TieLineDeviceListFixture.h"

namespace {

// The level goes into the slot field. The arguments keep the order in which a legacy frame reports
// its configuration: frame, level, inputs, outputs, first input, first output.
FrameSlotRecord Definition(int nFrame, int nLevel, int nInputs, int nOutputs, int nFirstInput, int nFirstOutput) {
  FrameSlotRecord d;
  d.frame = nFrame;
  d.slot = nLevel;
  d.inputs = nInputs;
  d.outputs = nOutputs;
  d.firstInput = nFirstInput;
  d.firstOutput = nFirstOutput;
  return d;
}

// Definitions go straight to the step that compares them with the list, without a poll collecting
// them first. The poll is declared after the list whose address it takes.
class DevicePollLegacyFrames : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDeviceListClasses(); }
  CNX_DevicePollResult* Result(const CNX_DownloadableDevice* pDevice) {
    return m_list.GetPollResults()->GetResult(pDevice->GetDeviceID());
  }
  // The copy is taken anew for each definition, before the poll changes the working list. What an
  // earlier definition added is therefore part of the comparison for the next, as when a repeated
  // definition finds its legacy frame.
  void Process(const FrameSlotRecord& d) {
    const CNX_DeviceList snapshot(m_list);
    m_poll.ProcessFrameDefinition(d, snapshot);
  }
  // The unknown router frames of the list.
  std::vector<CNX_UnknownRouterFrame*> Legacy() {
    std::vector<CNX_UnknownRouterFrame*> out;
    m_list.WalkDevices([&](CNX_DownloadableDevice* p) {
      if (auto* pFrame = dynamic_cast<CNX_UnknownRouterFrame*>(p)) out.push_back(pFrame);
      return true;
    });
    return out;
  }

  tieline_test::Devices m_list;
  CNX_DevicePoll m_poll{&m_list};
};

TEST_F(DevicePollLegacyFrames, ADefinitionOfNoFrameBecomesALegacyFrame) {
  Process(Definition(3, 2, 32, 16, 64, 128));
  const auto legacy = Legacy();
  ASSERT_EQ(legacy.size(), 1u);
  // The legacy frame does not take number 3 as its own ID. The number is kept in the reported
  // configuration with the rest of the definition.
  EXPECT_EQ(legacy[0]->GetFrameID(), -1);
  EXPECT_EQ(legacy[0]->GetReportedConfiguration(), (CNX_UnknownRouterFrame::ReportedConfiguration{3, 2, 32, 16, 64, 128}));
  ASSERT_EQ(legacy[0]->GetConfiguredMatrixManager()->GetCount(), 1);
  EXPECT_EQ(legacy[0]->GetConfiguredMatrixManager()->GetMatrix(0)->GetMatrixType(), 7);
  EXPECT_EQ(Result(legacy[0])->GetStatus(), 3);
  EXPECT_EQ(Result(legacy[0])->GetCount(), 1);
  EXPECT_EQ(m_poll.GetLegacyFramesFound(), 1);

  // The next poll finds it by its component: status 2, nothing added.
  Result(legacy[0])->SetStatus(0);
  Result(legacy[0])->SetCount(0);
  Process(Definition(3, 2, 32, 16, 64, 128));
  EXPECT_EQ(Legacy().size(), 1u);
  EXPECT_EQ(Result(legacy[0])->GetStatus(), 2);
  EXPECT_EQ(Result(legacy[0])->GetCount(), 1);
  // The counter goes up for each definition matched to a legacy frame as well as for each one
  // added, so it reaches 2 while the list holds one.
  EXPECT_EQ(m_poll.GetLegacyFramesFound(), 2);
}

TEST_F(DevicePollLegacyFrames, FramesThatReportTheirOwnConfiguration) {
  // A Stravel frame carrying the component (level 0, 16 ports from 0)
  // accounts for it and keeps its status.
  auto* pCarrier = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x4B));
  ASSERT_NE(pCarrier, nullptr);
  pCarrier->SetFrameID(4);
  tieline_test::AddLevels(*pCarrier, {0});
  m_list.AddDevice(pCarrier);
  // Status 6 is set as a marker: a matching definition must not turn it into 2 or anything else.
  Result(pCarrier)->SetStatus(6);
  Process(Definition(4, 0, 16, 16, 0, 0));
  EXPECT_TRUE(Legacy().empty());
  EXPECT_EQ(Result(pCarrier)->GetStatus(), 6);
  EXPECT_EQ(m_poll.GetLegacyFramesFound(), 0);

  // Another definition under its number: the frame answers twice.
  Process(Definition(4, 1, 8, 8, 100, 100));
  EXPECT_EQ(Result(pCarrier)->GetStatus(), 5);
  const auto legacy = Legacy();
  ASSERT_EQ(legacy.size(), 1u);
  EXPECT_EQ(Result(legacy[0])->GetStatus(), 5);
}

// The definition is dropped when level, first ports and sizes all equal the system's. With 64
// outputs in place of 128 it no longer covers the whole range and becomes a legacy frame.
TEST_F(DevicePollLegacyFrames, ACombinerSystemsWholeRangeIsIgnored) {
  CNX_AltrivonCombinerSystem* pSystem = m_list.AddSystem(512, {1, 2}, {3});
  pSystem->SetCombLevel(1);
  pSystem->SetCombFirstSource(0);
  pSystem->SetCombFirstDest(0);
  pSystem->SetCombNumSources(256);
  pSystem->SetCombNumDests(128);
  Process(Definition(1, 1, 256, 128, 0, 0));
  EXPECT_TRUE(Legacy().empty());
  Process(Definition(1, 1, 256, 64, 0, 0));
  EXPECT_EQ(Legacy().size(), 1u);
}

TEST_F(DevicePollLegacyFrames, AnAltrivonFrameIsComparedByWhatItRuns) {
  // Not in program mode: its detected matrices count, not its configured
  // ones, so a definition of a configured component is a legacy frame.
  CNX_AltrivonFrame* pFrame = m_list.AddAltrivon(5, {0});
  // A temporary frame used to build the matrices. The manager is copied from it onto the heap, so
  // the frame in the list does not depend on this local object.
  CNX_AltrivonFrame detected;
  tieline_test::AddLevels(detected, {3});
  pFrame->SetDetectedMatrixManager(new CNX_MatrixManager(*detected.GetConfiguredMatrixManager()));
  // Frame number -1 cannot match frame 5, so the comparison rests on the component alone.
  Process(Definition(-1, 3, 16, 16, 0, 0));
  EXPECT_TRUE(Legacy().empty()) << "the detected component accounts for it";
  Process(Definition(-1, 0, 16, 16, 0, 0));
  EXPECT_EQ(Legacy().size(), 1u);
}

// This kind of frame starts with no matrices, and a definition under its number fills it in. The
// frame gets status 3 although it was already in the list, and no legacy frame is made.
TEST_F(DevicePollLegacyFrames, AMorvessaLiteFrameTakesTheDefinitionAsAMatrix) {
  CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(0x48);
  auto* pLite = dynamic_cast<CNX_RouterFrame*>(pDevice);
  ASSERT_NE(pLite, nullptr);
  pLite->SetFrameID(7);
  m_list.AddDevice(pLite);
  ASSERT_EQ(pLite->GetConfiguredMatrixManager()->GetCount(), 0);

  Process(Definition(7, 0, 16, 16, 0, 0));
  ASSERT_EQ(pLite->GetConfiguredMatrixManager()->GetCount(), 1);
  const CNX_Matrix* pMatrix = pLite->GetConfiguredMatrixManager()->GetMatrix(0);
  EXPECT_EQ(pMatrix->GetMatrixType(), 7);
  EXPECT_EQ(pMatrix->GetMatrixIndex(), 0);
  ASSERT_EQ(pMatrix->GetComponentCount(), 1);
  EXPECT_STREQ(pMatrix->GetComponent(0)->GetName().GetString(), "Matrix 0");
  EXPECT_EQ(pMatrix->GetComponent(0)->GetInputCount(), 16);
  EXPECT_EQ(Result(pLite)->GetStatus(), 3);
  EXPECT_TRUE(Legacy().empty());

  // A second definition adds a second matrix and leaves the first in place. The name counts on
  // from "Matrix 0" to "Matrix 1".
  Process(Definition(7, 1, 16, 16, 16, 16));
  ASSERT_EQ(pLite->GetConfiguredMatrixManager()->GetCount(), 2);
  EXPECT_STREQ(pLite->GetConfiguredMatrixManager()->GetMatrix(1)->GetComponent(0)->GetName().GetString(), "Matrix 1");
}

}  // namespace
