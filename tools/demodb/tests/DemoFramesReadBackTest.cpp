// What the demo's simulated frames serve for an upload, read back into a
// copy of the frame as an upload reads them, as a poll after a download
// compares it with the database.
//
// The Morvessa frame: its snapshot, partition and driver documents (the
// ones its download stored), read as its upload reads them, give back its
// matrices (each with the boards the frame's model gives it, the module
// option its card's daughter card gives and the alarms the frame makes
// available), its detected matrix and its cards.
//
// The Stravel frames: every matrix has its ports on slots, as the matrix
// page places them (a port on no slot comes back on slot 0); their
// snapshot, hardware matrices, hardware and partition documents give back
// every matrix with the size the demo holds (its own counts, the boards of
// its ports, the monitor entry behind the card ports), and the configured
// cards with their modules' groups.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/testing/TestEnv.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

std::string SizeText(const CNX_MatrixSize& size) {
  std::ostringstream out;
  out << "code " << size.GetSizeCode() << "/" << size.GetLogicalSizeCode() << " " << size.GetInputs() << "x"
      << size.GetOutputs() << " boards " << size.GetInputBoardCount() << "+" << size.GetOutputBoardCount()
      << " slots in";
  std::vector<int> slots;
  size.GetInputBoardSlotList(slots);
  for (int s : slots) out << " " << s;
  out << " out";
  size.GetOutputBoardSlotList(slots);
  for (int s : slots) out << " " << s;
  out << " kind " << size.GetMatrixKind();
  return out.str();
}

// Where the two card lists first differ, or empty.
std::string CardDifference(const CNX_AltrivonMatrixCardManager& read, const CNX_AltrivonMatrixCardManager& held) {
  if (read.GetCardCount() != held.GetCardCount())
    return std::to_string(read.GetCardCount()) + " cards read, " + std::to_string(held.GetCardCount()) + " held";
  for (int i = 0; i < read.GetCardCount(); ++i) {
    const CNX_AltrivonMatrixCard& a = *read.GetCard(i);
    const CNX_AltrivonMatrixCard& b = *held.GetCard(i);
    if (a == b) continue;
    return "card " + std::to_string(i) + " (type " + std::to_string(b.GetCardType()) + " slot " +
           std::to_string(b.GetSlot()) + ", " + b.GetCardClassDescr() + "; read " + a.GetCardClassDescr() +
           "): group " + std::to_string(a.GetCardGroupID()) + " read, " + std::to_string(b.GetCardGroupID()) +
           " held";
  }
  return {};
}

// Whether every port of the matrix's components sits on a board, as the
// frame's matrix page places them.
bool PortsOnBoards(const CNX_Matrix& matrix) {
  for (int c = 0; c < matrix.GetComponentCount(); ++c) {
    const CNX_Component& component = *matrix.GetComponent(c);
    for (int i = 0; i < component.GetInputCount() + component.GetOutputCount(); ++i) {
      int port = 0, board = 0, side = 0;
      if (i < component.GetInputCount()) component.GetInputMappingEntry(i, port, board, side);
      else component.GetOutputMappingEntry(i - component.GetInputCount(), port, board, side);
      if (board < 0 || port < 0) return false;
    }
  }
  return true;
}

class DemoFramesReadBackTest : public DemoDevicesTest {};

TEST_F(DemoFramesReadBackTest, WhatTheSimulatedMorvessaFrameServesReadsBackAsTheDemoHoldsIt) {
  const std::string folder = testenv::MakeTempDir("morvessa-read-back");
  ASSERT_EQ(demosite::WriteSimulatorDevices(folder + "/routersim-devices.txt"), "");
  CNX_MorvessaRouter* held = nullptr;
  for (POSITION pos = m_list.GetHeadPosition(); pos && held == nullptr;)
    held = dynamic_cast<CNX_MorvessaRouter*>(m_list.GetNextDevice(pos));
  ASSERT_NE(held, nullptr);
  std::ostringstream frameFolder;
  frameFolder << folder << "/files/" << std::uppercase << std::hex << held->GetFrameID();
  const std::string store = frameFolder.str() + "/devfs:/", snapshot = frameFolder.str() + "/sfs:/snapshot.xml";

  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(held->GetDeviceType()));
  auto* frame = dynamic_cast<CNX_MorvessaRouter*>(device.get());
  ASSERT_NE(frame, nullptr);
  *frame = *held;
  // The reading steps of the upload, in its order.
  CNX_MorvessaXML xml(frame);
  ASSERT_EQ(xml.ReadSnapshot(snapshot.c_str(), 0), 0);
  ASSERT_EQ(xml.ReadPartitionFile((store + "adv.xml").c_str()), 0);
  ASSERT_EQ(xml.ReadSnapshot(snapshot.c_str(), 1), 0);
  ASSERT_EQ(xml.ReadDriverFile((store + "hw.xml").c_str(), 2), 0);
  frame->DeriveModuleOptions(FALSE);
  frame->DeriveModuleOptions(TRUE);

  const CNX_MatrixManager& read = *frame->GetMatrixManager();
  const CNX_MatrixManager& matrices = *held->GetMatrixManager();
  ASSERT_EQ(read.GetCount(), matrices.GetCount());
  ASSERT_GT(read.GetCount(), 0);
  for (int m = 0; m < read.GetCount(); ++m) {
    const CNX_Matrix& matrix = *matrices.GetMatrix(m);
    EXPECT_EQ(SizeText(*read.GetMatrix(m)->GetMatrixSize()), SizeText(*matrix.GetMatrixSize())) << "matrix " << m;
    EXPECT_TRUE(*read.GetMatrix(m)->GetMatrixSize() == *matrix.GetMatrixSize()) << "matrix " << m;
    EXPECT_EQ(read.GetMatrix(m)->GetModuleOption(), matrix.GetModuleOption()) << "matrix " << m;
    EXPECT_EQ(read.GetMatrix(m)->GetAlarmType(), matrix.GetAlarmType()) << "matrix " << m;
  }
  // What the poll compares.
  int exact = 1;
  EXPECT_TRUE(read.IsCompatible(matrices, &exact));
  EXPECT_EQ(exact, 1);
  EXPECT_TRUE(*frame->GetDetectedMatrixManager() == *held->GetDetectedMatrixManager());
  EXPECT_EQ(CardDifference(*frame->GetCardManager(), *held->GetCardManager()), "");
  // The demo's matrices carry the options their cards give, as a real
  // frame's do.
  EXPECT_EQ(matrices.GetMatrix(0)->GetModuleOption(), 10);
  EXPECT_EQ(matrices.GetMatrix(1)->GetModuleOption(), 4);
}

TEST_F(DemoFramesReadBackTest, WhatTheSimulatedStravelFramesServeReadsBackAsTheDemoHoldsIt) {
  const std::string folder = testenv::MakeTempDir("stravel-read-back");
  ASSERT_EQ(demosite::WriteSimulatorDevices(folder + "/routersim-devices.txt"), "");
  int frames = 0, checked = 0;
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    auto* held = dynamic_cast<CStravelRouter*>(m_list.GetNextDevice(pos));
    if (held == nullptr) continue;
    ++frames;
    CString name;
    held->GetFrameName(name);
    SCOPED_TRACE(name.GetString());
    std::ostringstream store;
    store << folder << "/files/" << std::uppercase << std::hex << held->GetFrameID();
    const std::string prepared = store.str() + "/prepare/", persistent = store.str() + "/vflash:/";

    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(held->GetDeviceType()));
    auto* frame = dynamic_cast<CStravelRouter*>(device.get());
    ASSERT_NE(frame, nullptr);
    *frame = *held;
    CStravelXML xml(frame);
    ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
    xml.SetVersion(2, 5);
    ASSERT_EQ(xml.ReadHardwareSnapshot((prepared + "snapshot.xml").c_str()), 0);
    ASSERT_EQ(xml.ReadMatrixConfig((prepared + "HWMatrix.xml").c_str()), 0);
    ASSERT_EQ(xml.ReadHardwareConfig((persistent + "hardware.xml").c_str()), 0);
    for (const int apply : {1, 0}) {
      ASSERT_EQ(xml.ReadPartitionConfig((prepared + "partitions.xml").c_str(), apply), 0);
      frame->AddDoubleWidthOutputSlots(apply != 0);
    }

    const CNX_MatrixManager& read = *frame->GetMatrixManager();
    const CNX_MatrixManager& matrices = *held->GetMatrixManager();
    ASSERT_EQ(read.GetCount(), matrices.GetCount());
    for (int m = 0; m < read.GetCount(); ++m) {
      const CNX_Matrix& matrix = *matrices.GetMatrix(m);
      EXPECT_TRUE(PortsOnBoards(matrix)) << "matrix " << m << " has a port on no slot";
      ++checked;
      EXPECT_EQ(SizeText(*read.GetMatrix(m)->GetMatrixSize()), SizeText(*matrix.GetMatrixSize())) << "matrix " << m;
      int exact = 1;
      EXPECT_TRUE(matrix.IsCompatible(*read.GetMatrix(m), &exact)) << "matrix " << m;
    }
    EXPECT_EQ(CardDifference(*frame->GetConfiguredCards(), *held->GetConfiguredCards()), "");
  }
  EXPECT_EQ(frames, 2);
  EXPECT_GT(checked, 0);
}

}  // namespace
