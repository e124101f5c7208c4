// The document's operations on a real engine host: every family of
// forwarder in each state of the document (linked, not yet linked, loading),
// the whole-database operations (fit to the devices, multiviewer
// destinations, default status names) and the mapping checksum.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/logicaldb/LevelComponentSource.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"

namespace {

using DocOperationsTest = SadiraDocFixture;

std::string EngineSourceName(int n) {
  char text[64] = "";
  GetSourceName(n, text);
  return text;
}

std::string EngineDestinationName(int n) {
  char text[64] = "";
  GetDestinationName(n, text);
  return text;
}

DWORD EngineValidLevels(bool source, int n) {
  int levels[16] = {};
  if (source) GetSourceValidLevels(n, levels);
  else GetDestinationValidLevels(n, levels);
  CNXBitFlag flags;
  flags.SetFromArray(levels);
  return flags.Value();
}

std::string EngineText(int (*get)(char*, HWND)) {
  char text[256] = "";
  get(text, 0);
  return text;
}

// The engine's logical database as a program pulls it.
HWND g_key = 0;
CRouterImage Pulled() {
  CRouterImage image;
  PullLogicalDefinitions(g_key, image);
  return image;
}

int EngineIpCount() {
  int count = 0;
  GetIpAddressCount(&count);
  return count;
}

// One operation of the document: what it does, what the engine reads
// before and after (equal: no engine call arrived), and what the router
// image keeps when the call passes (empty: the image does not keep it).
struct Forwarder {
  const char* name;
  std::function<BOOL(CSadiraDoc&)> call;
  std::function<std::string()> engineValue;
  std::function<bool(const CRouterImage&)> mirrored;
};

const CNXBitFlag kLevels0And2(0x5);

std::string Str(int n) { return std::to_string(n); }

std::vector<Forwarder> Forwarders() {
  const auto& src = [](const CRouterImage& i, int n) { return i.GetLogicalSource(n); };
  const auto& dst = [](const CRouterImage& i, int n) { return i.GetLogicalDestination(n); };
  return {
      {"SetSourceName", [](CSadiraDoc& d) { return d.SetSourceName(3, "CAM 3"); },
       [] { return EngineSourceName(3); },
       [src](const CRouterImage& i) { return std::string(src(i, 3)->GetName()) == "CAM 3"; }},
      {"SetDestinationName", [](CSadiraDoc& d) { return d.SetDestinationName(4, "MON 4"); },
       [] { return EngineDestinationName(4); },
       [dst](const CRouterImage& i) { return std::string(dst(i, 4)->GetName()) == "MON 4"; }},
      {"SetPhysicalSource", [](CSadiraDoc& d) { return d.SetPhysicalSource(1, 5, 9); },
       [] { return Str(Pulled().GetLogicalSource(5)->GetPhysicalIndex(1)); },
       [src](const CRouterImage& i) { return src(i, 5)->GetPhysicalIndex(1) == 9; }},
      {"SetPhysicalDestination", [](CSadiraDoc& d) { return d.SetPhysicalDestination(2, 6, 11); },
       [] { return Str(Pulled().GetLogicalDestination(6)->GetPhysicalIndex(2)); },
       [dst](const CRouterImage& i) { return dst(i, 6)->GetPhysicalIndex(2) == 11; }},
      {"SetSourceValidLevels", [](CSadiraDoc& d) { return d.SetSourceValidLevels(7, kLevels0And2); },
       [] { return Str(static_cast<int>(EngineValidLevels(true, 7))); },
       [src](const CRouterImage& i) { return src(i, 7)->GetValidLevelFlags().Value() == 0x5; }},
      {"SetDestinationValidLevels", [](CSadiraDoc& d) { return d.SetDestinationValidLevels(8, kLevels0And2); },
       [] { return Str(static_cast<int>(EngineValidLevels(false, 8))); },
       [dst](const CRouterImage& i) { return dst(i, 8)->GetValidLevelFlags().Value() == 0x5; }},
      {"SetSourceIcon", [](CSadiraDoc& d) { return d.SetSourceIcon(9, 12); },
       [] { return Str(GetSourceIconNumber(9)); },
       [src](const CRouterImage& i) { return src(i, 9)->GetIcon() == 12; }},
      {"SetDestinationIcon", [](CSadiraDoc& d) { return d.SetDestinationIcon(10, 14); },
       [] { return Str(GetDestinationIconNumber(10)); },
       [dst](const CRouterImage& i) { return dst(i, 10)->GetIcon() == 14; }},
      {"SetLogicalSources", [](CSadiraDoc& d) { return d.SetLogicalSources(70); },
       [] { return Str(GetLogicalSources()); },
       [](const CRouterImage& i) { return i.GetSourceCount() == 70 && i.GetLogicalSource(69)->GetPhysicalIndex(0) == -2; }},
      {"SetLogicalDestinations", [](CSadiraDoc& d) { return d.SetLogicalDestinations(66); },
       [] { return Str(GetLogicalDestinations()); },
       [](const CRouterImage& i) { return i.GetDestinationCount() == 66; }},
      {"SetCommPort", [](CSadiraDoc& d) { return d.SetCommPort(2); }, [] { return Str(GetCommPort()); }, nullptr},
      {"SetBaudRateCode", [](CSadiraDoc& d) { return d.SetBaudRateCode(5); }, [] { return Str(GetBaudRateCode()); },
       nullptr},
      {"SetConnectionType", [](CSadiraDoc& d) { return d.SetConnectionType(1); },
       [] { return Str(GetConnectionType()); }, nullptr},
      {"SetDialMode", [](CSadiraDoc& d) { return d.SetDialMode(TRUE); },
       [] { return EngineText(&GetDialMode); }, nullptr},
      {"SetMaxRetries", [](CSadiraDoc& d) { return d.SetMaxRetries(7); }, [] { return Str(GetMaxRetries()); },
       nullptr},
      {"SetWaitPeriod", [](CSadiraDoc& d) { return d.SetWaitPeriod(9); }, [] { return Str(GetWaitPeriod()); },
       nullptr},
      {"SetPausePeriod", [](CSadiraDoc& d) { return d.SetPausePeriod(4); }, [] { return Str(GetPausePeriod()); },
       nullptr},
      {"SetWaitAfterConnect", [](CSadiraDoc& d) { return d.SetWaitAfterConnect(6); },
       [] { return Str(GetWaitAfterConnect()); }, nullptr},
      {"SetDemoMode", [](CSadiraDoc& d) { return d.SetDemoMode(!IsDemoMode()); }, [] { return Str(IsDemoMode()); },
       nullptr},
      {"SetSystemName", [](CSadiraDoc& d) { return d.SetSystemName("Studio B"); },
       [] { return EngineText(&GetSystemName); }, nullptr},
      {"SetPhoneNumber", [](CSadiraDoc& d) { return d.SetPhoneNumber("5551234"); },
       [] { return EngineText(&GetPhoneNumber); }, nullptr},
      {"SetModemInitString", [](CSadiraDoc& d) { return d.SetModemInitString("AT&F"); },
       [] { return EngineText(&GetModemInitString); }, nullptr},
      {"AddIpAddress", [](CSadiraDoc& d) { return d.AddIpAddress("127.0.0.2"); }, [] { return Str(EngineIpCount()); },
       nullptr},
      {"ClearIpAddresses", [](CSadiraDoc& d) { return d.ClearIpAddresses(); }, [] { return Str(EngineIpCount()); },
       nullptr},
      {"SetIpFailover", [](CSadiraDoc& d) { return d.SetIpFailover(TRUE); },
       [] {
         int f = 0;
         GetIpFailover(&f);
         return Str(f);
       },
       nullptr},
      {"SetIpRetries", [](CSadiraDoc& d) { return d.SetIpRetries(12); },
       [] {
         int n = 0;
         GetIpRetries(&n);
         return Str(n);
       },
       nullptr},
  };
}

struct DocState {
  const char* name;
  int linkState;
  BOOL loading;
};

TEST_F(DocOperationsTest, EverySetterPassesOnlyWhenLinkedAndNotLoading) {
  StartDefaultDatabase();
  g_key = Key();
  // An address to clear, so that the clear is seen.
  ASSERT_EQ(AddIpAddress("127.0.0.1", Key()), 0);
  const DocState refused[] = {{"before the attach", 1, FALSE}, {"while loading", 2, TRUE}};
  for (const Forwarder& f : Forwarders()) {
    SCOPED_TRACE(f.name);
    const std::string before = f.engineValue();
    const CRouterImage imageBefore = *m_doc->GetRouterImage();
    for (const DocState& s : refused) {
      SCOPED_TRACE(s.name);
      m_doc->ForceState(s.linkState, s.loading);
      m_doc->SetModifiedFlag(FALSE);
      EXPECT_FALSE(f.call(*m_doc));
      EXPECT_EQ(f.engineValue(), before) << "the engine was called";
      EXPECT_FALSE(m_doc->IsModified());
      EXPECT_TRUE(*m_doc->GetRouterImage() == imageBefore) << "the image changed";
    }
    m_doc->ForceState(2, FALSE);
    m_doc->SetModifiedFlag(FALSE);
    EXPECT_TRUE(f.call(*m_doc));
    EXPECT_NE(f.engineValue(), before) << "no engine call";
    EXPECT_TRUE(m_doc->IsModified());
    if (f.mirrored) {
      EXPECT_TRUE(f.mirrored(*m_doc->GetRouterImage())) << "not mirrored";
    } else {
      EXPECT_TRUE(*m_doc->GetRouterImage() == imageBefore) << "the image changed";
    }
  }
  m_doc->SetModifiedFlag(FALSE);
}

TEST_F(DocOperationsTest, EdgeCasesOfTheForwarders) {
  // Without a link the getters answer their defaults and ask nothing.
  EXPECT_EQ(m_doc->GetPhysicalSources(3), 16);
  EXPECT_EQ(m_doc->GetPhysicalDestinations(3), 16);
  EXPECT_EQ(m_doc->GetCommPort(), 0);
  CString text = "x";
  EXPECT_FALSE(m_doc->GetSystemName(text));
  EXPECT_TRUE(text.IsEmpty());

  StartDefaultDatabase();
  EXPECT_EQ(m_doc->GetPhysicalSources(1), 64);

  // The image follows 16383 objects: the next push keeps the engine's count.
  ASSERT_TRUE(m_doc->SetLogicalSources(16383));
  EXPECT_EQ(GetLogicalSources(), 16383);
  EXPECT_EQ(m_doc->GetRouterImage()->GetSourceCount(), 16383);
  ASSERT_TRUE(m_doc->SetLogicalSources(64));

  // The engine's own system name: nothing sent, nothing marked, result 1.
  ASSERT_TRUE(m_doc->SetSystemName("Main Hall"));
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_TRUE(m_doc->SetSystemName("Main Hall"));
  EXPECT_FALSE(m_doc->IsModified());

  // Dial mode: off sends "T"; "P" reads as rotary.
  ASSERT_TRUE(m_doc->SetDialMode(FALSE));
  EXPECT_EQ(EngineText(&GetDialMode), "T");
  EXPECT_FALSE(m_doc->GetDialMode());
  ASSERT_TRUE(m_doc->SetDialMode(TRUE));
  EXPECT_EQ(EngineText(&GetDialMode), "P");
  EXPECT_TRUE(m_doc->GetDialMode());

  // The port index is zero-based in the document, one-based in the engine.
  ASSERT_TRUE(m_doc->SetCommPort(0));
  EXPECT_EQ(GetCommPort(), 1);
  EXPECT_EQ(m_doc->GetCommPort(), 0);

  // Engine refusals of the IP setters are reported and mark nothing.
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_FALSE(m_doc->SetIpRetries(1000));
  EXPECT_FALSE(m_doc->ApplyIpRetries(1000));
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_TRUE(m_doc->ApplyIpRetries(3));
  EXPECT_FALSE(m_doc->IsModified());
  int retries = 0;
  EXPECT_TRUE(m_doc->GetIpRetries(retries));
  EXPECT_EQ(retries, 3);

  // The panel fonts need no link test and always mark the document.
  LOGFONT lf{};
  ASSERT_TRUE(m_doc->GetSoftPanelFont(lf));
  std::strcpy(lf.lfFaceName, "Courier");
  m_doc->SetModifiedFlag(FALSE);
  m_doc->ForceState(2, TRUE);
  EXPECT_TRUE(m_doc->SetSoftPanelFont(lf));
  EXPECT_TRUE(m_doc->IsModified());
  m_doc->ForceState(2, FALSE);
  LOGFONT back{};
  ASSERT_TRUE(m_doc->GetSoftPanelFont(back));
  EXPECT_STREQ(back.lfFaceName, "Courier");

  // Image getters: missing objects.
  CString missing = "x";
  EXPECT_TRUE(m_doc->GetSourceName(500, missing));  // a number the database can hold
  EXPECT_TRUE(missing.IsEmpty());
  EXPECT_FALSE(m_doc->GetSourceName(16383, missing));
  EXPECT_FALSE(m_doc->GetDestinationName(500, missing));
  EXPECT_EQ(m_doc->GetSourceIcon(500), nullptr);
  // A source whose icon the list does not hold shows the program's icon 158.
  // (The fixture's program folder has no pictures: the shell's own folder
  // stands in.)
  RegisterSadiraResources();
  const CString folder = CResourceTable::Get().GetFolder();
  CResourceTable::Get().SetFolder(SHELL_RESOURCES);
  ASSERT_TRUE(m_doc->SetSourceIcon(0, 999));
  HICON none = m_doc->GetSourceIcon(0);
  EXPECT_NE(none, nullptr);
  EXPECT_EQ(none, LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(158)));
  CResourceTable::Get().SetFolder(folder);
  EXPECT_EQ(m_doc->GetPhysicalSource(0, 500), -2);
  EXPECT_EQ(m_doc->GetPhysicalDestination(0, 500), -2);
  CNXBitFlag levels(0xFFFF);
  EXPECT_FALSE(m_doc->GetSourceValidLevels(500, levels));
  EXPECT_EQ(levels.Value(), 0u);
  // Valid levels are cut to the engine's enabled levels (0-2).
  ASSERT_TRUE(m_doc->SetSourceValidLevels(2, CNXBitFlag(0x13)));
  EXPECT_TRUE(m_doc->GetSourceValidLevels(2, levels));
  EXPECT_EQ(levels.Value(), 0x3u);

  // Physical status names: only a real change marks the document.
  const CString name = m_doc->GetPhysSourceName(0, 4);
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_EQ(m_doc->SetPhysSourceName(0, 4, name), 0);
  EXPECT_FALSE(m_doc->IsModified());
  m_doc->SetPhysSourceName(0, 4, "VTR4");
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(m_doc->GetPhysSourceName(0, 4), CString("VTR4"));

  // Index names: a new name marks the document, the same name again does not.
  m_doc->SetModifiedFlag(FALSE);
  const int id = m_doc->AddIndexName("NEWS");
  EXPECT_GE(id, 0);
  EXPECT_TRUE(m_doc->IsModified());
  m_doc->SetModifiedFlag(FALSE);
  EXPECT_EQ(m_doc->AddIndexName("NEWS"), id);
  EXPECT_FALSE(m_doc->IsModified());
  CString indexName;
  EXPECT_TRUE(m_doc->GetIndexName(id, indexName));
  EXPECT_EQ(indexName, CString("NEWS"));
  // The panels walk the table through the editor context up to its highest
  // id: the context's own look-up finds the name there.
  EXPECT_GT(m_doc->GetIndexCount(), id);
  EXPECT_EQ(m_doc->CNX_EditorContext::AddIndexName("NEWS"), id);

  // The salvo walk of the engine (the default database has none).
  m_doc->ReloadLocalSalvos();
  EXPECT_EQ(m_doc->GetLocalSalvoCount(), m_doc->GetSalvoCount());
  m_doc->SetModifiedFlag(FALSE);
}

// The devices of the database use input 40 on level 5.
class DevicesUsingInput40OnLevel5 : public ILevelComponentSource {
 public:
  void GetFrameComponents(std::vector<FrameComponent>&) const override {}
  int CountLevelComponents(int nLevel) const override { return nLevel == 5 ? 1 : 0; }
  int GetLevelSourceCount(int nLevel) const override { return nLevel == 5 ? 41 : 0; }
  int GetLevelFirstSource(int) const override { return 0; }
  int GetLevelDestinationCount(int) const override { return 0; }
  int GetLevelFirstDestination(int) const override { return 0; }
  int CountFramesAndGateways() const override { return 1; }
  BOOL LevelHasAssignedComponent(int) const override { return FALSE; }
  BOOL LevelHasFlaggedMatrix(int) const override { return FALSE; }
  CNX_Matrix* FindMatrix(int, int) const override { return nullptr; }
  CNX_Component* FindComponent(int, int, int) const override { return nullptr; }
};

TEST_F(DocOperationsTest, FitGrowsTheDatabaseToTheDevicesAndNeverShrinksIt) {
  StartDefaultDatabase();
  ASSERT_TRUE(m_doc->SetLogicalSources(32));
  DevicesUsingInput40OnLevel5 devices;
  m_doc->FitRouterImageToDevices(devices);
  const CRouterImage& image = *m_doc->GetRouterImage();
  EXPECT_TRUE(image.GetLevelEnableMask().TestBit(5));
  EXPECT_EQ(image.GetPhysicalSourceCount(5), 41);
  EXPECT_EQ(image.GetSourceCount(), 41);
  EXPECT_EQ(image.GetDestinationCount(), 64);     // nothing smaller
  EXPECT_EQ(image.GetPhysicalSourceCount(0), 64);  // the enabled levels keep theirs
  // Pushed to the engine.
  EXPECT_EQ(GetLogicalSources(), 41);
  EXPECT_EQ(GetPhysicalSources(5), 41);
  int enables[16] = {};
  GetLevelEnables(enables);
  EXPECT_EQ(enables[5], 1);
  m_doc->SetModifiedFlag(FALSE);
}

// A frame whose last matrix of the multiviewer kind has one component of
// the given outputs on level 2, starting at matrix output `first`.
CNX_MatrixManager MultiviewerFrame(int outputs, int first) {
  CNX_MatrixManager matrices;
  auto* matrix = CNX_Matrix::CreateMatrix(0);
  matrix->GetMatrixSize()->SetMatrixKind(8);
  auto* component = new CNX_Component;
  component->SetLevel(2);
  component->SetOutputCount(outputs);
  component->SetFirstOutput(first);
  matrix->GetComponentManager()->AddComponent(component);
  matrices.AddMatrix(matrix);
  return matrices;
}

TEST_F(DocOperationsTest, MultiviewerOutputsBecomeNamedDestinations) {
  StartDefaultDatabase();
  // 40 new outputs from output 0 of the new range (level 2 has 64 ports).
  m_doc->AddMultiviewerDestinations(MultiviewerFrame(40, 64));
  const CRouterImage& image = *m_doc->GetRouterImage();
  ASSERT_EQ(image.GetDestinationCount(), 104);
  EXPECT_EQ(image.GetPhysicalDestinationCount(2), 104);
  const struct {
    int destination;
    const char* name;
    int physical;
  } kNamed[] = {{64, "C1PIP 1", 64}, {95, "C1PIP 32", 95}, {96, "C2PIP 1", 96}, {103, "C2PIP 8", 103}};
  for (const auto& row : kNamed) {
    SCOPED_TRACE(row.name);
    const CLogicalDestination* d = image.GetLogicalDestination(row.destination);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->GetName(), row.name);
    EXPECT_EQ(d->GetValidLevelFlags().Value(), 0x4u);
    EXPECT_EQ(d->GetPhysicalIndex(2), row.physical);
    EXPECT_EQ(EngineDestinationName(row.destination), row.name);
  }
  EXPECT_EQ(GetLogicalDestinations(), 104);

  // Group 11 and above drop the blank.
  m_doc->AddMultiviewerDestinations(MultiviewerFrame(330, 104));
  ASSERT_EQ(image.GetDestinationCount(), 434);
  EXPECT_STREQ(image.GetLogicalDestination(104 + 319)->GetName(), "C10PIP 32");
  EXPECT_STREQ(image.GetLogicalDestination(104 + 320)->GetName(), "C11PIP1");
  EXPECT_STREQ(image.GetLogicalDestination(104 + 329)->GetName(), "C11PIP10");

  // Nothing new when the outputs are already there.
  m_doc->AddMultiviewerDestinations(MultiviewerFrame(40, 0));
  EXPECT_EQ(image.GetDestinationCount(), 434);
  m_doc->SetModifiedFlag(FALSE);
}

TEST_F(DocOperationsTest, DefaultStatusNamesFollowTheLogicalSourcesButKeepEditedOnes) {
  StartDefaultDatabase();
  ASSERT_TRUE(m_doc->SetSourceName(0, "CAM 1"));
  ASSERT_TRUE(m_doc->SetSourceName(1, "CAM 2"));
  ASSERT_TRUE(m_doc->SetPhysStatusNameDirty(0, 1, TRUE));
  ASSERT_EQ(m_doc->SetPhysSourceName(0, 1, "MINE"), 0);
  m_doc->DefaultPhysStatusNames();
  EXPECT_EQ(m_doc->GetPhysSourceName(0, 0), CString("CAM 1"));
  EXPECT_EQ(m_doc->GetPhysSourceName(0, 1), CString("MINE"));
  m_doc->SetModifiedFlag(FALSE);
}

TEST(DocMappingChecksum, IsTheSumOfTheCrcOfEveryPhysicalIndex) {
  CSadiraDoc doc;
  EXPECT_EQ(doc.ComputeMappingChecksum(), 0);  // nothing mapped
  // One destination and one source, valid on level 0 only (4 ports): the
  // destination sits on port 0, the source on port 3; the 15 other levels
  // of each hold -2.
  CRouterImage& image = *doc.GetRouterImage();
  image.SetLevelEnableMask(CNXBitFlag(0x1));
  image.SetLevelCount(16);
  image.SetPhysicalSourceCount(0, 4);
  image.SetPhysicalDestinationCount(0, 4);
  image.SetLogicalDestinationCount(1);
  image.SetLogicalSourceCount(1);
  image.GetLogicalSource(0)->SetPhysicalIndex(0, 3);
  // CRC-16/ARC, register 0, bytes low first:
  //   00 00 00 00 -> 0x0000
  //   03 00 00 00 -> 0x4400
  //   FE FF FF FF -> 0x6800
  // 30 x 0x6800 = 0xC3000 -> 0x3000; + 0x4400 + 0x0000 = 0x7400.
  EXPECT_EQ(doc.ComputeMappingChecksum(), 0x7400);
}

TEST(DocSmallOperations, PropertyLookupAndWorkstationInstall) {
  const std::vector<CString> names{"Gain", "Gain", "Mode"};
  const std::vector<int> ids{1, 2, 2};
  const std::vector<CString> values{"3", "7", "Auto"};
  EXPECT_EQ(CSadiraDoc::LookupPropertyValue(names, ids, values, "Gain", 2), CString("7"));
  EXPECT_EQ(CSadiraDoc::LookupPropertyValue(names, ids, values, "Mode", 2), CString("Auto"));
  EXPECT_EQ(CSadiraDoc::LookupPropertyValue(names, ids, values, "Gai", 2), CString("0"));
  EXPECT_EQ(CSadiraDoc::LookupPropertyValue(names, ids, values, "Mode", 1), CString("0"));

  const std::string share = testenv::MakeTempDir("share");
  setenv("VT_SHARE_DIR", share.c_str(), 1);
  EXPECT_FALSE(CSadiraDoc::IsWorkstationInstalled());
  WritePrivateProfileString("QVSShared", "Trevanor", "1", (share + "/QVSShared.ini").c_str());
  EXPECT_TRUE(CSadiraDoc::IsWorkstationInstalled());
  unsetenv("VT_SHARE_DIR");
}

// Without the router service's objects the device list neither goes to it
// nor comes from it, and the defined data holds no entry.
TEST(DocSmallOperations, WithoutTheRouterServiceTheDevicesStayAndNoDataIsDefined) {
  CSadiraDoc doc;
  ASSERT_NE(doc.GetDeviceList(), nullptr);
  const CNX_DeviceList before(*doc.GetDeviceList());
  EXPECT_FALSE(doc.SaveDevicesToService(nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(doc.LoadDevicesFromService(nullptr, nullptr, nullptr));
  EXPECT_TRUE(*doc.GetDeviceList() == before);
  DataEntry entry;
  EXPECT_FALSE(doc.GetDefinedData().FindDeviceType("Unknown Device", entry));
  EXPECT_FALSE(doc.GetDefinedData().FindDeviceCategory("Unknown Device", entry));
}

TEST_F(DocOperationsTest, CreateDatabaseAtSavesANewDefaultDatabaseUnderThePath) {
  StartDefaultDatabase();
  ASSERT_TRUE(m_doc->SetLogicalSources(10));
  const std::string made = DbPath("made.da4");
  ASSERT_TRUE(m_doc->CreateDatabaseAt(made.c_str()));
  EXPECT_EQ(m_doc->GetPathName(), CString(made.c_str()));
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(m_doc->GetRouterImage()->GetSourceCount(), 64);
  EXPECT_EQ(GetLogicalSources(), 64);
  char inUse[MAX_PATH * 2] = "";
  GetDatabasePath(inUse);
  EXPECT_EQ(CString(inUse), CString(made.c_str()));
  EXPECT_EQ(access(made.c_str(), F_OK), 0) << "the engine did not save it";
}

TEST_F(DocOperationsTest, WorkstationOperation1OpensTheCopiedUntitledDatabase) {
  // "untitled.da4" beside the program, and no engine running.
  const std::string untitled = m_programDir + "/untitled.da4";
  StoreDatabase(untitled);
  if (HasFatalFailure()) return;

  CSadiraApp app;
  app.m_nTrvOperation = 1;
  uitest::ModalScript none;
  ASSERT_TRUE(m_doc->OnNewDocument());
  ASSERT_TRUE(m_doc->OnNewDocument());
  EXPECT_TRUE(none.Seen().empty());
  const std::string copied = m_programDir + "/../userdata/database/untitled.da4";
  EXPECT_EQ(access(copied.c_str(), F_OK), 0);
  EXPECT_TRUE(m_doc->IsSessionOpen());
  EXPECT_NE(m_doc->GetPathName().Find("userdata/database/untitled.da4"), -1) << m_doc->GetPathName().GetString();
  m_doc->QueryCloseDatabase();
}

// Dialogs choose their layout by the class of the display's width.
TEST(DocScreenSizeClass, FollowsTheDisplayWidth) {
  uitest::InitUi();
  CSadiraDoc doc;
  const struct {
    const char* screen;
    int sizeClass;
  } cases[] = {{"640x480", 0}, {"800x600", 1}, {"1024x768", 2}, {"1366x768", 3}, {"641x480", 1}, {"1025x768", 3}};
  for (const auto& c : cases) {
    setenv("VT_SCREEN_SIZE", c.screen, 1);
    EXPECT_EQ(doc.GetScreenSizeClass(), c.sizeClass) << c.screen;
  }
  unsetenv("VT_SCREEN_SIZE");
}

TEST(DocButtonColors, AreReadBackAndADamagedFileKeepsTheDefaults) {
  setenv("XDG_DATA_HOME", testenv::MakeTempDir("colours").c_str(), 1);
  CSadiraDoc doc;
  doc.LoadButtonColors();  // no file yet: the defaults
  ASSERT_NE(doc.GetButtonColors(), nullptr);
  EXPECT_EQ(doc.GetButtonColors()->GetKeyColor(5), CNX_ButtonColor::kDefaultKeyColor);
  doc.GetButtonColors()->SetKeyColor(5, RGB(1, 2, 3));
  ASSERT_TRUE(doc.SaveButtonColors());

  CSadiraDoc later;
  later.LoadButtonColors();
  EXPECT_EQ(later.GetButtonColors()->GetKeyColor(5), RGB(1, 2, 3));

  FILE* f = std::fopen(GetButtonColorsPath().GetString(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a colour table", f);
  std::fclose(f);
  CSadiraDoc damaged;
  damaged.LoadButtonColors();
  EXPECT_EQ(damaged.GetButtonColors()->GetKeyColor(5), CNX_ButtonColor::kDefaultKeyColor);
}

}  // namespace
