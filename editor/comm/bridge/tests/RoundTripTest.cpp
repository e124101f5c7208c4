// A system of every frame family with matrices, components and tie lines
// with remote inputs, saved to the router service and loaded into an empty
// list: the frames come back equal (components written anew keep record
// ID -1), the tie-line file written from both lists is the same, and a
// second unchanged save leaves every table of the service as it was.
#include <fstream>
#include <iterator>

#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/comm/bridge/tests/MatrixFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"

namespace bridge_test {
namespace {

// The configured or detected matrices of a frame or gateway.
CNX_MatrixManager* MatricesOf(CNX_DownloadableDevice* pDevice, bool bDetected) {
  if (auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice))
    return bDetected ? pFrame->GetDetectedMatrixManager() : pFrame->GetMatrixManager();
  if (auto* pGateway = dynamic_cast<CPindralGateway*>(pDevice))
    return bDetected ? pGateway->GetDetectedMatrices() : pGateway->GetConfiguredMatrices();
  return nullptr;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RoundTripTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    OpenLevelView(4, 64);
  }

  // Every frame family: two Altrivon frames and a Morvessa frame joined by
  // tie lines with remote inputs, a Stravel frame with board maps, a
  // generic and an unknown frame, a combiner system and a Pindral gateway.
  void Build(CNX_DeviceList& list) {
    auto* a1 = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
    a1->SetFrameID(1);
    a1->GetMatrixManager()->AddMatrix(LevelMatrix(4, 32, {0, 1}));
    a1->GetMatrixManager()->AddMatrix(LevelMatrix(1, 16, {2}));
    auto* a2 = Add<CNX_AltrivonFrame>(list, CNX_AltrivonFrame::kTypeCode);
    a2->SetFrameID(2);
    a2->GetMatrixManager()->AddMatrix(LevelMatrix(4, 32, {0, 1}));
    auto* m = Add<CNX_MorvessaRouter>(list, CNX_MorvessaRouter::kTypeCode);
    m->SetFrameID(3);
    m->GetMatrixManager()->AddMatrix(LevelMatrix(4, 16, {0}));
    // Detected matrices link their ports through the detected cards'
    // rows, which are not sent yet, and a gateway's never do: no
    // components there.
    m->GetDetectedMatrixManager()->AddMatrix(LevelMatrix(4, 16, {0}));
    m->GetDetectedMatrixManager()->GetMatrix(0)->GetComponentManager()->RemoveAll();
    auto* s = Add<CStravelRouter>(list, CStravelRouter::kTypeCode);
    s->SetFrameID(4);
    // Its components' ports link to the port rows of its usable cards; the
    // frame has none: a matrix without components.
    CNX_Matrix* pStravel = LevelMatrix(4, 8, {3}, 2);
    pStravel->GetComponentManager()->RemoveAll();
    pStravel->GetMatrixSize()->SetInputBoardSlotList({2});
    pStravel->GetMatrixSize()->SetOutputBoardSlotList({5});
    pStravel->GetMatrixSize()->SetInputPortMaps({0, 1, 2, 3, 4, 5, 6, 7}, {2, 2, 2, 2, 2, 2, 2, 2},
                                                {1, 1, 1, 1, 2, 1, 1, 1});
    pStravel->GetMatrixSize()->SetOutputPortMaps({0, 1, 2, 3, 4, 5, 6, 7}, {5, 5, 5, 5, 5, 5, 5, 5},
                                                 {2, 2, 2, 2, 2, 2, 2, 2});
    s->GetMatrixManager()->AddMatrix(pStravel);
    // Its crosspoint cards, one of them present, and a sync card of five
    // ports.
    s->GetXpointCardManager()->CreateCards(s->GetFrameSize());
    s->GetXpointCardManager()->GetCard(1)->SetPresent(1);
    s->GetXpointCardManager()->GetCard(1)->SetVersion(0x0102);
    s->GetXpointCardManager()->GetCard(1)->SetName("XPT-A");
    s->GetSyncCardManager()->GetCard(0)->AddSyncPort({9, "Ref", 2, 1, 40, 3});
    auto* g = Add<CNX_GenericRouter>(list, CNX_GenericRouter::kTypeCode);
    g->SetFrameID(5);
    g->GetMatrixManager()->AddMatrix(LevelMatrix(4, 16, {1}));
    Add<CNX_UnknownRouterFrame>(list, CNX_UnknownRouterFrame::kTypeCode)->SetReportedConfiguration(6, 1, 8, 8, 0, 0);
    Add<CNX_AltrivonCombinerSystem>(list, CNX_AltrivonCombinerSystem::kTypeCode)->SetCombNumSources(16);
    auto* gateway = Add<CPindralGateway>(list, CPindralGateway::kTypeCode);
    gateway->GetConfiguredMatrices()->AddMatrix(LevelMatrix(4, 16, {2}));
    gateway->GetDetectedMatrices()->AddMatrix(LevelMatrix(4, 16, {2}));
    gateway->GetDetectedMatrices()->GetMatrix(0)->GetComponentManager()->RemoveAll();

    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&list, TRUE);
    ASSERT_GE(manager.AddConnection(Tie(1, 0, 2, 3)), 0);
    ASSERT_GE(manager.AddConnection(Tie(2, 1, 3, 4)), 0);
    ASSERT_EQ(manager.CommitConnections(), CNX_TieLineConnectionsManager::kCommitOk);
    // The first tie line reaches inputs of frames 2 and 3.
    CNX_TieLineRemoteInputsList remote;
    remote.AddInput(2, 0, 7);
    remote.AddInput(2, 0, 9);
    remote.AddInput(3, 0, 2);
    const int id = a2->GetRemoteInputsAccessManager()->AddRemoteInputsList(new CNX_TieLineRemoteInputsList(remote));
    a2->GetTieLineInformationManager()->FindByLevel(0)->GetInList()->GetAt(0)->SetRemoteInputsID(id);
  }

  // The tie-line file the editor writes from a list.
  std::string TieLineFile(CNX_DeviceList& list, const std::string& name) {
    CNX_TieLineConnectionsManager manager;
    manager.BuildConnections(&list, TRUE);
    manager.CommitConnections();
    const std::string path = m_dir + "/" + name;
    EXPECT_TRUE(manager.SaveToFile(path.c_str()));
    return ReadFile(path + ".mln");
  }
};

TEST_F(RoundTripTest, ASecondSaveChangesNoTableAndEveryFrameFamilyComesBack) {
  CNX_DeviceList list;
  Build(list);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::map<std::string, int> tables = TableRows();
  EXPECT_GT(tables.at("tie_lines"), 0);
  EXPECT_EQ(tables.at("tie_line_remote_inputs"), 3);
  EXPECT_GT(tables.at("component_links"), 0);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::map<std::string, int> again = TableRows();
  for (const auto& [table, rows] : tables) EXPECT_EQ(again.at(table), rows) << table;

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  POSITION pos = list.GetHeadPosition();
  while (pos != nullptr) {
    CNX_DownloadableDevice* pDevice = list.GetNextDevice(pos);
    CNX_DownloadableDevice* pBack = loaded.FindDeviceByID(pDevice->GetDeviceID());
    ASSERT_NE(pBack, nullptr) << pDevice->GetDeviceType();
    // Loaded components are written anew by the next save.
    for (bool detected : {false, true}) {
      CNX_MatrixManager* pMatrices = MatricesOf(pDevice, detected);
      CNX_MatrixManager* pLoaded = MatricesOf(pBack, detected);
      for (int i = 0; pMatrices != nullptr && i < pMatrices->GetCount(); ++i) {
        CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
        for (int c = 0; c < pMatrix->GetComponentCount(); ++c) pMatrix->GetComponent(c)->SetServiceRecordID(-1);
        // The allowed signals are the defined data's for the type.
        const CNX_Matrix* pBackMatrix = pLoaded != nullptr ? pLoaded->GetMatrix(i) : nullptr;
        if (pBackMatrix != nullptr && pBackMatrix->GetAllowedSignalList() != nullptr)
          pMatrix->SetAllowedSignalList(*pBackMatrix->GetAllowedSignalList());
      }
    }
    // A Morvessa frame's default ports hold protocols without options,
    // which have no rows.
    if (auto* pMorvessa = dynamic_cast<CNX_MorvessaRouter*>(pBack))
      *pMorvessa->GetProtocolList() = *dynamic_cast<CNX_MorvessaRouter*>(pDevice)->GetProtocolList();
    // A frame or gateway of a saved configuration is no new device.
    const int kind = pDevice->GetDeviceKind();
    if (kind == CNX_DownloadableDevice::kCategoryRouterFrame || kind == CNX_DownloadableDevice::kCategoryPindralGateway) {
      EXPECT_EQ(pBack->GetNewDeviceFlag(), 0) << "device type " << pDevice->GetDeviceType();
      pDevice->SetNewDeviceFlag(0);
    }
    EXPECT_TRUE(*pBack == *pDevice) << "device type " << pDevice->GetDeviceType();
  }
  EXPECT_EQ(TieLineFile(loaded, "loaded"), TieLineFile(list, "saved"));
}

}  // namespace
}  // namespace bridge_test
