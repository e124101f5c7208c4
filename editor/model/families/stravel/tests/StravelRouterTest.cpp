// The Stravel frame: defaults, its record by schema with the fix-ups of
// old records, copy and comparison, the empty card slots, the port
// numbering that never reaches the record, and the factory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/StravelCardDescriptionSource.h"
#include "editor/model/families/stravel/StravelHelperDefinitionsSource.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/tests/StravelTestSupport.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/Archive.h"
#include "platform/testing/TestEnv.h"

using frame_test::ArchiveErrorOf;
using frame_test::MakeMatrix;

namespace {

// StoredRoundTrip takes this as its serializing step. SerializeDevice both stores and loads,
// depending on the archive it gets, so one function covers both halves of the round trip.
void SerializeFrame(CStravelRouter& f, CArchive& ar) { f.SerializeDevice(ar); }

// Module definitions of the tests: per card class and card type.
class ModuleFixture : public CStravelCardDescriptionSource {
 public:
  BOOL LoadDefinitions() override { return TRUE; }
  BOOL FindModuleByTraits(int nClass, int nMxFlag, int nTdm, int nCardType,
                          StravelModuleDescription& out) const override {
    (void)nMxFlag;
    (void)nTdm;
    // The lookup goes by class and card type alone, so a test cannot tell from this source whether
    // the frame passed the right matrix or TDM flag. A card of class 15, an empty slot, has no
    // entry; it gets FALSE and out stays as it was.
    const auto it = m_modules.find({nClass, nCardType});
    if (it == m_modules.end()) return FALSE;
    out = it->second;
    return TRUE;
  }
  BOOL FindDualOutputModule(int nClass, int, StravelModuleDescription& out) const override {
    // A dual output module is looked up as card type 0, the type the frame gives its output slots.
    return FindModuleByTraits(nClass, 0, 0, 0, out);
  }
  // The fields are description, class ID, group ID, inputs and outputs. The 16 ports differ on
  // purpose from the 8 that a count reset leaves, so a test can tell a card filled from these
  // definitions from one that was merely reset.
  std::map<std::pair<int, int>, StravelModuleDescription> m_modules{
      {{3, CStravelRouter::kInputCard}, {"SV-HD-IN", 103, 7, 16, 0}},
      {{3, CStravelRouter::kOutputCard}, {"SV-HD-OUT", 203, 7, 0, 16}},
  };
};

// The record of an older schema, written field by field as frames of that
// schema wrote it (no user groups).
StoredBytes OldRecord(CStravelRouter& f, int w, const char* lpszAddress) {
  // The order of the writes is the format: a field moved or left out here shifts what the load
  // reads after it. Schemas 11 and 13 add no field, and 15 only drops the address.
  return StoreToBytes([&](CArchive& ar) {
    // The qualified call writes the base class's part alone. The schema word follows it directly,
    // which is how the round-trip test finds that word by the size of this part.
    f.CNX_RouterFrame::SerializeDevice(ar);
    ar << static_cast<WORD>(w);
    f.GetConfiguredCards()->Serialize(ar);
    f.GetDetectedCards()->Serialize(ar);
    if (w >= 2) f.GetSyncCardManager()->Serialize(ar);
    if (w >= 3) {
      // Schemas 3 to 14 carry a single address. A record of schema 14 therefore holds both this
      // address and the network ports written further down.
      if (w <= 14) ar << CString(lpszAddress);
      ar << f.GetFtpUserName() << f.GetFtpPassword();
    }
    // The number of user groups, zero here, so no group follows. In a record of schema 4 these are
    // the last four bytes, which the test of a refused count relies on.
    if (w >= 4) ar << static_cast<LONG>(0);
    if (w >= 5) ar << f.GetSnapshotPath();
    if (w >= 6) f.GetPortManager()->Serialize(ar);
    if (w >= 7) f.GetXpointCardManager()->Serialize(ar);
    if (w >= 8) {
      ar << static_cast<WORD>(f.GetTieLineMode());
      f.GetTieLineInformationManager()->Serialize(ar);
      f.GetRemoteInputsAccessManager()->Serialize(ar);
      f.GetGhostFramesList()->Serialize(ar);
    }
    if (w >= 9) ar << static_cast<LONG>(f.GetRedundantSwitchOver());
    if (w >= 10) ar << static_cast<LONG>(f.GetXpointRendEnable());
    if (w >= 12) ar << static_cast<LONG>(f.GetStartupDelay());
    if (w >= 14) f.GetNetworkPorts()->Serialize(ar);
    if (w >= 16) ar << static_cast<LONG>(f.GetFrameOption()) << static_cast<LONG>(f.GetRedundantPath());
    if (w >= 17) {
      CStringArray servers;
      f.GetNameServers(servers);
      servers.Serialize(ar);
    }
    if (w >= 18) ar << static_cast<LONG>(f.GetTdmStartingSlot());
  });
}

class StravelRouterTest : public ::testing::Test {
 protected:
  StravelRouterTest() : m_scope(m_context), m_modulesScope(m_modules) {}

  // A frame whose configured matrix numbers its component's ports by
  // running number (13 is slot 1, port 5), with cards of classes 3, 15
  // and 0.
  static void FillOldStyle(CStravelRouter& frame) {
    // The values are picked so that a fix-up shows: the counts 4 and 2 differ from the 8 of a
    // reset, and the address of port 0 differs from the one the old records carry.
    frame.SetFrameID(7);
    CNX_Matrix* pMatrix = MakeMatrix(4, 1, 1, 1);
    CNX_Component* pComponent = pMatrix->GetComponent(0);
    pComponent->SetInputCount(1);
    // With eight ports to a board, 13 = 1 * 8 + 5, so splitting it must give board 1 and port 5.
    pComponent->SetInputPort(0, 13);
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
    frame.GetConfiguredCards()->GetCard(0)->SetCardClass(3);
    frame.GetConfiguredCards()->GetCard(1)->SetNumPhysIns(4);
    // Slots 0 to 63 are inputs in a new frame, so index 64 is the first output card.
    CNX_AltrivonMatrixCard* pOutput = frame.GetConfiguredCards()->GetCard(64);
    pOutput->SetCardClass(0);
    pOutput->SetCardClassDescr("Keep");
    pOutput->SetNumPhysOuts(2);
    frame.GetNetworkPorts()->SetFtpAddress(0, "10.1.1.1");
  }

  // The order of these members matters. Each scope refers to the object declared before it, and
  // since members are destroyed in reverse order, the scope ends while its object still exists.
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope;
  ModuleFixture m_modules;
  CStravelCardDescriptionScope m_modulesScope;
};

TEST_F(StravelRouterTest, NewFrameDefaults) {
  // Set before the frame is made, since the frame takes its FTP password from this preference as a
  // default.
  m_context.SetPreference(CStravelRouter::kDefaultPasswordKey, "site-secret");
  CStravelRouter frame;
  EXPECT_EQ(frame.GetDeviceType(), 0x4B);
  // The frame size is a code and not a number of slots: 8 gives 64 inputs and 64 outputs, 128
  // slots together, while 9 gives 9 and 8.
  EXPECT_EQ(frame.GetFrameSize(), 8);
  EXPECT_EQ(frame.GetDetectedFrameSize(), 8);
  EXPECT_EQ(frame.GetConfiguredCards()->GetSlotCount(), 128);
  EXPECT_EQ(frame.GetDetectedCards()->GetSlotCount(), 128);
  int nInputs = 0, nOutputs = 0;
  frame.GetConfiguredCards()->CountInputOutputCards(nInputs, nOutputs);
  EXPECT_EQ(nInputs, 64);
  EXPECT_EQ(nOutputs, 64);
  EXPECT_EQ(frame.GetConfiguredCards()->GetCard(64)->GetCardType(), 0);
  // Class 15 marks a slot without a card; ResetCardSlots puts cards back to it too.
  EXPECT_EQ(frame.GetConfiguredCards()->GetCard(64)->GetCardClass(), 15);
  EXPECT_EQ(frame.GetFrameOption(), 1);
  ASSERT_EQ(frame.GetNetworkPorts()->GetPorts().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(frame.GetNetworkPorts()->GetConfigedPortID(i), i);
    EXPECT_EQ(frame.GetNetworkPorts()->GetCurrentPortID(i), i);
  }
  EXPECT_EQ(frame.GetSyncCardManager()->GetCount(), 1);
  EXPECT_EQ(frame.GetPortManager()->GetCount(), 4);
  EXPECT_EQ(std::string(frame.GetFtpUserName()), "norvex");
  EXPECT_EQ(std::string(frame.GetFtpPassword()), "site-secret");
  EXPECT_EQ(frame.GetCombinerSystemID(), -1);
  DeviceInfo info;
  frame.GetDeviceInfo(info);
  EXPECT_EQ(std::string(info.strSummary), " ");
  EXPECT_EQ(std::string(info.strType), "Stravel");
  EXPECT_EQ(info.nKind, 31);
  // While the new-device flag is set, the summary is a single space. Once it is cleared, the
  // summary is the height that belongs to the size, 28RU for size 8.
  frame.SetNewDeviceFlag(0);
  frame.GetDeviceInfo(info);
  EXPECT_EQ(std::string(info.strSummary), "28RU");
  CString name;
  frame.GetFrameName(name);
  EXPECT_EQ(std::string(name), "Stravel 0");

  // Without a configured password the setting is empty.
  CNX_EditorContextFixture plain;
  // This inner scope puts the plain context in place of the fixture's, so the temporary frame
  // below does not find the password set at the start of the test.
  CNX_EditorContextScope scope(plain);
  EXPECT_EQ(std::string(CStravelRouter().GetFtpPassword()), "");
}

TEST_F(StravelRouterTest, CurrentRecordRoundTripsWithEveryPart) {
  // The fields get values other than those of a new frame, because a field that the record lost
  // would otherwise come back as its default and the loss would not show.
  CStravelRouter frame;
  frame.SetFrameID(9);
  frame.SetFrameName("Hall B");
  frame.SetTieLineMode(2);
  frame.SetStartupDelay(30);
  frame.SetRedundantSwitchOver(1);
  frame.SetXpointRendEnable(1);
  frame.SetRedundantPath(1);
  frame.SetTdmStartingSlot(16);
  frame.SetSnapshotPath("/data/snapshot.xml");
  frame.AddNameServer("10.0.0.5");
  frame.GetXpointCardManager()->CreateCards(8);
  auto* pGroup = new CNX_StravelUserGroup;
  pGroup->SetName("Ops");
  pGroup->AddLevel(2);
  frame.AddUserGroup(pGroup);
  frame.GetNetworkPorts()->SetConfigedIPAddress(1, "192.168.1.20");
  EXPECT_TRUE(StoredRoundTrip(frame, [] { return CStravelRouter(); }, SerializeFrame));
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  CStravelRouter loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE);
  // operator== is the full comparison, which also looks at the login, the network ports and the
  // user groups, so a part missing from the record fails here.
  EXPECT_TRUE(loaded.operator==(frame));
  EXPECT_EQ(loaded.GetUserGroupCount(), 1);
  EXPECT_EQ(loaded.GetTdmStartingSlot(), 16);
  // The record's groups replace those a frame had; they are not added twice.
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE);
  EXPECT_EQ(loaded.GetUserGroupCount(), 1);

  // An unknown schema stops the record (an error in a database file).
  StoredBytes future = OldRecord(frame, 18, "");
  const StoredBytes framePart = StoreToBytes([&](CArchive& ar) { frame.CNX_RouterFrame::SerializeDevice(ar); });
  // The schema word is stored low byte first, directly after the base part. Changing its first
  // byte from 18 to 19 makes a schema one higher than the newest the tests know, and the error has
  // to name the class that met it.
  future[framePart.size()] = 19;
  EXPECT_NE(ArchiveErrorOf([&] { LoadFromBytes(future, [&](CArchive& ar) { loaded.SerializeDevice(ar); }, TRUE); })
                .find("CStravelRouter"),
            std::string::npos);
  // A group count that the bytes left cannot hold is refused.
  StoredBytes groups = OldRecord(frame, 4, "");
  // The group count ends a record of schema 4. Its highest byte set to 0x10 gives 0x10000000,
  // about 268 million groups, with no bytes left after it. The load has to throw before it tries
  // to make them.
  const std::size_t countAt = groups.size() - 4;
  groups[countAt + 3] = 0x10;
  EXPECT_THROW(LoadFromBytes(groups, [&](CArchive& ar) { loaded.SerializeDevice(ar); }), CArchiveException);
}

TEST_F(StravelRouterTest, OldRecordsAreBroughtUpToDate) {
  // The three fix-ups end at different schemas. Ports are split and counts reset at 3 and 10 but
  // not at 12; descriptions are refreshed up to 12 and not at 13; the single address counts up to
  // 13, because from 14 on the record has the network ports. The cases stand on both sides of
  // these limits.
  struct Case {
    int w;
    bool bSplit;            // ports split and card counts reset
    bool bRefreshed;        // descriptions from the module definitions
    const char* address;    // current address of network port 0 after the load
  } cases[] = {
      {3, true, true, "192.168.7.3"},
      {10, true, true, "192.168.7.3"},
      {12, false, true, "192.168.7.3"},
      {13, false, false, "192.168.7.3"},
      {14, false, false, "10.1.1.1"},
      {18, false, false, "10.1.1.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("schema " + std::to_string(c.w));
    CStravelRouter source;
    FillOldStyle(source);
    const StoredBytes bytes = OldRecord(source, c.w, "192.168.7.3");
    CStravelRouter frame;
    const LONGLONG reached = LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
    // The position reached must be the end of the bytes. This catches a field read under the wrong
    // schema condition even where the values checked below happen to agree.
    EXPECT_EQ(reached, static_cast<LONGLONG>(bytes.size()));

    int nPort = 0, nBoard = 0, nSide = 0;
    frame.GetConfiguredMatrixManager()->GetMatrix(0)->GetComponent(0)->GetInputMappingEntry(0, nPort, nBoard, nSide);
    const CNX_AltrivonMatrixCard* pInput = frame.GetConfiguredCards()->GetCard(0);
    const CNX_AltrivonMatrixCard* pEmpty = frame.GetConfiguredCards()->GetCard(1);
    const CNX_AltrivonMatrixCard* pOutput = frame.GetConfiguredCards()->GetCard(64);
    if (c.bSplit) {
      EXPECT_EQ(nBoard, 1);
      EXPECT_EQ(nPort, 5);
      // The empty input card was stored with 4 inputs and the output card with 2 outputs; the
      // reset brings both to 8.
      EXPECT_EQ(pEmpty->GetNumPhysIns(), 8);
      EXPECT_EQ(pOutput->GetNumPhysOuts(), 8);
    } else {
      // Without the split the running number stays in the port as it was stored.
      EXPECT_EQ(nPort, 13);
      EXPECT_EQ(pEmpty->GetNumPhysIns(), 4);
      EXPECT_EQ(pOutput->GetNumPhysOuts(), 2);
    }
    if (c.bRefreshed) {
      // In the cases where both fix-ups run, the input card ends with the 16 inputs of its
      // definition and not the 8 of the reset, so the definitions have the last word.
      EXPECT_EQ(std::string(pInput->GetCardClassDescr()), "SV-HD-IN");
      EXPECT_EQ(pInput->GetCardClassID(), 103);
      EXPECT_EQ(pInput->GetCardGroupID(), 7);
      EXPECT_EQ(pInput->GetNumPhysIns(), 16);
    } else {
      // The source set nothing but the class of this card, so without a refresh the description
      // and the class ID stay unset.
      EXPECT_EQ(std::string(pInput->GetCardClassDescr()), "");
      EXPECT_EQ(pInput->GetCardClassID(), 0);
    }
    // A card of class 0 keeps its description.
    EXPECT_EQ(std::string(pOutput->GetCardClassDescr()), "Keep");
    // For schema 14 the record holds both addresses, and the one inside the network ports wins
    // over the single one.
    EXPECT_EQ(std::string(frame.GetNetworkPorts()->GetFtpAddress(0)), c.address);
  }
}

TEST_F(StravelRouterTest, OldRecordWithoutModuleDefinitionsKeepsTheCards) {
  CStravelRouter source;
  FillOldStyle(source);
  // Schema 12 is the newest that still refreshes descriptions, so this load does ask for
  // definitions.
  const StoredBytes bytes = OldRecord(source, 12, "1.2.3.4");
  // Takes away the source that the fixture's scope installed. It is put back right after the load,
  // so that just this one load runs without definitions.
  SetStravelCardDescriptionSource(nullptr);
  CStravelRouter frame;
  LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
  SetStravelCardDescriptionSource(&m_modules);
  EXPECT_EQ(std::string(frame.GetConfiguredCards()->GetCard(0)->GetCardClassDescr()), "");
  // The class comes from the record and survives; only the fields that a definition would have
  // filled stay empty.
  EXPECT_EQ(frame.GetConfiguredCards()->GetCard(0)->GetCardClass(), 3);
}

TEST_F(StravelRouterTest, OldRecordReadAfterStartTakesTheShippedModuleDefinitions) {
  // Declared first because it has to outlive the install and the load: its destructor gives the
  // environment back, and the definitions would then be looked for elsewhere.
  stravel_test::ProgramFolders folders(stravel_test::ShippedResources());
  CStravelRouter source;
  // Classes 8 and 9 have no entry in the fixture's definitions, so the descriptions expected below
  // can come from nowhere but the shipped document.
  source.GetConfiguredCards()->GetCard(0)->SetCardClass(8);
  CNX_AltrivonMatrixCard* pOutput = source.GetConfiguredCards()->GetCard(64);
  pOutput->SetCardClass(8);
  // With these back panel flags the output card is matched to the dual output module, SV-HD-DO
  // with 16 outputs.
  pOutput->SetBackPanelFlags(7);
  source.GetDetectedCards()->GetCard(1)->SetCardClass(9);
  const StoredBytes bytes = OldRecord(source, 12, "");
  // What the editor does at start.
  InstallStravelModuleDefinitions();
  CStravelRouter frame;
  LoadFromBytes(bytes, [&](CArchive& ar) { frame.SerializeDevice(ar); }, TRUE);
  const CNX_AltrivonMatrixCard* pInput = frame.GetConfiguredCards()->GetCard(0);
  EXPECT_EQ(std::string(pInput->GetCardClassDescr()), "SV-HD-IN");
  EXPECT_EQ(pInput->GetCardClassID(), 24);
  EXPECT_EQ(pInput->GetCardGroupID(), 1);
  EXPECT_EQ(pInput->GetNumPhysIns(), 8);
  const CNX_AltrivonMatrixCard* pDual = frame.GetConfiguredCards()->GetCard(64);
  EXPECT_EQ(std::string(pDual->GetCardClassDescr()), "SV-HD-DO");
  EXPECT_EQ(pDual->GetCardClassID(), 93);
  EXPECT_EQ(pDual->GetNumPhysOuts(), 16);
  // The refresh covers the detected cards as well as the configured ones.
  EXPECT_EQ(std::string(frame.GetDetectedCards()->GetCard(1)->GetCardClassDescr()), "SV-AA-IN");
  EXPECT_EQ(InstallStravelModuleDefinitions().GetLoadResult(), 0);
}

TEST_F(StravelRouterTest, CopyKeepsTheTargetsUserGroupsAndItsNetworkPortsWhenTheSourceHasNone) {
  CStravelRouter source;
  source.SetFrameID(3);
  source.AddUserGroup(new CNX_StravelUserGroup);
  source.SetFtpPassword("other");
  CStravelRouter target;
  auto* pOwn = new CNX_StravelUserGroup;
  pOwn->SetName("Own");
  target.AddUserGroup(pOwn);
  target.AddUserGroup(new CNX_StravelUserGroup);
  // The assignment copies the frame's settings but leaves the target's user groups alone: the
  // target keeps its two although the source has one.
  target = source;
  EXPECT_EQ(target.GetFrameID(), 3);
  EXPECT_EQ(target.GetUserGroupCount(), 2);
  // The same pointer comes back, so the groups were neither copied nor made anew by the
  // assignment.
  EXPECT_EQ(target.GetFirstUserGroup(), pOwn);
  EXPECT_EQ(target.GetNextUserGroup(&*pOwn) != nullptr, true);
  // The walk ends with null after the last group. A group that the frame does not hold gives null
  // as well, not the first group.
  EXPECT_EQ(target.GetNextUserGroup(target.GetNextUserGroup(pOwn)), nullptr);
  CNX_StravelUserGroup stranger;
  EXPECT_EQ(target.GetNextUserGroup(&stranger), nullptr);

  CStravelRouter empty;
  empty.GetNetworkPorts()->RemoveAll();
  CStravelRouter keeper;
  keeper.GetNetworkPorts()->SetConfigedIPAddress(0, "10.9.9.9");
  // A source without network ports must not wipe those of the target, so both ports and the
  // configured address stay.
  keeper = empty;
  ASSERT_EQ(keeper.GetNetworkPorts()->GetPorts().size(), 2u);
  EXPECT_EQ(std::string(keeper.GetNetworkPorts()->GetConfigedIPAddress(0)), "10.9.9.9");
}

TEST_F(StravelRouterTest, PartialComparisonIgnoresLoginNetworkPortsAndGroups) {
  // Each change is made to one of two new frames. bSamePartial tells whether the partial
  // comparison still calls them the same; the full one must see every change in the table.
  struct Case {
    const char* what;
    void (*change)(CStravelRouter&);
    bool bSamePartial;
  } cases[] = {
      {"FTP user", [](CStravelRouter& f) { f.SetFtpUserName("root"); }, true},
      {"FTP password", [](CStravelRouter& f) { f.SetFtpPassword("x"); }, true},
      {"network port", [](CStravelRouter& f) { f.GetNetworkPorts()->SetConfigedIPAddress(1, "10.0.0.2"); }, true},
      {"user group", [](CStravelRouter& f) { f.AddUserGroup(new CNX_StravelUserGroup); }, true},
      {"name server", [](CStravelRouter& f) { f.AddNameServer("10.0.0.7"); }, false},
      {"frame option", [](CStravelRouter& f) { f.SetFrameOption(0); }, false},
      {"port", [](CStravelRouter& f) { f.GetPortManager()->GetPort(0)->SetName("S1"); }, false},
  };
  for (const Case& c : cases) {
    CStravelRouter a;
    CStravelRouter b;
    // New frames must be equal to begin with, or a difference found below would not prove that the
    // change caused it.
    ASSERT_TRUE(a.IsSame(b, true));
    c.change(b);
    EXPECT_EQ(a.IsSame(b, false) != FALSE, c.bSamePartial) << c.what;
    EXPECT_FALSE(a.IsSame(b, true)) << c.what;
    EXPECT_FALSE(a.operator==(b)) << c.what;
  }
}

// While the frame numbers its ports absolutely (whole-database saving and
// printing) its components store their absolute input numbers; switched
// off, the record is the plain one again.
TEST_F(StravelRouterTest, AbsolutePortNumberingReachesTheRecordWhileOn) {
  CStravelRouter frame;
  CNX_Matrix* pMatrix = MakeMatrix(4, 1, 1, 1);
  CNX_Component* pComponent = pMatrix->GetComponent(0);
  pComponent->SetInputCount(2);
  // The entry is given as index, port, board and side: input 0 is port 3 of board 1, input 1 is
  // port 6 of board 2.
  pComponent->SetInputMappingEntry(0, 3, 1, 1);
  pComponent->SetInputMappingEntry(1, 6, 2, 1);
  frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  const StoredBytes before = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  // The frame passes the switch on to the components of its configured matrices; the component is
  // not told directly.
  frame.SetMatrixPortMapping(1);
  EXPECT_TRUE(pComponent->IsAbsoluteNumbering());
  const StoredBytes during = StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); });
  // Row 8 of the component record (after its seven words) holds the two
  // inputs as the absolute maps give them.
  const StoredBytes component = StoreToBytes([&](CArchive& ar) { pComponent->Serialize(ar); });
  const int nFirst = pComponent->GetMappedInputAt(0);
  const int nSecond = pComponent->GetMappedInputAt(1);
  // Seven words take bytes 0 to 13, so the first input lies in bytes 14 and 15 and the second in
  // 16 and 17, which needs 18 bytes.
  ASSERT_GE(component.size(), 18u);
  // Words are stored low byte first. The mask cuts the int down to the 16 bits that the record has
  // room for.
  EXPECT_EQ(component[14] | (component[15] << 8), nFirst & 0xFFFF);
  EXPECT_EQ(component[16] | (component[17] << 8), nSecond & 0xFFFF);
  EXPECT_NE(nFirst, 3) << "the absolute number of port 3 of board 1";
  EXPECT_NE(during, before);
  frame.SetMatrixPortMapping(0);
  EXPECT_FALSE(pComponent->IsAbsoluteNumbering());
  // Equal bytes show that the switch changes how the ports are written and not the mapping itself.
  EXPECT_EQ(StoreToBytes([&](CArchive& ar) { frame.SerializeDevice(ar); }), before);
}

TEST_F(StravelRouterTest, EmptySlotsFollowTheSizeAndKeepServiceIDs) {
  CStravelRouter frame;
  frame.SetFrameSize(9);
  frame.GetConfiguredCards()->GetCard(2)->SetServiceID(0, 77);
  // The class is set so that the reset has something to clear, while the service ID beside it must
  // survive.
  frame.GetConfiguredCards()->GetCard(2)->SetCardClass(3);
  // Rebuilds the slots for the new size: 9 inputs and 8 outputs instead of 64 and 64.
  frame.ResetCardSlots(true);
  int nInputs = 0, nOutputs = 0;
  frame.GetConfiguredCards()->CountInputOutputCards(nInputs, nOutputs);
  EXPECT_EQ(nInputs, 9);
  EXPECT_EQ(nOutputs, 8);
  // The card is looked up again by slot 2 and card type 1, input, instead of using the pointer
  // from before the reset.
  const CNX_AltrivonMatrixCard* pCard = frame.GetConfiguredCards()->FindCard(2, 1);
  ASSERT_NE(pCard, nullptr);
  EXPECT_EQ(pCard->GetServiceID(0), 77);
  EXPECT_EQ(pCard->GetCardClass(), 15);
  // A slot that never had a service ID answers -1.
  EXPECT_EQ(frame.GetConfiguredCards()->FindCard(3, 1)->GetServiceID(0), -1);
  EXPECT_EQ(std::string(CStravelRouter::GetHeightText(9)), "5RU");
  EXPECT_EQ(std::string(CStravelRouter::GetSizeText(5)), "Unknown");
}

// The device file keeps the absolute path the snapshot was fetched to; a
// database moved to another folder, or copied from Windows, finds the
// snapshot beside itself, under whatever case its name has there.
TEST_F(StravelRouterTest, TheSnapshotIsFoundBesideTheDatabaseWhereverItWasFetched) {
  const std::string dir = testenv::MakeTempDir("stravelsnap");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // a frame looks for it.
  std::ofstream(dir + "/STUDIO_SNAP_7.XML") << "<snapshot/>";
  // studio.da4 itself is never created; the lookup needs just the folder of the database path.
  m_context.SetDatabasePath(dir + "/studio.da4");
  struct Case {
    const char* stored;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"/old/place/studio_snap_7.xml", dir + "/STUDIO_SNAP_7.XML"},
      {"C:\\Router\\Data\\studio_snap_7.xml", dir + "/STUDIO_SNAP_7.XML"},
      // Not fetched into this folder yet: the name it will have here.
      {"/old/place/studio_snap_8.xml", dir + "/studio_snap_8.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CStravelRouter frame;
    frame.SetSnapshotPath(c.stored);
    EXPECT_EQ(std::string(frame.GetSnapshotFileBesideDatabase()), c.expected);
    // The record keeps what it was given.
    EXPECT_STREQ(frame.GetSnapshotPath(), c.stored);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(StravelRouterTest, FactoryMakesTheFrame) {
  RegisterStravelDeviceClasses();
  // The second registration is deliberate: repeating it must leave the factory working.
  RegisterStravelDeviceClasses();
  std::unique_ptr<CNX_DownloadableDevice> pDevice(CNX_DownloadableDevice::CreateDevice(0x4B));
  ASSERT_NE(dynamic_cast<CStravelRouter*>(pDevice.get()), nullptr);
  EXPECT_TRUE(pDevice->IsOfKind(0));
  CStravelRouter frame;
  frame.SetFrameID(4);
  *pDevice = frame;
  // The copy and the comparison go through the base class, as code does that knows the device only
  // by its type number.
  EXPECT_TRUE(pDevice->operator==(frame));
}

}  // namespace
