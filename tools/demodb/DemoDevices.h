// The demo's devices: one table of the router frames, gateways, panels and
// master-control devices of the demo database (tools/demodb/README.md lists
// it), the device file and the master-control frame list written through
// the device list's own writers, and the router simulator's device table
// that answers the editor's device queries for them.
#pragma once

#include <string>
#include <vector>

#include "tools/demodb/DemoSite.h"

class CNX_DeviceList;

namespace demosite {

// The device file and frame list beside "demo.da4", and the simulator's
// device table.
inline constexpr const char* kDeviceFileName = "demo.dev";
inline constexpr const char* kFrameListFileName = "demo.ofx";
// The download names and the command strings, as the editor's save writes
// them beside every database it keeps (a backup takes both).
inline constexpr const char* kDownloadNamesFileName = "demo.nms";
inline constexpr const char* kCommandListFileName = "demo.CMN";
inline constexpr const char* kSimulatorDevicesFileName = "routersim-devices.txt";
// The GPI panel file and the wild panel file, by hand as their users write
// them: "<database>.GPI" in the spelling a save copies it under.
inline constexpr const char* kGpiFileName = "demo.GPI";
inline constexpr const char* kWildFileName = "demo.wld";
// The panel addresses of the GPI panel and the panel the wild file maps.
inline constexpr int kGpiPanelId = 45;
inline constexpr int kWildPanelId = 46;
// The master-control simulator's configuration (tools/mcsim), written beside
// the router simulator's table; its log is "mcsim.log" beside it.
inline constexpr const char* kMasterControlSimulatorFileName = "mcsim.json";

// One device of the demo: its name, its kind (as the README names it), its
// number on the router link (frame ID or panel address; -1 for none), the
// loopback address it is reached at by FTP (empty for none) and its line in
// the simulator's device table (empty for a device the simulator does not
// answer for).
struct DemoDevice {
  const char* name;
  const char* kind;
  int number;
  const char* address;
  const char* simulatorLine;
};
const std::vector<DemoDevice>& DemoDeviceTable();

// The demo's devices, in table order, with the folder "Studio A" (a
// sub-folder "Desk" and second links) beside the kind folders.
void BuildDemoDevices(CNX_DeviceList& list);

// What the last upload of Stravel 6 left: its snapshot beside the
// database in the folder, read into the frame with the module definitions
// (the path given, else those beside the program; without them nothing),
// and its detected matrices. An error text, empty on success.
std::string AddStravel6Detected(CNX_DeviceList& list, const std::string& folder, const char* definitions = nullptr);

// What the demo's GPI panel file and wild panel file hold (CR LF lines, as
// a Windows editor leaves them).
std::string GpiFileText();
std::string WildFileText();

// The files. Each returns an error text, empty on success.
std::string WriteDeviceFiles(const std::string& folder);
// The simulators' files: the router simulator's table, its file store
// beside it ("files") and the master-control simulator's configuration
// beside it. The Altrivon frames' CRCs are those of a download from the
// database of that file name (the demo's; a test's engine opens its own).
std::string WriteSimulatorDevices(const std::string& path, const std::string& databaseFile = kDatabaseName);
// The folder of the store a simulated Pindral gateway of that frame ID and
// loopback address keeps: the files a poll of the demo's gateway fetches.
std::string WritePindralGatewayFiles(const std::string& folder, int nFrame, const std::string& address);

}  // namespace demosite
