// The workstation journeys on the demo: the editor as the workstation
// software starts it ("-TRV") saves the demo into the router service
// (operation 4), and a fresh editor loads it into the working database
// "RTRV_DB" (operation 3). What reached the service's tables, the device
// tree, the devices, the tie line, the salvos and the router image come
// back as they were; saving what was loaded changes no table's row count.
// A save cut short, by a killed service or a killed editor, leaves the
// configuration the save before it left.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NXBitFlag.h"
#include "common/NX_CategoryInfo.h"
#include "common/NX_CategoryNameManager.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_SalvoFile.h"
#include "common/NX_StatusNames.h"
#include "common/RouterDbFileResult.h"
#include "common/RouterImage.h"
#include "comms/Dialect.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/tests/journeys/DemoEnvironment.h"
#include "editor/app/tests/journeys/EditorSession.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/tests/DeviceListTexts.h"
#include "editor/model/devices/DeviceTree.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/model/mastercontrol/McRecords.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_PageDefinition.h"
#include "editor/model/panels/NX_PageManager.h"
#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/core/Archive.h"
#include "platform/core/Clock.h"
#include "platform/core/File.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Process.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/ui/Wnd.h"
#include "platform/win/Messages.h"
#include "tools/devdump/DevDump.h"
#include "tools/routersvc/testing/DatabaseDump.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"

namespace journeys {
namespace {

using devicetexts::DeviceRecord;
using devicetexts::TreeRows;

using Rows = std::map<std::string, std::size_t>;


std::string Ports(const CPindralConfig& config) {
  std::ostringstream s;
  for (int number : config.GetPortNumbers()) {
    CPindralPort port;
    config.GetPort(number, port);
    s << " port " << number << " protocols " << port.GetProtocolCount();
  }
  return s.str();
}

// What a user sees of a device and what its downloads use: its kind, type,
// ID and name; a frame's matrices with their components' names, levels,
// sizes and port maps; a panel's levels, frame and ports; a gateway's
// ports. Master control and soft panels travel as their whole record.
// Left out, as they may differ after a round trip: the service's record
// ids, CRCs, card module versions and recomputed panel level counts.
std::string Describe(CNX_DownloadableDevice& device) {
  std::ostringstream s;
  DeviceInfo info;
  device.GetDeviceInfo(info);
  const CString summary = info.strSummary;
  s << "device " << device.GetDeviceID() << " type " << device.GetDeviceType() << " kind " << device.GetDeviceKind()
    << " '" << info.strType.str() << "' '" << summary.str() << "' '" << info.strNumber.str() << "'";
  const int kind = device.GetDeviceKind();
  if (kind == CNX_DownloadableDevice::kCategoryOther || kind == CNX_DownloadableDevice::kCategoryMasterControl) {
    const std::string record = DeviceRecord(device);
    s << " record " << std::hash<std::string>()(record) << "/" << record.size();
  }
  if (auto* frame = dynamic_cast<CNX_RouterFrame*>(&device)) {
    CString name;
    frame->GetFrameName(name);
    s << " frame " << frame->GetFrameID() << " '" << name.str() << "' size " << frame->GetFrameSize();
    if (const CNX_MatrixManager* matrices = frame->GetMatrixManager())
      for (int m = 0; m < matrices->GetCount(); ++m) {
        const CNX_Matrix& x = *matrices->GetMatrix(m);
        s << "\n  matrix " << m << " type " << x.GetMatrixType() << " id " << x.GetMatrixID() << " om "
          << x.IsOutputMonitoring() << "/" << x.GetOutputMonitoringLevel() << "/"
          << x.GetOutputMonitoringDestination() << "/" << x.GetOutputMonitoringSourceOffset();
        for (int c = 0; c < x.GetComponentCount(); ++c) {
          const CNX_Component& k = *x.GetComponent(c);
          s << "\n    component " << k.GetIndex() << " '" << k.GetName().str() << "' level " << k.GetLevel() << " in "
            << k.GetFirstInput() << "+" << k.GetInputCount() << " out " << k.GetFirstOutput() << "+"
            << k.GetOutputCount();
          s << " signal " << k.GetSignalType() << " ports";
          for (int i = 0; i < k.GetInputCount(); ++i) s << " " << k.GetInputPort(i);
          s << " /";
          for (int i = 0; i < k.GetOutputCount(); ++i) s << " " << k.GetOutputPort(i);
        }
      }
  } else if (auto* panel = dynamic_cast<CControlPanel*>(&device)) {
    s << " panel " << panel->GetPanelId() << " '" << panel->GetPanelName() << "' model " << panel->GetPanelModel()
      << " levels " << panel->GetValidLevelFlags()->Value() << " frame " << panel->GetAssociatedFrame()
      << Ports(*panel->GetNetworkConfig());
  } else if (auto* gateway = dynamic_cast<CPindralGateway*>(&device)) {
    s << " gateway" << Ports(*gateway->GetConfig());
  }
  return s.str();
}

// Every device of a list, by device ID; unknown devices of a discovery
// have no row in the service and are left out.
std::map<int, std::string> Devices(CNX_DeviceList& list) {
  std::map<int, std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    CNX_DownloadableDevice* device = list.GetNextDevice(pos);
    if (!device->IsUnknownDevice()) out[device->GetDeviceID()] = Describe(*device);
  }
  return out;
}

std::vector<std::string> TieLines(CNX_DeviceList& list) {
  CNX_TieLineConnectionsManager connections;
  connections.BuildConnections(&list, TRUE);
  std::vector<std::string> out;
  for (int i = 0; i < connections.GetConnectionCount(); ++i) {
    const CNX_TieLineConnectionInfo& c = *connections.GetConnection(i);
    std::ostringstream s;
    s << "frame " << c.GetSourceFrameID() << " level " << c.GetSourceLevel() << " output " << c.GetOutputNumber()
      << " -> frame " << c.GetDestinationFrameID() << " level " << c.GetDestinationLevel() << " input "
      << c.GetInputNumber() << " timeout " << c.GetThreadTimeout() << " reach "
      << c.GetRemoteInputsList().GetCount();
    out.push_back(s.str());
  }
  return out;
}


std::vector<std::string> LocalSalvos(const CSadiraDoc& doc) {
  std::vector<std::string> out;
  for (int i = 0; i < doc.GetLocalSalvoCount(); ++i) {
    int id = -1;
    CString name;
    doc.GetLocalSalvo(i, id, name);
    std::ostringstream s;
    s << id << " '" << name.str() << "'";
    for (int e = 0; e < doc.GetLocalSalvoEntryCount(i); ++e) {
      DWORD levels = 0;
      int destination = -1, source = -1;
      doc.GetLocalSalvoEntry(i, e, levels, destination, source);
      s << " " << levels << ":" << destination << "<-" << source;
    }
    out.push_back(s.str());
  }
  return out;
}

// One column of a dumped row ("a|b|c").
std::string Column(const std::string& row, int column) {
  std::size_t at = 0;
  for (int i = 0; i < column && at != std::string::npos; ++i) {
    at = row.find('|', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return "";
  return row.substr(at, row.find('|', at) - at);
}

// The engine's connection settings as the status bar and the service's
// connection entries name them: the kind, then "COM<n>" (ports count from
// 1) or the addresses.
std::string Connection(const CSadiraDoc& doc) {
  std::ostringstream s;
  s << (doc.IsDemoMode() ? "demo " : "") << "type " << doc.GetConnectionType() << " COM" << doc.GetCommPort() + 1;
  int n = 0;
  doc.GetIpAddressCount(n);
  for (int i = 0; i < n; ++i) {
    CString address;
    doc.GetIpAddress(address, i);
    s << " " << address.str();
  }
  return s.str();
}

// The whole of the demo as one editor holds it.
struct Snapshot {
  std::string connection;
  std::vector<std::string> outline;
  std::vector<std::string> tree;
  std::map<int, std::string> devices;
  std::vector<std::string> tieLines;
  std::vector<std::string> salvos;
  std::unique_ptr<CRouterImage> image;
};

Snapshot Take(EditorSession& editor) {
  Snapshot s;
  CSadiraDoc& doc = editor.Document();
  // The router window's tree as a user reads it, every column (a loaded
  // Stravel frame shows its height as the saved one does).
  s.outline = editor.Outline();
  s.connection = Connection(doc);
  s.tree = TreeRows(doc.GetDeviceList()->GetDeviceTree());
  s.devices = Devices(*doc.GetDeviceList());
  s.tieLines = TieLines(*doc.GetDeviceList());
  s.salvos = LocalSalvos(doc);
  s.image = std::make_unique<CRouterImage>(*doc.GetRouterImage());
  return s;
}

template <class T>
void ExpectSameLines(const T& back, const T& saved, const char* what) {
  EXPECT_EQ(back.size(), saved.size()) << what;
  auto b = back.begin();
  for (auto s = saved.begin(); s != saved.end(); ++s, ++b) {
    if (b == back.end()) break;
    EXPECT_EQ(*b, *s) << what;
  }
}

// The devices whose record still differs after the fields above are given
// back, each with what differs; printed as skipped until they are mended.
// Every other device comes back byte for byte.
struct DeviceFileDifference {
  const char* device;
  const char* reason;
};
const DeviceFileDifference kKnownDeviceFileFaults[] = {
    // None stands: the empty entry keeps the table an array.
    {"", ""},
};

// The demo's downloadable devices, by their labels in the device tree
// (the GPI and wild panels download from the files the workstation save
// left beside the database and the load gave the working one).
const char* const kDownloadedDevices[] = {
    "Altrivon 1",    "Combiner System 1", "Altrivon 4",     "Morvessa 5",     "Stravel 6",      "Studio Stravel",
    "Pindral 13",    "Pindral 14",        "Studio ABA",     "VPX-32x32 IDE",  "VPX-32x1 IDE",   "VPX-16x8 CQS",
    "VPX-ABA2-XYp",  "VPX-ABA2-SBp",      "Desk SBA",       "Edit 12x2",      "Edit 12x2 C",    "VPX-16x16p",
    "VPX-64x1p",     "VPX-Dual 16x1p",    "Screened ABA SB", "Desk ABA XY",   "Booth ABA MB",   "Vestra ABA",
    "Vestra MC",     "GPI Desk",          "Wild Desk",
};

// The entry of the table whose device the difference names; null when none.
template <std::size_t N>
const DeviceFileDifference* Listed(const DeviceFileDifference (&table)[N], const devdump::Difference& d) {
  const std::string text = d.Text();
  for (const DeviceFileDifference& a : table)
    if (*a.device && text.rfind(std::string(a.device) + " ", 0) == 0) return &a;
  return nullptr;
}

// The matrix sets of a frame or gateway: configured, then detected (null
// where it has none).
CNX_MatrixManager* MatrixSet(CNX_DownloadableDevice& device, bool detected) {
  if (auto* gateway = dynamic_cast<CPindralGateway*>(&device))
    return detected ? gateway->GetDetectedMatrices() : gateway->GetConfiguredMatrices();
  if (auto* frame = dynamic_cast<CNX_RouterFrame*>(&device))
    return detected ? frame->GetDetectedMatrixManager() : frame->GetMatrixManager();
  return nullptr;
}

// A field of a device that no service row carries: the load rebuilds it as
// its Part says (check expects that of the loaded device), and the
// comparison then gives the loaded device the demo's value. Every other
// byte of the device file comes back as the demo saved it.
struct RebuiltField {
  const char* name;
  const char* reason;
  void (*check)(CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded);
};
const RebuiltField kRebuiltFields[] = {
    {"allowed signal types",
     "a matrix's allowed signal types are those the service's defined data gives its matrix type"
     "; the demo builds its matrices with none",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       for (bool detected : {false, true}) {
         CNX_MatrixManager* saved = MatrixSet(demo, detected);
         CNX_MatrixManager* back = MatrixSet(loaded, detected);
         for (int m = 0; saved != nullptr && back != nullptr && m < back->GetCount() && m < saved->GetCount(); ++m) {
           EXPECT_GT(back->GetMatrix(m)->GetAllowedSignalCount(), 0) << "device " << loaded.GetDeviceID() << " matrix " << m;
           back->GetMatrix(m)->SetAllowedSignalList(*saved->GetMatrix(m)->GetAllowedSignalList());
         }
       }
     }},
    {"new-device flag",
     "no device row holds it: a loaded frame or gateway is one of a saved configuration (0), another "
     "device the load makes keeps the 1 it is created with; only an ABA panel's is worked out, from its "
     "configuration",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       if (dynamic_cast<CControlPanel*>(&loaded) != nullptr) return;
       const int kind = loaded.GetDeviceKind();
       const bool frame = kind == CNX_DownloadableDevice::kCategoryRouterFrame ||
                          kind == CNX_DownloadableDevice::kCategoryPindralGateway;
       EXPECT_EQ(loaded.GetNewDeviceFlag(), frame ? 0 : 1) << "device " << loaded.GetDeviceID();
       loaded.SetNewDeviceFlag(demo.GetNewDeviceFlag());
     }},
    {"names CRC",
     "a panel's names CRC is that of the names its last download sent; no row holds it, so a "
     "loaded panel has 0 and its next poll marks it for a download",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       auto* back = dynamic_cast<CHardControlPanel*>(&loaded);
       auto* saved = dynamic_cast<CHardControlPanel*>(&demo);
       if (back == nullptr || saved == nullptr) return;
       EXPECT_EQ(back->GetNamesCRC(), 0) << "device " << loaded.GetDeviceID();
       back->SetNamesCRC(saved->GetNamesCRC());
     }},
    {"stored configuration CRC",
     "the \"PanelCRC\" row carries the panel's computed configuration CRC, which the load stores; "
     "the demo's panels store 0",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       // (A CRC the panel cannot work out here, its files missing, is below 0.)
       if (auto* back = dynamic_cast<CXYControlPanel*>(&loaded)) {
         if (const int crc = back->ComputeConfigurationCRC(); crc >= 0) {
           EXPECT_EQ(back->GetStoredCrc(), crc) << "device " << loaded.GetDeviceID();
         }
         back->SetStoredCrc(dynamic_cast<CXYControlPanel&>(demo).GetStoredCrc());
       } else if (auto* aba = dynamic_cast<CNX_ABAPanel*>(&loaded)) {
         if (const int crc = aba->ComputeConfigurationCRC(); crc >= 0) {
           EXPECT_EQ(aba->GetPanelCRC(), crc) << "device " << loaded.GetDeviceID();
         }
         aba->SetPanelCRC(dynamic_cast<CNX_ABAPanel&>(demo).GetPanelCRC());
       }
     }},
    {"Morvessa port IDs",
     "a Morvessa frame's default ports keep the ID -1 (its default port configuration sets none), and the load "
     "gives each port the number it is stored under",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       auto* back = dynamic_cast<CNX_MorvessaRouter*>(&loaded);
       auto* saved = dynamic_cast<CNX_MorvessaRouter*>(&demo);
       if (back == nullptr || saved == nullptr) return;
       for (int number : back->GetProtocolList()->GetPortNumbers()) {
         CPindralPort port, demoPort;
         if (!back->GetProtocolList()->GetPort(number, port) || !saved->GetProtocolList()->GetPort(number, demoPort))
           continue;
         EXPECT_EQ(port.GetPortId(), number) << "device " << loaded.GetDeviceID();
         port.SetPortId(demoPort.GetPortId());
         back->GetProtocolList()->SetPort(number, port);
       }
     }},
    {"Stravel module versions",
     "a Stravel module's version row is written as 0 and the loaded module takes none from it; "
     "a poll reads the version from the frame",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       auto* back = dynamic_cast<CStravelRouter*>(&loaded);
       auto* saved = dynamic_cast<CStravelRouter*>(&demo);
       if (back == nullptr || saved == nullptr) return;
       for (bool detected : {false, true}) {
         CNX_AltrivonMatrixCardManager* cards = detected ? back->GetDetectedCards() : back->GetConfiguredCards();
         CNX_AltrivonMatrixCardManager* demoCards = detected ? saved->GetDetectedCards() : saved->GetConfiguredCards();
         for (int p = 0; p < cards->GetSlotCount() && p < demoCards->GetSlotCount(); ++p) {
           CNX_AltrivonMatrixCard* card = cards->GetCard(p);
           const CNX_AltrivonMatrixCard* demoCard = demoCards->GetCard(p);
           if (card == nullptr || demoCard == nullptr) continue;
           if (card->GetVersion() != demoCard->GetVersion()) {
             EXPECT_EQ(card->GetVersion(), 0) << "device " << loaded.GetDeviceID() << " card " << p;
             card->SetVersion(demoCard->GetVersion());
           }
         }
       }
     }},
    {"database name",
     "an Altrivon frame holds the name of the database it was made in, which a poll compares with the current "
     "one's; no row holds it, so a loaded frame has the working database's",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       auto* back = dynamic_cast<CNX_AltrivonFrame*>(&loaded);
       auto* saved = dynamic_cast<CNX_AltrivonFrame*>(&demo);
       if (back == nullptr || saved == nullptr) return;
       EXPECT_EQ(back->GetDatabaseName(), CString("RTRV_DB")) << "device " << loaded.GetDeviceID();
       back->SetDatabaseName(saved->GetDatabaseName());
     }},
    {"controlled levels beyond the database's",
     "a source window's row holds its controlled levels masked with the database's valid levels, so the "
     "levels the database does not have come back cleared (they control nothing until it has them)",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       auto* back = dynamic_cast<CNX_ABAPanel*>(&loaded);
       auto* saved = dynamic_cast<CNX_ABAPanel*>(&demo);
       if (back == nullptr || saved == nullptr) return;
       for (POSITION pos = saved->GetPageManager()->GetHeadPosition(); pos;) {
         const CNX_PageDefinition* page = saved->GetPageManager()->GetNext(pos);
         CNX_PageDefinition* backPage = back->GetPageManager()->FindPage(page->GetPageNumber());
         for (int w = 0; backPage != nullptr && w < page->GetWindowCount() && w < backPage->GetWindowCount(); ++w) {
           auto* window = dynamic_cast<const CNX_SourceWindowDefinition*>(page->GetWindow(w));
           auto* backWindow = dynamic_cast<CNX_SourceWindowDefinition*>(backPage->GetWindow(w));
           if (window == nullptr || backWindow == nullptr) continue;
           CNXBitFlag valid;
           window->GetControlledLevels(valid);
           EXPECT_EQ(backWindow->GetStoredControlledLevels().Value(), valid.Value())
               << "device " << loaded.GetDeviceID() << " page " << page->GetPageNumber() << " window " << w;
           backWindow->SetControlledLevels(window->GetStoredControlledLevels());
         }
       }
     }},
    {"a gateway's board-slot maps and detected ports",
     "no row carries the board-slot maps of a Pindral gateway's matrices (its matrix rows hold only the "
     "output-monitoring level beside the size) nor the ports of its detected matrices' components (its "
     "port rows come from its configured matrices, and a component port of any frame but a Stravel one "
     "loads without board slot); a poll reads the detected matrices again from the gateway's matrix map",
     [](CNX_DownloadableDevice& demo, CNX_DownloadableDevice& loaded) {
       if (dynamic_cast<CPindralGateway*>(&loaded) == nullptr) return;
       const auto unset = [](const std::vector<WORD>& v) {
         return std::all_of(v.begin(), v.end(), [](WORD w) { return w == 0xFFFF; });
       };
       for (bool detected : {false, true}) {
         CNX_MatrixManager* saved = MatrixSet(demo, detected);
         CNX_MatrixManager* back = MatrixSet(loaded, detected);
         for (int m = 0; saved != nullptr && back != nullptr && m < back->GetCount() && m < saved->GetCount(); ++m) {
           CNX_Matrix& matrix = *back->GetMatrix(m);
           const CNX_Matrix& demoMatrix = *saved->GetMatrix(m);
           std::vector<WORD> ports, boards, sides, demoPorts, demoBoards, demoSides;
           CNX_MatrixSize& size = *matrix.GetMatrixSize();
           size.GetInputPortMaps(ports, boards, sides);
           EXPECT_TRUE(boards.empty()) << "device " << loaded.GetDeviceID() << " matrix " << m;
           demoMatrix.GetMatrixSize()->GetInputPortMaps(demoPorts, demoBoards, demoSides);
           size.SetInputPortMaps(ports, demoBoards, sides);
           size.GetOutputPortMaps(ports, boards, sides);
           EXPECT_TRUE(boards.empty()) << "device " << loaded.GetDeviceID() << " matrix " << m;
           demoMatrix.GetMatrixSize()->GetOutputPortMaps(demoPorts, demoBoards, demoSides);
           size.SetOutputPortMaps(ports, demoBoards, sides);
           for (int c = 0; detected && c < matrix.GetComponentCount() && c < demoMatrix.GetComponentCount(); ++c) {
             CNX_Component& component = *matrix.GetComponent(c);
             const CNX_Component& demoComponent = *demoMatrix.GetComponent(c);
             component.GetInputMapping(ports, boards);
             EXPECT_TRUE(unset(ports) && unset(boards)) << "device " << loaded.GetDeviceID() << " matrix " << m;
             demoComponent.GetInputMapping(demoPorts, demoBoards);
             component.SetInputMappings(demoPorts, demoBoards);
             component.GetOutputMapping(ports, boards);
             EXPECT_TRUE(unset(ports) && unset(boards)) << "device " << loaded.GetDeviceID() << " matrix " << m;
             demoComponent.GetOutputMapping(demoPorts, demoBoards);
             component.SetOutputMappings(demoPorts, demoBoards);
           }
         }
       }
     }},
};

// The first offset at which two byte strings differ, or -1.
long FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

// The loaded configuration's database file against the demo's: byte for
// byte once the fields the load lets differ are given the demo's values
// (the load switches IP failover on; levels with no inputs gain some).
void CompareDatabaseFiles(const std::string& demoPath, const std::string& loadedPath) {
  CRouterImage demo, loaded;
  CEngineSettingsRecord demoSettings, loadedSettings;
  ASSERT_EQ(CNX_DatabaseFile::Read(demoPath.c_str(), demo, demoSettings), routerdb::kFileOk) << demoPath;
  ASSERT_EQ(CNX_DatabaseFile::Read(loadedPath.c_str(), loaded, loadedSettings), routerdb::kFileOk) << loadedPath;
  EXPECT_EQ(loadedSettings.ipFailover, 1) << "the load switches IP failover on";
  loadedSettings.ipFailover = demoSettings.ipFailover;
  std::vector<BYTE> want, got;
  ASSERT_EQ(CNX_DatabaseFile::Store(want, demo, demoSettings), routerdb::kFileOk);
  // Listed: the editor's image takes from the engine at least two physical
  // inputs and one output a level, and that image is what the save writes
  // and the load gives the engine back, so a level with fewer (the demo's
  // levels above its level count hold none) comes back with them, and with
  // as many status names as inputs.
  for (int k = 0; k < routerdb::kMaxLevels; ++k) {
    SCOPED_TRACE("level " + std::to_string(k));
    const int sources = demo.GetPhysicalSourceCount(k), destinations = demo.GetPhysicalDestinationCount(k);
    EXPECT_EQ(loaded.GetPhysicalSourceCount(k), std::max(sources, 2));
    EXPECT_EQ(loaded.GetPhysicalDestinationCount(k), std::max(destinations, 1));
    EXPECT_EQ(loaded.GetStatusNames().GetCount(k), loaded.GetPhysicalSourceCount(k));
    for (int input = sources; input < loaded.GetPhysicalSourceCount(k); ++input)
      EXPECT_STREQ(loaded.GetStatusNames().GetName(k, input), "") << "input " << input;
    loaded.SetPhysicalSourceCount(k, sources);
    loaded.SetPhysicalDestinationCount(k, destinations);
  }
  ASSERT_EQ(CNX_DatabaseFile::Store(got, loaded, loadedSettings), routerdb::kFileOk);
  const long at = FirstDifference(want, got);
  EXPECT_LT(at, 0) << loadedPath << " differs from " << demoPath << " at byte " << at;
}

// The engine host a killed editor leaves: ended, so that the next editor
// starts its own.
void EndOrphanedHost() {
  for (int waited = 0; waited < 20000; waited += 10) {
    engine::SharedSection* s = engine::Section();
    if (!s) return;
    int state = 0, pid = 0;
    {
      engine::SectionLock lock(s);
      state = engine::EffectiveEngineState(*s);
      pid = s->host.pid;
    }
    if (state == engine::kEngineNone) return;
    if (pid > 0) ::kill(pid, SIGKILL);
    ::usleep(10000);
  }
  ADD_FAILURE() << "the engine host of the killed editor did not end";
}

// The status lines of the FTP windows a poll opens, as a platform timer
// samples them while they run: a failed retrieval shows its line there
// before the window ends by itself.
class FtpStatusLines {
 public:
  FtpStatusLines() {
    s_current = this;
    m_timer = ::SetTimer(0, 0, 5, &FtpStatusLines::Tick);
  }
  ~FtpStatusLines() {
    ::KillTimer(0, m_timer);
    s_current = nullptr;
  }
  FtpStatusLines(const FtpStatusLines&) = delete;
  FtpStatusLines& operator=(const FtpStatusLines&) = delete;
  // The window to watch, as the modal rule is handed it.
  void Watch(CDialog& d) { m_status = ::GetDlgItem(d.m_hWnd, CFTPDialog::IDC_STATUS); }
  // The lines that tell of a failed transfer.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& line : m_lines)
      if (line.rfind("An error occurred", 0) == 0) out.push_back(line);
    return out;
  }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    FtpStatusLines* self = s_current;
    if (!self || !self->m_status || !::IsWindow(self->m_status)) return;
    char text[512] = {};
    ::GetWindowTextA(self->m_status, text, sizeof text);
    if (self->m_lines.empty() || self->m_lines.back() != text) self->m_lines.emplace_back(text);
  }
  static inline FtpStatusLines* s_current = nullptr;
  UINT_PTR m_timer = 0;
  HWND m_status = 0;
  std::vector<std::string> m_lines;
};

class WorkstationJourneyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetTimeScale(JourneyTest::kTimeScale);
    s_demo = std::make_unique<DemoEnvironment>();
    s_demo->Start(s_error);
  }
  static void TearDownTestSuite() {
    if (s_demo) s_demo->Stop();
    s_demo.reset();
  }
  void SetUp() override { ASSERT_TRUE(s_error.empty()) << s_error; }
  void TearDown() override { Close(); }

  static DemoEnvironment& Demo() { return *s_demo; }
  static routersvc::test::CRouterServiceProcess& Service() { return s_demo->Service(); }

  // The editor as the workstation software starts it on the demo's
  // database: operation 4 saves it into the service as configuration
  // "Demo", view "Main"; operation 3 loads that into "RTRV_DB".
  bool Launch(int operation, std::string& error, const std::string& database = std::string()) {
    Close();
    m_editor = std::make_unique<EditorSession>();
    const std::size_t before = Service().Calls().size();
    if (m_editor->Start(database.empty() ? Demo().Database() : database, error,
                        {"-TRV", "operation=" + std::to_string(operation), "configname=Demo", "viewname=Main"}))
      return true;
    // What the service was asked meanwhile, to tell which step failed.
    const std::vector<routersvc::test::LoggedCall> calls = Service().Calls();
    error += "\nthe service's calls of this start:";
    for (std::size_t i = before; i < calls.size(); ++i)
      error += "\n  " + calls[i].progId + " " + calls[i].operation + " configuration " +
               std::to_string(calls[i].configuration) + ": " + std::to_string(calls[i].result) + " " + calls[i].error;
    return false;
  }
  void Close() {
    if (m_editor) m_editor->Close();
    m_editor.reset();
  }
  EditorSession& Editor() { return *m_editor; }
  CSadiraDoc& Doc() { return m_editor->Document(); }

  // The save of a loaded configuration, as a second operation-4 run makes
  // it; no message.
  void SaveAgain() {
    Doc().SetModifiedFlag(TRUE);
    uitest::ModalAnswers none(JourneyTest::kModalBoundMs);
    Doc().SaveDatabaseToService();
    EXPECT_TRUE(none.Seen().empty()) << none.Seen().front().str();
    EXPECT_FALSE(Doc().IsModified());
  }

  // A save killed part-way: the service dies (SIGKILL) once the call named
  // is done, before the save's closing event; the editor's one message,
  // and the service started again on its database.
  std::vector<std::string> SaveWithServiceKilledAfter(const std::string& after) {
    routersvc::test::CRouterServiceProcess& service = Service();
    EXPECT_TRUE(service.Control("DELAY ReportConfigurationEvent 600000"));
    const std::size_t done = service.Calls(after).size();
    const pid_t pid = service.Pid();
    std::thread killer([&] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
      while (service.Calls(after).size() == done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ::kill(pid, SIGKILL);
    });
    std::vector<std::string> texts;
    {
      uitest::ModalAnswers answers(JourneyTest::kModalBoundMs);
      answers.MessageBoxContaining("", IDOK);
      Doc().SetSourceName(2, "CAM 2 (unsaved)");
      Doc().PushDefinitions();
      Doc().SetModifiedFlag(TRUE);
      Doc().SaveDatabaseToService();
      for (const CString& text : answers.MessageBoxTexts()) texts.push_back(text.str());
    }
    killer.join();
    service.Kill();
    std::string error;
    EXPECT_TRUE(service.Start(Demo().Folder(), error)) << error;
    return texts;
  }

  // Selects the device in the tree, presses Download and answers as a
  // user (the selected device, every box OK); the boxes' texts.
  std::vector<std::string> Download(const std::string& label) { return DownloadAsAUser(Editor(), label); }

  // Selects the device in the tree, presses Poll and answers as a user
  // (the selected device, every box OK); the boxes' texts, and the failure
  // lines of its FTP windows after them.
  std::vector<std::string> Poll(const std::string& label) {
    if (!SelectOnly(Editor(), label)) return {};
    FtpStatusLines ftp;
    uitest::ModalAnswers user(JourneyTest::kModalBoundMs);
    user.Dialog(CAboutToPoll::IDD, [](CDialog& d) {
      uitest::Click(d, CAboutToPoll::IDC_SELECTED);
      uitest::Click(d, IDOK);
    });
    user.Dialog(CFTPDialog::IDD, [&ftp](CDialog& d) { ftp.Watch(d); });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    Editor().ClickButton(CNX_TessalineMainWnd::IDC_POLL);
    std::vector<std::string> boxes;
    for (const CString& text : user.MessageBoxTexts()) boxes.emplace_back(text.GetString());
    for (const std::string& line : ftp.Errors()) boxes.push_back(line);
    return boxes;
  }

  static std::unique_ptr<DemoEnvironment> s_demo;
  static std::string s_error;
  std::unique_ptr<EditorSession> m_editor;
};

std::unique_ptr<DemoEnvironment> WorkstationJourneyTest::s_demo;
std::string WorkstationJourneyTest::s_error;

// The first run saves the demo; a fresh editor loads it into "RTRV_DB":
// the same tree (folders and second links), the same devices with the same
// settings (the device file written after the load read field by field
// against the demo's), the tie line, the salvos and the router image.
// Saving it again, and loading and saving once more, changes no table's
// row count (each save adds its event).
TEST_F(WorkstationJourneyTest, TheDemoSavedToTheServiceComesBackAsItWasSaved) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  EXPECT_FALSE(Doc().IsModified()) << "the save is done";
  const Snapshot saved = Take(Editor());
  ASSERT_GT(saved.devices.size(), 20u);
  ASSERT_EQ(saved.tieLines.size(), 1u);
  ASSERT_FALSE(saved.salvos.empty());
  std::string demoFile = Demo().Database();
  demoFile = demoFile.substr(0, demoFile.rfind('.')) + ".dev";

  // What reached the service: one configuration and view, every device of
  // the list a row with its ID and name, the tie line with its values.
  const std::string database = Service().DatabasePath();
  const Rows rows = routersvc::test::RowCounts(database);
  auto dump = routersvc::test::DumpDatabase(database);
  EXPECT_EQ(dump["configurations"].size(), 1u);
  EXPECT_EQ(dump["views"].size(), 1u);
  EXPECT_EQ(dump["devices"].size(), saved.devices.size());
  std::map<int, std::string> rowNames;
  for (const std::string& row : dump["devices"]) rowNames[std::stoi(Column(row, 1))] = Column(row, 2);
  for (const auto& [id, text] : saved.devices) EXPECT_EQ(rowNames.count(id), 1u) << text;
  ASSERT_EQ(dump["tie_lines"].size(), 1u);
  EXPECT_EQ(Column(dump["tie_lines"][0], 6), "30") << dump["tie_lines"][0];  // the thread time-out
  EXPECT_EQ(routersvc::test::IntegrityCheck(database), "ok");
  Close();

  ASSERT_TRUE(Launch(3, error)) << error;
  EXPECT_NE(Doc().GetPathName().Find("RTRV_DB.da4"), -1) << Doc().GetPathName().str();
  EXPECT_FALSE(Doc().IsModified());
  const Snapshot back = Take(Editor());
  EXPECT_EQ(back.connection, saved.connection);
  EXPECT_EQ(back.connection.find("COM0"), std::string::npos) << back.connection;
  EXPECT_EQ(back.connection.find("COM-"), std::string::npos) << back.connection;
  ExpectSameLines(back.outline, saved.outline, "the router window's tree");
  ExpectSameLines(back.tree, saved.tree, "the device tree");
  ExpectSameLines(back.devices, saved.devices, "the devices");
  ExpectSameLines(back.tieLines, saved.tieLines, "the tie lines");
  ExpectSameLines(back.salvos, saved.salvos, "the salvos");
  EXPECT_TRUE(*back.image == *saved.image) << "the router image";
  // The engine holds the loaded names and no more: the panels' default keys
  // name no new index names.
  EXPECT_EQ(Doc().GetIndexNameCount(), saved.image->GetIndexNames().GetCount());
  EXPECT_EQ(Doc().GetCategoryNameCount(), saved.image->GetCategoryNames().GetCount());
  // Saved as it was loaded, twice over a second load: no table grows but
  // the events.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round == 2) {
      uitest::ModalAnswers none(JourneyTest::kModalBoundMs);
      Doc().LoadDatabaseFromService();
      EXPECT_TRUE(none.Seen().empty()) << none.Seen().front().str();
    }
    SaveAgain();
    Rows again = routersvc::test::RowCounts(database);
    EXPECT_EQ(again["events"], rows.at("events") + static_cast<std::size_t>(round));
    again["events"] = rows.at("events");
    for (const auto& [table, count] : rows) EXPECT_EQ(again[table], count) << table;
  }
  {
    // The device file written after the load against the demo's own (last:
    // reading a device file makes panels at their defaults, which name
    // index names in the engine).
    const std::string written = testenv::MakeTempDir("loaded") + "/loaded.dev";
    ASSERT_EQ(WriteDeviceFile(written.c_str(), *Doc().GetDeviceList()), kStoredFileOk);
    std::unique_ptr<CNX_DeviceList> demoList, loadedList;
    ASSERT_EQ(ReadDeviceFile(demoFile.c_str(), demoList), kStoredFileOk) << demoFile;
    ASSERT_EQ(ReadDeviceFile(written.c_str(), loadedList), kStoredFileOk);
    ExpectSameLines(Devices(*loadedList), Devices(*demoList), "the device files");
    ExpectSameLines(TieLines(*loadedList), TieLines(*demoList), "the device files' tie lines");
    ExpectSameLines(TreeRows(loadedList->GetDeviceTree()), TreeRows(demoList->GetDeviceTree()), "the files' trees");
  }

  EXPECT_EQ(routersvc::test::IntegrityCheck(database), "ok");
}

// The loaded configuration holds the demo's salvos in its own salvo file
// ("RTRV_DB.SLV") for the engine and the control program; saved again it
// writes the device file and the database file the demo's own editor
// writes, byte for byte but for the fields no row carries (kRebuiltFields,
// compared record by record with devdump); and every device downloads from
// it, the Altrivon frames under the working database's name.
TEST_F(WorkstationJourneyTest, TheLoadedConfigurationSavesWhatTheDemoSavesAndDownloads) {
  std::string error;
  const std::string folder = testenv::MakeTempDir("compare");
  ASSERT_TRUE(Launch(4, error)) << error;
  const std::vector<std::string> salvos = LocalSalvos(Doc());

  const CString demoSlv = CompanionFile(Doc().GetPathName(), ".SLV");
  ASSERT_EQ(WriteDeviceFile((folder + "/demo.dev").c_str(), *Doc().GetDeviceList()), kStoredFileOk);
  // The database the demo's editor writes, as a copy beside the comparison.
  std::filesystem::create_directories(folder + "/demo");
  ASSERT_TRUE(Doc().SaveBackupCopy((folder + "/demo/demo.da4").c_str()));
  Close();
  ASSERT_TRUE(Launch(3, error)) << error;
  SaveAgain();
  // The salvos beside the working database, where the engine and the
  // control program read them.
  const CString slv = CompanionFile(Doc().GetPathName(), ".SLV");
  std::vector<CNX_SalvoRecord> records, demoRecords;
  EXPECT_FALSE(FindFileAnyCase(slv.GetString()).IsEmpty()) << "no salvo file " << slv.str() << " after the load";
  EXPECT_EQ(CNX_SalvoFile::Read(slv.GetString(), records), routerdb::kFileOk) << slv.str();
  ASSERT_EQ(CNX_SalvoFile::Read(demoSlv.GetString(), demoRecords), routerdb::kFileOk) << demoSlv.str();
  EXPECT_EQ(records.size(), salvos.size()) << slv.str();
  EXPECT_TRUE(records == demoRecords) << slv.str() << " holds other salvos than " << demoSlv.str();

  // The database file before the demo's device file is read below: reading
  // it makes panels at their defaults, which name index names in the engine.
  std::filesystem::create_directories(folder + "/loaded");
  ASSERT_TRUE(Doc().SaveBackupCopy((folder + "/loaded/demo.da4").c_str()));
  CompareDatabaseFiles(folder + "/demo/demo.da4", folder + "/loaded/demo.da4");
  // The fields no row carries, as the load rebuilds them, then given the
  // demo's values, so that every other byte is compared.
  std::unique_ptr<CNX_DeviceList> demoList;
  ASSERT_EQ(ReadDeviceFile((folder + "/demo.dev").c_str(), demoList), kStoredFileOk);
  for (const RebuiltField& field : kRebuiltFields) {
    SCOPED_TRACE(field.name);
    Doc().GetDeviceList()->WalkDevices([&](CNX_DownloadableDevice* loaded) {
      if (CNX_DownloadableDevice* demoDevice = demoList->FindDeviceByID(loaded->GetDeviceID()))
        field.check(*demoDevice, *loaded);
      return true;
    });
  }
  ASSERT_EQ(WriteDeviceFile((folder + "/loaded.dev").c_str(), *Doc().GetDeviceList()), kStoredFileOk);
  std::vector<devdump::DeviceDump> demo, loaded;
  ASSERT_TRUE(devdump::ReadDevices(folder + "/demo.dev", demo, error)) << error;
  ASSERT_TRUE(devdump::ReadDevices(folder + "/loaded.dev", loaded, error)) << error;
  // One line a device: its first differing run and how many there are.
  std::map<int, std::pair<devdump::Difference, int>> byDevice;
  for (const devdump::Difference& d : devdump::Compare(demo, loaded))
    if (byDevice.emplace(d.id, std::make_pair(d, 1)).second == false)
      ++byDevice[d.id].second;
  for (const auto& [id, first] : byDevice) {
    const std::string text = first.first.Text() + " (" + std::to_string(first.second) + " runs)";
    if (const DeviceFileDifference* known = Listed(kKnownDeviceFileFaults, first.first))
      std::printf("[ SKIPPED  ] %s: %s\n", text.c_str(), known->reason);
    else
      ADD_FAILURE() << "the loaded configuration's device file differs from the demo's: " << text;
  }

  // Every device the demo downloads, from the loaded configuration.
  for (const char* device : kDownloadedDevices) {
    SCOPED_TRACE(device);
    const std::vector<std::string> boxes = Download(device);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "The device was successfully downloaded.");
  }
}

// The service killed in the middle of a save, after each of several of its
// steps: the editor names the service that failed, keeps the database
// unsaved, and the service started again holds the configuration of the
// save before, row for row; a load then brings that back whole.
// The loaded configuration polls a gateway whose SNMP agent file is gone
// from the device: the poll's FTP window says which file it could not
// retrieve, and only that one.
TEST_F(WorkstationJourneyTest, AFileMissingFromADevicePolledAfterTheLoadGivesItsBox) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  ASSERT_TRUE(Launch(3, error)) << error;
  const std::string file = Demo().StoreFolder("D") + "/devfs:/morvessa.xnv";
  const std::string aside = file + ".aside";
  ASSERT_EQ(std::rename(file.c_str(), aside.c_str()), 0) << file;
  const std::vector<std::string> boxes = Poll("Pindral 13");
  ASSERT_EQ(std::rename(aside.c_str(), file.c_str()), 0) << file;
  EXPECT_EQ(boxes, (std::vector<std::string>{"An error occurred while retrieving morvessa.xnv."}));
}

// The six squeeze-effect names of the master-control frame of the loaded
// configuration, and what its download sent (the mcsim log's lines of
// write 80, the element, then the ten-character name).
std::vector<std::string> EffectNames(const CSadiraDoc& doc) {
  std::vector<std::string> names;
  doc.GetDeviceList()->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (auto* frame = dynamic_cast<CNX_MasterControlFrame*>(device)) {
      McEffect effects[CCfgMasterControl::kEffects];
      frame->GetEffects(effects);
      for (int e = 0; e < 6; ++e) names.emplace_back(effects[e].name, strnlen(effects[e].name, sizeof effects[e].name));
    }
    return true;
  });
  return names;
}

std::vector<std::string> SentEffectNames(const std::string& log) {
  std::vector<std::string> names;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("W 080 ", 0) != 0 || line.size() < 6 + 4 + 20) continue;
    std::string name;
    for (std::size_t i = 10; i + 1 < line.size() && i < 30; i += 2) {
      const char c = static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
      if (c == 0) break;
      name += c;
    }
    if (std::stoi(line.substr(6, 4), nullptr, 16) < 6) names.push_back(name);
  }
  return names;
}

const std::vector<std::string> kDemoEffectNames = {"SQZ B-RT", "SQZ B-LT", "SQ RIGHT", "SQ LEFT", "SQ UP RT",
                                                   "SQ UP LT"};

// The master-control frame's whole record (every effect's fields, not only
// the names) and the frame list text that a save writes beside the
// database.
struct MasterControlState {
  std::string record;
  std::string frameList;
};
MasterControlState MasterControl(const CSadiraDoc& doc) {
  MasterControlState out;
  doc.GetDeviceList()->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (dynamic_cast<CNX_MasterControlFrame*>(device) != nullptr) out.record = DeviceRecord(*device);
    return true;
  });
  out.frameList = doc.GetDeviceList()->BuildFrameListText();
  return out;
}

// The loaded master-control frame keeps the demo's six squeeze-effect names
// through a poll (the frame holds them too), a download (which sends them)
// and a save; the poll gives back every field of the frame's record, and
// the frame list text is the demo's own.
TEST_F(WorkstationJourneyTest, TheMasterControlFrameKeepsItsEffectNamesThroughPollDownloadAndSave) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  const MasterControlState demo = MasterControl(Doc());
  ASSERT_FALSE(demo.record.empty());
  EXPECT_NE(demo.frameList.find("SQZ B-RT"), std::string::npos) << demo.frameList;
  ASSERT_TRUE(Launch(3, error)) << error;
  EXPECT_EQ(EffectNames(Doc()), kDemoEffectNames) << "after the load";
  EXPECT_EQ(Poll("Vestra MC"), std::vector<std::string>{});
  EXPECT_EQ(EffectNames(Doc()), kDemoEffectNames) << "after the poll";
  const MasterControlState polled = MasterControl(Doc());
  EXPECT_EQ(polled.frameList, demo.frameList) << "after the poll";
  EXPECT_EQ(FirstDifference(std::vector<BYTE>(polled.record.begin(), polled.record.end()),
                            std::vector<BYTE>(demo.record.begin(), demo.record.end())),
            -1)
      << "the frame's record after the poll";
  const std::size_t from = Demo().MasterControlLog().size();
  const std::vector<std::string> boxes = Download("Vestra MC");
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "The device was successfully downloaded.");
  EXPECT_EQ(SentEffectNames(Demo().MasterControlLog().substr(from)), kDemoEffectNames) << "the download";
  SaveAgain();
  ASSERT_TRUE(Launch(3, error)) << error;
  EXPECT_EQ(EffectNames(Doc()), kDemoEffectNames) << "after the save and another load";
}

TEST_F(WorkstationJourneyTest, AServiceKilledDuringASaveLeavesThePreviousConfigurationWhole) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  Close();
  ASSERT_TRUE(Launch(3, error)) << error;
  const Snapshot saved = Take(Editor());
  const auto before = routersvc::test::DumpDatabase(Service().DatabasePath());
  ASSERT_FALSE(before.empty());
  for (const char* after : {"WriteViewContent", "WriteSalvos", "WriteDevices", "WriteTieLines"}) {
    SCOPED_TRACE(after);
    const std::string address = Service().Address();
    const std::vector<std::string> texts = SaveWithServiceKilledAfter(after);
    // Whether a call failed or threw, the box says the service went, and
    // that nothing was kept, or, when the closing event was on its way (the
    // kill may come as late as that), that the editor cannot know.
    ASSERT_EQ(texts.size(), 1u);
    const std::string lost = "The router service (Ormisto at " + address + ") closed the connection or stopped answering ";
    EXPECT_TRUE(texts[0] == lost + "during the save.\nNothing of this save was kept: the configuration in the service is "
                                   "as it was before,\nand the database here is still unsaved." ||
                texts[0] == lost + "as the save ended.\nWhether it kept this save is not known: load the configuration "
                                   "to see it, or save again.\nThe database here is still unsaved.")
        << texts[0];
    EXPECT_TRUE(Doc().IsModified()) << "a failed save is not reported as done";
    EXPECT_EQ(routersvc::test::DumpDatabase(Service().DatabasePath()), before);
  }
  Close();
  ASSERT_TRUE(Launch(3, error)) << error;
  const Snapshot back = Take(Editor());
  ExpectSameLines(back.outline, saved.outline, "the router window's tree");
  ExpectSameLines(back.devices, saved.devices, "the devices");
  EXPECT_TRUE(*back.image == *saved.image) << "the router image";
}

// The workstation's save launched on a damaged copy of the demo (cut in
// half, as a kill or a full disk leaves it): the start says the file could
// not be opened, and the configuration the service keeps stays as it was.
TEST_F(WorkstationJourneyTest, ADamagedDatabaseIsNotSavedOverTheStoredConfiguration) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  Close();
  const auto before = routersvc::test::DumpDatabase(Service().DatabasePath());
  ASSERT_TRUE(before.count("salvos") && !before.at("salvos").empty());
  const std::string folder = testenv::MakeTempDir("damaged");
  const std::string title = std::filesystem::path(Demo().Database()).stem().string();
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(Demo().Database()).parent_path())) {
    const std::string name = e.path().filename().string();
    if (name.rfind(title + ".", 0) == 0 && e.is_regular_file())
      std::filesystem::copy_file(e.path(), std::filesystem::path(folder) / name);
  }
  const std::string cut = folder + "/" + title + ".da4";
  const std::string whole = testenv::ReadFile(cut);
  ASSERT_TRUE(testenv::WriteFile(cut, whole.substr(0, whole.size() / 2)));
  const std::size_t calls = Service().Calls().size();
  EXPECT_FALSE(Launch(4, error, cut));
  EXPECT_NE(error.find("Unable to open the database file\n\n" + cut), std::string::npos) << error;
  const auto after = routersvc::test::DumpDatabase(Service().DatabasePath());
  EXPECT_EQ(after.at("salvos").size(), before.at("salvos").size());
  EXPECT_TRUE(after == before) << "the stored configuration changed";
  const std::vector<routersvc::test::LoggedCall> asked = Service().Calls();
  for (std::size_t i = calls; i < asked.size(); ++i)
    EXPECT_EQ(asked[i].operation.find("Write"), std::string::npos) << asked[i].operation;
  EXPECT_EQ(testenv::ReadFile(cut), whole.substr(0, whole.size() / 2));
}

// The editor itself killed (SIGKILL) in the middle of its operation-4 save,
// run as the workstation software runs it: the service drops the save with
// the connection and keeps the configuration of the save before.
TEST_F(WorkstationJourneyTest, AnEditorKilledDuringASaveLeavesThePreviousConfigurationWhole) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  Close();
  routersvc::test::CRouterServiceProcess& service = Service();
  const auto before = routersvc::test::DumpDatabase(service.DatabasePath());
  ASSERT_FALSE(before.empty());
  for (const char* after : {"WriteViewContent", "WriteDevices"}) {
    SCOPED_TRACE(after);
    // The save's last steps wait, so that the kill comes before its
    // closing event whatever the machine's load.
    ASSERT_TRUE(service.Control("DELAY WriteTieLines 100000"));
    const std::size_t done = service.Calls(after).size();
    const std::string folder = testenv::MakeTempDir("editor");
    CProcess editor;
    ProcessStartOptions options;
    options.stdoutPath = (folder + "/sadira.out").c_str();
    options.stderrPath = (folder + "/sadira.err").c_str();
    ASSERT_TRUE(editor.Start({CString(JOURNEY_BIN_DIR "/sadira"), CString(Demo().Database().c_str()), "-TRV",
                              "operation=4", "configname=Demo", "viewname=Main"},
                             options));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (service.Calls(after).size() == done && editor.IsAlive() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(editor.IsAlive()) << testenv::ReadFile(folder + "/sadira.err");
    editor.KillAndWait();
    EndOrphanedHost();
    ASSERT_GT(service.Calls(after).size(), done) << testenv::ReadFile(folder + "/sadira.err");
    // The service notices the closed connection and rolls the save back; a
    // reader sees the configuration before it meanwhile.
    ASSERT_TRUE(service.Control("DELAY WriteTieLines 0"));
    bool same = false;
    for (int i = 0; i < 600 && !same; ++i) {
      same = routersvc::test::DumpDatabase(service.DatabasePath()) == before;
      if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(same);
  }
  // The service takes the next whole save.
  ASSERT_TRUE(Launch(4, error)) << error;
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(routersvc::test::IntegrityCheck(service.DatabasePath()), "ok");
}

// The gateway of the loaded configuration polled twice in a row: each poll
// finds every file it fetches on the device (the SNMP agent, the web users'
// security file, the names configuration) and ends without a box.
TEST_F(WorkstationJourneyTest, TwoPollsInARowOfTheLoadedGatewayEndWithNoBox) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  ASSERT_TRUE(Launch(3, error)) << error;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("poll " + std::to_string(round));
    EXPECT_EQ(Poll("Pindral 13"), std::vector<std::string>{});
  }
}

// The crosspoints the router reported made since a point of its log
// ("X!<level>,<destination>,<source>", the check sum taken off), one a line.
std::set<std::string> MadeCrosspoints(const norvex::test::CSimProcess& sim, std::size_t from) {
  std::set<std::string> made;
  const std::vector<norvex::test::SimLogLine> log = sim.Log();
  for (std::size_t i = from; i < log.size(); ++i) {
    std::string text;
    std::string line = log[i].bytes;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (log[i].dir == "TX" && norvex::CheckReplyLine(line, text) == norvex::LineFault::kNone &&
        text.rfind("X!", 0) == 0)
      made.insert(text);
  }
  return made;
}

// The salvos of the loaded configuration as the control program fires them:
// a panel window of its own opens the working database (an engine started
// for it reads the salvo file the load wrote beside it), asks for live
// status and fires each salvo; the router makes every crosspoint of each,
// at the physical numbers the loaded database gives its ends.
TEST_F(WorkstationJourneyTest, TheLoadedSalvosFiredAsTheControlProgramFiresThemAreMadeOnTheRouter) {
  std::string error;
  ASSERT_TRUE(Launch(4, error)) << error;
  ASSERT_TRUE(Launch(3, error)) << error;
  const std::string database = Doc().GetPathName().str();
  const CRouterImage image = *Doc().GetRouterImage();
  Close();
  std::vector<CNX_SalvoRecord> salvos;
  const CString slv = CompanionFile(database.c_str(), ".SLV");
  ASSERT_EQ(CNX_SalvoFile::Read(slv.GetString(), salvos), routerdb::kFileOk) << slv.str();
  ASSERT_EQ(salvos.size(), 4u) << slv.str();
  CWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, nullptr, "Soft panel", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(OpenEngineSession(database.c_str(), panel.GetSafeHwnd()));
  EXPECT_EQ(EnableStatusNotify(panel.GetSafeHwnd(), 7, "Journey panel"), 1);
  for (const CNX_SalvoRecord& salvo : salvos) {
    SCOPED_TRACE(std::string("salvo ") + std::to_string(salvo.id) + " '" + salvo.name + "'");
    std::set<std::string> wanted, destinations;
    for (const CNX_SalvoCrosspointRecord& x : salvo.crosspoints) {
      const CLogicalDestination* d = image.GetLogicalDestination(x.destination);
      const CLogicalSource* s = x.source < 0 ? nullptr : image.GetLogicalSource(x.source);
      ASSERT_NE(d, nullptr) << "destination " << x.destination;
      const int source = s ? s->GetPhysicalIndex(x.level) : norvex::kDisconnected;
      wanted.insert(norvex::FormatCrosspointReport(x.level, d->GetPhysicalIndex(x.level), source));
      destinations.insert(std::to_string(x.destination));
    }
    const std::size_t from = Demo().Simulator().Log().size();
    int counts[2] = {-1, -1};
    EXPECT_EQ(FireSalvo(panel.GetSafeHwnd(), salvo.id, 1, 0, counts), 0);
    EXPECT_EQ(counts[0], static_cast<int>(destinations.size()));
    EXPECT_EQ(counts[1], 0) << "destinations blocked";
    std::set<std::string> made;
    for (int waited = 0; waited < 20000 && made.size() < wanted.size(); waited += 50) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      made = MadeCrosspoints(Demo().Simulator(), from);
    }
    EXPECT_EQ(made, wanted);
  }
  DisableStatusNotify(panel.GetSafeHwnd());
  CloseEngineSession(panel.GetSafeHwnd());
  panel.DestroyWindow();
}

}  // namespace
}  // namespace journeys
