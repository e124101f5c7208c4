// The demo's card-bearing frames through the router service: the Altrivon
// frames (one of the tall card layout with daughter cards), the Morvessa
// frame's detected cards and the Stravel frames' configured and detected
// modules, sync, crosspoint and control cards, saved with the whole demo
// and loaded into an empty list, come back as they were saved; a second
// unchanged save leaves every table of the service as it was.
#include "editor/comm/bridge/tests/BridgeFixture.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCardMng.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "tools/demodb/DemoDevices.h"

namespace bridge_test {
namespace {

// A module's version always travels as 0.
void ClearModuleVersions(CNX_AltrivonMatrixCardManager& cards) {
  for (int i = 0; i < cards.GetCardCount(); ++i)
    if (CNX_AltrivonMatrixCard* card = cards.GetCard(i)) card->SetVersion(0);
}

CNX_RouterFrame* FrameNamed(CNX_DeviceList& list, const char* name) {
  POSITION pos = list.GetHeadPosition();
  while (pos != nullptr) {
    auto* frame = dynamic_cast<CNX_RouterFrame*>(list.GetNextDevice(pos));
    if (frame != nullptr && std::string(frame->GetStoredFrameName()) == name) return frame;
  }
  return nullptr;
}

class DemoCardsRoundTripTest : public BridgeTest {};

TEST_F(DemoCardsRoundTripTest, TheDemoFramesCardsComeBackAsSaved) {
  CNX_DeviceList list;
  demosite::BuildDemoDevices(list);
  OpenLevelView(3, 64);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::map<std::string, int> tables = TableRows();
  EXPECT_GT(tables.at("cards"), 0);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::map<std::string, int> again = TableRows();
  for (const auto& [table, rows] : tables) EXPECT_EQ(again.at(table), rows) << table;

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();

  // The tall frame: two cards of two daughter cards each, one record per
  // daughter card.
  auto* tall = dynamic_cast<CNX_AltrivonFrame*>(FrameNamed(list, "Altrivon 4"));
  auto* tallBack = dynamic_cast<CNX_AltrivonFrame*>(FrameNamed(loaded, "Altrivon 4"));
  ASSERT_TRUE(tall != nullptr && tallBack != nullptr);
  ASSERT_EQ(tallBack->GetCardManager()->GetSlotCount(), 8);
  const CNX_AltrivonMatrixCard& outputs = *tallBack->GetCardManager()->GetCard(2);
  EXPECT_EQ(std::string(outputs.GetDaughterCardDescr(3)), "SDI OUT D");
  EXPECT_NE(outputs.GetServiceID(2), -1);
  EXPECT_NE(outputs.GetServiceID(4), -1);
  EXPECT_TRUE(*tallBack->GetCardManager() == *tall->GetCardManager());

  for (const char* name : {"Altrivon 1", "Altrivon 2"}) {
    auto* frame = dynamic_cast<CNX_AltrivonFrame*>(FrameNamed(list, name));
    auto* back = dynamic_cast<CNX_AltrivonFrame*>(FrameNamed(loaded, name));
    ASSERT_TRUE(frame != nullptr && back != nullptr) << name;
    EXPECT_TRUE(*back->GetCardManager() == *frame->GetCardManager()) << name;
  }

  auto* morvessa = dynamic_cast<CNX_MorvessaRouter*>(FrameNamed(list, "Morvessa 5"));
  auto* morvessaBack = dynamic_cast<CNX_MorvessaRouter*>(FrameNamed(loaded, "Morvessa 5"));
  ASSERT_TRUE(morvessa != nullptr && morvessaBack != nullptr);
  ASSERT_EQ(morvessaBack->GetCardManager()->GetCardCount(), 2);
  EXPECT_TRUE(*morvessaBack->GetCardManager() == *morvessa->GetCardManager());
  EXPECT_TRUE(*morvessaBack->GetControlCardManager() == *morvessa->GetControlCardManager());

  for (const char* name : {"Studio Stravel", "Stravel 6"}) {
    SCOPED_TRACE(name);
    auto* frame = dynamic_cast<CStravelRouter*>(FrameNamed(list, name));
    auto* back = dynamic_cast<CStravelRouter*>(FrameNamed(loaded, name));
    ASSERT_TRUE(frame != nullptr && back != nullptr);
    ClearModuleVersions(*frame->GetConfiguredCards());
    ClearModuleVersions(*frame->GetDetectedCards());
    EXPECT_TRUE(*back->GetConfiguredCards() == *frame->GetConfiguredCards());
    EXPECT_TRUE(*back->GetDetectedCards() == *frame->GetDetectedCards());
    EXPECT_TRUE(*back->GetSyncCardManager() == *frame->GetSyncCardManager());
    // A frame built without crosspoint cards gets the absent cards of its
    // size.
    if (frame->GetXpointCardManager()->GetCount() == 0) frame->GetXpointCardManager()->CreateCards(frame->GetFrameSize());
    EXPECT_TRUE(*back->GetXpointCardManager() == *frame->GetXpointCardManager());
    EXPECT_TRUE(*back->GetControlCardManager() == *frame->GetControlCardManager());
  }
  // The detected modules of the 28RU frame are the definitions' modules.
  auto* studio = dynamic_cast<CStravelRouter*>(FrameNamed(loaded, "Studio Stravel"));
  ASSERT_NE(studio, nullptr);
  const CNX_AltrivonMatrixCard* detected = studio->GetDetectedCards()->FindCard(1, 1);
  ASSERT_NE(detected, nullptr);
  EXPECT_EQ(std::string(detected->GetCardClassDescr()), "SV-3G-IN");
  EXPECT_EQ(detected->GetCardClassID(), 23);
  EXPECT_NE(detected->GetServiceID(0), -1);
  EXPECT_EQ(studio->GetXpointCardManager()->GetCard(1)->IsPresent(), 1);
  ASSERT_NE(studio->GetControlCardManager()->GetControlCard(1), nullptr);
  EXPECT_EQ(studio->GetControlCardManager()->GetControlCard(1)->GetCommPortBaudrate(0), 38400);
}

// The demo's tie line, Altrivon 1's first video output into Morvessa 5,
// is written with its values and rebuilt by the load; every device comes
// back, master control and soft panels as their whole record.
TEST_F(DemoCardsRoundTripTest, TheDemoTieLineAndEveryDeviceComeBack) {
  CNX_DeviceList list;
  demosite::BuildDemoDevices(list);
  OpenLevelView(3, 64);
  ASSERT_EQ(Save(list), 1) << Errors();
  const std::vector<LoggedCall> writes = Calls("WriteTieLines");
  ASSERT_EQ(writes.size(), 1u);
  // Index, source component and port, destination component and port,
  // thread time-out, combiner system.
  ASSERT_EQ(writes[0].args.size(), 7u);
  EXPECT_THAT(Ints(writes[0].args[2]), ::testing::ElementsAre(0)) << "the source port";
  EXPECT_EQ(Ints(writes[0].args[3]).size(), 1u) << "the destination component";
  EXPECT_THAT(Ints(writes[0].args[5]), ::testing::ElementsAre(30)) << "the thread time-out";

  CNX_DeviceList loaded;
  ASSERT_EQ(Load(loaded), 1) << Errors();
  const auto tieLines = [](CNX_DeviceList& devices) {
    CNX_TieLineConnectionsManager connections;
    connections.BuildConnections(&devices, TRUE);
    std::vector<std::string> out;
    for (int i = 0; i < connections.GetConnectionCount(); ++i) {
      const CNX_TieLineConnectionInfo* c = connections.GetConnection(i);
      out.push_back(std::to_string(c->GetSourceFrameID()) + "/" + std::to_string(c->GetSourceLevel()) + "/" +
                    std::to_string(c->GetOutputNumber()) + " -> " + std::to_string(c->GetDestinationFrameID()) + "/" +
                    std::to_string(c->GetDestinationLevel()) + "/" + std::to_string(c->GetInputNumber()) + " " +
                    std::to_string(c->GetThreadTimeout()));
    }
    return out;
  };
  const std::vector<std::string> saved = tieLines(list);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(tieLines(loaded), saved);
  int unknown = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    CNX_DownloadableDevice* device = list.GetNextDevice(pos);
    if (device->IsUnknownDevice()) {
      ++unknown;
      continue;
    }
    CNX_DownloadableDevice* back = loaded.FindDeviceByID(device->GetDeviceID());
    ASSERT_NE(back, nullptr) << "device " << device->GetDeviceID() << " type " << device->GetDeviceType();
    const int kind = device->GetDeviceKind();
    if (kind == CNX_DownloadableDevice::kCategoryOther || kind == CNX_DownloadableDevice::kCategoryMasterControl) {
      EXPECT_EQ(RecordBytes(*back), RecordBytes(*device)) << "device " << device->GetDeviceID();
    }
  }
  EXPECT_EQ(loaded.GetCount(), list.GetCount() - unknown);

  // A second save of what was loaded changes no table's row count.
  ASSERT_EQ(Save(loaded), 1) << Errors();
  const std::map<std::string, int> tables = TableRows();
  ASSERT_EQ(Save(loaded), 1) << Errors();
  EXPECT_EQ(TableRows(), tables);
}

}  // namespace
}  // namespace bridge_test
