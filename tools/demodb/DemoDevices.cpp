#include "tools/demodb/DemoDevices.h"

#include <cstring>
#include <fstream>
#include <memory>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsGroup.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "platform/core/Paths.h"

namespace demosite {

namespace {

// The demo's IDE panel carries one page of 64 legends: the even ones in the
// built-in font, the odd ones in DejaVu Sans beside an icon.
void AddDemoLegends(CControlPanel& panel) {
  PanelLCDPageObject page;
  for (int i = 0; i < 64; ++i) {
    PanelLCDDisplayObject legend;
    legend.bank = i / 8 % 2 ? 2 : 1;
    legend.index = i % 8 + 8 * (i / 16);
    legend.useDefaultText = 0;
    legend.useDefaultIcon = 0;
    legend.line1 = i / 8 % 2 ? "SRC" : "DST";
    legend.line2.Format("%d", legend.index + 1);
    legend.showIcon = 0;
    if (i % 2) {
      legend.fontName = "DejaVu Sans";
      legend.fontSize = 9;
      legend.showIcon = 1;
      legend.iconIndex = i % 8;
      legend.iconSize = 16;
      legend.iconX = 0;
      legend.iconY = 4;
      legend.centre = 0;
      legend.line1X = 17, legend.line1Y = 1;
      legend.line2X = 17, legend.line2Y = 12;
    }
    page.legends.push_back(legend);
  }
  panel.GetLCDPages().AddPage(page);
}

// The demo's levels (Video, Audio 1, Audio 2) as the components name them.
constexpr int kVideo = 0, kAudio1 = 1, kAudio2 = 2;
// Matrix types and the TDM audio kind of a matrix size.
constexpr int kAnalogVideo = 0, kAesEbu = 2, kSdi = 4;
constexpr int kTdmAudioKind = 2;
// The combiner system's ID and the Stravel frame's 28RU size code.
constexpr int kCombinerSystemID = 512;
constexpr int kStravel28RU = 8;

const std::vector<DemoDevice> kDevices = {
    {"Altrivon 1", "Altrivon frame: a partitioned and an output-monitoring matrix", 1, "",
     "device 1 type=0106 frame=2,8,30,1,0"},
    {"Combiner System 1", "Altrivon combiner system", -1, "", ""},
    {"Altrivon 2", "Altrivon frame, member of the combiner system (tie-line mode 3)", 2, "",
     "device 2 type=0106 frame=2,8,30,3,0"},
    {"Morvessa 5", "Morvessa frame, control style 2", 5, "127.0.0.2", "device 5 type=010A"},
    {"Sundral 8", "Sundral frame", 8, "", "device 8 type=0104"},
    {"Tornel 9", "Tornel frame, partitioned", 9, "", "device 9 type=0102"},
    {"Generic Router", "Generic router", -1, "", ""},
    {"Lumo 10", "Lumo router card with two matrices", 10, "", ""},
    {"Vestra 11", "Vestra router frame", 11, "", "device B type=0108"},
    {"Legacy 12", "unknown router frame", 12, "", ""},
    {"Studio Stravel", "Stravel frame, 28RU, with a TDM audio matrix", 7, "", "device 7 type=010F"},
    {"Stravel 6", "Stravel frame with its two Ethernet ports", 6, "127.0.0.3",
     "device 6 type=010F net=127.0.0.3,127.0.0.1,255.0.0.0"},
    {"Pindral 13", "Pindral gateway", 13, "127.0.0.4", "device D type=0B01"},
    {"Studio ABA", "ABA panel (VPX-ABA-SBp)", 30, "", "device 1E panel=0900,0,205,101,0,22,0"},
    {"VPX-32x32 IDE", "IDE panel", 31, "", "device 1F panel=0900,0,205,101,0,35,0 lcd=20"},
    {"VPX-16x8 CQS", "XY panel of the Morvessa frame", 32, "", ""},
    {"Vestra MC System", "Vestra master-control system", -1, "", ""},
    {"Vestra MC", "master-control frame of the system", 1, "127.0.0.1", ""},
    {"Vestra MC Panel", "master-control panel of the system", 2, "", ""},
    {"KMT 3", "KMT", 3, "", "device 3 type=0402"},
};

struct Part {
  const char* name;
  int level;
  int inputs;
  int outputs;
};

// A matrix of the type and size with its components side by side.
CNX_Matrix* MakeMatrix(int nType, int nInputs, int nOutputs, std::initializer_list<Part> parts) {
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(nType);
  CNX_MatrixSize* size = matrix->GetMatrixSize();
  const int code = CNX_MatrixSize::FindCatalogueCode(nInputs, nOutputs);
  size->SetSizeCode(code, nInputs, nOutputs);
  size->SetLogicalSizeCode(code, nInputs, nOutputs);
  int firstIn = 0, firstOut = 0;
  for (const Part& p : parts) {
    auto* component = new CNX_Component;
    component->SetName(p.name);
    component->SetLevel(p.level);
    component->SetFirstInput(firstIn);
    component->SetFirstOutput(firstOut);
    component->SetInputCount(p.inputs);
    component->SetOutputCount(p.outputs);
    matrix->GetComponentManager()->AddComponent(component);
    firstIn += p.inputs;
    firstOut += p.outputs;
  }
  if (parts.size() > 1) matrix->SetPartitionType(1, false);
  return matrix;
}

template <class T>
T* Make(int nCode) {
  return dynamic_cast<T*>(CNX_DownloadableDevice::CreateDevice(nCode));
}

CNX_RouterFrame* Frame(int nCode, const char* name, int nFrameID) {
  auto* frame = Make<CNX_RouterFrame>(nCode);
  if (!frame) return nullptr;
  frame->SetFrameName(CString(name));
  if (nFrameID >= 0) frame->SetFrameID(nFrameID);
  frame->SetNewDeviceFlag(0);
  return frame;
}

void SetAddressBytes(CNX_ControlCard& card, const char* dotted) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (std::sscanf(dotted, "%u.%u.%u.%u", &a, &b, &c, &d) != 4) return;
  const BYTE bytes[4] = {static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<BYTE>(c), static_cast<BYTE>(d)};
  card.SetIPAddressBytes(bytes, TRUE);
  card.SetIPAddressBytes(bytes, FALSE);
}

DWORD AddressWord(const char* dotted) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (std::sscanf(dotted, "%u.%u.%u.%u", &a, &b, &c, &d) != 4) return 0;
  return (a << 24) | (b << 16) | (c << 8) | d;
}

int Add(CNX_DeviceList& list, CNX_DownloadableDevice* device) {
  if (!device) return -1;
  return list.AddDevice(device);
}

}  // namespace

const std::vector<DemoDevice>& DemoDeviceTable() { return kDevices; }

void BuildDemoDevices(CNX_DeviceList& list) {
  RegisterDeviceListClasses();
  list.RemoveAll();

  CNX_RouterFrame* altrivon = Frame(0x26, "Altrivon 1", 1);
  altrivon->GetMatrixManager()->AddMatrix(
      MakeMatrix(kSdi, 32, 16, {{"SDI Video", kVideo, 16, 8}, {"SDI Key", kVideo, 16, 8}}));
  CNX_Matrix* monitor = MakeMatrix(kAesEbu, 16, 16, {{"AES 1", kAudio1, 16, 16}});
  monitor->SetOutputMonitoring(1);
  monitor->SetOutputMonitoringLevel(kAudio2);
  altrivon->GetMatrixManager()->AddMatrix(monitor);
  Add(list, altrivon);

  auto* system = Make<CNX_AltrivonCombinerSystem>(0x37);
  system->SetSystemID(kCombinerSystemID);
  system->SetSystemName("Combiner System 1");
  system->SetCombLevel(kVideo);
  system->SetCombNumSources(32);
  system->SetCombNumDests(16);
  Add(list, system);

  auto* member = dynamic_cast<CNX_AltrivonFrame*>(Frame(0x26, "Altrivon 2", 2));
  member->SetTieLineMode(3);
  member->SetCombinerSystemID(kCombinerSystemID);
  member->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 16, 16, {{"Combiner Video", kVideo, 16, 16}}));
  Add(list, member);

  CNX_RouterFrame* morvessa = Frame(0x41, "Morvessa 5", 5);
  morvessa->SetControlStyle(2);
  auto* card = new CNX_ControlCard;
  card->SetActive(1);
  SetAddressBytes(*card, "127.0.0.2");
  morvessa->GetControlCardManager()->SetControlCard(0, card);
  morvessa->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 32, 16, {{"Morvessa Video", kVideo, 32, 16}}));
  Add(list, morvessa);

  CNX_RouterFrame* sundral = Frame(0x28, "Sundral 8", 8);
  sundral->GetMatrixManager()->AddMatrix(MakeMatrix(kAnalogVideo, 16, 8, {{"Sundral Video", kVideo, 16, 8}}));
  Add(list, sundral);

  CNX_RouterFrame* tornel = Frame(0x2A, "Tornel 9", 9);
  tornel->GetMatrixManager()->AddMatrix(
      MakeMatrix(kAesEbu, 32, 16, {{"Tornel A1", kAudio1, 16, 8}, {"Tornel A2", kAudio2, 16, 8}}));
  Add(list, tornel);

  CNX_RouterFrame* generic = Frame(0x42, "Generic Router", -1);
  generic->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 16, 16, {{"Generic Video", kVideo, 16, 16}}));
  Add(list, generic);

  CNX_RouterFrame* lumo = Frame(0x45, "Lumo 10", 10);
  lumo->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 16, 8, {{"Lumo Video", kVideo, 16, 8}}));
  lumo->GetMatrixManager()->AddMatrix(MakeMatrix(kAesEbu, 16, 8, {{"Lumo Audio", kAudio1, 16, 8}}));
  Add(list, lumo);

  CNX_RouterFrame* vestra = Frame(0x40, "Vestra 11", 11);
  vestra->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 32, 16, {{"Vestra Video", kVideo, 32, 16}}));
  Add(list, vestra);

  CNX_RouterFrame* unknown = Frame(0x31, "Legacy 12", 12);
  unknown->GetMatrixManager()->AddMatrix(MakeMatrix(kAnalogVideo, 16, 8, {{"Legacy Video", kVideo, 16, 8}}));
  Add(list, unknown);

  auto* stravel = dynamic_cast<CStravelRouter*>(Frame(0x4B, "Studio Stravel", 7));
  stravel->SetFrameSize(kStravel28RU);
  stravel->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 32, 16, {{"Stravel Video", kVideo, 32, 16}}));
  CNX_Matrix* tdm = MakeMatrix(kAesEbu, 32, 16, {{"Stravel TDM", kAudio1, 32, 16}});
  tdm->GetMatrixSize()->SetMatrixKind(kTdmAudioKind);
  stravel->GetMatrixManager()->AddMatrix(tdm);
  Add(list, stravel);

  // A Stravel frame whose Ethernet ports the port settings sheet edits:
  // ENET 1 as the frame reports it, ENET 2 programmed but switched off.
  auto* stravel6 = dynamic_cast<CStravelRouter*>(Frame(0x4B, "Stravel 6", 6));
  auto& ports = stravel6->GetNetworkPorts()->GetPorts();
  if (ports.size() >= 2) {
    ports[0].SetCurrentIPAddress("127.0.0.3");
    ports[0].SetCurrentGateway("127.0.0.1");
    ports[0].SetCurrentSubnet("255.0.0.0");
    ports[0].SetCurrentMACAddress("0011AABB0006");
    ports[0].CopyCurrentToConfigured();
    ports[1].SetEnabled(1);
    ports[1].SetConfigedIPAddress("127.0.0.6");
    ports[1].SetConfigedGateway("127.0.0.1");
    ports[1].SetConfigedSubnet("255.0.0.0");
  }
  stravel6->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 16, 16, {{"Stravel 6 Video", kVideo, 16, 16}}));
  Add(list, stravel6);

  auto* pindral = Make<CPindralGateway>(0x4A);
  pindral->SetDefaultConfiguration(0);
  pindral->SetFrameId(13);
  pindral->GetConfig()->GetSystemInfo().SetName("Pindral 13");
  pindral->GetConfig()->GetSystemInfo().SetConfigIpAddress(AddressWord("127.0.0.4"));
  pindral->GetConfiguredMatrices()->AddMatrix(MakeMatrix(kAesEbu, 16, 16, {{"Pindral Audio", kAudio2, 16, 16}}));
  Add(list, pindral);

  auto* aba = Make<CNX_ABAPanel>(0x1F);
  aba->SetPanelId(30);
  aba->SetPanelName("Studio ABA");
  // An alarm of the Morvessa frame's module 9 (extended type 56) and of
  // general alarms 1 and 2 on any frame, shown by the last key.
  auto* alarm = new CNX_Alarm;
  alarm->SetName("Morvessa Alarm");
  alarm->AddEntry({1, 0, 56, 5, 0x41, 9, 0, -1, -1});
  alarm->AddEntry({0, 0x3, 0xFFFF, -1, -1, 0, -1, -1, -1});
  const int alarmID = aba->GetAlarmsManager()->AddAlarm(alarm);
  CNX_ButtonDefinition alarmKey(30);
  alarmKey.SetAlarm(alarmID);
  aba->SetKeyDefinition(aba->GetKeyCount() - 1,
                        {alarmKey.GetFunctionCode(), alarmKey.GetArg1(), alarmKey.GetArg2()});
  Add(list, aba);

  auto* ide = Make<CControlPanel>(0x4D);
  ide->SetPanelId(31);
  ide->SetPanelName("VPX-32x32 IDE");
  // The IDE panel watches the router's and the Stravel frame's addresses.
  PanelMonitoredConnectionsGroup watched;
  watched.Addresses() = {0x7F000001, 0x7F000003};
  ide->GetMonitoredConnections().Groups().push_back(watched);
  AddDemoLegends(*ide);
  Add(list, ide);

  // An XY panel that works with the Morvessa frame.
  auto* xy = Make<CControlPanel>(0x46);
  xy->SetPanelId(32);
  xy->SetPanelName("VPX-16x8 CQS");
  xy->SetDefaults();
  xy->SetAssociatedFrame(morvessa->GetDeviceID());
  Add(list, xy);

  // The Vestra system records its frame and panel.
  auto* vestraSystem = Make<CNX_VestraMasterControlFrameSystem>(0x39);
  vestraSystem->SetSystemNumber(1);
  const int systemID = Add(list, vestraSystem);
  auto* mcFrame = Make<CNX_MasterControlFrame>(0x33);
  mcFrame->SetName("Vestra MC");
  mcFrame->SetMasterControlId(1);
  McNetworkTable network{};
  const BYTE loopback[4] = {127, 0, 0, 1};
  std::memcpy(&network.entries[0].address, loopback, sizeof loopback);
  std::strncpy(network.entries[0].hostName, "Vestra MC", sizeof network.entries[0].hostName - 1);
  mcFrame->SetNetworkTable(network);
  const int frameID = Add(list, mcFrame);
  auto* mcPanel = Make<CNX_MasterControl>(0x34);
  mcPanel->SetName("Vestra MC Panel");
  mcPanel->SetMasterControlId(2);
  const int panelID = Add(list, mcPanel);
  vestraSystem->SetFrameDeviceId(frameID);
  vestraSystem->SetPanelDeviceId(panelID);
  (void)systemID;

  auto* kmt = Make<CNX_KMTDevice>(0x3A);
  kmt->SetKMTNumber(3);
  Add(list, kmt);

  // The kind folders, then "Studio A" with a sub-folder and second links.
  list.BuildDefaultTree();
  CDeviceTree& tree = list.GetDeviceTree();
  CNX_IDManager& ids = tree.GetIDManager();
  auto link = [&](CDeviceTree::Node* folder, const CNX_DownloadableDevice* device) {
    CString label;
    label.Format("%d", device->GetDeviceID());
    tree.AppendChild(folder, CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kDevice, label));
  };
  CDeviceTree::Node* studio =
      tree.AppendChild(tree.GetRoot(), CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kFolder, "Studio A"));
  link(studio, morvessa);
  link(studio, aba);
  CDeviceTree::Node* desk =
      tree.AppendChild(studio, CDeviceTreeItem(ids.AllocateID(-1), CDeviceTreeItem::kFolder, "Desk"));
  link(desk, ide);
  link(desk, stravel);
}

std::string WriteDeviceFiles(const std::string& folder) {
  // The panels' rule sets check against the definitions beside the program.
  CValidParametricInformation parametrics;
  parametrics.Load(FindProgramFile("ParametricInfo.xml"));
  CNX_EditorContextFixture context;
  context.SetValidParametrics(&parametrics);
  CNX_EditorContextScope scope(context);
  CNX_DeviceList list;
  BuildDemoDevices(list);
  const std::string devices = folder + "/" + kDeviceFileName;
  if (WriteDeviceFile(devices.c_str(), list) != kStoredFileOk) return "cannot write " + devices;
  const std::string frames = folder + "/" + kFrameListFileName;
  if (WriteFrameListFile(frames.c_str(), list) != 0) return "cannot write " + frames;
  return {};
}

std::string WriteSimulatorDevices(const std::string& path) {
  std::ofstream out(path, std::ios::trunc);
  out << "# The demo's devices that answer on the router link (tools/demodb/README.md).\n";
  for (const DemoDevice& d : kDevices) {
    if (*d.simulatorLine) out << "# " << d.name << "\n" << d.simulatorLine << "\n";
  }
  out.close();
  return out ? std::string() : "cannot write " + path;
}

}  // namespace demosite
