#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/DemoSite.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/alarms/ValidParametricInformation.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/Parameter.h"
#include "editor/model/devices/ParameterManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabase.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/link/SNMPData.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelPartitionRules.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/StravelXpointCard.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/xylcd/PanelMonitoredConnectionsGroup.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/model/mastercontrol/McRecords.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/MultiBusPanel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "editor/model/tielineconnections/NX_CombinerSystemFileLookup.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielineconnections/NX_TieLineThreadBuilder.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/Collections.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"

namespace demosite {

namespace {

// The Vestra master-control frame's address and name, which the device list
// holds and the simulated frame answers with (tools/mcsim); the panel is on
// the same address.
constexpr BYTE kMasterControlAddress[4] = {127, 0, 0, 1};
constexpr const char* kMasterControlFrameName = "Vestra MC";

PanelLCDPageObject DemoLegendsPage();

// The demo's IDE panel carries three pages of 64 legends: the even ones in
// the built-in font, the odd ones in DejaVu Sans beside an icon. Page p
// gives source keys 1-8 the sources 8p+1 to 8p+8, destination keys 1-8 the
// first destinations and source key 32 an alarm of its own; the auxiliary
// keys turn the pages.
void AddDemoLegends(CControlPanel& panel) {
  constexpr int kPages = 3;
  for (int p = 0; p < kPages; ++p) {
    PanelLCDPageObject page = DemoLegendsPage();
    page.sourceKeys.resize(static_cast<std::size_t>(panel.GetSourceKeyCount()));
    page.destinationKeys.resize(static_cast<std::size_t>(panel.GetDestinationKeyCount()));
    for (int k = 0; k < 8; ++k) {
      if (k < panel.GetSourceKeyCount()) page.sourceKeys[static_cast<std::size_t>(k)].SetAssignment(1, 0, 8 * p + k);
      if (k < panel.GetDestinationKeyCount())
        page.destinationKeys[static_cast<std::size_t>(k)].SetAssignment(2, k, 0);
    }
    if (panel.GetSourceKeyCount() >= 32) {
      auto* alarm = new CNX_Alarm;
      CString name;
      name.Format("Page %d Alarm", p + 1);
      alarm->SetName(name);
      alarm->AddEntry({0, 0x3, 0xFFFF, -1, -1, 0, -1, -1, -1});
      page.sourceKeys[31].SetAssignment(30, panel.GetAlarmsManager()->AddAlarm(alarm), 0);
    }
    // Each legend names its key's function, so that the editor keeps its
    // look when it brings the legends in line with the keys.
    for (PanelLCDDisplayObject& legend : page.legends) {
      const auto& keys = legend.bank == 2 ? page.sourceKeys : page.destinationKeys;
      if (legend.index >= 0 && static_cast<std::size_t>(legend.index) < keys.size())
        legend.SetTriple(keys[static_cast<std::size_t>(legend.index)].GetAssignment());
    }
    panel.GetLCDPages().AddPage(page);
  }
  panel.SetButtonFunction(CControlPanel::kAncillaryBank, 0, {34, 0, 0});
  panel.SetButtonFunction(CControlPanel::kAncillaryBank, 1, {35, 0, 0});
  panel.SelectLCDPage(0);
}

PanelLCDPageObject DemoLegendsPage() {
  PanelLCDPageObject page;
  for (int i = 0; i < 64; ++i) {
    PanelLCDDisplayObject legend;
    legend.bank = i / 8 % 2 ? 2 : 1;
    legend.index = i % 8 + 8 * (i / 16);
    legend.useDefaultText = 0;
    legend.useDefaultIcon = 0;
    legend.fontSize = 12;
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
    // Every colour of the keys' LEDs: green, amber and red when active, a
    // dim amber at rest on the last row.
    if (i % 8 == 2 || i % 8 == 3) legend.activeRed = 15;
    if (i % 8 == 4 || i % 8 == 5) legend.activeGreen = 0, legend.activeRed = 15;
    if (i >= 56) legend.inactiveGreen = legend.inactiveRed = 2;
    page.legends.push_back(legend);
  }
  return page;
}

// The demo database has 32 sources: a source key that a panel's defaults
// put beyond them selects the source 32 keys before, so every key stays
// within the database and the panel takes a download.
void FitSourceKeys(CControlPanel& panel) {
  for (int k = 0; k < panel.GetSourceKeyCount(); ++k) {
    ButtonFunctionTriple key = panel.GetButtonFunction(CControlPanel::kSourceBank, k);
    if (key.code != 1 || key.arg2 < kSources) continue;
    key.arg2 %= kSources;
    panel.SetButtonFunction(CControlPanel::kSourceBank, k, key);
  }
}

// An XY panel's defaults take the valid levels of the open database; the
// demo's panels are made without one, so they get the demo's three levels.
void EnableDemoLevels(CControlPanel& panel) {
  for (int nLevel = 0; nLevel < 3; ++nLevel) panel.SetValidLevel(nLevel, 1);
}

// The demo's levels (Video, Audio 1, Audio 2) as the components name them.
constexpr int kVideo = 0, kAudio1 = 1, kAudio2 = 2;
// Matrix types and the TDM audio kind of a matrix size.
constexpr int kAnalogVideo = 0, kAesEbu = 2, kSdi = 4, kHdSdi = 9;
constexpr int kTdmAudioKind = 2;
// The combiner system's ID and the Stravel frame's 28RU size code.
constexpr int kCombinerSystemID = 512;
// The signal type the combiner page picks for an SDI system.
constexpr int kSdiCombinerSignal = 49;
constexpr int kStravel28RU = 8;
constexpr int kStravel5RU = 9;
// An Altrivon frame's detected size code of the tall card layout.
constexpr int kTallFrameSize = 5;

const std::vector<DemoDevice> kDevices = {
    {"Altrivon 1", "Altrivon frame: a partitioned and an output-monitoring matrix", 1, "",
     "device 1 type=0106 frame=2,8,30,1,0"},
    {"Combiner System 1", "Altrivon combiner system", -1, "", ""},
    {"Altrivon 2", "Altrivon frame, member of the combiner system (tie-line mode 3)", 2, "",
     "device 2 type=0106 frame=2,8,30,3,0\n"
     "altrivon 2 system=Combiner,1,1,200 header=200,0,0,0,0,0,1 member=200,0,2"},
    {"Morvessa 5", "Morvessa frame, control style 2", 5, "127.0.0.2",
     "device 5 type=010A family=morvessa autotime=500 versions=0,312 ftp=demo,ZGVtbw== "
     "net=127.0.0.2,127.0.0.1,255.0.0.0"},
    {"Sundral 8", "Sundral frame", 8, "", "device 8 type=0104 frame=2,8,30,0,1"},
    {"Tornel 9", "Tornel frame, partitioned", 9, "", "device 9 type=0102 frame=2,8,30,0,1"},
    {"Generic Router", "Generic router", -1, "", ""},
    {"Lumo 10", "Lumo router card with two matrices", 10, "", ""},
    {"Vestra 11", "Vestra router frame", 11, "", "device B type=0108 frame=2,8,30,0,1"},
    {"Legacy 12", "unknown router frame", 12, "", ""},
    {"Studio Stravel", "Stravel frame, 28RU, with a TDM audio matrix", 7, "127.0.0.9",
     "device 7 type=010F net=127.0.0.9,127.0.0.1,255.0.0.0 family=stravel version=2.5 versions=0,205 "
     "ftp=demo,ZGVtbw== addresses=127.0.0.9"},
    {"Stravel 6", "Stravel frame with its two Ethernet ports", 6, "127.0.0.3",
     "device 6 type=010F net=127.0.0.3,127.0.0.1,255.0.0.0 family=stravel version=2.5 versions=0,205 ftp=demo,ZGVtbw== "
     "addresses=127.0.0.3\nsport 6 0 127.0.0.3,127.0.0.1,255.0.0.0,0011AABB0006,0"},
    {"Pindral 13", "Pindral gateway", 13, "127.0.0.4",
     "device D type=0B01 versions=0,312 ftp=demo,ZGVtbw== net=127.0.0.4,127.0.0.1,255.0.0.0 web=1,1"},
    {"Pindral 14", "Pindral II gateway", 14, "127.0.0.5",
     "device E type=0B02 long=0,0,3 versions=0,312 ftp=demo,ZGVtbw== net=127.0.0.5,127.0.0.1,255.0.0.0 web=1,1"},
    {"Studio ABA", "ABA panel (VPX-ABA-SBp), transfer mode 2", 30, "127.0.0.8",
     "device 1E panel=0200,1,312,101,0,22,0 ftp=demo,ZGVtbw== net=127.0.0.8,127.0.0.1,255.0.0.0"},
    {"VPX-32x32 IDE", "IDE panel, three LCD pages, transfer mode 2", 31, "127.0.0.7",
     "device 1F panel=0220,A,312,101,0,35,0 lcd=20 ftp=demo,ZGVtbw== net=127.0.0.7,127.0.0.1,255.0.0.0"},
    {"VPX-32x1 IDE", "IDE panel without LCD pages, in dip-switch mode", 44, "127.0.0.10",
     "device 2C panel=0000,A,205,101,0,37,0,0 lcd=20 oldide=1 ftp=demo,ZGVtbw== net=127.0.0.10,127.0.0.1,255.0.0.0"},
    {"VPX-16x8 CQS", "XY panel of the Morvessa frame", 32, "", "device 20 panel=0031,0,10D,1,0,32,0"},
    {"VPX-ABA2-XYp", "two-unit ABA panel", 33, "", "device 21 panel=0903,1,205,101,0,25,0"},
    {"VPX-ABA2-SBp", "two-unit ABA panel (single bus)", 47, "", "device 2F panel=0903,1,205,101,0,26,0"},
    {"Desk SBA", "16x1 SBA panel (VPX-16x1p SBA)", 34, "", "device 22 panel=0900,2,10D,1,0,29,0"},
    {"Edit 12x2", "12x2 panel (VPX-12x2p)", 35, "", "device 23 panel=090B,21,10D,1,0,2D,0"},
    {"Vestra ABA", "Vestra ABA panel, sources assigned, window destinations set", 36, "",
     "device 24 panel=0907,1,205,101,0,2F,0"},
    {"Soft Single-Bus", "single-bus soft panel of the control program", 50, "", ""},
    {"Soft Multi-Bus", "multi-bus soft panel of the control program", 51, "", ""},
    {"Screened ABA SB", "ABA panel (VPX-ABA1-SBp), categories on keys, two pages", 41, "",
     "device 29 panel=0904,1,205,101,0,2B,0"},
    {"Desk ABA XY", "ABA panel (VPX-ABA1-XYp), categories on keys, two pages", 42, "",
     "device 2A panel=0905,1,205,101,0,2A,0"},
    {"Booth ABA MB", "ABA panel (VPX-ABA-MBp), categories on keys, two pages", 43, "",
     "device 2B panel=0902,1,205,101,0,24,0"},
    {"VPX-16x16p", "XY panel", 37, "", "device 25 panel=0101,0,300,1,0,6,0"},
    {"Edit 12x2 C", "12x2 panel (VPX-12x2p C)", 38, "", "device 26 panel=090B,21,10D,1,0,2E,0"},
    {"VPX-64x1p", "XY panel, defaults (64 source keys, one destination)", 39, "", "device 27 panel=0020,0,10D,1,0,3,0"},
    {"VPX-Dual 16x1p", "dual-bus XY panel, defaults (Dest-A and Dest-B)", 40, "", "device 28 panel=0001,0,10D,1,0,7,0"},
    {"Vestra MC System", "Vestra master-control system", -1, "", ""},
    {"Vestra MC", "master-control frame of the system", 1, "127.0.0.1", ""},
    {"Vestra MC Panel", "master-control panel of the system", 2, "127.0.0.1", ""},
    {"KMT", "KMT", 3, "", "device 3 type=0402"},
    {"Altrivon 4", "Altrivon frame, tall card layout: detected frame size 5, cards with daughter cards", 4, "",
     "device 4 type=0106 frame=5,8,30,1,0\naltrivon 4 size=5"},
    {"GPI Desk", "GPI panel (32 contacts a bank), its contacts given by the GPI panel file demo.GPI", kGpiPanelId, "",
     "device 2D panel=0013,0,10D,1,0,15,0"},
    // The high byte of the type word is the panel's transfer variant: 00
    // for a panel of transfer mode 0, or the download refuses it unsent.
    {"Wild Desk", "XY panel (VPX-16x16p) whose keys the wild panel file demo.wld gives when wild mapping is on",
     kWildPanelId, "", "device 2E panel=0001,0,10D,1,0,6,0"},
};

// What the simulated Morvessa frame 5 holds for its live settings (the
// lines of tools/routersim/MorvessaFrames.h): matrix 0 (clean-quiet switch)
// with timings, signals, transitions, reclockers and audio processing,
// matrix 1 (quiet switch) with its destinations, reference and fade time.
std::string MorvessaFrameValues() {
  std::string s;
  char line[64];
  const auto add = [&](const char* format, int a, int b, int c) {
    std::snprintf(line, sizeof line, format, a, b, c);
    s += line;
  };
  for (int i = 0; i < 16; ++i) {
    add("mparam 5 s 0 %X 13 - %d%c", i, i == 5 ? 0 : 1, '\n');
    add("mparam 5 s 0 %X 10 - %d%c", i, i % 3 == 0 ? 0 : 1, '\n');
    add("mparam 5 s 0 %X 12 - %X%c", i, 0x100 + i * 3, '\n');
    add("mparam 5 s 0 %X 11 - %X%c", i, 0x200 + i * 5, '\n');
    add("mparam 5 s 0 %X 1 - %d%c", i, i == 7 ? 0 : 1, '\n');
    add("mparam 5 d 1 %X 30 - %d%c", i, i % 2, '\n');
  }
  s += "mparam 5 e 0 0 4B 0 1\nmparam 5 x 1 - 31 - 0\nmparam 5 x 1 - 32 - 5\nmparam 5 x 1 - 33 - 14\n";
  s += "mparam 5 x 0 - 3 - 2\nmparam 5 d 0 0 22 - 4\nmparam 5 d 0 4 22 - 4\n";
  s += "mparam 5 x 0 - 40 - 2\nmparam 5 x 0 - 41 - 1E\nmparam 5 x 0 - 42 - 2\nmparam 5 x 0 - 43 - 1E\n";
  for (int o : {0, 4}) {
    for (int sub = 0; sub < 8; ++sub) add("mparam 5 e 0 %X 48 %X %d\n", o, sub, sub == 1 ? 2 : 1);
    for (int sub = 0; sub < 16; ++sub) add("mparam 5 e 0 %X 49 %X %X\n", o, sub, 0x80);
    for (int sub = 0; sub < 16; ++sub) add("mparam 5 e 0 %X 4A %X %X\n", o, sub, sub);
  }
  return s;
}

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

// A Stravel matrix sized as the frame's matrix page and an upload size
// it: its own counts (no catalogue size) on the boards its components'
// ports sit on, and no other.
void SizeAsStravelMatrix(CNX_Matrix& matrix) {
  CNX_MatrixSize& size = *matrix.GetMatrixSize();
  size.SetCustomSize(size.GetInputs(), size.GetOutputs(), true);
  size.SetInputBoardSlotList({});
  size.SetOutputBoardSlotList({});
  for (int c = 0; c < matrix.GetComponentCount(); ++c)
    CStravelXML::CopyComponentMapping(matrix.IsOutputMonitoring() != 0, *matrix.GetComponent(c), size);
}

// A Morvessa matrix takes the boards the frame's page and its partition
// document give its size (no output board below 32 inputs), not those of
// the size catalogue.
void SizeAsMorvessaMatrix(CNX_Matrix& matrix) {
  CNX_MatrixSize& size = *matrix.GetMatrixSize();
  int inputs = 0, outputs = 0;
  CNX_MorvessaRouter::GetBoardCounts(size.GetSizeCode(), inputs, outputs);
  size.SetInputBoardCount(inputs);
  size.SetOutputBoardCount(outputs);
  CNX_MorvessaRouter::GetBoardCounts(size.GetLogicalSizeCode(), inputs, outputs);
  size.SetLogicalInputBoardCount(inputs);
  size.SetLogicalOutputBoardCount(outputs);
}

template <class T>
T* Make(int nCode) {
  return dynamic_cast<T*>(CNX_DownloadableDevice::CreateDevice(nCode));
}

// Adds a matrix to an Altrivon frame at the first slot the frame editor
// gives a matrix a user adds there: after the frame's last matrix.
void AddAltrivonMatrix(CNX_RouterFrame& frame, CNX_Matrix* matrix) {
  matrix->SetFirstSlot(CNX_AltrivonRulesDatabase().GetNextFirstSlot(frame, matrix->GetMatrixType(), 0));
  frame.GetMatrixManager()->AddMatrix(matrix);
}

CNX_RouterFrame* Frame(int nCode, const char* name, int nFrameID) {
  auto* frame = Make<CNX_RouterFrame>(nCode);
  if (!frame) return nullptr;
  frame->SetFrameName(CString(name));
  if (nFrameID >= 0) frame->SetFrameID(nFrameID);
  frame->SetNewDeviceFlag(0);
  return frame;
}

// The control card of the simulated Altrivon frames (firmware 8.20,
// present, active, in program mode): the demo's frames carry it as a poll
// would read it, so a download before any poll knows the frame takes
// Meshline tie-line files; the simulator's table reports it from here.
void AddSimulatedControlCard(CNX_RouterFrame& frame) {
  auto* card = new CNX_ControlCard;
  card->SetCardIndex(0);
  card->SetStatus(1, 1, 1, 0, 0x0814, 0);
  if (!frame.GetControlCardManager()->SetControlCard(0, card)) delete card;
}

// Every port of a matrix's components is its matrix number, as a frame's
// partitions report them.
void NumberPorts(CNX_Matrix& matrix) {
  for (int c = 0; c < matrix.GetComponentCount(); ++c) {
    CNX_Component* component = matrix.GetComponent(c);
    for (int j = 0; j < component->GetInputCount(); ++j) component->SetInputPort(j, component->GetFirstInput() + j);
    for (int j = 0; j < component->GetOutputCount(); ++j) component->SetOutputPort(j, component->GetFirstOutput() + j);
  }
}

// The login and the first Ethernet port (address, and the MAC where one is
// given) a simulated Stravel frame answers on, as a poll would find them.
void ReachStravelAt(CStravelRouter& frame, const char* address, const char* mac) {
  frame.SetFtpUserName("demo");
  frame.SetFtpPassword("demo");
  auto& ports = frame.GetNetworkPorts()->GetPorts();
  if (ports.empty()) return;
  ports[0].SetCurrentIPAddress(address);
  ports[0].SetCurrentGateway("127.0.0.1");
  ports[0].SetCurrentSubnet("255.0.0.0");
  if (mac != nullptr) ports[0].SetCurrentMACAddress(mac);
  ports[0].CopyCurrentToConfigured();
}

// The simulated Stravel frame: 5RU, firmware 2.5 in the simulator, reached
// by FTP at 127.0.0.3 as "demo"/"demo", one wideband matrix of two
// components on the first two input and output slots, its cards the
// modules of the shipped definitions; the port settings sheet edits its
// Ethernet ports (ENET 1 as the frame reports it, ENET 2 programmed but
// switched off).
CStravelRouter* MakeStravel6() {
  auto* frame = dynamic_cast<CStravelRouter*>(Frame(0x4B, "Stravel 6", 6));
  frame->SetFrameSize(kStravel5RU);
  frame->ResetCardSlots(true);
  ReachStravelAt(*frame, "127.0.0.3", "0011AABB0006");
  auto& ports = frame->GetNetworkPorts()->GetPorts();
  if (ports.size() >= 2) {
    ports[1].SetEnabled(1);
    ports[1].SetConfigedIPAddress("127.0.0.6");
    ports[1].SetConfigedGateway("127.0.0.1");
    ports[1].SetConfigedSubnet("255.0.0.0");
  }
  CNX_Matrix* matrix = MakeMatrix(kSdi, 16, 16, {{"Stravel 6 Video", kVideo, 8, 8}, {"Stravel 6 Key", kVideo, 8, 8}});
  for (int c = 0; c < matrix->GetComponentCount(); ++c) {
    CNX_Component& component = *matrix->GetComponent(c);
    for (int i = 0; i < 8; ++i) {
      component.SetInputMappingEntry(i, i, c, 1);
      component.SetOutputMappingEntry(i, i, c, 2);
    }
  }
  SizeAsStravelMatrix(*matrix);
  frame->GetMatrixManager()->AddMatrix(matrix);
  CStravelXML definitions;
  if (definitions.LoadHelperDefinitions() == 0) frame->AssignModulesToCards(definitions.GetModuleHelper());
  return frame;
}

// What a simulated Stravel frame of the demo (frame ID 6 or 7) prepares for
// an upload, written by the editor's own writers for the demo's frame: its
// snapshot, hardware matrices and partitions in the frame's "prepare"
// folder, so that a poll reads the frame back as the database has it.
std::string WriteStravelPreparedFiles(const std::string& folder, int nFrameID) {
  CNX_EditorContextFixture context;
  // The frame's tie-line file is written beside the database.
  context.SetDatabasePath(folder + "/" + kDatabaseName);
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  CNX_DeviceList list;
  BuildDemoDevices(list);
  CStravelRouter* frame = nullptr;
  list.WalkDevices([&](CNX_DownloadableDevice* device) {
    auto* stravel = dynamic_cast<CStravelRouter*>(device);
    if (stravel != nullptr && stravel->GetFrameID() == nFrameID) frame = stravel;
    return frame == nullptr;
  });
  if (frame == nullptr) return "no Stravel frame " + std::to_string(nFrameID) + " in the demo";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  CStravelXML xml(frame);
  if (xml.LoadHelperDefinitions() != 0) return "cannot read the Stravel module definitions";
  xml.SetVersion(2, 5);
  const std::string snapshot = folder + "/snapshot.xml", matrices = folder + "/HWMatrix.xml",
                    partitions = folder + "/partitions.xml";
  if (xml.WriteHardwareConfig(snapshot.c_str()) != 0) return "cannot write " + snapshot;
  if (xml.WriteMatrixConfig(matrices.c_str()) != 0) return "cannot write " + matrices;
  if (xml.WritePartitionConfig(partitions.c_str()) != 0) return "cannot write " + partitions;
  // What the frame keeps in its persistent folder beside the prepared
  // files, as a real one does: its hardware configuration and its tie-line
  // file (empty for a frame without tie lines), which a poll fetches.
  const std::string persistent = (std::filesystem::path(folder).parent_path() / "vflash:").string();
  std::filesystem::create_directories(persistent, ec);
  const std::string hardware = persistent + "/hardware.xml", tieLines = persistent + "/tieline.txt";
  if (xml.WriteHardwareConfig(hardware.c_str()) != 0) return "cannot write " + hardware;
  CString written;
  const CNX_CombinerSystemFileLookup systems(&list);
  if (!(frame->GetTieLineMode() != 0 && frame->WriteTieLineFile(written, TRUE, &systems)) &&
      !frame->WriteEmptyTieLineFile(written))
    return "cannot write the tie-line file of Stravel " + std::to_string(nFrameID);
  std::filesystem::rename(written.GetString(), tieLines, ec);
  if (ec) {
    std::filesystem::copy_file(written.GetString(), tieLines, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove(written.GetString());
  }
  if (ec) return "cannot write " + tieLines + ": " + ec.message();
  return {};
}

// The simulated Stravel frame's protocol gateway ("vflash:/protocols.xml"
// in its FTP root): pass-through, terminal and SNMP protocols, two serial
// ports and a coaxial XY port, a default terminal connection, a coaxial
// one and a network client, a network server and a telnet server.
std::string WriteStravelProtocols(const std::string& root) {
  std::error_code ec;
  std::filesystem::create_directories(root + "/vflash:", ec);
  CStravelXML xml;
  std::vector<ProtocolEntry> protocols = {{"XY Pass Through", "XYPassThrough", "Yes", "Yes", "Yes", "", {}},
                                          {"XY Terminal", "XYTerminal", "Yes", "Yes", "Yes", "", {}},
                                          {"SNMP", "SNMP", "Yes", "Yes", "No", "", {{{"Community", "public"}}}}};
  xml.GetPorts() = {{"Serial1", "Serial", "COM1", "Yes"}, {"Serial2", "Serial", "COM2", "Yes"},
                    {"XY1", "XYCoax", "XY1", "Yes"}};
  ConnectionEntry terminal;
  terminal.strName = "Term1";
  terminal.strType = "XYTerminal";
  terminal.strPort = "Serial1";
  terminal.strEnabled = "Yes";
  terminal.strEditable = "No";
  terminal.strLocal = "Yes";
  terminal.strAutoDeviceFilter = "Yes";
  terminal.connectTo = {{"Protocol", "XY"}, {"Protocol", "XYTerm"}};
  ConnectionEntry coax = terminal;
  coax.strName = "Coax1";
  coax.strType = "XYCoax";
  coax.strPort = "XY1";
  coax.strEditable = "Yes";
  coax.connectTo = {{"Protocol", "XY"}};
  coax.settings = {{"SrcRange1", "level=0 start=0 end=7"}, {"DeviceIdRange1", "start=1 end=4"}};
  ConnectionEntry client = coax;
  client.strName = "Master";
  client.strType = "XYNetClient";
  client.strPort.Empty();
  client.strReconnect = "True";
  client.serverAddresses = {{"10.1.1.20", "52112"}};
  client.settings.clear();
  xml.GetConnections() = {terminal, coax, client};
  ServerEntry net;
  net.strName = "NetSrv";
  net.strType = "XYNetServer";
  net.strListeningPort = "52112";
  net.strEnabled = "Yes";
  net.strEditable = "No";
  net.nMaxClients = 8;
  net.strAutoDeviceFilter = "Yes";
  net.connectTo = {{"Protocol", "XY"}};
  ServerEntry telnet = net;
  telnet.strName = "Telnet";
  telnet.strType = "XYTelnetServer";
  telnet.strListeningPort = "24";
  telnet.strEditable = "Yes";
  telnet.connectTo = {{"Protocol", "XY"}, {"Protocol", "XYTerm"}};
  xml.GetServers() = {net, telnet};
  const std::string path = root + "/vflash:/protocols.xml";
  if (xml.WriteProtocols(path.c_str(), protocols) != 0) return "cannot write " + path;
  return {};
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

// A detected I/O card of the Altrivon card layouts.
CNX_AltrivonMatrixCard* IOCard(int nSlot, int nClass, int nType, const char* descr) {
  auto* card = new CNX_AltrivonMatrixCard;
  card->SetSlot(nSlot);
  card->SetSlotWidth(1);
  card->SetCardClass(nClass);
  card->SetCardType(nType);
  card->SetCardClassDescr(descr);
  card->SetVersion(0x0102);
  return card;
}

// The tall-layout frame: eight card positions of four daughter cards each;
// positions 0 and 2 hold cards with daughter cards, under one detected SDI
// matrix.
CNX_RouterFrame* MakeTallAltrivon() {
  auto* frame = dynamic_cast<CNX_AltrivonFrame*>(Frame(0x26, "Altrivon 4", 4));
  AddSimulatedControlCard(*frame);
  frame->SetDetectedFrameSize(kTallFrameSize);
  AddAltrivonMatrix(*frame, MakeMatrix(kSdi, 16, 16, {{"Tall Video", kVideo, 16, 16}}));
  CNX_Matrix* detected = MakeMatrix(kSdi, 16, 16, {{"Tall Video", kVideo, 16, 16}});
  detected->SetFirstSlot(0);
  frame->GetDetectedMatrixManager()->AddMatrix(detected);
  CNX_AltrivonMatrixCardManager& cards = *frame->GetCardManager();
  cards.RemoveAllCards();
  for (int p = 0; p < 8; ++p) cards.AddCard(new CNX_AltrivonMatrixCard);
  CNX_AltrivonMatrixCard* inputs = IOCard(0, 5, 1, "SDI IN");
  inputs->SetDaughterCard(0, 1, 0x10, "SDI IN A");
  inputs->SetDaughterCard(1, 1, 0x10, "SDI IN B");
  cards.SetCard(0, inputs);
  CNX_AltrivonMatrixCard* outputs = IOCard(2, 5, 0, "SDI OUT");
  outputs->SetDaughterCard(1, 1, 0x20, "SDI OUT B");
  outputs->SetDaughterCard(3, 1, 0x20, "SDI OUT D");
  cards.SetCard(2, outputs);
  return frame;
}

// The Morvessa frame's I/O modules as the frame reports them, one a matrix
// at the matrix's own position: the module type the snapshot names, the
// back panel as it reports it and as the frame's page shows it, and the
// daughter card whose type gives the matrix its module option (the SDI
// matrix's clean-quiet switch, 10; the AES matrix's quiet switch, 4).
struct MorvessaModule {
  int moduleType;
  const char* backPanel;
  const char* backPanelShown;
  int daughterType;
  const char* daughterName;
};
constexpr MorvessaModule kMorvessaModules[] = {
    {2, "Coaxial", "Video Coaxial Interface", 3, "SDI CS AV Process"},
    {4, "Balanced", "Audio Balanced Interface", 1, "AES Quiet Switch"},
};
// The modules' firmware (1.2) and the module alarms the frame makes
// available for every matrix (the I/O module alarms 1 and 2).
constexpr int kMorvessaModuleVersion = 0x0102;
constexpr int kMorvessaAlarmsAvailable[] = {1, 2};

void MakeMorvessaAlarmsAvailable(CNX_Matrix& matrix) {
  for (int bit = 0; bit < 256; ++bit) matrix.SetAlarmAvailable(bit, 0);
  for (int bit : kMorvessaAlarmsAvailable) matrix.SetAlarmAvailable(bit, 1);
}

// The Morvessa frame's cards and its detected SDI matrix, as an upload
// leaves them: the cards read from the frame's snapshot, every matrix with
// the alarms the frame makes available, and the module options (with the
// alarm types they bring) derived from the cards' daughter cards.
void AddMorvessaCards(CNX_MorvessaRouter& frame) {
  CNX_Matrix* detected = MakeMatrix(kSdi, 16, 16, {{"Morvessa Video", kVideo, 16, 16}});
  detected->SetFirstSlot(0);
  frame.GetDetectedMatrixManager()->AddMatrix(detected);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetCardManager();
  cards.RemoveAllCards();
  int slot = 0;
  for (const MorvessaModule& module : kMorvessaModules) {
    auto* card = new CNX_AltrivonMatrixCard;
    card->SetSlot(slot++);
    card->SetCardClass(CNX_AltrivonTables::CardClassFromMorvessaModuleType(module.moduleType));
    card->SetCardType(2);
    card->SetVersion(kMorvessaModuleVersion);
    card->SetBackPanelDescr(module.backPanelShown);
    card->SetDaughterCard(0, 1, module.daughterType, module.daughterName);
    cards.AddCard(card);
  }
  for (CNX_MatrixManager* matrices : {frame.GetMatrixManager(), frame.GetDetectedMatrixManager()})
    for (int m = 0; m < matrices->GetCount(); ++m) MakeMorvessaAlarmsAvailable(*matrices->GetMatrix(m));
  frame.DeriveModuleOptions(TRUE);
  frame.DeriveModuleOptions(FALSE);
}

// The 28RU Stravel frame's four named sync ports: automatic, a standard,
// a timed one and one more automatic.
void AddStudioStravelSyncPorts(CStravelRouter& frame) {
  CStravelSyncCardMng& cards = *frame.GetSyncCardManager();
  if (cards.GetCount() == 0) cards.AddDefaultCard();
  CStravelSyncCard& card = *cards.GetCard(0);
  card.RemoveAllSyncPorts();
  const StravelSyncPort ports[] = {{0, "House Black", 0, 0, 0, 3},
                                   {1, "Tri-Level 1080i", 1, 4, 0, 4},
                                   {2, "Studio A Ref", 2, 0, 12, 0},
                                   {3, "Studio B Ref", 0, 0, 0, 0}};
  for (const StravelSyncPort& port : ports) card.AddSyncPort(port);
}

// A Stravel wideband matrix's kind, and the ports a slot of the demo's
// modules carries.
constexpr int kWidebandKind = 1;
constexpr int kPortsPerSlot = 8, kTdmPortsPerSlot = 16;

// A Stravel matrix over whole slots with one component that maps every port
// of the matrix, as the matrix page makes a new matrix: every port on a
// slot, the module's port count a slot, the matrix's own counts. A monitor
// matrix takes the slots' ports as inputs before its monitor entry (the
// entries in ascending order of their kind, as the matrix page's monitor
// row keeps them and an upload reads them back), and its one output is the
// monitor output.
CNX_Matrix* MakeStravelMatrix(const char* name, std::initializer_list<int> inSlots, std::initializer_list<int> outSlots,
                              int nMonitor = -1, int nFormat = kHdSdi, int nKind = kWidebandKind,
                              WORD nSlotPorts = kPortsPerSlot) {
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(nFormat);
  CNX_MatrixSize* size = matrix->GetMatrixSize();
  std::vector<WORD> ports, boards, sides, outPorts, outBoards, outSides, ins(inSlots.begin(), inSlots.end()),
      outs(outSlots.begin(), outSlots.end());
  for (WORD slot : ins)
    for (WORD port = 0; port < nSlotPorts; ++port) {
      ports.push_back(port);
      boards.push_back(slot);
      sides.push_back(1);
    }
  if (nMonitor >= 0) {
    ports.push_back(0);
    boards.push_back(0);
    sides.push_back(3);
    outPorts = {0};
    outBoards = {0};
    outSides = {4};
  }
  if (nMonitor < 0)
    for (WORD slot : outs)
      for (WORD port = 0; port < nSlotPorts; ++port) {
        outPorts.push_back(port);
        outBoards.push_back(slot);
        outSides.push_back(2);
      }
  size->SetCustomSize(static_cast<int>(ports.size()), static_cast<int>(outPorts.size()), true);
  size->SetInputBoardSlots(ins);
  size->SetOutputBoardSlots(nMonitor < 0 ? outs : std::vector<WORD>{});
  size->SetInputPortMaps(ports, boards, sides);
  size->SetOutputPortMaps(outPorts, outBoards, outSides);
  size->SetMatrixKind(nKind);
  matrix->SetComponentCount(1);
  CNX_Component* component = matrix->GetComponent(0);
  component->SetName(name);
  for (std::size_t i = 0; i < ports.size(); ++i)
    component->SetInputMappingEntry(static_cast<int>(i), ports[i], boards[i], sides[i]);
  for (std::size_t i = 0; i < outPorts.size(); ++i)
    component->SetOutputMappingEntry(static_cast<int>(i), outPorts[i], outBoards[i], outSides[i]);
  if (nMonitor >= 0) {
    matrix->SetOutputMonitoring(1);
    matrix->SetBncOutputMonitoring(1, CNX_Matrix::kSignalNone, nMonitor);
  }
  return matrix;
}

// A Stravel matrix in "RGB/Stereo" partitions, one per name on levels
// from the first one up, dealt as the partition dialog deals them, in the
// partition palette's colours.
void PartitionStravelMatrixRgb(CNX_Matrix& matrix, std::initializer_list<const char*> names, int nFirstLevel = 0) {
  constexpr int kRgbStereo = 1;
  const CNX_MatrixSize& size = *matrix.GetMatrixSize();
  CMatrixDisplayInfo whole;
  whole.SetMatrixKind(size.GetMatrixKind());
  std::vector<WORD> ports, boards, sides;
  size.GetInputPortMaps(ports, boards, sides);
  whole.SetInputMap(ports, boards);
  size.GetOutputPortMaps(ports, boards, sides);
  whole.SetOutputMap(ports, boards);
  std::vector<std::unique_ptr<CMatrixDisplayInfo>> owned;
  CStravelPartitionRules::Rows rows;
  for (std::size_t i = 0; i < names.size(); ++i) {
    owned.push_back(std::make_unique<CMatrixDisplayInfo>());
    rows.push_back(owned.back().get());
  }
  CStravelPartitionRules(whole, nullptr, nullptr).DistributeByType(kRgbStereo, rows);
  matrix.SetPartitionType(kRgbStereo, false);
  matrix.SetComponentCount(static_cast<int>(names.size()));
  int i = 0;
  for (const char* name : names) {
    CNX_Component* component = matrix.GetComponent(i);
    const CMatrixDisplayInfo& row = *rows[static_cast<std::size_t>(i)];
    component->SetName(name);
    component->SetColor(CStravelPartitionRules::PaletteColor(i));
    component->SetLevel(nFirstLevel + i);
    component->SetInputMappings(row.GetInputPorts(), row.GetInputBoards());
    component->SetOutputMappings(row.GetOutputPorts(), row.GetOutputBoards());
    for (int k = 0; k < row.GetInputCount(); ++k)
      component->SetInputMappingEntry(k, row.GetInputPorts()[static_cast<std::size_t>(k)],
                                      row.GetInputBoards()[static_cast<std::size_t>(k)], 1);
    ++i;
  }
}

// Studio Stravel's configured matrices beside its TDM matrix: "Cameras"
// on input and output slots 0-3 in three "RGB/Stereo" partitions and two
// monitor matrices sharing input slot 1 (the second shown "*").
void AddStudioStravelMatrices(CStravelRouter& frame) {
  CNX_MatrixManager& matrices = *frame.GetMatrixManager();
  CNX_Matrix* cameras = MakeStravelMatrix("Cameras", {0, 1, 2, 3}, {0, 1, 2, 3});
  PartitionStravelMatrixRgb(*cameras, {"Cameras", "Cameras Green", "Cameras Blue"});
  matrices.AddMatrix(cameras);
  matrices.SetMatrixIDs();
  CNX_Matrix* monitor1 = MakeStravelMatrix("Monitor 1", {0, 1}, {}, 0);
  monitor1->SetLinkedMatrixID(cameras->GetMatrixID());
  cameras->SetLinkedMatrixID(matrices.GetCount());
  matrices.AddMatrix(monitor1);
  CNX_Matrix* monitor2 = MakeStravelMatrix("Monitor 2", {1, 4}, {}, 1);
  monitor2->SetBncOutputMonitoring(2, CNX_Matrix::kSignalNone, 1);
  matrices.AddMatrix(monitor2);
  matrices.SetMatrixIDs();
}

// The 28RU Stravel frame's cards: a detected input and output module, its
// crosspoint cards (the first two present) and two control cards; its
// configured modules come with its matrices.
void AddStudioStravelCards(CStravelRouter& frame) {
  frame.ResetCardSlots(true);
  frame.SetDetectedFrameSize(kStravel28RU);
  frame.ResetCardSlots(false);
  CStravelXML definitions;
  if (definitions.LoadHelperDefinitions() == 0) {
    const CStravelModuleHelper& helper = definitions.GetModuleHelper();
    // The detected modules as the frame reports them, by name.
    for (const auto& [slot, type, name] : {std::tuple{0, 1, "SV-SD-IN"}, std::tuple{1, 1, "SV-3G-IN"},
                                           std::tuple{0, 0, "SV-SD-OUT"}}) {
      CNX_AltrivonMatrixCardManager& cards = *frame.GetDetectedCards();
      CNX_AltrivonMatrixCard* card = cards.FindCard(slot, type);
      CNX_AltrivonMatrixCard read, work;
      read.SetSlot(slot);
      read.SetSlotWidth(1);
      read.SetCardClassDescr(name);
      int covered = -1;
      if (card == nullptr || helper.FillCardFromDetected(read, work, &covered) == 0) continue;
      *card = work;
      if (CNX_AltrivonMatrixCard* pCovered = cards.FindCard(covered, type))
        CStravelModuleHelper::MakeCoveredSlotCard(work, covered, *pCovered);
    }
  }
  frame.GetXpointCardManager()->RemoveAllCards();
  frame.GetXpointCardManager()->CreateCards(kStravel28RU);
  for (int i = 0; i < 2 && i < frame.GetXpointCardManager()->GetCount(); ++i)
    frame.GetXpointCardManager()->GetCard(i)->SetPresent(1);
  for (int slot = 0; slot < 2; ++slot) {
    auto* card = new CNX_ControlCard;
    card->SetCardIndex(slot);
    card->SetActive(slot == 0 ? 1 : 0);
    card->SetCommPort(0, 1, 2, 38400);
    if (!frame.GetControlCardManager()->SetControlCard(slot, card)) delete card;
  }
}

// Studio Stravel's configured modules, each with its module's port counts
// (the router service keeps a matrix's ports through its cards' port
// lists): its matrices' slots take their format's module as the frame's
// own assignment gives them, the one the matrix page's Assign gives a slot
// without a module ("Cameras" on HD modules where SD and 3G modules were
// detected, input slot 4 of "Monitor 2" too); a dual-output module sits in
// output slot 11, outside the matrices, over slot 10.
void AssignStudioStravelModules(CStravelRouter& frame) {
  CStravelXML definitions;
  if (definitions.LoadHelperDefinitions() != 0) return;
  const CStravelModuleHelper& helper = definitions.GetModuleHelper();
  frame.AssignModulesToCards(helper);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetConfiguredCards();
  for (int m = 0; m < helper.GetModuleCount(); ++m) {
    const CStravelModule* module = helper.GetModuleAt(m);
    if (module == nullptr || module->GetType() != CStravelRouter::kOutputCard || module->GetDualOutput() == 0) continue;
    CNX_AltrivonMatrixCard* card = cards.FindCard(11, CStravelRouter::kOutputCard);
    CNX_AltrivonMatrixCard record, work;
    record.SetSlot(11);
    record.SetSlotWidth(1);
    record.SetCardClassDescr(module->GetName());
    record.SetNumPhysIns(module->GetInputs());
    record.SetNumPhysOuts(module->GetOutputs());
    int covered = -1;
    if (card != nullptr && helper.FillCardFromDetected(record, work, &covered) != 0) {
      *card = work;
      if (CNX_AltrivonMatrixCard* pCovered = cards.FindCard(covered, CStravelRouter::kOutputCard))
        CStravelModuleHelper::MakeCoveredSlotCard(work, covered, *pCovered);
    }
    break;
  }
}

// The frame's TDM modules hold the crosspoint type as one of their own
// parameters, as the frame gives it back in its hardware document (the
// download writes it from the matrices on the card's slot, the upload reads
// it in as the card's parameter): a card without it would come back
// differing from the one sent.
void HoldStravelCrosspointTypes(CStravelRouter& frame) {
  CStravelXML xml(&frame);
  if (xml.LoadHelperDefinitions() != 0) return;
  xml.MergeTdmCrosspointTypes();
  CNX_AltrivonMatrixCardManager& cards = *frame.GetConfiguredCards();
  for (int i = 0; i < CNX_AltrivonMatrixCardManager::kPositions; ++i) {
    CNX_AltrivonMatrixCard* card = cards.GetCard(i);
    if (card == nullptr || card->GetMixedState() == -1 ||
        card->GetParameterManager().FindParameterByName("Crosspoint Type") != nullptr)
      continue;
    auto* parameter = new CParameter;
    parameter->SetName("Crosspoint Type");
    parameter->SetIndex(-1);
    parameter->SetValue(card->GetMixedState());
    parameter->SetGroup(0);
    card->GetParameterManager().AddParameter(parameter);
  }
}

int Add(CNX_DeviceList& list, CNX_DownloadableDevice* device) {
  if (!device) return -1;
  return list.AddDevice(device);
}

}  // namespace

const std::vector<DemoDevice>& DemoDeviceTable() { return kDevices; }

namespace {

// Each panel keeps the firmware its simulated panel reports ("panel=" of
// its line: type, family, firmware, ...), as a poll would leave it: the
// downloads that address a panel by its firmware (an IDE panel below 780
// at its ID + 128) reach it before any poll.
void StoreSimulatedPanelFirmware(CNX_DeviceList& list) {
  for (const DemoDevice& d : kDevices) {
    const char* at = std::strstr(d.simulatorLine, " panel=");
    unsigned id = 0, type = 0, family = 0, firmware = 0;
    if (at == nullptr || std::sscanf(d.simulatorLine, "device %x", &id) != 1 ||
        std::sscanf(at, " panel=%x,%x,%x", &type, &family, &firmware) != 3)
      continue;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* panel = dynamic_cast<CControlPanel*>(list.GetNextDevice(pos));
      if (panel != nullptr && panel->GetPanelId() == static_cast<int>(id))
        panel->SetFirmwareVersion(static_cast<int>(firmware));
    }
  }
}

}  // namespace

void BuildDemoDevices(CNX_DeviceList& list) {
  RegisterDeviceListClasses();
  list.RemoveAll();

  CNX_RouterFrame* altrivon = Frame(0x26, "Altrivon 1", 1);
  AddSimulatedControlCard(*altrivon);
  // Its ports numbered as the frame reports them: the tie line's output
  // has its connector.
  CNX_Matrix* partitioned = MakeMatrix(kSdi, 32, 16, {{"SDI Video", kVideo, 16, 8}, {"SDI Key", kVideo, 16, 8}});
  NumberPorts(*partitioned);
  AddAltrivonMatrix(*altrivon, partitioned);
  CNX_Matrix* monitor = MakeMatrix(kAesEbu, 16, 16, {{"AES 1", kAudio1, 16, 16}});
  monitor->SetOutputMonitoring(1);
  monitor->SetOutputMonitoringLevel(kAudio2);
  AddAltrivonMatrix(*altrivon, monitor);
  Add(list, altrivon);

  auto* system = Make<CNX_AltrivonCombinerSystem>(0x37);
  system->SetSystemID(kCombinerSystemID);
  system->SetSystemName("Combiner System 1");
  system->SetCombLevel(kVideo);
  // Added while it has no format yet: the list then builds no member frames
  // of its own for it, and Altrivon 2 stays the demo's one member.
  Add(list, system);
  // An SDI system of 32 sources and 128 destinations (two primary frames
  // side by side): larger than one frame holds, as the system's edit page
  // asks, with its settings as that page stores them, so that OK there
  // without a change leaves it as it is. Up to 128 sources it has no
  // thread offsets (both 0).
  system->SetCombFrameType(kSdi);
  system->SetCombSignalType(kSdiCombinerSignal);
  // As the page and a load store it: the type the system switches.
  system->SetCombInputSignalType(kSdiCombinerSignal);
  system->SetCombNumSources(32);
  system->SetCombNumDests(128);
  system->SetCombStartingFrameID(2);

  auto* member = dynamic_cast<CNX_AltrivonFrame*>(Frame(0x26, "Altrivon 2", 2));
  AddSimulatedControlCard(*member);
  member->SetTieLineMode(3);
  member->SetCombinerSystemID(kCombinerSystemID);
  AddAltrivonMatrix(*member, MakeMatrix(kSdi, 16, 16, {{"Combiner Video", kVideo, 16, 16}}));
  Add(list, member);

  CNX_RouterFrame* morvessa = Frame(0x41, "Morvessa 5", 5);
  morvessa->SetControlStyle(2);
  // Two rack units.
  morvessa->SetFrameSize(1);
  auto* card = new CNX_ControlCard;
  card->SetCardIndex(0);
  card->SetActive(1);
  SetAddressBytes(*card, "127.0.0.2");
  morvessa->GetControlCardManager()->SetControlCard(0, card);
  // A clean-quiet-switch SDI matrix and a quiet-switch AES matrix (their
  // cards' daughter cards give them these options), their ports numbered
  // as the frame reports them, for the live settings.
  CNX_Matrix* cleanQuiet = MakeMatrix(kSdi, 16, 16, {{"Morvessa Video", kVideo, 16, 16}});
  CNX_Matrix* quiet = MakeMatrix(kAesEbu, 16, 16, {{"Morvessa Audio", kAudio1, 16, 16}});
  for (CNX_Matrix* m : {cleanQuiet, quiet}) {
    NumberPorts(*m);
    SizeAsMorvessaMatrix(*m);
    morvessa->GetMatrixManager()->AddMatrix(m);
  }
  AddMorvessaCards(*dynamic_cast<CNX_MorvessaRouter*>(morvessa));
  Add(list, morvessa);

  CNX_RouterFrame* sundral = Frame(0x28, "Sundral 8", 8);
  // A size the Sundral model has (4x4), its component named as the frame's
  // edit page names it.
  sundral->GetMatrixManager()->AddMatrix(MakeMatrix(kAnalogVideo, 4, 4, {{"Sundral", kVideo, 4, 4}}));
  Add(list, sundral);

  // A Tornel size (16x16) in two halves, named as the edit page names them.
  CNX_RouterFrame* tornel = Frame(0x2A, "Tornel 9", 9);
  tornel->GetMatrixManager()->AddMatrix(
      MakeMatrix(kAesEbu, 16, 16, {{"Tornel 1", kAudio1, 8, 8}, {"Tornel 2", kAudio2, 8, 8}}));
  Add(list, tornel);

  CNX_RouterFrame* generic = Frame(0x42, "Generic Router", -1);
  generic->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 16, 16, {{"Generic Video", kVideo, 16, 16}}));
  Add(list, generic);

  CNX_RouterFrame* lumo = Frame(0x45, "Lumo 10", 10);
  // Two matrices of a Lumo size (16x4), named as the edit page names them.
  lumo->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 16, 4, {{"Lumo 0", kVideo, 16, 4}}));
  lumo->GetMatrixManager()->AddMatrix(MakeMatrix(kAesEbu, 16, 4, {{"Lumo 1", kAudio1, 16, 4}}));
  Add(list, lumo);

  CNX_RouterFrame* vestra = Frame(0x40, "Vestra 11", 11);
  vestra->GetMatrixManager()->AddMatrix(MakeMatrix(kSdi, 32, 16, {{"Vestra Video", kVideo, 32, 16}}));
  Add(list, vestra);

  CNX_RouterFrame* unknown = Frame(0x31, "Legacy 12", 12);
  unknown->GetMatrixManager()->AddMatrix(MakeMatrix(kAnalogVideo, 16, 8, {{"Legacy Video", kVideo, 16, 8}}));
  // What its frame definition reported, which its sheet shows: the matrix
  // above, from the first input and output of the video level.
  if (auto* legacy = dynamic_cast<CNX_UnknownRouterFrame*>(unknown)) legacy->SetReportedConfiguration(12, kVideo, 16, 8, 0, 0);
  Add(list, unknown);

  auto* stravel = dynamic_cast<CStravelRouter*>(Frame(0x4B, "Studio Stravel", 7));
  stravel->SetFrameSize(kStravel28RU);
  ReachStravelAt(*stravel, "127.0.0.9", nullptr);
  // Its SD video matrix and its TDM matrix on slots of their own (an
  // upload gives a port back by its slot, so a port on none would come
  // back on slot 0): video on input slots 12-15 and output slots 12-13,
  // TDM on input slots 16-17 and output slot 14 of the TDM modules.
  stravel->GetMatrixManager()->AddMatrix(
      MakeStravelMatrix("Stravel Video", {12, 13, 14, 15}, {12, 13}, -1, kSdi));
  // The TDM matrix carries stereo pairs: a left and a right component, each
  // on a level of its own, so that the TDM audio mapping takes it.
  CNX_Matrix* tdm =
      MakeStravelMatrix("Stravel TDM L", {16, 17}, {14}, -1, kAesEbu, kTdmAudioKind, kTdmPortsPerSlot);
  PartitionStravelMatrixRgb(*tdm, {"Stravel TDM L", "Stravel TDM R"}, kAudio1);
  stravel->GetMatrixManager()->AddMatrix(tdm);
  AddStudioStravelCards(*stravel);
  AddStudioStravelSyncPorts(*stravel);
  AddStudioStravelMatrices(*stravel);
  AssignStudioStravelModules(*stravel);
  HoldStravelCrosspointTypes(*stravel);
  Add(list, stravel);

  Add(list, MakeStravel6());

  auto* pindral = Make<CPindralGateway>(0x4A);
  pindral->SetDefaultConfiguration(1);
  pindral->SetFrameId(13);
  pindral->GetConfig()->GetSystemInfo().SetName("Pindral 13");
  pindral->GetConfig()->GetSystemInfo().SetConfigIpAddress(AddressWord("127.0.0.4"));
  pindral->GetConfiguredMatrices()->AddMatrix(MakeMatrix(kAesEbu, 16, 16, {{"Pindral Audio", kAudio2, 16, 16}}));
  // The Probel map it last reported: Probel inputs 1-8 and outputs 1-4 on
  // one matrix, for the mapping wizard's detected maps.
  {
    CNX_Matrix* probel = MakeMatrix(kSdi, 8, 4, {{"Probel Video", kVideo, 8, 4}});
    std::vector<WORD> ins, outs;
    for (WORD v = 0; v < 8; ++v) ins.push_back(v);
    for (WORD v = 0; v < 4; ++v) outs.push_back(v);
    probel->GetComponent(0)->SetInputMappings(ins, std::vector<WORD>(ins.size(), 0));
    probel->GetComponent(0)->SetOutputMappings(outs, std::vector<WORD>(outs.size(), 0));
    probel->GetMatrixSize()->SetInputPortMap(ins, std::vector<WORD>(ins.size(), 0));
    probel->GetMatrixSize()->SetOutputPortMap(outs, std::vector<WORD>(outs.size(), 0));
    pindral->GetDetectedMatrices()->AddMatrix(probel);
  }
  // Its first serial port's protocol runs at 9600 baud.
  CPindralPort serial;
  if (pindral->GetConfig()->GetPort(0, serial)) {
    CPindralProtocol protocol;
    if (serial.GetProtocol(0, protocol)) {
      protocol.SetOption(0, "9600");
      serial.SetProtocol(0, protocol);
      pindral->GetConfig()->SetPort(0, serial);
    }
  }
  Add(list, pindral);

  // A gateway of the second model, with its coax ports.
  auto* pindral2 = Make<CPindralGateway>(0x4A);
  pindral2->SetDefaultConfiguration(0);
  pindral2->SetFrameId(14);
  pindral2->GetConfig()->GetSystemInfo().SetName("Pindral 14");
  pindral2->GetConfig()->GetSystemInfo().SetConfigIpAddress(AddressWord("127.0.0.5"));
  Add(list, pindral2);

  auto* aba = Make<CNX_ABAPanel>(0x1F);
  aba->SetPanelId(30);
  aba->SetPanelName("Studio ABA");
  // It takes its names by FTP, in transfer mode 2, at its own address, with
  // the ports a panel in that mode starts with (as the editor gives them).
  aba->SetTransferMode(2);
  aba->SetDefaultPortConfiguration();
  aba->GetNetworkConfig()->GetSystemInfo().SetConfigIpAddress(AddressWord("127.0.0.8"));
  // An alarm of the Morvessa frame's module 9 (extended type 56) and of
  // general alarms 1 and 2 on any frame.
  auto* alarm = new CNX_Alarm;
  alarm->SetName("Morvessa Alarm");
  alarm->AddEntry({1, 0, 56, 5, 0x41, 9, 0, -1, -1});
  alarm->AddEntry({0, 0x3, 0xFFFF, -1, -1, 0, -1, -1, -1});
  // The alarm is in the panel's list; no key shows it: an ABA panel's keys
  // take no alarm function, and one that did would refuse the download.
  aba->GetAlarmsManager()->AddAlarm(alarm);
  // Key-cap legends: the first category keys select the first sources.
  for (int k = 0; k < 8 && k < aba->GetKeyCount() - 1; ++k) aba->SetKeyDefinition(k, {1, 0, k});
  Add(list, aba);

  auto* ide = Make<CControlPanel>(0x4D);
  ide->SetPanelId(31);
  ide->SetPanelName("VPX-32x32 IDE");
  ide->SetTransferMode(2);
  ide->GetNetworkConfig()->GetSystemInfo().SetConfigIpAddress(AddressWord("127.0.0.7"));
  EnableDemoLevels(*ide);
  // The IDE panel watches the router's and the Stravel frame's addresses.
  PanelMonitoredConnectionsGroup watched;
  watched.Addresses() = {0x7F000001, 0x7F000003};
  ide->GetMonitoredConnections().Groups().push_back(watched);
  AddDemoLegends(*ide);
  // Its SNMP agent sends traps to the editor's machine, to the second
  // address only SNMPv1 ones.
  CSNMPData& snmp = ide->GetNetworkConfig()->GetSnmpData();
  snmp.SetDefaults("VPX-32x32 IDE");
  for (const auto& [address, version] : {std::pair{"127.0.0.1", 1}, std::pair{"127.0.0.6", 0}}) {
    CTrapAddress trap;
    trap.SetAddress(address);
    trap.SetPort(162);
    trap.SetTimeout(1500);
    trap.SetRetryCount(3);
    trap.SetCommunityNumber(1);
    trap.SetNotifyTagNumber(1);
    trap.SetVersion(version);
    snmp.AddTrapAddress(trap);
  }
  Add(list, ide);

  auto* ide32x1 = Make<CControlPanel>(0x4F);
  ide32x1->SetPanelId(44);
  ide32x1->SetPanelName("VPX-32x1 IDE");
  ide32x1->GetNetworkConfig()->GetSystemInfo().SetConfigIpAddress(AddressWord("127.0.0.10"));
  EnableDemoLevels(*ide32x1);
  FitSourceKeys(*ide32x1);
  Add(list, ide32x1);

  // An XY panel that works with the Morvessa frame: its layout's alarms and
  // transitions are made on the frame's ID, the one its address page lists.
  auto* xy = Make<CXYControlPanel>(0x46);
  xy->SetPanelId(32);
  xy->SetPanelName("VPX-16x8 CQS");
  xy->LayOutOnFrame(morvessa->GetFrameID());
  EnableDemoLevels(*xy);
  // Its auxiliary keys: an alarm of the Morvessa frame's module 9 and a
  // rule set of the frame.
  auto* xyAlarm = new CNX_Alarm;
  xyAlarm->SetName("CQS Alarm");
  xyAlarm->AddEntry({1, 0, 56, 5, 0x41, 9, 0, -1, -1});
  xy->SetButtonFunction(CControlPanel::kAncillaryBank, 0, {30, xy->GetAlarmsManager()->AddAlarm(xyAlarm), 0});
  auto* xyRules = new CNX_Parametric;
  xyRules->SetName("CQS Tally");
  ParametricRuleRecord rule;
  rule.validArgument = 's';
  rule.command = 0x101;
  rule.value = 1;
  rule.condition = 2;
  rule.logicalOperator = 1;
  rule.frameId = 5;
  rule.index = 0;
  rule.level = 0;
  rule.input = 0;
  xyRules->AddRule(new CNX_ParametricInfo(rule));
  xy->SetButtonFunction(CControlPanel::kAncillaryBank, 1, {33, xy->GetParametricManager()->AddParametric(xyRules), 0});
  Add(list, xy);

  // The other panels whose key caps print, each with legends on its keys.
  auto* aba2 = Make<CNX_2RUABAPanel>(0x22);
  aba2->SetPanelId(33);
  aba2->SetPanelName("VPX-ABA2-XYp");
  for (int k = 0; k < aba2->GetKeyCount(); ++k) aba2->SetKeyDefinition(k, {1, 0, k % 24});
  Add(list, aba2);
  // The single-bus two-unit panel: destination 1 on its bus, its first
  // twelve keys select sources 1-12.
  auto* aba2sb = Make<CNX_2RUABAPanel>(0x23);
  aba2sb->SetPanelModel(38);
  aba2sb->SetPanelId(47);
  aba2sb->SetPanelName("VPX-ABA2-SBp");
  for (int k = 0; k < 12; ++k) aba2sb->SetKeyDefinition(k, {1, 0, k});
  Add(list, aba2sb);
  auto* sba = Make<CNX_16x1SBA>(0x25);
  sba->SetPanelId(34);
  sba->SetPanelName("Desk SBA");
  for (int k = 0; k < CNX_16x1SBA::GetBankKeyCount(1); ++k) sba->SetButtonDefinition(1, k, CNX_ButtonDefinition(1, 0, k));
  Add(list, sba);
  auto* hd = Make<CNX_HD12x2Panel>(0x35);
  hd->SetPanelId(35);
  hd->SetPanelName("Edit 12x2");
  // Row 1 routes to destination 0, row 2 to destination 1.
  for (int k = 0; k < CNX_HD12x2Panel::GetBankKeyCount(1); ++k)
    hd->SetButtonDefinition(1, k, CNX_ButtonDefinition(3, k / 12, k % 12));
  Add(list, hd);
  // The 12x2 panel of free keys: its keys route sources 13-24 to
  // destinations 3 and 4.
  auto* hdc = Make<CNX_HD12x2Panel>(0x35);
  hdc->SetPanelModel(46);
  hdc->SetPanelId(38);
  hdc->SetPanelName("Edit 12x2 C");
  for (int k = 0; k < CNX_HD12x2Panel::GetBankKeyCount(1); ++k)
    hdc->SetButtonDefinition(1, k, CNX_ButtonDefinition(3, 2 + k / 12, 12 + k % 12));
  // Its Dual Locks key locks the two destinations its rows route to.
  hdc->SetButtonDefinition(0, 1, CNX_ButtonDefinition(CNX_ButtonDefinition::kDualLocks, 2, 3));
  Add(list, hdc);
  CNX_VestraABAPanel* vestraAba = nullptr;
  {
    // Made with the demo database's names and levels: its used sets and
    // windows hold them.
    CNX_EditorContextFixture names;
    names.SetLogicalCounts(kSources, kDestinations);
    names.SetLevels({"Video", "Audio 1", "Audio 2"}, 0x7);
    CNX_EditorContextScope scope(names);
    vestraAba = Make<CNX_VestraABAPanel>(0x38);
    vestraAba->SetPanelId(36);
    vestraAba->SetPanelName("Vestra ABA");
    for (int i = 0; i < CNX_VestraABAPanel::GetKeypadKeyCount(); ++i)
      if (CNX_ButtonDefinition* key = vestraAba->GetKeypadKey(i)) *key = CNX_ButtonDefinition(1, 0, i);
    // Its sources assigned and its windows on destinations.
    vestraAba->GetSourceSet().ClearAll();
    for (int i = 0; i < CNX_VestraABAPanel::GetKeypadKeyCount(); ++i) vestraAba->SetSourceUsed(i, 1);
    for (int w = 0; w < vestraAba->GetWindowCount(); ++w) vestraAba->SetWindowDestination(w, w % 8);
  }
  Add(list, vestraAba);
  // The two soft panels of the control program.
  auto* singleBus = Make<CSingleBusPanel>(0x1C);
  singleBus->SetPanelId(50);
  singleBus->SetPanelName("Soft Single-Bus");
  Add(list, singleBus);
  auto* multiBus = Make<CMultiBusPanel>(0x1D);
  multiBus->SetPanelId(51);
  multiBus->SetPanelName("Soft Multi-Bus");
  Add(list, multiBus);
  // A single-unit ABA panel of each style for the panel editor: categories
  // on the first keys, and two pages reached by the last two keys.
  const struct {
    int type, id;
    const char* name;
  } abaPanels[] = {{0x2D, 41, "Screened ABA SB"}, {0x2C, 42, "Desk ABA XY"}, {0x21, 43, "Booth ABA MB"}};
  for (const auto& a : abaPanels) {
    auto* panel = Make<CNX_ABAPanel>(a.type);
    panel->SetPanelId(a.id);
    panel->SetPanelName(a.name);
    for (int k = 0; k < 6; ++k) panel->SetKeyCategory(k, k);
    panel->SetPageCount(2);
    panel->SetKeyDefinition(14, {CNX_ButtonDefinition::kPage, 0, 0});
    panel->SetKeyDefinition(15, {CNX_ButtonDefinition::kPage, 1, 0});
    Add(list, panel);
  }
  auto* xy16 = Make<CControlPanel>(0x06);
  xy16->SetPanelId(37);
  xy16->SetPanelModel(6);
  xy16->SetDefaults();
  EnableDemoLevels(*xy16);
  xy16->SetPanelName("VPX-16x16p");
  // A Tolvan-brand panel of 16 levels.
  xy16->SetTransferMode(1);
  xy16->SetLevelCount(16);
  Add(list, xy16);
  // The XY panels whose sheets have two source pages.
  for (const auto& [nId, nModel, name] : {std::tuple{39, 3, "VPX-64x1p"}, std::tuple{40, 7, "VPX-Dual 16x1p"}}) {
    auto* xy2 = Make<CControlPanel>(CNX_DownloadableDevice::PanelNumberToDeviceType(nModel));
    xy2->SetPanelId(nId);
    xy2->SetPanelModel(nModel);
    xy2->SetDefaults();
    EnableDemoLevels(*xy2);
    FitSourceKeys(*xy2);
    xy2->SetPanelName(name);
    Add(list, xy2);
  }

  // A GPI panel: its contacts, name and levels are the GPI panel file's
  // (demo.GPI, GpiFileText), the editor keeps only its model and ID.
  auto* gpi = Make<CNX_GPIOPanel>(0x12);
  gpi->SetPanelId(kGpiPanelId);
  gpi->SetPanelModel(21);
  EnableDemoLevels(*gpi);
  gpi->SetPanelName("GPI Desk");
  Add(list, gpi);
  // An XY panel of its model's defaults; with wild mapping on (the router
  // service's word, which the device file never keeps) its keys are those
  // of the wild panel file (demo.wld, WildFileText).
  auto* wild = Make<CControlPanel>(0x06);
  wild->SetPanelId(kWildPanelId);
  wild->SetPanelModel(6);
  wild->SetDefaults();
  EnableDemoLevels(*wild);
  wild->SetPanelName("Wild Desk");
  Add(list, wild);

  // The Vestra system records its frame and panel.
  auto* vestraSystem = Make<CNX_VestraMasterControlFrameSystem>(0x39);
  vestraSystem->SetSystemNumber(1);
  const int systemID = Add(list, vestraSystem);
  auto* mcFrame = Make<CNX_MasterControlFrame>(0x33);
  mcFrame->SetName(kMasterControlFrameName);
  mcFrame->SetMasterControlId(1);
  McNetworkTable network{};
  std::memcpy(&network.entries[0].address, kMasterControlAddress, sizeof kMasterControlAddress);
  std::strncpy(network.entries[0].hostName, kMasterControlFrameName, sizeof network.entries[0].hostName - 1);
  mcFrame->SetNetworkTable(network);
  // Squeeze effects and embedded audio are on (the simulated frame has
  // both options), and the frame runs standard 4, as the simulated one
  // does. (With embedding off a download sends every input as discrete,
  // which a poll then reads as embedding switched on.)
  mcFrame->SetEffectsEnabled(1);
  mcFrame->SetEmbedEnabled(1);
  mcFrame->SetOperationStandard(4);
  const int frameID = Add(list, mcFrame);
  // The panel is reached on loopback too (tools/mcsim plays both).
  auto* mcPanel = Make<CNX_MasterControlPanel>(0x34);
  mcPanel->SetName("Vestra MC Panel");
  mcPanel->SetMasterControlId(2);
  McNetworkEntry panelEntry = *mcPanel->GetNetworkEntry();
  std::memcpy(&panelEntry.address, kMasterControlAddress, sizeof kMasterControlAddress);
  mcPanel->SetNetworkEntry(panelEntry);
  mcPanel->SetSavedNetworkEntry(panelEntry);
  const int panelID = Add(list, mcPanel);
  vestraSystem->SetFrameDeviceId(frameID);
  vestraSystem->SetPanelDeviceId(panelID);
  (void)systemID;

  auto* kmt = Make<CNX_KMTDevice>(0x3A);
  kmt->SetKMTNumber(3);
  Add(list, kmt);

  Add(list, MakeTallAltrivon());

  // A tie line from Altrivon 1's first video output (output 0) to Morvessa
  // 5's last video input (input 15 of its 16), through which Morvessa 5
  // reaches Altrivon 1's first four video inputs.
  CNX_TieLineConnectionsManager tieLines;
  tieLines.BuildConnections(&list, TRUE);
  auto* tie = new CNX_TieLineConnectionInfo;
  tie->SetSourceFrameID(1);
  tie->SetSourceLevel(kVideo);
  tie->SetOutputNumber(0);
  tie->SetDestinationFrameID(5);
  tie->SetDestinationLevel(kVideo);
  tie->SetInputNumber(15);
  tie->SetThreadTimeout(30);
  // Its signal types are its ends' components', as the editor's thread
  // builder makes them (and a load from the router service rebuilds them,
  // the service's rows having no column for them).
  for (const bool output : {true, false}) {
    const auto* frame =
        dynamic_cast<const CNX_RouterFrame*>(list.FindDeviceByNumber(CNX_DownloadableDevice::kCategoryRouterFrame,
                                                                     output ? 1 : 5));
    if (const CNX_Component* c = CNX_TieLineThreadBuilder::FindLevelComponent(frame, kVideo))
      output ? tie->SetOutputSignalType(c->GetSignalType()) : tie->SetInputSignalType(c->GetSignalType());
  }
  if (tieLines.AddConnection(tie) < 0) delete tie;
  tieLines.CommitConnections();
  auto* tieEnd = dynamic_cast<CNX_TieLineCapableFrame*>(morvessa);
  if (CNX_AltrivonTieLineInformation* info = tieEnd->GetTieLineInformationManager()->FindByLevel(kVideo)) {
    CNX_TieLineRemoteInputsList remote;
    for (int input = 0; input < 4; ++input) remote.AddInput(1, kVideo, input);
    auto* reach = new CNX_TieLineRemoteInputsList(remote);
    const int reachID = tieEnd->GetRemoteInputsAccessManager()->AddRemoteInputsList(reach);
    if (reachID < 0) delete reach;
    if (info->GetInList()->GetCount() > 0) info->GetInList()->GetAt(0)->SetRemoteInputsID(reachID);
  }

  // The ABA panels are edited past their model's defaults, and an accepted
  // edit clears a panel's new-device flag (a panel that keeps it may be put
  // back to its defaults).
  list.WalkDevices([](CNX_DownloadableDevice* device) {
    const int type = device->GetDeviceType();
    if (dynamic_cast<CNX_ABAPanel*>(device) != nullptr && ((type >= 0x1F && type <= 0x24) || (type >= 0x2C && type <= 0x2E)))
      device->SetNewDeviceFlag(0);
    return true;
  });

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
  StoreSimulatedPanelFirmware(list);
}

// What the last upload of Stravel 6 left: its hardware snapshot beside the
// database (as "demo_snap_6.xml"), read into the frame's detected cards and
// crosspoint cards, and the detected matrices: a WB matrix over input and
// output slots 1-2 and a monitor matrix of input slots 1-3. The snapshot
// reports both resource cards (3.9 and 3.12), a high-speed output module,
// the alarm module, two crosspoint cards, an HD input module where the
// configuration has an SD one, and an incompatible SD input module.
std::string AddStravel6Detected(CNX_DeviceList& list, const std::string& folder, const char* definitions) {
  CStravelRouter* frame = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos && !frame;) {
    auto* p = dynamic_cast<CStravelRouter*>(list.GetNextDevice(pos));
    if (p && p->GetFrameID() == 6) frame = p;
  }
  if (!frame) return {};
  const std::string path = folder + "/" + std::filesystem::path(kDatabaseName).stem().string() + "_snap_6.xml";
  std::ofstream out(path, std::ios::trunc);
  out << "<?xml version=\"1.0\"?>\n<SV-HW-CONFIG Type=\"Full\">\n"
         "  <Frame>\n"
         "    <Parameter Name=\"Frame Id\" Value=\"6\"/>\n"
         "    <Parameter Name=\"Frame Name\" Value=\"Stravel 6\"/>\n"
         "    <Parameter Name=\"Detected Frame Type\" Value=\"3\"/>\n"
         "  </Frame>\n"
         "  <DeviceGroups>\n"
         "    <Group Name=\"Control Cards\">\n"
         "      <Slot Id=\"3\"><Detected Device=\"SV-RES\" SWVersion=\"3.9\"/></Slot>\n"
         "      <Slot Id=\"4\"><Detected Device=\"SV-RES\" SWVersion=\"3.12\"/></Slot>\n"
         "      <Slot Id=\"8\"><Detected Device=\"SV-HS-OM\" SWVersion=\"1.4\"/></Slot>\n"
         "      <Slot Id=\"12\"><Detected Device=\"QD-ALARM\" SWVersion=\"1.1\"/></Slot>\n"
         "    </Group>\n"
         "    <Group Name=\"Crosspoint Cards\">\n"
         "      <Slot Id=\"1\"><Detected Device=\"SV-XP\" SWVersion=\"2.5\" XmlName=\"xp1\"/></Slot>\n"
         "      <Slot Id=\"2\"><Detected Device=\"SV-XP\" SWVersion=\"2.5\" XmlName=\"xp2\"/></Slot>\n"
         "    </Group>\n"
         "    <Group Name=\"Input Cards\" Id=\"1\">\n"
         "      <Slot Id=\"1\"><Detected Device=\"SV-SD-IN\" SWVersion=\"2.5\" XmlName=\"in1\"/></Slot>\n"
         "      <Slot Id=\"2\"><Detected Device=\"SV-HD-IN\" SWVersion=\"2.5\" XmlName=\"in2\"/></Slot>\n"
         "      <Slot Id=\"3\"><Detected Device=\"SV-SD-IN\" SWVersion=\"1.0\" XmlName=\"in3\" "
         "Incompatible=\"1\"/></Slot>\n"
         "    </Group>\n"
         "    <Group Name=\"Output Cards\" Id=\"2\">\n"
         "      <Slot Id=\"1\"><Detected Device=\"SV-SD-OUT\" SWVersion=\"2.5\" XmlName=\"out1\"/></Slot>\n"
         "      <Slot Id=\"2\"><Detected Device=\"SV-SD-OUT\" SWVersion=\"2.5\" XmlName=\"out2\"/></Slot>\n"
         "    </Group>\n"
         "  </DeviceGroups>\n"
         "</SV-HW-CONFIG>\n";
  out.close();
  if (!out) return "cannot write " + path;
  CStravelXML xml(frame);
  // Without the module definitions (a test's program folder) the frame
  // keeps no detected configuration.
  if ((definitions ? xml.LoadHelperDefinitionsFrom(definitions) : xml.LoadHelperDefinitions()) != 0) return {};
  if (xml.ReadHardwareSnapshot(path.c_str()) != 0) return "cannot read " + path;
  frame->SetSnapshotPath(path.c_str());
  CNX_MatrixManager& detected = *frame->GetDetectedMatrixManager();
  detected.RemoveAll();
  detected.AddMatrix(MakeStravelMatrix("Stravel 6 Video", {0, 1}, {0, 1}));
  detected.AddMatrix(MakeStravelMatrix("Stravel 6 Monitor", {0, 1, 2}, {}, 0));
  detected.SetMatrixIDs();
  return {};
}

std::string GpiFileText() {
  std::string text =
      "; The demo's GPI panels, one block a panel (its ID decimal).\r\n"
      "BEGINGPI\r\n"
      "PanelID=" + std::to_string(kGpiPanelId) + "\r\n"
      "PanelName=GPI Desk\r\n"
      "ValidLevels=0,1,2\r\n";
  // Contacts 1-8 select sources 9-16, contacts 33-36 destinations 5-8.
  for (int n = 1; n <= 8; ++n) text += "Contact" + std::to_string(n) + "=SOURCE," + std::to_string(8 + n) + "\r\n";
  for (int n = 1; n <= 4; ++n)
    text += "Contact" + std::to_string(32 + n) + "=DESTINATION," + std::to_string(4 + n) + "\r\n";
  text += "Aux1=TAKE\r\nAux2=CLEAR\r\nEndGPI\r\n";
  return text;
}

std::string WildFileText() {
  const std::string panel = "Panel" + std::to_string(kWildPanelId);
  std::string text = "[" + panel + "Defn]\r\nPanelStyle=16X16P\r\nPanelName=Wild Studio\r\nValidLevels=0,1\r\n";
  text += "[" + panel + "ButnGroup1]\r\nButn1=TAKE\r\nButn2=LOCK\r\n";
  // The row of a 16X16P panel: its sixteen destination keys, then its
  // sixteen source keys, here destinations 16 down to 1 and sources 24
  // down to 9.
  text += "[" + panel + "ButnGroup2]\r\n";
  for (int n = 1; n <= 16; ++n) text += "Butn" + std::to_string(n) + "=DESTINATION," + std::to_string(17 - n) + "\r\n";
  for (int n = 1; n <= 16; ++n) text += "Butn" + std::to_string(16 + n) + "=SOURCE," + std::to_string(25 - n) + "\r\n";
  return text;
}

std::string WriteDeviceFiles(const std::string& folder) {
  // The panels' rule sets check against the definitions beside the program.
  CValidParametricInformation parametrics;
  parametrics.Load(FindProgramFile("ParametricInfo.xml"));
  CNX_EditorContextFixture context;
  context.SetValidParametrics(&parametrics);
  // The panels are made as the editor makes them on the demo database: their
  // breakaway keys take its levels.
  context.SetLogicalCounts(kSources, kDestinations);
  context.SetLevels({"Video", "Audio 1", "Audio 2"}, (1u << kLevels) - 1);
  CNX_EditorContextScope scope(context);
  CNX_DeviceList list;
  BuildDemoDevices(list);
  const std::string detected = AddStravel6Detected(list, folder);
  if (!detected.empty()) return detected;
  const std::string devices = folder + "/" + kDeviceFileName;
  if (WriteDeviceFile(devices.c_str(), list) != kStoredFileOk) return "cannot write " + devices;
  const std::string frames = folder + "/" + kFrameListFileName;
  if (WriteFrameListFile(frames.c_str(), list) != 0) return "cannot write " + frames;
  // The download names and command strings of the demo: none yet, as a
  // save of the demo in the editor writes them.
  CNX_DownloadNameManager names;
  const std::string namesFile = folder + "/" + kDownloadNamesFileName;
  if (WriteDownloadNamesFile(namesFile.c_str(), names) != kStoredFileOk) return "cannot write " + namesFile;
  CNX_CommandList commands;
  const std::string commandsFile = folder + "/" + kCommandListFileName;
  if (WriteCommandFile(commandsFile.c_str(), commands) != kStoredFileOk) return "cannot write " + commandsFile;
  // The hand-written panel files of the GPI panel and the wild-mapped panel.
  const std::string gpiFile = folder + "/" + kGpiFileName;
  if (!(std::ofstream(gpiFile) << GpiFileText()) || !std::filesystem::exists(gpiFile)) return "cannot write " + gpiFile;
  const std::string wildFile = folder + "/" + kWildFileName;
  if (!(std::ofstream(wildFile) << WildFileText()) || !std::filesystem::exists(wildFile))
    return "cannot write " + wildFile;
  // The web-panel folder beside the database (its path without the
  // extension): a page and its style sheet, which a workstation save copies
  // into the configuration's shared folder.
  const std::string web = folder + "/" + std::filesystem::path(kDatabaseName).stem().string();
  std::error_code ec;
  std::filesystem::create_directories(web, ec);
  std::ofstream(web + "/studio.html") << "<html><head><link rel=\"stylesheet\" href=\"studio.css\"></head>"
                                         "<body><h1>Studio A</h1></body></html>\n";
  std::ofstream(web + "/studio.css") << "h1 { font-family: sans-serif; }\n";
  if (!std::filesystem::exists(web + "/studio.css")) return "cannot write the web-panel folder " + web;
  return {};
}

// What each demo Altrivon frame tells the simulator about itself, computed
// by the frame's own code on the frame as the editor has it (written to a
// device file and read back, the database open under its file name): the
// control card's firmware, the configuration CRC it holds (which its
// thread reply reports: the poll before any download finds it OK), the
// CRC it computes of what a download sends it, and the CRCs of its control
// card, detected matrices and cards (the poll's check finds nothing
// changed), and the tie-line file of a frame that tie-lines through
// Meshline (the poll's check of its thread file finds it).
// The CRCs a frame's configuration CRC takes after its stamp's, as the
// frame computes them of the matrices and control cards a download sends
// it: the simulated frame adds the stamp it is sent (its database name
// among them), so that a download under any database name checks.
std::string AltrivonConfigurationWords(CNX_AltrivonFrame& frame) {
  std::string words;
  auto add = [&words](unsigned w) {
    char text[8];
    std::snprintf(text, sizeof text, "%X", w & 0xFFFF);
    if (!words.empty()) words += ',';
    words += text;
  };
  const CNX_MatrixManager& list = *frame.GetConfiguredMatrixManager();
  for (int i = 0; i < list.GetCount(); ++i) {
    const CNX_Matrix* m = list.GetMatrix(i);
    if (!m) continue;
    add(m->CalculateCRC());
    for (int j = 0; j < m->GetComponentCount(); ++j)
      if (const CNX_Component* c = m->GetComponent(j)) add(c->CalculateCRC());
  }
  for (int position = 0; position < 2; ++position) {
    const CNX_ControlCard* card = frame.GetControlCardManager()->GetControlCard(position);
    if (card && card->IsPresent()) add(card->ComputeStatusCRC());
  }
  return words;
}

std::string AltrivonFrameLines(const std::string& scratch, const std::string& databaseFile) {
  CNX_DeviceList built;
  BuildDemoDevices(built);
  std::unique_ptr<CNX_DeviceList> loaded;
  const bool ok = WriteDeviceFile(scratch.c_str(), built) == kStoredFileOk &&
                  ReadDeviceFile(scratch.c_str(), loaded) == kStoredFileOk && loaded;
  std::error_code ec;
  std::filesystem::remove(scratch, ec);
  if (!ok) return "# (the device file did not read back: no configuration CRCs)\n";
  CNX_EditorContextFixture context;
  context.SetDatabasePath((std::filesystem::path(scratch).parent_path() / databaseFile).string());
  CNX_EditorContextScope scope(context);
  CNX_DeviceList& list = *loaded;
  const CNX_CombinerSystemFileLookup systems(&list);
  std::string lines;
  list.WalkDevices([&](CNX_DownloadableDevice* device) {
    auto* frame = dynamic_cast<CNX_AltrivonFrame*>(device);
    if (frame == nullptr || frame->GetFrameID() < 0) return true;
    char line[160];
    const CNX_ControlCard* card = frame->GetControlCardManager()->GetControlCard(0);
    if (card != nullptr && card->IsPresent()) {
      std::snprintf(line, sizeof line, "altrivon %X fw=%04X crc52=%04X\n", frame->GetFrameID(),
                    static_cast<unsigned>(card->GetFirmwareVersion()), static_cast<unsigned>(card->ComputeStatusCRC()));
      lines += line;
    }
    // A frame that tie-lines through Meshline holds the tie-line file a
    // download sent it, in its folder of the simulator's file store.
    CString written;
    if (frame->GetTieLineMode() >= 1 && frame->GetTieLineMode() <= 3 && frame->WriteTieLineFile(written, TRUE, &systems)) {
      std::snprintf(line, sizeof line, "%X", static_cast<unsigned>(frame->GetFrameID()));
      const std::filesystem::path store = std::filesystem::path(scratch).parent_path() / "files" / line;
      std::filesystem::create_directories(store, ec);
      std::filesystem::rename(written.GetString(), store / std::filesystem::path(written.GetString()).filename(), ec);
    }
    const unsigned held = frame->CalculateCRC();
    std::snprintf(line, sizeof line, "altrivon %X held=%04X crc53=%04X crc54=%04X rest=", frame->GetFrameID(), held,
                  static_cast<unsigned>(frame->CalculateDetectedCRC()), static_cast<unsigned>(frame->CalculateCardsCRC()));
    lines += line + AltrivonConfigurationWords(*frame) + "\n";
    return true;
  });
  return lines;
}

namespace {

// The snapshot's list of the frame's cards: each module with its daughter
// card and the alarms it makes available for its matrix, those the
// frame's matrix of the same position holds.
std::string MorvessaHardwareSection(const CNX_MorvessaRouter& frame) {
  std::ostringstream s;
  const CNX_MatrixManager& matrices = *frame.GetConfiguredMatrixManager();
  s << "<Hardware NumSlots=\"" << std::size(kMorvessaModules) << "\">";
  int i = 0;
  for (const MorvessaModule& module : kMorvessaModules) {
    s << "<Card" << i << " MatrixAssignedToSlot=\"" << i << "\" CardClass=\"" << module.moduleType
      << "\" CardType=\"1\" Version=\"" << (kMorvessaModuleVersion >> 8) << "." << (kMorvessaModuleVersion & 0xFF)
      << "\" BackPanelDesc=\"" << module.backPanel << "\" NumDC=\"1\"><DC0 DaughterCardType=\"" << module.daughterType
      << "\" ShortDesc=\"" << module.daughterName << "\"/>";
    if (const CNX_Matrix* matrix = i < matrices.GetCount() ? matrices.GetMatrix(i) : nullptr) {
      s << "<AlarmAv qty=\"32\">";
      for (int j = 0; j < 32; ++j) s << (j > 0 ? "," : "") << matrix->GetAlarmAvailableByte(j);
      s << "</AlarmAv>";
    }
    s << "</Card" << i << ">";
    ++i;
  }
  s << "</Hardware>";
  return s.str();
}

}  // namespace

// What the simulated Morvessa frame 5 keeps in its folder of the file
// store (also its FTP root): its system configuration, its snapshot (with
// the frame's cards), and
// the configuration files the editor writes for it, so that a poll finds
// the frame as the database holds it.
std::string WriteMorvessaFrameFiles(const std::string& folder) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  CNX_DeviceList list;
  BuildDemoDevices(list);
  CNX_MorvessaRouter* frame = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos && !frame;)
    frame = dynamic_cast<CNX_MorvessaRouter*>(list.GetNextDevice(pos));
  if (!frame) return "no Morvessa frame in the demo";
  std::error_code ec;
  for (const char* sub : {"devfs:", "sfs:"}) std::filesystem::create_directories(folder + "/" + sub, ec);
  const std::string devfs = folder + "/devfs:/";
  {
    std::ofstream sysconfig(devfs + "sysconfig.xml", std::ios::trunc);
    sysconfig << "<?xml version=\"1.0\"?>\n<Norvex_CFG><System><Struct_Parms><Port>NumTelnetPorts=4,"
                 "TelnetSocketPort=23,NumVXYPorts=4,VXYSocketPort=52112</Port></Struct_Parms>"
                 "<DriverFileName>devfs:/hw.xml</DriverFileName><MatrixPartFileName>devfs:/mp.xml"
                 "</MatrixPartFileName><TieLineFileName>NONE</TieLineFileName><SysFile1>devfs:/adv.xml</SysFile1>"
                 "<TIMEZONE>0</TIMEZONE><SNTP>0.0.0.0,5000</SNTP></System></Norvex_CFG>\n";
    std::ofstream snapshot(folder + "/sfs:/snapshot.xml", std::ios::trunc);
    snapshot << "<?xml version=\"1.0\"?>\n<Norvex_CFG><FrameInfo><General><Device ID=\"5\" Category=\"1\" "
                "Type=\"11\"/><Versions SW=\"3.18\" BootLoader=\"1.0\" FPGA=\"5.7\"/><ProgramMode Type=\"2\"/>"
                "<StartingDimensions Lev=\"0\" Src=\"0\" Dest=\"0\"/></General><Network><Active IP=\"127.0.0.2\" "
                "GateWay=\"127.0.0.1\" Netmask=\"255.0.0.0\" MAC=\"00-11-22-AA-BB-05\"/><Stored IP=\"127.0.0.2\" "
                "GateWay=\"127.0.0.1\" Netmask=\"255.0.0.0\" MAC=\"001122AABB05\"/></Network>"
                "<DipSwitch Top=\"0\" Middle=\"0\" Bottom=\"0\"/>"
             << MorvessaHardwareSection(*frame)
             << "</FrameInfo><System><Struct_Parms><Port>NumTelnetPorts=4,TelnetSocketPort=23,NumVXYPorts=4,"
                "VXYSocketPort=52112</Port></Struct_Parms><DriverFileName>devfs:/hw.xml</DriverFileName>"
                "<MatrixPartFileName>devfs:/mp.xml</MatrixPartFileName><TieLineFileName>NONE</TieLineFileName>"
                "<SysFile1>devfs:/adv.xml</SysFile1><TIMEZONE>0</TIMEZONE><SNTP>0.0.0.0,5000</SNTP></System>"
                "</Norvex_CFG>\n";
  }
  CNX_MorvessaXML xml(frame);
  if (xml.WriteAdvancePartitionFile((devfs + "adv.xml").c_str()) != 0) return "cannot write " + devfs + "adv.xml";
  if (xml.WriteDriverFile((devfs + "hw.xml").c_str()) != 0) return "cannot write " + devfs + "hw.xml";
  CSnmpFileHelper snmp;
  snmp.SetData(*frame->GetSNMPData());
  if (snmp.WriteFile((devfs + "morvessa.xnv").c_str(), "Morvessa") != 0) return "cannot write " + devfs + "morvessa.xnv";
  // The names configuration its download sends, which its poll fetches.
  if (!frame->WriteNamesConfigFile((devfs + "namescfg.xml").c_str())) return "cannot write " + devfs + "namescfg.xml";
  return {};
}

namespace {

// Rewrites a system configuration at the path with the ports, time zone and
// time server of the network configuration the demo gives one of its devices
// (the first whose configuration `select` hands back), as the editor's
// download writes them; an error text, or empty. `what` names the device.
template <class Select>
std::string WriteDemoPorts(const std::string& what, const std::string& path, Select select) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  CNX_DeviceList list;
  BuildDemoDevices(list);
  const CPindralConfig* config = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos && !config;) config = select(list.GetNextDevice(pos));
  if (!config) return "no " + what + " in the demo";
  // The gateway definitions sit beside the program; a test's program folder
  // may have none, and the file then stands without its ports.
  const CString definitions = GetPindralConfigurationInfoPath();
  if (!std::filesystem::exists(definitions.str())) {
    std::fprintf(stderr, "demodb: no Pindral gateway definitions at %s; %s keeps no ports\n", definitions.GetString(),
                 what.c_str());
    return {};
  }
  if (!CPindralPanelConfigFiles().UpdateSystemConfig(definitions, *config, path.c_str()))
    return "cannot write the ports of " + what;
  return {};
}

// The same for the demo's gateway of that frame ID.
std::string WriteDemoGatewayPorts(int nFrame, const std::string& path) {
  return WriteDemoPorts("Pindral " + std::to_string(nFrame), path,
                        [nFrame](CNX_DownloadableDevice* device) -> const CPindralConfig* {
                          const auto* gateway = dynamic_cast<const CPindralGateway*>(device);
                          return gateway && gateway->GetFrameId() == nFrame ? gateway->GetConfig() : nullptr;
                        });
}

// The same for the demo's hard panel of that panel ID.
std::string WriteDemoPanelPorts(int nPanel, const std::string& name, const std::string& path) {
  return WriteDemoPorts(name, path, [nPanel](CNX_DownloadableDevice* device) -> const CPindralConfig* {
    const auto* panel = dynamic_cast<const CControlPanel*>(device);
    return panel && panel->GetPanelId() == nPanel ? panel->GetNetworkConfig() : nullptr;
  });
}

// The names configuration ("devfs:/namescfg.xml": the automation flag and
// the name servers) the download leaves on the demo's hard panel of that
// panel ID, which its poll fetches back. An error text, or empty.
std::string WriteDemoPanelNamesConfig(int nPanel, const std::string& path) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  CNX_DeviceList list;
  BuildDemoDevices(list);
  const CHardControlPanel* panel = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos && !panel;) {
    const auto* candidate = dynamic_cast<const CHardControlPanel*>(list.GetNextDevice(pos));
    if (candidate && candidate->GetPanelId() == nPanel) panel = candidate;
  }
  if (!panel) return "no panel " + std::to_string(nPanel) + " in the demo";
  CStringArray servers;
  panel->GetNetworkAddresses(servers);
  // The poll reads the automation flag back; the servers' owners are
  // written as none, as for the gateways.
  const std::vector<int> owners(static_cast<std::size_t>(servers.GetSize()), -1);
  if (!CPindralPanelConfigFiles().WriteNamesConfig(path.c_str(), panel->GetAutomation(), 1, 4, servers, owners))
    return "cannot write " + path;
  return {};
}

// What the editor's download leaves on a gateway besides its system
// configuration, as a poll fetches it back: its names configuration
// ("devfs:/namescfg.xml", the automation flag and the name servers) and the
// web users' files, the logins ("devfs:/sys/affirm.sec") and the user file
// ("devfs:/apache/htdocs/vistrel.bin") of a gateway whose users are still
// the first administrator. An error text, or empty.
std::string WriteGatewayDownloadedFiles(const CPindralGateway& gateway, const std::string& folder) {
  CStringArray servers;
  gateway.GetNameServers(servers);
  // No device of the demo owns a name server's address: the servers are
  // written as owned by none, as the download finds them.
  const std::vector<int> owners(static_cast<std::size_t>(servers.GetSize()), -1);
  const std::string names = folder + "/devfs:/namescfg.xml";
  if (!CPindralPanelConfigFiles().WriteNamesConfig(names.c_str(), gateway.GetAutomation(), 1, 4, servers, owners))
    return "cannot write " + names;
  // The web-user server writes the two files into a work folder of its own
  // under the gateway's folder; they go where the download puts them.
  const std::string work = folder + "/.webusers";
  CNX_LocalWebUserServer users;
  users.SetDatabaseName("TEVistrelTempFiles");
  users.SetDatabasePath(work.c_str());
  users.SetFrameKey(gateway.GetDeviceKey());
  users.InitialiseUsers();
  users.WriteUserFile();
  const std::string written = users.GetVistrelFolder().str();
  std::error_code ec;
  for (const auto& [name, into] : {std::pair<const char*, const char*>{"affirm.sec", "/devfs:/sys/"},
                                   std::pair<const char*, const char*>{"vistrel.bin", "/devfs:/apache/htdocs/"}}) {
    std::filesystem::rename(written + "/" + name, folder + into + name, ec);
    if (ec) {
      std::filesystem::remove_all(work, ec);
      return "cannot write " + folder + into + name;
    }
  }
  std::filesystem::remove_all(work, ec);
  return {};
}

}  // namespace

// What a simulated Pindral gateway keeps in its folder of the file store
// (also its FTP root): its system configuration and snapshot, its web
// server's configuration and the folders its web files go to. The system
// configuration carries the ports the demo gives the gateway, as a gateway's
// own file does: a poll takes the configuration over from it, and one
// without ports would leave the gateway nothing to download.
std::string WritePindralGatewayFiles(const std::string& folder, int nFrame, const std::string& address) {
  std::error_code ec;
  for (const char* sub : {"sfs:", "devfs:/sys", "devfs:/apache/conf", "devfs:/apache/htdocs/16x16pan",
                          "devfs:/apache/htdocs/32x32pan", "devfs:/apache/htdocs/indexpan"})
    std::filesystem::create_directories(folder + "/" + sub, ec);
  const std::string id = std::to_string(nFrame);
  std::ofstream sysconfig(folder + "/devfs:/sysconfig.xml", std::ios::trunc);
  sysconfig << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Norvex_CFG><Header Version=\"3.12\" Model=\"Gateway\" />"
               "<System><DeviceName>Pindral "
            << id
            << "</DeviceName><Struct_Parms><Port>NumTelnetPorts=2,TelnetSocketPort=23,NumVXYPorts=2,"
               "VXYSocketPort=52112</Port></Struct_Parms><TIMEZONE>0</TIMEZONE><SNTP>0.0.0.0,5000</SNTP>"
               "</System></Norvex_CFG>\n";
  std::ofstream snapshot(folder + "/sfs:/snapshot.xml", std::ios::trunc);
  snapshot << "<?xml version=\"1.0\"?>\n<Norvex_CFG><FrameInfo><General><Device ID=\"" << id
           << "\"/><Versions SW=\"3.12\" FPGA=\"1.2\"/></General><Network><Active IP=\"" << address
           << "\" GateWay=\"127.0.0.1\" Netmask=\"255.0.0.0\" MAC=\"00:11:22:AA:BB:" << std::to_string(nFrame)
           << "\"/></Network></FrameInfo></Norvex_CFG>\n";
  std::ofstream httpd(folder + "/devfs:/apache/conf/httpd.conf", std::ios::trunc);
  httpd << "# The gateway's web server\nListen " << address << ":80\nServerName " << address
        << ":80\nDocumentRoot devfs:/apache/htdocs\n";
  sysconfig.close();
  snapshot.close();
  httpd.close();
  if (!sysconfig || !snapshot || !httpd) return "cannot write the files of Pindral " + id;
  // Its SNMP agent's file, as the demo's gateway has it: a poll fetches it.
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CNX_DeviceList list;
  BuildDemoDevices(list);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    auto* gateway = dynamic_cast<CPindralGateway*>(list.GetNextDevice(pos));
    if (gateway == nullptr || gateway->GetFrameId() != nFrame) continue;
    CSnmpFileHelper agent;
    agent.SetData(gateway->GetConfig()->GetSnmpData());
    const std::string path = folder + "/devfs:/morvessa.xnv";
    if (agent.WriteFile(path.c_str(), "Morvessa") != 0) return "cannot write " + path;
    if (std::string error = WriteGatewayDownloadedFiles(*gateway, folder); !error.empty()) return error;
  }
  return WriteDemoGatewayPorts(nFrame, folder + "/devfs:/sysconfig.xml");
}

namespace {

// The simulated Stravel 6's module parameters from the start, so that
// its live parameter window shows values before anything is set: the
// SD input and output modules of slots 0 and 1 (slot keys 1 and 2), their
// eight ports each, as the modules' parameter documents number them.
std::string Stravel6ParameterLines() {
  std::ostringstream out;
  out << std::uppercase << std::hex;
  auto line = [&out](int group, int slotKey, int id, int instance, int value) {
    out << "param 6 " << group << " " << slotKey << " " << id << " " << instance << " " << value << "\n";
  };
  for (int slotKey = 1; slotKey <= 2; ++slotKey) {
    for (int port = 1; port <= 8; ++port) {
      line(1, slotKey, 1, port, 1);                    // "Input Standard": 525i 59.94
      line(1, slotKey, 2, port, 0);                    // "Cable Equalizer": Automatic
      line(1, slotKey, 3, port, 0);                    // "Input Delay": 0.0 us
      line(1, slotKey, 4, port, port <= 4 ? 1 : 0);    // "Signal Present" on the first four
      line(2, slotKey, 1, port, 1);                    // "Output Standard": 525i 59.94
      line(2, slotKey, 2, port, 0);                    // "Slew Rate": Standard
      line(2, slotKey, 3, port, 10 * port);            // "Output Delay": 1.0 us a port
    }
    line(1, slotKey, 5, 1, 0);                         // "Sync Select"
    line(1, slotKey, 6, 1, 0x1A5);                     // "Module Temperature": 42.1 C
    for (int id = 4; id <= 5; ++id) line(2, slotKey, id, 1, 0);
    line(2, slotKey, 6, 1, 0x1B8);                     // 44.0 C
  }
  return out.str();
}

// The master-control simulator's configuration (tools/mcsim): the Vestra
// frame and panel on a free loopback port, its log beside the file. The
// frame runs standard 4 with three reference sources for the genlock page's
// timing set-up, and knows itself as the demo has it (its address and host
// name); the panel's frame table lists the demo's frame.
// The frame holds every record a download of the demo's frame sends, so
// that a poll's upload (which stores what the frame answers) gives back
// the demo's configuration: its effects, names and every other field.
std::string FrameHolds() {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  RegisterDeviceListClasses();
  CNX_DeviceList list;
  BuildDemoDevices(list);
  CNX_MasterControlFrame* frame = nullptr;
  for (POSITION pos = list.GetHeadPosition(); pos && !frame;)
    frame = dynamic_cast<CNX_MasterControlFrame*>(list.GetNextDevice(pos));
  if (!frame) return {};
  CNX_MasterControlCfgDnldManager manager;
  manager.LoadImage(frame->GetConfiguration());
  std::ostringstream holds;
  holds << std::hex << std::setfill('0');
  const char* separator = "";
  for (const CNX_MasterControlCfgDnldManager::Step& step : CNX_MasterControlCfgDnldManager::DownloadSteps()) {
    BYTE record[CNX_MasterControlCfgDnldManager::kMaxRecord];
    const int length = manager.EncodeRecord(step.code, step.a, step.b, step.c, record);
    if (length < 0) continue;
    holds << separator << "\"" << std::dec << step.code << ":" << std::hex;
    for (int i = 0; i < length; ++i) holds << std::setw(2) << static_cast<int>(record[i]);
    holds << "\"";
    separator = ", ";
  }
  return holds.str();
}

std::string WriteMasterControlSimulator(const std::filesystem::path& path) {
  std::ostringstream hex;
  hex << std::hex << std::setfill('0');
  for (const BYTE b : kMasterControlAddress) hex << std::setw(2) << static_cast<int>(b);
  const std::string address = hex.str();
  hex.str("");
  for (const char* c = kMasterControlFrameName; *c; ++c) hex << std::setw(2) << static_cast<int>(static_cast<BYTE>(*c));
  const std::string hostName = hex.str();
  const std::string dotted = std::to_string(kMasterControlAddress[0]) + "." + std::to_string(kMasterControlAddress[1]) +
                             "." + std::to_string(kMasterControlAddress[2]) + "." +
                             std::to_string(kMasterControlAddress[3]);
  std::ofstream out(path, std::ios::trunc);
  out << "{\"address\": " << JsonString(dotted) << ", \"port\": 0, \"log\": "
      << JsonString((path.parent_path() / "mcsim.log").string()) << ", "
      << "\"frame\": {\"options\": [99, 105], \"standard\": 4, \"seeds\": {\"200:\": \"" << address
      << "\", \"202:\": \"" << hostName << "\", "
      << "\"325:00000000\": \"000000000100\", \"326:00000000\": \"0000000005dc\", "
         "\"327:00000000\": \"000000000014\", \"325:00000001\": \"000000010100\", "
         "\"326:00000001\": \"0000000105f0\", \"327:00000001\": \"000000010014\", "
         "\"325:01000000\": \"010000000100\", \"326:01000000\": \"010000000064\", "
         "\"327:01000000\": \"010000000015\"}, \"holds\": ["
      << FrameHolds() << "]}, "
      << "\"panel\": {\"frames\": [{\"address\": " << JsonString(dotted) << ", \"name\": "
      << JsonString(kMasterControlFrameName) << ", \"state\": 1}]}}\n";
  out.close();
  if (!out) return "cannot write " + path.string();
  return {};
}

}  // namespace

namespace {

// Whether the simulator takes the panel for an IDE panel of old firmware
// ("oldide=1"), whose file transfers reach it at its ID + 128.
bool IsOldIdePanel(int nPanel) {
  for (const DemoDevice& d : kDevices) {
    unsigned id = 0;
    if (std::strstr(d.simulatorLine, " panel=") != nullptr && std::sscanf(d.simulatorLine, "device %x", &id) == 1 &&
        static_cast<int>(id) == nPanel)
      return std::strstr(d.simulatorLine, " oldide=1") != nullptr;
  }
  return false;
}

}  // namespace

std::string WriteSimulatorDevices(const std::string& path, const std::string& databaseFile) {
  std::ofstream out(path, std::ios::trunc);
  out << "# The demo's devices that answer on the router link (tools/demodb/README.md).\n";
  for (const DemoDevice& d : kDevices) {
    if (*d.simulatorLine) out << "# " << d.name << "\n" << d.simulatorLine << "\n";
    if (std::strstr(d.simulatorLine, "family=morvessa") != nullptr) out << MorvessaFrameValues();
    if (d.number == 6 && std::strstr(d.simulatorLine, "family=stravel") != nullptr) out << Stravel6ParameterLines();
  }
  // The router's answer to "^": no device is the one it names, so the
  // name synchronisation reboots every device it sent names to.
  out << "caret 0 0\n";
  out << "# The Altrivon frames' control cards and CRCs\n" << AltrivonFrameLines(path + ".devices", databaseFile);
  out.close();
  if (!out) return "cannot write " + path;
  const std::string masterControl =
      WriteMasterControlSimulator(std::filesystem::path(path).parent_path() / kMasterControlSimulatorFileName);
  if (!masterControl.empty()) return masterControl;
  const std::string morvessa =
      WriteMorvessaFrameFiles(std::filesystem::path(path).parent_path().string() + "/files/5");
  if (!morvessa.empty()) return morvessa;
  const std::string protocols = WriteStravelProtocols(std::filesystem::path(path).parent_path().string() + "/files/6");
  if (!protocols.empty()) return protocols;
  // The panels that take their names by FTP: their folders ("1E" and "1F"
  // in the store) are the roots of their FTP servers; these and Stravel 6
  // take the names configuration into "devfs:".
  std::error_code ec;
  for (const char* panel : {"1E", "1F", "2C", "6", "7"})
    std::filesystem::create_directories(std::filesystem::path(path).parent_path() / "files" / panel / "devfs:", ec);
  // The two panels also keep their own system configuration, which their
  // download fetches, updates and sends back. As a panel's own file does,
  // it carries the ports the demo gives the panel: a poll takes the panel's
  // configuration over from it, and one without ports leaves the download
  // after it nothing to build the file from. The IDE panel in dip-switch
  // mode keeps its own too, as every IDE panel does, though its download
  // sends it only its LCD legends: a poll reads the configuration there
  // (over the router link, at the address its transfers reach: ID + 128
  // for an IDE panel of old firmware).
  for (const auto& [nPanel, name] :
       {std::pair<int, const char*>{30, "Studio ABA"}, {31, "VPX-32x32 IDE"}, {44, "VPX-32x1 IDE"}}) {
    char store[8];
    std::snprintf(store, sizeof store, "%X", static_cast<unsigned>(nPanel + (IsOldIdePanel(nPanel) ? 128 : 0)));
    const std::filesystem::path sysconfig =
        std::filesystem::path(path).parent_path() / "files" / store / "devfs:" / "sysconfig.xml";
    std::filesystem::create_directories(sysconfig.parent_path(), ec);
    std::ofstream out(sysconfig, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Norvex_CFG><Header Version=\"3.12\" Model=\"Panel\" />"
           "<System><DeviceName>"
        << name
        << "</DeviceName><Struct_Parms><Port>NumTelnetPorts=2,TelnetSocketPort=23,NumVXYPorts=2,"
           "VXYSocketPort=52112</Port></Struct_Parms><TIMEZONE>0</TIMEZONE><SNTP>0.0.0.0,5000</SNTP>"
           "</System></Norvex_CFG>\n";
    out.close();
    if (!out) return "cannot write " + sysconfig.string();
    const std::string ports = WriteDemoPanelPorts(nPanel, name, sysconfig.string());
    if (!ports.empty()) return ports;
    const std::string names = WriteDemoPanelNamesConfig(nPanel, (sysconfig.parent_path() / "namescfg.xml").string());
    if (!names.empty()) return names;
  }
  // The gateways' folders (ids 13 and 14, "D" and "E" in the store).
  for (const auto& [nFrame, address] : {std::pair<int, const char*>{13, "127.0.0.4"}, {14, "127.0.0.5"}}) {
    char name[8];
    std::snprintf(name, sizeof name, "%X", static_cast<unsigned>(nFrame));
    const std::string gateway =
        WritePindralGatewayFiles(std::filesystem::path(path).parent_path().string() + "/files/" + name, nFrame, address);
    if (!gateway.empty()) return gateway;
  }
  // The Stravel frame's folder in the simulator's file store ("--files"
  // <folder of the table>/files) holds the documents it prepares. They are
  // made from the module definitions beside the program; where a program
  // folder of its own has none (a test's), the table stands without them and
  // the simulated frame has nothing to hand over on an upload.
  CString definitions;
  CStravelXML::GetHelperDefinitionsPath(definitions);
  if (!std::filesystem::exists(definitions.str())) {
    std::fprintf(stderr, "demodb: no Stravel module definitions at %s; Stravel 6 prepares no documents\n",
                 definitions.GetString());
    return {};
  }
  for (int nFrame : {6, 7}) {
    const std::string prepared = WriteStravelPreparedFiles(
        std::filesystem::path(path).parent_path().string() + "/files/" + std::to_string(nFrame) + "/prepare", nFrame);
    if (!prepared.empty()) return prepared;
  }
  return {};
}

}  // namespace demosite
